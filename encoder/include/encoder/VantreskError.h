// A bad argument found by the encoder: the identifier and message the module reports through
// the host. A plain value, any thread.
#pragma once

#include <stdexcept>
#include <string>

class VantreskError : public std::runtime_error {
  public:
    VantreskError(const char* identifier, const std::string& message)
        : std::runtime_error(message), identifier_(identifier) {}

    const char* identifier() const { return identifier_; }

  private:
    const char* identifier_;
};

// printf-style formatting for the messages.
__attribute__((format(printf, 1, 2))) std::string formatMessage(const char* format, ...);
