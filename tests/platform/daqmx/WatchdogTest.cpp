// The watchdog timer task through the C API on the manual clock: it expires when not reset in
// time, sets the lines it was given, holds them against writes until cleared; and its errors.
#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

class WatchdogTest : public DaqmxTest {
  protected:
    // A DO task on Dev1/port0 that has set its lines to `value`.
    static void drive(TaskHandle task, uInt32 value) {
        ASSERT_EQ(DAQmxCreateDOChan(task, "Dev1/port0", "", DAQmx_Val_ChanForAllLines), 0);
        ASSERT_EQ(write(task, value), 0) << extendedError();
    }
    static int32 write(TaskHandle task, uInt32 value) {
        return DAQmxWriteDigitalScalarU32(task, 1, 0.0, value, nullptr);
    }
    static uInt32 port0() {
        uInt32 value = 0;
        EXPECT_EQ(DAQmxSimGetDOPort("Dev1/port0", &value), 0);
        return value;
    }
    static bool expired(TaskHandle watchdog) {
        bool32 value = 0;
        EXPECT_EQ(DAQmxGetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_HasExpired, &value), 0)
            << extendedError();
        return value != 0;
    }
    static TaskHandle makeWatchdog(double timeout) {
        TaskHandle handle = nullptr;
        EXPECT_EQ(DAQmxCreateWatchdogTimerTaskEx("Dev1", "", &handle, timeout), 0)
            << extendedError();
        return handle;
    }
};

TEST_F(WatchdogTest, ExpirySetsTheLinesUntilCleared) {
    Task out;
    drive(out, 0x0F);
    TaskHandle watchdog = makeWatchdog(0.01);
    const int32 states[] = {DAQmx_Val_Low, DAQmx_Val_High};
    ASSERT_EQ(
        DAQmxCfgWatchdogDOExpirStates(watchdog, "Dev1/port0/line0:3, Dev1/port0/line4", states, 2),
        0)
        << extendedError();
    ASSERT_EQ(DAQmxStartTask(watchdog), 0) << extendedError();
    advance(0.006);
    ASSERT_EQ(DAQmxControlWatchdogTask(watchdog, DAQmx_Val_ResetTimer), 0);
    advance(0.006);  // 12 ms since the start, 6 since the reset
    EXPECT_FALSE(expired(watchdog));
    EXPECT_EQ(port0(), 0x0Fu);
    advance(0.005);
    EXPECT_TRUE(expired(watchdog));
    EXPECT_EQ(port0(), 0x10u);
    // A reset does not undo an expiry, and the lines refuse writes.
    ASSERT_EQ(DAQmxControlWatchdogTask(watchdog, DAQmx_Val_ResetTimer), 0);
    EXPECT_TRUE(expired(watchdog));
    EXPECT_EQ(write(out, 0xFF), DAQmxErrorWriteFailedBecauseWatchdogExpired);
    EXPECT_EQ(port0(), 0x10u);
    ASSERT_EQ(DAQmxControlWatchdogTask(watchdog, DAQmx_Val_ClearExpiration), 0);
    EXPECT_FALSE(expired(watchdog));
    EXPECT_EQ(write(out, 0xFF), 0) << extendedError();
    EXPECT_EQ(port0(), 0xFFu);
    int32 state = 0;
    ASSERT_EQ(DAQmxGetWatchdogAttribute(watchdog, "Dev1/port0/line4", DAQmx_Watchdog_DO_ExpirState,
                                        &state),
              0);
    EXPECT_EQ(state, DAQmx_Val_High);
    EXPECT_EQ(DAQmxClearTask(watchdog), 0);
}

TEST_F(WatchdogTest, WithoutATimeoutItNeverExpires) {
    TaskHandle watchdog = makeWatchdog(DAQmx_Val_WaitInfinitely);
    ASSERT_EQ(DAQmxStartTask(watchdog), 0);
    advance(1e4);
    EXPECT_FALSE(expired(watchdog));
    double timeout = 0;
    ASSERT_EQ(DAQmxGetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_Timeout, &timeout), 0);
    EXPECT_EQ(timeout, -1.0);
    EXPECT_EQ(DAQmxClearTask(watchdog), 0);
}

// Settings read back as set and return to their defaults on a reset; whether the watchdog has
// expired is only known while it runs.
TEST_F(WatchdogTest, SettingsReadBackAndReset) {
    TaskHandle watchdog = makeWatchdog(0.5);
    bool32 flag = 0;
    EXPECT_EQ(DAQmxGetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_HasExpired, &flag),
              DAQmxErrorCannotGetPropertyWhenTaskNotReservedCommittedOrRunning);
    int32 edge = 0;
    char source[32] = "x";
    double timeout = 0;
    auto readBack = [&] {
        EXPECT_EQ(
            DAQmxGetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_DigEdge_ExpirTrig_Edge, &edge),
            0);
        EXPECT_EQ(DAQmxGetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_DigEdge_ExpirTrig_Src,
                                            source, uInt32{sizeof source}),
                  0);
        EXPECT_EQ(DAQmxGetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_Timeout, &timeout), 0);
    };
    ASSERT_EQ(DAQmxSetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_DigEdge_ExpirTrig_Edge,
                                        DAQmx_Val_Falling),
              0);
    ASSERT_EQ(DAQmxSetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_DigEdge_ExpirTrig_Src, "PFI0"),
              0);
    ASSERT_EQ(DAQmxSetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_Timeout, 2.0), 0);
    readBack();
    EXPECT_EQ(edge, DAQmx_Val_Falling);
    EXPECT_STREQ(source, "PFI0");
    EXPECT_EQ(timeout, 2.0);
    EXPECT_EQ(DAQmxSetWatchdogAttribute(watchdog, "", DAQmx_Watchdog_DigEdge_ExpirTrig_Edge, 1),
              DAQmxErrorInvalidAttributeValue);
    for (int32 id : {DAQmx_Watchdog_DigEdge_ExpirTrig_Edge, DAQmx_Watchdog_DigEdge_ExpirTrig_Src,
                     DAQmx_Watchdog_Timeout})
        ASSERT_EQ(DAQmxResetWatchdogAttribute(watchdog, "", id), 0);
    readBack();
    EXPECT_EQ(edge, DAQmx_Val_Rising);
    EXPECT_STREQ(source, "");
    EXPECT_EQ(timeout, 10.0);
    EXPECT_EQ(DAQmxClearTask(watchdog), 0);
}

TEST_F(WatchdogTest, BadUsesAreRefused) {
    TaskHandle handle = nullptr;
    EXPECT_EQ(DAQmxCreateWatchdogTimerTaskEx("Dev2", "", &handle, 1.0),
              DAQmxErrorWatchdogTimerNotSupported);
    EXPECT_EQ(DAQmxCreateWatchdogTimerTaskEx("Dev1", "", &handle, 0.0),
              DAQmxErrorWatchdogTimeoutOutOfRangeAndNotSpecialVal);
    EXPECT_EQ(DAQmxCreateWatchdogTimerTaskEx("NoSuchDevice", "", &handle, 1.0),
              DAQmxErrorInvalidDeviceID);
    Task plain;
    EXPECT_EQ(DAQmxControlWatchdogTask(plain, DAQmx_Val_ResetTimer),
              DAQmxErrorActionNotSupportedTaskNotWatchdog);
    TaskHandle watchdog = makeWatchdog(1.0);
    const int32 states[] = {DAQmx_Val_Low, 12345};
    EXPECT_EQ(DAQmxCfgWatchdogDOExpirStates(watchdog, "Dev1/port0/line0", states, 2),
              DAQmxErrorMismatchedInputArraySizes);
    EXPECT_EQ(
        DAQmxCfgWatchdogDOExpirStates(watchdog, "Dev1/port0/line0, Dev1/port0/line1", states, 2),
        DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxCfgWatchdogDOExpirStates(watchdog, "Dev1/port0/line9", states, 1),
              DAQmxErrorPhysicalChanDoesNotExist);
    // A failed configuration leaves the lines as they were.
    int32 state = 0;
    ASSERT_EQ(DAQmxGetWatchdogAttribute(watchdog, "Dev1/port0/line0", DAQmx_Watchdog_DO_ExpirState,
                                        &state),
              0);
    EXPECT_EQ(state, DAQmx_Val_NoChange);
    EXPECT_EQ(DAQmxControlWatchdogTask(watchdog, 7), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxClearTask(watchdog), 0);
}

}  // namespace
