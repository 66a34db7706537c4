// Names of virtual channels as the driver gives them: the names a create call assigns from the
// text it was given ("myChan" for four channels gives myChan0 to myChan3, "a, b" names each),
// and the expansion of name lists ("myChan0:3") that attribute calls select channels with.
// ChannelNamer is used by one call on its thread; the rest is stateless.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace daqmxsim {

class ChannelNamer {
  public:
    // `requested` as the create call got it (NULL or blank: every channel keeps its physical
    // name); `count` the channels the call makes.
    ChannelNamer(const char* requested, size_t count);

    // The name of the next channel; `fallback` when no name was requested.
    std::string next(const std::string& fallback);

  private:
    struct Item {
        std::string text;  // as given, trimmed
        std::string base;
        long first = -1;  // -1: the item has no number
        long last = -1;
        size_t width = 0;  // digits, for names like myChan008
    };

    std::vector<Item> items_;
    size_t count_;
    size_t made_ = 0;
    size_t item_ = 0;
    long offset_ = 0;  // names taken from the current item
};

// "a0:2, b" gives a0, a1, a2, b; a name without a range stays whole.
std::vector<std::string> expandNameList(const std::string& list);

// The channels the calling thread created last, for DAQmxInternalGetLastCreatedChan.
void rememberCreatedChannels(std::string names);
const std::string& lastCreatedChannels();

}  // namespace daqmxsim
