// Clocked acquisition on the manual clock: exact counts, finite and continuous runs, overflow,
// time-outs, sample layout and the ramp that proves no sample is lost or repeated.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

// Starts clocked input tasks, moves the clock by a known number of sample periods and checks the
// available count, the data and the status. Time passes only through advance() while the clock is
// manual, so a read can't gain samples by waiting and counts are exact. Reads consume what they
// return, so later counts depend on earlier reads in the same test. done() expects a healthy task;
// where an error is expected, the driver is called directly.
class StreamTest : public DaqmxTest {
  protected:
    static bool done(TaskHandle task) {
        bool32 d = 0;
        EXPECT_EQ(DAQmxIsTaskDone(task, &d), 0) << extendedError();
        return d != 0;
    }
};

TEST_F(StreamTest, FiniteAcquisitionDeliversExactCountsAndEnds) {
    for (double rate : {1000.0, 48000.0, 250000.0}) {
        SCOPED_TRACE(rate);
        Task task;
        addAi(task, "Dev1/ai0:1");
        clocked(task, rate, DAQmx_Val_FiniteSamps, 1000);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        EXPECT_EQ(available(task), 0u);
        // Dividing by the rate makes this 250 sample periods whatever the rate.
        advance(250 / rate);
        EXPECT_EQ(available(task), 250u);
        EXPECT_FALSE(done(task));
        // Counts are per channel but the data holds both channels, so 100 samples give 200 values.
        EXPECT_EQ(read(task, 100, 2).size(), 200u);
        EXPECT_EQ(available(task), 150u);
        // Far longer than the run needs: acquisition ends at 1000 samples, of which 900 are
        // unread.
        advance(10.0);
        EXPECT_EQ(available(task), 900u);
        EXPECT_TRUE(done(task));
        EXPECT_EQ(read(task, DAQmx_Val_Auto, 2).size(), 1800u);
        int32 status = 0;
        EXPECT_TRUE(read(task, 1, 2, &status).empty());
        // The finite run is over and drained, so this is a final error, unlike the not-yet status
        // of a running task.
        EXPECT_EQ(status, DAQmxErrorSamplesWillNeverBeAvailable);
        EXPECT_EQ(DAQmxStopTask(task), 0);
    }
}

TEST_F(StreamTest, FiniteTaskStartsAgainAfterStopAndStart) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 100);
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(0.05);
        EXPECT_EQ(available(task), 50u);
        // The first run is cut short at 50 of 100 samples with 50 unread. The next run again
        // counts 50 after 50 ms, so nothing is carried over.
        if (run == 0) {
            EXPECT_EQ(DAQmxStopTask(task), DAQmxWarningStoppedBeforeDone);
            continue;
        }
        advance(0.05);
        EXPECT_TRUE(done(task));
        EXPECT_EQ(read(task, 100, 1).size(), 100u);
        EXPECT_EQ(DAQmxStopTask(task), 0);
    }
}

TEST_F(StreamTest, RampContinuesAcrossManyReadsWithoutLossOrRepeat) {
    setSignal("Dev1/ai0", R"({"type": "ramp"})");
    setSignal("Dev1/ai1", R"({"type": "ramp", "tickOffset": 1000})");
    Task task;
    addAi(task, "Dev1/ai0:1");
    clocked(task, 100000, DAQmx_Val_ContSamps, 200000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // Runs on across the reads, so one lost or repeated sample would shift the comparisons after
    // it.
    long expected = 0;
    for (int i = 0; i < 300; ++i) {
        // 123 periods at 100 kHz; 300 rounds give 36900 samples per channel.
        advance(0.00123);
        int32 n = static_cast<int32>(available(task));
        auto data = read(task, n, 2);
        ASSERT_EQ(data.size(), static_cast<size_t>(2 * n));
        for (int32 s = 0; s < n; ++s, ++expected) {
            ASSERT_EQ(tickOf(data[2 * s]), expected % 65536) << "sample " << expected;
            ASSERT_EQ(tickOf(data[2 * s + 1]), (expected + 1000) % 65536);
        }
    }
    EXPECT_EQ(expected, std::lround(300 * 0.00123 * 100000));
}

TEST_F(StreamTest, GroupByChannelPutsEachChannelsRunAfterTheOther) {
    setSignal("Dev1/ai0", R"({"type": "ramp"})");
    setSignal("Dev1/ai1", R"({"type": "dc", "value": 5.0})");
    Task task;
    addAi(task, "Dev1/ai0:1");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.004);
    auto data = read(task, 4, 2, nullptr, 0, DAQmx_Val_GroupByChannel);
    ASSERT_EQ(data.size(), 8u);
    // Values 0 to 3 are the first channel and 4 to 7 the second. 5 V falls exactly on a code.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(tickOf(data[s]), s);
        EXPECT_DOUBLE_EQ(data[4 + s], 5.0);
    }
}

TEST_F(StreamTest, ReadTimesOutWithTheSamplesItGot) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.03);
    int32 status = 0;
    // The 30 samples acquired so far are handed over together with the error, and they count as
    // read.
    EXPECT_EQ(read(task, 100, 1, &status, 0.01).size(), 30u);
    EXPECT_EQ(status, DAQmxErrorSamplesNotYetAvailable);
    EXPECT_NE(extendedError().find("Samples Read: 30"), std::string::npos);
    advance(0.1);
    // 130 samples acquired less the 30 from the failed read leaves exactly these 100, so the
    // automatic read after it finds none.
    EXPECT_EQ(read(task, 100, 1).size(), 100u);
    EXPECT_EQ(read(task, DAQmx_Val_Auto, 1).size(), 0u);  // continuous: what is there
}

TEST_F(StreamTest, UnreadSamplesAreOverwrittenWhenTheBufferIsFull) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 2000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(2.0);
    EXPECT_EQ(read(task, 2000, 1).size(), 2000u);
    // 10001 samples arrive, one more than the buffer holds, and a single overwritten sample is
    // enough to fail the read.
    advance(10.001);  // the buffer is 10000 samples at this rate
    int32 status = 0;
    EXPECT_TRUE(read(task, 10, 1, &status).empty());
    EXPECT_EQ(status, DAQmxErrorSamplesNoLongerAvailable);
    bool32 d = 0;
    EXPECT_EQ(DAQmxIsTaskDone(task, &d), DAQmxErrorSamplesNoLongerAvailable);
    // The stop itself succeeds after the overflow, and a restart begins with an empty, healthy
    // buffer.
    EXPECT_EQ(DAQmxStopTask(task), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(0.01);
    EXPECT_EQ(read(task, 10, 1).size(), 10u);
}

TEST_F(StreamTest, AReadOfAStoppedClockedTaskStartsItForTheRead) {
    Task task, other;
    addAi(task, "Dev1/ai0");
    addAi(other, "Dev1/ai1");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 10);
    int32 status = 0;
    // The read starts the task itself, but with a zero timeout and a standing clock it returns
    // without data.
    EXPECT_EQ(read(task, 10, 1, &status, 0.0).size(), 0u);  // nothing acquired yet
    EXPECT_EQ(status, DAQmxErrorSamplesNotYetAvailable);
    // This task uses the same device, so it could not start if the read had left the first one
    // running.
    EXPECT_EQ(DAQmxStartTask(other), 0);  // and the read let go of the device again
}

TEST_F(StreamTest, MultiplexedChannelsAreSampledOneConvertPeriodApart) {
    const char* sine = R"({"type": "sine", "amplitude": 8, "frequency": 50})";
    for (const char* dev : {"Dev2", "Dev4"}) {
        SCOPED_TRACE(dev);
        std::string ch0 = std::string(dev) + "/ai0", ch1 = std::string(dev) + "/ai1";
        setSignal(ch0.c_str(), sine);
        setSignal(ch1.c_str(), sine);
        Task task;
        addAi(task, (ch0 + ":1").c_str());
        clocked(task, 10000, DAQmx_Val_FiniteSamps, 100);
        bool multiplexed = std::string(dev) == "Dev2";
        if (multiplexed) {
            // At 100 kHz conversions are 10 us apart, which is the 1e-5 s skew expected of the
            // second channel below.
            ASSERT_EQ(DAQmxSetAIConvRate(task, 100e3), 0);
        }
        double start = 0;
        ASSERT_EQ(DAQmxSimGetClockTime(&start), 0);
        ASSERT_EQ(DAQmxStartTask(task), 0);
        advance(0.01);
        auto data = read(task, 100, 2);
        // One step of a 16-bit converter for the first device and of a 24-bit one (2^24 codes) for
        // the second.
        double lsb = 20.0 / (multiplexed ? 65536 : 16777216);
        for (int s = 0; s < 100; s += 7) {
            double t = start + s / 10000.0;
            EXPECT_NEAR(data[2 * s], 8 * std::sin(2 * M_PI * 50 * t), lsb);
            double skew = multiplexed ? 1e-5 : 0.0;
            // Near its zero crossings the sine moves about 2500 V/s, or 25 mV in 10 us, far above
            // the tolerance, so a wrong skew would fail.
            EXPECT_NEAR(data[2 * s + 1], 8 * std::sin(2 * M_PI * 50 * (t + skew)), lsb);
        }
    }
}

TEST_F(StreamTest, UnpacedClockHasSamplesAsSoonAsTheyAreRead) {
    ASSERT_EQ(DAQmxSimSetClockMode(DAQmxSim_Clock_Unpaced), 0);
    setSignal("Dev1/ai0", R"({"type": "ramp"})");
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1e6, DAQmx_Val_ContSamps, 100000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    for (int i = 0; i < 5; ++i) {
        auto data = read(task, 50000, 1);
        ASSERT_EQ(data.size(), 50000u);
        // Reads follow on without a gap although the clock was not advanced; the third begins at
        // 100000 % 65536 = 34464.
        EXPECT_EQ(tickOf(data.front()), (i * 50000) % 65536);
    }
    Task finite;
    addAi(finite, "Dev1/ai1");
    clocked(finite, 1000, DAQmx_Val_FiniteSamps, 500);
    // Both tasks need the same device's input, so the first is stopped before the second starts.
    ASSERT_EQ(DAQmxStopTask(task), 0);
    ASSERT_EQ(DAQmxStartTask(finite), 0);
    // 500 samples at 1 kHz would take half a second on a paced clock; here the run is complete at
    // once.
    EXPECT_TRUE(done(finite));
}

TEST_F(StreamTest, AvailableCountsAreForAiTasksAndBadReadArgumentsAreRefused) {
    Task ao, ai;
    addAo(ao, "Dev1/ao0");
    uInt32 n = 0;
    EXPECT_EQ(DAQmxGetReadAvailSampPerChan(ao, &n), DAQmxErrorAttributeNotSupportedInTaskContext);
    addAi(ai, "Dev1/ai0");
    clocked(ai, 1000, DAQmx_Val_ContSamps, 1000);
    EXPECT_EQ(DAQmxGetReadAvailSampPerChan(ai, nullptr), DAQmxErrorNULLPtr);
    double data[4];
    int32 got = 0;
    // These argument checks apply before the task is started: a count of -2, a fill mode of 2 and
    // a null array are refused.
    EXPECT_EQ(DAQmxReadAnalogF64(ai, -2, 0, 1, data, 4, &got, nullptr),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxReadAnalogF64(ai, 1, 0, 2, data, 4, &got, nullptr),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxReadAnalogF64(ai, 1, 0, 1, nullptr, 4, &got, nullptr), DAQmxErrorNULLPtr);
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    // 1000 samples are waiting, so the refusal is due to the four-value array being too small for
    // five.
    advance(1);
    EXPECT_EQ(DAQmxReadAnalogF64(ai, 5, 0, 1, data, 4, &got, nullptr),
              DAQmxErrorReadBufferTooSmall);
}

}  // namespace
}  // namespace daqmxtest
