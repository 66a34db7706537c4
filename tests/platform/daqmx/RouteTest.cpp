// Internal terminals and routes on the manual clock: which names a task takes as trigger and
// clock sources, the device's terminal list, tasks that run in step with another engine's
// trigger or clock on a wired AO->AI pair, and routes made with DAQmxConnectTerms or exports.
#include <cmath>
#include <cstring>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

// One step is about ten codes of a 16-bit converter spanning 20 V (0.305 mV each), so rounding a
// read voltage to the nearest step finds its sample and not a neighbour. Starting from kFrom,
// samples 0 to 999 lie between -5 V and about -2 V, well clear of the 0 V that marks an output not
// yet started.
constexpr double kStep = 0.003;  // volts between the generated samples
constexpr double kFrom = -5.0;

// The output writes a staircase in which each voltage stands for its own index, and the wire
// carries it to the input. The indexes read back therefore show at which input tick the output
// began and whether the two ever slipped. Tests prepare both tasks, join them by a clock or
// trigger name, start them, and move time on with advance().
class RouteTest : public DaqmxTest {
  protected:
    static constexpr const char* kSystem =
        R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"},
                        {"name": "Dev2", "productType": "PCIe-6351"}],
            "wiring": [{"from": "Dev1/ao0", "to": "Dev1/ai0"}]})";
    // The system is loaded after the base set-up so that this configuration is the one in force.
    // The wire from ao0 to ai0 is what samplesSeen() relies on; Dev2 only supplies names that
    // belong to another device.
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(kSystem);
    }
    // A continuous generation on Dev1/ao0 of 3000 steps of kStep from kFrom, not started.
    static void prepareOutput(TaskHandle ao, double rate, const char* clock = "") {
        addAo(ao, "Dev1/ao0");
        clocked(ao, rate, DAQmx_Val_ContSamps, 3000, clock);
        // Without regeneration the 3000 samples go out once, so an index seen at the input cannot
        // come from a second pass over the data. It also limits a test to 3000 output ticks, which
        // is 3 s at 1000 S/s.
        ASSERT_EQ(DAQmxSetWriteRegenMode(ao, DAQmx_Val_DoNotAllowRegen), 0);
        std::vector<double> data(3000);
        for (size_t i = 0; i < data.size(); ++i) data[i] = kFrom + kStep * static_cast<double>(i);
        int32 written = 0;
        ASSERT_EQ(DAQmxWriteAnalogF64(ao, 3000, 0, 0.0, DAQmx_Val_GroupByScanNumber, data.data(),
                                      &written, nullptr),
                  0)
            << extendedError();
    }
    static void prepareInput(TaskHandle ai, double rate, const char* clock = "") {
        addAi(ai, "Dev1/ai0");
        clocked(ai, rate, DAQmx_Val_ContSamps, 10000, clock);
    }
    static void triggerOn(TaskHandle task, const char* terminal) {
        // A failing ASSERT returns from this helper only, not from the test that called it, and it
        // needs a void function. The helpers that return a value use EXPECT for that reason.
        ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(task, terminal, DAQmx_Val_Rising), 0) << extendedError();
    }
    // Which generated sample each input sample saw (-1: none, 0 V before the generation).
    static std::vector<long> samplesSeen(TaskHandle ai, int32 count) {
        std::vector<long> seen;
        for (double v : read(ai, count, 1)) {
            // -4.997 V gives (-4.997 + 5) / 0.003 = 1, and the rounding absorbs the converter's
            // error. The check for 0 V has to decide first: by the formula alone 0 V would come
            // out as sample 1667.
            const double k = (v - kFrom) / kStep;
            seen.push_back(std::abs(v) < 1e-3 ? -1 : std::lround(k));
        }
        return seen;
    }
    static uInt64 generated(TaskHandle ao) {
        // Asking for the count consumes nothing, so a test can compare it before and after a step.
        // If the call fails the result is 0, but the EXPECT has then already failed the test.
        uInt64 n = 0;
        EXPECT_EQ(DAQmxGetWriteTotalSampPerChanGenerated(ao, &n), 0) << extendedError();
        return n;
    }
    static std::string text(TaskHandle task, int32 attribute) {
        // The zeroed buffer makes a failed call return an empty string instead of stray bytes.
        char buffer[256] = {};
        EXPECT_EQ(DAQmxGetTrigAttribute(task, attribute, buffer, sizeof buffer), 0)
            << extendedError();
        return buffer;
    }
    // counting(0, 3) is {0, 1, 2}: what samplesSeen() returns when the output's sample 0 fell on
    // the first input tick compared and no tick was lost or doubled.
    static std::vector<long> counting(long from, size_t n) {
        std::vector<long> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = from + static_cast<long>(i);
        return v;
    }
};

// A name without a device is completed with the task's own device, letter case is ignored, and the
// read-back gives the full name in one spelling. The trigger call itself refuses a bad name,
// unlike the sample clock source in the next test, which is judged at verify.
TEST_F(RouteTest, TriggerSourcesAreTheDevicesTerminalsWithOrWithoutTheDevice) {
    struct Case {
        const char* source;
        int32 status;
        const char* readBack;
    };
    const Case cases[] = {
        {"ao/StartTrigger", 0, "/Dev1/ao/StartTrigger"},
        {"/Dev1/ao/SampleClock", 0, "/Dev1/ao/SampleClock"},
        {"/dev1/AO/starttrigger", 0, "/Dev1/ao/StartTrigger"},
        {"20MHzTimebase", 0, "/Dev1/20MHzTimebase"},
        {"Ctr3InternalOutput", 0, "/Dev1/Ctr3InternalOutput"},
        {"di/SampleClock", 0, "/Dev1/di/SampleClock"},
        {"ai/StartTrigger", DAQmxErrorRouteSourceNotFound, ""},  // the task's own
        {"/Dev2/ao/StartTrigger", DAQmxErrorRouteSourceNotFound, ""},
        {"Ctr4InternalOutput", DAQmxErrorRouteSourceNotFound, ""},
        {"ao/Nothing", DAQmxErrorRouteSourceNotFound, ""},
        {"40MHzTimebase", DAQmxErrorRouteSourceNotFound, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Each row gets a new task, so a source accepted in one row cannot be what a later row
        // reads back.
        Task ai;
        prepareInput(ai, 1000);
        EXPECT_EQ(DAQmxCfgDigEdgeStartTrig(ai, c.source, DAQmx_Val_Rising), c.status);
        // A refused source leaves no name to compare, so the readBack column counts only for
        // accepted rows.
        if (c.status == 0) {
            EXPECT_EQ(text(ai, DAQmx_DigEdge_StartTrig_Src), c.readBack);
        }
    }
}

// The input's own sample clock cannot be its source, and this system offers no route from Dev2's
// clock to Dev1. Setting the attribute and passing the name to the timing call must lead to the
// same verdict for each row.
TEST_F(RouteTest, SampleClockSourcesTakeAnotherEnginesClockOrATimebase) {
    struct Case {
        const char* source;
        int32 status;
    };
    const Case cases[] = {{"ao/SampleClock", 0},
                          {"/Dev1/100kHzTimebase", 0},
                          {"Ctr0InternalOutput", 0},
                          {"ai/SampleClock", DAQmxErrorRouteSourceNotFound},
                          {"/Dev2/ao/SampleClock", DAQmxErrorRouteSourceNotFound}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        Task ai;
        addAi(ai, "Dev1/ai0");
        ASSERT_EQ(DAQmxCfgSampClkTiming(ai, "", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 100),
                  0);
        // Either way of setting the source takes any name; one the device cannot route is
        // refused when verifying.
        ASSERT_EQ(DAQmxSetTimingAttribute(ai, DAQmx_SampClk_Src, c.source), 0);
        EXPECT_EQ(DAQmxTaskControl(ai, DAQmx_Val_Task_Verify), c.status);
        // Takes the name away again, so that the second verdict comes from the name passed to the
        // timing call and not from the attribute set above.
        ASSERT_EQ(DAQmxResetTimingAttribute(ai, DAQmx_SampClk_Src), 0);
        ASSERT_EQ(
            DAQmxCfgSampClkTiming(ai, c.source, 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 100),
            0);
        EXPECT_EQ(DAQmxTaskControl(ai, DAQmx_Val_Task_Verify), c.status);
    }
}

TEST_F(RouteTest, TheTerminalListNamesTheInternalTerminals) {
    char list[8192] = {};
    ASSERT_EQ(DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_Terminals, list, sizeof list), 0)
        << extendedError();
    // With a comma and space in front and a comma behind, the first and last entries look like
    // those in the middle. Searching for a space, the name and a comma then matches whole names
    // only: a search for PFI1 would not be satisfied by PFI10.
    const std::string terminals = std::string(", ") + list + ",";
    for (const char* name :
         {"/Dev1/PFI0", "/Dev1/RTSI7", "/Dev1/ai/StartTrigger", "/Dev1/ai/SampleClock",
          "/Dev1/ai/ConvertClock", "/Dev1/ao/StartTrigger", "/Dev1/ao/SampleClock",
          "/Dev1/do/SampleClock", "/Dev1/20MHzTimebase", "/Dev1/100kHzTimebase",
          "/Dev1/Ctr0InternalOutput", "/Dev1/Ctr3InternalOutput"})
        EXPECT_NE(terminals.find(std::string(" ") + name + ","), std::string::npos) << name;
    // The counters end at 3, which agrees with the trigger test, where Ctr3InternalOutput is
    // accepted and Ctr4InternalOutput refused.
    EXPECT_EQ(terminals.find("Ctr4"), std::string::npos);
}

TEST_F(RouteTest, AnOutputOnTheInputsSampleClockPutsOutSampleKAtItsTickK) {
    // 30 kHz is no whole number of nanoseconds a tick: a clock rebuilt from rounded times
    // would slip by one now and then.
    Task ao, ai;
    prepareOutput(ao, 30000, "/Dev1/ai/SampleClock");
    prepareInput(ai, 30000);
    // The output goes first and waits on a clock that is not running yet, so the input's very
    // first tick is also the output's first. Started later it would begin part-way through the
    // input's record, as in the next test.
    ASSERT_EQ(DAQmxStartTask(ao), 0) << extendedError();
    advance(0.01);
    EXPECT_EQ(generated(ao), 0u);  // no input, no clock
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    // The 100 MHz timebase divided by 3333 gives 30003 S/s for the 30000 asked. 50 ms then hold
    // 1500.15 periods, so 1500 samples are out, half of what was written, and the output does not
    // run dry.
    advance(0.05);
    EXPECT_EQ(samplesSeen(ai, 1000), counting(0, 1000));
    EXPECT_EQ(generated(ao), 1500u);  // the input's ticks in 50 ms at 30003 S/s
    // Without the input's clock the output stops where it was.
    ASSERT_EQ(DAQmxStopTask(ai), 0);
    const uInt64 atStop = generated(ao);
    advance(0.05);
    EXPECT_EQ(generated(ao), atStop);
}

TEST_F(RouteTest, AnOutputStartedOnARunningInputsClockBeginsAtItsNextTick) {
    Task ao, ai;
    prepareInput(ai, 1000);
    prepareOutput(ao, 1000, "ai/SampleClock");
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    // The extra half tick puts the output's start clearly between two input ticks. Input samples 0
    // to 10 were taken at 0 to 10 ms and saw 0 V, which makes the 11 entries of -1. Sample 11, at
    // 11 ms, sees the output's sample 0, and 30 - 11 = 19 indexes follow.
    advance(0.0105);
    ASSERT_EQ(DAQmxStartTask(ao), 0);
    advance(0.03);
    auto seen = samplesSeen(ai, 30);
    EXPECT_EQ(std::vector<long>(seen.begin(), seen.begin() + 11), std::vector<long>(11, -1));
    EXPECT_EQ(std::vector<long>(seen.begin() + 11, seen.end()), counting(0, 19));
}

TEST_F(RouteTest, StartTriggersOfAnotherEngineStartTheTaskOnTheSameTick) {
    struct Case {
        const char* name;
        bool inputFollows;  // else the output waits for the input's start trigger
    };
    for (const Case c :
         {Case{"input on ao/StartTrigger", true}, Case{"output on ai/StartTrigger", false}}) {
        SCOPED_TRACE(c.name);
        Task ao, ai;
        prepareOutput(ao, 1000);
        prepareInput(ai, 1000);
        // The same steps serve both directions: the follower is the task with the trigger, the
        // leader the one whose start gives the edge. The follower must be armed first, because an
        // edge that comes earlier is missed.
        TaskHandle follower = c.inputFollows ? TaskHandle(ai) : TaskHandle(ao);
        TaskHandle leader = c.inputFollows ? TaskHandle(ao) : TaskHandle(ai);
        triggerOn(follower, c.inputFollows ? "/Dev1/ao/StartTrigger" : "ai/StartTrigger");
        ASSERT_EQ(DAQmxStartTask(follower), 0) << extendedError();
        // 20.3 ms is not a whole number of ticks, so a follower that had wrongly started by itself
        // would tick 0.3 ms away from the leader. Nothing may have been acquired or generated by
        // this point.
        advance(0.0203);
        EXPECT_EQ(c.inputFollows ? available(ai) : generated(ao), 0u);
        ASSERT_EQ(DAQmxStartTask(leader), 0);
        advance(0.04);
        EXPECT_EQ(generated(ao), 40u);
        EXPECT_EQ(samplesSeen(ai, 40), counting(0, 40));
    }
}

// 3000 S/s is 3000.03 S/s on the 100 MHz timebase, tick 1 at 333330 ns, where the tick counted
// from the rate lands a hair below 1: every task on the clock has its sample from that
// nanosecond on, and none a nanosecond before.
TEST_F(RouteTest, InputsAndOutputsOnOneClockCountTheSameTicks) {
    Task ao, ai, di;
    prepareOutput(ao, 3000, "/Dev1/ai/SampleClock");
    prepareInput(ai, 3000);
    ASSERT_EQ(DAQmxCreateDIChan(di, "Dev1/port0", "", DAQmx_Val_ChanForAllLines), 0);
    clocked(di, 3000, DAQmx_Val_ContSamps, 1000, "/Dev1/ai/SampleClock");
    ASSERT_EQ(DAQmxStartTask(ao), 0) << extendedError();
    ASSERT_EQ(DAQmxStartTask(di), 0) << extendedError();
    // The input starts last because its sample clock drives the other two tasks. They have to be
    // armed before the first tick or they would count fewer ticks than the input.
    ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
    uInt32 word[4] = {};
    uint64_t diRead = 0;
    // Each pair holds the time to add and the total number of ticks expected after it. 33333
    // timebase cycles of 10 ns make the period of 333330 ns, so the first step stops one
    // nanosecond short and the second supplies it.
    for (const auto& [after, ticks] : {std::pair{333329e-9, 0u}, std::pair{1e-9, 1u}}) {
        SCOPED_TRACE(ticks);
        advance(after);
        EXPECT_EQ(available(ai), ticks);
        EXPECT_EQ(generated(ao), ticks);
        int32 got = -1;
        ASSERT_EQ(
            DAQmxReadDigitalU32(di, -1, 0.0, DAQmx_Val_GroupByChannel, word, 4, &got, nullptr), 0)
            << extendedError();
        // A digital read of -1 samples takes what is there and removes it from the buffer, so the
        // amounts are added up. The input is never read here, which lets available() stand for its
        // total.
        diRead += static_cast<uint64_t>(got);
        EXPECT_EQ(diRead, ticks);
    }
}

TEST_F(RouteTest, AStartTriggerThatCameBeforeTheTaskWasArmedIsMissed) {
    Task ao, ai;
    prepareOutput(ao, 1000);
    prepareInput(ai, 1000);
    triggerOn(ai, "ao/StartTrigger");
    // This is the reverse of the order the other trigger tests use. The output's start gives one
    // edge, at 0 ms; the input is armed at 10 ms and waits for another that does not come. Had it
    // started, 100 ms would have brought 100 samples.
    ASSERT_EQ(DAQmxStartTask(ao), 0);
    advance(0.01);
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    advance(0.1);
    EXPECT_EQ(available(ai), 0u);
}

// The output starts at 30.5 ms: the input's reference trigger comes at its next tick, 31, and
// keeps the ten ticks before it, when the output was still at 0 V.
TEST_F(RouteTest, AReferenceTriggerOnAnotherEnginesSignalFiresWithIt) {
    struct Case {
        const char* name;
        const char* source;
        bool exported;  // the output exports its start trigger to the source
    };
    for (const Case c : {Case{"start trigger", "/Dev1/ao/StartTrigger", false},
                         Case{"sample clock", "ao/SampleClock", false},
                         Case{"exported to a line", "/Dev1/PFI4", true}}) {
        SCOPED_TRACE(c.name);
        loadSystem(kSystem);  // the output at 0 V again
        Task ao, ai;
        prepareOutput(ao, 1000);
        // The export is set up before the output starts, so that the line already carries the
        // signal when the start edge happens.
        if (c.exported) {
            ASSERT_EQ(DAQmxExportSignal(ao, DAQmx_Val_StartTrigger, c.source), 0)
                << extendedError();
        }
        addAi(ai, "Dev1/ai0");
        clocked(ai, 1000, DAQmx_Val_FiniteSamps, 40);
        ASSERT_EQ(DAQmxCfgDigEdgeRefTrig(ai, c.source, DAQmx_Val_Rising, 10), 0) << extendedError();
        ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
        // By now the input has taken samples 0 to 30, yet none are offered for reading: a task
        // with a reference trigger holds its pretrigger samples back until the trigger arrives.
        advance(0.0305);
        EXPECT_EQ(available(ai), 0u);
        ASSERT_EQ(DAQmxStartTask(ao), 0);
        advance(0.1);
        ASSERT_EQ(available(ai), 40u);
        // The ten pretrigger samples are ticks 21 to 30, and 40 - 10 = 30 follow from tick 31. The
        // output's sample 0 goes out at 30.5 ms and holds until 31.5 ms, so tick 31 reads index 0
        // and each later tick the next index.
        std::vector<long> want(10, -1);
        for (long k : counting(0, 30)) want.push_back(k);
        EXPECT_EQ(samplesSeen(ai, 40), want);
    }
}

// The input's reference trigger comes with its start (the terminal has no source) once its ten
// pretrigger samples are in, at tick 10: the output started by it puts out its sample k there.
TEST_F(RouteTest, AnOutputStartedByTheInputsReferenceTriggerBeginsAtIt) {
    Task ao, ai;
    prepareOutput(ao, 1000);
    triggerOn(ao, "/Dev1/ai/ReferenceTrigger");
    addAi(ai, "Dev1/ai0");
    clocked(ai, 1000, DAQmx_Val_FiniteSamps, 40);
    ASSERT_EQ(DAQmxCfgDigEdgeRefTrig(ai, "PFI1", DAQmx_Val_Rising, 10), 0) << extendedError();
    ASSERT_EQ(DAQmxStartTask(ao), 0) << extendedError();
    ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
    advance(0.05);
    // With the trigger at tick 10 and ten samples kept before it, the record begins at tick 0.
    // Ticks 0 to 9 see 0 V, and index 0 at tick 10 shows that the output starts on the trigger
    // tick itself and not one later.
    std::vector<long> want(10, -1);
    for (long k : counting(0, 30)) want.push_back(k);
    EXPECT_EQ(samplesSeen(ai, 40), want);
}

TEST_F(RouteTest, ATimebaseClocksTheTaskAtItsRate) {
    Task ai;
    addAi(ai, "Dev1/ai0");
    // The rate equals the timebase's frequency, so one sample is taken for each of its cycles: 10
    // ms at 100000 S/s give 1000.
    clocked(ai, 100000, DAQmx_Val_ContSamps, 100000, "100kHzTimebase");
    ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
    advance(0.01);
    EXPECT_EQ(available(ai), 1000u);
}

TEST_F(RouteTest, ConnectedAndExportedLinesCarryTheEnginesTrigger) {
    struct Case {
        const char* name;
        const char* line;
        bool connect;  // else the output exports its start trigger to the line
    };
    for (const Case c : {Case{"connected", "/Dev1/PFI3", true}, Case{"exported", "PFI4", false}}) {
        SCOPED_TRACE(c.name);
        Task ao, ai;
        prepareOutput(ao, 1000);
        prepareInput(ai, 1000);
        // A connection is made from two terminal names and needs no task, while an export is a
        // setting of the output task. The input only names the line, so both must start it in the
        // same way.
        if (c.connect)
            ASSERT_EQ(
                DAQmxConnectTerms("/Dev1/ao/StartTrigger", c.line, DAQmx_Val_DoNotInvertPolarity),
                0)
                << extendedError();
        else
            ASSERT_EQ(DAQmxExportSignal(ao, DAQmx_Val_StartTrigger, c.line), 0) << extendedError();
        triggerOn(ai, c.line);
        ASSERT_EQ(DAQmxStartTask(ai), 0);
        advance(0.0155);
        EXPECT_EQ(available(ai), 0u);
        ASSERT_EQ(DAQmxStartTask(ao), 0);
        advance(0.02);
        EXPECT_EQ(samplesSeen(ai, 20), counting(0, 20));
        // The connection was not made through either task, so it is removed explicitly with the
        // same pair of names. The check after the loop needs PFI3 without a source.
        if (c.connect) {
            ASSERT_EQ(DAQmxDisconnectTerms("/Dev1/ao/StartTrigger", c.line), 0) << extendedError();
        }
    }
    // Disconnected, the line is the system's again: a terminal with no source fires at once.
    Task ai;
    prepareInput(ai, 1000);
    triggerOn(ai, "PFI3");
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    advance(0.01);
    EXPECT_EQ(available(ai), 10u);
}

TEST_F(RouteTest, RoutesThatCannotBeMadeAreRefusedAndLeaveTheOthers) {
    // This route stays in place during the whole table. It occupies PFI1, so a different source is
    // refused there, while asking for the same route again succeeds.
    ASSERT_EQ(DAQmxConnectTerms("/Dev1/ai/StartTrigger", "/Dev1/PFI1", 0), 0) << extendedError();
    struct Case {
        const char* source;
        const char* destination;
        int32 modifiers;
        int32 status;
    };
    const Case cases[] = {
        {"/Dev1/ao/StartTrigger", "/Dev1/PFI1", 0, DAQmxErrorResourcesInUseForRoute},
        {"/Dev1/ai/StartTrigger", "/Dev1/PFI1", 0, 0},  // the same route again
        {"ai/StartTrigger", "/Dev1/PFI2", 0, DAQmxErrorRouteSourceNotFound},
        {"/Dev9/ai/StartTrigger", "/Dev1/PFI2", 0, DAQmxErrorRouteSourceNotFound},
        {"/Dev1/ai/Nothing", "/Dev1/PFI2", 0, DAQmxErrorRouteSourceNotFound},
        {"/Dev1/ai/StartTrigger", "/Dev1/ao/StartTrigger", 0, DAQmxErrorRouteDestinationNotFound},
        {"/Dev1/ai/StartTrigger", "/Dev2/PFI2", 0, DAQmxErrorRouteDestinationNotFound},
        {"/Dev1/ai/StartTrigger", "/Dev1/PFI99", 0, DAQmxErrorRouteDestinationNotFound},
        {"/Dev1/ai/StartTrigger", "/Dev1/PFI2", DAQmx_Val_InvertPolarity,
         DAQmxErrorInvalidAttributeValue},
    };
    // No task is involved that could supply a device, so "ai/StartTrigger" is refused here
    // although a trigger call accepts it. The destination has to be a line that exists on the
    // source's own device; an internal terminal does not qualify.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " to " + c.destination);
        EXPECT_EQ(DAQmxConnectTerms(c.source, c.destination, c.modifiers), c.status);
        if (c.status != 0) {
            EXPECT_NE(extendedError().find("Status Code"), std::string::npos);
        }
    }
    // Both ends must match an existing route: PFI1 is fed from the input's trigger, not the
    // output's, and PFI2 has no route because the rows that aimed at it were refused.
    EXPECT_EQ(DAQmxDisconnectTerms("/Dev1/ao/StartTrigger", "/Dev1/PFI1"),
              DAQmxErrorRouteSourceNotFound);
    EXPECT_EQ(DAQmxDisconnectTerms("/Dev1/ai/StartTrigger", "/Dev1/PFI2"),
              DAQmxErrorRouteSourceNotFound);
    EXPECT_EQ(DAQmxConnectTerms(nullptr, "/Dev1/PFI1", 0), DAQmxErrorNULLPtr);
    // The first route has survived the refused attempts. One disconnect ends it even though it was
    // connected twice, so repeated connections are not counted, and a second disconnect finds
    // nothing.
    EXPECT_EQ(DAQmxDisconnectTerms("/Dev1/ai/StartTrigger", "/Dev1/PFI1"), 0);
    EXPECT_EQ(DAQmxDisconnectTerms("/Dev1/ai/StartTrigger", "/Dev1/PFI1"),
              DAQmxErrorRouteSourceNotFound);
}

TEST_F(RouteTest, AClockExportedToALineClocksTheTasksOnThatLine) {
    Task ao, ai;
    prepareInput(ai, 1000);
    ASSERT_EQ(DAQmxExportSignal(ai, DAQmx_Val_SampleClock, "/Dev1/PFI5"), 0) << extendedError();
    // The output names only the line, not the input's clock, so it depends on the export made just
    // before. It is started first so that it catches tick 0.
    prepareOutput(ao, 1000, "/Dev1/PFI5");
    ASSERT_EQ(DAQmxStartTask(ao), 0) << extendedError();
    ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
    advance(0.02);
    EXPECT_EQ(samplesSeen(ai, 20), counting(0, 20));
    ASSERT_EQ(DAQmxStopTask(ai), 0);
    // PFI5 already carries this task's sample clock, and a line takes one signal, even when the
    // second comes from the same task.
    EXPECT_EQ(DAQmxExportSignal(ai, DAQmx_Val_StartTrigger, "PFI5"),
              DAQmxErrorResourcesInUseForRoute);
    EXPECT_EQ(DAQmxExportSignal(ai, 12345, "PFI6"), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("signalID"), std::string::npos);
}

// The generic calls reach every exported-signal attribute: the terminals through the same checks
// as their own entry points, and the sample clock's output behaviour.
TEST_F(RouteTest, TheGenericCallsReadSetAndResetTheExportedSignals) {
    Task ai;
    prepareInput(ai, 1000);
    auto term = [&](int32 attribute) {
        char buffer[64] = {};
        EXPECT_EQ(DAQmxGetExportedSignalAttribute(ai, attribute, buffer, sizeof buffer), 0)
            << extendedError();
        return std::string(buffer);
    };
    for (int32 attribute : {DAQmx_Exported_StartTrig_OutputTerm, DAQmx_Exported_SampClk_OutputTerm,
                            DAQmx_Exported_AIConvClk_OutputTerm}) {
        SCOPED_TRACE(attribute);
        EXPECT_EQ(term(attribute), "");
        ASSERT_EQ(DAQmxSetExportedSignalAttribute(ai, attribute, "PFI7"), 0) << extendedError();
        EXPECT_EQ(term(attribute), "/Dev1/PFI7");
        // A refused terminal must leave the earlier one in place, which the next read checks. The
        // reset at the end of the pass also frees PFI7 for the next attribute in the list.
        EXPECT_EQ(DAQmxSetExportedSignalAttribute(ai, attribute, "PFI99"),
                  DAQmxErrorRouteDestinationNotFound);
        EXPECT_EQ(term(attribute), "/Dev1/PFI7");
        ASSERT_EQ(DAQmxResetExportedSignalAttribute(ai, attribute), 0);
        EXPECT_EQ(term(attribute), "");
    }
    int32 behavior = 0;
    ASSERT_EQ(DAQmxGetExportedSignalAttribute(ai, DAQmx_Exported_SampClk_OutputBehavior, &behavior),
              0);
    EXPECT_EQ(behavior, DAQmx_Val_Pulse);
    ASSERT_EQ(
        DAQmxSetExportedSignalAttribute(ai, DAQmx_Exported_SampClk_OutputBehavior, DAQmx_Val_Level),
        0);
    // The value 42 is tried after Level has been set, so the following read can tell a refused
    // call that changes nothing from one that falls back to the default. Only the reset brings
    // Pulse back.
    EXPECT_EQ(DAQmxSetExportedSignalAttribute(ai, DAQmx_Exported_SampClk_OutputBehavior, 42),
              DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxGetExportedSignalAttribute(ai, DAQmx_Exported_SampClk_OutputBehavior, &behavior),
              0);
    EXPECT_EQ(behavior, DAQmx_Val_Level);
    ASSERT_EQ(DAQmxResetExportedSignalAttribute(ai, DAQmx_Exported_SampClk_OutputBehavior), 0);
    ASSERT_EQ(DAQmxGetExportedSignalAttribute(ai, DAQmx_Exported_SampClk_OutputBehavior, &behavior),
              0);
    EXPECT_EQ(behavior, DAQmx_Val_Pulse);
}

}  // namespace
}  // namespace daqmxtest
