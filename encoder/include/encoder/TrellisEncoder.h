// The encoder's inner loop over a checked trellis.
//
// Whole blocks of symbols go through a BlockTable when the call is long enough to build one;
// a block with any input bit other than exactly 0.0 or 1.0, or a marked entry, and the symbols
// after the last whole block go through the checked step of the trellis. Both give the same
// bits, final state and errors. Stateless apart from the trellis; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "encoder/Trellis.h"

class BlockTable;

class TrellisEncoder {
  public:
    explicit TrellisEncoder(const Trellis& trellis) : trellis_(trellis) {}

    // Encodes the bits.size() / k whole symbols of `bits` into `out`, which holds symbols x n
    // elements; returns the state after the last symbol, the very double of the next-state
    // table (the initial state when there is no symbol). VantreskError on a bad lookup.
    double encode(std::span<const double> bits, std::span<double> out, double initialState) const;

  private:
    struct Run {
        const double* bits;
        double* out;
        double initialState;
        std::size_t symbol;
        std::int64_t lastPosition;  // position of the latest step, -1 before the first
    };

    double state(const Run& run) const;
    void encodeBlocks(const BlockTable& table, Run& run, std::size_t symbols) const;
    // Whole blocks from state index s, up to the first that is not plain.
    void encodePlainBlocks(const BlockTable& table, Run& run, std::size_t symbols,
                           std::int32_t s) const;
    void encodeChecked(Run& run, std::size_t end) const;

    const Trellis& trellis_;
};
