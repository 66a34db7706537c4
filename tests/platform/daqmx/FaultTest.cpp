// Fault injection: counted faults by function, device or task, random faults, external resets;
// and the count of driver calls.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using FaultTest = DaqmxTest;

TEST_F(FaultTest, TheNextCallsOfAFunctionAnswerTheChosenStatus) {
    Task task;
    addAi(task, "Dev1/ai0");
    // With a null target any call of the function meets the fault, and each one uses up one of the
    // two counts, so the third start goes through.
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxStartTask", nullptr, 2, DAQmxErrorDeviceCannotBeAccessed),
              0);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorDeviceCannotBeAccessed);
    EXPECT_NE(extendedError().find("Fault injected"), std::string::npos);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorDeviceCannotBeAccessed);
    EXPECT_EQ(DAQmxStartTask(task), 0);
}

TEST_F(FaultTest, ATargetLimitsTheFaultToOneDeviceOrTask) {
    Task one("one"), two("two");
    addAi(one, "Dev1/ai0");
    addAi(two, "Dev2/ai0");
    // The target may be a device, matched through the task's channels, or the name of a task. A
    // call that does not match must pass without using up the fault, which is why the unaffected
    // task is called first.
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxTaskControl", "Dev2", 1, -201003), 0);
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxIsTaskDone", "one", 1, 200010), 0);
    EXPECT_EQ(DAQmxTaskControl(one, DAQmx_Val_Task_Commit), 0);
    EXPECT_EQ(DAQmxTaskControl(two, DAQmx_Val_Task_Commit), -201003);
    EXPECT_EQ(DAQmxTaskControl(two, DAQmx_Val_Task_Commit), 0);
    bool32 done = 0;
    EXPECT_EQ(DAQmxIsTaskDone(two, &done), 0);
    EXPECT_EQ(DAQmxIsTaskDone(one, &done), 200010);  // a warning can be injected too
    EXPECT_EQ(DAQmxIsTaskDone(one, &done), 0);
    TaskHandle three = nullptr;
    ASSERT_EQ(DAQmxCreateTask("three", &three), 0);
    // A plain handle is used instead of Task because the test needs the status of both clears. The
    // injected failure must come before the task is removed, or the second clear would find
    // nothing.
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxClearTask", "three", 1, -201003), 0);
    EXPECT_EQ(DAQmxClearTask(three), -201003);
    EXPECT_EQ(DAQmxClearTask(three), 0);  // the failed clear kept the task
    int32 category = 0;
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxGetDevProductCategory", "Dev3", 1, -201003), 0);
    EXPECT_EQ(DAQmxGetDevProductCategory("Dev1", &category), 0);
    // This function has no task, so its device argument is matched against the target, without
    // regard to case.
    EXPECT_EQ(DAQmxGetDevProductCategory("dev3", &category), -201003);
}

TEST_F(FaultTest, CallsAreCountedPerFunctionFailuresIncluded) {
    const auto count = [](const char* function) {
        uInt64 calls = 0;
        EXPECT_EQ(DAQmxSimGetCallCount(function, &calls), 0);
        return calls;
    };
    // Counts are compared as differences because earlier tests in the process may have added to
    // them. Both are taken before the Task is created, so that its DAQmxCreateTask is included.
    const uInt64 starts = count("DAQmxStartTask");
    const uInt64 all = count(nullptr);
    Task task;  // DAQmxCreateTask
    addAi(task, "Dev1/ai0");
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxStartTask", nullptr, 1, -201003), 0);
    EXPECT_EQ(DAQmxStartTask(task), -201003);
    EXPECT_EQ(DAQmxStartTask(task), 0);
    EXPECT_EQ(DAQmxStartTask(nullptr), DAQmxErrorInvalidTask);
    extendedError();  // error-text queries are not driver calls
    EXPECT_EQ(count("DAQmxStartTask") - starts, 3u);
    // The calls of the simulator's own control functions in between, such as the injection and the
    // count queries, add nothing to this total.
    EXPECT_EQ(count("") - all, 5u);  // create, add channel, three starts
    EXPECT_EQ(count("DAQmxNoSuchFunction"), 0u);
    EXPECT_EQ(DAQmxSimGetCallCount(nullptr, nullptr), DAQmxErrorNULLPtr);
}

TEST_F(FaultTest, RandomFaultsFollowTheirSeed) {
    // Each run sets the seed again and so starts the sequence over; clearing the faults at the end
    // keeps them from hitting calls outside the loop.
    auto pattern = [] {
        std::string hits;
        EXPECT_EQ(DAQmxSimSetRandomFaults(0.3, 1234, -201003), 0);
        uInt32 v = 0;
        for (int i = 0; i < 200; ++i) hits += DAQmxGetSysNIDAQMajorVersion(&v) ? 'x' : '.';
        EXPECT_EQ(DAQmxSimClearFaults(), 0);
        return hits;
    };
    std::string first = pattern();
    EXPECT_EQ(pattern(), first);
    // 200 calls at a probability of 0.3 give about 60 failures. The bounds of 30 and 90 lie more
    // than four standard deviations away, so another seed would hardly ever break the test.
    auto failures = std::count(first.begin(), first.end(), 'x');
    EXPECT_GT(failures, 30);
    EXPECT_LT(failures, 90);
    EXPECT_EQ(DAQmxSimSetRandomFaults(1.5, 1, -1), DAQmxErrorInvalidAttributeValue);
}

// A null or empty name gives the total over all functions.
uInt64 faultCount(const char* function) {
    uInt64 count = 0;
    EXPECT_EQ(DAQmxSimGetFaultCount(function, &count), 0);
    return count;
}

TEST_F(FaultTest, TheFaultCountSaysHowManyCallsFailedByInjectionUntilTheFaultsAreCleared) {
    Task task;
    addAi(task, "Dev1/ai0");
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxStartTask", "Dev1", 1, DAQmxErrorDeviceCannotBeAccessed),
              0);
    // This fault is set but never fires, as the task is on Dev1. Its count below must stay 0: what
    // counts is calls that failed, not faults that were set.
    ASSERT_EQ(DAQmxSimInjectFault("DAQmxStopTask", "Dev2", 1, DAQmxErrorDeviceCannotBeAccessed), 0);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorDeviceCannotBeAccessed);
    EXPECT_EQ(DAQmxStartTask(task), 0);
    EXPECT_EQ(DAQmxStopTask(task), 0);  // a fault for another device does not fire
    // A probability of 1.0 makes every driver call fail, so only the two version queries are made
    // before it goes back to 0.0. They bring the total to 1 + 2 = 3.
    ASSERT_EQ(DAQmxSimSetRandomFaults(1.0, 7, -201003), 0);
    uInt32 version = 0;
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&version), -201003);
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&version), -201003);
    ASSERT_EQ(DAQmxSimSetRandomFaults(0.0, 7, -201003), 0);
    EXPECT_EQ(faultCount("DAQmxStartTask"), 1u);
    // The spaces around the name are deliberate: they are expected to be ignored.
    EXPECT_EQ(faultCount(" DAQmxGetSysNIDAQMajorVersion "), 2u);
    EXPECT_EQ(faultCount("DAQmxStopTask"), 0u);
    EXPECT_EQ(faultCount(nullptr), 3u);
    EXPECT_EQ(faultCount(""), 3u);
    ASSERT_EQ(DAQmxSimClearFaults(), 0);
    EXPECT_EQ(faultCount(nullptr), 0u);
    EXPECT_EQ(DAQmxSimGetFaultCount(nullptr, nullptr), DAQmxErrorNULLPtr);
}

TEST_F(FaultTest, InjectionWantsADriverFunctionAndACount) {
    // Only full names of driver functions are taken. A function of the simulator itself and a name
    // without its prefix are both refused.
    EXPECT_EQ(DAQmxSimInjectFault("DAQmxSimAdvanceClock", nullptr, 1, -1),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSimInjectFault("StartTask", nullptr, 1, -1), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSimInjectFault("DAQmxStartTask", nullptr, 0, -1),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSimInjectFault(nullptr, nullptr, 1, -1), DAQmxErrorNULLPtr);
}

TEST_F(FaultTest, AfterAnExternalResetTheDevicesTasksAnswerUntilCleared) {
    Task other;
    addAi(other, "Dev2/ai0");
    // Held as a plain handle because the test checks the clear itself and then uses the handle
    // once more.
    TaskHandle reset = nullptr;
    ASSERT_EQ(DAQmxCreateTask("", &reset), 0);
    addAi(reset, "Dev1/ai0");
    ASSERT_EQ(DAQmxStartTask(reset), 0);
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    bool32 done = 0;
    EXPECT_EQ(DAQmxIsTaskDone(reset, &done), DAQmxErrorDeviceResetExternally);
    EXPECT_EQ(DAQmxStartTask(reset), DAQmxErrorDeviceResetExternally);
    double v = 0;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(reset, 0, &v, nullptr), DAQmxErrorDeviceResetExternally);
    EXPECT_EQ(DAQmxIsTaskDone(other, &done), 0);
    // A new task on the same channel starts while the old one still exists, so the reset task must
    // no longer hold the device.
    Task fresh;
    addAi(fresh, "Dev1/ai0");
    EXPECT_EQ(DAQmxStartTask(fresh), 0);  // the reset gave the device back
    // Clearing is the one call that still succeeds on a task ended by a reset; after it the handle
    // is simply unknown.
    EXPECT_EQ(DAQmxClearTask(reset), 0);
    EXPECT_EQ(DAQmxIsTaskDone(reset, &done), DAQmxErrorInvalidTask);
    EXPECT_EQ(DAQmxSimResetDeviceExternally("Nope"), DAQmxErrorInvalidDeviceID);
}

TEST_F(FaultTest, DriverResetDeviceEndsTheTasksOfTheDeviceToo) {
    Task task;
    addAo(task, "Dev1/ao0");
    ASSERT_EQ(DAQmxWriteAnalogScalarF64(task, 1, 0, 3.0, nullptr), 0);
    ASSERT_EQ(DAQmxResetDevice("Dev1"), 0);
    // Starts at 1 so that the 0.0 below must have been written by the call, showing that the reset
    // took the output down from 3.0.
    double out = 1;
    EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &out), 0);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(DAQmxWriteAnalogScalarF64(task, 1, 0, 3.0, nullptr), DAQmxErrorDeviceResetExternally);
    EXPECT_EQ(DAQmxResetDevice("Dev42"), DAQmxErrorInvalidDeviceID);
}

// One kind of exception and how it must reach the caller. The injected value is not returned as a
// status: it makes the call throw.
struct ThrownCase {
    int32 injected;         // the kind of exception the call throws
    int32 status;           // what the caller gets instead
    const char* errorText;  // in the extended error information
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; otherwise it would
// dump the bytes of the struct, a pointer among them.
void PrintTo(const ThrownCase& c, std::ostream* out) {
    *out << c.injected;
}

class ThrownInsideTest : public DaqmxTest, public ::testing::WithParamInterface<ThrownCase> {};

// Nothing but a status may leave a C entry point: an exception would end the caller's process.
TEST_P(ThrownInsideTest, AnExceptionInsideACallBecomesAStatusWithItsText) {
    Task task;
    addAi(task, "Dev1/ai0");
    // One fault for each function, both set before either is called.
    for (const char* function : {"DAQmxStartTask", "DAQmxGetReadAvailSampPerChan"}) {
        SCOPED_TRACE(function);
        ASSERT_EQ(DAQmxSimInjectFault(function, nullptr, 1, GetParam().injected), 0);
    }
    EXPECT_EQ(DAQmxStartTask(task), GetParam().status);
    // Checked before the next failing call, which would replace this thread's last error.
    EXPECT_NE(extendedError().find(GetParam().errorText), std::string::npos) << extendedError();
    uInt32 available = 0;
    EXPECT_EQ(DAQmxGetReadAvailSampPerChan(task, &available), GetParam().status);
    // The driver goes on working.
    EXPECT_EQ(DAQmxStartTask(task), 0);
}

// The first two kinds share a status and differ only in their text, while running out of memory
// has a status of its own.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ThrownInsideTest,
    ::testing::Values(ThrownCase{DAQmxSim_Fault_ThrowOutOfRange, DAQmxErrorPALSoftwareFault,
                                 "Internal Error: vector::_M_range_check (injected)"},
                      ThrownCase{DAQmxSim_Fault_ThrowUnknown, DAQmxErrorPALSoftwareFault,
                                 "Internal Error: unknown exception"},
                      ThrownCase{DAQmxSim_Fault_ThrowBadAlloc, DAQmxErrorPALMemoryFull,
                                 "Status Code: -50352"}));

TEST_F(FaultTest, TheInternalErrorHasADriverText) {
    char text[256] = {};
    // Looks up the fixed text of a code, so no call has to fail first, unlike the extended
    // information.
    ASSERT_EQ(DAQmxGetErrorString(DAQmxErrorPALSoftwareFault, text, sizeof text), 0);
    EXPECT_STREQ(text, "An internal software error occurred in the driver.");
}

}  // namespace
}  // namespace daqmxtest
