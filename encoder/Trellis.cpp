/*
 * Wraps the caller's output and next-state tables and does the checked conversions from doubles to
 * the integers that index them. The constructor validates the sizes, inputValue turns a symbol's
 * input bits into a number, position combines that with the state, and output reads the table
 * there. Values are truncated toward zero, and those that do not fit raise a VantreskError naming
 * the symbol and value.
 */
#include "encoder/Trellis.h"

#include <algorithm>

#include "encoder/VantreskError.h"

namespace {

// With at least one state, k of 63 or more needs more elements than memory can hold, so it is
// answered without shifting. Below that the product stays under 2^93 and fits 128 bits; 4 states
// and k = 1 need 8 elements.
bool needsMoreThan(std::size_t length, std::int32_t states, int k) {
    if (k >= 63) return true;
    const auto need = static_cast<unsigned __int128>(states) << k;
    return need > length;
}

}  // namespace

// The bounds are exclusive and one beyond the int32 limits because the fraction is dropped:
// -2147483648.9 becomes -2147483648. NaN fails the test. The check must precede the cast, which is
// undefined out of range, and result is left unchanged on failure.
bool truncateToInt32(double x, std::int32_t& result) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return false;
    result = static_cast<std::int32_t>(x);
    return true;
}

// The spans are kept, not copied, so the caller's tables must outlive this object. The shorter
// table sets the usable length.
Trellis::Trellis(double k, double n, double states, std::span<const double> outputs,
                 std::span<const double> nextStates)
    : outputs_(outputs),
      nextStates_(nextStates),
      length_(std::min(outputs.size(), nextStates.size())) {
    // Truncation comes first: 1.9 is taken as 1, while 0.5 becomes 0 and is refused.
    if (!truncateToInt32(k, k_) || k_ < 1)
        throw VantreskError("comm:vantresk:InvalidK",
                            "k, the number of bits per input symbol, must be at least 1.");
    if (!truncateToInt32(n, n_) || n_ < 1 || n_ > 32)
        throw VantreskError("comm:vantresk:InvalidN",
                            "n, the number of bits per output symbol, must be from 1 to 32.");
    if (!truncateToInt32(states, states_) || states_ < 1)
        throw VantreskError("comm:vantresk:InvalidS",
                            "S, the number of encoder states, must be at least 1.");
    // Must follow the checks above, since it relies on states_ and k_ being at least 1.
    if (needsMoreThan(length_, states_, k_))
        throw VantreskError(
            "comm:vantresk:TableTooShort",
            formatMessage("The output and next-state tables need S x 2^k elements each "
                          "(S = %d, k = %d); the output table has %zu, the next-state table %zu.",
                          states_, k_, outputs.size(), nextStates.size()));
}

// Adds up the bits with the first as the highest: 1, 0, 1 gives 5. Inputs need not be 0 or 1, so
// 2, 1 gives 2 * 2 + 1 = 5. The sum is unsigned, so it wraps instead of overflowing, and the mask
// keeps the shift below 32 for large k.
std::int32_t Trellis::inputValue(const double* bits, std::size_t symbol) const {
    std::uint32_t u = 0;
    for (int i = 0; i < k_; ++i) {
        std::int32_t bit = 0;
        if (!truncateToInt32(bits[i], bit))
            throw VantreskError("comm:vantresk:InvalidInputBit",
                                formatMessage("Input bit %zu (%g) does not truncate to a "
                                              "32-bit integer.",
                                              symbol * k_ + i + 1, bits[i]));
        u += static_cast<std::uint32_t>(bit) << ((k_ - 1 - i) & 31);
    }
    return static_cast<std::int32_t>(u);
}

std::size_t Trellis::position(std::int32_t u, double state, std::size_t symbol) const {
    std::int32_t index = 0;
    if (!truncateToInt32(state, index))
        throw VantreskError("comm:vantresk:InvalidState",
                            formatMessage("The state %g before symbol %zu does not truncate "
                                          "to a 32-bit integer.",
                                          state, symbol + 1));
    // Computed in 64 bits, where the product cannot overflow. With 4 states, input 1 and state 2
    // give position 6. Only the final position is checked, so a state outside 0 to S - 1 is
    // accepted when it still lands inside the tables.
    const std::int64_t position = static_cast<std::int64_t>(u) * states_ + index;
    if (position < 0 || static_cast<std::uint64_t>(position) >= length_)
        throw VantreskError(
            "comm:vantresk:PositionOutOfRange",
            formatMessage("Symbol %zu: input value %d and state %g give table position %lld, "
                          "outside the %zu elements of the tables.",
                          symbol + 1, u, state, static_cast<long long>(position), length_));
    return static_cast<std::size_t>(position);
}

// The variant without an exception, for callers that can handle a bad value themselves; position
// must already lie within the tables.
bool Trellis::outputIfValid(std::size_t position, std::int32_t& value) const {
    return truncateToInt32(outputs_[position], value);
}

// The position is expected to come from the method above, as it is not checked again here.
std::int32_t Trellis::output(std::size_t position, std::size_t symbol) const {
    std::int32_t value = 0;
    if (!outputIfValid(position, value))
        throw VantreskError("comm:vantresk:InvalidOutputValue",
                            formatMessage("Symbol %zu: the output table value %g at position "
                                          "%zu does not truncate to a 32-bit integer.",
                                          symbol + 1, outputs_[position], position));
    return value;
}
