// The installed system: device list, device queries, string buffers, system descriptions.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using SystemTest = DaqmxTest;

std::string devNames() {
    int32 size = DAQmxGetSysDevNames(nullptr, 0);
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(DAQmxGetSysDevNames(text.data(), static_cast<uInt32>(size)), 0);
    text.resize(text.size() - 1);
    return text;
}

std::string productType(const char* device) {
    char type[100] = {};
    EXPECT_EQ(DAQmxGetDevProductType(device, type, sizeof type), 0) << extendedError();
    return type;
}

TEST_F(SystemTest, DefaultSystemListsItsDevicesSeparatedByCommaAndBlank) {
    EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
}

struct DeviceFacts {
    const char* name;
    const char* type;
    int32 category;
    bool32 analogTrigger;
    bool32 simulated;
};

TEST_F(SystemTest, DevicesReportTypeCategoryTriggerAndSimulatedFlag) {
    const DeviceFacts devices[] = {
        {"Dev1", "PCIe-6351", DAQmx_Val_XSeriesDAQ, 1, 0},
        {"Dev2", "PCI-6221", DAQmx_Val_MSeriesDAQ, 0, 0},
        {"Dev3", "USB-6008", DAQmx_Val_USBDAQ, 0, 1},
        {"Dev4", "PXI-4472", DAQmx_Val_DynamicSignalAcquisition, 1, 0},
        {"cDAQ1", "cDAQ-9178", DAQmx_Val_CompactDAQChassis, 0, 0},
        {"cDAQ1Mod1", "NI 9215", DAQmx_Val_CSeriesModule, 0, 0},
        {"Dev5", "PCI-6999", DAQmx_Val_Unknown, 0, 0},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(productType(d.name), d.type);
        int32 category = 0;
        bool32 trigger = 7, simulated = 7;
        EXPECT_EQ(DAQmxGetDevProductCategory(d.name, &category), 0);
        EXPECT_EQ(DAQmxGetDevAnlgTrigSupported(d.name, &trigger), 0);
        EXPECT_EQ(DAQmxGetDevIsSimulated(d.name, &simulated), 0);
        EXPECT_EQ(category, d.category);
        EXPECT_EQ(trigger, d.analogTrigger);
        EXPECT_EQ(simulated, d.simulated);
    }
}

TEST_F(SystemTest, DeviceNamesAreCaseInsensitiveAndUnknownOnesAreInvalid) {
    EXPECT_EQ(productType("dev1"), "PCIe-6351");
    int32 category = 0;
    EXPECT_EQ(DAQmxGetDevProductCategory("Dev9", &category), DAQmxErrorInvalidDeviceID);
    EXPECT_NE(extendedError().find("Device: Dev9"), std::string::npos);
    EXPECT_EQ(DAQmxGetDevProductCategory(nullptr, &category), DAQmxErrorNULLPtr);
    EXPECT_EQ(DAQmxGetDevProductCategory("Dev1", nullptr), DAQmxErrorNULLPtr);
}

TEST_F(SystemTest, StringQueriesFollowTheBufferRules) {
    EXPECT_EQ(DAQmxGetDevProductType("Dev1", nullptr, 0), 10);  // "PCIe-6351" and terminator
    char exact[10];
    EXPECT_EQ(DAQmxGetDevProductType("Dev1", exact, sizeof exact), 0);
    EXPECT_STREQ(exact, "PCIe-6351");
    char small[9] = "unchangd";
    EXPECT_EQ(DAQmxGetDevProductType("Dev1", small, sizeof small),
              DAQmxErrorBufferTooSmallForString);
    EXPECT_STREQ(small, "unchangd");
    char names[8];
    EXPECT_EQ(DAQmxGetSysDevNames(names, sizeof names), DAQmxErrorBufferTooSmallForString);
    EXPECT_EQ(DAQmxGetSysDevNames(names, 0), DAQmxGetSysDevNames(nullptr, 0));
}

TEST_F(SystemTest, DriverVersionComesFromTheDescription) {
    uInt32 major = 0, minor = 0;
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&major), 0);
    EXPECT_EQ(DAQmxGetSysNIDAQMinorVersion(&minor), 0);
    EXPECT_EQ(major, 20u);
    EXPECT_EQ(minor, 1u);
    loadSystem(R"({"driverVersion": {"major": 8, "minor": 9},
                   "devices": [{"name": "PXI1Slot2", "productType": "PCIe-6363"}]})");
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&major), 0);
    EXPECT_EQ(DAQmxGetSysNIDAQMinorVersion(&minor), 0);
    EXPECT_EQ(major, 8u);
    EXPECT_EQ(minor, 9u);
    EXPECT_EQ(devNames(), "PXI1Slot2");
    EXPECT_EQ(productType("PXI1Slot2"), "PCIe-6363");
}

TEST_F(SystemTest, AProductTypeNobodyKnowsStillMakesAWorkingDevice) {
    loadSystem(R"({"devices": [{"name": "Odd", "productType": "XYZ-1", "simulated": true}]})");
    int32 category = 0;
    EXPECT_EQ(DAQmxGetDevProductCategory("Odd", &category), 0);
    EXPECT_EQ(category, DAQmx_Val_Unknown);
    Task task;
    addAi(task, "Odd/ai0");
    double value = 99;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 0, &value, nullptr), 0) << extendedError();
    EXPECT_LT(std::abs(value), 10.0);
}

TEST_F(SystemTest, UnusableDescriptionsAreRefusedAndKeepTheSystem) {
    const char* bad[] = {
        "not json",
        R"({"devices": [{"name": "A"}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"},
                        {"name": "a", "productType": "PCI-6221"}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "signals": {"ai99": {"type": "dc"}}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "signals": {"ai0": {"type": "wobble"}}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"}],
            "wiring": [{"from": "A/ao7", "to": "A/ai0"}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"}], "clock": {"mode": "fast"}})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "triggers": {"PFI0": {"type": "line", "line": "A/port1/line8"}}}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_EQ(DAQmxSimLoadSystemJson(json), DAQmxErrorInvalidAttributeValue);
        EXPECT_NE(extendedError().find("System description"), std::string::npos);
        EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
    }
    EXPECT_EQ(DAQmxSimLoadSystemFile("/nonexistent/system.json"), DAQmxErrorInvalidAttributeValue);
}

TEST_F(SystemTest, LoadingASystemClearsEveryTask) {
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("old", &task), 0);
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})");
    bool32 done = 0;
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), DAQmxErrorInvalidTask);
    Task again("old");
}

TEST_F(SystemTest, ErrorStringsGiveTheStandardMessage) {
    int32 size = DAQmxGetErrorString(DAQmxErrorResourceReserved, nullptr, 0);
    ASSERT_GT(size, 1);
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(
        DAQmxGetErrorString(DAQmxErrorResourceReserved, text.data(), static_cast<uInt32>(size)), 0);
    EXPECT_EQ(text.rfind("The specified resource is reserved.", 0), 0u);
    char small[4];
    EXPECT_EQ(DAQmxGetErrorString(-200077, small, sizeof small), DAQmxErrorBufferTooSmallForString);
}

}  // namespace
}  // namespace daqmxtest
