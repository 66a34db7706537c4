#pragma once

#include <string>

namespace daqkit {

// The failure of an operation on either side of the kit. It deliberately stands outside the
// standard exception hierarchy: the bridge catches it by reference at every engine-facing call,
// and a handler for std::exception must not swallow it. Thrown by value; a value type, so each
// thread has its own copy.
class AdaptorException {
  public:
    // id is colon-separated, for example "daq:nidaq:devicereset"; message is shown to the user.
    AdaptorException(std::string id, std::string message);

    std::string getId() const { return id; }
    std::string getMessage() const { return message; }

  private:
    std::string id;
    std::string message;
};

}  // namespace daqkit
