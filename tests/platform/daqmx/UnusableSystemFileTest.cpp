// A system description file that parses but describes an impossible system (a device listed
// twice): the driver still comes up, on the default system, and says why on standard error.
// Kept in an executable of its own so that no earlier call loads the default.
#include <cstdlib>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

TEST(UnusableSystemFileTest, TheDriverComesUpOnTheDefaultSystem) {
    ASSERT_EQ(setenv(DAQMXSIM_SYSTEM_ENV, DAQMX_TEST_SYSTEM_FILE, 1), 0);
    testing::internal::CaptureStderr();
    char names[100];
    int32 status = DAQmxGetSysDevNames(names, sizeof names);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0);
    EXPECT_STREQ(names, "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
    EXPECT_NE(said.find("is not usable"), std::string::npos) << said;
    EXPECT_NE(said.find("device rack1 is listed twice"), std::string::npos) << said;
}

}  // namespace
}  // namespace daqmxtest
