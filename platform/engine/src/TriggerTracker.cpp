/*
 * Cuts a stream of scan buffers into trigger windows. After a reset with a plan, each buffer moves
 * a small state machine between waiting for a manual trigger, searching for a level condition and
 * collecting a window. Scan positions are absolute, counted from the reset, while a piece holds
 * either an offset into the current buffer or a copy of scans that came before it. A ring of
 * recent scans supplies those copies when the delay is negative. Pieces and trigger positions pile
 * up until the output is taken, which should happen before the buffer they refer to is reused.
 */
#include "engine/TriggerTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace daqengine {
namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

}  // namespace

void TriggerTracker::reset(const TriggerPlan& plan, std::size_t channels) {
    plan_ = plan;
    // At least one channel, since the history capacity is found by dividing by channels_.
    channels_ = std::max<std::size_t>(channels, 1);
    complete_ = false;
    position_ = 0;
    executed_ = 0;
    searchFrom_ = 0;
    haveLast_ = false;
    const std::int64_t pre = plan.delayScans < 0 ? -plan.delayScans : 0;
    // Only a negative delay needs history, and its length in scans is as far back as a window can
    // reach.
    history_.assign(static_cast<std::size_t>(pre) * channels_, 0.0);
    historyScans_ = 0;
    historyHead_ = 0;
    pieces_.clear();
    triggers_.clear();
    switch (plan.mode) {
        case TriggerPlan::Mode::KeepAll:
            state_ = State::Collecting;
            windowStart_ = 0;
            windowEnd_ = kUnlimited;
            break;
        case TriggerPlan::Mode::Immediate:
            // The first immediate trigger is recorded during the reset itself, so the counters and
            // output lists must be cleared before this point.
            startWindow(0, 0);
            break;
        case TriggerPlan::Mode::Manual:
            state_ = State::Waiting;
            break;
        case TriggerPlan::Mode::Software:
            state_ = State::Searching;
            break;
    }
}

void TriggerTracker::takeOutput(std::vector<std::int64_t>& triggers) {
    triggers.swap(triggers_);
    triggers_.clear();
    pieces_.clear();
}

std::optional<std::int64_t> TriggerTracker::neededUntil() const {
    // Once complete, nothing beyond the scans already processed is needed; an empty result below
    // means that no end is known yet.
    if (complete_) return position_;
    if (plan_.mode == TriggerPlan::Mode::KeepAll || plan_.samplesPerTrigger == 0 ||
        plan_.triggers == 0)
        return std::nullopt;
    if (plan_.mode == TriggerPlan::Mode::Immediate) {
        std::int64_t end = 0;
        // Each immediate window starts its delay where the previous one ended. With 3 triggers,
        // 100 samples and a delay of 20, the windows are 20-120, 140-240 and 260-360, so the end
        // is 3 x 120 = 360.
        if (__builtin_mul_overflow(plan_.triggers, plan_.samplesPerTrigger + plan_.delayScans,
                                   &end))
            return std::nullopt;  // never reached
        return end;
    }
    if (state_ == State::Collecting && lastTrigger()) return windowEnd_;
    return std::nullopt;
}

void TriggerTracker::process(const double* data, std::size_t scans) {
    const std::int64_t s0 = position_;
    const std::int64_t s1 = s0 + static_cast<std::int64_t>(scans);
    std::int64_t at = s0;
    while (at < s1 && !complete_) {
        if (state_ == State::Waiting) break;
        if (state_ == State::Searching) {
            // The search may have to start later than this point, because finishWindow keeps room
            // for the pre-trigger part.
            searchFrom_ = std::max(searchFrom_, at);
            const auto found = search(data, s0, s1);
            if (!found) break;
            startWindow(*found, s0);
            continue;
        }
        if (plan_.mode == TriggerPlan::Mode::KeepAll) {
            pieces_.push_back({0, scans, {}});
            break;
        }
        // The window is clipped to this buffer: for scans 100 to 149 and a window from 120 to 220,
        // the piece has offset 20 and count 30.
        const std::int64_t from = std::max(s0, windowStart_);
        const std::int64_t to = std::min(s1, windowEnd_);
        if (from < to)
            pieces_.push_back(
                {static_cast<std::size_t>(from - s0), static_cast<std::size_t>(to - from), {}});
        // The window goes on in the next buffer. One that ends exactly at s1 is finished now, so a
        // following search or window can start cleanly.
        if (windowEnd_ > s1) break;
        at = windowEnd_;
        finishWindow();
    }
    if (scans > 0) {
        // Kept so that a crossing between the last scan of this buffer and the first of the next
        // is still seen.
        lastValue_ = data[(scans - 1) * channels_ + plan_.channel];
        haveLast_ = true;
    }
    // History and position_ change only after the loop, because keepHistory takes position_ as the
    // first scan of the current buffer and the ring as what lies before it.
    pushHistory(data, scans);
    position_ = s1;
}

bool TriggerTracker::trigger() {
    if (plan_.mode != TriggerPlan::Mode::Manual || state_ != State::Waiting || complete_)
        return false;
    // The trigger falls on the next scan to arrive, so any pre-trigger part comes wholly from
    // history.
    startWindow(position_, position_);
    return true;
}

void TriggerTracker::startWindow(std::int64_t at, std::int64_t s0) {
    ++executed_;
    triggers_.push_back(at);
    state_ = State::Collecting;
    // Windows never overlap: a pre-trigger part reaching into the previous window is cut.
    windowStart_ = at + plan_.delayScans;
    // windowEnd_ still holds the previous window's end here. With a delay of -50, an end at 200
    // and a trigger at 220, the start moves from 170 to 200. The length is counted from the moved
    // start, so the window stays full size.
    if (executed_ > 1) windowStart_ = std::max(windowStart_, windowEnd_);
    windowEnd_ = plan_.samplesPerTrigger == 0 ? kUnlimited : windowStart_ + plan_.samplesPerTrigger;
    // Only the part before the buffer is copied; process adds the rest as an offset.
    if (windowStart_ < s0) keepHistory(windowStart_, std::min(s0, windowEnd_));
}

void TriggerTracker::finishWindow() {
    if (lastTrigger()) {
        complete_ = true;
        return;
    }
    switch (plan_.mode) {
        case TriggerPlan::Mode::Immediate:
            startWindow(windowEnd_, windowEnd_);
            break;
        case TriggerPlan::Mode::Software:
            // The next window may not reach back into this one.
            state_ = State::Searching;
            // With an end at 200 and a delay of -50, the search resumes at 250, whose window
            // starts exactly at 200. Crossings in between are passed over.
            searchFrom_ = windowEnd_ + std::max<std::int64_t>(0, -plan_.delayScans);
            break;
        default:
            state_ = State::Waiting;
            break;
    }
}

std::optional<std::int64_t> TriggerTracker::search(const double* data, std::int64_t s0,
                                                   std::int64_t s1) {
    const auto sample = [&](std::int64_t scan) {
        return data[static_cast<std::size_t>(scan - s0) * channels_ + plan_.channel];
    };
    std::int64_t scan = searchFrom_;
    if (scan >= s1) return std::nullopt;
    // The very first scan after a reset has no predecessor, so it cannot complete a crossing.
    bool havePrevious = scan > s0 || haveLast_;
    double previous = scan > s0 ? sample(scan - 1) : lastValue_;
    for (; scan < s1; ++scan) {
        const double current = sample(scan);
        if (havePrevious && meets(previous, current)) return scan;
        previous = current;
        havePrevious = true;
    }
    searchFrom_ = s1;
    return std::nullopt;
}

bool TriggerTracker::meets(double previous, double current) const {
    // NaN on either side never triggers, so a crossing that spans a NaN scan goes unnoticed.
    if (std::isnan(previous) || std::isnan(current)) return false;
    const auto inside = [&](double v) { return v >= plan_.low && v <= plan_.high; };
    switch (plan_.condition) {
        case TriggerCondition::Rising:
            // With a level of 1, going from 0.5 to 1 triggers, but going from 1 to 2 does not,
            // since the signal was already there.
            return previous < plan_.low && current >= plan_.low;
        case TriggerCondition::Falling:
            return previous > plan_.low && current <= plan_.low;
        case TriggerCondition::Leaving:
            return inside(previous) && !inside(current);
        case TriggerCondition::Entering:
            return !inside(previous) && inside(current);
    }
    return false;
}

// Copies scans [from, to) from before the current buffer; scans older than the history (or
// before the first scan) are NaN.
void TriggerTracker::keepHistory(std::int64_t from, std::int64_t to) {
    if (from >= to) return;
    Piece piece;
    piece.count = static_cast<std::size_t>(to - from);
    // Filled with NaN first, so scans that the loop below cannot supply stay marked as absent.
    piece.copy.assign(piece.count * channels_, std::numeric_limits<double>::quiet_NaN());
    const std::size_t capacity = history_.size() / channels_;
    const std::int64_t oldest = position_ - static_cast<std::int64_t>(historyScans_);
    for (std::int64_t scan = std::max(from, oldest); scan < to; ++scan) {
        const auto back = static_cast<std::size_t>(position_ - scan);  // 1 = newest
        // historyHead_ is the next slot to be written, so the newest scan sits one before it.
        // Adding capacity keeps the unsigned subtraction from wrapping: capacity 5, head 2 and
        // back 3 give slot 4.
        const std::size_t slot = (historyHead_ + capacity - back) % capacity;
        std::memcpy(&piece.copy[static_cast<std::size_t>(scan - from) * channels_],
                    &history_[slot * channels_], channels_ * sizeof(double));
    }
    pieces_.push_back(std::move(piece));
}

void TriggerTracker::pushHistory(const double* data, std::size_t scans) {
    const std::size_t capacity = history_.size() / channels_;
    if (capacity == 0) return;
    // Scans that would be overwritten within this same call are skipped: with 1000 scans and room
    // for 50, copying starts at scan 950.
    const std::size_t skip = scans > capacity ? scans - capacity : 0;
    for (std::size_t scan = skip; scan < scans; ++scan) {
        std::memcpy(&history_[historyHead_ * channels_], data + scan * channels_,
                    channels_ * sizeof(double));
        historyHead_ = (historyHead_ + 1) % capacity;
    }
    historyScans_ = std::min(capacity, historyScans_ + scans - skip);
}

}  // namespace daqengine
