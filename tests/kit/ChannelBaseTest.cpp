/*
 * Checks who owns the engine channel inside IAIChannel and IAOChannel. A fake engine channel
 * increments a counter when destroyed, small adaptor classes derive from the two bases, and typed
 * tests run the same checks for input and output. Each test gives a new engine channel or null to
 * an adaptor channel, which takes it over, so the tests never delete it themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/IAIChannel.h"
#include "kit/IAOChannel.h"

namespace daqkit {
namespace {

// Counts its own destruction, so a test sees whether the channel disposed of it exactly once.
template <class Base>
class CountedEngineChannel : public Base {
  public:
    // Keeps a reference to the caller's counter, which therefore has to outlive the channel. The
    // tests declare the counter first for that reason.
    explicit CountedEngineChannel(int& counter) : destroyed(counter) {}
    ~CountedEngineChannel() override { ++destroyed; }
    int getHwChannel() override { return 3; }

  private:
    int& destroyed;
};

class EngineAIChannel : public CountedEngineChannel<IEngineAIChannel> {
  public:
    using CountedEngineChannel::CountedEngineChannel;
    Range getInputRange() override { return {-10, 10}; }
    void setInputRange(Range) override {}
    Range getUnitsRange() override { return {-10, 10}; }
    void setUnitsRange(Range) override {}
    Range getSensorRange() override { return {-10, 10}; }
    void setSensorRange(Range) override {}
    int getCoupling() override { return 1; }
};

class EngineAOChannel : public CountedEngineChannel<IEngineAOChannel> {
  public:
    using CountedEngineChannel::CountedEngineChannel;
    Range getOutputRange() override { return {-10, 10}; }
    void setOutputRange(Range) override {}
    Range getUnitsRange() override { return {-10, 10}; }
    void setUnitsRange(Range) override {}
    double getDefaultChannelValue() override { return 0; }
    void setDefaultChannelValue(double) override {}
};

// An adaptor's channel that clamps every request to +-5 V, reaching the engine channel through
// the protected member as adaptors do.
class AdaptorAIChannel : public IAIChannel {
  public:
    using IAIChannel::IAIChannel;
    Range setInputRange(const Range&) override { return {-5, 5}; }
    // Needs a non-null engine channel, since the pointer is dereferenced directly.
    int hwChannel() { return engineChannel->getHwChannel(); }
};

class AdaptorAOChannel : public IAOChannel {
  public:
    using IAOChannel::IAOChannel;
    Range setOutputRange(const Range&) override { return {-5, 5}; }
    int hwChannel() { return engineChannel->getHwChannel(); }
};

// Bundles the three types of one direction, because a typed test receives a single type parameter.
template <class Channel, class Base, class Engine>
struct Kind {
    using AdaptorChannel = Channel;
    using ChannelBase = Base;
    using EngineChannel = Engine;
};

// Holds no state; it exists to give the typed tests a fixture template.
template <class K>
class ChannelBase : public ::testing::Test {};

using Kinds = ::testing::Types<Kind<AdaptorAIChannel, IAIChannel, EngineAIChannel>,
                               Kind<AdaptorAOChannel, IAOChannel, EngineAOChannel>>;
// Each TYPED_TEST below is instantiated twice, once per Kind.
TYPED_TEST_SUITE(ChannelBase, Kinds);

TYPED_TEST(ChannelBase, HandsBackTheEngineChannelItWasGiven) {
    int destroyed = 0;
    auto* engineChannel = new typename TypeParam::EngineChannel(destroyed);
    typename TypeParam::AdaptorChannel channel(engineChannel);

    // Compares addresses: the channel must return the very object, not a copy or wrapper.
    EXPECT_EQ(channel.getEngineChannel(), engineChannel);
    EXPECT_EQ(channel.hwChannel(), 3);
}

TYPED_TEST(ChannelBase, DeletingTheChannelDeletesItsEngineChannelOnce) {
    int destroyed = 0;
    // Held through the base type, so reset() also depends on the base having a virtual destructor.
    std::unique_ptr<typename TypeParam::ChannelBase> channel =
        std::make_unique<typename TypeParam::AdaptorChannel>(
            new typename TypeParam::EngineChannel(destroyed));
    // Still 0 here, so the 1 after reset() comes from deleting the channel and not from its
    // construction.
    EXPECT_EQ(destroyed, 0);
    channel.reset();
    EXPECT_EQ(destroyed, 1);
}

TYPED_TEST(ChannelBase, AcceptsNoEngineChannel) {
    // The channel is also destroyed at the end of this test, so destruction with a null engine
    // channel is exercised as well.
    std::unique_ptr<typename TypeParam::ChannelBase> channel =
        std::make_unique<typename TypeParam::AdaptorChannel>(nullptr);
    EXPECT_EQ(channel->getEngineChannel(), nullptr);
}

}  // namespace
}  // namespace daqkit
