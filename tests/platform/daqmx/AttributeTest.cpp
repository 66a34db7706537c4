// The generic attribute entry points: dispatch by ID to the per-attribute code, the size-query
// convention of strings and arrays, the statuses for attributes a device or task lacks, channel
// naming, and bad input.
#include <algorithm>
#include <string>
#include <vector>

#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

// Asks twice: a null buffer of size 0 answers the size needed, then a buffer of just that size is
// filled. The size counts the terminating NUL, which the last resize removes so that the result
// compares equal to a plain literal.
std::string deviceString(const char* device, int32 id) {
    int32 size = DAQmxGetDeviceAttribute(device, id, nullptr, 0);
    EXPECT_GT(size, 0) << extendedError();
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(DAQmxGetDeviceAttribute(device, id, text.data(), static_cast<uInt32>(size)), 0);
    text.resize(static_cast<size_t>(size) - 1);
    return text;
}

// Same two calls as deviceString, for a channel attribute. The channel argument may be a list or a
// range; the answer is then one string with the values joined by commas.
std::string chanString(TaskHandle task, const char* channel, int32 id) {
    int32 size = DAQmxGetChanAttribute(task, channel, id, nullptr, 0);
    EXPECT_GT(size, 0) << extendedError();
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(DAQmxGetChanAttribute(task, channel, id, text.data(), static_cast<uInt32>(size)), 0);
    text.resize(static_cast<size_t>(size) - 1);
    return text;
}

// Takes no task, so it has to be called right after the create call whose names are wanted, before
// another one replaces the answer.
std::string lastCreated() {
    int32 size = DAQmxInternalGetLastCreatedChan(nullptr, 0);
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(DAQmxInternalGetLastCreatedChan(text.data(), static_cast<uInt32>(size)), 0);
    text.resize(static_cast<size_t>(size) - 1);
    return text;
}

class AttributeTest : public DaqmxTest {};

TEST_F(AttributeTest, StringsAnswerTheirSizeAndRefuseASmallerBuffer) {
    // "PCIe-6351" has nine characters; the tenth is the terminating NUL.
    EXPECT_EQ(DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_ProductType, nullptr, 0), 10);
    char small[4];
    // A buffer that is too small is an error; the text is not cut to fit.
    EXPECT_EQ(DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_ProductType, small, 4u),
              DAQmxErrorBufferTooSmallForString);
    EXPECT_EQ(deviceString("Dev1", DAQmx_Dev_ProductType), "PCIe-6351");
    uInt32 major = 0;
    ASSERT_EQ(DAQmxGetSystemInfoAttribute(DAQmx_Sys_NIDAQMajorVersion, &major), 0);
    uInt32 direct = 0;
    ASSERT_EQ(DAQmxGetSysNIDAQMajorVersion(&direct), 0);
    EXPECT_EQ(major, direct);
}

TEST_F(AttributeTest, ArraysAnswerTheirLengthAndRefuseAShorterOne) {
    int32 count = DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_AI_VoltageRngs, nullptr, 0);
    ASSERT_EQ(count, 14);  // seven ranges, low and high each
    std::vector<double> ranges(static_cast<size_t>(count));
    // The size of an array attribute counts elements, not bytes: 3 is too few for the 14 doubles,
    // and the full call passes 14. Arrays also have their own status, different from the one for
    // strings.
    EXPECT_EQ(DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_AI_VoltageRngs, ranges.data(), 3u),
              DAQmxErrorWriteBufferTooSmall);
    ASSERT_EQ(DAQmxGetDeviceAttribute("Dev1", DAQmx_Dev_AI_VoltageRngs, ranges.data(),
                                      static_cast<uInt32>(count)),
              0);
    // Ranges come as low and high pairs from the smallest to the largest, so the list opens with
    // the low end of the 0.1 V range and closes with the high end of the 10 V range.
    EXPECT_EQ(ranges.front(), -0.1);
    EXPECT_EQ(ranges.back(), 10.0);
    // A device without outputs has an empty list, not an error.
    EXPECT_EQ(DAQmxGetDeviceAttribute("Dev4", DAQmx_Dev_AO_VoltageRngs, nullptr, 0), 0);
}

TEST_F(AttributeTest, DeviceListsFollowTheModel) {
    EXPECT_EQ(deviceString("Dev1", DAQmx_Dev_CI_PhysicalChans),
              "Dev1/ctr0, Dev1/ctr1, Dev1/ctr2, Dev1/ctr3");
    EXPECT_EQ(deviceString("Dev3", DAQmx_Dev_DI_Ports), "Dev3/port0, Dev3/port1");
    std::string lines = deviceString("Dev3", DAQmx_Dev_DO_Lines);
    // Twelve names joined by commas have eleven commas between them.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ','), 11) << lines;  // 8 + 4 lines
    uInt32 width = 0;
    ASSERT_EQ(DAQmxGetPhysicalChanAttribute("Dev3/port1", DAQmx_PhysicalChan_DI_PortWidth, &width),
              0);
    EXPECT_EQ(width, 4u);
    bool32 simultaneous = 0;
    ASSERT_EQ(
        DAQmxGetDeviceAttribute("Dev4", DAQmx_Dev_AI_SimultaneousSamplingSupported, &simultaneous),
        0);
    EXPECT_TRUE(simultaneous);
}

TEST_F(AttributeTest, GenericAndOwnEntryPointsShareTheSetting) {
    Task task;
    addAi(task, "Dev1/ai0", -1, 1);
    // The value travels as a variadic argument, so its type has to match the attribute: 4.0 and
    // not 4, because an int would be read back as a double.
    ASSERT_EQ(DAQmxSetChanAttribute(task, "", DAQmx_AI_Max, 4.0), 0) << extendedError();
    double max = 0;
    // Written through the generic call and read through the attribute's own function; the minimum
    // below goes the other way round. Both must reach the same stored setting.
    ASSERT_EQ(DAQmxGetAIMax(task, "Dev1/ai0", &max), 0);
    EXPECT_EQ(max, 5.0);  // coerced to the range that holds it
    ASSERT_EQ(DAQmxSetAIMin(task, "", -9.0), 0);
    double min = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(task, "Dev1/ai0", DAQmx_AI_Min, &min), 0);
    // A minimum of -9 no longer fits the 5 V range, so the channel moves to the 10 V one and reads
    // back its low end.
    EXPECT_EQ(min, -10.0);
    clocked(task, 17545, DAQmx_Val_ContSamps, 1000);
    double rate = 0;
    ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampClk_Rate, &rate), 0);
    double direct = 0;
    ASSERT_EQ(DAQmxGetSampClkRate(task, &direct), 0);
    // The two getters are compared with each other and not with 17545, so the check holds whatever
    // rate the device makes of the request.
    EXPECT_EQ(rate, direct);
    // The braces fix the width of the variadic argument; a bare 123 would be passed as an int
    // where 64 bits are expected.
    ASSERT_EQ(DAQmxSetTimingAttribute(task, DAQmx_SampQuant_SampPerChan, uInt64{123}), 0);
    uInt64 samples = 0;
    ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampQuant_SampPerChan, &samples), 0);
    EXPECT_EQ(samples, 123u);
}

TEST_F(AttributeTest, AttributesTheObjectLacksAnswerTheVendorsStatus) {
    Task task;
    addAi(task, "Dev1/ai0");
    double value = 0;
    struct Case {
        const char* what;
        int32 status;
        int32 expected;
    };
    // The calls run while the table is being built, in the order of its rows, and the loop below
    // only compares the stored statuses. Devices and calibration data answer one code for a
    // missing attribute, channels and buffers another, and a timing attribute that belongs to the
    // whole task has a third when asked for one device. One double can serve as the target
    // throughout because these calls are expected to fail.
    const Case cases[] = {
        {"unknown device attribute", DAQmxGetDeviceAttribute("Dev1", 0x7FFF, &value),
         DAQmxErrorAttrNotSupported},
        {"calibration accessory count", DAQmxGetCalInfoAttribute("Dev1", 0x2FEB, &value),
         DAQmxErrorAttrNotSupported},
        {"unknown channel attribute", DAQmxGetChanAttribute(task, "", 0x7FFF, &value),
         DAQmxErrorAttributeNotSupportedInTaskContext},
        {"AO attribute of an AI channel", DAQmxGetChanAttribute(task, "", DAQmx_AO_Max, &value),
         DAQmxErrorAttributeNotSupportedInTaskContext},
        {"AO buffer of an AI task", DAQmxGetBufferAttribute(task, DAQmx_Buf_Output_BufSize, &value),
         DAQmxErrorAttributeNotSupportedInTaskContext},
        {"read-only attribute set", DAQmxSetChanAttribute(task, "", DAQmx_AI_Resolution, 1.0),
         DAQmxErrorAttributeNotSupportedInTaskContext},
        {"task-wide timing for one device",
         DAQmxGetTimingAttributeEx(task, "Dev1", DAQmx_SampClk_Rate, &value),
         DAQmxErrorOperationDoesNotSupportDeviceContext},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
}

TEST_F(AttributeTest, BadInputAnswersAStatus) {
    Task task;
    addAi(task, "Dev1/ai0");
    double value = 0;
    char text[8];
    struct Case {
        const char* what;
        int32 status;
        int32 expected;
    };
    // Each row spoils one argument of an otherwise valid call, so the status can be traced to it.
    // The handle 999 was never given out by the driver and must be recognised as unknown without
    // being dereferenced. In the last row the task's channel list "Dev1/ai0" needs nine bytes with
    // its NUL, and only four are offered.
    const Case cases[] = {
        {"NULL value", DAQmxGetChanAttribute(task, "", DAQmx_AI_Max, nullptr), DAQmxErrorNULLPtr},
        {"NULL string set",
         DAQmxSetChanAttribute(task, "", DAQmx_ChanDescr, static_cast<const char*>(nullptr)),
         DAQmxErrorNULLPtr},
        {"NULL device", DAQmxGetDeviceAttribute(nullptr, DAQmx_Dev_ProductType, text, 8u),
         DAQmxErrorNULLPtr},
        {"no such task",
         DAQmxGetTaskAttribute(reinterpret_cast<TaskHandle>(uintptr_t{999}), DAQmx_Task_Name, text,
                               8u),
         DAQmxErrorInvalidTask},
        {"no such device", DAQmxGetDeviceAttribute("Dev99", DAQmx_Dev_ProductType, text, 8u),
         DAQmxErrorInvalidDeviceID},
        {"no such physical channel",
         DAQmxGetPhysicalChanAttribute("Dev1/ai99", DAQmx_PhysicalChan_AI_TermCfgs, &value),
         DAQmxErrorPhysicalChanDoesNotExist},
        {"channel not in the task", DAQmxGetChanAttribute(task, "Dev1/ai5", DAQmx_AI_Max, &value),
         DAQmxErrorChanNotInTask},
        {"value out of the attribute's set",
         DAQmxSetTimingAttribute(task, DAQmx_SampQuant_SampMode, int32{42}),
         DAQmxErrorInvalidAttributeValue},
        {"string larger than the buffer",
         DAQmxGetTaskAttribute(task, DAQmx_Task_Channels, text, 4u),
         DAQmxErrorBufferTooSmallForString},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, c.expected) << c.what;
}

// Each case creates its channels, then compares the expected names both with the last-created list
// and with the task's own channel attribute.
TEST_F(AttributeTest, CreatedChannelsAreNamedAsTheVendorNamesThem) {
    struct Case {
        const char* physical;
        const char* name;
        int32 grouping;  // -1: an AI channel
        const char* expected;
    };
    // A single name for several channels is numbered from 0, unless it ends in digits: "v09"
    // counts on from there and keeps its width, giving v10 and v11. In a list the last name is
    // numbered over the channels left, so "a, b" on four channels gives a, b0, b1, b2. A range
    // such as p2:3 is expanded first. Lines grouped into one channel need one name, so "d0:9"
    // yields just d0.
    const Case cases[] = {
        {"Dev1/ai0:3", "", -1, "Dev1/ai0, Dev1/ai1, Dev1/ai2, Dev1/ai3"},
        {"Dev1/ai0:3", "x", -1, "x0, x1, x2, x3"},
        {"Dev1/ai0:2", "v09", -1, "v09, v10, v11"},
        {"Dev1/ai0:1", " a , b ", -1, "a, b"},
        {"Dev1/ai0:3", "a, b", -1, "a, b0, b1, b2"},
        {"Dev1/ai0:3", "p2:3, q", -1, "p2, p3, q0, q1"},
        {"Dev1/port0/line0:1", "", DAQmx_Val_ChanForAllLines, "Dev1/port0/line0..."},
        {"Dev1/port0/line0:7", "d0:9", DAQmx_Val_ChanForAllLines, "d0"},
        {"Dev1/port0/line0:2", "d", DAQmx_Val_ChanPerLine, "d0, d1, d2"},
        {"Dev1/port1", "", DAQmx_Val_ChanForAllLines, "Dev1/port1"},
    };
    for (const Case& c : cases) {
        // A fresh task for each row keeps names of earlier rows from clashing or showing up in the
        // channel list.
        Task task;
        int32 status = c.grouping < 0 ? DAQmxCreateAIVoltageChan(task, c.physical, c.name,
                                                                 DAQmx_Val_Cfg_Default, -10, 10,
                                                                 DAQmx_Val_Volts, nullptr)
                                      : DAQmxCreateDIChan(task, c.physical, c.name, c.grouping);
        ASSERT_EQ(status, 0) << c.physical << " " << extendedError();
        EXPECT_EQ(lastCreated(), c.expected) << c.physical << " named \"" << c.name << "\"";
        int32 size = DAQmxGetTaskAttribute(task, DAQmx_Task_Channels, nullptr, 0);
        std::string all(static_cast<size_t>(size), '\0');
        ASSERT_EQ(
            DAQmxGetTaskAttribute(task, DAQmx_Task_Channels, all.data(), static_cast<uInt32>(size)),
            0);
        // The buffer still includes the terminating NUL, so it is compared through c_str(), which
        // stops there.
        EXPECT_EQ(all.c_str(), std::string(c.expected));
    }
}

TEST_F(AttributeTest, ChannelListsSelectByNameRangeOrPhysicalName) {
    Task task;
    ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0:3", "x", DAQmx_Val_Cfg_Default, -10, 10,
                                       DAQmx_Val_Volts, nullptr),
              0);
    // The range is over the assigned names: x1 and x2 stand for ai1 and ai2.
    EXPECT_EQ(chanString(task, "x1:2", DAQmx_PhysicalChanName), "Dev1/ai1, Dev1/ai2");
    // The answer follows the order of the request, not that of creation, and one list may mix
    // physical and assigned names.
    EXPECT_EQ(chanString(task, "Dev1/ai3, x0", DAQmx_PhysicalChanName), "Dev1/ai3, Dev1/ai0");
    ASSERT_EQ(DAQmxSetChanAttribute(task, "x2", DAQmx_ChanDescr, "probe"), 0);
    EXPECT_EQ(chanString(task, "x2", DAQmx_ChanDescr), "probe");
    int32 type = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(task, "x0", DAQmx_ChanType, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_AI);
}

}  // namespace
