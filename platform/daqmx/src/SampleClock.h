// The rate rules of a device's clocks: the highest and lowest rates, and the coercion of a
// requested rate to what the timebase can divide down to (or what a DDS clock can make).
// Stateless; any thread.
#pragma once

#include "DeviceModel.h"

namespace daqmxsim {

// Highest AI sample clock rate for a task of `channels` channels.
double maxAiSampleRate(const AiModel& ai, int channels);
double minAiSampleRate(const AiModel& ai);
// The AI rate the device will use: timebase / floor(timebase / requested), or the next DDS step.
double coerceAiRate(const AiModel& ai, double requested);
// The AO rate the device will use: the timebase divisor rounded to nearest.
double coerceAoRate(const AoModel& ao, double requested);
double minAoSampleRate(const AoModel& ao);
// The digital lines' onboard clock divides a 100 MHz timebase, rounded to nearest.
constexpr double kDigitalTimebase = 100e6;
double coerceDigitalRate(double requested);
double minDigitalSampleRate();

double maxConvertRate(const AiModel& ai, int channels);
// The convert rate the driver picks by itself: as fast as the device allows plus a short
// settling delay, never slower than the scan needs.
double defaultConvertRate(const AiModel& ai, int channels, double sampleRate);
double coerceConvertRate(const AiModel& ai, double requested);

}  // namespace daqmxsim
