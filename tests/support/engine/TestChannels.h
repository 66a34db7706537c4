#pragma once

#include <cstdint>
#include <vector>

#include "kit/IAIChannel.h"
#include "kit/IAIChannelList.h"
#include "kit/IEngineAIChannel.h"
#include "kit/IValidChannelIDList.h"

namespace daqtest {

// An engine analog input channel with settable properties. Used on the test's thread.
class TestEngineChannel : public daqkit::IEngineAIChannel {
  public:
    explicit TestEngineChannel(int hw, daqkit::Range range = {-10.0, 10.0})
        : hwChannel(hw), inputRange(range) {}
    int getHwChannel() override { return hwChannel; }
    daqkit::Range getInputRange() override { return inputRange; }
    void setInputRange(daqkit::Range range) override { inputRange = range; }
    daqkit::Range getUnitsRange() override { return inputRange; }
    void setUnitsRange(daqkit::Range) override {}
    daqkit::Range getSensorRange() override { return inputRange; }
    void setSensorRange(daqkit::Range) override {}
    int getCoupling() override { return coupling; }

    int hwChannel;
    daqkit::Range inputRange;
    int coupling = 1;
};

// The channel list the bridge keeps, of any subsystem kind (`List` is the kit's list interface,
// `Channel` the adaptor's channel base): owns the adaptor's channel objects. Changed on the
// test's thread only, as the bridge changes it on the engine's.
template <class List, class Channel>
class OwningChannelList : public List {
  public:
    OwningChannelList() = default;
    OwningChannelList(const OwningChannelList&) = delete;
    OwningChannelList& operator=(const OwningChannelList&) = delete;
    ~OwningChannelList() override {
        for (Channel* channel : channels) {
            delete channel;
        }
    }

    const std::vector<Channel*>& getChannels() override { return channels; }
    int getNumberOfChannels() override { return static_cast<int>(channels.size()); }
    void append(Channel* channel) { channels.push_back(channel); }
    void removeLast() {
        delete channels.back();
        channels.pop_back();
    }

  private:
    std::vector<Channel*> channels;
};

using TestChannelList = OwningChannelList<daqkit::IAIChannelList, daqkit::IAIChannel>;

// A list of valid hardware channel IDs, as the engine hands one out (the caller deletes it).
class TestIdList : public daqkit::IValidChannelIDList {
  public:
    explicit TestIdList(std::vector<std::uint32_t> valid) : ids(std::move(valid)) {}
    std::vector<std::uint32_t>& getIds() override { return ids; }
    bool contains(int id) override;
    std::uint32_t getMinId() override;
    std::uint32_t getMaxId() override;
    int size() override { return static_cast<int>(ids.size()); }
    bool isEmpty() override { return ids.empty(); }

  private:
    std::vector<std::uint32_t> ids;
};

}  // namespace daqtest
