#pragma once

#include <string>

namespace nidaqmxadaptor {

// Texts that the analog subsystems hand to the engine. Pure functions: any thread.

// Copies at most bufferLength - 1 characters and ends the buffer with a 0 at bufferLength - 1.
void copyText(const std::string& text, char* buffer, int bufferLength);
// The warning for a SampleRate that the hardware changed, both rates with two decimals.
std::string sampleRateWarning(double requested, double actual);

}  // namespace nidaqmxadaptor
