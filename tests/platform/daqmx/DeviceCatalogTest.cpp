// The products of the catalogue as a program sees them through the C API: channel counts,
// ranges, rates and categories, that their first channels work, and CompactDAQ modules in
// their chassis.
#include <string>
#include <vector>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using DeviceCatalogTest = DaqmxTest;

// The number of names in one of the device's list attributes.
size_t countOf(const char* device, int32 attribute) {
    char text[8192] = {};
    EXPECT_EQ(DAQmxGetDeviceAttribute(device, attribute, text, uInt32{sizeof text}), 0)
        << extendedError();
    const std::string list = text;
    if (list.empty()) return 0;
    size_t count = 1;
    for (char c : list) count += c == ',';
    return count;
}

std::vector<double> rangesOf(const char* device, int32 attribute) {
    int32 size = DAQmxGetDeviceAttribute(device, attribute, nullptr, 0u);
    std::vector<double> values(static_cast<size_t>(size > 0 ? size : 0));
    if (!values.empty()) {
        EXPECT_EQ(DAQmxGetDeviceAttribute(device, attribute, values.data(), uInt32(values.size())),
                  0);
    }
    return values;
}

double rateOf(const char* device, int32 attribute) {
    double rate = -1;
    EXPECT_EQ(DAQmxGetDeviceAttribute(device, attribute, &rate), 0) << extendedError();
    return rate;
}

struct Product {
    const char* type;
    int32 category;
    size_t ai, ao, lines, counters;
    bool32 simultaneous;
    double aiSingleRate, aiMultiRate, aoRate;  // multi: per channel, a simultaneous device's too
    std::vector<double> aiRanges, aoRanges;    // low, high, ... smallest first
};

// clang-format off
const Product kProducts[] = {
    {"PXIe-6368", DAQmx_Val_XSeriesDAQ, 16, 4, 48, 4, 1, 2e6, 2e6, 3.33e6,
     {-1, 1, -2, 2, -5, 5, -10, 10}, {-5, 5, -10, 10}},
    {"PCI-6259", DAQmx_Val_MSeriesDAQ, 32, 4, 48, 2, 0, 1.25e6, 1e6, 2.86e6,
     {-0.1, 0.1, -0.2, 0.2, -0.5, 0.5, -1, 1, -2, 2, -5, 5, -10, 10}, {-5, 5, -10, 10}},
    {"PCIe-6535", DAQmx_Val_DigitalIO, 0, 0, 32, 0, 0, 0, 0, 0, {}, {}},
    {"PXIe-4322", DAQmx_Val_AOSeries, 0, 8, 0, 0, 0, 0, 0, 250e3, {}, {-16, 16}},
    {"cDAQ-9189", DAQmx_Val_CompactDAQChassis, 0, 0, 0, 0, 0, 0, 0, 0, {}, {}},
    {"NI 9201", DAQmx_Val_CSeriesModule, 8, 0, 0, 0, 0, 500e3, 500e3, 0, {-10, 10}, {}},
    {"NI 9205", DAQmx_Val_CSeriesModule, 32, 0, 0, 0, 0, 250e3, 250e3, 0,
     {-0.2, 0.2, -1, 1, -5, 5, -10, 10}, {}},
    {"NI 9215", DAQmx_Val_CSeriesModule, 4, 0, 0, 0, 1, 100e3, 100e3, 0, {-10.4, 10.4}, {}},
    {"NI 9263", DAQmx_Val_CSeriesModule, 0, 4, 0, 0, 0, 0, 0, 100e3, {}, {-10, 10}},
    {"NI 9401", DAQmx_Val_CSeriesModule, 0, 0, 8, 0, 0, 0, 0, 0, {}, {}},
    {"NI 9472", DAQmx_Val_CSeriesModule, 0, 0, 8, 0, 0, 0, 0, 0, {}, {}},
    {"NI myDAQ", DAQmx_Val_NIELVIS, 2, 2, 8, 1, 1, 200e3, 200e3, 200e3,
     {-2, 2, -10, 10}, {-10, 10}},
};
// clang-format on

void PrintTo(const Product& p, std::ostream* os) {
    *os << p.type;
}

class ProductTest : public DaqmxTest, public ::testing::WithParamInterface<Product> {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(std::string(R"({"devices": [{"name": "P", "productType": ")") + GetParam().type +
                   R"("}]})");
    }
};

TEST_P(ProductTest, HasItsChannelsRangesRatesAndCategory) {
    const Product& p = GetParam();
    char type[64] = {};
    ASSERT_EQ(DAQmxGetDevProductType("P", type, sizeof type), 0);
    EXPECT_STREQ(type, p.type);
    int32 category = 0;
    ASSERT_EQ(DAQmxGetDevProductCategory("P", &category), 0);
    EXPECT_EQ(category, p.category);
    EXPECT_EQ(countOf("P", DAQmx_Dev_AI_PhysicalChans), p.ai);
    EXPECT_EQ(countOf("P", DAQmx_Dev_AO_PhysicalChans), p.ao);
    EXPECT_EQ(countOf("P", DAQmx_Dev_DI_Lines), p.lines);
    EXPECT_EQ(countOf("P", DAQmx_Dev_DO_Lines), p.lines);
    EXPECT_EQ(countOf("P", DAQmx_Dev_CI_PhysicalChans), p.counters);
    EXPECT_EQ(rangesOf("P", DAQmx_Dev_AI_VoltageRngs), p.aiRanges);
    EXPECT_EQ(rangesOf("P", DAQmx_Dev_AO_VoltageRngs), p.aoRanges);
    if (p.ai > 0) {
        bool32 simultaneous = 7;
        EXPECT_EQ(
            DAQmxGetDeviceAttribute("P", DAQmx_Dev_AI_SimultaneousSamplingSupported, &simultaneous),
            0);
        EXPECT_EQ(simultaneous, p.simultaneous);
        EXPECT_DOUBLE_EQ(rateOf("P", DAQmx_Dev_AI_MaxSingleChanRate), p.aiSingleRate);
        EXPECT_DOUBLE_EQ(rateOf("P", DAQmx_Dev_AI_MaxMultiChanRate), p.aiMultiRate);
    }
    if (p.ao > 0) {
        EXPECT_DOUBLE_EQ(rateOf("P", DAQmx_Dev_AO_MaxRate), p.aoRate);
    }
}

// The first channel of each kind, over the widest range, in the device's default terminal
// configuration: what a program tries first.
TEST_P(ProductTest, FirstChannelsReadAndWrite) {
    const Product& p = GetParam();
    if (p.ai > 0) {
        Task task;
        const double top = p.aiRanges.back();
        addAi(task, "P/ai0", -top, top);
        double value = 1e9;
        EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 1.0, &value, nullptr), 0) << extendedError();
        EXPECT_LE(std::abs(value), top);
    }
    if (p.ao > 0) {
        Task task;
        addAo(task, "P/ao0", p.aoRanges.front(), p.aoRanges.back());
        EXPECT_EQ(DAQmxWriteAnalogScalarF64(task, true, 1.0, 1.5, nullptr), 0) << extendedError();
    }
    if (p.lines > 0) {
        Task task;
        ASSERT_EQ(DAQmxCreateDOChan(task, "P/port0", "", DAQmx_Val_ChanForAllLines), 0)
            << extendedError();
        const uInt32 pattern = 0xA5;
        int32 written = 0;
        EXPECT_EQ(DAQmxWriteDigitalU32(task, 1, true, 1.0, DAQmx_Val_GroupByChannel, &pattern,
                                       &written, nullptr),
                  0)
            << extendedError();
        EXPECT_EQ(written, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ProductTest, ::testing::ValuesIn(kProducts),
                         [](const auto& param) { return caseName(param.param.type); });

std::string textOf(int32 status, const char* text) {
    EXPECT_EQ(status, 0) << extendedError();
    return text;
}

TEST_F(DeviceCatalogTest, ModulesSitInTheSlotsOfTheirChassis) {
    loadSystem(R"({"devices": [
        {"name": "cdaq", "productType": "cDAQ-9189"},
        {"name": "mod3", "productType": "NI 9201", "chassis": "cdaq", "slot": 3},
        {"name": "modA", "productType": "NI 9205", "chassis": "CDAQ"},
        {"name": "modB", "productType": "NI 9263", "chassis": "cdaq"},
        {"name": "alone", "productType": "NI 9472"}]})");
    char text[256] = {};
    EXPECT_EQ(textOf(DAQmxGetDevChassisModuleDevNames("cdaq", text, sizeof text), text),
              "modA, modB, mod3");
    uInt32 slot = 0;
    EXPECT_EQ(DAQmxGetDevCompactDAQSlotNum("modB", &slot), 0);
    EXPECT_EQ(slot, 2u);
    EXPECT_EQ(textOf(DAQmxGetDevCompactDAQChassisDevName("modA", text, sizeof text), text), "cdaq");
    // Only a chassis has modules, only a module in a chassis a slot.
    EXPECT_EQ(DAQmxGetDevChassisModuleDevNames("mod3", text, sizeof text),
              DAQmxErrorAttrNotSupported);
    EXPECT_EQ(DAQmxGetDevCompactDAQSlotNum("alone", &slot), DAQmxErrorAttrNotSupported);
}

// A chassis of `modules` modules that name no slot.
std::string fullChassis(int modules) {
    std::string json = R"({"devices": [{"name": "c", "productType": "cDAQ-9189"})";
    for (int i = 0; i < modules; ++i)
        json += R"(, {"name": "m)" + std::to_string(i) +
                R"(", "productType": "NI 9215", "chassis": "c"})";
    return json + "]}";
}

TEST_F(DeviceCatalogTest, AChassisHoldsFourteenModulesAndNoMore) {
    loadSystem(fullChassis(14));
    uInt32 slot = 0;
    EXPECT_EQ(DAQmxGetDevCompactDAQSlotNum("m13", &slot), 0);
    EXPECT_EQ(slot, 14u);
    EXPECT_EQ(DAQmxSimLoadSystemJson(fullChassis(15).c_str()), DAQmxErrorInvalidAttributeValue);
    const std::string text = extendedError();
    EXPECT_NE(text.find("JSON Path: /devices/15/chassis\n"), std::string::npos) << text;
    EXPECT_NE(text.find("chassis c has no slot left"), std::string::npos) << text;
    EXPECT_EQ(DAQmxGetDevCompactDAQSlotNum("m13", &slot), 0) << "the system loaded before stays";
}

TEST_F(DeviceCatalogTest, TheEthernetChassisHasAWatchdogTimer) {
    loadSystem(R"({"devices": [{"name": "net", "productType": "cDAQ-9189"}]})");
    TaskHandle watchdog = nullptr;
    ASSERT_EQ(DAQmxCreateWatchdogTimerTaskEx("net", "", &watchdog, 0.5), 0) << extendedError();
    EXPECT_EQ(DAQmxClearTask(watchdog), 0);
}

TEST_F(DeviceCatalogTest, TheBuiltInModuleSitsInTheBuiltInChassis) {
    char text[256] = {};
    EXPECT_EQ(textOf(DAQmxGetDevChassisModuleDevNames("cDAQ1", text, sizeof text), text),
              "cDAQ1Mod1");
}

}  // namespace
}  // namespace daqmxtest
