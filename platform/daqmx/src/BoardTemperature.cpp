/*
 * Scales linearly between degrees Celsius and volts without an offset, so 25 degrees and 0.25 V
 * correspond.
 */
#include "BoardTemperature.h"

namespace daqmxsim {

namespace {

constexpr double kVoltsPerDegree = 0.01;

}  // namespace

double BoardTemperature::toVolts(double celsius) const {
    return celsius * kVoltsPerDegree;
}

double BoardTemperature::fromVolts(double volts) const {
    return volts / kVoltsPerDegree;
}

}  // namespace daqmxsim
