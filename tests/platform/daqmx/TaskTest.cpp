// Tasks: names, handles, the task state and the reservation of device resources.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using TaskTest = DaqmxTest;

// Follows a task from its creation under a unique name through adding channels, reserving,
// starting and stopping to clearing. A Task object owns its handle for the length of a scope, so
// the end of the scope clears the task and frees its name and resources. Plain handles serve where
// creation is expected to fail or the test clears the task itself. Conflicts are provoked by two
// tasks on the same device, and the extended error text must then name the contested resource.
TEST_F(TaskTest, NamesMustBeUniqueAlsoAgainstOtherApplications) {
    Task first("VXDAT0001");
    TaskHandle second = nullptr;
    EXPECT_EQ(DAQmxCreateTask("VXDAT0001", &second), DAQmxErrorDuplicateTask);
    EXPECT_NE(extendedError().find("Task Name: VXDAT0001"), std::string::npos);
    // Names that differ only in case are the same name.
    EXPECT_EQ(DAQmxCreateTask("vxdat0001", &second), DAQmxErrorDuplicateTask);

    // Marks the name as taken without any task of this process having it, which is how a name held
    // by another application looks. The release below finds it despite the different case.
    ASSERT_EQ(DAQmxSimHoldTaskName("VXDAT0002"), 0);
    EXPECT_EQ(DAQmxCreateTask("VXDAT0002", &second), DAQmxErrorDuplicateTask);
    EXPECT_EQ(DAQmxCreateTask("vxdat0002", &second), DAQmxErrorDuplicateTask);
    ASSERT_EQ(DAQmxSimReleaseTaskName("vxdat0002"), 0);
    Task now("VXDAT0002");
}

TEST_F(TaskTest, EmptyNamesGetDistinctAutomaticNames) {
    Task a, b;
    EXPECT_NE(static_cast<TaskHandle>(a), static_cast<TaskHandle>(b));
    // Starting a task without channels fails, and that failure brings the automatic name into the
    // error text.
    EXPECT_EQ(DAQmxStartTask(a), DAQmxErrorNoChansInTask);
    EXPECT_NE(extendedError().find("Task Name: _unnamedTask<"), std::string::npos);
}

TEST_F(TaskTest, HandlesAreSmallDistinctNumbersNeverReusedSoon) {
    TaskHandle first = nullptr;
    ASSERT_EQ(DAQmxCreateTask("", &first), 0);
    ASSERT_EQ(DAQmxClearTask(first), 0);
    // Created straight after the other was cleared, the moment at which a driver recycling its
    // handles would give out the same number.
    Task next;
    // The conversion is called by name because reinterpret_cast does not apply a conversion
    // operator of a class.
    auto a = reinterpret_cast<uintptr_t>(first),
         b = reinterpret_cast<uintptr_t>(next.operator TaskHandle());
    EXPECT_GT(a, 0u);
    // Below 2^31 the number also fits a signed 32-bit integer without turning negative.
    EXPECT_LT(b, 1u << 31);
    EXPECT_NE(a, b);
    bool32 done = 0;
    EXPECT_EQ(DAQmxIsTaskDone(first, &done), DAQmxErrorInvalidTask);
    EXPECT_EQ(DAQmxClearTask(first), DAQmxErrorInvalidTask);
    EXPECT_EQ(DAQmxStartTask(nullptr), DAQmxErrorInvalidTask);
    // A handle with all bits set must be refused like null, so a handle has to be looked up before
    // it is used.
    EXPECT_EQ(DAQmxStartTask(reinterpret_cast<TaskHandle>(~uintptr_t{0})), DAQmxErrorInvalidTask);
    EXPECT_EQ(DAQmxCreateTask("x", nullptr), DAQmxErrorNULLPtr);
}

// An on-demand task has nothing to wait for: started, it is done, as the vendor's driver says.
TEST_F(TaskTest, OnDemandTaskStartsStopsAndIsDoneWhileRunning) {
    Task task;
    addAi(task, "Dev1/ai0");
    bool32 done = 0;
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
    EXPECT_TRUE(done);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // Cleared so that the true below comes from this call and not from the one before the start.
    done = 0;
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(DAQmxWaitUntilTaskDone(task, 0.0), 0);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorCannotPerformOpWhenTaskRunning);
    EXPECT_EQ(DAQmxStopTask(task), 0);
    // Stopping a stopped task is no error, while starting a running one is.
    EXPECT_EQ(DAQmxStopTask(task), 0);
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), 0);
    EXPECT_TRUE(done);
    // A clocked task is not done while it runs.
    Task clocked;
    // The same input as above, available because the first task was stopped and gave it back.
    addAi(clocked, "Dev1/ai0");
    ASSERT_EQ(DAQmxCfgSampClkTiming(clocked, "", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 100),
              0);
    ASSERT_EQ(DAQmxStartTask(clocked), 0);
    EXPECT_EQ(DAQmxIsTaskDone(clocked, &done), 0);
    EXPECT_FALSE(done);
    // Continuous sampling has no end of its own, and a timeout of 0.0 only looks once, so the call
    // reports a timeout immediately.
    EXPECT_EQ(DAQmxWaitUntilTaskDone(clocked, 0.0), DAQmxErrorWaitUntilDoneTimedOut);
}

TEST_F(TaskTest, TaskControlTakesEveryActionAndRefusesOthers) {
    Task task;
    addAi(task, "Dev1/ai0");
    // The order matters: stop follows start, and the second commit takes the resources again after
    // the unreserve, so that abort has something to undo.
    for (int32 action : {DAQmx_Val_Task_Verify, DAQmx_Val_Task_Reserve, DAQmx_Val_Task_Commit,
                         DAQmx_Val_Task_Start, DAQmx_Val_Task_Stop, DAQmx_Val_Task_Unreserve,
                         DAQmx_Val_Task_Commit, DAQmx_Val_Task_Abort})
        EXPECT_EQ(DAQmxTaskControl(task, action), 0) << action << extendedError();
    EXPECT_EQ(DAQmxTaskControl(task, 7), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxTaskControl(task, -1), DAQmxErrorInvalidAttributeValue);
    Task empty;
    EXPECT_EQ(DAQmxTaskControl(empty, DAQmx_Val_Task_Commit), DAQmxErrorNoChansInTask);
}

TEST_F(TaskTest, CommittedOrRunningTasksReserveWhatTheyUse) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        // What the refusal names; none when the second task may have its resources.
        const char* conflict;
    };
    const Case cases[] = {
        {"AI timing engine", "ai:Dev1/ai0", "ai:Dev1/ai1", "Resource: Dev1/ai"},
        {"AI of two devices", "ai:Dev1/ai0", "ai:Dev2/ai0", nullptr},
        {"same AO channel", "ao:Dev1/ao0", "ao:Dev1/ao0", "Resource: Dev1/ao0"},
        {"other AO channel", "ao:Dev1/ao0", "ao:Dev1/ao1", nullptr},
        {"same port", "do:Dev1/port1", "do:Dev1/port1", "Resource: Dev1/port1/line0"},
        {"line read back", "do:Dev1/port1/line0:3", "di:Dev1/port1/line3", nullptr},
        {"line read where driven", "di:Dev1/port1/line3", "do:Dev1/port1/line0:3", nullptr},
        {"line driven twice", "do:Dev1/port1/line3", "do:Dev1/port1/line0:3",
         "Resource: Dev1/port1/line3"},
        {"line read twice", "di:Dev1/port1/line0:3", "di:Dev1/port1/line3",
         "Resource: Dev1/port1/line3"},
        {"first shared line", "do:Dev1/port1/line2:5", "do:Dev1/port1/line4:7,Dev1/port1/line0",
         "Resource: Dev1/port1/line4"},
        {"other lines", "do:Dev1/port1/line0:3", "di:Dev1/port1/line4:7", nullptr},
        {"other port", "do:Dev1/port1", "di:Dev1/port2", nullptr},
    };
    // "ai:Dev1/ai0" splits into the kind "ai" and the channel "Dev1/ai0", skipping the colon. A
    // kind other than ai, ao or do ends up as digital input.
    auto make = [](TaskHandle t, std::string spec) {
        std::string kind = spec.substr(0, 2), ch = spec.substr(3);
        if (kind == "ai")
            return DAQmxCreateAIVoltageChan(t, ch.c_str(), nullptr, -1, -10, 10, DAQmx_Val_Volts,
                                            nullptr);
        if (kind == "ao")
            return DAQmxCreateAOVoltageChan(t, ch.c_str(), nullptr, -10, 10, DAQmx_Val_Volts,
                                            nullptr);
        if (kind == "do") return DAQmxCreateDOChan(t, ch.c_str(), nullptr, 1);
        return DAQmxCreateDIChan(t, ch.c_str(), nullptr, 1);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task first, second;
        ASSERT_EQ(make(first, c.first), 0) << extendedError();
        ASSERT_EQ(make(second, c.second), 0) << extendedError();
        ASSERT_EQ(DAQmxTaskControl(first, DAQmx_Val_Task_Commit), 0);
        int32 expected = c.conflict ? DAQmxErrorResourceReserved : 0;
        EXPECT_EQ(DAQmxTaskControl(second, DAQmx_Val_Task_Commit), expected);
        if (c.conflict) {
            EXPECT_NE(extendedError().find(c.conflict), std::string::npos) << extendedError();
        }
        // A start reserves what is not reserved yet, so it must meet the same conflict as the
        // commit.
        EXPECT_EQ(DAQmxStartTask(second), expected);
        DAQmxStopTask(second);
        // A stop alone would leave the committed resources reserved. The results are ignored
        // because in the conflict cases the second task holds nothing.
        DAQmxTaskControl(second, DAQmx_Val_Task_Unreserve);
    }
}

TEST_F(TaskTest, StopUnreserveAndClearGiveTheResourcesBack) {
    Task other;
    addAi(other, "Dev1/ai1");
    {
        // The inner scope ends while this task still holds the input, so the final start below
        // succeeds only if clearing releases it.
        Task started;
        addAi(started, "Dev1/ai0");
        ASSERT_EQ(DAQmxStartTask(started), 0);
        EXPECT_EQ(DAQmxStartTask(other), DAQmxErrorResourceReserved);
        EXPECT_NE(extendedError().find("Resource: Dev1/ai"), std::string::npos);
        ASSERT_EQ(DAQmxStopTask(started), 0);  // implicitly reserved: released by the stop
        ASSERT_EQ(DAQmxTaskControl(other, DAQmx_Val_Task_Commit), 0);
        // Now the roles are reversed: the commit of the other task holds the input although that
        // task was never started.
        EXPECT_EQ(DAQmxTaskControl(started, DAQmx_Val_Task_Commit), DAQmxErrorResourceReserved);
        ASSERT_EQ(DAQmxTaskControl(other, DAQmx_Val_Task_Unreserve), 0);

        ASSERT_EQ(DAQmxTaskControl(started, DAQmx_Val_Task_Commit), 0);
        ASSERT_EQ(DAQmxStartTask(started), 0);
        ASSERT_EQ(DAQmxStopTask(started), 0);  // explicitly committed: stays reserved
        EXPECT_EQ(DAQmxStartTask(other), DAQmxErrorResourceReserved);
    }
    EXPECT_EQ(DAQmxStartTask(other), 0);
}

TEST_F(TaskTest, AChannelOfAnotherKindOrDeviceCannotJoinATask) {
    Task task;
    addAi(task, "Dev1/ai0");
    EXPECT_EQ(
        DAQmxCreateAOVoltageChan(task, "Dev1/ao0", nullptr, -10, 10, DAQmx_Val_Volts, nullptr),
        DAQmxErrorChanTypeMismatchForTask);
    EXPECT_EQ(
        DAQmxCreateAIVoltageChan(task, "Dev2/ai0", nullptr, -1, -10, 10, DAQmx_Val_Volts, nullptr),
        DAQmxErrorChanTypeMismatchForTask);
    // The kind and the device fit here, so the refusal is about the channel being in the task
    // already.
    EXPECT_EQ(
        DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, -1, -10, 10, DAQmx_Val_Volts, nullptr),
        DAQmxErrorChanAlreadyInTask);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // Dev1/ai1 has the right kind and device and is new to the task, which leaves the running
    // state as the reason for the refusal.
    EXPECT_EQ(
        DAQmxCreateAIVoltageChan(task, "Dev1/ai1", nullptr, -1, -10, 10, DAQmx_Val_Volts, nullptr),
        DAQmxErrorCannotPerformOpWhenTaskRunning);
}

}  // namespace
}  // namespace daqmxtest
