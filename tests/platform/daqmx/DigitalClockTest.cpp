// Clocked digital input and output through the C API on the manual clock: a pattern generated
// on a port read back by a DI task on the same lines or on a port wired to them, the clocks the
// tasks take, and the 8-, 16- and 32-bit forms of the reads and writes.
#include <array>

#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

constexpr const char* kWiredPorts = R"({"devices": [
    {"name": "Dev1", "productType": "PCIe-6363"}, {"name": "Dev2", "productType": "PCIe-6363"}],
    "wiring": [{"from": "Dev1/port0", "to": "Dev2/port0"}]})";

class DigitalClockTest : public DaqmxTest {
  protected:
    // A pattern every bit of which changes from sample to sample somewhere in the run.
    static std::array<uInt32, 64> pattern() {
        std::array<uInt32, 64> p{};
        uInt32 x = 0x9E3779B9u;
        for (auto& v : p) v = x = x * 1664525u + 1013904223u;
        return p;
    }
};

// Read back on the same lines, on the output's own clock, and through the wiring on another
// device, on a clock that starts with the output's.
TEST_F(DigitalClockTest, ClockedPatternIsReadBackBitForBit) {
    struct Case {
        const char* what;
        const char* lines;
        const char* clock;
    };
    const Case cases[] = {{"same lines", "Dev1/port0", "/Dev1/do/SampleClock"},
                          {"wired port", "Dev2/port0", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadSystem(kWiredPorts);
        Task out, in;
        addLines(out, "Dev1/port0", true);
        addLines(in, c.lines, false);
        clocked(out, 1e6, DAQmx_Val_ContSamps, 64);
        clocked(in, 1e6, DAQmx_Val_FiniteSamps, 128, c.clock);
        const auto p = pattern();
        int32 written = 0;
        ASSERT_EQ(DAQmxWriteDigitalU32(out, 64, 0, 0.0, DAQmx_Val_GroupByChannel, p.data(),
                                       &written, nullptr),
                  0)
            << extendedError();
        EXPECT_EQ(written, 64);
        ASSERT_EQ(DAQmxStartTask(in), 0) << extendedError();
        ASSERT_EQ(DAQmxStartTask(out), 0) << extendedError();
        advance(130e-6);
        std::array<uInt32, 128> got{};
        int32 read = 0;
        ASSERT_EQ(DAQmxReadDigitalU32(in, 128, 0.0, DAQmx_Val_GroupByChannel, got.data(), 128,
                                      &read, nullptr),
                  0)
            << extendedError();
        ASSERT_EQ(read, 128);
        for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], p[i % 64]) << "sample " << i;
        bool32 done = 0;
        ASSERT_EQ(DAQmxIsTaskDone(in, &done), 0);
        EXPECT_TRUE(done);
        // Stopped, the port keeps the sample under way.
        ASSERT_EQ(DAQmxStopTask(out), 0);
        uInt32 now = 0;
        ASSERT_EQ(DAQmxSimGetDOPort("Dev1/port0", &now), 0);
        EXPECT_EQ(now, p[130 % 64]);
    }
}

// A line read whose array is too small for what it asks for takes nothing from the stream.
TEST_F(DigitalClockTest, ALineReadThatCannotHoldItsSamplesLosesNone) {
    Task in;
    ASSERT_EQ(DAQmxCreateDIChan(in, "Dev1/port0/line0:1", nullptr, DAQmx_Val_ChanForAllLines), 0);
    clocked(in, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(in), 0) << extendedError();
    advance(0.01);
    uInt8 bytes[20] = {};
    int32 read = -1, width = 0;
    EXPECT_EQ(DAQmxReadDigitalLines(in, 6, 0.0, DAQmx_Val_GroupByScanNumber, bytes, 11, &read,
                                    &width, nullptr),
              DAQmxErrorReadBufferTooSmall);
    ASSERT_EQ(DAQmxReadDigitalLines(in, 10, 0.0, DAQmx_Val_GroupByScanNumber, bytes, 20, &read,
                                    &width, nullptr),
              0)
        << extendedError();
    EXPECT_EQ(read, 10) << "the ten samples acquired are all still there";
}

// The DI task takes the AI task's clock: no samples before the AI task runs, then one a tick.
TEST_F(DigitalClockTest, InputFollowsTheClockOfAnotherEngine) {
    Task ai, in;
    addAi(ai, "Dev1/ai0");
    clocked(ai, 1000, DAQmx_Val_ContSamps, 1000);
    addLines(in, "Dev1/port0", false);
    clocked(in, 1000, DAQmx_Val_ContSamps, 1000, "/Dev1/ai/SampleClock");
    ASSERT_EQ(DAQmxStartTask(in), 0) << extendedError();
    advance(0.01);
    std::array<uInt32, 8> got{};
    int32 read = -1;
    EXPECT_EQ(
        DAQmxReadDigitalU32(in, 1, 0.0, DAQmx_Val_GroupByChannel, got.data(), 8, &read, nullptr),
        DAQmxErrorSamplesNotYetAvailable);
    EXPECT_EQ(read, 0);
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    advance(0.0055);
    ASSERT_EQ(
        DAQmxReadDigitalU32(in, 5, 0.0, DAQmx_Val_GroupByChannel, got.data(), 8, &read, nullptr), 0)
        << extendedError();
    EXPECT_EQ(read, 5);
}

// The narrow forms take the low lines of a channel; an untimed write sets the lines at once.
TEST_F(DigitalClockTest, EightSixteenAndThirtyTwoBitForms) {
    loadSystem(kWiredPorts);
    Task out, in;
    addLines(out, "Dev1/port0", true);
    addLines(in, "Dev2/port0", false);
    const uInt16 word = 0xBEEF;
    ASSERT_EQ(
        DAQmxWriteDigitalU16(out, 1, 1, 0.0, DAQmx_Val_GroupByChannel, &word, nullptr, nullptr), 0)
        << extendedError();
    uInt32 wide = 0;
    uInt16 half = 0;
    uInt8 byte = 0;
    ASSERT_EQ(DAQmxReadDigitalU32(in, 1, 0.0, DAQmx_Val_GroupByChannel, &wide, 1, nullptr, nullptr),
              0);
    ASSERT_EQ(DAQmxReadDigitalU16(in, 1, 0.0, DAQmx_Val_GroupByChannel, &half, 1, nullptr, nullptr),
              0);
    ASSERT_EQ(DAQmxReadDigitalU8(in, 1, 0.0, DAQmx_Val_GroupByChannel, &byte, 1, nullptr, nullptr),
              0);
    EXPECT_EQ(wide, 0xBEEFu);
    EXPECT_EQ(half, 0xBEEF);
    EXPECT_EQ(byte, 0xEF);
    const uInt8 low = 0x5A;
    ASSERT_EQ(DAQmxWriteDigitalU8(out, 1, 1, 0.0, DAQmx_Val_GroupByChannel, &low, nullptr, nullptr),
              0);
    ASSERT_EQ(DAQmxReadDigitalU32(in, 1, 0.0, DAQmx_Val_GroupByChannel, &wide, 1, nullptr, nullptr),
              0);
    EXPECT_EQ(wide, 0x5Au);  // the upper lines go low: an 8-bit sample has no more
}

TEST_F(DigitalClockTest, ClockedTasksRefuseWhatTheyCannotDo) {
    Task out, in, m;
    addLines(out, "Dev1/port0", true);
    clocked(out, 1e6, DAQmx_Val_FiniteSamps, 10);
    EXPECT_EQ(DAQmxStartTask(out), DAQmxErrorWriteBufferEmptyAtStart);
    addLines(in, "Dev1/port1", false);
    EXPECT_EQ(DAQmxCfgSampClkTiming(in, "", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
              DAQmxErrorInvalidAttributeValue);
    Task mixed;
    addLines(mixed, "Dev1/port2", false);
    ASSERT_EQ(DAQmxCreateDIChan(mixed, "Dev1/port0", "p0", DAQmx_Val_ChanForAllLines), 0);
    EXPECT_EQ(DAQmxCfgSampClkTiming(mixed, "", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
              DAQmxErrorInvalidAttributeValue);
    // The M Series device's lines take their clock from a terminal.
    addLines(m, "Dev2/port0", false);
    EXPECT_EQ(DAQmxCfgSampClkTiming(m, "", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
              DAQmxErrorInvalidAttributeValue);
    Task x;
    addLines(x, "Dev1/port0", false);
    EXPECT_EQ(DAQmxCfgSampClkTiming(x, "", 20e6, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
              DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxCfgSampClkTiming(x, "", 3e6, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10), 0);
    double rate = 0;
    ASSERT_EQ(DAQmxGetSampClkRate(x, &rate), 0);
    EXPECT_DOUBLE_EQ(rate, 100e6 / 33);
}

}  // namespace
