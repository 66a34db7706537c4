/*
 * Checks the life of a driver task as mxTask manages it: naming, creation, commit, start and stop,
 * probing for features, and clearing. The tests add channels and timing by calling the driver
 * directly on the task's handle, then call mxTask and compare its answers with the driver's state.
 * Where the number or order of driver calls matters, they read the debug log written since a
 * DebugLogReader was made. The name counter is shared by all tasks, so tests that depend on
 * automatic names set it first.
 */
#include "nidaqmx/mxTask.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "daqmxsim/Simulator.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/MxAdaptorException.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::DebugLogReader;
using nidaqmxtest::InjectedFault;
using nidaqmxtest::linesStartingWith;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Supplies the channel count that a concrete task must define and inherits the constructors, so
// tests can make tasks with automatic and with given names.
class TestTask : public mxTask {
  public:
    using mxTask::mxTask;
    int getNumberOfChannels() override { return 0; }
};

// Gives the handle as a decimal number, the form in which the debug log prints it, so expected log
// lines can be built from it.
std::string handleText(const mxTask& task) {
    return std::to_string(reinterpret_cast<std::intptr_t>(task.getHandle()));
}

// Builds the same names as the automatic naming. The buffer holds even the longest 32-bit number:
// 5 letters, 10 digits and the terminating null make 16.
std::string taskName(std::uint32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "VXDAT%04u", number);
    return name;
}

class TaskTest : public ::testing::Test {
  protected:
    // Dev1 offers every ADC timing and auto-zero mode the device record can select.
    void SetUp() override {
        nidaqmxtest::loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCI-6221",
            "overrides": {"adcTimingModes": ["HighResolution", "HighSpeed"],
                          "autoZeroModes": ["None", "Once", "EverySample"]}}]})");
    }

    // A task with one voltage channel on Dev1/ai0, sampling continuously at 1 kHz.
    static void makeClocked(mxTask& task) {
        ASSERT_EQ(DAQmxCreateAIVoltageChan(task.getHandle(), "Dev1/ai0", "", DAQmx_Val_Cfg_Default,
                                           -10.0, 10.0, DAQmx_Val_Volts, nullptr),
                  0);
        // Timing can be configured only once the task has a channel, so this call must follow the
        // one above.
        ASSERT_EQ(DAQmxCfgSampClkTiming(task.getHandle(), "", 1000.0, DAQmx_Val_Rising,
                                        DAQmx_Val_ContSamps, 1000),
                  0);
    }

    static int32 timingType(mxTask& task) {
        int32 type = 0;
        EXPECT_EQ(DAQmxGetSampTimingType(task.getHandle(), &type), 0);
        return type;
    }

    static int32 startTriggerType(mxTask& task) {
        int32 type = 0;
        EXPECT_EQ(DAQmxGetStartTrigType(task.getHandle(), &type), 0);
        return type;
    }
};

TEST_F(TaskTest, AutomaticNamesCountUpFromTheCounter) {
    mxTask::setNameCounter(41);
    const TestTask first;
    const TestTask second;
    EXPECT_EQ(first.getName(), "VXDAT0041");
    EXPECT_EQ(second.getName(), "VXDAT0042");
    // The counter holds the next number to try: 41 and 42 are used up, which leaves 43.
    EXPECT_EQ(mxTask::getNameCounter(), 43u);
}

TEST_F(TaskTest, AutomaticNamesUseTheCounterModuloTenThousand) {
    // The counter itself is not wrapped, just the number in the name: 10001 gives 0001 and 20000
    // gives 0000. This keeps the name at four digits.
    for (const auto& [counter, name] : std::vector<std::pair<std::uint32_t, const char*>>{
             {10001, "VXDAT0001"}, {9999, "VXDAT9999"}, {20000, "VXDAT0000"}}) {
        mxTask::setNameCounter(counter);
        EXPECT_EQ(TestTask().getName(), name) << "counter " << counter;
    }
}

TEST_F(TaskTest, AutomaticNamesSkipNamesHeldByAnotherApplication) {
    mxTask::setNameCounter(1);
    ASSERT_EQ(DAQmxSimHoldTaskName("VXDAT0001"), 0);
    const TestTask task;
    // The hold belongs to the simulator and not to the task, so it has to be released by hand.
    DAQmxSimReleaseTaskName("VXDAT0001");

    EXPECT_EQ(task.getName(), "VXDAT0002");
    // Number 1 was tried and found taken, number 2 was used, so the counter stands at 3. A refused
    // name uses up its number too.
    EXPECT_EQ(mxTask::getNameCounter(), 3u);
}

TEST_F(TaskTest, RunningOutOfNamesIsReportedAfterTryingEachOnce) {
    mxTask::setNameCounter(1);
    // Holds all names from VXDAT0000 to VXDAT9999, so no value of the counter can lead to a free
    // one.
    for (std::uint32_t number = 0; number < 10000; ++number) {
        ASSERT_EQ(DAQmxSimHoldTaskName(taskName(number).c_str()), 0);
    }
    try {
        TestTask task;
        ADD_FAILURE() << "made " << task.getName();
    } catch (const daqkit::AdaptorException& error) {
        EXPECT_EQ(error.getId(), "daq:nidaq:notasknamesavailable");
        EXPECT_EQ(error.getMessage(),
                  "There are no additional NIDAQmx task names available. Please restart your "
                  "computer. If the problem persists please contact Quorvane Technical Support.");
    }
    // Starting from 1, the attempts run through 1 to 10000, where 10000 stands for VXDAT0000. That
    // is 10000 attempts, each with a different name, and the counter ends at 10001.
    EXPECT_EQ(mxTask::getNameCounter(), 10001u);
    for (std::uint32_t number = 0; number < 10000; ++number) {
        DAQmxSimReleaseTaskName(taskName(number).c_str());
    }
}

// With a given name there is no search for a free one: the driver's duplicate error goes straight
// to the caller.
TEST_F(TaskTest, AGivenNameInUseIsAnError) {
    const TestTask mine("MyTask");
    try {
        TestTask again("MyTask");
        ADD_FAILURE() << "two tasks named MyTask";
    } catch (const MxAdaptorException& error) {
        EXPECT_EQ(error.getId(), "daq:nidaq:drivererror");
        EXPECT_EQ(error.getStatus(), DAQmxErrorDuplicateTask);
    }
}

TEST_F(TaskTest, AFailedCreationLeavesNoTaskToClear) {
    mxTask::setNameCounter(77);
    DebugLogReader log;
    {
        const InjectedFault fault("DAQmxCreateTask", DAQmxErrorDeviceCannotBeAccessed);
        EXPECT_THROW(TestTask(), MxAdaptorException);
    }
    const auto lines = log.newLines();
    // A single attempt shows that only a name already in use leads to another try; a different
    // driver error ends the creation at once. The number 77 is still used up.
    EXPECT_THAT(linesStartingWith(lines, "DAQmxCreateTask("), SizeIs(1));
    EXPECT_THAT(linesStartingWith(lines, "DAQmxClearTask("), IsEmpty());
    EXPECT_EQ(mxTask::getNameCounter(), 78u);
}

TEST_F(TaskTest, DestructionClearsTheTask) {
    TaskHandle handle = nullptr;
    DebugLogReader log;
    std::string expected;
    {
        const TestTask task;
        // The handle and the expected line are copied out now, because the task is gone when they
        // are compared.
        handle = task.getHandle();
        expected = "DAQmxClearTask(taskHandle=" + handleText(task) + "); retVal=0";
    }
    EXPECT_THAT(linesStartingWith(log.newLines(), "DAQmxClearTask("), ElementsAre(expected));
    // The driver no longer knows the old handle, which confirms the clearing independently of the
    // log.
    EXPECT_EQ(DAQmxStopTask(handle), DAQmxErrorInvalidTask);
}

TEST_F(TaskTest, CommitReachesTheDriverOnce) {
    TestTask task;
    makeClocked(task);
    // Made after the setup, so the log holds nothing but what the two commits cause.
    DebugLogReader log;
    task.commit();
    task.commit();
    EXPECT_TRUE(task.isCommitted());
    EXPECT_THAT(
        linesStartingWith(log.newLines(), "DAQmxTaskControl("),
        ElementsAre("DAQmxTaskControl(taskHandle=" + handleText(task) + ", action=3); retVal=0"));
}

TEST_F(TaskTest, AFailedCommitIsTriedAgainNextTime) {
    TestTask task;
    makeClocked(task);
    {
        // The block ends the fault before the second attempt. Because the failed commit leaves the
        // task marked as not committed, the next call goes to the driver again and does not return
        // early.
        const InjectedFault fault("DAQmxTaskControl", DAQmxErrorDeviceCannotBeAccessed);
        EXPECT_THROW(task.commit(), MxAdaptorException);
    }
    EXPECT_FALSE(task.isCommitted());
    task.commit();
    EXPECT_TRUE(task.isCommitted());
}

TEST_F(TaskTest, StartsStopsAndRestarts) {
    TestTask task;
    makeClocked(task);
    EXPECT_FALSE(task.isRunning());
    task.start();
    EXPECT_TRUE(task.isRunning());
    // Restarting includes a stop, so it works on a task that is already running.
    task.restart();
    EXPECT_TRUE(task.isRunning());
    task.stop();
    EXPECT_FALSE(task.isRunning());
}

TEST_F(TaskTest, ControlFailuresAreThrown) {
    TestTask task;
    makeClocked(task);
    // The lambdas capture nothing and so convert to plain function pointers. Each entry pairs an
    // operation with a driver function it depends on; isRunning(), for example, asks
    // DAQmxIsTaskDone and does not rely on a remembered state.
    const struct {
        const char* function;
        void (*operation)(mxTask&);
    } cases[] = {
        {"DAQmxStartTask", [](mxTask& t) { t.start(); }},
        {"DAQmxStopTask", [](mxTask& t) { t.stop(); }},
        {"DAQmxStopTask", [](mxTask& t) { t.restart(); }},
        {"DAQmxIsTaskDone", [](mxTask& t) { t.isRunning(); }},
        {"DAQmxGetSampClkRate", [](mxTask& t) { t.getSampleClockRate(); }},
        {"DAQmxSetSampClkRate", [](mxTask& t) { t.setSampleClockRate(500.0); }},
    };
    for (const auto& entry : cases) {
        const InjectedFault fault(entry.function, DAQmxErrorDeviceResetExternally);
        try {
            entry.operation(task);
            ADD_FAILURE() << entry.function << " failed silently";
        } catch (const MxAdaptorException& error) {
            // This status has its own error id, unlike others that are reported under the general
            // drivererror id.
            EXPECT_EQ(error.getId(), "daq:nidaq:devicereset") << entry.function;
        }
    }
}

TEST_F(TaskTest, SetsAndReadsTheSampleClockRate) {
    TestTask task;
    makeClocked(task);
    task.setSampleClockRate(2000.0);
    EXPECT_DOUBLE_EQ(task.getSampleClockRate(), 2000.0);
}

// Unlike the control operations, this one hands the driver's status back and does not throw, so
// the caller has to look at the result.
TEST_F(TaskTest, DisablingTheStartTriggerAnswersTheStatus) {
    TestTask task;
    makeClocked(task);
    ASSERT_EQ(DAQmxSetStartTrigType(task.getHandle(), DAQmx_Val_DigEdge), 0);
    EXPECT_EQ(task.disableStartTrigger(), 0);
    EXPECT_EQ(startTriggerType(task), DAQmx_Val_None);

    const InjectedFault fault("DAQmxSetStartTrigType", DAQmxErrorDeviceResetExternally);
    EXPECT_EQ(task.disableStartTrigger(), DAQmxErrorDeviceResetExternally);
}

TEST_F(TaskTest, ProbesAnswerAndRestoreWhatTheyTouched) {
    TestTask task;
    makeClocked(task);
    // The task starts in the mode that is not being probed. The probe has to change the timing
    // type to get its answer, so a missing restore would show.
    ASSERT_EQ(DAQmxSetSampTimingType(task.getHandle(), DAQmx_Val_OnDemand), 0);

    EXPECT_TRUE(task.supportsSampleClockTiming());
    EXPECT_EQ(timingType(task), DAQmx_Val_OnDemand);
    EXPECT_TRUE(task.supportsDigitalEdgeStartTrigger());
    EXPECT_EQ(timingType(task), DAQmx_Val_OnDemand);
    EXPECT_EQ(startTriggerType(task), DAQmx_Val_None);

    // The same idea the other way round: probing for on-demand timing starts from the sample
    // clock.
    ASSERT_EQ(DAQmxSetSampTimingType(task.getHandle(), DAQmx_Val_SampClk), 0);
    EXPECT_TRUE(task.supportsOnDemandTiming());
    EXPECT_EQ(timingType(task), DAQmx_Val_SampClk);
}

TEST_F(TaskTest, AProbeThatTheDriverRejectsAnswersFalseAndChangesNothing) {
    TestTask task;
    makeClocked(task);
    // The faults hit both the reading of the current setting and the writing of the new one. A
    // failure at either step counts as not supported and must not escape as an exception.
    const struct {
        const char* function;
        bool (*probe)(mxTask&);
    } cases[] = {
        {"DAQmxSetSampTimingType", [](mxTask& t) { return t.supportsOnDemandTiming(); }},
        {"DAQmxGetSampTimingType", [](mxTask& t) { return t.supportsOnDemandTiming(); }},
        {"DAQmxSetSampTimingType", [](mxTask& t) { return t.supportsSampleClockTiming(); }},
        {"DAQmxGetStartTrigType", [](mxTask& t) { return t.supportsDigitalEdgeStartTrigger(); }},
        {"DAQmxSetStartTrigType", [](mxTask& t) { return t.supportsDigitalEdgeStartTrigger(); }},
        {"DAQmxSetSampTimingType",
         [](mxTask& t) { return t.supportsStartTriggerType(DAQmx_Val_AnlgWin); }},
    };
    for (const auto& entry : cases) {
        // Starts as true, so the check below passes only if the probe itself answered false.
        bool supported = true;
        {
            // The fault must end before the state is checked, because timingType() and
            // startTriggerType() call driver functions that are also in the table.
            const InjectedFault fault(entry.function, DAQmxErrorInvalidAttributeValue);
            supported = entry.probe(task);
        }
        EXPECT_FALSE(supported) << entry.function;
        EXPECT_EQ(timingType(task), DAQmx_Val_SampClk) << entry.function;
        EXPECT_EQ(startTriggerType(task), DAQmx_Val_None) << entry.function;
    }
}

TEST_F(TaskTest, TheAnalogEdgeStartTriggerIsNeverProbed) {
    TestTask task;
    makeClocked(task);
    DebugLogReader log;
    EXPECT_FALSE(task.supportsStartTriggerType(DAQmx_Val_AnlgEdge));
    // An empty log proves that the answer is given without asking the driver at all.
    EXPECT_THAT(log.newLines(), IsEmpty());
}

TEST_F(TaskTest, ChannelModesFromTheDeviceRecordSetOnlyKnownModes) {
    TestTask task;
    makeClocked(task);
    DebugLogReader log;
    // Four modes go in and two driver calls come out. The other modes are ignored without an
    // error, which leaves the driver's own setting in place.
    for (int mode : {0, 1, -1, 2}) {
        task.setADCTimingMode("Dev1/ai0", mode);
    }
    // Here three of the five modes reach the driver, in the order in which they were given.
    for (int mode : {0, 1, 2, -1, 3}) {
        task.setAutoZeroMode("Dev1/ai0", mode);
    }
    const std::string prefix = "(taskHandle=" + handleText(task) + ", channel='Dev1/ai0', data=";
    const auto lines = log.newLines();
    EXPECT_THAT(linesStartingWith(lines, "DAQmxSetAIADCTimingMode("),
                ElementsAre("DAQmxSetAIADCTimingMode" + prefix + "10195); retVal=0",
                            "DAQmxSetAIADCTimingMode" + prefix + "14712); retVal=0"));
    EXPECT_THAT(linesStartingWith(lines, "DAQmxSetAIAutoZeroMode("),
                ElementsAre("DAQmxSetAIAutoZeroMode" + prefix + "10230); retVal=0",
                            "DAQmxSetAIAutoZeroMode" + prefix + "10244); retVal=0",
                            "DAQmxSetAIAutoZeroMode" + prefix + "10164); retVal=0"));

    // Ignoring an unknown mode is not the same as ignoring a failure: when the driver refuses a
    // known mode, the error is thrown.
    const InjectedFault fault("DAQmxSetAIAutoZeroMode", DAQmxErrorInvalidAttributeValue);
    EXPECT_THROW(task.setAutoZeroMode("Dev1/ai0", 1), MxAdaptorException);
}

}  // namespace
}  // namespace nidaqmxadaptor
