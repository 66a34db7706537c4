/*
 * Writes messages and a self-overwriting progress line to one stream under a mutex; lineOpen_
 * records whether a progress line is still on screen without its newline.
 */
#include "vxdaq/Console.h"

#include <unistd.h>

namespace vxdaq {

Console::Console(std::FILE* err, bool showProgress) : err_(err), showProgress_(showProgress) {}

Console& Console::standard() {
    // Progress is shown only when standard error is a terminal, so redirected logs hold no escape
    // codes.
    static Console console(stderr, isatty(STDERR_FILENO) == 1);
    return console;
}

void Console::message(const std::string& text) {
    std::lock_guard lock(mutex_);
    clearLine();
    std::fprintf(err_, "vxdaq: %s\n", text.c_str());
    std::fflush(err_);
}

void Console::progress(const std::string& text) {
    if (!showProgress_) return;
    std::lock_guard lock(mutex_);
    std::fprintf(err_, "\r%s\033[K", text.c_str());
    std::fflush(err_);
    lineOpen_ = true;
}

void Console::endProgress() {
    std::lock_guard lock(mutex_);
    if (!lineOpen_) return;
    std::fputc('\n', err_);
    std::fflush(err_);
    lineOpen_ = false;
}

// The caller must hold mutex_.
void Console::clearLine() {
    if (!lineOpen_) return;
    std::fputs("\r\033[K", err_);
    lineOpen_ = false;
}

}  // namespace vxdaq
