// Tables that advance the encoder by several symbols per lookup, derived once per call from a
// caller's trellis.
//
// An entry covers one state in 0 to S - 1 and the input bits of m symbols, and holds the m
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
    struct Entry {
        std::uint64_t bits;         // the block's m x n output bits, the first at bit 63
        std::int32_t next;          // state index after the block; -1 for a marked entry
        std::int32_t lastPosition;  // position of the block's last step in the caller's tables
    };

    // Tables for a call of `symbols` symbols, or none when the trellis is too large for them
    // to pay off.
    static std::optional<BlockTable> build(const Trellis& trellis, std::size_t symbols);

    int symbolsPerBlock() const { return symbols_; }
    int inputBitsPerBlock() const { return inputBits_; }
    int outputBitsPerBlock() const { return outputBits_; }

    // The state index for a state in 0 to S - 1 after truncation, else -1.
    std::int32_t fastState(double state) const;

    const Entry& entry(std::int32_t state, std::uint32_t inputBits) const {
        return entries_[(static_cast<std::size_t>(state) << inputBits_) | inputBits];
    }

  private:
    struct BaseStep {
        std::uint32_t bits;
        std::int32_t next;
        std::int32_t position;
    };

    BlockTable(const Trellis& trellis, int symbolsPerBlock);
    void fillBase(const Trellis& trellis);
    void fill(std::int32_t start, int depth, std::uint32_t inputBits, std::int32_t state,
              std::uint64_t bits, std::int32_t lastPosition);

    int k_;
    int n_;
    std::int32_t states_;
    int symbols_;
    int inputBits_;
    int outputBits_;
    std::vector<BaseStep> base_;
    std::vector<Entry> entries_;
};
