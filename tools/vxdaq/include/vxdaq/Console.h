// What a command tells its user: messages on standard error as they happen, and, only when
// standard error is a terminal, one progress line redrawn in place.
//
// Thread-safety: any thread (engine events arrive on the engine's event thread); a mutex keeps
// lines whole.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace vxdaq {

class Console {
  public:
    // err is where messages and progress go; progress is drawn when showProgress is true.
    Console(std::FILE* err, bool showProgress);
    // stderr, with progress when it is a terminal.
    static Console& standard();

    // "vxdaq: <text>" on a line of its own.
    void message(const std::string& text);
    // Redraws the progress line (nothing when progress is off).
    void progress(const std::string& text);
    // Leaves the progress line as it is and moves below it.
    void endProgress();
    bool showsProgress() const { return showProgress_; }

  private:
    void clearLine();

    std::mutex mutex_;
    std::FILE* err_;
    const bool showProgress_;
    bool lineOpen_ = false;
};

}  // namespace vxdaq
