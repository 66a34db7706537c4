#pragma once

#include <cstddef>

namespace bravlog {

// Room that writeLinePrefix needs at `out`.
inline constexpr std::size_t linePrefixCapacity = 64;

// Writes "YYYY-MM-DD HH:MM:SS.uuuuuu [tid] " (local time, kernel thread id) to out, without a
// terminating NUL, and returns its length. Any thread may call it: the calendar text and the id
// are cached per thread, so a call costs a clock read and a few digits.
std::size_t writeLinePrefix(char* out);

}  // namespace bravlog
