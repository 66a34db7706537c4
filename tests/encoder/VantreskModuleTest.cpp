#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "ExportedSymbols.h"
#include "VantreskHost.h"
#include "host/ZubError.h"
#include "host/ZyHeap.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// k = 1, n = 2, S = 2: input 0 gives 0 from state 0 and 3 from state 1, input 1 the reverse;
// input u leads to state u.
TrellisTables smallTrellis() {
    // Position in both tables is state + S x input. State 1 with input 0 reads position 1 (value
    // 3), and state 0 with input 1 reads position 2 (value 3, next state 1).
    return {1, 2, 2, {0, 3, 3, 0}, {0, 0, 1, 1}};
}

// `count` copies of `bit` followed by `tail`.
std::vector<double> after(std::size_t count, double bit, const std::vector<double>& tail) {
    std::vector<double> bits(count, bit);
    bits.insert(bits.end(), tail.begin(), tail.end());
    return bits;
}

// Joins identifier and message into one string so that a single comparison covers both. A call
// that succeeds gives "no error", which matches none of the expected texts, and other exception
// types pass through and fail the test.
std::string errorOf(const VantreskHost& host, int nlhs, const VantreskInputs& inputs) {
    try {
        host.call(nlhs, inputs);
    } catch (const ZubCallError& error) {
        return error.identifier() + " | " + error.what();
    }
    return "no error";
}

class VantreskModuleTest : public testing::Test {
  protected:
    VantreskHost host;
    // Declared after the host, so arrays the host may hold from its construction belong to the
    // baseline and are not mistaken for leaks.
    std::size_t liveBefore = zyhost::liveArrayCount();
};

TEST_F(VantreskModuleTest, ExportsOnlyTheEntryPoint) {
    // The whole list is compared, so one additional exported symbol fails the test as surely as a
    // missing entry point.
    EXPECT_EQ(exportedSymbols(VANTRESK_MODULE), std::vector<std::string>{"zubFunction"});
}

TEST_F(VantreskModuleTest, EncodesAsDocumented) {
    struct Case {
        const char* name;
        VantreskInputs inputs;
        std::vector<double> bits;
        double state;
    };
    // Bits are read and written most significant first. In "three symbols", input 1 in state 0
    // reads position 2 (value 3, bits 1 1, next state 1), input 1 in state 1 reads position 3
    // (value 0, bits 0 0, state stays 1), and input 0 in state 1 reads position 1 (value 3, bits 1
    // 1, next state 0). In the last case input 2 exceeds one bit, yet position 0 + 2 x 2 = 4
    // exists in the five-element tables and is used.
    const Case cases[] = {
        {"no symbol keeps the initial state", {{}, smallTrellis(), 1.7}, {}, 1.7},
        {"three symbols", {{1, 1, 0}, smallTrellis(), 0}, {1, 1, 0, 0, 1, 1}, 0},
        {"state 1.7 is index 1", {{0}, smallTrellis(), 1.7}, {1, 1}, 0},
        {"bits beyond the last symbol ignored",
         {{1, 0, 1, 1, 1}, {2, 2, 1, {0, 1, 2, 3}, {0, 0, 0, 0}}, 0},
         {1, 0, 1, 1},
         0},
        {"n = 3, value 5", {{1}, {1, 3, 1, {0, 5}, {0, 0}}, 0}, {1, 0, 1}, 0},
        {"negative value, ones above", {{1}, {1, 4, 1, {0, -3}, {0, 0}}, 0}, {1, 1, 0, 1}, 0},
        {"n = 0 writes no bit and still steps",
         {{1, 1, 0}, {1, 0, 2, {0, 3, 3, 0}, {0, 0, 1, 1}}, 0},
         {},
         0},
        {"n = 0, no symbol", {{}, {1, 0, 2, {0, 3, 3, 0}, {0, 0, 1, 1}}, 1}, {}, 1},
        {"n = 34, zeros above bit 31",
         {{1}, {1, 34, 1, {0, 5}, {0, 0}}, 0},
         after(31, 0, {1, 0, 1}),
         0},
        {"n = 34, ones above bit 31",
         {{1}, {1, 34, 1, {0, -3}, {0, 0}}, 0},
         after(32, 1, {0, 1}),
         0},
        {"values truncated, the state kept as it is",
         {{1}, {1, 2, 1, {0, 2.9}, {0, 0.6}}, 0},
         {1, 0},
         0.6},
        {"bits truncated", {{1.9, 0.5}, smallTrellis(), 0}, {1, 1, 1, 1}, 0},
        {"position inside longer tables",
         {{2}, {1, 1, 2, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 9}}, 0},
         {1},
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ZyArrayPtr> outputs = host.call(2, c.inputs);
        ASSERT_EQ(outputs.size(), 2u);
        // The row count must be 1 even when no bit is written: an empty result is 1 x 0, not 0 x
        // 0.
        EXPECT_EQ(zyGetM(outputs[0].get()), 1u);
        EXPECT_EQ(zyGetN(outputs[0].get()), c.bits.size());
        EXPECT_EQ(values(outputs[0].get()), c.bits);
        EXPECT_EQ(zyGetM(outputs[1].get()), 1u);
        EXPECT_EQ(values(outputs[1].get()), std::vector<double>{c.state});
    }
}

TEST_F(VantreskModuleTest, OneOutputGivesTheBitsOnly) {
    // A call that requests no output still returns one array, so 0 and 1 behave alike.
    for (int nlhs : {0, 1}) {
        const std::vector<ZyArrayPtr> outputs = host.call(nlhs, {{1, 1, 0}, smallTrellis(), 0});
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(values(outputs[0].get()), (std::vector<double>{1, 1, 0, 0, 1, 1}));
    }
}

TEST_F(VantreskModuleTest, RejectsArgumentCounts) {
    const std::string inputs =
        "comm:vantresk:InvalidNosOfInpArgs | Invalid number of input arguments. vantresk "
        "expects 7 input arguments.";
    const std::string outputs =
        "comm:vantresk:InvalidNosOfOutArgs | Invalid number of output arguments. vantresk "
        "expects at most two output arguments.";
    struct Case {
        int nlhs;
        std::size_t nrhs;
        const std::string& expected;
    };
    // Case{3, 6} breaks both counts and expects the input message, which fixes the order: inputs
    // are checked before outputs. Case holds a reference to the expected text, so both strings
    // must outlive the loop.
    for (const Case c : {Case{1, 0, inputs}, Case{1, 6, inputs}, Case{2, 8, inputs},
                         Case{3, 6, inputs}, Case{3, 7, outputs}}) {
        std::vector<ZyArrayPtr> args;
        for (std::size_t i = 0; i < c.nrhs; ++i) args.push_back(scalar(1));
        try {
            host.call(c.nlhs, args);
            ADD_FAILURE() << c.nlhs << " outputs, " << c.nrhs << " inputs accepted";
        } catch (const ZubCallError& error) {
            EXPECT_EQ(error.identifier() + " | " + error.what(), c.expected) << c.nrhs;
        }
    }
}

TEST_F(VantreskModuleTest, ReportsArgumentsThatWouldReadOutsideTheTables) {
    struct Case {
        VantreskInputs inputs;
        std::string expected;
    };
    const TrellisTables t = smallTrellis();
    // An entry with only an identifier leaves the message unchecked. Symbols and input bits are
    // counted from 1, table positions from 0. For "Symbol 2", the first input 1 in state 0 reads
    // next state 5 at position 2, then 5 + 2 x 1 = 7 lies outside 4 elements. With k = 40 the
    // required size is far beyond 32 bits and must still be reported as a short table.
    const Case cases[] = {
        {{{1}, {0, 2, 2, t.outputs, t.nextStates}, 0},
         "comm:vantresk:InvalidK | k, the number of bits per input symbol, must be at least 1."},
        {{{1}, {-1, 2, 2, t.outputs, t.nextStates}, 0}, "comm:vantresk:InvalidK"},
        {{{1}, {1, -1, 2, t.outputs, t.nextStates}, 0},
         "comm:vantresk:InvalidN | n, the number of bits per output symbol, must be from 0 to "
         "2147483647."},
        {{{1}, {1, 2, 0, t.outputs, t.nextStates}, 0},
         "comm:vantresk:InvalidS | S, the number of encoder states, must be at least 1."},
        {{{1}, {1, 2, 2, {0, 3, 3}, t.nextStates}, 0},
         "comm:vantresk:TableTooShort | The output and next-state tables need S x 2^k elements "
         "each (S = 2, k = 1); the output table has 3, the next-state table 4."},
        {{{1}, {1, 2, 2, t.outputs, {0, 0, 1}}, 0}, "comm:vantresk:TableTooShort"},
        {{{1}, {40, 2, 2, t.outputs, t.nextStates}, 0}, "comm:vantresk:TableTooShort"},
        {{{2}, t, 0},
         "comm:vantresk:PositionOutOfRange | Symbol 1: input value 2 and state 0 give table "
         "position 4, outside the 4 elements of the tables."},
        {{{0}, t, -1}, "comm:vantresk:PositionOutOfRange"},
        {{{1, 1}, {1, 2, 2, t.outputs, {0, 0, 5, 1}}, 0},
         "comm:vantresk:PositionOutOfRange | Symbol 2: input value 1 and state 5 give table "
         "position 7, outside the 4 elements of the tables."},
        {{{1}, t, kNaN},
         "comm:vantresk:InvalidState | The state nan before symbol 1 does not truncate to a "
         "32-bit integer."},
        {{{1, 1}, {1, 2, 2, t.outputs, {0, 0, 1e12, 1}}, 0}, "comm:vantresk:InvalidState"},
        {{{0, 0, kNaN}, t, 0},
         "comm:vantresk:InvalidInputBit | Input bit 3 (nan) does not truncate to a 32-bit "
         "integer."},
        {{{1}, {1, 2, 2, {0, 3, 1e10, 0}, t.nextStates}, 0},
         "comm:vantresk:InvalidOutputValue | Symbol 1: the output table value 1e+10 at "
         "position 2 does not truncate to a 32-bit integer."},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(host, 2, c.inputs);
        // Compares just the leading part, as long as the expected text, which is what permits the
        // identifier-only entries.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected);
    }
    // Checked once after all rejected calls, so an array left behind on any of these error paths
    // shows up here.
    EXPECT_EQ(zyhost::liveArrayCount(), liveBefore);
}

TEST_F(VantreskModuleTest, ReportsAnInputWithoutItsColumns) {
    const TrellisTables t = smallTrellis();
    std::vector<ZyArrayPtr> args;
    // Three columns with zero rows: the column count alone would promise three input bits although
    // there is no element to read.
    args.push_back(matrix(0, 3, {}));
    for (double v : {1.0, 2.0, 2.0}) args.push_back(scalar(v));
    args.push_back(row(t.outputs));
    args.push_back(row(t.nextStates));
    args.push_back(scalar(0));
    try {
        host.call(2, args);
        ADD_FAILURE() << "a 0 x 3 input was encoded";
    } catch (const ZubCallError& error) {
        EXPECT_EQ(error.identifier(), "comm:vantresk:InvalidInput");
        EXPECT_STREQ(error.what(), "The input has 3 columns but only 0 elements.");
    }
}

TEST_F(VantreskModuleTest, ReturnsSilentlyWhenTheOutputCannotBeCreated) {
    const std::size_t previous = zyhost::elementLimit();
    // Three symbols of n = 2 bits need 6 elements, one more than the limit, while the 1 x 1 state
    // still fits. That makes the first output fail and the second succeed.
    zyhost::setElementLimit(5);
    std::vector<ZyArrayPtr> outputs = host.call(2, {{1, 1, 0}, smallTrellis(), 0});
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // carry the limit into later tests.
    zyhost::setElementLimit(previous);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0], nullptr);
    ASSERT_NE(outputs[1], nullptr);
    // The state array is still owned here and would count as live, so it is released before the
    // leak check.
    outputs.clear();
    EXPECT_EQ(zyhost::liveArrayCount(), liveBefore);
}

TEST_F(VantreskModuleTest, EncodesTheK7CodeLikeAShiftRegister) {
    const ConvolutionalCode code(7, {"171", "133"});
    std::mt19937 random(7);
    std::vector<double> bits(100000);
    for (double& b : bits) b = static_cast<double>(random() & 1);
    double expectedState = 0;
    const std::vector<double> expected = code.encode(bits, expectedState);

    const std::vector<ZyArrayPtr> outputs = host.call(2, {bits, code.trellis(), 0});
    EXPECT_EQ(values(outputs[0].get()), expected);
    EXPECT_EQ(zyGetScalar(outputs[1].get()), expectedState);
}

}  // namespace
