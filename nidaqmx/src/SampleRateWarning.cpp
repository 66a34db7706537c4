#include "nidaqmx/SampleRateWarning.h"

#include <cstdio>

namespace nidaqmxadaptor {

namespace {

std::string fixedTwoDecimals(double value) {
    // Room for the largest double written in full.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string sampleRateWarning(double requested, double actual) {
    return "This hardware could not support the requested value of " + fixedTwoDecimals(requested) +
           " for SampleRate. SampleRate has been set to " + fixedTwoDecimals(actual) + ".";
}

}  // namespace nidaqmxadaptor
