/*
 * Copies text into a caller's buffer, cut to fit and always terminated; a null or zero-sized
 * buffer is left alone.
 */
#include "nidaqmx/TextBuffer.h"

#include <cstddef>
#include <cstring>

namespace nidaqmxadaptor {

void copyToBuffer(const std::string& text, char* buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return;
    }
    std::strncpy(buffer, text.c_str(), static_cast<std::size_t>(bufferSize - 1));
    buffer[bufferSize - 1] = '\0';
}

}  // namespace nidaqmxadaptor
