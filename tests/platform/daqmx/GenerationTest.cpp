// Clocked generation without regeneration on the manual clock: buffer space, generated counts,
// running dry, the start trigger and the loopback of generated samples into AI.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

// Drives buffered analog output through one cycle: configure the task, fill its buffer, start it,
// move the clock, then compare free space, generated count and output voltage. The helpers keep no
// state of their own, so what carries over from step to step lives in the driver's task and the
// simulated system. Order matters: the buffer size is set before the first write, and data is
// written before the start, which an empty buffer refuses. Tests that load their own system do so
// before creating tasks. At 1 kHz one sample lasts 1 ms, so advance(0.1) stands for 100 samples.
class GenerationTest : public DaqmxTest {
  protected:
    // A continuous generation on `channel` with a buffer of `buffer` samples at 1 kHz.
    static void prepare(TaskHandle task, const char* channel, uInt32 buffer) {
        addAo(task, channel);
        // A fatal assertion leaves just this helper, not the calling test, which then goes on with
        // a half-configured task.
        ASSERT_EQ(DAQmxSetBufOutputBufSize(task, buffer), 0);
        // Without regeneration a sample is output once and then frees its place, which is why
        // space grows with the clock and a dry buffer is an error.
        ASSERT_EQ(DAQmxSetWriteRegenMode(task, DAQmx_Val_DoNotAllowRegen), 0);
        // The explicit buffer size wins over the 1000 samples given here: with a buffer of 100, a
        // write of 50 leaves 50 free.
        clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    }
    // Writes `data` by scan to a task of `channels` channels.
    static int32 write(TaskHandle task, const std::vector<double>& data, int32* written = nullptr,
                       bool32 autoStart = 0, int channels = 1) {
        int32 n = 0;
        // The count is per channel, so 100 values for 2 channels are 50 scans; the size should be
        // a multiple of the channel count. The zero timeout makes a full buffer fail at once,
        // since nothing moves the manual clock during the call.
        int32 s = DAQmxWriteAnalogF64(task, static_cast<int32>(data.size()) / channels, autoStart,
                                      0.0, DAQmx_Val_GroupByScanNumber, data.data(), &n, nullptr);
        // Stored on failure too, because a write that runs out of space still reports how many
        // scans it took.
        if (written) *written = n;
        return s;
    }
    static uInt32 space(TaskHandle task) {
        uInt32 n = 0;
        // A fatal assertion needs a void function, so a failed query is recorded and the helper
        // still returns a number.
        EXPECT_EQ(DAQmxGetWriteSpaceAvail(task, &n), 0) << extendedError();
        return n;
    }
    static uInt64 generated(TaskHandle task) {
        uInt64 n = 0;
        EXPECT_EQ(DAQmxGetWriteTotalSampPerChanGenerated(task, &n), 0) << extendedError();
        return n;
    }
    // Dev1/ao0 wired to Dev1/ai0; load it before making the tasks.
    static void loadLoopbackSystem() {
        loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                       "wiring": [{"from": "Dev1/ao0", "to": "Dev1/ai0"}]})");
    }
    // Both started at 1 kHz: the output from -5 V in 1500 steps of 0.01 V, the input continuous.
    static void startLoopback(TaskHandle ao, TaskHandle ai) {
        prepare(ao, "Dev1/ao0", 2000);
        addAi(ai, "Dev1/ai0");
        clocked(ai, 1000, DAQmx_Val_ContSamps, 5000);
        // The last value is -5 + 1499 * 0.01 = 9.99 V, just inside the 10 V range, and 1500
        // samples fit the buffer of 2000.
        ASSERT_EQ(write(ao, steps(1500, -5.0)), 0);
        // Both starts happen at the same manual clock time, so input sample k lines up with output
        // sample k.
        ASSERT_EQ(DAQmxStartTask(ao), 0);
        ASSERT_EQ(DAQmxStartTask(ai), 0);
    }
    static std::vector<double> steps(size_t n, double from = 0.0, double step = 0.01) {
        std::vector<double> v(n);
        // Computed from the index instead of by repeated addition, so rounding errors don't pile
        // up over long runs.
        for (size_t i = 0; i < n; ++i) v[i] = from + step * static_cast<double>(i);
        return v;
    }
};

TEST_F(GenerationTest, SpaceAndGeneratedCountFollowTheClock) {
    Task task;
    prepare(task, "Dev2/ao0", 1000);
    EXPECT_EQ(space(task), 1000u);
    ASSERT_EQ(write(task, steps(300)), 0);
    EXPECT_EQ(space(task), 700u);
    EXPECT_EQ(generated(task), 0u);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.1);
    EXPECT_EQ(generated(task), 100u);
    // 1000 places less 300 written plus 100 already generated.
    EXPECT_EQ(space(task), 800u);
    ASSERT_EQ(write(task, steps(800)), 0);
    EXPECT_EQ(space(task), 0u);
    int32 written = 0;
    EXPECT_EQ(write(task, steps(10), &written), DAQmxErrorSamplesCanNotYetBeWritten);
    EXPECT_EQ(written, 0);
    // Five periods free five places, so the next write of ten takes five and still returns the
    // error. A caller has to look at the count as well as the status.
    advance(0.005);
    EXPECT_EQ(write(task, steps(10), &written), DAQmxErrorSamplesCanNotYetBeWritten);
    EXPECT_EQ(written, 5);
}

TEST_F(GenerationTest, XSeriesReportsTheWholeBufferFreeUntilTheGenerationStarts) {
    Task task;
    prepare(task, "Dev1/ao0", 1000);
    ASSERT_EQ(write(task, steps(300)), 0);
    // The 300 samples are in the buffer although the full 1000 are reported free. The next write
    // shows the real room: it takes 700 of 800.
    EXPECT_EQ(space(task), 1000u);
    int32 written = 0;
    EXPECT_EQ(write(task, steps(800), &written), DAQmxErrorSamplesCanNotYetBeWritten);
    EXPECT_EQ(written, 700);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // Once running, the report matches the contents: 0 at first, then 250 after 250 ms.
    EXPECT_EQ(space(task), 0u);
    advance(0.25);
    EXPECT_EQ(space(task), 250u);
}

TEST_F(GenerationTest, ABufferThatRunsDryStopsWithTheDevicesEndOfDataStatus) {
    loadSystem(R"({"devices": [{"name": "X", "productType": "PCIe-6351"},
                               {"name": "M", "productType": "PCI-6221"},
                               {"name": "AO", "productType": "PCI-6733"},
                               {"name": "cDAQ1Mod4", "productType": "NI 9263"}]})");
    struct Case {
        const char* channel;
        int32 status;
    };
    // The same event, a continuous generation out of data, gives a different status on each of
    // these four devices.
    const Case cases[] = {{"X/ao0", DAQmxErrorGenStoppedToPreventRegenOfOldSamples},
                          {"M/ao1", DAQmxErrorDACUnderflow},
                          {"AO/ao7", DAQmxErrorOnboardMemUnderflow},
                          {"cDAQ1Mod4/ao3", DAQmxErrorOnboardMemUnderflowVariant}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        Task task;
        prepare(task, c.channel, 1000);
        ASSERT_EQ(write(task, steps(300)), 0);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        // At exactly 300 ms the 300 samples are out and the task is still healthy. The error comes
        // 1 ms later, when sample 301 is due and missing.
        advance(0.3);
        EXPECT_EQ(generated(task), 300u);
        bool32 done = 0;
        EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
        advance(0.001);
        EXPECT_EQ(DAQmxIsTaskDone(task, &done), c.status);
        uInt32 free = 0;
        // Called directly because space() expects success. The error sticks to status, space and
        // write calls, while the generated count can still be read.
        EXPECT_EQ(DAQmxGetWriteSpaceAvail(task, &free), c.status);
        EXPECT_EQ(write(task, steps(10)), c.status);
        EXPECT_EQ(generated(task), 300u);
        // The first stop hands over the error and clears it, so the second one succeeds.
        EXPECT_EQ(DAQmxStopTask(task), c.status);
        EXPECT_EQ(DAQmxStopTask(task), 0);
        ASSERT_EQ(write(task, steps(10)), 0);  // a fresh buffer after the stop
        ASSERT_EQ(DAQmxStartTask(task), 0);
        EXPECT_EQ(generated(task), 0u);
    }
}

TEST_F(GenerationTest, StartWantsDataAndCountsAreForBufferedOutputOnly) {
    Task task, onDemand, ai;
    prepare(task, "Dev1/ao0", 100);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorWriteBufferEmptyAtStart);
    // One sample gets past the empty-buffer check but is too little for the first transfer to the
    // device, which has its own error.
    ASSERT_EQ(write(task, {1.0}), 0);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition);
    addAo(onDemand, "Dev1/ao1");
    addAi(ai, "Dev1/ai0");
    uInt32 free = 0;
    uInt64 total = 0;
    // The casts give the list one element type; Task objects would otherwise be the elements.
    // Untimed output and input tasks get the same refusal.
    for (TaskHandle t : {static_cast<TaskHandle>(onDemand), static_cast<TaskHandle>(ai)}) {
        EXPECT_EQ(DAQmxGetWriteSpaceAvail(t, &free),
                  DAQmxErrorAttrNotSupportedForNonBufferedOutput);
        EXPECT_EQ(DAQmxGetWriteTotalSampPerChanGenerated(t, &total),
                  DAQmxErrorAttrNotSupportedForNonBufferedOutput);
    }
    EXPECT_EQ(DAQmxSetBufOutputBufSize(ai, 10), DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxSetWriteRegenMode(task, 5), DAQmxErrorInvalidAttributeValue);
}

TEST_F(GenerationTest, AChannelAddedAfterAWriteStartsAFreshBuffer) {
    Task task;
    prepare(task, "Dev2/ao0", 100);
    ASSERT_EQ(write(task, steps(50)), 0);
    addAo(task, "Dev2/ao1");
    // Adding the channel dropped the 50 samples written for one channel, so the start finds an
    // empty buffer.
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorWriteBufferEmptyAtStart);
    std::vector<double> scans;
    for (int i = 0; i < 50; ++i) {
        scans.push_back(1.0 + i * 0.01);
        scans.push_back(-1.0 - i * 0.01);
    }
    int32 written = 0;
    ASSERT_EQ(write(task, scans, &written, 0, 2), 0);
    EXPECT_EQ(written, 50);
    EXPECT_EQ(space(task), 50u);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // Sample 10 goes out at 10 ms, so at 10.5 ms the outputs hold 1.0 + 10 * 0.01 = 1.10 and its
    // negative. The half period keeps the check off a sample edge.
    advance(0.0105);
    double a = 0, b = 0;
    ASSERT_EQ(DAQmxSimGetAOValue("Dev2/ao0", &a), 0);
    ASSERT_EQ(DAQmxSimGetAOValue("Dev2/ao1", &b), 0);
    EXPECT_NEAR(a, 1.10, 1e-12);
    EXPECT_NEAR(b, -1.10, 1e-12);
}

// Written values beyond the DAC range are clipped with the driver's warning, wherever in a
// write they stand; values within it are output as written.
TEST_F(GenerationTest, BufferedValuesBeyondTheRangeAreClippedWithAWarning) {
    struct Case {
        std::size_t at;
        double value;
        int32 status;
        double output;
    };
    // Positions inside a vector step, in a write's last few values, and in range.
    const Case cases[] = {{37, 12.0, DAQmxWarningSampValCoercedToMax, 10.0},
                          {98, -11.0, DAQmxWarningSampValCoercedToMin, -10.0},
                          {99, 9.5, 0, 9.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Task task;
        prepare(task, "Dev2/ao0", 1000);
        std::vector<double> data = steps(100);
        // The other values end at 0.99 V, so this one alone can cause the warning.
        data[c.at] = c.value;
        EXPECT_EQ(write(task, data), c.status);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        // Half a period after the sample goes out: position 37 is checked at 37.5 ms. Position 99
        // is checked at 99.5 ms, before the 100 samples run out.
        advance((static_cast<double>(c.at) + 0.5) / 1000.0);
        double output = 0;
        ASSERT_EQ(DAQmxSimGetAOValue("Dev2/ao0", &output), 0);
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(GenerationTest, AnOutputBufferBeyondMemoryIsRefused) {
    Task task;
    // Setting the huge size succeeds; the refusal comes with the first write, and a smaller size
    // makes the same task usable again.
    prepare(task, "Dev1/ao0", 0xFFFFFFFFu);
    EXPECT_EQ(write(task, steps(10)), DAQmxErrorPALMemoryFull);
    EXPECT_NE(extendedError().find("Property: DAQmx_Buf_Output_BufSize"), std::string::npos);
    ASSERT_EQ(DAQmxSetBufOutputBufSize(task, 1000), 0);
    EXPECT_EQ(write(task, steps(10)), 0);

    Task sized;  // no buffer size: the samples per channel of the timing size it
    addAo(sized, "Dev1/ao0:1");
    // Two channels of 2^63 samples make 2^64, which wraps to zero in 64 bits, so the size
    // calculation has to catch overflow as well as plain lack of memory.
    clocked(sized, 1000, DAQmx_Val_ContSamps, uInt64{1} << 63);
    EXPECT_EQ(write(sized, steps(20), nullptr, 0, 2), DAQmxErrorPALMemoryFull);
}

TEST_F(GenerationTest, FiniteGenerationEndsAfterItsSamples) {
    Task task;
    addAo(task, "Dev1/ao0");
    clocked(task, 2000, DAQmx_Val_FiniteSamps, 100);
    ASSERT_EQ(write(task, steps(100), nullptr, 1), 0);  // auto start after the write
    // Starts as true so that the check for false proves the call stored a result.
    bool32 done = 1;
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
    EXPECT_FALSE(done);
    // 100 samples at 2 kHz last 50 ms. Past that a finite task is done without an error, and the
    // output keeps its last value, 0.99 V.
    advance(0.06);
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(generated(task), 100u);
    double last = 0;
    EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &last), 0);
    EXPECT_NEAR(last, 0.99, 1e-12);
}

TEST_F(GenerationTest, GeneratedSamplesFeedTheLoopbackWiring) {
    loadLoopbackSystem();
    Task ao, ai;
    startLoopback(ao, ai);
    // One 16-bit code over 20 V is about 0.3 mV. A 10 mV step is some 33 codes, so a shift by a
    // single sample would fail.
    const double lsb = 20.0 / 65536;
    for (int round = 0; round < 3; ++round) {
        advance(0.4);
        auto data = read(ai, 400, 1);
        ASSERT_EQ(data.size(), 400u);
        for (int k = 0; k < 400; ++k)
            ASSERT_NEAR(data[k], -5.0 + 0.01 * (round * 400 + k), lsb) << round << " " << k;
    }
    advance(0.4);  // the buffer ran dry at 1500: the output holds its last value
    auto tail = read(ai, 400, 1);
    // This read covers samples 1200 to 1599: index 250 is sample 1450, still generated, and index
    // 350 is 1550, past the end, so it shows sample 1499.
    EXPECT_NEAR(tail[250], -5.0 + 0.01 * 1450, lsb);
    EXPECT_NEAR(tail[350], -5.0 + 0.01 * 1499, lsb);
}

// An input that reads its samples late, after the generation was stopped, still sees what the
// output held at each sample's time.
TEST_F(GenerationTest, ALateReadSeesTheStoppedGenerationsSamples) {
    loadLoopbackSystem();
    Task ao, ai;
    startLoopback(ao, ai);
    advance(1.0);
    ASSERT_EQ(DAQmxStopTask(ao), 0);
    float64 held = 0;
    ASSERT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &held), 0);
    advance(0.5);

    const double lsb = 20.0 / 65536;
    auto data = read(ai, 1500, 1);
    ASSERT_EQ(data.size(), 1500u);
    // The 20 samples around the stop at 1000 are left out, so the test doesn't fix which side of
    // the stop an edge sample falls on.
    for (int k = 0; k < 990; ++k) ASSERT_NEAR(data[k], -5.0 + 0.01 * k, lsb) << k;
    for (int k = 1010; k < 1500; ++k) ASSERT_NEAR(data[k], held, lsb) << k;
}

TEST_F(GenerationTest, ADigitalStartTriggerHoldsTheGenerationBack) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "triggers": {"PFI0": {"type": "pulse", "delay": 0.05}}}]})");
    Task task;
    prepare(task, "Dev1/ao0", 1000);
    ASSERT_EQ(DAQmxSetStartTrigType(task, DAQmx_Val_DigEdge), 0);
    ASSERT_EQ(DAQmxSetDigEdgeStartTrigSrc(task, "PFI0"), 0);
    ASSERT_EQ(write(task, steps(500)), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.04);
    EXPECT_EQ(generated(task), 0u);
    // 100 ms after the start and 50 ms after the trigger pulse, so 50 samples are out.
    advance(0.06);
    EXPECT_EQ(generated(task), 50u);
}

TEST_F(GenerationTest, TheIdleBehaviourDecidesWhatStaysOnTheOutputAfterTheStop) {
    for (int32 idle : {DAQmx_Val_MaintainExistingValue, DAQmx_Val_ZeroVolts}) {
        Task task;
        prepare(task, "Dev1/ao1", 100);
        ASSERT_EQ(DAQmxSetAOIdleOutputBehavior(task, "Dev1/ao1", idle), 0);
        ASSERT_EQ(write(task, steps(100, 1.0)), 0);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(0.05);
        ASSERT_EQ(DAQmxStopTask(task), 0);
        double value = -1;
        ASSERT_EQ(DAQmxSimGetAOValue("Dev1/ao1", &value), 0);
        // Sample 50 was put out at tick 50, the moment of the stop.
        EXPECT_NEAR(value, idle == DAQmx_Val_ZeroVolts ? 0.0 : 1.50, 1e-12) << idle;
    }
}

// The input reads, at each of its ticks, what the output put out at that moment: 0 V before the
// first generation, then each generation's sample of that tick, and after a stop the sample
// that was on the output when it stopped, however late the input is read.
TEST_F(GenerationTest, TheInputSeesWhatWasOutputAtEveryTickAroundTwoGenerations) {
    loadLoopbackSystem();
    Task ai;
    addAi(ai, "Dev1/ai0");
    clocked(ai, 1000, DAQmx_Val_ContSamps, 5000);
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    advance(0.010);
    {
        Task first;
        prepare(first, "Dev1/ao0", 2000);
        ASSERT_EQ(write(first, steps(100, -5.0)), 0);
        ASSERT_EQ(DAQmxStartTask(first), 0);  // sample k at 10 + k ms
        advance(0.0205);
        ASSERT_EQ(DAQmxStopTask(first), 0);  // during sample 20
    }
    advance(0.0095);
    Task second;  // 10 samples from 40 ms on, then the last one stays
    addAo(second, "Dev1/ao0");
    clocked(second, 1000, DAQmx_Val_FiniteSamps, 10);
    ASSERT_EQ(write(second, steps(10, 2.0)), 0);
    ASSERT_EQ(DAQmxStartTask(second), 0);
    advance(0.015);
    std::vector<double> expected;
    for (int k = 0; k < 55; ++k)
        expected.push_back(k < 10    ? 0.0
                           : k <= 30 ? -5.0 + 0.01 * (k - 10)
                           : k < 40  ? -5.0 + 0.01 * 20
                                     : 2.0 + 0.01 * std::min(k - 40, 9));
    const auto seen = read(ai, 55, 1);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_NEAR(seen[k], expected[k], 0.002) << "tick " << k;
}

}  // namespace
}  // namespace daqmxtest
