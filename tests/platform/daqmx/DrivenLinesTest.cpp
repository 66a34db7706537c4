// Which lines of a port the digital output tasks hold: every line of their channels on that
// port while they exist, whatever the channels' grouping, and nothing of input tasks.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using DrivenLinesTest = DaqmxTest;

uInt32 driven(const char* port) {
    uInt32 lines = 0xDEADu;
    EXPECT_EQ(DAQmxSimGetDOLinesDriven(port, &lines), 0) << port;
    return lines;
}

TEST_F(DrivenLinesTest, AreTheLinesOfTheOutputTasksThatExist) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})");
    EXPECT_EQ(driven("Dev1/port0"), 0u);
    {
        Task runs;
        ASSERT_EQ(DAQmxCreateDOChan(runs, "Dev1/port0/line1:2, Dev1/port0/line6", nullptr,
                                    DAQmx_Val_ChanForAllLines),
                  0);
        Task perLine;
        ASSERT_EQ(DAQmxCreateDOChan(perLine, "Dev1/port1/line0:1", nullptr, DAQmx_Val_ChanPerLine),
                  0);
        Task input;
        ASSERT_EQ(DAQmxCreateDIChan(input, "Dev1/port0/line0", nullptr, DAQmx_Val_ChanForAllLines),
                  0);
        EXPECT_EQ(driven("Dev1/port0"), 0b01000110u);
        EXPECT_EQ(driven("Dev1/port1"), 0b11u);
        EXPECT_EQ(driven("Dev1/port2"), 0u);
    }
    EXPECT_EQ(driven("Dev1/port0"), 0u) << "cleared tasks hold nothing";
}

// A reset gives every line back as an input: the tasks it left behind drive nothing, as the
// port a sampler reads then shows.
TEST_F(DrivenLinesTest, TasksOfAResetDeviceHoldNothing) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})");
    for (const bool external : {false, true}) {
        SCOPED_TRACE(external ? "reset from outside" : "DAQmxResetDevice");
        Task out;
        ASSERT_EQ(DAQmxCreateDOChan(out, "Dev1/port0/line0:3", nullptr, DAQmx_Val_ChanForAllLines),
                  0);
        ASSERT_EQ(DAQmxTaskControl(out, DAQmx_Val_Task_Commit), 0);
        EXPECT_EQ(driven("Dev1/port0"), 0xFu);
        ASSERT_EQ(external ? DAQmxSimResetDeviceExternally("Dev1") : DAQmxResetDevice("Dev1"), 0);
        EXPECT_EQ(driven("Dev1/port0"), 0u);
    }
}

TEST_F(DrivenLinesTest, NamesThatAreNoPortAreRefused) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})");
    uInt32 lines = 0;
    EXPECT_EQ(DAQmxSimGetDOLinesDriven("Dev9/port0", &lines), DAQmxErrorInvalidDeviceID);
    EXPECT_EQ(DAQmxSimGetDOLinesDriven("Dev1/port7", &lines), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxSimGetDOLinesDriven("Dev1/port0/line1", &lines),
              DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxSimGetDOLinesDriven("Dev1/ai0", &lines), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_LT(DAQmxSimGetDOLinesDriven("Dev1/port0", nullptr), 0);
    EXPECT_LT(DAQmxSimGetDOLinesDriven(nullptr, &lines), 0);
}

}  // namespace
}  // namespace daqmxtest
