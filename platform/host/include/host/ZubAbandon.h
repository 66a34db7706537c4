// Unwinds an extension-module call abandoned by zubErrMsgIdAndTxt up to the host's loader.
//
// Deliberately not a std::exception, so that a module's handlers for standard exceptions do not
// swallow it. Thrown and caught inside libzub on the calling thread.
#pragma once

#include <string>

class ZubAbandon {
  public:
    ZubAbandon(std::string identifier, std::string message)
        : identifier_(std::move(identifier)), message_(std::move(message)) {}

    const std::string& identifier() const { return identifier_; }
    const std::string& message() const { return message_; }

  private:
    std::string identifier_;
    std::string message_;
};
