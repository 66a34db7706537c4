// The simulator's own controls (daqmxsim/Simulator.h).
#include <cmath>
#include <exception>

#include "ApiCall.h"
#include "PortSampler.h"
#include "daqmxsim/Simulator.h"

using namespace daqmxsim;

namespace {

// Takes a finished description, so only the driver's own loading happens inside the call.
int32 load(const SystemDescription& system) {
    return callSimulator([&](ApiCall& call) {
        call.driver().load(system);
        return 0;
    });
}

// Parses (or reads) the description outside the lock, then loads it under it.
template <class Describe>
int32 loadDescribed(Describe describe) {
    SystemDescription system;
    try {
        // If this throws, nothing is loaded and the driver keeps the system it has.
        system = describe();
    } catch (...) {
        // Reported through the frame, which makes a status of any exception.
        const std::exception_ptr failure = std::current_exception();
        return callSimulator([&](ApiCall&) -> int32 { std::rethrow_exception(failure); });
    }
    return load(system);
}

// A port or line of a device with digital ports: "Dev1/port0", "Dev1/port0/line3".
PhysicalChannel digitalName(ApiCall& call, const char* text, Device*& device, bool line) {
    auto parsed = parseChannelList(required(text, "name"));
    // The text must name exactly one channel. An empty list or one with several entries leaves the
    // device null and fails like an unknown device.
    device = parsed.size() == 1 ? call.driver().findDevice(parsed[0].device) : nullptr;
    if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).channel(text);
    const auto& p = parsed[0];
    const auto& ports = device->model().portLines;
    // The index is compared with the number of ports before it is used to look up the port's
    // lines. On a port of 8 lines, line7 passes and line8 fails, and a range such as line0:3 fails
    // because its first and last line differ. When a whole port is wanted, a name with a line is
    // refused.
    bool ok = p.kind == "port" && p.index < static_cast<int>(ports.size()) &&
              (line ? p.line >= 0 && p.line == p.lastLine && p.line < ports[p.index] : p.line < 0);
    if (!ok) throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(text);
    return p;
}

// Looks up a single "ai" or "ao" channel and hands back its device through `device`. The index
// returned is within the model's channels, or is the one the device gives for its DMM.
PhysicalChannel analogName(ApiCall& call, const char* text, const char* kind, Device*& device) {
    auto parsed = parseChannelList(required(text, "physicalChannel"));
    device = parsed.size() == 1 ? call.driver().findDevice(parsed[0].device) : nullptr;
    if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).channel(text);
    const bool ai = std::string(kind) == "ai";
    // A DMM name has no AI index of its own, so the device's channel is filled in. This returns
    // early because the kind would not match "ai" below.
    if (ai && parsed[0].kind == kDmmKind && device->hasDmm()) {
        parsed[0].index = device->dmmChannel();
        return parsed[0];
    }
    int count = ai ? device->model().ai.channels : device->model().ao.channels;
    // With 16 channels, indexes 0 to 15 pass and 16 fails.
    if (parsed[0].kind != kind || parsed[0].index >= count)
        throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(text);
    return parsed[0];
}

}  // namespace

// A null path is passed on as empty text, so readSystemFile decides what to report. The same goes
// for JSON text below.
DAQMX_API int32 DAQmxSimLoadSystemFile(const char path[]) {
    return loadDescribed([&] { return readSystemFile(path ? path : ""); });
}

DAQMX_API int32 DAQmxSimLoadSystemJson(const char json[]) {
    return loadDescribed([&] { return parseSystem(json ? json : ""); });
}

DAQMX_API int32 DAQmxSimLoadDefaultSystem(void) {
    return load(defaultSystem());
}

DAQMX_API int32 DAQmxSimSetClockMode(int32 mode) {
    return callSimulator([&](ApiCall& call) {
        // The mode is checked as a range and then cast, so the public constants must stay
        // consecutive and equal to the values of SimClock::Mode.
        if (mode < DAQmxSim_Clock_RealTime || mode > DAQmxSim_Clock_Unpaced)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("clock mode")
                .requested(std::to_string(mode));
        // The streams are brought up to the present while the old mode still holds; the new one
        // applies from here on.
        call.driver().syncStreams();
        call.driver().clock().setMode(static_cast<SimClock::Mode>(mode));
        // Wakes the calls that are waiting, because their wake-up times were worked out under the
        // old mode.
        call.driver().changed().notify_all();
        return 0;
    });
}

DAQMX_API int32 DAQmxSimSetClockSpeed(float64 factor) {
    return callSimulator([&](ApiCall& call) {
        // Written as a negation so that NaN fails too, along with 0 and negative factors.
        if (!(factor > 0) || factor > kMaxClockSpeed)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("clock speed")
                .requested(factor);
        call.driver().clock().setSpeed(factor);
        // Waiting calls have to work out their wake-up times again at the new speed.
        call.driver().changed().notify_all();
        return 0;
    });
}

// The events the time moved past are reported on the caller's thread, once the call is over.
DAQMX_API int32 DAQmxSimAdvanceClock(float64 seconds) {
    int32 status = callSimulator([&](ApiCall& call) {
        if (call.driver().clock().mode() != SimClock::Mode::Manual)
            throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                .hint("The clock is not in the manual mode");
        // What is left before the clock's upper limit, in seconds. It bounds the step and is shown
        // in the error as the largest value allowed.
        double left = static_cast<double>(kMaxClockTime - call.driver().now()) * 1e-9;
        // NaN and negative steps are refused, while a step of 0 is allowed and still runs the
        // updates below.
        if (!(seconds >= 0) || seconds > left)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("seconds")
                .requested(seconds)
                .hint("Maximum Value: " + formatValue(left));
        // Rounded to whole nanoseconds, so 0.5 s adds 500000000. The check above keeps the product
        // within the clock's range.
        call.driver().clock().advance(std::llround(seconds * 1e9));
        // The streams catch up with the new time before the waiting calls are woken, so that those
        // find the new samples.
        call.driver().syncStreams();
        call.driver().changed().notify_all();
        return 0;
    });
    // If the clock was not moved, no events are dispatched.
    if (status != 0) return status;
    try {
        // Outside callSimulator, so the callbacks do not run within this call and can make calls
        // of their own.
        Driver::instance().events().dispatchDue();
    } catch (...) {
        // Only the list of due callbacks can fail to be made; they are reported next time.
    }
    return 0;
}

DAQMX_API int32 DAQmxSimGetClockTime(float64* seconds) {
    return callSimulator([&](ApiCall& call) {
        *required(seconds, "seconds") = static_cast<double>(call.driver().now()) * 1e-9;
        return 0;
    });
}

DAQMX_API int32 DAQmxSimSetSignal(const char physicalChannel[], const char signalJson[]) {
    return callSimulator([&](ApiCall& call) {
        Device* device = nullptr;
        auto ch = analogName(call, physicalChannel, "ai", device);
        // Parsed before the device is touched, so malformed JSON changes nothing.
        SignalSpec signal = parseSignal(required(signalJson, "signalJson"));
        SignalSpec previous = device->signal(ch.index);
        // Has to be in place before resolveLoopback, which is given only the device and the index
        // and finds the signal there.
        device->signal(ch.index) = signal;
        try {
            call.driver().resolveLoopback(*device, ch.index);
        } catch (DaqError&) {
            // Putting the old signal back is not enough, since the failed attempt may have changed
            // how the channel resolves. It is resolved again before the error is passed on.
            device->signal(ch.index) = previous;
            call.driver().resolveLoopback(*device, ch.index);
            throw;
        }
        return 0;
    });
}

DAQMX_API int32 DAQmxSimGetAOValue(const char physicalChannel[], float64* value) {
    return callSimulator([&](ApiCall& call) {
        Device* device = nullptr;
        auto ch = analogName(call, physicalChannel, "ao", device);
        required(value, "value");
        // Brings the streams up to the present before the output is evaluated at that time.
        call.driver().syncStreams();
        *value = device->aoOutput(ch.index).valueNow(call.driver().now());
        return 0;
    });
}

DAQMX_API int32 DAQmxSimGetDOPort(const char port[], uInt32* value) {
    return callSimulator([&](ApiCall& call) {
        Device* device = nullptr;
        // The last argument asks for a whole port; a name that includes a line is refused.
        auto p = digitalName(call, port, device, false);
        call.driver().syncStreams();
        *required(value, "value") =
            PortSampler(call.driver(), *device, p.index, true).at(call.driver().now());
        return 0;
    });
}

DAQMX_API int32 DAQmxSimSetDOLine(const char line[], bool32 level) {
    return callSimulator([&](ApiCall& call) {
        Device* device = nullptr;
        auto p = digitalName(call, line, device, true);
        // Any nonzero level counts as high. The change is stamped with the current time, and the
        // streams are synchronised after it.
        device->setLine(p.index, p.line, level != 0, call.driver().now());
        call.driver().syncStreams();
        // A waiting call may depend on this line, so it is woken to look again.
        call.driver().changed().notify_all();
        return 0;
    });
}

DAQMX_API int32 DAQmxSimHoldTaskName(const char taskName[]) {
    return callSimulator([&](ApiCall& call) {
        // Trimmed as in the release below, so both calls arrive at the same name whatever the
        // spaces around it.
        std::string name = trim(required(taskName, "taskName"));
        if (name.empty()) throw DaqError(DAQmxErrorInvalidAttributeValue).property("taskName");
        call.driver().holdTaskName(name);
        return 0;
    });
}

DAQMX_API int32 DAQmxSimReleaseTaskName(const char taskName[]) {
    return callSimulator([&](ApiCall& call) {
        call.driver().releaseTaskName(trim(required(taskName, "taskName")));
        return 0;
    });
}

DAQMX_API int32 DAQmxSimResetDeviceExternally(const char deviceName[]) {
    return callSimulator([&](ApiCall& call) {
        call.driver().resetDevice(call.device(deviceName));
        return 0;
    });
}

DAQMX_API int32 DAQmxSimInjectFault(const char function[], const char target[], int32 count,
                                    int32 status) {
    return callSimulator([&](ApiCall& call) {
        std::string name = trim(required(function, "function"));
        // rfind with position 0 tests only the start of the name. DAQmxReadAnalogF64 passes and
        // DAQmxSimSetSignal is refused, so faults cannot be placed in the simulator's own
        // controls. Whether such a function exists is not checked here.
        if (name.rfind("DAQmx", 0) != 0 || name.rfind("DAQmxSim", 0) == 0)
            throw DaqError(DAQmxErrorInvalidAttributeValue).property("function").requested(name);
        if (count < 1)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("count")
                .requested(std::to_string(count));
        // A null target is passed on as empty text.
        call.driver().faults().inject(name, trim(target ? target : ""), count, status);
        return 0;
    });
}

DAQMX_API int32 DAQmxSimSetRandomFaults(float64 rate, uInt32 seed, int32 status) {
    return callSimulator([&](ApiCall& call) {
        // Both ends are allowed: 0 and 1 pass. NaN fails because its comparisons are false.
        if (!(rate >= 0 && rate <= 1))
            throw DaqError(DAQmxErrorInvalidAttributeValue).property("rate").requested(rate);
        call.driver().faults().setRandom(rate, seed, status);
        return 0;
    });
}

// The name is trimmed, and null is passed on as empty text; the fault count below does the same.
DAQMX_API int32 DAQmxSimGetCallCount(const char function[], uInt64* count) {
    return callSimulator([&](ApiCall& call) {
        *required(count, "count") = call.driver().callCount(trim(function ? function : ""));
        return 0;
    });
}

DAQMX_API int32 DAQmxSimClearFaults(void) {
    return callSimulator([&](ApiCall& call) {
        call.driver().faults().clear();
        return 0;
    });
}

// Counts the faults that fired, not those injected: one that is still waiting for its call is not
// included.
DAQMX_API int32 DAQmxSimGetFaultCount(const char function[], uInt64* count) {
    return callSimulator([&](ApiCall& call) {
        *required(count, "count") =
            call.driver().faults().firedCount(trim(function ? function : ""));
        return 0;
    });
}
