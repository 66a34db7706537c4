// The entry points by attribute name (DAQmxGetTaskName, DAQmxSetAIRngHigh, ...) against the
// generic attribute calls: the same status, value and extended error text, and one for every
// attribute the generic calls know.
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

// As polynomial coefficients, lowest order first, these give y = 0 + 1·x, the identity. Its
// inverse has the same coefficients, so one array serves as both the forward and the reverse side
// of entryPoly. It lives at namespace scope because the case table hands its data pointer to calls
// that run much later.
constexpr std::array<double, 2> kCoefficients{0, 1};

// What every case starts from: a clocked AI task of two channels, a DO and a DI task, a watchdog
// timer task, a linear and a polynomial scale, and a saved task.
struct Fixture {
    Task ai{"entryAi"};
    Task digital{"entryDo"};
    Task input{"entryDi"};
    TaskHandle watchdog = nullptr;
    TaskHandle cleared = nullptr;

    // The steps use EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A failed step is therefore reported and the remaining ones still
    // run. The names are fixed, so both runs of a case meet the same names in any text that lists
    // them.
    Fixture() {
        EXPECT_EQ(DAQmxCreateAIVoltageChan(ai, "Dev1/ai0:1", nullptr, DAQmx_Val_Cfg_Default, -10,
                                           10, DAQmx_Val_Volts, nullptr),
                  0);
        EXPECT_EQ(DAQmxCfgSampClkTiming(ai, "", 1000, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 100),
                  0);
        EXPECT_EQ(DAQmxCreateDOChan(digital, "Dev1/port0/line0:3", "", DAQmx_Val_ChanForAllLines),
                  0);
        EXPECT_EQ(DAQmxCreateDIChan(input, "Dev1/port1/line0:3", "", DAQmx_Val_ChanPerLine), 0);
        EXPECT_EQ(DAQmxCreateWatchdogTimerTaskEx("Dev1", "entryWatchdog", &watchdog, 0.5), 0);
        EXPECT_EQ(DAQmxCreateLinScale("entryScale", 2, 1, DAQmx_Val_Volts, "mV"), 0);
        EXPECT_EQ(DAQmxCreatePolynomialScale("entryPoly", kCoefficients.data(), 2,
                                             kCoefficients.data(), 2, DAQmx_Val_Volts, "mV"),
                  0);
        // Saving comes after the channels and the clock are set up, so the stored task has both.
        // The option word 0 carries no overwrite flag, which is why the destructor has to delete
        // the saved task before the next fixture saves under the same name.
        EXPECT_EQ(DAQmxSaveTask(ai, "entrySaved", "tester", 0), 0);
    }
    // Two fixtures are built one after the other in each comparison, under the same names. The
    // watchdog is a raw handle that no member clears, and the saved task outlives the task it was
    // made from, so both are removed by hand here.
    ~Fixture() {
        DAQmxClearTask(watchdog);
        DAQmxDeleteSavedTask("entrySaved");
    }
    // The AI task's handle after it is cleared.
    void clearAi() {
        // The handle's value is kept after the clear, so that both calls of a case can be given
        // the same kind of stale handle. It is taken out of ai first, which leaves this function
        // to do the clearing.
        cleared = ai.release();
        DAQmxClearTask(cleared);
    }
    // A copy would hold the same watchdog handle, and both destructors would clear it and delete
    // the saved task.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
};

// The calls pass this number as an element count whatever the element type is: 512 characters take
// 512 bytes, 512 int32 values 2048, and 512 doubles 4096, the full buffer. It is a uInt32 because
// the generic calls take the size through their variable arguments, where no conversion to the
// expected type happens.
constexpr uInt32 kRoom = 512;  // elements of the largest type: the buffer holds them all
using Buffer = std::array<double, kRoom>;
using Call = std::function<int32(Fixture&, void* value)>;

// The buffer starts as zeros, so elements a call leaves alone compare equal between two runs, and
// a call that writes more elements than its counterpart shows up as a difference.
struct Outcome {
    int32 status = 0;
    Buffer value{};
    std::string error;
};

// Each member receives a fixture and the start of the outcome's buffer. The two calls must ask for
// the same thing, one through the named function and one through the attribute ID. readBack and
// prepare may stay empty; an empty std::function tests false and run() skips it.
struct Case {
    const char* what;
    Call byName;
    Call generic;
    // A setter leaves the buffer untouched, so without this step two setters that return 0 would
    // compare equal whatever they stored. Both runs use the same getter here, which leaves the
    // setter as the difference between them.
    Call readBack = {};  // after a setter or resetter that succeeded: the value it left
    std::function<void(Fixture&, void*)> prepare = {};  // before either call
};

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter;
// without it, a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Each call gets a fixture of its own, so what the first one sets or resets cannot reach the
// second. The steps go prepare, call, readBack, error text, all while the fixture is alive.
Outcome run(const Case& c, const Call& call) {
    Fixture fixture;
    Outcome o;
    if (c.prepare) c.prepare(fixture, o.value.data());
    o.status = call(fixture, o.value.data());
    // Only a status of exactly 0 leads to the read back. A positive one, such as the size DAQmx
    // answers when asked with a null buffer of size 0, stays as the outcome. When the read back
    // does run, its status replaces the setter's, so a failure there is compared as well.
    if (o.status == 0 && c.readBack) o.status = c.readBack(fixture, o.value.data());
    // The text has to be fetched before the function returns: the fixture's destructor makes
    // further driver calls, and one that failed would leave its own text instead.
    if (o.status != 0) o.error = extendedError();
    return o;
}

// The named getters want a typed pointer where the generic ones take void*. The buffer is an array
// of double, whose alignment also suits the smaller types requested here.
template <class T>
T* as(void* value) {
    return static_cast<T*>(value);
}
char* text(void* value) {
    return static_cast<char*>(value);
}

// Rows are positional: label, named call, generic call, read back, prepare. A row that needs
// prepare but no read back writes {} between them. Values given to the generic calls travel as
// variable arguments, so each must already have the exact type the attribute is read as: 5.0 and
// not 5 for a double, 3u for a size, bool32{1} for a flag.
const Case kCases[] = {
    {"system number",
     [](Fixture&, void* v) { return DAQmxGetSysNIDAQUpdateVersion(as<uInt32>(v)); },
     [](Fixture&, void* v) {
         return DAQmxGetSystemInfoAttribute(DAQmx_Sys_NIDAQUpdateVersion, v);
     }},
    {"system text", [](Fixture&, void* v) { return DAQmxGetSysTasks(text(v), kRoom); },
     [](Fixture&, void* v) { return DAQmxGetSystemInfoAttribute(DAQmx_Sys_Tasks, v, kRoom); }},
    {"system text, size asked", [](Fixture&, void*) { return DAQmxGetSysTasks(nullptr, 0); },
     [](Fixture&, void*) { return DAQmxGetSystemInfoAttribute(DAQmx_Sys_Tasks, nullptr, 0u); }},
    {"device number",
     [](Fixture&, void* v) { return DAQmxGetDevProductNum("Dev1", as<uInt32>(v)); },
     [](Fixture&, void* v) { return DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_ProductNum, v); }},
    {"unknown device",
     [](Fixture&, void* v) { return DAQmxGetDevProductNum("Dev99", as<uInt32>(v)); },
     [](Fixture&, void* v) { return DAQmxGetDeviceAttribute("Dev99", DAQmx_Dev_ProductNum, v); }},
    {"device text",
     [](Fixture&, void* v) { return DAQmxGetDevAIPhysicalChans("Dev1", text(v), kRoom); },
     [](Fixture&, void* v) {
         return DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_AI_PhysicalChans, v, kRoom);
     }},
    {"device array",
     [](Fixture&, void* v) { return DAQmxGetDevAIVoltageRngs("Dev1", as<double>(v), kRoom); },
     [](Fixture&, void* v) {
         // Each voltage range takes two elements, its low and its high end.
         return DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_AI_VoltageRngs, v, kRoom);
     }},
    {"device array too small",
     [](Fixture&, void* v) { return DAQmxGetDevAIVoltageRngs("Dev1", as<double>(v), 3); },
     [](Fixture&, void* v) {
         // Three elements are one range and a half, so this row compares how the two calls answer
         // an array that is too short, including whatever they leave in the buffer.
         return DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_AI_VoltageRngs, v, 3u);
     }},
    {"calibration text set",
     [](Fixture&, void*) { return DAQmxSetCalUserDefinedInfo("Dev1", "bench 4"); },
     [](Fixture&, void*) {
         return DAQmxSetCalInfoAttribute("Dev1", DAQmx_Cal_UserDefinedInfo, "bench 4");
     },
     [](Fixture&, void* v) {
         return DAQmxGetCalInfoAttribute("Dev1", DAQmx_Cal_UserDefinedInfo, v, kRoom);
     }},
    {"physical channel",
     [](Fixture&, void* v) { return DAQmxGetPhysicalChanAITermCfgs("Dev1/ai0", as<int32>(v)); },
     [](Fixture&, void* v) {
         // No size follows the pointer: the terminal configurations come back as bits of a single
         // int32, not as an array.
         return DAQmxGetPhysicalChanAttribute("Dev1/ai0", DAQmx_PhysicalChan_AI_TermCfgs, v);
     }},
    {"physical channel that does not exist",
     [](Fixture&, void* v) { return DAQmxGetPhysicalChanAITermCfgs("Dev1/ai99", as<int32>(v)); },
     [](Fixture&, void* v) {
         return DAQmxGetPhysicalChanAttribute("Dev1/ai99", DAQmx_PhysicalChan_AI_TermCfgs, v);
     }},
    {"task text", [](Fixture& f, void* v) { return DAQmxGetTaskName(f.ai, text(v), kRoom); },
     [](Fixture& f, void* v) { return DAQmxGetTaskAttribute(f.ai, DAQmx_Task_Name, v, kRoom); }},
    {"task number", [](Fixture& f, void* v) { return DAQmxGetTaskNumChans(f.ai, as<uInt32>(v)); },
     [](Fixture& f, void* v) { return DAQmxGetTaskAttribute(f.ai, DAQmx_Task_NumChans, v); }},
    {"cleared task",
     [](Fixture& f, void* v) { return DAQmxGetTaskNumChans(f.cleared, as<uInt32>(v)); },
     [](Fixture& f, void* v) { return DAQmxGetTaskAttribute(f.cleared, DAQmx_Task_NumChans, v); },
     {},
     [](Fixture& f, void*) { f.clearAi(); }},
    {"channel number",
     [](Fixture& f, void* v) { return DAQmxGetChanType(f.ai, "Dev1/ai1", as<int32>(v)); },
     [](Fixture& f, void* v) {
         return DAQmxGetChanAttribute(f.ai, "Dev1/ai1", DAQmx_ChanType, v);
     }},
    {"channel array",
     [](Fixture& f, void* v) {
         return DAQmxGetAIDevScalingCoeff(f.ai, "Dev1/ai0", as<double>(v), kRoom);
     },
     [](Fixture& f, void* v) {
         return DAQmxGetChanAttribute(f.ai, "Dev1/ai0", DAQmx_AI_DevScalingCoeff, v, kRoom);
     }},
    {"channel set", [](Fixture& f, void*) { return DAQmxSetAIRngHigh(f.ai, "Dev1/ai0", 5.0); },
     [](Fixture& f, void*) {
         // The literal must stay a double; a plain 5 would be passed as an int and read back from
         // the argument list as something else.
         return DAQmxSetChanAttribute(f.ai, "Dev1/ai0", DAQmx_AI_Rng_High, 5.0);
     },
     [](Fixture& f, void* v) {
         return DAQmxGetChanAttribute(f.ai, "Dev1/ai0", DAQmx_AI_Rng_High, v);
     },
     [](Fixture& f, void*) {
         // Narrows the limits from the fixture's -10 to 10 down to -5 to 5, so that the range end
         // of 5 requested by both calls still covers them.
         DAQmxSetAIMax(f.ai, "Dev1/ai0", 5.0);
         DAQmxSetAIMin(f.ai, "Dev1/ai0", -5.0);
     }},
    {"channel reset", [](Fixture& f, void*) { return DAQmxResetAIMax(f.ai, ""); },
     [](Fixture& f, void*) { return DAQmxResetChanAttribute(f.ai, "", DAQmx_AI_Max); },
     [](Fixture& f, void* v) { return DAQmxGetChanAttribute(f.ai, "Dev1/ai1", DAQmx_AI_Max, v); },
     [](Fixture& f, void*) { DAQmxSetAIMax(f.ai, "", 2.0); }},
    {"channel text set",
     [](Fixture& f, void*) { return DAQmxSetChanDescr(f.ai, "Dev1/ai0", "probe"); },
     [](Fixture& f, void*) {
         return DAQmxSetChanAttribute(f.ai, "Dev1/ai0", DAQmx_ChanDescr, "probe");
     },
     [](Fixture& f, void* v) {
         return DAQmxGetChanAttribute(f.ai, "Dev1/ai0", DAQmx_ChanDescr, v, kRoom);
     }},
    {"channel text reset", [](Fixture& f, void*) { return DAQmxResetChanDescr(f.ai, "Dev1/ai0"); },
     [](Fixture& f, void*) { return DAQmxResetChanAttribute(f.ai, "Dev1/ai0", DAQmx_ChanDescr); },
     [](Fixture& f, void* v) {
         return DAQmxGetChanAttribute(f.ai, "Dev1/ai0", DAQmx_ChanDescr, v, kRoom);
     },
     [](Fixture& f, void*) { DAQmxSetChanAttribute(f.ai, "Dev1/ai0", DAQmx_ChanDescr, "probe"); }},
    {"channel attribute of another type of channel",
     [](Fixture& f, void*) { return DAQmxSetAIRngHigh(f.digital, "", 1.0); },
     [](Fixture& f, void*) {
         // The task has only digital output channels, so an analog input attribute does not apply.
         // The row states no expected code; it requires that both calls answer with the same
         // status and text.
         return DAQmxSetChanAttribute(f.digital, "", DAQmx_AI_Rng_High, 1.0);
     }},
    {"channel not in the task",
     [](Fixture& f, void* v) { return DAQmxGetChanType(f.ai, "Dev1/ai7", as<int32>(v)); },
     [](Fixture& f, void* v) {
         // The fixture's task holds ai0 and ai1 only, so this name is well formed but belongs to
         // no channel of the task.
         return DAQmxGetChanAttribute(f.ai, "Dev1/ai7", DAQmx_ChanType, v);
     }},
    {"digital line setting",
     [](Fixture& f, void*) { return DAQmxSetDITristate(f.input, "Dev1/port1/line2", 1); },
     [](Fixture& f, void*) {
         // The input task was created with one channel per line, so line2 is a channel of its own
         // and can be set without its neighbours.
         return DAQmxSetChanAttribute(f.input, "Dev1/port1/line2", DAQmx_DI_Tristate, bool32{1});
     },
     [](Fixture& f, void* v) {
         return DAQmxGetChanAttribute(f.input, "Dev1/port1/line2", DAQmx_DI_Tristate, v);
     }},
    {"timing text", [](Fixture& f, void* v) { return DAQmxGetSampClkSrc(f.ai, text(v), kRoom); },
     [](Fixture& f, void* v) {
         return DAQmxGetTimingAttribute(f.ai, DAQmx_SampClk_Src, v, kRoom);
     }},
    {"timing set", [](Fixture& f, void*) { return DAQmxSetSampClkTimebaseDiv(f.ai, 4000); },
     [](Fixture& f, void*) {
         // The explicit uInt32 matches the type of the named setter's parameter, which the
         // variable arguments cannot supply by themselves.
         return DAQmxSetTimingAttribute(f.ai, DAQmx_SampClk_TimebaseDiv, uInt32{4000});
     },
     [](Fixture& f, void* v) {
         return DAQmxGetTimingAttribute(f.ai, DAQmx_SampClk_TimebaseDiv, v);
     }},
    {"timing reset", [](Fixture& f, void*) { return DAQmxResetSampClkRate(f.ai); },
     [](Fixture& f, void*) { return DAQmxResetTimingAttribute(f.ai, DAQmx_SampClk_Rate); },
     [](Fixture& f, void* v) { return DAQmxGetTimingAttribute(f.ai, DAQmx_SampClk_Rate, v); }},
    {"trigger reset", [](Fixture& f, void*) { return DAQmxResetStartTrigType(f.ai); },
     [](Fixture& f, void*) { return DAQmxResetTrigAttribute(f.ai, DAQmx_StartTrig_Type); },
     [](Fixture& f, void* v) { return DAQmxGetTrigAttribute(f.ai, DAQmx_StartTrig_Type, v); },
     [](Fixture& f, void*) { DAQmxCfgDigEdgeStartTrig(f.ai, "PFI0", DAQmx_Val_Rising); }},
    {"trigger text",
     [](Fixture& f, void* v) { return DAQmxGetDigEdgeStartTrigSrc(f.ai, text(v), kRoom); },
     [](Fixture& f, void* v) {
         return DAQmxGetTrigAttribute(f.ai, DAQmx_DigEdge_StartTrig_Src, v, kRoom);
     },
     {},
     [](Fixture& f, void*) { DAQmxCfgDigEdgeStartTrig(f.ai, "PFI3", DAQmx_Val_Falling); }},
    {"exported signal set",
     [](Fixture& f, void*) { return DAQmxSetExportedSampClkOutputBehavior(f.ai, DAQmx_Val_Pulse); },
     [](Fixture& f, void*) {
         return DAQmxSetExportedSignalAttribute(f.ai, DAQmx_Exported_SampClk_OutputBehavior,
                                                DAQmx_Val_Pulse);
     },
     [](Fixture& f, void* v) {
         return DAQmxGetExportedSignalAttribute(f.ai, DAQmx_Exported_SampClk_OutputBehavior, v);
     }},
    {"read text set",
     [](Fixture& f, void*) { return DAQmxSetReadChannelsToRead(f.ai, "Dev1/ai0, Dev1/ai1"); },
     [](Fixture& f, void*) {
         return DAQmxSetReadAttribute(f.ai, DAQmx_Read_ChannelsToRead, "Dev1/ai0, Dev1/ai1");
     },
     [](Fixture& f, void* v) {
         return DAQmxGetReadAttribute(f.ai, DAQmx_Read_ChannelsToRead, v, kRoom);
     }},
    {"read text set to a channel not in the task",
     [](Fixture& f, void*) { return DAQmxSetReadChannelsToRead(f.ai, "Dev1/ai5"); },
     [](Fixture& f, void*) {
         // ai5 is outside the task's ai0:1. There is no read back, since the outcome to compare is
         // the refusal and its text.
         return DAQmxSetReadAttribute(f.ai, DAQmx_Read_ChannelsToRead, "Dev1/ai5");
     }},
    {"write attribute of an input task",
     [](Fixture& f, void* v) { return DAQmxGetWriteNumChans(f.ai, as<uInt32>(v)); },
     [](Fixture& f, void* v) { return DAQmxGetWriteAttribute(f.ai, DAQmx_Write_NumChans, v); }},
    {"scale text set", [](Fixture&, void*) { return DAQmxSetScaleDescr("entryScale", "doubled"); },
     [](Fixture&, void*) {
         return DAQmxSetScaleAttribute("entryScale", DAQmx_Scale_Descr, "doubled");
     },
     [](Fixture&, void* v) {
         return DAQmxGetScaleAttribute("entryScale", DAQmx_Scale_Descr, v, kRoom);
     }},
    {"scale array set",
     [](Fixture&, void*) {
         return DAQmxSetScalePolyForwardCoeff("entryPoly", kCoefficients.data(), 2);
     },
     [](Fixture&, void*) {
         // An array goes in as a pointer followed by its element count, so the 2u belongs to the
         // coefficients and is not a separate value.
         return DAQmxSetScaleAttribute("entryPoly", DAQmx_Scale_Poly_ForwardCoeff,
                                       kCoefficients.data(), 2u);
     },
     [](Fixture&, void* v) {
         return DAQmxGetScaleAttribute("entryPoly", DAQmx_Scale_Poly_ForwardCoeff, v, kRoom);
     }},
    {"scale array of another type of scale",
     [](Fixture&, void*) {
         return DAQmxSetScalePolyForwardCoeff("entryScale", kCoefficients.data(), 2);
     },
     [](Fixture&, void*) {
         // entryScale is linear and has no polynomial coefficients, while the arguments are the
         // same as in the row before; what differs is the kind of scale.
         return DAQmxSetScaleAttribute("entryScale", DAQmx_Scale_Poly_ForwardCoeff,
                                       kCoefficients.data(), 2u);
     }},
    {"unknown scale",
     [](Fixture&, void* v) { return DAQmxGetScaleLinSlope("noScale", as<double>(v)); },
     [](Fixture&, void* v) { return DAQmxGetScaleAttribute("noScale", DAQmx_Scale_Lin_Slope, v); }},
    {"watchdog set", [](Fixture& f, void*) { return DAQmxSetWatchdogTimeout(f.watchdog, 2.5); },
     [](Fixture& f, void*) {
         // The empty line list goes with an attribute of the whole watchdog task; the named setter
         // has no such parameter.
         return DAQmxSetWatchdogAttribute(f.watchdog, "", DAQmx_Watchdog_Timeout, 2.5);
     },
     [](Fixture& f, void* v) {
         return DAQmxGetWatchdogAttribute(f.watchdog, "", DAQmx_Watchdog_Timeout, v);
     }},
    {"watchdog line set",
     [](Fixture& f, void*) {
         return DAQmxSetWatchdogDOExpirState(f.watchdog, "Dev1/port0/line1", DAQmx_Val_Low);
     },
     [](Fixture& f, void*) {
         return DAQmxSetWatchdogAttribute(f.watchdog, "Dev1/port0/line1",
                                          DAQmx_Watchdog_DO_ExpirState, DAQmx_Val_Low);
     },
     [](Fixture& f, void* v) {
         return DAQmxGetWatchdogAttribute(f.watchdog, "Dev1/port0/line1",
                                          DAQmx_Watchdog_DO_ExpirState, v);
     },
     [](Fixture& f, void*) {
         const int32 high = DAQmx_Val_High;
         DAQmxCfgWatchdogDOExpirStates(f.watchdog, "Dev1/port0/line0:1", &high, 1);
     }},
    {"watchdog not running",
     [](Fixture& f, void* v) { return DAQmxGetWatchdogHasExpired(f.watchdog, as<bool32>(v)); },
     [](Fixture& f, void* v) {
         // Nothing starts the watchdog task, neither the fixture nor this row, so both calls ask
         // about expiry before the timer runs.
         return DAQmxGetWatchdogAttribute(f.watchdog, "", DAQmx_Watchdog_HasExpired, v);
     }},
    {"saved task text",
     [](Fixture&, void* v) { return DAQmxGetPersistedTaskAuthor("entrySaved", text(v), kRoom); },
     [](Fixture&, void* v) {
         // The author to be found is the "tester" that the fixture saved the task with.
         return DAQmxGetPersistedTaskAttribute("entrySaved", DAQmx_PersistedTask_Author, v, kRoom);
     }},
    {"saved task flag",
     [](Fixture&, void* v) {
         return DAQmxGetPersistedTaskAllowInteractiveEditing("entrySaved", as<bool32>(v));
     },
     [](Fixture&, void* v) {
         return DAQmxGetPersistedTaskAttribute("entrySaved",
                                               DAQmx_PersistedTask_AllowInteractiveEditing, v);
     }},
    {"saved task that does not exist",
     [](Fixture&, void* v) { return DAQmxGetPersistedTaskAuthor("noSaved", text(v), kRoom); },
     [](Fixture&, void* v) {
         return DAQmxGetPersistedTaskAttribute("noSaved", DAQmx_PersistedTask_Author, v, kRoom);
     }},
};

// DaqmxTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class AttributeEntryPointTest : public DaqmxTest, public ::testing::WithParamInterface<Case> {};

// No expected values appear here: the generic call is the yardstick for the named one. If both
// were wrong in the same way this test would pass, so the values themselves have to be checked in
// other tests.
TEST_P(AttributeEntryPointTest, AnswersAsTheGenericCall) {
    Outcome byName = run(GetParam(), GetParam().byName);
    Outcome generic = run(GetParam(), GetParam().generic);
    EXPECT_EQ(byName.status, generic.status);
    EXPECT_EQ(byName.error, generic.error);
    // Compares all 512 elements, not just those the attribute fills, so a stray write elsewhere in
    // the buffer counts too.
    EXPECT_EQ(byName.value, generic.value);
}

// gtest accepts only letters, digits and underscores in a parameter's name and needs the names to
// be distinct, so the labels are converted, and two rows must not end up with the same converted
// label.
INSTANTIATE_TEST_SUITE_P(Cases, AttributeEntryPointTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return caseName(param.param.what); });

// The attribute IDs the header defines (DAQmx_Val_ constants aside), by name.
std::vector<std::pair<std::string, int32>> attributeIds() {
    // If the header cannot be opened, the loop below runs zero times and the list is empty; the
    // minimum count at the end of the list test then fails.
    std::ifstream header(DAQMX_TEST_HEADER);
    // Matches only hexadecimal definitions with single spaces. A line "#define DAQmx_Foo_Bar 0x1F"
    // would give the name Foo_Bar and the ID 31.
    std::regex define(R"(#define DAQmx_(\w+) 0x([0-9A-Fa-f]+))");
    std::vector<std::pair<std::string, int32>> ids;
    // The match refers into the current line rather than copying it, so its parts must be used
    // before the next getline overwrites that line.
    std::smatch m;
    for (std::string line; std::getline(header, line);)
        if (std::regex_search(line, m, define) && m[1].str().rfind("Val_", 0) != 0)
            ids.emplace_back(m[1], static_cast<int32>(std::stoul(m[2], nullptr, 16)));
    return ids;
}

// Whether a generic getter knows the attribute: an attribute it does not know is refused by its
// ID alone, one it knows by its name or not at all.
bool known(int32 status, int32 id) {
    // Success and warnings both mean the attribute was recognised, and then there is no error text
    // worth looking at.
    if (status >= 0) return true;
    char hex[16];
    // The format has to agree with the way the driver writes an unknown ID: upper-case digits
    // without leading zeros, so 31 is searched for as 0x1F. The cast is there because %X takes an
    // unsigned argument.
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(id));
    return extendedError().find(hex) == std::string::npos;
}

class AttributeEntryPointListTest : public DaqmxTest {};

TEST_F(AttributeEntryPointListTest, EveryAttributeOfTheGenericCallsHasItsGetter) {
    // One fixture serves all the queries, which works because only getters are called and nothing
    // they do has to be undone.
    Fixture f;
    std::vector<double> value(kRoom);
    void* v = value.data();
    // The size is passed for single values too; a variadic function may leave trailing arguments
    // unread. An attribute counts for this test only if one of the getters listed here knows it,
    // so a new family of attributes needs a line of its own.
    const std::function<int32(int32)> generic[] = {
        [&](int32 id) { return DAQmxGetSystemInfoAttribute(id, v, kRoom); },
        [&](int32 id) { return DAQmxGetDeviceAttribute("Dev1", id, v, kRoom); },
        [&](int32 id) { return DAQmxGetPhysicalChanAttribute("Dev1/ai0", id, v, kRoom); },
        [&](int32 id) { return DAQmxGetTaskAttribute(f.ai, id, v, kRoom); },
        [&](int32 id) { return DAQmxGetChanAttribute(f.ai, "", id, v, kRoom); },
        [&](int32 id) { return DAQmxGetTimingAttribute(f.ai, id, v, kRoom); },
        [&](int32 id) { return DAQmxGetTrigAttribute(f.ai, id, v, kRoom); },
        [&](int32 id) { return DAQmxGetExportedSignalAttribute(f.ai, id, v, kRoom); },
        [&](int32 id) { return DAQmxGetReadAttribute(f.ai, id, v, kRoom); },
        [&](int32 id) { return DAQmxGetWriteAttribute(f.ai, id, v, kRoom); },
        [&](int32 id) { return DAQmxGetBufferAttribute(f.ai, id, v, kRoom); },
    };
    int found = 0;
    for (const auto& [name, id] : attributeIds()) {
        bool isKnown = false;
        // The getter runs while the arguments are evaluated, so known() sees the error text of
        // that very call. Once one getter knows the ID, the short circuit skips the rest and their
        // errors.
        for (const auto& get : generic) isKnown = isKnown || known(get(id), id);
        if (!isKnown) continue;
        ++found;
        // The named function drops the underscores: AI_Rng_High becomes DAQmxGetAIRngHigh.
        std::string entry = "DAQmxGet" + std::regex_replace(name, std::regex("_"), "");
        // Looks the symbol up among the libraries already loaded into the process and does not
        // call it, so this checks presence alone. EXPECT lets one run list all missing names.
        EXPECT_NE(dlsym(RTLD_DEFAULT, entry.c_str()), nullptr) << "DAQmx_" << name << ": " << entry;
    }
    // Keeps the test from passing on nothing: with an unreadable header or a pattern that no
    // longer matches, the loop would check no name at all.
    EXPECT_GT(found, 200);
}

}  // namespace
