// Extended error information: its lines, its size query and that each thread has its own.
#include <fstream>
#include <regex>
#include <thread>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using ErrorInfoTest = DaqmxTest;

// The channel is added with the default range of -10 to 10, so a maximum of 11.0 is refused. The
// whole text is compared, blank lines and one-decimal numbers included, so any change to the order
// or format of the lines fails here.
TEST_F(ErrorInfoTest, DescribesPropertyValueLimitChannelTaskAndStatus) {
    Task task("VXDAT0042");
    addAi(task, "Dev1/ai0");
    ASSERT_EQ(DAQmxSetAIMax(task, "Dev1/ai0", 11.0), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(extendedError(),
              "Requested value is not a supported value for this property. The property value "
              "may be invalid because it conflicts with another property.\n"
              "\n"
              "Property: DAQmx_AI_Max\n"
              "Requested Value: 11.0\n"
              "Maximum Value: 10.0\n"
              "Channel Name: Dev1/ai0\n"
              "\n"
              "Task Name: VXDAT0042\n"
              "\n"
              "Status Code: -200077");
}

TEST_F(ErrorInfoTest, SizeQueryCountsTheTerminator) {
    Task task;
    ASSERT_EQ(DAQmxStartTask(task), DAQmxErrorNoChansInTask);
    std::string text = extendedError();
    // A null buffer with size 0 asks for the space needed, one more than the characters of the
    // text. With a real buffer the same call answers a status instead, 0 on success.
    EXPECT_EQ(DAQmxGetExtendedErrorInfo(nullptr, 0), static_cast<int32>(text.size() + 1));
    std::vector<char> exact(text.size() + 1);
    EXPECT_EQ(DAQmxGetExtendedErrorInfo(exact.data(), static_cast<uInt32>(exact.size())), 0);
    EXPECT_EQ(std::string(exact.data()), text);
    // One byte short: there is room for every character but not for the terminator.
    EXPECT_EQ(DAQmxGetExtendedErrorInfo(exact.data(), static_cast<uInt32>(text.size())),
              DAQmxErrorBufferTooSmallForString);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Status Code: -200478");
}

// A status the header defines is one the driver answers: each has its text.
TEST_F(ErrorInfoTest, EveryStatusOfTheHeaderHasItsText) {
    std::ifstream header(DAQMX_TEST_HEADER);
    std::regex status(R"(#define (DAQmx(Error|Warning)\w+) \(?(-?[0-9]+)\)?)");
    std::smatch m;
    int statuses = 0;
    for (std::string line; std::getline(header, line);) {
        if (!std::regex_match(line, m, status)) continue;
        ++statuses;
        char text[2048] = {};
        ASSERT_EQ(DAQmxGetErrorString(std::stoi(m[3]), text, sizeof text), 0);
        EXPECT_STRNE(text, "Error code could not be found.") << m[1];
    }
    EXPECT_GT(statuses, 0);
}

TEST_F(ErrorInfoTest, EachThreadKeepsItsOwnLastError) {
    Task task;
    addAi(task, "Dev1/ai0");
    ASSERT_EQ(DAQmxSetAIMin(task, "Dev1/ai0", -20), DAQmxErrorInvalidAttributeValue);
    std::string other;
    // The main thread has already failed with another status. Joining before the checks makes
    // reading other free of a race.
    std::thread([&] {
        bool32 done = 0;
        DAQmxIsTaskDone(nullptr, &done);
        other = extendedError();
    }).join();
    EXPECT_NE(other.find("Status Code: -200088"), std::string::npos);
    EXPECT_NE(extendedError().find("Status Code: -200077"), std::string::npos);
    EXPECT_NE(extendedError().find("Minimum Value: -10.0"), std::string::npos);
}

}  // namespace
}  // namespace daqmxtest
