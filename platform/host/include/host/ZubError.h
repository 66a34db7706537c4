// Failures the host's loader reports to its caller. Plain values, any thread.
#pragma once

#include <stdexcept>
#include <string>

// The module could not be opened, or does not export zubFunction.
class ZubLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The module ended its call with an error; what() is the message.
class ZubCallError : public std::runtime_error {
  public:
    ZubCallError(std::string identifier, const std::string& message)
        : std::runtime_error(message), identifier_(std::move(identifier)) {}

    const std::string& identifier() const { return identifier_; }

  private:
    std::string identifier_;
};
