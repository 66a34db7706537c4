// The parts of a task that feed its TDMS log.
#include "Task.h"

namespace daqmxsim {

LogSource Task::logSource() const {
    // Rate 0 for an untimed task makes logLayout() write a zero increment.
    LogSource source{name_, {}, timed() ? timing.rate : 0.0};
    for (const auto& ch : channels_.ai()) source.channelNames.push_back(ch.name());
    return source;
}

// Acts only in mode Log, where readable() is false; in LogAndRead the samples are left in the
// stream. One `conversion` serves both steps, so volts and codes agree.
void Task::drainToLog() {
    AiStream* stream = aiStream();
    if (!stream || !log.logging() || log.readable()) return;
    const uint64_t count = stream->available();
    if (count == 0) return;
    const auto& ai = channels_.ai();
    const AiConversion conversion(ai);
    std::vector<double> volts(count * ai.size());
    stream->read(count, volts.data(), true);
    conversion.toVolts(volts.data(), count, true);
    log.append(logSource(), conversion, volts.data(), count, true);
}

}  // namespace daqmxsim
