// Converter codes: the binary and raw reads give the codes the double reads come from, through
// the raw-to-volts coefficients, and binary writes put out the volts their codes stand for.
#include <cstdint>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

class RawDataTest : public DaqmxTest {};

std::vector<double> coefficients(TaskHandle task, const char* channel, int32 attribute) {
    double c[8] = {};
    const int32 n = DAQmxGetChanAttribute(task, channel, attribute, nullptr, 0u);
    EXPECT_GT(n, 0) << extendedError();
    EXPECT_EQ(DAQmxGetChanAttribute(task, channel, attribute, c, 8u), 0) << extendedError();
    return {c, c + n};
}

// Two channels with distinct signals on two ranges, a finite clocked run read twice: once as
// doubles, once as codes of each width, each from a fresh run of the same samples.
TEST_F(RawDataTest, CodesGiveTheDoubleReadsToTheLastBit) {
    setSignal("Dev1/ai0", R"({"type": "sine", "amplitude": 4.0, "frequency": 7.0})");
    setSignal("Dev1/ai1", R"({"type": "noise", "amplitude": 0.4})");
    constexpr int kSamples = 64;
    auto run = [&](auto read) {
        Task task;
        addAi(task, "Dev1/ai0", -5, 5);
        addAi(task, "Dev1/ai1", -0.5, 0.5);
        clocked(task, 1000, DAQmx_Val_FiniteSamps, kSamples);
        read(task);
    };
    std::vector<double> volts(2 * kSamples);
    std::vector<std::vector<double>> k(2);
    run([&](TaskHandle task) {
        k[0] = coefficients(task, "Dev1/ai0", DAQmx_AI_DevScalingCoeff);
        k[1] = coefficients(task, "Dev1/ai1", DAQmx_AI_DevScalingCoeff);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(1);
        int32 read = 0;
        ASSERT_EQ(DAQmxReadAnalogF64(task, kSamples, 1, DAQmx_Val_GroupByChannel, volts.data(),
                                     2 * kSamples, &read, nullptr),
                  0);
    });
    auto check = [&](const auto& codes, bool byScan, const char* what) {
        SCOPED_TRACE(what);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kSamples; ++i) {
                const double code =
                    static_cast<double>(byScan ? codes[i * 2 + c] : codes[c * kSamples + i]);
                ASSERT_EQ(k[c][0] + k[c][1] * code, volts[c * kSamples + i]) << c << " " << i;
            }
    };
    auto readBinary = [&](auto fn, auto type, bool32 fill, const char* what) {
        std::vector<decltype(type)> codes(2 * kSamples);
        run([&](TaskHandle task) {
            ASSERT_EQ(DAQmxStartTask(task), 0);
            advance(1);
            int32 read = 0;
            ASSERT_EQ(fn(task, kSamples, 1.0, fill, codes.data(), 2 * kSamples, &read, nullptr), 0)
                << extendedError();
            ASSERT_EQ(read, kSamples);
        });
        if constexpr (std::is_unsigned_v<decltype(type)>) {
            // Unsigned reads carry the signed codes' bits.
            std::vector<int64_t> back;
            for (auto v : codes)
                back.push_back(sizeof v == 2 ? int16_t(v) : static_cast<int64_t>(int32_t(v)));
            check(back, fill == DAQmx_Val_GroupByScanNumber, what);
        } else {
            check(codes, fill == DAQmx_Val_GroupByScanNumber, what);
        }
    };
    readBinary(DAQmxReadBinaryI16, int16{}, DAQmx_Val_GroupByChannel, "I16 by channel");
    readBinary(DAQmxReadBinaryI32, int32{}, DAQmx_Val_GroupByScanNumber, "I32 by scan");
    readBinary(DAQmxReadBinaryU16, uInt16{}, DAQmx_Val_GroupByScanNumber, "U16 by scan");
    readBinary(DAQmxReadBinaryU32, uInt32{}, DAQmx_Val_GroupByChannel, "U32 by channel");

    std::vector<int16> raw(2 * kSamples);
    run([&](TaskHandle task) {
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(1);
        int32 read = 0, width = 0;
        ASSERT_EQ(
            DAQmxReadRaw(task, kSamples, 1.0, raw.data(), 2 * kSamples * 2, &read, &width, nullptr),
            0);
        EXPECT_EQ(width, 2);
    });
    check(raw, true, "raw");
}

TEST_F(RawDataTest, ScaledChannelsReadTheCodesOfTheirVolts) {
    ASSERT_EQ(DAQmxCreateLinScale("x10", 10.0, 0.0, DAQmx_Val_Volts, "V"), 0);
    setSignal("Dev1/ai0", R"({"type": "dc", "value": 1.25})");
    Task task;
    ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, DAQmx_Val_Cfg_Default, -20, 20,
                                       DAQmx_Val_FromCustomScale, "x10"),
              0);
    double scaled = 0;
    int16 code = 0;
    int32 read = 0;
    ASSERT_EQ(DAQmxReadAnalogScalarF64(task, 1, &scaled, nullptr), 0);
    ASSERT_EQ(DAQmxReadBinaryI16(task, 1, 1, DAQmx_Val_GroupByChannel, &code, 1, &read, nullptr),
              0);
    auto k = coefficients(task, "Dev1/ai0", DAQmx_AI_DevScalingCoeff);  // the +-2 V range
    EXPECT_DOUBLE_EQ(10 * (k[0] + k[1] * code), scaled);
    EXPECT_NEAR(scaled, 12.5, 10 * 4.0 / 65536);
}

TEST_F(RawDataTest, BinaryWritesPutOutTheVoltsOfTheirCodes) {
    Task task;
    addAo(task, "Dev1/ao0", -10, 10);
    addAo(task, "Dev1/ao1", -5, 5);
    auto k0 = coefficients(task, "Dev1/ao0", DAQmx_AO_DevScalingCoeff);  // volts to codes
    auto k1 = coefficients(task, "Dev1/ao1", DAQmx_AO_DevScalingCoeff);
    const int16 codes[] = {1000, -1200, 16384, -32768};  // by scan: the last scan stays
    int32 written = 0;
    ASSERT_EQ(DAQmxWriteBinaryI16(task, 2, true, 1, DAQmx_Val_GroupByScanNumber, codes, &written,
                                  nullptr),
              0)
        << extendedError();
    EXPECT_EQ(written, 2);
    double v0 = 0, v1 = 0;
    ASSERT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &v0), 0);
    ASSERT_EQ(DAQmxSimGetAOValue("Dev1/ao1", &v1), 0);
    EXPECT_DOUBLE_EQ(k0[0] + k0[1] * v0, 16384);
    EXPECT_DOUBLE_EQ(k1[0] + k1[1] * v1, -32768);
    EXPECT_DOUBLE_EQ(v1, -5.0);
    const int16 rawScan[] = {-16384, 0};
    ASSERT_EQ(DAQmxWriteRaw(task, 1, true, 1, rawScan, &written, nullptr), 0) << extendedError();
    ASSERT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &v0), 0);
    EXPECT_DOUBLE_EQ(v0, -5.0);
}

TEST_F(RawDataTest, BadCallsAreRefused) {
    Task ai;
    addAi(ai, "Dev1/ai0");
    int16 codes[4];
    int32 read = 7;
    EXPECT_EQ(DAQmxReadBinaryI16(ai, 1, 1, 5, codes, 4, &read, nullptr),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxReadBinaryI16(ai, 8, 1, DAQmx_Val_GroupByChannel, codes, 4, &read, nullptr),
              DAQmxErrorReadBufferTooSmall);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(DAQmxReadBinaryI16(ai, 1, 1, DAQmx_Val_GroupByChannel, nullptr, 4, &read, nullptr),
              DAQmxErrorNULLPtr);
    EXPECT_EQ(
        DAQmxWriteBinaryI16(ai, 1, true, 1, DAQmx_Val_GroupByChannel, codes, nullptr, nullptr),
        DAQmxErrorChanTypeMismatchForTask);
}

}  // namespace
