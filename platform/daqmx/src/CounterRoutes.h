// Finds what a counter input terminal carries at the moment of asking: another counter's
// output (its internal output or the PFI line it drives), an internal timebase, a phase of an
// encoder the system lists, or nothing. Found anew at each use, so outputs that start later
// are seen. Used inside a driver call, under the driver's lock; the waves it gives last as long
// as the tasks do.
#pragma once

#include <string>

#include "CounterMeasure.h"

namespace daqmxsim {

class Driver;

// The waves on the terminals the channel measures. Throws DAQmxErrorRouteSourceNotFound for a
// terminal the device does not have.
CounterInputs counterInputs(const Driver& driver, const Device& device,
                            const CounterChannel& channel);
// The wave on the start trigger terminal of a counter output task, armed at `armed`: what a
// counter, encoder or DO task drives there, an engine's start trigger (one short pulse), or the
// trigger source given to a PFI line (a pulse some time after `armed`, a line toggled); null
// when nothing comes there.
std::shared_ptr<const DigitalWave> startTriggerWave(const Driver& driver, const Device& device,
                                                    const std::string& terminal, int64_t armed);
// The terminal a channel measures (its main input).
int32 inputTerminalId(int32 measurement);
// The rate the channel's timebase counts at.
double inputTimebase(const CounterChannel& channel);

}  // namespace daqmxsim
