// libzub's C interface.
#include "host/zub.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/ZubAbandon.h"

namespace {

std::string format(const char* text, std::va_list args) {
    std::va_list measure;
    // Measuring consumes an argument list, so it works on a copy and leaves args for the second
    // pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, text, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminator; "%d items" with 12 measures 8 and passes 9.
    std::vsnprintf(result.data(), result.size() + 1, text, args);
    return result;
}

}  // namespace

extern "C" void zubErrMsgIdAndTxt(const char* identifier, const char* text, ...) {
    std::string message;
    if (text) {
        std::va_list args;
        va_start(args, text);
        // Formatted before the throw, so va_end has run when unwinding starts.
        message = format(text, args);
        va_end(args);
    }
    throw ZubAbandon(identifier ? identifier : "", std::move(message));
}
