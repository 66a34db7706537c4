/*
 * Encodes by alternating between a table-driven loop and a symbol-by-symbol loop that share one
 * Run. The Run holds the next symbol to encode and the position of the latest step, from which
 * either loop derives the current state, so each can resume where the other stopped. The table
 * loop stops before a block it cannot handle, having written nothing for it, and the checked loop
 * then encodes that block or throws.
 */
#include "encoder/TrellisEncoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "encoder/BlockTable.h"

namespace {

// Four bits written as four doubles, the most significant first; small, so that it shares
// the first-level cache with the block table.
constexpr auto kNibblePatterns = [] {
    std::array<std::array<double, 4>, 16> patterns{};
    // For b = 10, binary 1010, the pattern is 1, 0, 1, 0.
    for (int b = 0; b < 16; ++b)
        for (int j = 0; j < 4; ++j) patterns[b][j] = (b >> (3 - j)) & 1;
    return patterns;
}();

// Packs `count` inputs into bits, the first input at bit 0; false unless each is 1.0 or
// ±0.0, which truncate to 1 and 0 (any other value takes the checked path).
inline bool packExactBits(const double* in, int count, std::uint32_t& packed) {
    // ones marks inputs equal to 1.0, exact those equal to 1.0 or 0.0. NaN equals neither, so it
    // leaves its bit in exact clear.
    std::uint32_t ones = 0;
    std::uint32_t exact = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d zero = _mm_setzero_pd();
    // Each mask has the earlier input of the pair at bit 0. An odd last input, or all of them
    // without SSE2, goes through the scalar loop.
    for (; i + 2 <= count; i += 2) {
        const __m128d x = _mm_loadu_pd(in + i);
        const __m128d isOne = _mm_cmpeq_pd(x, one);
        ones |= static_cast<std::uint32_t>(_mm_movemask_pd(isOne)) << i;
        exact |=
            static_cast<std::uint32_t>(_mm_movemask_pd(_mm_or_pd(isOne, _mm_cmpeq_pd(x, zero))))
            << i;
    }
#endif
    for (; i < count; ++i) {
        ones |= static_cast<std::uint32_t>(in[i] == 1.0) << i;
        exact |= static_cast<std::uint32_t>(in[i] == 1.0 || in[i] == 0.0) << i;
    }
    packed = ones;
    // Needs count below 32, which the choice of block size ensures.
    return exact == (std::uint32_t{1} << count) - 1;
}

// Writes the top `count` bits of `bits` as 0.0 and 1.0.
inline void writeBits(double* out, std::uint64_t bits, int count) {
    // The top four bits select a pattern and the shift brings up the next four. Six bits take one
    // pattern and two single writes.
    for (; count >= 4; count -= 4, out += 4, bits <<= 4)
        std::memcpy(out, kNibblePatterns[bits >> 60].data(), sizeof(double) * 4);
    for (int j = 0; j < count; ++j, bits <<= 1) out[j] = static_cast<double>(bits >> 63);
}

// Bit n - 1 - j of value into out[j], by arithmetic shifts: negative values give ones above,
// and above bit 31 every bit is the sign.
inline void writeSymbol(double* out, std::int32_t value, int n) {
    // For value -2 and n = 3 the shifts 2, 1 and 0 give 1, 1, 0. The clamp to 31 keeps the shift
    // within the width of an int32 when n is above 32.
    for (int j = 0; j < n; ++j) out[j] = (value >> std::min(n - 1 - j, 31)) & 1;
}

}  // namespace

double TrellisEncoder::encode(std::span<const double> bits, std::span<double> out,
                              double initialState) const {
    const std::size_t symbols = bits.size() / static_cast<std::size_t>(trellis_.inputBits());
    Run run{bits.data(), out.data(), initialState, 0, -1};
    if (const auto table = BlockTable::build(trellis_, symbols)) encodeBlocks(*table, run, symbols);
    // Takes the symbols left after the last whole block, or the entire call when no table was
    // built.
    encodeChecked(run, symbols);
    return state(run);
}

double TrellisEncoder::state(const Run& run) const {
    // Reading the double back from the table keeps a fraction that a state index would have lost.
    return run.lastPosition < 0 ? run.initialState
                                : trellis_.nextState(static_cast<std::size_t>(run.lastPosition));
}

void TrellisEncoder::encodeBlocks(const BlockTable& table, Run& run, std::size_t symbols) const {
    const std::size_t m = static_cast<std::size_t>(table.symbolsPerBlock());
    while (run.symbol + m <= symbols) {
        const std::int32_t s = table.fastState(state(run));
        if (s >= 0) encodePlainBlocks(table, run, symbols, s);
        // Encoding one whole block here guarantees progress even when the fast loop could not
        // start; the next pass then tries the table again.
        if (run.symbol + m <= symbols) encodeChecked(run, run.symbol + m);
    }
}

void TrellisEncoder::encodePlainBlocks(const BlockTable& table, Run& run, std::size_t symbols,
                                       std::int32_t s) const {
    const std::size_t m = static_cast<std::size_t>(table.symbolsPerBlock());
    const std::size_t k = static_cast<std::size_t>(trellis_.inputBits());
    const std::size_t n = static_cast<std::size_t>(trellis_.outputBits());
    std::uint32_t first = table.entry(s, 0);
    std::uint32_t last = 0;
    std::size_t symbol = run.symbol;
    for (std::uint32_t packed = 0;
         symbol + m <= symbols &&
         packExactBits(run.bits + symbol * k, table.inputBitsPerBlock(), packed);
         symbol += m) {
        // first has its low input bits zero, so OR completes the entry number.
        const std::uint32_t entry = first | packed;
        const std::uint16_t next = table.next(entry);
        // Leaves before writing, so run will point at the start of this block.
        if (next == BlockTable::kMarked) break;
        writeBits(run.out + symbol * n, table.bits(entry), table.outputBitsPerBlock());
        first = next;
        last = entry;
    }
    // With no block done, last does not name a real step and run must stay as it was.
    if (symbol == run.symbol) return;
    run.lastPosition = table.lastPosition(last);
    run.symbol = symbol;
}

void TrellisEncoder::encodeChecked(Run& run, std::size_t end) const {
    const std::size_t k = static_cast<std::size_t>(trellis_.inputBits());
    const int n = trellis_.outputBits();
    double current = state(run);
    for (; run.symbol < end; ++run.symbol) {
        const std::int32_t u = trellis_.inputValue(run.bits + run.symbol * k, run.symbol);
        // The state is checked only when a symbol uses it, so the next state of the call's last
        // symbol is returned unchecked.
        const std::size_t position = trellis_.position(u, current, run.symbol);
        writeSymbol(run.out + run.symbol * static_cast<std::size_t>(n),
                    trellis_.output(position, run.symbol), n);
        current = trellis_.nextState(position);
        run.lastPosition = static_cast<std::int64_t>(position);
    }
}
