// Engine-side triggering of an analog input run whose device acquires continuously: decides
// which scans of each incoming buffer belong to a trigger's window (SamplesPerTrigger scans,
// moved by TriggerDelay), finds software triggers in the data, and counts triggers.
//
// Thread-safety: none; the input path calls it under its own mutex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/TriggerPlan.h"

namespace daqengine {

class TriggerTracker {
  public:
    // Scans kept: a range of the buffer just processed, or a copy (pre-trigger history).
    struct Piece {
        std::size_t first = 0;
        std::size_t count = 0;
        std::vector<double> copy;
    };

    void reset(const TriggerPlan& plan, std::size_t channels);
    void process(const double* data, std::size_t scans);
    // A manual trigger at the current position; false while a trigger is being collected.
    bool trigger();

    const std::vector<Piece>& pieces() const { return pieces_; }
    const std::vector<std::int64_t>& triggers() const { return triggers_; }
    // Hands over the triggers found and drops the pieces (once they are queued).
    void takeOutput(std::vector<std::int64_t>& triggers);

    bool complete() const { return complete_; }
    // The scan position up to which data is needed, when it is known.
    std::optional<std::int64_t> neededUntil() const;
    std::int64_t position() const { return position_; }
    std::int64_t triggersExecuted() const { return executed_; }

  private:
    enum class State { Waiting, Searching, Collecting };

    void startWindow(std::int64_t at, std::int64_t s0);
    void finishWindow();
    std::optional<std::int64_t> search(const double* data, std::int64_t s0, std::int64_t s1);
    bool meets(double previous, double current) const;
    void keepHistory(std::int64_t from, std::int64_t to);
    void pushHistory(const double* data, std::size_t scans);
    bool lastTrigger() const { return plan_.triggers != 0 && executed_ >= plan_.triggers; }

    TriggerPlan plan_;
    std::size_t channels_ = 1;
    State state_ = State::Waiting;
    bool complete_ = false;
    std::int64_t position_ = 0;
    std::int64_t executed_ = 0;
    std::int64_t windowStart_ = 0;
    std::int64_t windowEnd_ = 0;
    std::int64_t searchFrom_ = 0;
    double lastValue_ = 0;
    bool haveLast_ = false;
    std::vector<double> history_;  // ring of the latest pre-trigger scans
    std::size_t historyScans_ = 0;
    std::size_t historyHead_ = 0;  // scan slot written next
    std::vector<Piece> pieces_;
    std::vector<std::int64_t> triggers_;
};

}  // namespace daqengine
