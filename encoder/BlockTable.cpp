/*
 * Precomputes the steps of several symbols at once, so that an encoder can replace a run of single
 * steps by one lookup. build picks the block length, the constructor prepares a table of single
 * steps with fillBase, and fill then walks recursively through the input combinations from each
 * start state. A state of -1 stands for a path that left the plain cases and stays -1 to the end
 * of the block.
 */
#include "encoder/BlockTable.h"

#include <algorithm>

namespace {

// The state-to-state table, two bytes an entry, stays in the first-level cache, and every
// entry number is below kMarked.
constexpr std::uint64_t kMaxEntries = std::uint64_t{1} << 14;

// One entry for each pair of state and block input: 4 states, 1 input bit and 3 symbols give 4 <<
// 3 = 32.
std::uint64_t entriesFor(const Trellis& trellis, int symbols) {
    return static_cast<std::uint64_t>(trellis.states()) << (symbols * trellis.inputBits());
}

// The most symbols per block whose table fits the limits and costs no more to build than the
// call encodes; 0 when not even one does.
int chooseSymbolsPerBlock(const Trellis& trellis, std::size_t symbols) {
    // With 4 states, 1 input bit, 2 output bits and 1000 symbols the cap is 1000: m = 7 needs 512
    // entries and fits, m = 8 needs 1024, so 7 is chosen. The loop can stop at the first misfit
    // because the size grows with m. Its condition keeps a block's input in 32 bits and its output
    // in 64.
    const std::uint64_t cap = std::min<std::uint64_t>(kMaxEntries, symbols);
    int best = 0;
    for (int m = 1; m * trellis.inputBits() < 32 && m * trellis.outputBits() <= 64; ++m) {
        if (entriesFor(trellis, m) > cap) break;
        best = m;
    }
    return best;
}

}  // namespace

std::optional<BlockTable> BlockTable::build(const Trellis& trellis, std::size_t symbols) {
    const int m = chooseSymbolsPerBlock(trellis, symbols);
    // No symbols, or a trellis with more single-step entries than symbols, ends here, and the
    // caller must encode without a table.
    if (m == 0) return std::nullopt;
    return BlockTable(trellis, m);
}

BlockTable::BlockTable(const Trellis& trellis, int symbolsPerBlock)
    : k_(trellis.inputBits()),
      n_(trellis.outputBits()),
      states_(trellis.states()),
      symbols_(symbolsPerBlock),
      inputBits_(symbolsPerBlock * k_),
      outputBits_(symbolsPerBlock * n_),
      next_(entriesFor(trellis, symbolsPerBlock)),
      bits_(next_.size()),
      lastPosition_(next_.size()) {
    // fill reads base_, so it must be complete before the loop; afterwards it is no longer needed
    // and is emptied.
    fillBase(trellis);
    for (std::int32_t s = 0; s < states_; ++s) fill(s, 0, 0, s, 0, -1);
    base_ = {};
}

std::uint32_t BlockTable::spread(std::uint32_t u, int depth) const {
    std::uint32_t bits = 0;
    for (int i = 0; i < k_; ++i) bits |= ((u >> (k_ - 1 - i)) & 1) << (depth * k_ + i);
    return bits;
}

std::int32_t BlockTable::fastState(double state) const {
    // Written as a negated test so that NaN gives -1 too. With 4 states, -0.5 becomes 0 and 3.9
    // becomes 3, while 4.0 and -1.0 give -1.
    if (!(state > -1.0 && state < static_cast<double>(states_))) return -1;
    return static_cast<std::int32_t>(state);
}

void BlockTable::fillBase(const Trellis& trellis) {
    // Formed in 64 bits because n_ may be 32. A negative output value keeps its low n_ bits, so -1
    // with n_ = 2 is stored as 3.
    const std::uint64_t mask = (std::uint64_t{1} << n_) - 1;
    base_.resize(entriesFor(trellis, 1));
    for (std::size_t position = 0; position < base_.size(); ++position) {
        std::int32_t value = 0;
        const bool plain = trellis.outputIfValid(position, value);
        // An output value that does not convert makes next -1, even if the next state itself is
        // good.
        base_[position] = {static_cast<std::uint32_t>(value & mask),
                           plain ? fastState(trellis.nextState(position)) : -1,
                           static_cast<std::int32_t>(position)};
    }
}

void BlockTable::fill(std::int32_t start, int depth, std::uint32_t inputBits, std::int32_t state,
                      std::uint64_t bits, std::int32_t lastPosition) {
    if (depth == symbols_) {
        const std::uint32_t e = entry(start, inputBits);
        next_[e] = state < 0 ? kMarked : static_cast<std::uint16_t>(entry(state, 0));
        bits_[e] = bits << (64 - outputBits_);
        lastPosition_[e] = lastPosition;
        return;
    }
    for (std::uint32_t u = 0; u < (1u << k_); ++u) {
        const std::uint32_t prefix = inputBits | spread(u, depth);
        if (state < 0) {
            // The walk goes on after a bad step so that all entries below this prefix are written
            // as well, each with state -1.
            fill(start, depth + 1, prefix, -1, 0, -1);
            continue;
        }
        // Same layout as the caller's tables: input value times the number of states, plus the
        // state.
        const BaseStep& step = base_[static_cast<std::size_t>(u) * states_ + state];
        fill(start, depth + 1, prefix, step.next, (bits << n_) | step.bits, step.position);
    }
}
