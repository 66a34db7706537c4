/*
 * Answers what voltage an output has at a given time by asking the attached generation first, then
 * the retired one, then the last on-demand step.
 */
#include "AoOutput.h"

#include "AoStream.h"

namespace daqmxsim {

double AoOutput::valueAt(double time) const {
    if (stream_) {
        if (auto v = stream_->valueAt(streamChannel_, time)) return *v;
    }
    if (past_ && time < pastEnd_) {
        if (auto v = past_->valueAt(pastChannel_, time)) return *v;
    }
    return time < changedAt_ ? before_ : value_;
}

void AoOutput::set(double value, int64_t now) {
    double time = static_cast<double>(now) * 1e-9;
    // Has to run before the fields below change, since valueAt() reads them to tell what was on
    // the output until now.
    before_ = valueAt(time);
    value_ = value;
    changedAt_ = time;
    stream_ = nullptr;
}

void AoOutput::attach(const AoStream* stream, int channel) {
    stream_ = stream;
    streamChannel_ = channel;
}

void AoOutput::retire(std::shared_ptr<const AoStream> stream, int channel, int64_t now) {
    if (stream_ == stream.get()) stream_ = nullptr;
    pastChannel_ = channel;
    past_ = std::move(stream);
    pastEnd_ = static_cast<double>(now) * 1e-9;
}

}  // namespace daqmxsim
