// The signal kinds an AI channel can carry, sampled by a clocked task on the manual clock.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using SignalTest = DaqmxTest;

// 100 samples at 1 kHz of `signal` on Dev1/ai0 (+-10 V), starting at clock time `start`.
std::vector<double> sampled(const char* signal, double& start) {
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai0", signal), 0) << extendedError();
    Task task;
    EXPECT_EQ(
        DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, -1, -10, 10, DAQmx_Val_Volts, nullptr),
        0);
    EXPECT_EQ(DAQmxCfgSampClkTiming(task, "", 1000, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 100),
              0);
    EXPECT_EQ(DAQmxSimGetClockTime(&start), 0);
    EXPECT_EQ(DAQmxStartTask(task), 0);
    EXPECT_EQ(DAQmxSimAdvanceClock(0.1), 0);
    std::vector<double> data(100);
    int32 got = 0;
    EXPECT_EQ(DAQmxReadAnalogF64(task, 100, 0, 1, data.data(), 100, &got, nullptr), 0);
    return data;
}

TEST_F(SignalTest, PeriodicWavesFollowTheirFormula) {
    const double lsb = 20.0 / 65536;
    struct Case {
        const char* signal;
        double (*expected)(double t);
    };
    const Case cases[] = {
        {R"({"type": "sine", "amplitude": 3, "frequency": 10, "offset": 1, "phase": 90})",
         [](double t) { return 1 + 3 * std::cos(2 * M_PI * 10 * t); }},
        {R"({"type": "square", "amplitude": 2, "frequency": 25, "duty": 0.25})",
         [](double t) {
             double f = 25 * t - std::floor(25 * t);
             return f < 0.25 ? 2.0 : -2.0;
         }},
        {R"({"type": "triangle", "amplitude": 4, "frequency": 20})",
         [](double t) { return 4 * (2 / M_PI) * std::asin(std::sin(2 * M_PI * 20 * t)); }},
    };
    advance(0.0123);  // away from zero, so the phase of the absolute time shows
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        double start = 0;
        auto data = sampled(c.signal, start);
        for (int s = 0; s < 100; ++s) {
            double t = start + s / 1000.0;
            double want = c.expected(t);
            double frac = 25 * t - std::floor(25 * t);  // square edges fall between samples
            if (std::abs(frac - 0.25) < 1e-9 || frac < 1e-9) continue;
            ASSERT_NEAR(data[s], want, 1.5 * lsb) << s;
        }
    }
}

TEST_F(SignalTest, NoiseIsSeededAndBoundedByItsAmplitude) {
    double start = 0;
    auto a = sampled(R"({"type": "noise", "amplitude": 0.5, "seed": 7})", start);
    auto b = sampled(R"({"type": "noise", "amplitude": 0.5, "seed": 7})", start);
    auto c = sampled(R"({"type": "noise", "amplitude": 0.5, "seed": 8})", start);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_GE(*lo, -0.5 - 20.0 / 65536);
    EXPECT_LE(*hi, 0.5 + 20.0 / 65536);
    EXPECT_GT(*hi - *lo, 0.5);
}

TEST_F(SignalTest, ARampLongerThanTheCodesStopsAtTheTopOfTheRange) {
    double start = 0;
    auto data = sampled(R"({"type": "ramp", "period": 70000, "tickOffset": 65500})", start);
    const double lsb = 20.0 / 65536;
    EXPECT_DOUBLE_EQ(data[0], -10 + 65500 * lsb);
    EXPECT_DOUBLE_EQ(data[35], 10 - lsb);
    EXPECT_DOUBLE_EQ(data[99], 10 - lsb);
}

// Reads of ramps interleaved by scan take their own path through the driver; they must give
// exactly what reading the same ticks channel by channel gives, across wraps of periods that
// differ per channel, on channels of different ranges, and for task widths that are not a
// multiple of the driver's channel groups.
TEST_F(SignalTest, RampsReadByScanEqualTheSameTicksReadByChannel) {
    constexpr int channels = 13;
    constexpr int32 scans = 5000;
    for (int c = 0; c < channels; ++c) {
        const std::string name = "Dev1/ai" + std::to_string(c);
        const std::string ramp =
            c % 3 == 0 ? R"({"type": "ramp"})"
                       : R"({"type": "ramp", "period": )" + std::to_string(37 + 101 * c) +
                             R"(, "tickOffset": )" + std::to_string(7 * c) + "}";
        setSignal(name.c_str(), ramp.c_str());
    }
    auto acquire = [](bool32 fill, int32 first, int32 count) {
        Task task;
        for (int c = 0; c < channels; ++c) {
            const std::string name = "Dev1/ai" + std::to_string(c);
            const double range = c % 2 ? 1.0 : 10.0;
            addAi(task, name.c_str(), -range, range);
        }
        clocked(task, 1000, DAQmx_Val_FiniteSamps, scans);
        EXPECT_EQ(DAQmxStartTask(task), 0) << extendedError();
        advance(scans / 1000.0 + 0.01);
        if (first > 0) read(task, first, channels, nullptr, 0.0, fill);
        return read(task, count, channels, nullptr, 0.0, fill);
    };
    // A read that starts part-way, so every channel's ramp starts mid-period.
    const std::vector<double> byScan = acquire(DAQmx_Val_GroupByScanNumber, 123, scans - 123);
    const std::vector<double> byChannel = acquire(DAQmx_Val_GroupByChannel, 123, scans - 123);
    ASSERT_EQ(byScan.size(), byChannel.size());
    const size_t count = byScan.size() / channels;
    for (size_t i = 0; i < count; ++i) {
        for (size_t c = 0; c < channels; ++c) {
            ASSERT_EQ(byScan[i * channels + c], byChannel[c * count + i])
                << "scan " << i << ", channel " << c;
        }
    }
}

TEST_F(SignalTest, BadSignalsAreRefusedAndKeepTheOldOne) {
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai0", R"({"type": "saw"})"), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai0", R"({"type": "loopback", "source": "Dev1/ai1"})"),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai0", R"({"type": "loopback"})"),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai99", R"({"type": "dc"})"),
              DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ao0", R"({"type": "dc"})"),
              DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai0", nullptr), DAQmxErrorNULLPtr);
    Task task;
    addAi(task, "Dev1/ai0");
    double v = 9;
    ASSERT_EQ(DAQmxReadAnalogScalarF64(task, 0, &v, nullptr), 0);
    EXPECT_LT(std::abs(v), 1.0);  // still the default sine
}

}  // namespace
}  // namespace daqmxtest
