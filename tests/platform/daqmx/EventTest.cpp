// Event callbacks on the manual clock: reported from DAQmxSimAdvanceClock's caller, counted per
// run, unregistered and refused as the vendor does, and harmless when they misbehave.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

// What the callbacks record, reached through the data pointer given at registration. The fields
// are plain because these tests move the manual clock themselves; the test on the running clock
// uses an atomic counter instead.
struct Seen {
    std::vector<uInt32> everyN;
    std::vector<int32> done;
    int signals = 0;
    int readInCallback = 0;  // samples the callback read from its task
    bool clearInCallback = false;
};

// Reads back exactly the block that was reported. The timeout of 0 means the samples must already
// be in the buffer when the callback runs, and a buffer of samples values fits a task with one
// channel only.
int32 onEveryN(TaskHandle task, int32 type, uInt32 samples, void* data) {
    auto& seen = *static_cast<Seen*>(data);
    EXPECT_EQ(type, DAQmx_Val_Acquired_Into_Buffer);
    seen.everyN.push_back(samples);
    std::vector<double> buffer(samples);
    int32 read = 0;
    EXPECT_EQ(DAQmxReadAnalogF64(task, static_cast<int32>(samples), 0, DAQmx_Val_GroupByScanNumber,
                                 buffer.data(), samples, &read, nullptr),
              0);
    seen.readInCallback += read;
    return -1;  // a failing callback changes nothing
}

int32 onDone(TaskHandle task, int32 status, void* data) {
    auto& seen = *static_cast<Seen*>(data);
    seen.done.push_back(status);
    // A test that sets this must release its Task wrapper afterwards, or the destructor clears the
    // same handle a second time.
    if (seen.clearInCallback) {
        EXPECT_EQ(DAQmxClearTask(task), 0);
    }
    return 0;
}

int32 onSignal(TaskHandle, int32 signal, void* data) {
    EXPECT_EQ(signal, DAQmx_Val_SampleCompleteEvent);
    ++static_cast<Seen*>(data)->signals;
    return 0;
}

class EventTest : public DaqmxTest {};

TEST_F(EventTest, EveryNSamplesDoneAndSignalAreReportedAsTheClockMoves) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 250);
    Seen seen;
    // Registered once, before the loop: the second run expects the same callbacks, so
    // registrations have to outlast a stop and a restart.
    ASSERT_EQ(DAQmxRegisterEveryNSamplesEvent(task, DAQmx_Val_Acquired_Into_Buffer, 100, 0,
                                              onEveryN, &seen),
              0);
    ASSERT_EQ(DAQmxRegisterDoneEvent(task, 0, onDone, &seen), 0);
    ASSERT_EQ(DAQmxRegisterSignalEvent(task, DAQmx_Val_SampleCompleteEvent, 0, onSignal, &seen), 0);
    for (int run = 0; run < 2; ++run) {
        // Assigning a fresh value empties the records but keeps the address that the registrations
        // hold.
        seen = Seen{};
        ASSERT_EQ(DAQmxStartTask(task), 0);
        // 0.150 s at 1000 samples per second gives 150 samples: one full block of 100, and the
        // task is not done yet.
        advance(0.150);
        EXPECT_EQ(seen.everyN, std::vector<uInt32>{100});
        EXPECT_TRUE(seen.done.empty());
        // This step goes far past the end at 0.250 s. The last 50 samples fill no block, so the
        // total read in callbacks is 200, while the signal comes once per sample, 250 times over
        // both steps.
        advance(1.0);
        EXPECT_EQ(seen.everyN, (std::vector<uInt32>{100, 100}));  // 250 holds two blocks of 100
        EXPECT_EQ(seen.readInCallback, 200);
        EXPECT_EQ(seen.done, std::vector<int32>{0});
        EXPECT_EQ(seen.signals, 250);
        advance(1.0);
        EXPECT_EQ(seen.done.size(), 1u);  // once per run
        ASSERT_EQ(DAQmxStopTask(task), 0);
    }
}

TEST_F(EventTest, RegistrationsAreRefusedAsTheVendorRefusesThem) {
    Task ai, ao;
    addAi(ai, "Dev1/ai0");
    addAo(ao, "Dev1/ao0");
    Seen seen;
    ASSERT_EQ(DAQmxRegisterDoneEvent(ai, 0, onDone, &seen), 0);
    ASSERT_EQ(
        DAQmxRegisterEveryNSamplesEvent(ai, DAQmx_Val_Acquired_Into_Buffer, 10, 0, onEveryN, &seen),
        0);
    struct Case {
        const char* what;
        int32 status;
        int32 expected;
    };
    // The calls are made while this array is being initialised, in the order of the rows, and the
    // loop below only compares the stored statuses. Order matters: the two "twice" rows rely on
    // the registrations made above, and a later row sees what earlier ones left behind.
    const Case cases[] = {
        {"done twice", DAQmxRegisterDoneEvent(ai, 0, onDone, &seen),
         DAQmxErrorDoneEventAlreadyRegistered},
        {"every N twice",
         DAQmxRegisterEveryNSamplesEvent(ai, DAQmx_Val_Acquired_Into_Buffer, 10, 0, onEveryN,
                                         &seen),
         DAQmxErrorEveryNSampsAcqIntoBufferEventAlreadyRegistered},
        {"transferred on an input",
         DAQmxRegisterEveryNSamplesEvent(ai, DAQmx_Val_Transferred_From_Buffer, 10, 0, onEveryN,
                                         &seen),
         DAQmxErrorEveryNSampsTransferredFromBufferEventNotSupportedByDevice},
        {"acquired on an output",
         DAQmxRegisterEveryNSamplesEvent(ao, DAQmx_Val_Acquired_Into_Buffer, 10, 0, onEveryN,
                                         &seen),
         DAQmxErrorEveryNSampsAcqIntoBufferEventNotSupportedByDevice},
        {"zero samples",
         DAQmxRegisterEveryNSamplesEvent(ao, DAQmx_Val_Transferred_From_Buffer, 0, 0, onEveryN,
                                         &seen),
         DAQmxErrorInvalidAttributeValue},
        {"unknown signal", DAQmxRegisterSignalEvent(ai, 4242, 0, onSignal, &seen),
         DAQmxErrorSignalEventTypeNotSupportedByChanTypesOrDevices},
        {"unregister what is not there", DAQmxRegisterSignalEvent(ai, 0, 0, nullptr, nullptr), 0},
        {"no such task",
         DAQmxRegisterDoneEvent(reinterpret_cast<TaskHandle>(uintptr_t{4242}), 0, onDone, &seen),
         DAQmxErrorInvalidTask},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
    // The sample clock is set only now because the cases above need no running task. A continuous
    // task stays running without the clock being advanced, so both calls below meet a running
    // task.
    clocked(ai, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    EXPECT_EQ(DAQmxRegisterSignalEvent(ai, DAQmx_Val_SampleClock, 0, onSignal, &seen),
              DAQmxErrorCannotRegisterEventWhileTaskIsRunning);
    EXPECT_EQ(DAQmxRegisterDoneEvent(ai, 0, nullptr, nullptr),
              DAQmxErrorCannotUnregisterEventWhileTaskIsRunning);
    ASSERT_EQ(DAQmxStopTask(ai), 0);
    EXPECT_EQ(DAQmxRegisterDoneEvent(ai, 0, nullptr, nullptr), 0);
    // Taking the handle out of the wrapper keeps the destructor from clearing it again, and leaves
    // the stale value at hand for the last check.
    TaskHandle cleared = ai.release();
    ASSERT_EQ(DAQmxClearTask(cleared), 0);
    EXPECT_EQ(DAQmxRegisterDoneEvent(cleared, 0, onDone, &seen), DAQmxErrorInvalidTask);
}

TEST_F(EventTest, UnregisteredCallbacksAreNotCalledAndACallbackMayClearItsTask) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 100);
    Seen seen;
    ASSERT_EQ(DAQmxRegisterEveryNSamplesEvent(task, DAQmx_Val_Acquired_Into_Buffer, 10, 0, onEveryN,
                                              &seen),
              0);
    // A null callback unregisters. Without this call the 100 samples would give ten blocks of 10,
    // and everyN would not stay empty.
    ASSERT_EQ(DAQmxRegisterEveryNSamplesEvent(task, DAQmx_Val_Acquired_Into_Buffer, 10, 0, nullptr,
                                              nullptr),
              0);
    seen.clearInCallback = true;
    ASSERT_EQ(DAQmxRegisterDoneEvent(task, 0, onDone, &seen), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    advance(1.0);
    EXPECT_TRUE(seen.everyN.empty());
    EXPECT_EQ(seen.done, std::vector<int32>{0});
    bool32 done = 0;
    // The callback has already cleared the task, so release() also stops the destructor from
    // passing on a dead handle.
    EXPECT_EQ(DAQmxIsTaskDone(task.release(), &done), DAQmxErrorInvalidTask);  // cleared
}

// Used where the callback may run on a different thread from the test, hence the atomic counter
// and no access to a Seen.
int32 countDone(TaskHandle, int32, void* data) {
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return 0;
}

TEST_F(EventTest, TheNotifierThreadReportsOnTheRunningClock) {
    // Replaces the manual mode chosen by SetUp, so time passes without any call to advance().
    ASSERT_EQ(DAQmxSimSetClockMode(DAQmxSim_Clock_Unpaced), 0);
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 50);
    std::atomic<int> done{0};
    ASSERT_EQ(DAQmxRegisterDoneEvent(task, 0, countDone, &done), 0);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    ASSERT_EQ(DAQmxWaitUntilTaskDone(task, 10.0), 0) << extendedError();
    // The wait above can return before the callback has run, so the count is polled, for at least
    // 5 s (5000 sleeps of 1 ms) before giving up.
    for (int i = 0; i < 5000 && done.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(done.load(), 1);
    ASSERT_EQ(DAQmxStopTask(task), 0);
}

}  // namespace
