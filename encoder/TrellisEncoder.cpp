/*
 * Encodes a stream of input bits held as doubles into output bits, also as doubles, and returns
 * the final state. encode sets up a Run that marks how far the work has come; encodeBlocks
 * advances it a block at a time where a table exists, and encodeChecked does the remaining symbols
 * one by one. The state is not stored but derived from the last table position, so symbol and
 * lastPosition must advance together.
 */
#include "encoder/TrellisEncoder.h"

#include <array>
#include <bit>
#include <cstring>

#include "encoder/BlockTable.h"

namespace {

constexpr std::uint64_t kOne = std::bit_cast<std::uint64_t>(1.0);

// Byte b written as eight doubles, its most significant bit first.
constexpr auto kBytePatterns = [] {
    // For example, byte 160 becomes 1, 0, 1, 0, 0, 0, 0, 0.
    std::array<std::array<double, 8>, 256> patterns{};
    for (int b = 0; b < 256; ++b)
        for (int j = 0; j < 8; ++j) patterns[b][j] = (b >> (7 - j)) & 1;
    return patterns;
}();

// Packs `count` inputs into bits, the first most significant; false unless each is exactly
// 0.0 or 1.0.
inline bool packExactBits(const double* in, int count, std::uint32_t& packed) {
    std::uint32_t value = 0;
    bool exact = true;
    for (int i = 0; i < count; ++i) {
        // Bit patterns are compared, not values, so -0.0 is not taken as zero and the block goes
        // to the checked path. packed is written even when the result is false and must then be
        // ignored.
        const std::uint64_t raw = std::bit_cast<std::uint64_t>(in[i]);
        exact &= (raw == 0) | (raw == kOne);
        value = (value << 1) | static_cast<std::uint32_t>(raw == kOne);
    }
    packed = value;
    return exact;
}

// Writes the top `count` bits of `bits` as 0.0 and 1.0.
inline void writeBits(double* out, std::uint64_t bits, int count) {
    // Ten bits, for example, take one copy of eight doubles and two single writes; the shifts keep
    // the next bit to write at the top.
    for (; count >= 8; count -= 8, out += 8, bits <<= 8)
        std::memcpy(out, kBytePatterns[bits >> 56].data(), sizeof(double) * 8);
    for (int j = 0; j < count; ++j, bits <<= 1) out[j] = static_cast<double>(bits >> 63);
}

// Bit n - 1 - j of value into out[j], by arithmetic shifts: negative values give ones above.
inline void writeSymbol(double* out, std::int32_t value, int n) {
    // The value 6 with n = 3 is written as 1, 1, 0. As n is at most 32, the shift never exceeds
    // 31.
    for (int j = 0; j < n; ++j) out[j] = (value >> (n - 1 - j)) & 1;
}

}  // namespace

double TrellisEncoder::encode(std::span<const double> bits, std::span<double> out,
                              double initialState) const {
    // Only whole symbols count; input bits left over after the division are not read. out must
    // have room for n doubles per symbol, which is not checked here.
    const std::size_t symbols = bits.size() / static_cast<std::size_t>(trellis_.inputBits());
    Run run{bits.data(), out.data(), initialState, 0, -1};
    if (const auto table = BlockTable::build(trellis_, symbols)) encodeBlocks(*table, run, symbols);
    encodeChecked(run, symbols);
    return state(run);
}

// Until the first symbol is done lastPosition is -1 and the caller's initial state applies. The
// value comes back untruncated, so a table entry of 2.7 is returned as 2.7 even though lookups use
// 2.
double TrellisEncoder::state(const Run& run) const {
    return run.lastPosition < 0 ? run.initialState
                                : trellis_.nextState(static_cast<std::size_t>(run.lastPosition));
}

void TrellisEncoder::encodeBlocks(const BlockTable& table, Run& run, std::size_t symbols) const {
    const std::size_t m = static_cast<std::size_t>(table.symbolsPerBlock());
    const std::size_t k = static_cast<std::size_t>(trellis_.inputBits());
    const std::size_t n = static_cast<std::size_t>(trellis_.outputBits());
    // s is the index form of state(run), or -1 when that state cannot index the block table.
    std::int32_t s = table.fastState(state(run));
    // Only full blocks are handled: of 20 symbols with m = 7, the loop covers 14 and encodeChecked
    // in encode does the last 6.
    while (run.symbol + m <= symbols) {
        std::uint32_t packed = 0;
        if (s >= 0 && packExactBits(run.bits + run.symbol * k, table.inputBitsPerBlock(), packed)) {
            const BlockTable::Entry& entry = table.entry(s, packed);
            if (entry.next >= 0) {
                writeBits(run.out + run.symbol * n, entry.bits, table.outputBitsPerBlock());
                s = entry.next;
                run.lastPosition = entry.lastPosition;
                run.symbol += m;
                continue;
            }
        }
        // Reached for a state, input or entry unfit for the table. The whole block is encoded
        // symbol by symbol, and s must then be found again because lastPosition has moved.
        encodeChecked(run, run.symbol + m);
        s = table.fastState(state(run));
    }
}

// Encodes up to, but not including, symbol end. An invalid value throws before its own symbol is
// written, while the outputs of earlier symbols remain in out.
void TrellisEncoder::encodeChecked(Run& run, std::size_t end) const {
    const std::size_t k = static_cast<std::size_t>(trellis_.inputBits());
    const int n = trellis_.outputBits();
    for (; run.symbol < end; ++run.symbol) {
        const std::int32_t u = trellis_.inputValue(run.bits + run.symbol * k, run.symbol);
        const std::size_t position = trellis_.position(u, state(run), run.symbol);
        writeSymbol(run.out + run.symbol * static_cast<std::size_t>(n),
                    trellis_.output(position, run.symbol), n);
        // Set last, because state(run) above must still see the position of the previous symbol.
        run.lastPosition = static_cast<std::int64_t>(position);
    }
}
