// On-demand reads and writes of untimed tasks: signals, clipping, quantisation, wiring back.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using OnDemandTest = DaqmxTest;

// Checks tasks that have no sample clock: a read samples the simulated signal at the time of the
// call, and a write with auto start puts its value on the output at once. Tests set signals or
// wiring first, then build tasks and compare the value read or the status. Scalar reads go through
// this helper, whose starting value of 99 lies outside the input ranges used here, so a call that
// stored nothing shows up.
double readScalar(TaskHandle task) {
    double value = 99;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 0, &value, nullptr), 0) << extendedError();
    return value;
}

TEST_F(OnDemandTest, DcIsClippedToTheRangeAndQuantisedToTheResolution) {
    struct Case {
        const char* dc;
        double min, max;
        double expected;
    };
    // Codes count up from the bottom of the range: 11 V / lsb is 36044.8, which rounds to 36045.
    // The highest code is 65535, so clipping at the top gives one step less than 10 V, while the
    // bottom is reached exactly. A range of 1 V either way has steps of 2 / 65536.
    const double lsb = 20.0 / 65536;
    const Case cases[] = {
        {R"({"type": "dc", "value": 1.0})", -10, 10,
         -10 + 36045 * lsb},  // 11 V above the bottom, rounded to a code
        {R"({"type": "dc", "value": 12.0})", -10, 10, 10 - lsb},
        {R"({"type": "dc", "value": -12.0})", -10, 10, -10},
        {R"({"type": "dc", "value": 1.5})", -1, 1, 1 - 2.0 / 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dc);
        setSignal("Dev1/ai3", c.dc);
        Task task;
        addAi(task, "Dev1/ai3", c.min, c.max);
        EXPECT_DOUBLE_EQ(readScalar(task), c.expected);
    }
}

TEST_F(OnDemandTest, ArrayReadGivesOneSamplePerChannelInChannelOrder) {
    setSignal("Dev1/ai0", R"({"type": "dc", "value": 2.5})");
    setSignal("Dev1/ai1", R"({"type": "dc", "value": -2.5})");
    Task task;
    // Listed in reverse on purpose: the result follows the task's order, not the channel numbers.
    // Both voltages fall exactly on a code, so they can be compared without a tolerance.
    addAi(task, "Dev1/ai1, Dev1/ai0");
    EXPECT_EQ(read(task, 1, 2), (std::vector<double>{-2.5, 2.5}));
    double value = 0;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 0, &value, nullptr),
              DAQmxErrorSingleChanReadMultiChanTask);
    // One sample from two channels needs two places.
    double small[1];
    int32 got = 0;
    EXPECT_EQ(DAQmxReadAnalogF64(task, 1, 0, DAQmx_Val_GroupByScanNumber, small, 1, &got, nullptr),
              DAQmxErrorReadBufferTooSmall);
}

TEST_F(OnDemandTest, DefaultSignalsAreDistinctSinesInsideTheDefaultRange) {
    Task task;
    addAi(task, "Dev1/ai0:3");
    std::vector<std::vector<double>> samples(4);
    for (int i = 0; i < 50; ++i) {
        // Spreads the 50 scans over about 0.37 s; without it they would all sample the same
        // instant.
        advance(0.00731);
        auto scan = read(task, 1, 4);
        for (int c = 0; c < 4; ++c) samples[c].push_back(scan[c]);
    }
    for (int c = 0; c < 4; ++c) {
        auto [lo, hi] = std::minmax_element(samples[c].begin(), samples[c].end());
        EXPECT_GT(*hi - *lo, 0.5) << c;
        // The larger of the two peak distances from zero.
        EXPECT_LT(std::max(-*lo, *hi), 1.0) << c;
        if (c) {
            EXPECT_NE(samples[c], samples[c - 1]);
        }
    }
}

TEST_F(OnDemandTest, AoWritesAreKeptPerDeviceAndWiredBackToAi) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                   "wiring": [{"from": "Dev1/ao0", "to": "Dev1/ai0"},
                              {"from": "Dev1/port1", "to": "Dev1/port2"}]})");
    Task ao, ai;
    addAo(ao, "Dev1/ao0");
    addAi(ai, "Dev1/ai0");
    for (double v : {1.25, -3.5, 0.0}) {
        EXPECT_EQ(DAQmxWriteAnalogScalarF64(ao, 1, 1.0, v, nullptr), 0);
        double out = 99;
        EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &out), 0);
        EXPECT_EQ(out, v);
        // The output keeps the written value exactly, while the input rounds it to a code, hence
        // the tolerance of one step.
        EXPECT_NEAR(readScalar(ai), v, 20.0 / 65536);
    }
    Task dout, din;
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port1", nullptr, 1), 0);
    ASSERT_EQ(DAQmxCreateDIChan(din, "Dev1/port2", nullptr, 1), 0);
    // The last pattern has a ninth bit, which the eight-line port drops: 0x1FF comes back as 0xFF.
    for (uInt32 pattern : {0xA5u, 0x3Cu, 0x1FFu}) {
        ASSERT_EQ(DAQmxWriteDigitalU32(dout, 1, 1, 1.0, 1, &pattern, nullptr, nullptr), 0);
        uInt32 in = 0;
        int32 read = 0;
        ASSERT_EQ(DAQmxReadDigitalU32(din, 1, 1.0, 1, &in, 1, &read, nullptr), 0);
        EXPECT_EQ(in, pattern & 0xFFu);
    }
}

TEST_F(OnDemandTest, ADiTaskReadsBackTheLinesADoTaskDrives) {
    Task dout, din;
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port1/line0:3", nullptr, DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxCreateDIChan(din, "Dev1/port1/line2:5", nullptr, DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxStartTask(din), 0) << extendedError();
    for (uInt32 pattern : {0xAu, 0x5u, 0xFu}) {
        ASSERT_EQ(DAQmxWriteDigitalU32(dout, 1, 1, 1.0, 1, &pattern, nullptr, nullptr), 0)
            << extendedError();
        uInt32 in = 0;
        int32 read = 0;
        ASSERT_EQ(DAQmxReadDigitalU32(din, 1, 1.0, 1, &in, 1, &read, nullptr), 0);
        // In their port positions: lines 2 and 3 as driven, 4 and 5 undriven and low.
        EXPECT_EQ(in, pattern & 0xCu) << pattern;
    }
}

// A scalar holds one channel's value: for a task of two it is refused, and no line changes.
TEST_F(OnDemandTest, AScalarDigitalWriteWantsATaskOfOneChannel) {
    Task dout, din;
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port1", nullptr, DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port2", nullptr, DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxCreateDIChan(din, "Dev1/port2", nullptr, DAQmx_Val_ChanForAllLines), 0);
    const std::vector<uInt32> ports{0x81, 0x06};
    ASSERT_EQ(DAQmxWriteDigitalU32(dout, 1, 1, 1.0, DAQmx_Val_GroupByChannel, ports.data(), nullptr,
                                   nullptr),
              0);
    EXPECT_EQ(DAQmxWriteDigitalScalarU32(dout, 1, 1.0, 0xFF, nullptr),
              DAQmxErrorSingleChanWriteMultiChanTask);
    uInt32 port2 = 0;
    ASSERT_EQ(DAQmxReadDigitalScalarU32(din, 1.0, &port2, nullptr), 0);
    EXPECT_EQ(port2, 0x06u);
}

TEST_F(OnDemandTest, AValueBeyondTheDacRangeIsClippedWithAWarning) {
    Task ao("clipped");
    addAo(ao, "Dev1/ao1", -5, 5);
    ASSERT_EQ(DAQmxSetAOMax(ao, "Dev1/ao1", 99), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(ao, 1, 1.0, 7.0, nullptr), DAQmxWarningSampValCoercedToMax);
    std::string info = extendedError();  // the warning's, not the error's before it
    EXPECT_EQ(info.rfind("A written sample was above the channel's maximum", 0), 0u) << info;
    EXPECT_NE(info.find("Task Name: clipped\n\nStatus Code: 200021"), std::string::npos) << info;
    double out = 0;
    EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao1", &out), 0);
    EXPECT_EQ(out, 5.0);
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(ao, 1, 1.0, -9.0, nullptr),
              DAQmxWarningSampValCoercedToMin);
}

TEST_F(OnDemandTest, AutoStartReservesForTheCallAndWithoutItTheTaskMustRun) {
    Task ao, holder;
    addAo(ao, "Dev1/ao0");
    // Without auto start a write to a stopped task is refused, and the driver's status for it
    // speaks of reading.
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(ao, 0, 1.0, 1.0, nullptr),
              DAQmxErrorReadNotRunningAndNoAutoStart);
    // Two tasks may name the same channel; the conflict arises only when one of them holds the
    // reservation, here through the commit.
    addAo(holder, "Dev1/ao0");
    ASSERT_EQ(DAQmxTaskControl(holder, DAQmx_Val_Task_Commit), 0);
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(ao, 1, 1.0, 1.0, nullptr), DAQmxErrorResourceReserved);
    ASSERT_EQ(DAQmxTaskControl(holder, DAQmx_Val_Task_Unreserve), 0);
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(ao, 1, 1.0, 1.0, nullptr), 0);
    ASSERT_EQ(DAQmxTaskControl(holder, DAQmx_Val_Task_Commit), 0);  // the write gave it back
    ASSERT_EQ(DAQmxStartTask(holder), 0);
    // The task is running, so no auto start is needed.
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(holder, 0, 1.0, 2.0, nullptr), 0);
}

TEST_F(OnDemandTest, DynamicSignalDevicesHaveNoOnDemandInput) {
    Task task;
    // Creating the channel works; the missing timing is refused later, at the read and at the
    // commit alike.
    addAi(task, "Dev4/ai0");
    double value = 0;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 0, &value, nullptr),
              DAQmxErrorOnDemandNotSupportedForAI);
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Commit), DAQmxErrorOnDemandNotSupportedForAI);
}

TEST_F(OnDemandTest, ReadsAndWritesWantTheirKindOfTask) {
    Task ai, dout;
    addAi(ai, "Dev1/ai0");
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port1", nullptr, 1), 0);
    uInt32 word = 0;
    int32 n = 0;
    EXPECT_EQ(DAQmxReadDigitalU32(ai, 1, 0, 1, &word, 1, &n, nullptr),
              DAQmxErrorChanTypeMismatchForTask);
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(dout, 1, 0, 1.0, nullptr),
              DAQmxErrorChanTypeMismatchForTask);
    EXPECT_EQ(DAQmxWriteDigitalU32(ai, 1, 1, 0, 1, &word, &n, nullptr),
              DAQmxErrorChanTypeMismatchForTask);
    Task empty, pair;
    double v = 0;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(empty, 0, &v, nullptr), DAQmxErrorNoChansInTask);
    addAo(pair, "Dev1/ao0:1");
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(pair, 1, 0, 1.0, nullptr),
              DAQmxErrorSingleChanWriteMultiChanTask);
    double out = 7;
    EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &out), 0);
    EXPECT_EQ(out, 0.0);  // nothing was written
}

}  // namespace
}  // namespace daqmxtest
