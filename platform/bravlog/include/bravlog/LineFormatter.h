#pragma once

#include <cstdarg>
#include <cstddef>

namespace bravlog {

// vsnprintf, with a quicker path for the plain conversions that log lines use: %d %i %u %c %s
// %f %% with no flags, width or precision, optionally with the length l, ll or z. Any other
// format goes to vsnprintf whole, so the text is always the one vsnprintf would make. Returns
// the length of the full text (which may exceed capacity - 1, as with vsnprintf) or -1 when the
// format cannot be applied. Keeps no state: any thread may call it.
int formatLine(char* out, std::size_t capacity, const char* format, va_list args);

}  // namespace bravlog
