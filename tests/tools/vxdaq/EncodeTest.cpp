// `vxdaq encode` against an independent shift-register encoder of the K = 7 (171, 133) code,
// and the trellis tables against a textbook example.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "ConvolutionalCode.h"
#include "Workspace.h"
#include "vxdaq/BitText.h"
#include "vxdaq/ConvolutionalEncoder.h"
#include "vxdaq/UsageError.h"

namespace vxdaqtest {
namespace {

// Checks the convolutional encoder from two sides: the command is run on text and on byte files
// and compared with a separate encoder class, and the library functions for trellises, generators
// and bit packing are called directly. The helper here produces the reference, turning digits into
// numbers, encoding them with K = 7 from a zero state, and turning the result back into digits.
// Since the state starts afresh on each call, one call must receive the whole message.
std::string shiftRegisterEncoding(const std::string& bits) {
    std::vector<double> in;
    for (char c : bits) in.push_back(c - '0');
    double state = 0;
    std::string out;
    for (double b : ConvolutionalCode(7, {"171", "133"}).encode(in, state))
        out += b != 0 ? '1' : '0';
    return out;
}

// The standard fixes the output sequence of mt19937 for a given seed, so the same bits come out on
// every platform and a failure can be repeated. Taking the lowest bit directly avoids the
// distribution classes, whose results may differ between libraries.
std::string randomBits(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bits;
    for (std::size_t i = 0; i < n; ++i) bits += static_cast<char>('0' + (random() & 1));
    return bits;
}

TEST(EncodeTest, TextMatchesTheK7Code) {
    Workspace ws;
    const std::vector<std::string> inputs = {
        "", "0", "1", "1000000", "1011", "11111111111111", randomBits(64, 1), randomBits(1000, 2)};
    for (const auto& bits : inputs) {
        const RunResult r =
            ws.run({"encode", "--constraint", "7", "--generators", "171,133"}, 60, bits + "\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, shiftRegisterEncoding(bits) + "\n") << bits;
    }
}

TEST(EncodeTest, ImpulseResponseIsTheGeneratorsInterleaved) {
    Workspace ws;
    // 171 = 1111001, 133 = 1011011, read from the tap on the incoming bit.
    const RunResult r =
        ws.run({"encode", "--constraint", "7", "--generators", "171,133"}, 60, "1 000 000\n");
    // The seven output pairs are 11 10 11 11 00 01 11: the first digits spell 1111001 and the
    // second ones 1011011. The spaces in the input must not count as bits.
    EXPECT_EQ(r.out, "11101111000111\n");
}

TEST(EncodeTest, BytesInAndOutThroughFiles) {
    Workspace ws;
    // The length is given because the second byte is zero, which would otherwise end the string
    // after one byte. Four bytes are 32 bits, so the output is 64 bits, or 8 bytes.
    const std::string bytes("\x9c\x00\xff\x5a", 4);
    { std::ofstream(ws.path("in.bin"), std::ios::binary) << bytes; }
    const RunResult r = ws.run({"encode", "--constraint", "7", "--generators", "171,133", "--bytes",
                                "--in", ws.path("in.bin"), "--out", ws.path("out.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(ws.path("out.bin"), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    std::string bits;
    for (auto b : vxdaq::bitsFromBytes(bytes)) bits += static_cast<char>('0' + b);
    std::string expected;
    for (auto b : vxdaq::bitsFromText(shiftRegisterEncoding(bits)))
        expected += static_cast<char>('0' + b);
    EXPECT_EQ(vxdaq::bitsToText(vxdaq::bitsFromBytes(written)), expected + "\n");
}

TEST(EncodeTest, TrellisOfTheK3Code) {
    // Generators 6 and 7 with K = 3: states 0 to 3, column-major by input bit.
    const vxdaq::Trellis t = vxdaq::makeTrellis(3, {6, 7});
    EXPECT_EQ(t.states, 4);
    EXPECT_EQ(t.n, 2);
    // The first four entries are for input 0, the last four for input 1. The new bit enters at the
    // top: from state 3, input 0 leads to 1 and input 1 leads to 3.
    EXPECT_EQ(t.nextStates, (std::vector<double>{0, 0, 1, 1, 2, 2, 3, 3}));
    // The first generator gives the high bit. State 2 with input 0 is the register 010; its parity
    // is 1 under both 110 and 111, hence 3.
    EXPECT_EQ(t.outputs, (std::vector<double>{0, 1, 3, 2, 3, 2, 0, 1}));
}

TEST(EncodeTest, GeneratorsMustFitTheConstraint) {
    struct Case {
        int k;
        std::string generators;
    };
    // Octal 200 needs eight bits, one more than K = 7 has, while 177 below fills all seven. Either
    // of the two calls may be the one that throws.
    for (const Case& c : {Case{7, "200"}, Case{7, "0"}, Case{7, "8"}, Case{7, "17,"}, Case{17, "1"},
                          Case{3, ""}, Case{3, "-1"}}) {
        EXPECT_THROW(vxdaq::makeTrellis(c.k, vxdaq::parseGenerators(c.generators)),
                     vxdaq::UsageError)
            << c.k << " " << c.generators;
    }
    EXPECT_NO_THROW(vxdaq::makeTrellis(7, vxdaq::parseGenerators("177,1")));
}

TEST(EncodeTest, BitTextRefusesOtherCharactersAndPacksBytes) {
    EXPECT_THROW(vxdaq::bitsFromText("0102"), vxdaq::UsageError);
    EXPECT_EQ(vxdaq::bitsFromText(" 1 0\n1\t"), (std::vector<std::uint8_t>{1, 0, 1}));
    // The first bit becomes the highest of the byte and the rest is filled with zeros: 101 gives
    // 10100000, which is a0.
    EXPECT_EQ(vxdaq::bitsToBytes({1, 0, 1}), std::string("\xa0"));
    EXPECT_EQ(vxdaq::bitsToBytes(vxdaq::bitsFromBytes("\x01\x80")), std::string("\x01\x80"));
}

}  // namespace
}  // namespace vxdaqtest
