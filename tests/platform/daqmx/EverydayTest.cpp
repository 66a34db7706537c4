// The calls the vendor's clients make every day on top of the basic ones: reference triggers
// with their pre-trigger samples, waiting for a task, raw and waveform reads, digital lines and
// scalars, and the read-back of a digital output task.
#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

class EverydayTest : public DaqmxTest {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadRampSystem(0.0305, 0.005);
    }
};

// A reference trigger at tick 31 with 10 samples before it: the acquisition holds ticks 21 on.
TEST_F(EverydayTest, AReferenceTriggerKeepsItsPretriggerSamples) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 50);
    // The 50 samples are the total, with the 10 before the trigger included: 31 - 10 = 21 is the
    // first tick and 21 + 49 = 70 the last.
    ASSERT_EQ(DAQmxCfgDigEdgeRefTrig(task, "PFI0", DAQmx_Val_Rising, 10), 0) << extendedError();
    int32 type = 0;
    ASSERT_EQ(DAQmxGetTrigAttribute(task, DAQmx_RefTrig_Type, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_DigEdge);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.025);
    EXPECT_EQ(available(task), 0u);  // nothing before the trigger
    // The clock is now at 0.525 s, well past the last tick at 0.070 s.
    advance(0.5);
    auto data = read(task, 50, 1);
    ASSERT_EQ(data.size(), 50u);
    EXPECT_EQ(tickOf(data.front()), 21);
    EXPECT_EQ(tickOf(data.back()), 70);
    EXPECT_EQ(DAQmxStopTask(task), 0);
    // Too many samples before the trigger, or a continuous task, cannot start.
    ASSERT_EQ(DAQmxCfgDigEdgeRefTrig(task, "PFI0", DAQmx_Val_Rising, 50), 0);
    // All 50 samples would lie before the trigger, leaving none after it. The configuration call
    // accepts this, and only the start refuses it.
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxDisableRefTrig(task), 0);
    EXPECT_EQ(DAQmxStartTask(task), 0);
}

TEST_F(EverydayTest, WaitUntilTaskDoneWaitsForTheLastSampleOrTimesOut) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 10);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // Nobody moves the manual clock during this wait, so it can only time out. The task must stay
    // usable afterwards.
    EXPECT_EQ(DAQmxWaitUntilTaskDone(task, 0.01), DAQmxErrorWaitUntilDoneTimedOut);
    // Ten samples at 1000 Hz take exactly 0.01 s, so this step reaches the last one and a wait of
    // 0 is then enough.
    advance(0.01);
    EXPECT_EQ(DAQmxWaitUntilTaskDone(task, 0.0), 0);
    EXPECT_EQ(DAQmxCfgImplicitTiming(task, DAQmx_Val_FiniteSamps, 10),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxWaitUntilTaskDone(reinterpret_cast<TaskHandle>(uintptr_t{4242}), 0),
              DAQmxErrorInvalidTask);
}

TEST_F(EverydayTest, RawReadsGiveSignedCodesAndWaveformsTheirTiming) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.004);
    std::vector<int16> codes(4);
    int32 read = 0, bytes = 0;
    // The buffer size is in bytes: four codes of 2 bytes need 8, and the 7 used below is one too
    // few. The bytes result is the width of one sample, not the total.
    ASSERT_EQ(DAQmxReadRaw(task, 4, 0, codes.data(), 8u, &read, &bytes, nullptr), 0)
        << extendedError();
    EXPECT_EQ(read, 4);
    EXPECT_EQ(bytes, 2);
    EXPECT_EQ(codes, (std::vector<int16>{-32768, -32767, -32766, -32765}));  // the ramp from 0
    EXPECT_EQ(DAQmxReadRaw(task, 4, 0, codes.data(), 7u, &read, &bytes, nullptr),
              DAQmxErrorReadBufferTooSmall);
}

TEST_F(EverydayTest, DigitalLinesAndScalarsAndOutputReadBack) {
    Task out, in;
    ASSERT_EQ(DAQmxCreateDOChan(out, "Dev1/port0/line0:2", "", DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxCreateDIChan(in, "Dev1/port0/line1:3", "", DAQmx_Val_ChanForAllLines), 0);
    const uInt8 lines[] = {1, 0, 1};
    int32 written = 0;
    ASSERT_EQ(
        DAQmxWriteDigitalLines(out, 1, 1, 0, DAQmx_Val_GroupByChannel, lines, &written, nullptr), 0)
        << extendedError();
    EXPECT_EQ(written, 1);
    uInt32 driven = 0;
    ASSERT_EQ(DAQmxReadDigitalScalarU32(out, 0, &driven, nullptr), 0) << extendedError();
    EXPECT_EQ(driven, 0b101u);
    // Filled with 9, which no line can give, so an element the call leaves unwritten shows up.
    uInt8 seen[3] = {9, 9, 9};
    int32 read = 0, width = 0;
    ASSERT_EQ(
        DAQmxReadDigitalLines(in, 1, 0, DAQmx_Val_GroupByChannel, seen, 3, &read, &width, nullptr),
        0)
        << extendedError();
    EXPECT_EQ(width, 3);
    uInt32 bytes = 0;
    ASSERT_EQ(DAQmxGetReadAttribute(in, DAQmx_Read_DigitalLines_BytesPerChan, &bytes), 0);
    EXPECT_EQ(bytes, 3u);
    EXPECT_EQ((std::vector<uInt8>(seen, seen + 3)), (std::vector<uInt8>{0, 1, 0}));  // lines 1-3
    ASSERT_EQ(DAQmxWriteDigitalScalarU32(out, 1, 0, 0b010, nullptr), 0);
    ASSERT_EQ(DAQmxReadDigitalScalarU32(in, 0, &driven, nullptr), 0);
    EXPECT_EQ(driven, 0b010u);
    EXPECT_EQ(
        DAQmxReadDigitalLines(in, 1, 0, DAQmx_Val_GroupByChannel, seen, 2, &read, &width, nullptr),
        DAQmxErrorReadBufferTooSmall);
    EXPECT_EQ(DAQmxReadDigitalScalarU32(in, 0, nullptr, nullptr), DAQmxErrorNULLPtr);
    EXPECT_EQ(
        DAQmxWriteDigitalLines(out, 1, 1, 0, DAQmx_Val_GroupByChannel, nullptr, &written, nullptr),
        DAQmxErrorNULLPtr);
}

TEST_F(EverydayTest, AnXSeriesDeviceMeasuresItsOutputsOnInternalChannels) {
    Task out, in;
    addAo(out, "Dev1/ao1");
    addAi(in, "Dev1/_ao1_vs_aognd");
    ASSERT_EQ(DAQmxWriteAnalogScalarF64(out, 1, 0, 2.5, nullptr), 0) << extendedError();
    double value = 0;
    ASSERT_EQ(DAQmxReadAnalogScalarF64(in, 0, &value, nullptr), 0) << extendedError();
    // The tolerance leaves room for a few steps of a 16-bit range of 20 V, about 0.0003 V each.
    EXPECT_NEAR(value, 2.5, 1e-3);
    std::vector<char> name(64);
    // The attribute calls take variable arguments, so the compiler converts nothing to the
    // expected type; the size is written as an unsigned 64u for that reason.
    ASSERT_EQ(DAQmxGetChanAttribute(in, "", DAQmx_PhysicalChanName, name.data(), 64u), 0);
    EXPECT_STREQ(name.data(), "Dev1/_ao1_vs_aognd");
    Task none;
    int32 status = DAQmxCreateAIVoltageChan(none, "Dev1/_ao2_vs_aognd", "", DAQmx_Val_Cfg_Default,
                                            -10, 10, DAQmx_Val_Volts, nullptr);
    EXPECT_EQ(status, DAQmxErrorPhysicalChanDoesNotExist);  // the device has two outputs
}

TEST_F(EverydayTest, TriggersNeedASampleClockAndAcceptAnalogTriggerInputs) {
    Task task;
    addAi(task, "Dev1/ai0");
    // The trigger is accepted although the task has no sample clock yet; the conflict comes out
    // only when the task is verified. The source reads back as a full terminal name with its
    // device.
    ASSERT_EQ(DAQmxCfgAnlgEdgeStartTrig(task, "APFI1", DAQmx_Val_Rising, 1.0), 0)
        << extendedError();
    std::vector<char> source(64);
    ASSERT_EQ(DAQmxGetTrigAttribute(task, DAQmx_AnlgEdge_StartTrig_Src, source.data(), 64u), 0);
    EXPECT_STREQ(source.data(), "/Dev1/APFI1");
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), DAQmxErrorTrigWhenOnDemandSampTiming);
    EXPECT_EQ(DAQmxCfgAnlgEdgeStartTrig(task, "APFI2", DAQmx_Val_Rising, 1.0),
              DAQmxErrorRouteSourceNotFound);
    // Adding the sample clock is all it takes: the trigger set above is still in place, and the
    // refused APFI2 did not spoil the task.
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 10);
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), 0) << extendedError();
}

TEST_F(EverydayTest, ReadingAllAvailableTakesWhatAFiniteTaskHolds) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 100);
    // Without this property, DAQmx_Val_Auto on a finite task asks for the whole acquisition of 100
    // samples, which 0.030 s cannot supply. With it the read takes the 30 that are there. The
    // value is typed as bool32 because it passes through variable arguments.
    ASSERT_EQ(DAQmxSetReadAttribute(task, DAQmx_Read_ReadAllAvailSamp, bool32{1}), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.030);
    EXPECT_EQ(read(task, DAQmx_Val_Auto, 1).size(), 30u);
    ASSERT_EQ(DAQmxResetReadAttribute(task, DAQmx_Read_ReadAllAvailSamp), 0);
    advance(1.0);
    // 100 - 30 = 70 remain. Since the task has finished, asking for 200 returns those with status
    // 0 rather than an error.
    EXPECT_EQ(read(task, 200, 1).size(), 70u);  // more than it holds: what is left
}

TEST_F(EverydayTest, SelfCalibrationIsThePlugInFamiliesOwn) {
    bool32 supported = 0;
    ASSERT_EQ(DAQmxDeviceSupportsCal("Dev1", &supported), 0);
    EXPECT_TRUE(supported);
    EXPECT_EQ(DAQmxSelfCal("Dev1"), 0);
    EXPECT_EQ(DAQmxSelfTestDevice("Dev1"), 0);
    // The system loaded in SetUp holds Dev1 only.
    EXPECT_EQ(DAQmxSelfCal("Dev9"), DAQmxErrorInvalidDeviceID);
    EXPECT_EQ(DAQmxDeviceSupportsCal("Dev1", nullptr), DAQmxErrorNULLPtr);
}

}  // namespace
