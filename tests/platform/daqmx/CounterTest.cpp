// Counter outputs and inputs through the C API on the manual clock: pulse trains measured by
// counters wired to them, counts, encoders, buffered measurements, and the errors of each.
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

class CounterTest : public DaqmxTest {
  protected:
    // A pulse train on Dev1/ctr0 (its output pin is PFI12), started.
    static void startTrain(TaskHandle task, double freq, double duty, bool continuous = true) {
        ASSERT_EQ(DAQmxCreateCOPulseChanFreq(task, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low,
                                             0.0, freq, duty),
                  0)
            << extendedError();
        if (continuous) {
            ASSERT_EQ(DAQmxCfgImplicitTiming(task, DAQmx_Val_ContSamps, 1000), 0);
        }
        ASSERT_EQ(DAQmxStartTask(task), 0) << extendedError();
    }
    // One sample per measurement, from the first after the start.
    static void implicit(TaskHandle task) {
        ASSERT_EQ(DAQmxCfgImplicitTiming(task, DAQmx_Val_ContSamps, 1000), 0) << extendedError();
    }
    // Measures the periods of ctr0's output with ctr1, one sample a period, started.
    static void startPeriods(TaskHandle task) {
        ASSERT_EQ(
            DAQmxCreateCIPeriodChan(task, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds,
                                    DAQmx_Val_Rising, DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
            0);
        setTerm(task, DAQmx_CI_Period_Term, "/Dev1/Ctr0InternalOutput");
        implicit(task);
        ASSERT_EQ(DAQmxStartTask(task), 0) << extendedError();
    }
    // Counts the `edge` edges on `terminal` with `counter`, from 0 up.
    static void countEdges(TaskHandle task, const char* counter, const char* terminal,
                           int32 edge = DAQmx_Val_Rising) {
        ASSERT_EQ(DAQmxCreateCICountEdgesChan(task, counter, "", edge, 0, DAQmx_Val_CountUp), 0)
            << extendedError();
        setTerm(task, DAQmx_CI_CountEdges_Term, terminal);
    }
    static void setTerm(TaskHandle task, int32 attribute, const char* terminal) {
        ASSERT_EQ(DAQmxSetChanAttribute(task, "", attribute, terminal), 0) << extendedError();
    }
    static double readF64(TaskHandle task, int32* status = nullptr) {
        double value = -1;
        int32 s = DAQmxReadCounterScalarF64(task, 0.0, &value, nullptr);
        if (status)
            *status = s;
        else
            EXPECT_EQ(s, 0) << extendedError();
        return value;
    }
    // Moves the clock to half a millisecond past a whole one, so edges on a millisecond grid
    // fall clear of the moments a test looks at.
    static void alignToHalfMillisecond() {
        double now = 0;
        ASSERT_EQ(DAQmxSimGetClockTime(&now), 0);
        double ms = now * 1e3;
        advance((std::floor(ms) + 1.5 - ms) * 1e-3);
    }
};

// A 1 kHz train at 25 % duty, measured by counters wired to it: one through the internal
// output, one on the pin the output drives.
TEST_F(CounterTest, PulseTrainIsMeasuredExactlyByFrequencyAndPulseWidthTasks) {
    Task co, freq, width, pulse;
    ASSERT_EQ(DAQmxCreateCIFreqChan(freq, "Dev1/ctr1", "", 10, 10e3, DAQmx_Val_Hz, DAQmx_Val_Rising,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              0)
        << extendedError();
    ASSERT_EQ(DAQmxSetCIFreqTerm(freq, "", "/Dev1/Ctr0InternalOutput"), 0) << extendedError();
    ASSERT_EQ(DAQmxCreateCIPulseWidthChan(width, "Dev1/ctr2", "", 1e-6, 1.0, DAQmx_Val_Seconds,
                                          DAQmx_Val_Rising, nullptr),
              0)
        << extendedError();
    ASSERT_EQ(DAQmxSetCIPulseWidthTerm(width, "", "PFI12"), 0) << extendedError();
    ASSERT_EQ(DAQmxCreateCIPulseChanFreq(pulse, "Dev1/ctr3", "", 10, 10e3, DAQmx_Val_Hz), 0);
    setTerm(pulse, DAQmx_CI_Pulse_Freq_Term, "Ctr0InternalOutput");
    for (TaskHandle t : {(TaskHandle)freq, (TaskHandle)width, (TaskHandle)pulse}) {
        implicit(t);
        ASSERT_EQ(DAQmxStartTask(t), 0) << extendedError();
    }
    startTrain(co, 1000, 0.25);
    advance(0.0105);
    EXPECT_EQ(readF64(freq), 1000.0);
    EXPECT_EQ(readF64(width), 0.00025);
    double f = 0, duty = 0;
    ASSERT_EQ(DAQmxReadCtrFreqScalar(pulse, 0.0, &f, &duty, nullptr), 0) << extendedError();
    EXPECT_EQ(f, 1000.0);
    EXPECT_EQ(duty, 0.25);
}

// The internal timebases run without end: their edges far ahead are found without overflow.
TEST_F(CounterTest, InternalTimebasesAreMeasuredExactly) {
    for (auto [terminal, rate] : {std::pair{"100kHzTimebase", 100e3},
                                  {"20MHzTimebase", 20e6},
                                  {"/Dev1/100MHzTimebase", 100e6}}) {
        SCOPED_TRACE(terminal);
        Task ci;
        ASSERT_EQ(DAQmxCreateCIFreqChan(ci, "Dev1/ctr1", "", 10, 1e8, DAQmx_Val_Hz,
                                        DAQmx_Val_Rising, DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
                  0);
        setTerm(ci, DAQmx_CI_Freq_Term, terminal);
        implicit(ci);
        ASSERT_EQ(DAQmxStartTask(ci), 0);
        advance(0.001);
        EXPECT_EQ(readF64(ci), rate);
    }
}

TEST_F(CounterTest, PulseTimesAndTicksAreTheTrainsHalves) {
    Task co, time, ticks;
    ASSERT_EQ(DAQmxCreateCIPulseChanTime(time, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds), 0);
    setTerm(time, DAQmx_CI_Pulse_Time_Term, "/Dev1/Ctr0InternalOutput");
    ASSERT_EQ(DAQmxCreateCIPulseChanTicks(ticks, "Dev1/ctr2", "", "100MHzTimebase", 2, 1e8), 0)
        << extendedError();
    setTerm(ticks, DAQmx_CI_Pulse_Ticks_Term, "/Dev1/Ctr0InternalOutput");
    implicit(time);
    implicit(ticks);
    ASSERT_EQ(DAQmxStartTask(time), 0);
    ASSERT_EQ(DAQmxStartTask(ticks), 0);
    startTrain(co, 1000, 0.25);
    advance(0.0035);
    double high = 0, low = 0;
    ASSERT_EQ(DAQmxReadCtrTimeScalar(time, 0.0, &high, &low, nullptr), 0) << extendedError();
    EXPECT_EQ(high, 0.00025);
    EXPECT_EQ(low, 0.00075);
    uInt32 highTicks = 0, lowTicks = 0;
    ASSERT_EQ(DAQmxReadCtrTicksScalar(ticks, 0.0, &highTicks, &lowTicks, nullptr), 0);
    EXPECT_EQ(highTicks, 25000u);
    EXPECT_EQ(lowTicks, 75000u);
}

// Period, semi-period and two-edge separation of the same train, each as its own task.
TEST_F(CounterTest, TimeMeasurementsOfATrain) {
    struct Case {
        const char* what;
        int32 (*create)(TaskHandle);
        int32 terminal;
        double expected;
    } cases[] = {
        {"period",
         [](TaskHandle t) {
             return DAQmxCreateCIPeriodChan(t, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds,
                                            DAQmx_Val_Rising, DAQmx_Val_LowFreq1Ctr, 0.001, 4,
                                            nullptr);
         },
         DAQmx_CI_Period_Term, 0.001},
        {"falling pulse width",
         [](TaskHandle t) {
             return DAQmxCreateCIPulseWidthChan(t, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds,
                                                DAQmx_Val_Falling, nullptr);
         },
         DAQmx_CI_PulseWidth_Term, 0.00075},
        {"two-edge separation",
         [](TaskHandle t) {
             int32 s = DAQmxCreateCITwoEdgeSepChan(t, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds,
                                                   DAQmx_Val_Rising, DAQmx_Val_Falling, nullptr);
             if (s >= 0)
                 s = DAQmxSetChanAttribute(t, "", DAQmx_CI_TwoEdgeSep_SecondTerm, "/Dev1/PFI12");
             return s;
         },
         DAQmx_CI_TwoEdgeSep_FirstTerm, 0.00025},
        {"period in ticks",
         [](TaskHandle t) {
             return DAQmxCreateCIPeriodChan(t, "Dev1/ctr1", "", 1, 1e8, DAQmx_Val_Ticks,
                                            DAQmx_Val_Rising, DAQmx_Val_LowFreq1Ctr, 0.001, 4,
                                            nullptr);
         },
         DAQmx_CI_Period_Term, 100000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task co, ci;
        ASSERT_EQ(c.create(ci), 0) << extendedError();
        setTerm(ci, c.terminal, "/Dev1/PFI12");
        implicit(ci);
        ASSERT_EQ(DAQmxStartTask(ci), 0) << extendedError();
        startTrain(co, 1000, 0.25);
        advance(0.0025);
        EXPECT_EQ(readF64(ci), c.expected);
    }
}

TEST_F(CounterTest, SemiPeriodsAlternateBetweenTheHalves) {
    Task co, ci;
    ASSERT_EQ(DAQmxCreateCISemiPeriodChan(ci, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds, nullptr),
              0);
    setTerm(ci, DAQmx_CI_SemiPeriod_Term, "/Dev1/Ctr0InternalOutput");
    ASSERT_EQ(DAQmxCfgImplicitTiming(ci, DAQmx_Val_FiniteSamps, 4), 0) << extendedError();
    ASSERT_EQ(DAQmxStartTask(ci), 0);
    startTrain(co, 1000, 0.25);
    advance(0.0021);
    double data[4] = {};
    int32 read = 0;
    ASSERT_EQ(DAQmxReadCounterF64(ci, 4, 0.0, data, 4, &read, nullptr), 0) << extendedError();
    EXPECT_EQ(read, 4);
    EXPECT_EQ(data[0], 0.00025);
    EXPECT_EQ(data[1], 0.00075);
    EXPECT_EQ(data[2], 0.00025);
    EXPECT_EQ(data[3], 0.00075);
}

// One sample per period: what has completed is there, the rest times out with what was read.
TEST_F(CounterTest, ImplicitTimingGivesOneSamplePerMeasurement) {
    Task co, ci;
    ASSERT_EQ(DAQmxCreateCIFreqChan(ci, "Dev1/ctr1", "", 10, 10e3, DAQmx_Val_Hz, DAQmx_Val_Rising,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              0);
    setTerm(ci, DAQmx_CI_Freq_Term, "Ctr0InternalOutput");
    ASSERT_EQ(DAQmxCfgImplicitTiming(ci, DAQmx_Val_ContSamps, 100), 0);
    ASSERT_EQ(DAQmxStartTask(ci), 0);
    startTrain(co, 500, 0.5);
    advance(0.0071);  // rising edges at 0, 2, 4, 6 ms: three periods
    double data[5] = {0, 0, 0, 0, 0};
    int32 read = -1;
    EXPECT_EQ(DAQmxReadCounterF64(ci, 5, 0.0, data, 5, &read, nullptr),
              DAQmxErrorSamplesNotYetAvailable);
    EXPECT_EQ(read, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data[i], 500.0) << i;
    advance(0.002);
    ASSERT_EQ(DAQmxReadCounterF64(ci, 1, 0.0, data, 5, &read, nullptr), 0) << extendedError();
    EXPECT_EQ(read, 1);
}

TEST_F(CounterTest, EdgeCountsUpOrDownFromItsInitialCount) {
    struct Case {
        int32 direction;
        uInt32 initial;
        uInt32 expected;
    } cases[] = {{DAQmx_Val_CountUp, 0, 10},
                 {DAQmx_Val_CountDown, 100, 90},
                 {DAQmx_Val_CountDown, 4, 0xFFFFFFFA}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        Task co, ci;
        ASSERT_EQ(DAQmxCreateCICountEdgesChan(ci, "Dev1/ctr1", "", DAQmx_Val_Rising, c.initial,
                                              c.direction),
                  0);
        setTerm(ci, DAQmx_CI_CountEdges_Term, "/Dev1/PFI12");
        ASSERT_EQ(DAQmxStartTask(ci), 0);
        uInt32 count = 1;
        ASSERT_EQ(DAQmxReadCounterScalarU32(ci, 0.0, &count, nullptr), 0) << extendedError();
        EXPECT_EQ(count, c.initial);
        startTrain(co, 1000, 0.5);
        advance(0.0095);
        ASSERT_EQ(DAQmxReadCounterScalarU32(ci, 0.0, &count, nullptr), 0);
        EXPECT_EQ(count, c.expected);
    }
}

// A finite train of five pulses ends the task; a counter sees exactly five.
TEST_F(CounterTest, FiniteTrainStopsAfterItsPulses) {
    Task co, ci;
    countEdges(ci, "Dev1/ctr1", "/Dev1/Ctr0InternalOutput", DAQmx_Val_Falling);
    ASSERT_EQ(DAQmxStartTask(ci), 0);
    ASSERT_EQ(DAQmxCreateCOPulseChanTime(co, "Dev1/ctr0", "", DAQmx_Val_Seconds, DAQmx_Val_Low,
                                         0.001, 0.0005, 0.0005),
              0)
        << extendedError();
    ASSERT_EQ(DAQmxCfgImplicitTiming(co, DAQmx_Val_FiniteSamps, 5), 0);
    ASSERT_EQ(DAQmxStartTask(co), 0);
    bool32 done = 1;
    ASSERT_EQ(DAQmxIsTaskDone(co, &done), 0);
    EXPECT_FALSE(done);
    advance(0.0059);
    ASSERT_EQ(DAQmxIsTaskDone(co, &done), 0);
    EXPECT_FALSE(done);
    advance(0.0002);
    ASSERT_EQ(DAQmxIsTaskDone(co, &done), 0);
    EXPECT_TRUE(done);
    advance(0.01);
    uInt32 count = 0;
    ASSERT_EQ(DAQmxReadCounterScalarU32(ci, 0.0, &count, nullptr), 0);
    EXPECT_EQ(count, 5u);
}

// A write to a running train takes effect after the pulse under way.
TEST_F(CounterTest, WriteChangesARunningTrain) {
    Task co, ci;
    startPeriods(ci);
    startTrain(co, 1000, 0.5);
    advance(0.0023);
    ASSERT_EQ(DAQmxWriteCtrFreqScalar(co, 0, 0.0, 250, 0.5, nullptr), 0) << extendedError();
    advance(0.0085);  // 10.8 ms: the pulse begun at 2 ms kept its 1 ms; 3 and 7 ms start 4 ms
    double periods[4] = {};
    int32 read = 0;
    ASSERT_EQ(DAQmxReadCounterF64(ci, 4, 0.0, periods, 4, &read, nullptr), 0) << extendedError();
    EXPECT_EQ(periods[0], 0.001);
    EXPECT_EQ(periods[2], 0.001);
    EXPECT_EQ(periods[3], 0.004);
    double freq = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(co, "", DAQmx_CO_Pulse_Freq, &freq), 0);
    EXPECT_EQ(freq, 250.0);
}

// PFI0 is port1/line0: a counter counts the edges a DO task makes on it, on the same device or
// through the wiring from another device's port; a line nothing drives stays quiet.
TEST_F(CounterTest, EdgesADoTaskDrivesOnAPfiLineAreCounted) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"},
                               {"name": "Dev2", "productType": "PCIe-6351"}],
                   "wiring": [{"from": "Dev1/port2", "to": "Dev2/port1"}]})");
    struct Case {
        const char* what;
        const char* lines;
        const char* counter;
        const char* terminal;
        uInt32 edges;
    };
    const Case cases[] = {{"same line", "Dev1/port1/line0", "Dev1/ctr0", "/Dev1/PFI0", 4},
                          {"wired line", "Dev1/port2/line3", "Dev2/ctr0", "/Dev2/PFI3", 4},
                          {"other line", "Dev1/port1/line1", "Dev1/ctr1", "/Dev1/PFI0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task dout, ci;
        addLines(dout, c.lines, true);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(dout, 1, 1.0, 0, nullptr), 0);
        countEdges(ci, c.counter, c.terminal);
        ASSERT_EQ(DAQmxStartTask(ci), 0) << extendedError();
        for (int i = 0; i < 4; ++i) {
            advance(0.001);
            ASSERT_EQ(DAQmxWriteDigitalScalarU32(dout, 1, 1.0, 0xFF, nullptr), 0);
            advance(0.001);
            ASSERT_EQ(DAQmxWriteDigitalScalarU32(dout, 1, 1.0, 0, nullptr), 0);
        }
        uInt32 count = 99;
        ASSERT_EQ(DAQmxReadCounterScalarU32(ci, 0.0, &count, nullptr), 0) << extendedError();
        EXPECT_EQ(count, c.edges);
    }
}

// A 1 kHz train on ctr0 starts at its trigger's edge, as the edges counted on its output
// show: from another counter's pulse, an AI task's start, a line a DO task drives, or the
// trigger source the description gives a PFI line.
TEST_F(CounterTest, StartTriggerStartsTheTrainAtItsEdge) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6363",
        "triggers": {"PFI4": {"type": "pulse", "delay": 0.004, "width": 0.001}}}]})");
    enum class Source { Counter, Analog, Line, Given };
    struct Case {
        const char* what;
        Source source;
        const char* terminal;
        int32 edge;
        bool arm = false;  // an arm start trigger rather than a start trigger
    };
    const Case cases[] = {
        {"another counter", Source::Counter, "/Dev1/Ctr1InternalOutput", DAQmx_Val_Rising},
        {"AI start", Source::Analog, "/Dev1/ai/StartTrigger", DAQmx_Val_Rising},
        {"DO line", Source::Line, "/Dev1/PFI0", DAQmx_Val_Falling},
        {"given pulse", Source::Given, "/Dev1/PFI4", DAQmx_Val_Rising},
        {"arm start", Source::Line, "/Dev1/PFI0", DAQmx_Val_Falling, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task co, count, other;
        countEdges(count, "Dev1/ctr2", "/Dev1/Ctr0InternalOutput");
        ASSERT_EQ(DAQmxStartTask(count), 0);
        ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0.0,
                                             1000, 0.5),
                  0);
        implicit(co);
        if (c.arm) {
            ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_ArmStartTrig_Type, DAQmx_Val_DigEdge), 0);
            ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_DigEdge_ArmStartTrig_Src, c.terminal), 0);
            ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_DigEdge_ArmStartTrig_Edge, c.edge), 0);
        } else {
            ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(co, c.terminal, c.edge), 0) << extendedError();
        }
        if (c.source == Source::Line) {
            addLines(other, "Dev1/port1/line0", true);
            ASSERT_EQ(DAQmxWriteDigitalScalarU32(other, 1, 1.0, 1, nullptr), 0);
        }
        ASSERT_EQ(DAQmxStartTask(co), 0) << extendedError();
        advance(0.002);
        uInt32 edges = 99;
        ASSERT_EQ(DAQmxReadCounterScalarU32(count, 0.0, &edges, nullptr), 0);
        EXPECT_EQ(edges, 0u) << "nothing before the trigger";
        // The trigger comes 4 ms after the start.
        if (c.source == Source::Counter) {
            ASSERT_EQ(DAQmxCreateCOPulseChanTime(other, "Dev1/ctr1", "", DAQmx_Val_Seconds,
                                                 DAQmx_Val_Low, 0.002, 0.001, 0.001),
                      0);
            ASSERT_EQ(DAQmxStartTask(other), 0) << extendedError();
        } else if (c.source == Source::Analog) {
            advance(0.002);
            addAi(other, "Dev1/ai0");
            clocked(other, 1000, DAQmx_Val_ContSamps, 1000);
            ASSERT_EQ(DAQmxStartTask(other), 0);
        } else if (c.source == Source::Line) {
            advance(0.002);
            ASSERT_EQ(DAQmxWriteDigitalScalarU32(other, 1, 1.0, 0, nullptr), 0);
        } else {
            advance(0.002);
        }
        if (c.source == Source::Counter) advance(0.002);
        advance(0.0025);  // edges at 4, 5 and 6 ms
        ASSERT_EQ(DAQmxReadCounterScalarU32(count, 0.0, &edges, nullptr), 0);
        EXPECT_EQ(edges, 3u);
        bool32 done = 1;
        ASSERT_EQ(DAQmxIsTaskDone(co, &done), 0);
        EXPECT_FALSE(done);
    }
}

// Two pulses at each trigger on PFI0 (port1/line0, toggled by a DO task) rising at 0.9, 1.4,
// 4.9 and 9.9 ms: the one at 1.4 ms comes while the pulses are under way and is ignored.
TEST_F(CounterTest, ARetriggerableTrainGeneratesAgainAtEachLaterTrigger) {
    Task line, count, co;
    addLines(line, "Dev1/port1/line0", true);
    ASSERT_EQ(DAQmxWriteDigitalScalarU32(line, 1, 1.0, 0, nullptr), 0);
    countEdges(count, "Dev1/ctr2", "/Dev1/Ctr0InternalOutput");
    ASSERT_EQ(DAQmxStartTask(count), 0);
    ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0.0,
                                         1000, 0.5),
              0);
    ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(co, "/Dev1/PFI0", DAQmx_Val_Rising), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_StartTrig_Retriggerable, bool32{1}), 0)
        << extendedError();
    ASSERT_EQ(DAQmxCfgImplicitTiming(co, DAQmx_Val_ContSamps, 2), 0);
    EXPECT_EQ(DAQmxStartTask(co), DAQmxErrorRetriggeringInvalidForGivenSettings);
    ASSERT_EQ(DAQmxCfgImplicitTiming(co, DAQmx_Val_FiniteSamps, 2), 0);
    ASSERT_EQ(DAQmxStartTask(co), 0) << extendedError();
    double last = 0;
    for (double at : {0.001, 0.0015, 0.005, 0.010}) {
        advance(at - last - 0.0001);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(line, 1, 1.0, 1, nullptr), 0);
        advance(0.0001);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(line, 1, 1.0, 0, nullptr), 0);
        last = at;
    }
    advance(0.0025);
    uInt32 edges = 0;
    ASSERT_EQ(DAQmxReadCounterScalarU32(count, 0.0, &edges, nullptr), 0);
    EXPECT_EQ(edges, 6u);
    bool32 done = 1;
    ASSERT_EQ(DAQmxIsTaskDone(co, &done), 0);
    EXPECT_FALSE(done);  // a retriggerable generation waits for the next trigger
}

// A train waiting for its trigger is not done, and stops waiting when stopped.
TEST_F(CounterTest, ATrainWaitingForItsTriggerIsNotDone) {
    Task co;
    ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0.0,
                                         1000, 0.5),
              0);
    ASSERT_EQ(DAQmxCfgImplicitTiming(co, DAQmx_Val_FiniteSamps, 2), 0);
    ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(co, "/Dev1/Ctr1InternalOutput", DAQmx_Val_Rising), 0);
    ASSERT_EQ(DAQmxStartTask(co), 0) << extendedError();
    advance(0.01);
    bool32 done = 1;
    ASSERT_EQ(DAQmxIsTaskDone(co, &done), 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(DAQmxWaitUntilTaskDone(co, 0.0), DAQmxErrorWaitUntilDoneTimedOut);
    ASSERT_EQ(DAQmxStopTask(co), 0);
}

// Edges of a 1 kHz train counted on ctr1, with PFI0 (port1/line0) driven by a DO task:
// counting from the arm start trigger's edge at 3.5 ms (edges at 4, 5, 6 and 7 ms), or all
// edges but those while the pause trigger's line is high from 2.5 to 5.5 ms (3, 4 and 5 ms).
TEST_F(CounterTest, ArmStartAndPauseTriggersGateTheCount) {
    struct Case {
        const char* what;
        int32 typeId;
        int32 type;
        int32 sourceId;
        uInt32 before;  // by 3 ms
        uInt32 after;   // by 7.5 ms
    };
    const Case cases[] = {
        {"arm start", DAQmx_ArmStartTrig_Type, DAQmx_Val_DigEdge, DAQmx_DigEdge_ArmStartTrig_Src, 0,
         4},
        {"pause", DAQmx_PauseTrig_Type, DAQmx_Val_DigLvl, DAQmx_DigLvl_PauseTrig_Src, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task line, ci, co;
        addLines(line, "Dev1/port1/line0", true);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(line, 1, 1.0, 0, nullptr), 0);
        countEdges(ci, "Dev1/ctr1", "/Dev1/Ctr0InternalOutput");
        ASSERT_EQ(DAQmxSetTrigAttribute(ci, c.typeId, c.type), 0) << extendedError();
        ASSERT_EQ(DAQmxSetTrigAttribute(ci, c.sourceId, "PFI0"), 0) << extendedError();
        char source[64] = {};
        ASSERT_EQ(DAQmxGetTrigAttribute(ci, c.sourceId, source, uInt32{sizeof source}), 0);
        EXPECT_STREQ(source, "/Dev1/PFI0");
        ASSERT_EQ(DAQmxStartTask(ci), 0) << extendedError();
        startTrain(co, 1000, 0.5);
        const bool pause = c.type == DAQmx_Val_DigLvl;
        advance(pause ? 0.0025 : 0.0035);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(line, 1, 1.0, 1, nullptr), 0);
        advance(pause ? 0.0005 : 0.0);
        uInt32 count = 99;
        ASSERT_EQ(DAQmxReadCounterScalarU32(ci, 0.0, &count, nullptr), 0);
        EXPECT_EQ(count, c.before);
        advance(pause ? 0.0025 : 0.0);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(line, 1, 1.0, 0, nullptr), 0);
        advance(pause ? 0.002 : 0.004);
        ASSERT_EQ(DAQmxReadCounterScalarU32(ci, 0.0, &count, nullptr), 0);
        EXPECT_EQ(count, c.after);
    }
}

// An edge count sampled by a 250 Hz clock: the count at each tick.
TEST_F(CounterTest, ASampleClockTakesTheCountAtEachTick) {
    Task ci, co;
    countEdges(ci, "Dev1/ctr1", "/Dev1/Ctr0InternalOutput");
    clocked(ci, 250, DAQmx_Val_FiniteSamps, 2);
    ASSERT_EQ(DAQmxStartTask(ci), 0) << extendedError();
    advance(0.0005);
    startTrain(co, 1000, 0.5);  // rising edges at 0.5, 1.5, 2.5 ms, ...
    advance(0.008);
    std::array<uInt32, 2> counts{};
    int32 read = 0;
    ASSERT_EQ(DAQmxReadCounterU32(ci, 2, 0.0, counts.data(), 2, &read, nullptr), 0)
        << extendedError();
    EXPECT_EQ(read, 2);
    EXPECT_EQ(counts, (std::array<uInt32, 2>{4, 8}));
}

TEST_F(CounterTest, CounterTriggersRefuseWhatTheyCannotDo) {
    Task ci, freq, ai;
    ASSERT_EQ(
        DAQmxCreateCICountEdgesChan(ci, "Dev1/ctr1", "", DAQmx_Val_Rising, 0, DAQmx_Val_CountUp),
        0);
    EXPECT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_ArmStartTrig_Type, DAQmx_Val_AnlgEdge),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_PauseTrig_Type, DAQmx_Val_AnlgLvl),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_DigLvl_PauseTrig_When, DAQmx_Val_Rising),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_DigEdge_ArmStartTrig_Src, "PFI99"),
              DAQmxErrorRouteSourceNotFound);
    int32 type = 0;
    ASSERT_EQ(DAQmxGetTrigAttribute(ci, DAQmx_PauseTrig_Type, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_None);  // nothing refused was kept
    // A trigger without a source, and a pause with a sample clock, are refused at the start.
    ASSERT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_ArmStartTrig_Type, DAQmx_Val_DigEdge), 0);
    EXPECT_EQ(DAQmxStartTask(ci), DAQmxErrorRouteSourceNotFound);
    ASSERT_EQ(DAQmxResetTrigAttribute(ci, DAQmx_ArmStartTrig_Type), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_PauseTrig_Type, DAQmx_Val_DigLvl), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(ci, DAQmx_DigLvl_PauseTrig_Src, "PFI0"), 0);
    clocked(ci, 1000, DAQmx_Val_ContSamps, 1000, "/Dev1/PFI3");
    EXPECT_EQ(DAQmxStartTask(ci), DAQmxErrorCounterInputPauseTriggerAndSampleClockInvalid);
    // A pause holds an edge count only.
    ASSERT_EQ(DAQmxCreateCIFreqChan(freq, "Dev1/ctr2", "", 2, 1e6, DAQmx_Val_Hz, DAQmx_Val_Rising,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              0);
    ASSERT_EQ(DAQmxSetTrigAttribute(freq, DAQmx_PauseTrig_Type, DAQmx_Val_DigLvl), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(freq, DAQmx_DigLvl_PauseTrig_Src, "PFI0"), 0);
    EXPECT_EQ(DAQmxStartTask(freq), DAQmxErrorAttributeNotSupportedInTaskContext);
    addAi(ai, "Dev1/ai0");
    EXPECT_EQ(DAQmxSetTrigAttribute(ai, DAQmx_ArmStartTrig_Type, DAQmx_Val_DigEdge),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    // An output keeps both settings, but generates with neither a pause trigger nor an arm
    // start trigger together with a start trigger.
    Task co;
    ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0.0,
                                         1000, 0.5),
              0);
    ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_PauseTrig_Type, DAQmx_Val_DigLvl), 0);
    EXPECT_EQ(DAQmxStartTask(co), DAQmxErrorAttributeNotSupportedInTaskContext);
    ASSERT_EQ(DAQmxResetTrigAttribute(co, DAQmx_PauseTrig_Type), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_ArmStartTrig_Type, DAQmx_Val_DigEdge), 0);
    ASSERT_EQ(DAQmxSetTrigAttribute(co, DAQmx_DigEdge_ArmStartTrig_Src, "PFI0"), 0);
    ASSERT_EQ(DAQmxCfgDigEdgeStartTrig(co, "/Dev1/PFI1", DAQmx_Val_Rising), 0);
    EXPECT_EQ(DAQmxStartTask(co), DAQmxErrorAttributeNotSupportedInTaskContext);
}

// Pulses written before the start are generated one after the other, the last one on.
TEST_F(CounterTest, PulsesWrittenBeforeTheStartAreGeneratedInTurn) {
    Task co, ci;
    startPeriods(ci);
    ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0.0,
                                         1000, 0.5),
              0);
    ASSERT_EQ(DAQmxCfgImplicitTiming(co, DAQmx_Val_FiniteSamps, 5), 0);
    const double freq[] = {1000, 500, 250}, duty[] = {0.5, 0.25, 0.5};
    const double bad[] = {0.5, 1.5, 0.5};
    int32 written = -1;
    EXPECT_EQ(
        DAQmxWriteCtrFreq(co, 3, 0, 0.0, DAQmx_Val_GroupByChannel, freq, bad, &written, nullptr),
        DAQmxErrorInvalidAttributeValue);  // refused whole: even a pulse before the last
    EXPECT_EQ(written, 0);
    ASSERT_EQ(
        DAQmxWriteCtrFreq(co, 3, 0, 0.0, DAQmx_Val_GroupByChannel, freq, duty, &written, nullptr),
        0)
        << extendedError();
    ASSERT_EQ(DAQmxStartTask(co), 0);
    advance(0.020);  // 1 + 2 + 4 + 4 + 4 ms
    double periods[4] = {};
    int32 read = 0;
    ASSERT_EQ(DAQmxReadCounterF64(ci, 4, 0.0, periods, 4, &read, nullptr), 0) << extendedError();
    EXPECT_EQ(periods[0], 0.001);
    EXPECT_EQ(periods[1], 0.002);
    EXPECT_EQ(periods[2], 0.004);
    EXPECT_EQ(periods[3], 0.004);
}

// An encoder turning at 250 cycles/s on A = PFI8 and B = PFI10: X4 counts 1000 per second.
TEST_F(CounterTest, EncoderInTheSystemReadsAsPositions) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "encoders": [{"a": "PFI8", "b": "PFI10", "z": "PFI9", "cyclesPerSecond": 250}]},
        {"name": "Dev2", "productType": "PCIe-6351",
        "encoders": [{"a": "PFI8", "b": "PFI10", "cyclesPerSecond": -250}]}]})");
    struct Case {
        const char* counter;
        int32 decoding;
        double expected;
    } cases[] = {{"Dev1/ctr0", DAQmx_Val_X4, 15.0 + 100 * 360.0 / (24 * 4)},
                 {"Dev1/ctr0", DAQmx_Val_X2, 15.0 + 50 * 360.0 / (24 * 2)},
                 {"Dev1/ctr0", DAQmx_Val_X1, 15.0 + 25 * 360.0 / 24},
                 {"Dev2/ctr0", DAQmx_Val_X4, 15.0 - 100 * 360.0 / (24 * 4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " " + std::to_string(c.decoding));
        Task ci;
        ASSERT_EQ(
            DAQmxCreateCIAngEncoderChan(ci, c.counter, "", c.decoding, 0, 0, DAQmx_Val_AHighBHigh,
                                        DAQmx_Val_Degrees, 24, 15.0, nullptr),
            0)
            << extendedError();
        alignToHalfMillisecond();
        ASSERT_EQ(DAQmxStartTask(ci), 0);
        EXPECT_EQ(readF64(ci), 15.0);
        advance(0.1);
        EXPECT_DOUBLE_EQ(readF64(ci), c.expected);
    }
    Task lin;
    ASSERT_EQ(
        DAQmxCreateCILinEncoderChan(lin, "Dev1/ctr0", "", DAQmx_Val_X4, 0, 0, DAQmx_Val_AHighBHigh,
                                    DAQmx_Val_Meters, 0.002, 0.5, nullptr),
        0);
    alignToHalfMillisecond();
    ASSERT_EQ(DAQmxStartTask(lin), 0);
    advance(0.1);
    EXPECT_DOUBLE_EQ(readF64(lin), 0.5 + 25 * 0.002);
}

TEST_F(CounterTest, ChannelsReadBackWhatTheyWereMadeWith) {
    Task co, ci;
    ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "pulses", DAQmx_Val_Hz, DAQmx_Val_High,
                                         0.002, 100.0, 0.75),
              0);
    int32 value = 0;
    double real = 0;
    char text[64] = "";
    ASSERT_EQ(DAQmxGetChanAttribute(co, "pulses", DAQmx_CO_OutputType, &value), 0);
    EXPECT_EQ(value, DAQmx_Val_Pulse_Freq);
    ASSERT_EQ(DAQmxGetChanAttribute(co, "", DAQmx_CO_Pulse_IdleState, &value), 0);
    EXPECT_EQ(value, DAQmx_Val_High);
    ASSERT_EQ(DAQmxGetChanAttribute(co, "", DAQmx_CO_Pulse_DutyCyc, &real), 0);
    EXPECT_EQ(real, 0.75);
    ASSERT_EQ(DAQmxGetCOPulseTerm(co, "", text, sizeof text), 0);
    EXPECT_STREQ(text, "/Dev1/PFI12");
    ASSERT_EQ(DAQmxGetChanAttribute(co, "", DAQmx_ChanType, &value), 0);
    EXPECT_EQ(value, DAQmx_Val_CO);
    ASSERT_EQ(DAQmxCreateCIFreqChan(ci, "Dev1/ctr1", "", 10, 10e3, DAQmx_Val_Hz, DAQmx_Val_Falling,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              0);
    ASSERT_EQ(DAQmxGetChanAttribute(ci, "", DAQmx_CI_Freq_Term, text, sizeof text), 0);
    EXPECT_STREQ(text, "/Dev1/PFI3");
    ASSERT_EQ(DAQmxGetChanAttribute(ci, "", DAQmx_CI_Freq_StartingEdge, &value), 0);
    EXPECT_EQ(value, DAQmx_Val_Falling);
    // An attribute of another measurement is not the channel's.
    EXPECT_EQ(DAQmxGetChanAttribute(ci, "", DAQmx_CI_Period_Term, text, sizeof text),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxGetChanAttribute(ci, "", DAQmx_AI_Max, &real),
              DAQmxErrorAttributeNotSupportedInTaskContext);
}

TEST_F(CounterTest, BadSettingsAreRefusedAndChangeNothing) {
    Task co, ci;
    EXPECT_EQ(
        DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr9", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0, 1e3, 0.5),
        DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(
        DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0, 1e3, 1.0),
        DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("DAQmx_CO_Pulse_DutyCyc"), std::string::npos);
    EXPECT_EQ(
        DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0, 50e6, 0.5),
        DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxCreateCIFreqChan(ci, "Dev1/ctr1", "", 100, 10, DAQmx_Val_Hz, DAQmx_Val_Rising,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              DAQmxErrorCtrMinMax);
    uInt32 channels = 9;
    ASSERT_EQ(DAQmxGetTaskAttribute(co, DAQmx_Task_NumChans, &channels), 0);
    EXPECT_EQ(channels, 0u);
    // The edge-counting counter of a USB device measures no time.
    EXPECT_EQ(DAQmxCreateCIFreqChan(ci, "Dev3/ctr0", "", 10, 1e3, DAQmx_Val_Hz, DAQmx_Val_Rising,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    // No simulated product measures velocity or GPS timestamps.
    EXPECT_EQ(DAQmxCreateCIAngVelocityChan(ci, "Dev1/ctr1", "", 0, 100, DAQmx_Val_X4, DAQmx_Val_RPM,
                                           24, nullptr),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_NE(extendedError().find("Velocity_AngEncoder"), std::string::npos);
    EXPECT_EQ(DAQmxCreateCILinVelocityChan(ci, "Dev1/ctr1", "", 0, 1, DAQmx_Val_X4,
                                           DAQmx_Val_MetersPerSecond, 0.001, nullptr),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxCreateCIGPSTimestampChan(ci, "Dev1/ctr1", "", DAQmx_Val_Seconds, DAQmx_Val_IRIGB,
                                            nullptr),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxCreateCIGPSTimestampChan(ci, "Dev1/ctr9", "", DAQmx_Val_Seconds, DAQmx_Val_IRIGB,
                                            nullptr),
              DAQmxErrorPhysicalChanDoesNotExist);
    ASSERT_EQ(DAQmxGetTaskAttribute(ci, DAQmx_Task_NumChans, &channels), 0);
    EXPECT_EQ(channels, 0u);
    ASSERT_EQ(
        DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0, 1e3, 0.5),
        0);
    EXPECT_EQ(DAQmxSetChanAttribute(co, "", DAQmx_CO_Pulse_DutyCyc, 0.0),
              DAQmxErrorInvalidAttributeValue);
    double duty = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(co, "", DAQmx_CO_Pulse_DutyCyc, &duty), 0);
    EXPECT_EQ(duty, 0.5);
    ASSERT_EQ(DAQmxStartTask(co), 0);
    EXPECT_EQ(DAQmxWriteCtrFreqScalar(co, 0, 0, 1e3, 1.5, nullptr),
              DAQmxErrorInvalidAttributeValue);
    // Two tasks cannot use one counter at once.
    Task other;
    ASSERT_EQ(
        DAQmxCreateCICountEdgesChan(other, "Dev1/ctr0", "", DAQmx_Val_Rising, 0, DAQmx_Val_CountUp),
        0);
    EXPECT_EQ(DAQmxStartTask(other), DAQmxErrorResourceReserved);
}

// On demand the counter is armed by the read: it measures the first period that begins after
// the read did, waiting for the clock to get there.
TEST_F(CounterTest, OnDemandReadMeasuresAPeriodThatBeginsAfterIt) {
    Task co, ci;
    ASSERT_EQ(DAQmxCreateCIPeriodChan(ci, "Dev1/ctr1", "", 1e-6, 1, DAQmx_Val_Seconds,
                                      DAQmx_Val_Rising, DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              0);
    setTerm(ci, DAQmx_CI_Period_Term, "/Dev1/Ctr0InternalOutput");
    ASSERT_EQ(DAQmxStartTask(ci), 0);
    startTrain(co, 1000, 0.5);
    advance(0.0023);
    ASSERT_EQ(DAQmxWriteCtrFreqScalar(co, 0, 0.0, 250, 0.5, nullptr), 0);
    int32 status = 0;
    readF64(ci, &status);  // the next period has not begun, and the clock does not move
    EXPECT_EQ(status, DAQmxErrorOperationTimedOut);
    std::thread clock([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        DAQmxSimAdvanceClock(0.01);
    });
    double period = 0;
    EXPECT_EQ(DAQmxReadCounterScalarF64(ci, 10.0, &period, nullptr), 0) << extendedError();
    clock.join();
    EXPECT_EQ(period, 0.004);  // from 3 ms, where the new frequency began
}

// With nothing on its terminal a measurement never completes: the read times out.
TEST_F(CounterTest, ReadOfAQuietTerminalTimesOut) {
    Task ci;
    ASSERT_EQ(DAQmxCreateCIFreqChan(ci, "Dev1/ctr1", "", 10, 10e3, DAQmx_Val_Hz, DAQmx_Val_Rising,
                                    DAQmx_Val_LowFreq1Ctr, 0.001, 4, nullptr),
              0);
    ASSERT_EQ(DAQmxStartTask(ci), 0);
    int32 status = 0;
    readF64(ci, &status);
    EXPECT_EQ(status, DAQmxErrorOperationTimedOut);
    // A terminal the device does not have is found out when the task starts.
    ASSERT_EQ(DAQmxStopTask(ci), 0);
    setTerm(ci, DAQmx_CI_Freq_Term, "PFI99");
    EXPECT_EQ(DAQmxStartTask(ci), DAQmxErrorRouteSourceNotFound);
    EXPECT_NE(extendedError().find("/Dev1/PFI99"), std::string::npos);
}

// An AI task clocked by a counter's output takes one scan per pulse period, from the first
// pulse on (after the initial delay).
TEST_F(CounterTest, CounterOutputClocksAnAnalogInputTask) {
    Task co, ai;
    addAi(ai, "Dev1/ai0");
    clocked(ai, 1000, DAQmx_Val_FiniteSamps, 10, "/Dev1/Ctr0InternalOutput");
    ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
    ASSERT_EQ(DAQmxCreateCOPulseChanFreq(co, "Dev1/ctr0", "", DAQmx_Val_Hz, DAQmx_Val_Low, 0.002,
                                         1000, 0.5),
              0);
    ASSERT_EQ(DAQmxCfgImplicitTiming(co, DAQmx_Val_ContSamps, 1), 0);
    ASSERT_EQ(DAQmxStartTask(co), 0) << extendedError();
    advance(0.0019);
    EXPECT_EQ(available(ai), 0u);
    advance(0.0055);  // 7.4 ms: five periods since the first pulse at 2 ms
    EXPECT_EQ(available(ai), 5u);
}

}  // namespace
