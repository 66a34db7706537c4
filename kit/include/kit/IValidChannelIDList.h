#pragma once

#include <cstdint>
#include <vector>

namespace daqkit {

// The hardware channel IDs the engine accepts, in the engine's order. Returned by
// getValidChannelIds; the caller owns and deletes it. Not guarded: one thread at a time.
class IValidChannelIDList {
  public:
    virtual ~IValidChannelIDList() = default;
    virtual std::vector<std::uint32_t>& getIds() = 0;
    virtual bool contains(int id) = 0;
    // Unsigned comparison; the list must not be empty.
    virtual std::uint32_t getMinId() = 0;
    // Unsigned comparison; the list must not be empty.
    virtual std::uint32_t getMaxId() = 0;
    virtual int size() = 0;
    virtual bool isEmpty() = 0;
};

}  // namespace daqkit
