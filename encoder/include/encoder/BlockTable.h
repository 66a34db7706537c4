// Tables that advance the encoder by several symbols per lookup, derived once per call from a
// caller's trellis.
//
// An entry covers one state in 0 to S - 1 and the input bits of m symbols; it gives the m
// output symbols' bits, the state index after them and the table position of the last step.
// Entries whose steps are not all plain (an output value that does not truncate to an int32, or
// a state on the way or at the end outside 0 to S - 1) are marked, and the encoder takes the
// checked path for them, so results never depend on the tables. Immutable once built; any
// thread may read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "encoder/Trellis.h"

class BlockTable {
  public:
    // Tables for a call of `symbols` symbols, or none when the trellis is too large for them
    // to pay off.
    static std::optional<BlockTable> build(const Trellis& trellis, std::size_t symbols);

    int symbolsPerBlock() const { return symbols_; }
    int inputBitsPerBlock() const { return inputBits_; }
    int outputBitsPerBlock() const { return outputBits_; }

    // The state index for a state in 0 to S - 1 after truncation, else -1.
    std::int32_t fastState(double state) const;

    // An entry is a state index in 0 to S - 1 and a block's m x k input bits, the block's
    // first input at bit 0.
    std::uint32_t entry(std::int32_t state, std::uint32_t inputBits) const {
        return (static_cast<std::uint32_t>(state) << inputBits_) | inputBits;
    }
    std::int32_t stateOf(std::uint32_t entry) const {
        return static_cast<std::int32_t>(entry >> inputBits_);
    }
    // The first entry of the state after the block, entry(next state, 0), which saves the
    // chain from state to state a shift; kMarked for a marked entry.
    std::uint16_t next(std::uint32_t entry) const { return next_[entry]; }
    static constexpr std::uint16_t kMarked = 0xffff;
    // The block's m x n output bits, the first at bit 63.
    std::uint64_t bits(std::uint32_t entry) const { return bits_[entry]; }
    // The position of the block's last step in the caller's tables.
    std::int32_t lastPosition(std::uint32_t entry) const { return lastPosition_[entry]; }

  private:
    // Some symbols' steps from a state: their output bits at the bottom, the state index
    // after them (-1 unless every step is plain) and the position of the last step.
    struct Step {
        std::uint64_t bits;
        std::int32_t next;
        std::int32_t position;
    };

    BlockTable(const Trellis& trellis, int symbolsPerBlock);
    // The steps of one symbol and of `symbols` symbols, indexed like entries with as many
    // input bits as symbols x k; longer ones are joined from two halves.
    std::vector<Step> firstLevel(const Trellis& trellis) const;
    std::vector<Step> level(const Trellis& trellis, int symbols) const;
    // Every state and input bits of head followed by tail, passed to sink(entry, step).
    template <typename Sink>
    void join(const std::vector<Step>& head, int headSymbols, const std::vector<Step>& tail,
              int tailSymbols, Sink sink) const;
    void store(std::size_t entry, const Step& step);

    int k_;
    int n_;
    std::int32_t states_;
    int symbols_;
    int inputBits_;
    int outputBits_;
    // Apart, so that the chain of lookups from state to state touches the smallest table.
    std::vector<std::uint16_t> next_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::int32_t> lastPosition_;
};
