/*
 * Checks a trellis once at construction and builds the errors for lookups that the inline methods
 * reject. The constructor tests k, n and S before the table length, because the length test relies
 * on k and S being positive. The fail methods take symbol and bit numbers counted from 0 and add 1
 * for the message.
 */
#include "encoder/Trellis.h"

#include <algorithm>

#include "encoder/VantreskError.h"

namespace {

// With k below 63 and S below 2^31 the product stays under 2^94, so 128 bits hold it exactly. A
// larger k would need at least 2^63 elements, more than a span of doubles can have.
bool needsMoreThan(std::size_t length, std::int32_t states, int k) {
    if (k >= 63) return true;
    const auto need = static_cast<unsigned __int128>(states) << k;
    return need > length;
}

}  // namespace

Trellis::Trellis(double k, double n, double states, std::span<const double> outputs,
                 std::span<const double> nextStates)
    : outputs_(outputs),
      nextStates_(nextStates),
      length_(std::min(outputs.size(), nextStates.size())) {
    // The fraction is dropped before the range test: 1.9 becomes 1 and passes, 0.9 becomes 0 and
    // fails.
    if (!truncateToInt32(k, k_) || k_ < 1)
        throw VantreskError("comm:vantresk:InvalidK",
                            "k, the number of bits per input symbol, must be at least 1.");
    // n = 0 is accepted: no output is written, but the states still advance.
    if (!truncateToInt32(n, n_) || n_ < 0)
        throw VantreskError(
            "comm:vantresk:InvalidN",
            "n, the number of bits per output symbol, must be from 0 to 2147483647.");
    if (!truncateToInt32(states, states_) || states_ < 1)
        throw VantreskError("comm:vantresk:InvalidS",
                            "S, the number of encoder states, must be at least 1.");
    if (needsMoreThan(length_, states_, k_))
        throw VantreskError(
            "comm:vantresk:TableTooShort",
            formatMessage("The output and next-state tables need S x 2^k elements each "
                          "(S = %d, k = %d); the output table has %zu, the next-state table %zu.",
                          states_, k_, outputs.size(), nextStates.size()));
}

void Trellis::failInputBit(std::size_t bit, double value) const {
    throw VantreskError(
        "comm:vantresk:InvalidInputBit",
        formatMessage("Input bit %zu (%g) does not truncate to a 32-bit integer.", bit + 1, value));
}

void Trellis::failState(double state, std::size_t symbol) const {
    throw VantreskError("comm:vantresk:InvalidState",
                        formatMessage("The state %g before symbol %zu does not truncate to a "
                                      "32-bit integer.",
                                      state, symbol + 1));
}

// The limit is the shorter table's length, not the state count. With S = 4, u = 0 and state 5 give
// position 5, which is accepted and is the element of u = 1, state 1.
void Trellis::failPosition(std::int32_t u, double state, std::int64_t position,
                           std::size_t symbol) const {
    throw VantreskError(
        "comm:vantresk:PositionOutOfRange",
        formatMessage("Symbol %zu: input value %d and state %g give table position %lld, "
                      "outside the %zu elements of the tables.",
                      symbol + 1, u, state, static_cast<long long>(position), length_));
}

void Trellis::failOutput(std::size_t position, std::size_t symbol) const {
    throw VantreskError("comm:vantresk:InvalidOutputValue",
                        formatMessage("Symbol %zu: the output table value %g at position %zu "
                                      "does not truncate to a 32-bit integer.",
                                      symbol + 1, outputs_[position], position));
}
