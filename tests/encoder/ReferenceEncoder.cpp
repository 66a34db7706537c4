/*
 * Encodes symbol by symbol through the trellis tables and stops at the first value that cannot be
 * used, returning its identifier with no bits and state 0. The checks run in a fixed order for
 * each symbol: input bits, state, table position, output value. That order decides which error is
 * reported when several apply.
 */
#include "ReferenceEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool toInt(double x, std::int64_t& out) {
    if (std::isnan(x) || std::trunc(x) < INT32_MIN || std::trunc(x) > INT32_MAX) return false;
    out = static_cast<std::int64_t>(std::trunc(x));
    return true;
}

}  // namespace

Encoded referenceEncode(const TrellisTables& t, const std::vector<double>& input,
                        double initialState) {
    Encoded result;
    result.state = initialState;
    const std::size_t length = std::min(t.outputs.size(), t.nextStates.size());
    // The division drops input bits that do not fill a whole symbol.
    for (std::size_t symbol = 0; symbol < input.size() / t.k; ++symbol) {
        std::uint32_t u = 0;
        for (int i = 0; i < t.k; ++i) {
            std::int64_t bit = 0;
            if (!toInt(input[symbol * t.k + i], bit))
                return {{}, 0, "comm:vantresk:InvalidInputBit"};
            u += static_cast<std::uint32_t>(bit) << ((t.k - 1 - i) % 32);
        }
        std::int64_t state = 0;
        if (!toInt(result.state, state)) return {{}, 0, "comm:vantresk:InvalidState"};
        // With 4 states, u = 1 and state 2 give position 6. Odd input bits can make u negative,
        // hence the signed 64-bit product.
        const std::int64_t position = std::int64_t{static_cast<std::int32_t>(u)} * t.states + state;
        if (position < 0 || position >= static_cast<std::int64_t>(length))
            return {{}, 0, "comm:vantresk:PositionOutOfRange"};
        std::int64_t out = 0;
        if (!toInt(t.outputs[position], out)) return {{}, 0, "comm:vantresk:InvalidOutputValue"};
        // Repeated arithmetic shifts: the last n - 32 of them leave 0 or -1.
        std::vector<double> symbolBits(static_cast<std::size_t>(t.n));
        auto value = static_cast<std::int32_t>(out);
        for (int j = t.n - 1; j >= 0; --j, value >>= 1) symbolBits[j] = value & 1;
        result.bits.insert(result.bits.end(), symbolBits.begin(), symbolBits.end());
        // The next state is stored unchecked and converted only if another symbol follows, so the
        // last one is returned as the table has it.
        result.state = t.nextStates[position];
    }
    return result;
}
