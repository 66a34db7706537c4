// Start triggers on the manual clock: the tick at which each kind fires, the checks of the
// trigger settings, and exported signals.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

class TriggerTest : public DaqmxTest {
  protected:
    // The first acquired sample of a default ramp on ai0 tells the tick the trigger fired at.
    static long firstTick(TaskHandle task, int channels = 1) {
        auto data = read(task, 1, channels, nullptr, 0.0);
        return data.empty() ? -1 : tickOf(data[0]);
    }
    // After `seconds`, a pulse of 1 ms on Dev1/port0/line3, as a test bench drives it.
    static void pulseAfter(double seconds) {
        advance(seconds);
        ASSERT_EQ(DAQmxSimSetDOLine("Dev1/port0/line3", 1), 0);
        advance(0.001);
        ASSERT_EQ(DAQmxSimSetDOLine("Dev1/port0/line3", 0), 0);
    }
};

TEST_F(TriggerTest, DigitalEdgesComeFromTheTerminalsSource) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "signals": {"ai0": {"type": "ramp"}},
        "triggers": {"PFI0": {"type": "pulse", "delay": 0.0105, "width": 0.005},
                     "PFI1": {"type": "never"},
                     "PFI2": {"type": "line", "line": "Dev1/port0/line3"}}}]})");
    struct Case {
        const char* terminal;
        int32 edge;
        long tick;
    };
    // The pulse rises at 10.5 ms and falls at 15.5 ms. At 1 kHz the first ticks at or after those
    // times are 11 and 16. The second case starts when the clock has already moved on 100 ms, so
    // the delay counts from the start of the task.
    const Case cases[] = {{"PFI0", DAQmx_Val_Rising, 11},
                          {"/Dev1/PFI0", DAQmx_Val_Falling, 16},
                          {"PFI5", DAQmx_Val_Rising, 0}};  // no source given: an edge at once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        Task task;
        addAi(task, "Dev1/ai0");
        clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
        ASSERT_EQ(DAQmxSetStartTrigType(task, DAQmx_Val_DigEdge), 0);
        ASSERT_EQ(DAQmxSetDigEdgeStartTrigSrc(task, c.terminal), 0);
        ASSERT_EQ(DAQmxSetDigEdgeStartTrigEdge(task, c.edge), 0);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(0.1);
        // 100 ms make 100 ticks, and those before the trigger are not acquired: a trigger at tick
        // 11 leaves 89 samples.
        EXPECT_EQ(available(task), 100u - c.tick);
        EXPECT_EQ(firstTick(task), c.tick);
    }
    Task never;
    addAi(never, "Dev1/ai0");
    clocked(never, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxSetStartTrigType(never, DAQmx_Val_DigEdge), 0);
    ASSERT_EQ(DAQmxSetDigEdgeStartTrigSrc(never, "PFI1"), 0);
    ASSERT_EQ(DAQmxStartTask(never), 0);
    // Five seconds would be 5000 ticks at this rate, so an empty buffer shows that the start
    // really waits for the edge.
    advance(5);
    EXPECT_EQ(available(never), 0u);
}

TEST_F(TriggerTest, ADoLineThatATestTogglesTriggersAtItsEdge) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "signals": {"ai0": {"type": "ramp"}},
        "triggers": {"PFI2": {"type": "line", "line": "Dev1/port0/line3"}}}]})");
    Task task, dout;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 50);
    ASSERT_EQ(DAQmxSetStartTrigType(task, DAQmx_Val_DigEdge), 0);
    ASSERT_EQ(DAQmxSetDigEdgeStartTrigSrc(task, "PFI2"), 0);
    ASSERT_EQ(DAQmxSetDigEdgeStartTrigEdge(task, DAQmx_Val_Falling), 0);
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port0/line3", nullptr, 1), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // The steps are chosen to fall between ticks. The line rises at 20.4 ms and falls at 30.4 ms,
    // so no edge coincides with a sample.
    advance(0.0204);
    uInt32 high = 0xFF, low = 0;
    ASSERT_EQ(DAQmxWriteDigitalU32(dout, 1, 1, 0, 1, &high, nullptr, nullptr), 0);  // rising
    advance(0.0100);
    // The rising edge has passed by now and must not have started a task that waits for the
    // falling one.
    EXPECT_EQ(available(task), 0u);
    ASSERT_EQ(DAQmxWriteDigitalU32(dout, 1, 1, 0, 1, &low, nullptr, nullptr), 0);  // falling
    advance(0.1);
    // Ticks 31 to 80 fill the 50 samples well before the clock stops at 130.4 ms, so the count
    // ends at the finite length.
    EXPECT_EQ(available(task), 50u);
    EXPECT_EQ(firstTick(task), 31);  // the first tick at or after 30.4 ms
    Task again;
    addAi(again, "Dev1/ai0");
    clocked(again, 1000, DAQmx_Val_FiniteSamps, 5);
    // The first task has to give up the analog input before the second can start on the same
    // device.
    ASSERT_EQ(DAQmxStopTask(task), 0);
    ASSERT_EQ(DAQmxSetStartTrigType(again, DAQmx_Val_DigEdge), 0);
    ASSERT_EQ(DAQmxSetDigEdgeStartTrigSrc(again, "PFI2"), 0);
    // No edge is set for this task, so it relies on the default, which is rising. The line was
    // left low above, which makes the next change to 1 such an edge.
    ASSERT_EQ(DAQmxStartTask(again), 0);
    advance(0.0051);
    ASSERT_EQ(DAQmxSimSetDOLine("Dev1/port0/line3", 1), 0);  // the bench drives it too
    advance(0.1);
    // The line goes high 5.1 ms after the start, and the first tick at or after that is 6.
    EXPECT_EQ(firstTick(again), 6);
}

// Each rising edge after a record is complete starts the next: ten samples from the tick at or
// after the edge; an edge while a record is acquired starts nothing.
TEST_F(TriggerTest, ARetriggerableAcquisitionTakesARecordAtEachLaterEdge) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "signals": {"ai0": {"type": "ramp"}},
        "triggers": {"PFI2": {"type": "line", "line": "Dev1/port0/line3"}}}]})");
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 10);
    ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(task, "PFI2", DAQmx_Val_Rising), 0);
    uInt32 retriggerable = 0;
    ASSERT_EQ(DAQmxGetTrigAttribute(task, DAQmx_StartTrig_Retriggerable, &retriggerable), 0)
        << extendedError();
    EXPECT_EQ(retriggerable, 0u);
    ASSERT_EQ(DAQmxSetTrigAttribute(task, DAQmx_StartTrig_Retriggerable, bool32{1}), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0) << extendedError();
    auto record = [&] {
        std::vector<long> ticks;
        for (double v : read(task, 10, 1)) ticks.push_back(tickOf(v));
        return ticks;
    };
    auto counting = [](long from) {
        std::vector<long> v;
        for (long i = 0; i < 10; ++i) v.push_back(from + i);
        return v;
    };
    pulseAfter(0.0045);  // tick 5
    pulseAfter(0.0085);  // 14 ms: during the first record
    EXPECT_EQ(record(), counting(5));
    pulseAfter(0.0085);  // 24 ms
    advance(0.02);
    EXPECT_EQ(record(), counting(24));
    bool32 done = 1;
    ASSERT_EQ(DAQmxIsTaskDone(task, &done), 0);
    EXPECT_FALSE(done) << "it waits for the next trigger";
    int32 status = 0;
    read(task, 1, 1, &status, 0.0);
    EXPECT_EQ(status, DAQmxErrorSamplesNotYetAvailable);
    ASSERT_EQ(DAQmxStopTask(task), 0);
    // A continuous acquisition has no record to take again.
    clocked(task, 1000, DAQmx_Val_ContSamps, 10);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorRetriggeringInvalidForGivenSettings);
    ASSERT_EQ(DAQmxResetTrigAttribute(task, DAQmx_StartTrig_Retriggerable), 0);
    EXPECT_EQ(DAQmxStartTask(task), 0) << extendedError();
}

// A finite generation of ten samples (1 V to 10 V) put out again at each edge after the last
// one has come; between the generations the output holds the last sample.
TEST_F(TriggerTest, ARetriggerableGenerationPutsItsSamplesOutAtEachLaterEdge) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "triggers": {"PFI2": {"type": "line", "line": "Dev1/port0/line3"}}}]})");
    Task ao;
    addAo(ao, "Dev1/ao0");
    clocked(ao, 1000, DAQmx_Val_FiniteSamps, 10);
    ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(ao, "PFI2", DAQmx_Val_Rising), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(ao, DAQmx_StartTrig_Retriggerable, bool32{1}), 0)
        << extendedError();
    std::vector<double> data(10);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<double>(i + 1);
    ASSERT_EQ(DAQmxWriteAnalogF64(ao, 10, 0, 0.0, DAQmx_Val_GroupByScanNumber, data.data(), nullptr,
                                  nullptr),
              0);
    ASSERT_EQ(DAQmxStartTask(ao), 0) << extendedError();
    auto valueAfter = [](double seconds) {
        advance(seconds);
        double v = 0;
        EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &v), 0);
        return v;
    };
    pulseAfter(0.0045);                  // tick 5: the first generation
    EXPECT_EQ(valueAfter(0.004), 5.0);   // 9.5 ms: sample 4
    pulseAfter(0.0);                     // 9.5 ms: while it generates
    EXPECT_EQ(valueAfter(0.010), 10.0);  // 20.5 ms: held
    pulseAfter(0.004);                   // 24.5 ms: again from tick 25
    EXPECT_EQ(valueAfter(0.002), 3.0);   // 27.5 ms: sample 2
    EXPECT_EQ(valueAfter(0.02), 10.0);
    uInt64 generated = 0;
    ASSERT_EQ(DAQmxGetWriteTotalSampPerChanGenerated(ao, &generated), 0);
    EXPECT_EQ(generated, 20u);
    bool32 done = 1;
    ASSERT_EQ(DAQmxIsTaskDone(ao, &done), 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(DAQmxStopTask(ao), 0) << "no warning: it was waiting for the next trigger";
}

TEST_F(TriggerTest, AnalogEdgeAndWindowFireAtTheFirstSampleThatMeetsThem) {
    // A ramp in volts: 0.01 V per tick from -5 V, so level L is reached at tick (L + 5) * 100.
    const char* ramp = R"({"type": "ramp", "start": -5, "step": 0.01, "period": 1000})";
    // The same ramp starting just below 1 V: a plain edge fires at once, one with hysteresis
    // only after the signal has gone down by the hysteresis (the wrap at tick 401).
    const char* late = R"({"type": "ramp", "start": -5, "step": 0.01, "period": 1000,
                           "tickOffset": 599})";
    struct Case {
        const char* what;
        const char* signal;
        int32 type;
        int32 slopeOrWhen;
        double a, b;  // level and hysteresis, or top and bottom
        long tick;
    };
    const Case cases[] = {
        {"rising", ramp, DAQmx_Val_AnlgEdge, DAQmx_Val_Rising, 1.0, 0, 600},
        {"falling", ramp, DAQmx_Val_AnlgEdge, DAQmx_Val_Falling, 1.0, 0, 1000},  // at the wrap
        {"rising just below", late, DAQmx_Val_AnlgEdge, DAQmx_Val_Rising, 1.0, 0, 1},
        {"rising with hysteresis", late, DAQmx_Val_AnlgEdge, DAQmx_Val_Rising, 1.0, 0.5, 1001},
        {"entering", ramp, DAQmx_Val_AnlgWin, DAQmx_Val_EnteringWin, 2.0, 1.0, 600},
        {"leaving", ramp, DAQmx_Val_AnlgWin, DAQmx_Val_LeavingWin, 2.0, 1.0, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setSignal("Dev1/ai0", c.signal);
        setSignal("Dev1/ai1", R"({"type": "ramp"})");
        Task task;
        addAi(task, "Dev1/ai0:1");
        clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
        ASSERT_EQ(DAQmxSetStartTrigType(task, c.type), 0);
        if (c.type == DAQmx_Val_AnlgEdge) {
            ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigSrc(task, "Dev1/ai0"), 0);
            ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigSlope(task, c.slopeOrWhen), 0);
            ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigLvl(task, c.a), 0);
            ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigHyst(task, c.b), 0);
        } else {
            ASSERT_EQ(DAQmxSetAnlgWinStartTrigSrc(task, "Dev1/ai0"), 0);
            ASSERT_EQ(DAQmxSetAnlgWinStartTrigWhen(task, c.slopeOrWhen), 0);
            ASSERT_EQ(DAQmxSetAnlgWinStartTrigTop(task, c.a), 0);
            ASSERT_EQ(DAQmxSetAnlgWinStartTrigBtm(task, c.b), 0);
        }
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(static_cast<double>(c.tick) / 1000.0);
        EXPECT_EQ(available(task), 0u);
        advance(0.010);
        EXPECT_EQ(available(task), 10u);
        auto data = read(task, 1, 2);
        EXPECT_EQ(tickOf(data[1]), c.tick);
    }
}

TEST_F(TriggerTest, LevelsOutsideTheChannelRangeAreRefused) {
    Task task;
    addAi(task, "Dev1/ai0", -1, 1);
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxSetStartTrigType(task, DAQmx_Val_AnlgEdge), 0);
    ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigSrc(task, "Dev1/ai0"), 0);
    // The level is checked against the channel's own range of -1 to 1 V when it is set, and the
    // refusal leaves the property usable for the valid 0.5 that follows.
    EXPECT_EQ(DAQmxSetAnlgEdgeStartTrigLvl(task, 1.5), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("Maximum Value: 1.0"), std::string::npos);
    EXPECT_EQ(DAQmxSetAnlgEdgeStartTrigLvl(task, 0.5), 0);
    EXPECT_EQ(DAQmxSetAnlgEdgeStartTrigHyst(task, -0.1), DAQmxErrorInvalidAttributeValue);
    // Narrowing the range leaves the stored level of 0.5 outside it. Both setters succeed, and the
    // mismatch is reported by the next call that verifies the task. The maximum goes first, which
    // keeps it above the minimum at every step.
    ASSERT_EQ(DAQmxSetAIMax(task, "Dev1/ai0", 0.1), 0);
    ASSERT_EQ(DAQmxSetAIMin(task, "Dev1/ai0", -0.1), 0);
    double rate = 0;
    EXPECT_EQ(DAQmxGetSampClkRate(task, &rate), DAQmxErrorInvalidAttributeValue);
    // Sets source, slope and level in one call. 0.05 lies within the new range of -0.1 to 0.1, so
    // the task verifies again.
    EXPECT_EQ(DAQmxCfgAnlgEdgeStartTrig(task, "Dev1/ai0", DAQmx_Val_Rising, 0.05), 0);
    EXPECT_EQ(DAQmxGetSampClkRate(task, &rate), 0);

    ASSERT_EQ(DAQmxSetStartTrigType(task, DAQmx_Val_AnlgWin), 0);
    EXPECT_EQ(DAQmxGetSampClkRate(task, &rate), DAQmxErrorRouteSourceNotFound);  // no source yet
    ASSERT_EQ(DAQmxSetAnlgWinStartTrigSrc(task, "Dev1/ai0"), 0);
    // Top and bottom are set one at a time, so a top below the bottom cannot be refused here; each
    // value is within the range. Verification compares the two and blames the bottom.
    ASSERT_EQ(DAQmxSetAnlgWinStartTrigTop(task, -0.05), 0);
    ASSERT_EQ(DAQmxSetAnlgWinStartTrigBtm(task, 0.05), 0);
    EXPECT_EQ(DAQmxGetSampClkRate(task, &rate), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("Property: DAQmx_AnlgWin_StartTrig_Btm"), std::string::npos);
}

TEST_F(TriggerTest, MultiplexedDevicesWantTheTriggerChannelFirst) {
    Task x, dsa;
    addAi(x, "Dev1/ai0:1");
    clocked(x, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxSetStartTrigType(x, DAQmx_Val_AnlgEdge), 0);
    // ai1 is second in the scan list. The setter accepts it, and the order is checked when the
    // task is verified, here by reading the rate and by committing.
    ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigSrc(x, "Dev1/ai1"), 0);
    double rate = 0;
    EXPECT_EQ(DAQmxGetSampClkRate(x, &rate), DAQmxErrorAnalogTrigChanNotFirstInScanList);
    EXPECT_EQ(DAQmxTaskControl(x, DAQmx_Val_Task_Commit),
              DAQmxErrorAnalogTrigChanNotFirstInScanList);
    ASSERT_EQ(DAQmxSetAnlgEdgeStartTrigSrc(x, "Dev1/ai0"), 0);
    EXPECT_EQ(DAQmxGetSampClkRate(x, &rate), 0);

    // The ramp reaches 0 V at (0 + 5) * 100 = tick 500. At 400 ms the trigger has not fired, and
    // at 600 ms there are 600 - 500 = 100 samples.
    setSignal("Dev4/ai3", R"({"type": "ramp", "start": -5, "step": 0.01, "period": 1000})");
    addAi(dsa, "Dev4/ai0:1");
    clocked(dsa, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxCfgAnlgEdgeStartTrig(dsa, "Dev4/ai3", DAQmx_Val_Rising, 0.0), 0);
    ASSERT_EQ(DAQmxStartTask(dsa), 0);  // any channel of the device, also outside the task
    advance(0.4);
    EXPECT_EQ(available(dsa), 0u);
    advance(0.2);
    EXPECT_EQ(available(dsa), 100u);  // 0 V is reached at tick 500
}

TEST_F(TriggerTest, ARefusedSourceLeavesTheStartTriggerAsItWas) {
    Task task;
    addAi(task, "Dev2/ai0");
    // This call sets the trigger type along with its source. When the source is refused the type
    // must still be None, so a failed call may not leave the task waiting for a trigger.
    EXPECT_EQ(DAQmxCfgDigEdgeStartTrig(task, "PFI16", DAQmx_Val_Rising),
              DAQmxErrorRouteSourceNotFound);
    EXPECT_NE(extendedError().find("PFI16"), std::string::npos) << extendedError();
    // Starts with a value that is no trigger type, so the check fails if the getter writes
    // nothing.
    int32 type = -1;
    EXPECT_EQ(DAQmxGetStartTrigType(task, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_None);

    EXPECT_EQ(DAQmxCfgDigEdgeStartTrig(task, "RTSI7", DAQmx_Val_Falling), 0);
    EXPECT_EQ(DAQmxGetStartTrigType(task, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_DigEdge);
    int32 edge = 0;
    EXPECT_EQ(DAQmxGetTrigAttribute(task, DAQmx_DigEdge_StartTrig_Edge, &edge), 0);
    EXPECT_EQ(edge, DAQmx_Val_Falling);
}

TEST_F(TriggerTest, DevicesWithoutAnAnalogTriggerRefuseIt) {
    Task m;
    addAi(m, "Dev2/ai0");
    // The type property exists on this device with fewer choices, so the analog type is an invalid
    // value. The level below belongs only to analog triggers, so there the property itself is not
    // supported.
    EXPECT_EQ(DAQmxSetStartTrigType(m, DAQmx_Val_AnlgEdge), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("Possible Values: DAQmx_Val_None, DAQmx_Val_DigEdge"),
              std::string::npos);
    EXPECT_EQ(DAQmxSetAnlgEdgeStartTrigLvl(m, 0.0), DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxSetStartTrigType(m, DAQmx_Val_DigEdge), 0);
    // The type may be chosen before the source, but a digital edge without a source does not pass
    // verification.
    EXPECT_EQ(DAQmxTaskControl(m, DAQmx_Val_Task_Verify), DAQmxErrorRouteSourceNotFound);
    EXPECT_EQ(DAQmxSetDigEdgeStartTrigSrc(m, "PFI16"), DAQmxErrorRouteSourceNotFound);
    EXPECT_EQ(DAQmxSetDigEdgeStartTrigSrc(m, "RTSI7"), 0);
    EXPECT_EQ(DAQmxSetDigEdgeStartTrigEdge(m, 5), DAQmxErrorInvalidAttributeValue);
    // Disabling brings the type back to None although a source has been set.
    EXPECT_EQ(DAQmxDisableStartTrig(m), 0);
    int32 type = 0;
    EXPECT_EQ(DAQmxGetStartTrigType(m, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_None);
}

TEST_F(TriggerTest, ExportsRouteToTerminalsAndTwoExportsCannotDriveOne) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    EXPECT_EQ(DAQmxSetExportedStartTrigOutputTerm(task, "PFI1"), 0);
    // The long and short names mean the same terminal, so the conflict is found however it is
    // written. Within one task it is reported by the setter, and the failed call leaves the export
    // free to go elsewhere.
    EXPECT_EQ(DAQmxSetExportedSampClkOutputTerm(task, "/Dev1/PFI1"),
              DAQmxErrorResourcesInUseForRoute);
    EXPECT_EQ(DAQmxSetExportedSampClkOutputTerm(task, "PFI2"), 0);
    EXPECT_EQ(DAQmxSetExportedAIConvClkOutputTerm(task, "PFI2"), DAQmxErrorResourcesInUseForRoute);
    EXPECT_EQ(DAQmxSetExportedAIConvClkOutputTerm(task, "PFI99"),
              DAQmxErrorRouteDestinationNotFound);
    EXPECT_EQ(DAQmxSetExportedAIConvClkOutputTerm(task, "RTSI3"), 0);
    // Committing claims the terminals for this task, which is what the output task below runs
    // into.
    ASSERT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Commit), 0);

    Task other;
    addAi(other, "Dev2/ai0");  // another device has its own PFI1
    EXPECT_EQ(DAQmxSetExportedStartTrigOutputTerm(other, "PFI1"), 0);
    EXPECT_EQ(DAQmxTaskControl(other, DAQmx_Val_Task_Commit), 0);
    Task ao;
    addAo(ao, "Dev1/ao0");
    // The setter sees only its own task and accepts PFI1. The clash with the committed input task
    // appears at commit, and once the export is reset the same task can commit.
    EXPECT_EQ(DAQmxSetExportedSampClkOutputTerm(ao, "PFI1"), 0);
    EXPECT_EQ(DAQmxTaskControl(ao, DAQmx_Val_Task_Commit), DAQmxErrorResourcesInUseForRoute);
    EXPECT_EQ(DAQmxResetExportedSampClkOutputTerm(ao), 0);
    EXPECT_EQ(DAQmxTaskControl(ao, DAQmx_Val_Task_Commit), 0);
    // The convert clock belongs to analog input, so an output task has no such export whatever the
    // terminal.
    EXPECT_EQ(DAQmxSetExportedAIConvClkOutputTerm(ao, "PFI5"),
              DAQmxErrorAttributeNotSupportedInTaskContext);

    for (const char* ch : {"Dev3/ai0", "Dev4/ai0"}) {
        SCOPED_TRACE(ch);
        Task none;
        addAi(none, ch);
        // A reset would be harmless if the property existed, so the error shows that these devices
        // have no such export.
        EXPECT_EQ(DAQmxResetExportedSampClkOutputTerm(none),
                  DAQmxErrorAttributeNotSupportedInTaskContext);
        EXPECT_EQ(DAQmxResetExportedAIConvClkOutputTerm(none),
                  DAQmxErrorAttributeNotSupportedInTaskContext);
    }
    Task usb;
    addAi(usb, "Dev3/ai0");
    EXPECT_EQ(DAQmxResetExportedStartTrigOutputTerm(usb),
              DAQmxErrorAttributeNotSupportedInTaskContext);
}

}  // namespace
}  // namespace daqmxtest
