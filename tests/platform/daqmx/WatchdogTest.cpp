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

// A chassis's watchdog sets its modules' AO channels on expiry; channels of devices outside the
// chassis are refused. A board's watchdog keeps its counters' states.
TEST_F(WatchdogTest, ExpirySetsTheAoChannelsOfTheChassisModules) {
    loadSystem(R"({"devices": [{"name": "cdaq", "productType": "cDAQ-9189"},
        {"name": "ao", "productType": "NI 9263", "chassis": "cdaq", "slot": 1},
        {"name": "dio", "productType": "NI 9401", "chassis": "cdaq", "slot": 2},
        {"name": "Dev1", "productType": "PCIe-6363"}]})");
    Task out;
    addAo(out, "ao/ao0:1");
    const double volts[] = {2.5, -1.0};
    ASSERT_EQ(
        DAQmxWriteAnalogF64(out, 1, 1, 1.0, DAQmx_Val_GroupByChannel, volts, nullptr, nullptr), 0);
    TaskHandle handle = nullptr;
    ASSERT_EQ(DAQmxCreateWatchdogTimerTaskEx("cdaq", "", &handle, 0.01), 0) << extendedError();
    TaskHandle watchdog = handle;
    const double values[] = {0.0, 4.0};
    const int32 types[] = {DAQmx_Val_Voltage, DAQmx_Val_NoChange};
    const int32 levels[] = {DAQmx_Val_Low};
    EXPECT_EQ(DAQmxCfgWatchdogAOExpirStates(watchdog, "Dev1/ao0", values, types, 1),
              DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxCfgWatchdogAOExpirStates(watchdog, "ao/ao0:1", values, types, 1),
              DAQmxErrorMismatchedInputArraySizes);
    const int32 badTypes[] = {DAQmx_Val_Voltage, DAQmx_Val_High};
    EXPECT_EQ(DAQmxCfgWatchdogAOExpirStates(watchdog, "ao/ao0:1", values, badTypes, 2),
              DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxCfgWatchdogAOExpirStates(watchdog, "ao/ao0:1", values, types, 2), 0)
        << extendedError();
    EXPECT_EQ(DAQmxCfgWatchdogCOExpirStates(watchdog, "Dev1/ctr1", levels, 1),
              DAQmxErrorPhysicalChanDoesNotExist);
    ASSERT_EQ(DAQmxStartTask(watchdog), 0);
    advance(0.02);
    EXPECT_TRUE(expired(watchdog));
    double now = 99;
    ASSERT_EQ(DAQmxSimGetAOValue("ao/ao0", &now), 0);
    EXPECT_EQ(now, 0.0);
    ASSERT_EQ(DAQmxSimGetAOValue("ao/ao1", &now), 0);
    EXPECT_EQ(now, -1.0);  // no change
    double value = 99;
    int32 type = 0;
    ASSERT_EQ(DAQmxGetWatchdogAttribute(watchdog, "ao/ao1", DAQmx_Watchdog_AO_ExpirState, &value),
              0);
    ASSERT_EQ(DAQmxGetWatchdogAttribute(watchdog, "ao/ao1", DAQmx_Watchdog_AO_OutputType, &type),
              0);
    EXPECT_EQ(value, 4.0);
    EXPECT_EQ(type, DAQmx_Val_NoChange);
    EXPECT_EQ(DAQmxClearTask(watchdog), 0);
    // A counter's state is kept.
    TaskHandle board = makeWatchdog(0.01);
    ASSERT_EQ(DAQmxCfgWatchdogCOExpirStates(board, "Dev1/ctr1", levels, 1), 0) << extendedError();
    int32 level = 0;
    ASSERT_EQ(DAQmxGetWatchdogAttribute(board, "Dev1/ctr1", DAQmx_Watchdog_CO_ExpirState, &level),
              0);
    EXPECT_EQ(level, DAQmx_Val_Low);
    EXPECT_EQ(DAQmxClearTask(board), 0);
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
