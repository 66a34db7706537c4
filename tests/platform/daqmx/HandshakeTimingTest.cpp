// The handshaking, pipelined and burst timing of a PCIe-6535's digital tasks through the C API:
// what each call configures reads back, a device without them refuses them, and a refused call
// leaves the task's timing as it was.
#include <functional>
#include <string>

#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

// Configures digital input tasks through the DAQmx C API and compares the timing they read back
// with an expected snapshot. The four small functions below each wrap one configuration call with
// fixed values, so that several tests can run the same set over either device. readBack gathers a
// task's timing into a Timing and expectTiming compares two of them field by field. A test
// therefore takes a snapshot, makes its call and compares again. The fixture must load this system
// before a task names one of its devices, HS for the accepted calls and X for the device that
// refuses them.
constexpr const char* kSystem = R"({"devices": [{"name": "HS", "productType": "PCIe-6535"},
    {"name": "X", "productType": "PCIe-6363"}]})";

// The timing a task reads back.
struct Timing {
    // readBack fills all ten fields. A field added here has to be read there and compared in
    // expectTiming too, or a change to it goes unnoticed.
    int32 type = 0;
    int32 mode = 0;
    uInt64 samples = 0;
    double rate = 0;
    std::string source;
    int32 edge = 0;
    int32 pauseWhen = 0;
    int32 readyLevel = 0;
    int32 polarity = 0;
    std::string exportTerm;
};

// The getter comes in as a function pointer, so the two string attributes share one path. The
// buffer starts zeroed, which makes the result an empty string if the getter writes nothing. The
// check is EXPECT_EQ because googletest's ASSERT macros need a function that returns void.
std::string text(int32 (*get)(TaskHandle, char*, uInt32), TaskHandle task) {
    char buffer[256] = {};
    EXPECT_EQ(get(task, buffer, sizeof buffer), 0) << extendedError();
    return buffer;
}

// Reads attributes that the configured timing type may not use as well, so that a call which
// touches one by mistake shows in the comparison. initial() runs this on a task with no timing
// configured, so each getter has to succeed there too.
Timing readBack(TaskHandle task) {
    Timing t;
    EXPECT_EQ(DAQmxGetSampTimingType(task, &t.type), 0) << extendedError();
    EXPECT_EQ(DAQmxGetSampQuantSampMode(task, &t.mode), 0) << extendedError();
    EXPECT_EQ(DAQmxGetSampQuantSampPerChan(task, &t.samples), 0) << extendedError();
    EXPECT_EQ(DAQmxGetSampClkRate(task, &t.rate), 0) << extendedError();
    t.source = text(DAQmxGetSampClkSrc, task);
    EXPECT_EQ(DAQmxGetSampClkActiveEdge(task, &t.edge), 0) << extendedError();
    EXPECT_EQ(DAQmxGetDigLvlPauseTrigWhen(task, &t.pauseWhen), 0) << extendedError();
    EXPECT_EQ(DAQmxGetExportedRdyForXferEventLvlActiveLvl(task, &t.readyLevel), 0)
        << extendedError();
    EXPECT_EQ(DAQmxGetExportedSampClkPulsePolarity(task, &t.polarity), 0) << extendedError();
    t.exportTerm = text(DAQmxGetExportedSampClkOutputTerm, task);
    return t;
}

// One check per field, so a failure names the field that differs and the remaining ones are still
// compared. The rate is compared within a few units in the last place, the rest exactly.
void expectTiming(const Timing& got, const Timing& want) {
    EXPECT_EQ(got.type, want.type);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.samples, want.samples);
    EXPECT_DOUBLE_EQ(got.rate, want.rate);
    EXPECT_EQ(got.source, want.source);
    EXPECT_EQ(got.edge, want.edge);
    EXPECT_EQ(got.pauseWhen, want.pauseWhen);
    EXPECT_EQ(got.readyLevel, want.readyLevel);
    EXPECT_EQ(got.polarity, want.polarity);
    EXPECT_EQ(got.exportTerm, want.exportTerm);
}

using Configure = std::function<int32(TaskHandle)>;

// Takes neither a clock source nor a rate, so only the type, the mode and the sample count are
// expected to move.
int32 handshaking(TaskHandle t) {
    return DAQmxCfgHandshakingTiming(t, DAQmx_Val_FiniteSamps, 2000);
}
int32 pipelined(TaskHandle t) {
    return DAQmxCfgPipelinedSampClkTiming(t, "RTSI7", 32000, DAQmx_Val_Falling,
                                          DAQmx_Val_FiniteSamps, 2000);
}
// Also the starting point of RefusedCallKeepsTheTimingBefore, whose refused calls ask for another
// mode, count and rate than the ones here.
int32 burstImport(TaskHandle t) {
    return DAQmxCfgBurstHandshakingTimingImportClock(t, DAQmx_Val_ContSamps, 500, 32000, "PFI5",
                                                     DAQmx_Val_Falling, DAQmx_Val_Low,
                                                     DAQmx_Val_ActiveLow);
}
// The task gives its clock out here, so the call takes an output terminal and a pulse polarity
// where the importing one takes a source and an active edge.
int32 burstExport(TaskHandle t) {
    return DAQmxCfgBurstHandshakingTimingExportClock(t, DAQmx_Val_FiniteSamps, 2000, 32000, "PFI1",
                                                     DAQmx_Val_ActiveLow, DAQmx_Val_Low,
                                                     DAQmx_Val_ActiveLow);
}

class HandshakeTimingTest : public DaqmxTest {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(kSystem);
    }
    // A failed ASSERT_EQ leaves only this helper: the test is marked as failed, but its caller
    // carries on with a task that has no channel.
    static void addLine(TaskHandle task, const char* line) {
        ASSERT_EQ(DAQmxCreateDIChan(task, line, "", DAQmx_Val_ChanForAllLines), 0)
            << extendedError();
    }
    // A new task's timing, which the calls change only in part.
    static Timing initial() {
        // Uses the same line as the tasks it is compared with, so the baseline comes from the same
        // device. The task ends with this scope and only the copied values leave it.
        Task task;
        addLine(task, "HS/port0/line0");
        return readBack(task);
    }
};

TEST_F(HandshakeTimingTest, EachCallReadsBackWhatItConfigured) {
    const Timing before = initial();
    struct Case {
        const char* call;
        Configure configure;
        // Edits a copy of the baseline. A field it leaves alone is thereby expected to keep a new
        // task's value, so each case also checks what its call must not touch.
        std::function<void(Timing&)> change;
    };
    const Case cases[] = {
        {"handshaking", handshaking,
         [](Timing& t) {
             t.type = DAQmx_Val_Handshake;
             t.mode = DAQmx_Val_FiniteSamps;
             t.samples = 2000;
         }},
        {"pipelined", pipelined,
         [](Timing& t) {
             t.type = DAQmx_Val_PipelinedSampClk;
             t.mode = DAQmx_Val_FiniteSamps;
             t.samples = 2000;
             t.rate = 32000;
             // The source reads back exactly as it was passed, without a device name, unlike the
             // export terminal in the last case.
             t.source = "RTSI7";
             t.edge = DAQmx_Val_Falling;
         }},
        {"burst, imported clock", burstImport,
         [](Timing& t) {
             t.type = DAQmx_Val_BurstHandshake;
             t.mode = DAQmx_Val_ContSamps;
             t.samples = 500;
             t.rate = 32000;
             t.source = "PFI5";
             t.edge = DAQmx_Val_Falling;
             t.pauseWhen = DAQmx_Val_Low;
             t.readyLevel = DAQmx_Val_ActiveLow;
         }},
        {"burst, exported clock", burstExport,
         [](Timing& t) {
             // Source and edge are left out on purpose: exporting the clock must not change where
             // the task takes it from.
             t.type = DAQmx_Val_BurstHandshake;
             t.mode = DAQmx_Val_FiniteSamps;
             t.samples = 2000;
             t.rate = 32000;
             t.pauseWhen = DAQmx_Val_Low;
             t.readyLevel = DAQmx_Val_ActiveLow;
             t.polarity = DAQmx_Val_ActiveLow;
             // Passed as "PFI1" and read back as the full terminal name with the device in front.
             t.exportTerm = "/HS/PFI1";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        Task task;
        addLine(task, "HS/port0/line0");
        ASSERT_EQ(c.configure(task), 0) << extendedError();
        Timing want = before;
        c.change(want);
        expectTiming(readBack(task), want);
    }
}

TEST_F(HandshakeTimingTest, DeviceWithoutHandshakingRefusesEachCall) {
    const Configure calls[] = {handshaking, pipelined, burstImport, burstExport};
    for (const auto& configure : calls) {
        Task task;
        addLine(task, "X/port0/line0");
        // This status is shared by many refusals, so the text check below pins it to the timing
        // type and not to, say, the rate or the terminal.
        EXPECT_EQ(configure(task), DAQmxErrorInvalidAttributeValue);
        EXPECT_NE(extendedError().find("DAQmx_SampTimingType"), std::string::npos)
            << extendedError();
        int32 type = 0;
        ASSERT_EQ(DAQmxGetSampTimingType(task, &type), 0);
        EXPECT_EQ(type, DAQmx_Val_OnDemand);
    }
}

// A call refused on any one of its values changes nothing of what the call before configured.
TEST_F(HandshakeTimingTest, RefusedCallKeepsTheTimingBefore) {
    struct Case {
        const char* what;
        Configure configure;
        int32 status;
        // Text the extended error must contain: the attribute's name, or the terminal's name for
        // the two routing errors.
        const char* property;
    };
    const Case cases[] = {
        {"edge",
         [](TaskHandle t) {
             // DAQmx_Val_High is a level constant where an edge is wanted.
             return DAQmxCfgPipelinedSampClkTiming(t, "PFI5", 1000, DAQmx_Val_High,
                                                   DAQmx_Val_FiniteSamps, 10);
         },
         DAQmxErrorInvalidAttributeValue, "DAQmx_SampClk_ActiveEdge"},
        {"clock source",
         [](TaskHandle t) {
             return DAQmxCfgPipelinedSampClkTiming(t, "PFI77", 1000, DAQmx_Val_Rising,
                                                   DAQmx_Val_FiniteSamps, 10);
         },
         DAQmxErrorRouteSourceNotFound, "PFI77"},
        {"pause level",
         [](TaskHandle t) {
             // The reverse mix-up: DAQmx_Val_Rising is an edge where the pause trigger wants a
             // level.
             return DAQmxCfgBurstHandshakingTimingImportClock(
                 t, DAQmx_Val_FiniteSamps, 10, 1000, "PFI5", DAQmx_Val_Rising, DAQmx_Val_Rising,
                 DAQmx_Val_ActiveHigh);
         },
         DAQmxErrorInvalidAttributeValue, "DAQmx_DigLvl_PauseTrig_When"},
        {"ready level",
         [](TaskHandle t) {
             // The ready event wants ActiveHigh or ActiveLow; DAQmx_Val_High belongs to the pause
             // trigger.
             return DAQmxCfgBurstHandshakingTimingImportClock(t, DAQmx_Val_FiniteSamps, 10, 1000,
                                                              "PFI5", DAQmx_Val_Rising,
                                                              DAQmx_Val_High, DAQmx_Val_High);
         },
         DAQmxErrorInvalidAttributeValue, "DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl"},
        {"clock output terminal",
         [](TaskHandle t) {
             return DAQmxCfgBurstHandshakingTimingExportClock(t, DAQmx_Val_FiniteSamps, 10, 1000,
                                                              "PFI99", DAQmx_Val_ActiveHigh,
                                                              DAQmx_Val_High, DAQmx_Val_ActiveHigh);
         },
         DAQmxErrorRouteDestinationNotFound, "PFI99"},
        {"onboard rate",
         [](TaskHandle t) {
             // The exporting call names no clock source, so the device itself has to make the 1e9
             // Hz, and the rate is what gets refused.
             return DAQmxCfgBurstHandshakingTimingExportClock(t, DAQmx_Val_FiniteSamps, 10, 1e9,
                                                              "PFI0", DAQmx_Val_ActiveHigh,
                                                              DAQmx_Val_High, DAQmx_Val_ActiveHigh);
         },
         DAQmxErrorInvalidAttributeValue, "DAQmx_SampClk_Rate"},
        {"sample count",
         [](TaskHandle t) { return DAQmxCfgHandshakingTiming(t, DAQmx_Val_FiniteSamps, 0); },
         DAQmxErrorInvalidAttributeValue, "DAQmx_SampQuant_SampPerChan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task task;
        addLine(task, "HS/port0/line0");
        // Leaves continuous mode, 500 samples and 32000 Hz on the task. The refused calls ask for
        // finite mode, 10 or 0 samples and 1000 or 1e9 Hz, so a call applied halfway would show.
        ASSERT_EQ(burstImport(task), 0) << extendedError();
        const Timing before = readBack(task);
        EXPECT_EQ(c.configure(task), c.status);
        EXPECT_NE(extendedError().find(c.property), std::string::npos) << extendedError();
        expectTiming(readBack(task), before);
    }
}

// The edge given to the sample clock's configuration is the one read back.
TEST_F(HandshakeTimingTest, SampleClockKeepsItsEdge) {
    Task task;
    addLine(task, "X/port0/line0");
    ASSERT_EQ(DAQmxCfgSampClkTiming(task, "", 1000, DAQmx_Val_Falling, DAQmx_Val_FiniteSamps, 10),
              0)
        << extendedError();
    // Zero is not an edge constant, so the check below cannot pass unless the getter wrote a
    // value.
    int32 edge = 0;
    ASSERT_EQ(DAQmxGetSampClkActiveEdge(task, &edge), 0) << extendedError();
    EXPECT_EQ(edge, DAQmx_Val_Falling);
}

// With no peripheral to pace it, a handshaking task refuses to start rather than run untimed.
TEST_F(HandshakeTimingTest, HandshakingTaskDoesNotStart) {
    const Configure calls[] = {handshaking, pipelined, burstImport, burstExport};
    for (const auto& configure : calls) {
        Task task;
        addLine(task, "HS/port0/line0");
        ASSERT_EQ(configure(task), 0) << extendedError();
        // The configuration itself is accepted above; only the start is refused.
        EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorInvalidAttributeValue);
        EXPECT_NE(extendedError().find("no peripheral"), std::string::npos) << extendedError();
        bool32 done = 0;
        EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
        uInt8 value = 0;
        int32 read = 0;
        // DAQmx errors are negative and warnings positive, so this accepts whichever error the
        // read gives but not a warning. The timeout of 0 keeps the read from waiting for samples.
        EXPECT_LT(DAQmxReadDigitalLines(task, 1, 0.0, DAQmx_Val_GroupByChannel, &value, 1, &read,
                                        nullptr, nullptr),
                  0);
        EXPECT_EQ(read, 0);
    }
}

}  // namespace
