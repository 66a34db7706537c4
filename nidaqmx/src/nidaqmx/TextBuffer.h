#pragma once

#include <string>

namespace nidaqmxadaptor {

// Copies text into a caller's buffer of bufferSize bytes: at most bufferSize - 1 characters, then
// the terminator. A null or empty buffer gets nothing. Any thread.
void copyToBuffer(const std::string& text, char* buffer, int bufferSize);

}  // namespace nidaqmxadaptor
