// A system description file that parses but describes an impossible system (a device listed
// twice): every driver call fails with the reason, naming the file and the JSON path, until a
// system is loaded. Kept in an executable of its own so that no earlier call loads the default.
#include <cstdlib>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

TEST(UnusableSystemFileTest, EveryCallFailsSayingWhyUntilASystemIsLoaded) {
    ASSERT_EQ(setenv(DAQMXSIM_SYSTEM_ENV, DAQMX_TEST_SYSTEM_FILE, 1), 0);
    testing::internal::CaptureStderr();
    char names[100] = {};
    const int32 status = DAQmxGetSysDevNames(names, sizeof names);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, DAQmxErrorInvalidAttributeValue);
    EXPECT_STREQ(names, "");
    const std::string text = extendedError();
    for (const char* part : {"System Description File: " DAQMX_TEST_SYSTEM_FILE,
                             "JSON Path: /devices/1/name", "device rack1 is listed twice"}) {
        EXPECT_NE(text.find(part), std::string::npos) << text;
        EXPECT_NE(said.find(part), std::string::npos) << said;
    }
    TaskHandle task = nullptr;
    EXPECT_EQ(DAQmxCreateTask("", &task), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(task, nullptr);
    EXPECT_EQ(extendedError(), text);
    ASSERT_EQ(DAQmxSimLoadDefaultSystem(), 0);
    EXPECT_EQ(DAQmxGetSysDevNames(names, sizeof names), 0);
    EXPECT_STREQ(names, "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
}

}  // namespace
}  // namespace daqmxtest
