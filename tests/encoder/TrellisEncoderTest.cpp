#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>

#include "ConvolutionalCode.h"
#include "ReferenceEncoder.h"
#include "encoder/TrellisEncoder.h"
#include "encoder/VantreskError.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Encoded encodeWithCore(const TrellisTables& t, const std::vector<double>& input,
                       double initialState) {
    try {
        const Trellis trellis(t.k, t.n, t.states, t.outputs, t.nextStates);
        // Dividing first sizes the output for whole symbols only: 7 bits with k = 3 and n = 2 give
        // 4 values.
        std::vector<double> out(input.size() / t.k * t.n);
        const double state = TrellisEncoder(trellis).encode(input, out, initialState);
        return {out, state, ""};
    } catch (const VantreskError& error) {
        // No bits and state 0 match what referenceEncode returns on an error.
        return {{}, 0, error.identifier()};
    }
}

template <typename T>
T pick(std::mt19937& random, std::initializer_list<T> choices) {
    return choices
        .begin()[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// Random trellises and inputs; with probability `odd` a table value, input bit or initial
// state is one the caller should not give: non-integer, negative, outside the states, not a
// number or beyond 32 bits.
class RandomCase {
  public:
    RandomCase(std::mt19937& random, double odd) : random_(random), odd_(odd) {
        t.k = integer(1, 3);
        t.n = pick(random_, {0, 1, 2, 3, 5, 8, 13, 32, 33, 40});
        t.states = integer(1, 24);
        // A full table has states times 2^k entries, 40 for 5 states and k = 3. Up to three extra
        // entries let a position past the full table still be found.
        const int length = (t.states << t.k) + integer(0, 3);
        for (int i = 0; i < length; ++i) {
            // The cap at 30 keeps the shift within int for n of 32 and more.
            t.outputs.push_back(isOdd()
                                    ? pick(random_, {-3.0, 2.7, -0.5, 1e10, kNaN, -2147483648.0})
                                    : integer(0, (1 << std::min(t.n, 30)) - 1));
            // A next state equal to t.states is not always an error: with a small u the position
            // still falls inside the table.
            t.nextStates.push_back(isOdd() ? pick(random_, {1.5, double(t.states), double(length),
                                                            -0.5, -1.0, kNaN, 1e12})
                                           : integer(0, t.states - 1));
        }
        // Up to k - 1 bits are left over after the last whole symbol.
        const int bits = integer(0, 4000) * t.k + integer(0, t.k - 1);
        for (int i = 0; i < bits; ++i)
            input.push_back(isOdd() ? pick(random_, {0.5, 1.9, -0.0, 2.0, -1.0, 3e9, kNaN})
                                    : integer(0, 1));
        initialState =
            isOdd() ? pick(random_, {1.7, t.states - 0.5, -0.7, 1e300}) : integer(0, t.states - 1);
    }

    TrellisTables t;
    std::vector<double> input;
    double initialState;

  private:
    int integer(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool isOdd() { return std::bernoulli_distribution(odd_)(random_); }

    // Held by reference so that successive cases go on with one random sequence instead of
    // repeating it.
    std::mt19937& random_;
    double odd_;
};

TEST(TrellisEncoderTest, MatchesThePlainLoopOnRandomTrellises) {
    std::mt19937 random(2024);
    // With 0.0 all values are valid. The small probabilities let errors turn up late in a long
    // input, the large one early.
    for (double odd : {0.0, 0.0005, 0.01, 0.2}) {
        for (int trial = 0; trial < 150; ++trial) {
            const RandomCase c(random, odd);
            const Encoded expected = referenceEncode(c.t, c.input, c.initialState);
            const Encoded actual = encodeWithCore(c.t, c.input, c.initialState);
            SCOPED_TRACE(testing::Message() << "odd " << odd << " trial " << trial << " k " << c.t.k
                                            << " n " << c.t.n << " S " << c.t.states);
            ASSERT_EQ(actual.error, expected.error);
            if (!expected.error.empty()) continue;
            ASSERT_EQ(actual.bits, expected.bits);
            // Compared as bits because the final state comes unchecked from the table and may be
            // NaN, which never equals itself.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(actual.state),
                      std::bit_cast<std::uint64_t>(expected.state));
        }
    }
}

TEST(TrellisEncoderTest, K7CodeMatchesAShiftRegisterAtEveryLength) {
    const ConvolutionalCode code(7, {"171", "133"});
    const TrellisTables t = code.trellis();
    std::mt19937 random(171);
    for (std::size_t length : {0, 1, 7, 8, 9, 63, 64, 65, 1000, 4095, 4096, 4097, 50001}) {
        std::vector<double> bits(length);
        for (double& b : bits) b = static_cast<double>(random() & 1);
        double expectedState = 0;
        const std::vector<double> expected = code.encode(bits, expectedState);
        const Encoded actual = encodeWithCore(t, bits, 0);
        EXPECT_EQ(actual.bits, expected) << length;
        EXPECT_EQ(actual.state, expectedState) << length;
    }
}

TEST(TrellisEncoderTest, K7ImpulseResponseIsTheGenerators) {
    std::vector<double> bits(5000, 0.0);
    // The one stands at bit 4096, and with two output values per bit its response starts at 8192.
    // It lasts 14 values, two for each of the seven register places.
    bits[4096] = 1;
    const Encoded actual = encodeWithCore(ConvolutionalCode(7, {"171", "133"}).trellis(), bits, 0);
    ASSERT_EQ(actual.bits.size(), 10000u);
    // 171 = 1111001, 133 = 1011011, newest tap first.
    const std::vector<double> response{1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(std::vector<double>(actual.bits.begin() + 8192, actual.bits.begin() + 8206),
              response);
    // Each generator has five taps, so ten ones in all leave none outside the response.
    EXPECT_EQ(std::count(actual.bits.begin(), actual.bits.end(), 1.0), 10);
}

}  // namespace
