// The two ways a call of the port-access library fails inside it: an access that is refused
// (the call answers FALSE), and a start that is refused with a start code. Both carry the
// reason, which the entry points keep for winio::lastError().
#pragma once

#include <stdexcept>
#include <string>

namespace winio {

class AccessRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class StartRefused : public std::runtime_error {
  public:
    // report: whether the reason goes to standard error as well (a failure the user asked the
    // simulation for is not reported).
    StartRefused(int startCode, const std::string& why, bool report = true)
        : std::runtime_error(why), code(startCode), reported(report) {}

    const int code;
    const bool reported;
};

// "0x378": addresses as the messages show them.
std::string hex(unsigned long value);

}  // namespace winio
