/*
 * Sizes and fills the lookup tables by halves: the steps of a single symbol are read from the
 * trellis, and longer runs are made by joining two shorter ones. The symbols per block are chosen
 * first, which keeps the later shifts and narrowing casts in range. The constructor then gets both
 * halves of a block from level and joins them straight into the three final arrays. A step that is
 * not plain passes through the joins as next -1 and becomes kMarked when stored.
 */
#include "encoder/BlockTable.h"

#include <algorithm>

namespace {

// The state-to-state table, two bytes an entry, stays in the first-level cache, and every
// entry number is below kMarked.
constexpr std::uint64_t kMaxEntries = std::uint64_t{1} << 14;

// Needs symbols x k below 32; then even the largest int32 state count, shifted, stays under 2^63.
std::uint64_t entriesFor(const Trellis& trellis, int symbols) {
    return static_cast<std::uint64_t>(trellis.states()) << (symbols * trellis.inputBits());
}

// The most symbols per block whose table fits the limit and has at most one entry for every
// two symbols of the call, so that building it costs less than it saves; 0 when not even one
// does, or when a symbol has no bits or more bits than its 32-bit value.
int chooseSymbolsPerBlock(const Trellis& trellis, std::size_t symbols) {
    if (trellis.outputBits() < 1 || trellis.outputBits() > 32) return 0;
    const std::uint64_t cap = std::min<std::uint64_t>(kMaxEntries, symbols / 2);
    int best = 0;
    // With S = 4, k = 1, n = 2 and 1000 symbols the cap is 500: six symbols need 4 << 6 = 256
    // entries and fit, seven need 512, so the result is 6. The loop bounds also keep a block's
    // inputs inside 32 bits and its outputs inside one 64-bit word.
    for (int m = 1; m * trellis.inputBits() < 32 && m * trellis.outputBits() <= 64; ++m) {
        if (entriesFor(trellis, m) > cap) break;
        best = m;
    }
    return best;
}

}  // namespace

std::optional<BlockTable> BlockTable::build(const Trellis& trellis, std::size_t symbols) {
    const int m = chooseSymbolsPerBlock(trellis, symbols);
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
    if (symbols_ == 1) {
        const std::vector<Step> one = firstLevel(trellis);
        for (std::size_t e = 0; e < one.size(); ++e) store(e, one[e]);
        return;
    }
    // Neither half is empty, since a block of one symbol has returned above; three symbols split
    // into 1 and 2.
    const int front = symbols_ / 2;
    const std::vector<Step> head = level(trellis, front);
    const std::vector<Step> tail = level(trellis, symbols_ - front);
    join(head, front, tail, symbols_ - front,
         [this](std::size_t e, const Step& step) { store(e, step); });
}

std::vector<BlockTable::Step> BlockTable::level(const Trellis& trellis, int symbols) const {
    if (symbols == 1) return firstLevel(trellis);
    const int front = symbols / 2;
    const std::vector<Step> head = level(trellis, front);
    const std::vector<Step> tail = level(trellis, symbols - front);
    std::vector<Step> joined(entriesFor(trellis, symbols));
    join(head, front, tail, symbols - front,
         [&joined](std::size_t e, const Step& step) { joined[e] = step; });
    return joined;
}

template <typename Sink>
void BlockTable::join(const std::vector<Step>& head, int headSymbols, const std::vector<Step>& tail,
                      int tailSymbols, Sink sink) const {
    const int headInputs = headSymbols * k_;
    const int tailInputs = tailSymbols * k_;
    const std::uint32_t headMask = (1u << headInputs) - 1;
    const std::uint32_t inputMask = (1u << (headInputs + tailInputs)) - 1;
    const std::size_t count = static_cast<std::size_t>(states_) << (headInputs + tailInputs);
    for (std::size_t e = 0; e < count; ++e) {
        const std::uint32_t inputs = static_cast<std::uint32_t>(e) & inputMask;
        const std::size_t state = e >> (headInputs + tailInputs);
        // With k = 1 and one symbol on each side, entry 9 is state 2 with input bits 01: head is
        // read at (2 << 1) | 1 = 5, then tail at the state reached there with input 0.
        const Step& first = head[(state << headInputs) | (inputs & headMask)];
        // Without a state index to go on from, tail cannot be indexed, so the whole entry is
        // marked.
        if (first.next < 0) {
            sink(e, Step{0, -1, -1});
            continue;
        }
        const Step& rest =
            tail[(static_cast<std::size_t>(first.next) << tailInputs) | (inputs >> headInputs)];
        // The head's outputs come first in time, so they move above the tail's.
        sink(e, Step{(first.bits << (tailSymbols * n_)) | rest.bits, rest.next, rest.position});
    }
}

void BlockTable::store(std::size_t e, const Step& step) {
    // An unmarked entry number is at most 16383, so the cast loses nothing and cannot collide with
    // kMarked.
    next_[e] = step.next < 0 ? kMarked : static_cast<std::uint16_t>(entry(step.next, 0));
    // Aligned to the top because writeBits consumes from bit 63 down; outputBits_ is 1 to 64, so
    // the shift stays below 64.
    bits_[e] = step.bits << (64 - outputBits_);
    lastPosition_[e] = step.position;
}

std::int32_t BlockTable::fastState(double state) const {
    // A state of -0.5 passes and truncates to 0; NaN fails the comparisons and gives -1.
    if (!(state > -1.0 && state < static_cast<double>(states_))) return -1;
    return static_cast<std::int32_t>(state);
}

std::vector<BlockTable::Step> BlockTable::firstLevel(const Trellis& trellis) const {
    const std::uint64_t mask = (std::uint64_t{1} << n_) - 1;
    std::vector<Step> level(entriesFor(trellis, 1));
    for (std::uint32_t u = 0; u < (1u << k_); ++u) {
        std::uint32_t inputs = 0;  // u's bits, its most significant as the first input
        // For k = 2, u = 1 means input 0 followed by input 1, so its steps are stored under inputs
        // = 2.
        for (int i = 0; i < k_; ++i) inputs |= ((u >> (k_ - 1 - i)) & 1) << i;
        for (std::int32_t s = 0; s < states_; ++s) {
            const std::size_t position = static_cast<std::size_t>(u) * states_ + s;
            std::int32_t value = 0;
            const bool plain = trellis.outputIfValid(position, value);
            // The mask keeps a negative output's low n bits, so -1 with n = 2 is stored as 3, the
            // same bits writeSymbol would write.
            level[(static_cast<std::size_t>(s) << k_) | inputs] = {
                static_cast<std::uint64_t>(value) & mask,
                plain ? fastState(trellis.nextState(position)) : -1,
                static_cast<std::int32_t>(position)};
        }
    }
    return level;
}
