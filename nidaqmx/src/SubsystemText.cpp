/*
 * Formats the sample rate warning and copies text into buffers supplied by a caller.
 */
#include "nidaqmx/SubsystemText.h"

#include <cstdio>
#include <cstring>

namespace nidaqmxadaptor {

namespace {

std::string fixedTwoDecimals(double value) {
    // The largest double needs 309 digits before the point, so 400 characters also hold the sign,
    // decimals and terminator.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

void copyText(const std::string& text, char* buffer, int bufferLength) {
    if (buffer == nullptr || bufferLength <= 0) {
        return;
    }
    // strncpy adds no terminator when it cuts the text, hence the next line.
    std::strncpy(buffer, text.c_str(), static_cast<std::size_t>(bufferLength - 1));
    buffer[bufferLength - 1] = '\0';
}

std::string sampleRateWarning(double requested, double actual) {
    return "This hardware could not support the requested value of " +
           fixedTwoDecimals(requested) + " for SampleRate. SampleRate has been set to " +
           fixedTwoDecimals(actual) + ".";
}

}  // namespace nidaqmxadaptor
