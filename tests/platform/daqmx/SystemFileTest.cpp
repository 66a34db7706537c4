// The system description named by the simulator's environment variable, read when the driver
// is first used. Kept in an executable of its own so that no earlier call loads the default.
#include <cstdlib>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

TEST(SystemFileTest, TheDescriptionFileNamedByTheEnvironmentReplacesTheDefault) {
    ASSERT_EQ(setenv(DAQMXSIM_SYSTEM_ENV, DAQMX_TEST_SYSTEM_FILE, 1), 0);
    char names[100];
    ASSERT_EQ(DAQmxGetSysDevNames(names, sizeof names), 0);
    EXPECT_STREQ(names, "Rack1, Rack2");
    uInt32 major = 0;
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&major), 0);
    EXPECT_EQ(major, 21u);
    bool32 simulated = 0;
    EXPECT_EQ(DAQmxGetDevIsSimulated("Rack2", &simulated), 0);
    EXPECT_TRUE(simulated);

    Task ao, ai, dc;
    ASSERT_EQ(DAQmxCreateAOVoltageChan(ao, "Rack1/ao1", nullptr, -10, 10, DAQmx_Val_Volts, nullptr),
              0);
    ASSERT_EQ(
        DAQmxCreateAIVoltageChan(ai, "Rack2/ai3", nullptr, -1, -10, 10, DAQmx_Val_Volts, nullptr),
        0);
    ASSERT_EQ(
        DAQmxCreateAIVoltageChan(dc, "Rack1/ai0", nullptr, -1, -10, 10, DAQmx_Val_Volts, nullptr),
        0);
    ASSERT_EQ(DAQmxWriteAnalogScalarF64(ao, 1, 0, -4.0, nullptr), 0);
    double value = 0;
    ASSERT_EQ(DAQmxReadAnalogScalarF64(ai, 0, &value, nullptr), 0);
    EXPECT_NEAR(value, -4.0, 0.001);
    ASSERT_EQ(DAQmxReadAnalogScalarF64(dc, 0, &value, nullptr), 0);
    EXPECT_NEAR(value, 2.5, 0.001);
    double before = 0, after = 0;
    ASSERT_EQ(DAQmxSimGetClockTime(&before), 0);
    ASSERT_EQ(DAQmxSimGetClockTime(&after), 0);
    EXPECT_EQ(before, after);  // the description asked for the manual clock
}

}  // namespace
}  // namespace daqmxtest
