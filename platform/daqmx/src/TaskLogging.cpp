// The parts of a task that feed its TDMS log.
#include "Task.h"

namespace daqmxsim {

LogSource Task::logSource() const {
    LogSource source{name_, {}, timed() ? timing.rate : 0.0};
    for (const auto& ch : ai_) source.channelNames.push_back(ch.name());
    return source;
}

void Task::drainToLog() {
    if (!aiStream_ || !log.logging() || log.readable()) return;
    const uint64_t count = aiStream_->available();
    if (count == 0) return;
    const AiConversion conversion(ai_);
    std::vector<double> volts(count * ai_.size());
    aiStream_->read(count, volts.data(), true);
    conversion.toVolts(volts.data(), count, true);
    log.append(logSource(), conversion, volts.data(), count, true);
}

}  // namespace daqmxsim
