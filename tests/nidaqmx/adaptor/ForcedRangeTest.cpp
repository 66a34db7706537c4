// The INI switches that offer a high-voltage device's ±50 V and ±100 V ranges as ±42 V and
// ±42.4 V, the most the hardware is rated for. The process's devices are enumerated once: this
// program's system, with such a device, is loaded before.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeInfo.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxtest {
namespace {

using ::testing::ElementsAreArray;

class ForcedRangeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        loadSystem(R"({"devices": [{"name": "Dev1", "productType": "HV-6100"}]})");
    }
};

struct ForcedCase {
    const char* force50;
    const char* force100;
    std::vector<double> ranges;
    std::vector<double> gains;
};

// A forced range keeps its place in the list; gains come from the widest range after forcing.
TEST_F(ForcedRangeTest, EachSwitchNarrowsItsOwnRangeOnly) {
    const ForcedCase cases[] = {
        {"false", "false", {-100, 100, -50, 50, -5, 5}, {1, 2, 20}},
        {"true", "false", {-100, 100, -42, 42, -5, 5}, {1, 100 / 42.0, 20}},
        {"false", "true", {-42.4, 42.4, -50, 50, -5, 5}, {50 / 42.4, 1, 10}},
        {"true", "true", {-42.4, 42.4, -42, 42, -5, 5}, {1, 42.4 / 42, 42.4 / 5}},
    };
    for (const ForcedCase& c : cases) {
        IniSections ini{{"HV-6100",
                         {{"numAIChannels", "1"},
                          {"Force50VRangeTo42", c.force50},
                          {"Force100VRangeTo42", c.force100}}}};
        FakeDeviceInfo device("Dev1", ini);
        device.setName("HV-6100");
        FakeAnalogInputInfo info;
        FakePropFactory factory;
        nidaqmxadaptor::getAdaptor()->fillAnalogInputInfo(device, info, factory);
        EXPECT_THAT(bounds(info.ranges), ElementsAreArray(c.ranges))
            << c.force50 << " " << c.force100;
        std::vector<::testing::Matcher<double>> gains;
        for (double g : c.gains) gains.push_back(::testing::DoubleNear(g, 1e-12));
        EXPECT_THAT(info.gains, ElementsAreArray(gains)) << c.force50 << " " << c.force100;
    }
}

}  // namespace
}  // namespace nidaqmxtest
