// What the vendor's clients read with a waveform besides its samples: the time of its first
// sample and its interval, in 100 ns ticks from 0001-01-01 UTC, and attributes per channel
// handed to a callback of theirs. Used inside a driver call, under the driver's lock.
#pragma once

#include <cstdint>
#include <string>

#include "NIDAQmx.h"

namespace daqmxsim {

class Driver;

// The wall-clock time, in waveform ticks, of the moment `time` (ns) of the simulated clock.
int64_t waveformTicksAt(const Driver& driver, int64_t time);
// The sample interval of a clock of `rate` Hz in waveform ticks.
int64_t waveformInterval(double rate);
// Hands a text attribute of channel `channel` to the client's callback, if it gave one.
void setTextAttribute(DAQmxSetWfmAttrCallbackPtr callback, void* data, uInt32 channel,
                      const char* name, const std::string& value);

}  // namespace daqmxsim
