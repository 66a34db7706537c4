/*
 * Controls of the simulated NI-DAQmx driver (libnidaqmx) that the real driver does not have:
 * the system description, the simulation clock, test hooks and fault injection. Kept apart
 * from NIDAQmx.h so that code written against the driver API never depends on them.
 *
 * Every function may be called from any thread and answers a DAQmx status (0 or negative).
 */
#ifndef DAQSTACK_DAQMXSIM_SIMULATOR_H
#define DAQSTACK_DAQMXSIM_SIMULATOR_H

#include "NIDAQmx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Environment variable naming the system description file read when the library loads. */
#define DAQMXSIM_SYSTEM_ENV "DAQMXSIM_SYSTEM"

/* Clock modes */
#define DAQmxSim_Clock_RealTime 0
#define DAQmxSim_Clock_Manual 1
#define DAQmxSim_Clock_Unpaced 2

/* ---- System description ------------------------------------------------------------------- */

/* Replaces the system with the one described by a JSON file or text; clears every task and
 * fault. A description that cannot be used answers DAQmxErrorInvalidAttributeValue and keeps
 * the current system; DAQmxGetExtendedErrorInfo says why. */
int32 DAQmxSimLoadSystemFile(const char path[]);
int32 DAQmxSimLoadSystemJson(const char json[]);
/* Back to the built-in default system (ignoring DAQMXSIM_SYSTEM). */
int32 DAQmxSimLoadDefaultSystem(void);

/* ---- Simulation clock --------------------------------------------------------------------- */

int32 DAQmxSimSetClockMode(int32 mode);
/* Simulated seconds per real second in the real-time mode (default 1.0). */
int32 DAQmxSimSetClockSpeed(float64 factor);
/* Manual mode only: moves the clock forward. */
int32 DAQmxSimAdvanceClock(float64 seconds);
int32 DAQmxSimGetClockTime(float64* seconds);

/* ---- Signals and wiring ------------------------------------------------------------------- */

/* Sets the signal of an AI channel ("Dev1/ai0") from a JSON object as in the description,
 * for example {"type":"ramp"} or {"type":"loopback","source":"Dev1/ao0"}. */
int32 DAQmxSimSetSignal(const char physicalChannel[], const char signalJson[]);
/* The value an AO channel ("Dev1/ao0") outputs now. */
int32 DAQmxSimGetAOValue(const char physicalChannel[], float64* value);
/* The value a DO port ("Dev1/port0") drives now. */
int32 DAQmxSimGetDOPort(const char port[], uInt32* value);
/* The lines of a DO port ("Dev1/port0") that the existing digital output tasks hold, one bit
 * per line: a line held there is driven as an output while the task exists, until a reset of
 * its device. */
int32 DAQmxSimGetDOLinesDriven(const char port[], uInt32* lines);
/* Drives one digital line ("Dev1/port0/line3") high or low from outside, as a test bench would;
 * a trigger terminal wired to that line sees the edge. */
int32 DAQmxSimSetDOLine(const char line[], bool32 level);

/* ---- Test hooks --------------------------------------------------------------------------- */

/* Another application holds (or no longer holds) a task of this name. */
int32 DAQmxSimHoldTaskName(const char taskName[]);
int32 DAQmxSimReleaseTaskName(const char taskName[]);
/* The device is reset from outside: its tasks answer DAQmxErrorDeviceResetExternally until
 * they are cleared. */
int32 DAQmxSimResetDeviceExternally(const char deviceName[]);

/* ---- Fault injection ---------------------------------------------------------------------- */

/* The next `count` calls of the driver function `function` ("DAQmxStartTask") answer `status`
 * without doing anything. `target` limits the fault to calls about one device or one task (by
 * name); NULL or "" means every call. */
int32 DAQmxSimInjectFault(const char function[], const char target[], int32 count, int32 status);
/* Statuses for DAQmxSimInjectFault that make the call throw inside the driver instead, as a bug
 * would: a standard exception (std::out_of_range), an out-of-memory one, or one of no standard
 * type. The call answers what its frame makes of it. */
#define DAQmxSim_Fault_ThrowOutOfRange (1000001)
#define DAQmxSim_Fault_ThrowBadAlloc (1000002)
#define DAQmxSim_Fault_ThrowUnknown (1000003)
/* Every driver call fails with `status` at probability `rate` (0 to 1), drawn from `seed`. */
int32 DAQmxSimSetRandomFaults(float64 rate, uInt32 seed, int32 status);
int32 DAQmxSimClearFaults(void);
/* How many calls of the driver function `function` (NULL or "": of any function) have failed by
 * injection, targeted or random, since the system was loaded or the faults cleared. */
int32 DAQmxSimGetFaultCount(const char function[], uInt64* count);

/* ---- Call counts -------------------------------------------------------------------------- */

/* How often the driver function `function` ("DAQmxStartTask") has been called in this process,
 * failed calls included; NULL or "" counts every driver function. The simulator's own controls
 * and the error-text queries are not counted. */
int32 DAQmxSimGetCallCount(const char function[], uInt64* count);

#ifdef __cplusplus
}
#endif

#endif
