/*
 * Builds the trellis of a convolutional code from its constraint length and octal generators, then
 * has a loaded module encode bits with it. parseGenerators keeps the digits as written,
 * makeTrellis turns them into tap masks and fills the output and next-state tables, and encode
 * passes these tables with the bits as double arrays. In both tables the current state varies
 * fastest within each input bit.
 */
#include "vxdaq/ConvolutionalEncoder.h"

#include <bit>
#include <charconv>
#include <string>

#include "host/ZyArrayPtr.h"
#include "octal/OctalHelpers.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

constexpr int kLongestConstraint = 16;
constexpr std::size_t kMostGenerators = 16;

ZyArrayPtr matrix(std::size_t rows, std::size_t cols) {
    ZyArrayPtr array(zyCreateDoubleMatrix_700(rows, cols, zyREAL));
    if (!array) throw std::bad_alloc();
    return array;
}

ZyArrayPtr scalar(double value) {
    ZyArrayPtr array = matrix(1, 1);
    *zyGetPr(array.get()) = value;
    return array;
}

ZyArrayPtr row(const std::vector<double>& values) {
    ZyArrayPtr array = matrix(1, values.size());
    std::copy(values.begin(), values.end(), zyGetPr(array.get()));
    return array;
}

}  // namespace

std::vector<std::int32_t> parseGenerators(std::string_view text) {
    std::vector<std::int32_t> generators;
    for (;;) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        std::int32_t value = 0;
        // The digits are read in base ten, so 171 stays the number 171 until makeTrellis converts
        // it to 121.
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() ||
            !isOctal(static_cast<double>(value)))
            throw UsageError("--generators: '" + std::string(item) + "' is not an octal number");
        generators.push_back(value);
        if (comma == std::string_view::npos) return generators;
        text = text.substr(comma + 1);
    }
}

Trellis makeTrellis(int constraintLength, const std::vector<std::int32_t>& octalGenerators) {
    const int K = constraintLength;
    // Checked first because the shifts by K and K - 1 below rely on this range.
    if (K < 1 || K > kLongestConstraint)
        throw UsageError("--constraint: " + std::to_string(K) + " is not between 1 and " +
                         std::to_string(kLongestConstraint));
    if (octalGenerators.empty() || octalGenerators.size() > kMostGenerators)
        throw UsageError("--generators: give 1 to " + std::to_string(kMostGenerators) +
                         " generators");
    std::vector<unsigned> taps;
    for (const std::int32_t g : octalGenerators) {
        if (!isOctal(static_cast<double>(g)))
            throw UsageError("--generators: " + std::to_string(g) + " is not an octal number");
        const auto value = static_cast<unsigned>(octalToDecimal(g));
        // A generator needs at least one tap and none beyond the K register bits. With K = 7,
        // octal 171 is 121 and passes, being under 128.
        if (value == 0 || value >= (1u << K))
            throw UsageError("--generators: " + std::to_string(g) + " needs taps 1 to " +
                             std::to_string(K) + " (octal below " +
                             std::to_string(decimalToOctal(1 << K)) + ", not 0)");
        taps.push_back(value);
    }
    Trellis t;
    t.n = static_cast<int>(taps.size());
    t.states = 1 << (K - 1);
    const auto S = static_cast<unsigned>(t.states);
    t.outputs.resize(2 * S);
    t.nextStates.resize(2 * S);
    for (unsigned u = 0; u < 2; ++u) {
        for (unsigned s = 0; s < S; ++s) {
            // The new bit enters above the K - 1 state bits. With K = 3 and generators 7 and 5, u
            // = 1 and s = 0 give reg = 4; both parities are 1, so the symbol is 3 and the next
            // state 2.
            const unsigned reg = (u << (K - 1)) | s;
            unsigned symbol = 0;
            // Each output bit is the parity of the tapped bits; the first generator ends up
            // highest in the symbol.
            for (const unsigned g : taps) symbol = (symbol << 1) | (std::popcount(reg & g) & 1u);
            t.outputs[u * S + s] = symbol;
            t.nextStates[u * S + s] = reg >> 1;
        }
    }
    return t;
}

ConvolutionalEncoder::ConvolutionalEncoder(const std::string& modulePath) : module_(modulePath) {}

std::vector<std::uint8_t> ConvolutionalEncoder::encode(
    const Trellis& trellis, const std::vector<std::uint8_t>& bits) const {
    // Owns the arrays, while arguments holds bare pointers to them, so it must outlive the call.
    std::vector<ZyArrayPtr> inputs;
    // The module takes its arguments by position, so this order must be kept.
    inputs.push_back(row(std::vector<double>(bits.begin(), bits.end())));
    inputs.push_back(scalar(trellis.k));
    inputs.push_back(scalar(trellis.n));
    inputs.push_back(scalar(trellis.states));
    inputs.push_back(row(trellis.outputs));
    inputs.push_back(row(trellis.nextStates));
    inputs.push_back(scalar(0));
    std::vector<const zyArray*> arguments;
    for (const auto& input : inputs) arguments.push_back(input.get());
    const auto outputs = module_.call(1, arguments);
    const zyArray* encoded = outputs.at(0).get();
    const double* values = zyGetPr(encoded);
    return std::vector<std::uint8_t>(values, values + zyGetNumberOfElements(encoded));
}

}  // namespace vxdaq
