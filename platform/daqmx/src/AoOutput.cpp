#include "AoOutput.h"

#include "AoStream.h"

namespace daqmxsim {

namespace {

// Segments kept; generations among them, whose buffers can be large.
constexpr size_t kSegmentsKept = 64;
constexpr size_t kGenerationsKept = 2;

}  // namespace

double AoOutput::valueAt(double time) const {
    // A time computed from another clock's origin may round a little below the nanosecond at
    // which a segment began.
    constexpr double kRounding = 1e-10;
    auto it = history_.rbegin();
    while (it != history_.rend() && it->from > time + kRounding) ++it;
    // Before a generation's first sample the output holds what the segment before it left.
    for (; it != history_.rend(); ++it) {
        if (!it->stream) return it->value;
        if (auto v = it->stream->valueAt(it->channel, time)) return *v;
    }
    return history_.front().value;
}

void AoOutput::set(double value, int64_t now) {
    add({static_cast<double>(now) * 1e-9, value, nullptr, 0});
}

void AoOutput::attach(std::shared_ptr<const AoStream> stream, int channel, int64_t now) {
    add({static_cast<double>(now) * 1e-9, 0.0, std::move(stream), channel});
}

void AoOutput::add(Segment segment) {
    history_.push_back(std::move(segment));
    // Older generations are forgotten first: the value each left stays as a constant.
    size_t generations = 0;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (!it->stream || ++generations <= kGenerationsKept) continue;
        it->value = it->stream->lastGenerated(it->channel).value_or(0.0);
        it->stream.reset();
    }
    while (history_.size() > kSegmentsKept) history_.pop_front();
}

}  // namespace daqmxsim
