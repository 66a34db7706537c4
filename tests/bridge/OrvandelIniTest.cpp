// The adaptor INI file of the project (a copy next to this test program) against the products of
// the simulated driver's catalogue: one section for each product it knows and none for others,
// and channel and port counts and rates the product has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NIDAQmx.h"
#include "bridge/ThunkDeviceInfo.h"
#include "daqmxsim/Simulator.h"

namespace {

using daqkitthunk::ThunkDeviceInfo;

// Compares the adaptor's INI sections with what a simulated driver accepts for the same products.
// The suite setup loads one device per product, and the position in this list links the two sides:
// entry i names the INI section and is also device number i + 1. The tests read counts, port sizes
// and rates through product(), then probe the driver with hasChannel(), which tries to create a
// channel in a temporary task. Counts are checked from both sides, so the last channel must exist
// and the one after it must not. Reordering the list is harmless, because the system is built from
// it.
const std::vector<std::string> kCatalogue = {"PCIe-6351", "PCI-6221",  "USB-6008", "USB-6009",
                                             "PXI-4472",  "PCIe-6363", "PCI-6143", "NI 9215",
                                             "NI 9205",   "PCI-6733",  "NI 9263"};

// A system with one device of each product, named Dev1, Dev2, ... in catalogue order.
class OrvandelIniTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite, since the tests only probe the loaded system and do not
    // change it.
    static void SetUpTestSuite() {
        std::string json = R"({"devices": [)";
        for (std::size_t i = 0; i < kCatalogue.size(); ++i)
            json += (i ? "," : "") + std::string(R"({"name": "Dev)") + std::to_string(i + 1) +
                    R"(", "productType": ")" + kCatalogue[i] + R"("})";
        // Placed last and named outside the Dev series, so it does not shift the numbering that
        // device() relies on.
        json += R"(, {"name": "Odd", "productType": "PCI-6999"}]})";
        ASSERT_EQ(DAQmxSimLoadSystemJson(json.c_str()), 0);
    }

    static std::unique_ptr<ThunkDeviceInfo> product(const std::string& type) {
        auto info = std::make_unique<ThunkDeviceInfo>("Dev", false);
        // The name selects the INI section, and that is all these tests need; the id "Dev" matches
        // no simulated device.
        info->setName(type.c_str());
        return info;
    }
    static std::string device(std::size_t index) { return "Dev" + std::to_string(index + 1); }

    // Whether the driver takes a channel of this kind on the physical channel.
    static bool hasChannel(const std::string& physical, char kind) {
        // A new task for each probe keeps earlier channels from influencing the answer. Outputs
        // are tried with 0 to 1 V, a range that does not require negative voltages.
        TaskHandle task = nullptr;
        DAQmxCreateTask("", &task);
        int32 status = 0;
        if (kind == 'i')
            status = DAQmxCreateAIVoltageChan(task, physical.c_str(), "", DAQmx_Val_Cfg_Default, -1,
                                              1, DAQmx_Val_Volts, nullptr);
        else if (kind == 'o')
            status = DAQmxCreateAOVoltageChan(task, physical.c_str(), "", 0, 1, DAQmx_Val_Volts,
                                              nullptr);
        else
            status = DAQmxCreateDIChan(task, physical.c_str(), "", DAQmx_Val_ChanForAllLines);
        // Runs after a failed creation too, so the many refused probes leave no tasks behind.
        DAQmxClearTask(task);
        // NI-DAQmx reports errors as negative numbers and warnings as positive ones, so a warning
        // still counts as an existing channel.
        return status >= 0;
    }
};

TEST_F(OrvandelIniTest, EveryCatalogueProductHasASectionAndAnUnknownOneHasNone) {
    for (const auto& type : kCatalogue) EXPECT_TRUE(product(type)->hasIniSection()) << type;
    EXPECT_FALSE(product("PCI-6999")->hasIniSection());
    char type[64] = {};
    // Confirms that the driver does report this product, so the missing section is tested with a
    // device that is really present.
    DAQmxGetDevProductType("Odd", type, sizeof type);
    EXPECT_STREQ(type, "PCI-6999");
}

TEST_F(OrvandelIniTest, TheAdaptorSectionKeepsTheSupportAddress) {
    // The general adaptor section is read in the same way as a product's, by using its title as
    // the name.
    EXPECT_EQ(product("Adaptor")->getIniString("supportEmail", ""), "support@quorvane.com");
}

TEST_F(OrvandelIniTest, SubsystemsAndChannelCountsAreThoseOfTheProduct) {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const auto info = product(kCatalogue[i]);
        const std::string dev = device(i);
        // The default 0 covers products without such a key and skips the count probes for them.
        const int ai = info->getIniInt("numAIChannels", 0);
        // The flag must agree with the driver in both directions: inputs it claims must exist, and
        // inputs it denies must not.
        EXPECT_EQ(info->getIniBool("hasAnalogInput", false), hasChannel(dev + "/ai0", 'i'))
            << kCatalogue[i];
        if (ai > 0) {
            // Channels count from 0, so with a count of 8, ai7 must be accepted and ai8 refused.
            EXPECT_TRUE(hasChannel(dev + "/ai" + std::to_string(ai - 1), 'i')) << kCatalogue[i];
            EXPECT_FALSE(hasChannel(dev + "/ai" + std::to_string(ai), 'i')) << kCatalogue[i];
        }
        const int ao = info->getIniInt("numAOChannels", 0);
        EXPECT_EQ(info->getIniBool("hasAnalogOutput", false), hasChannel(dev + "/ao0", 'o'))
            << kCatalogue[i];
        if (ao > 0) {
            EXPECT_TRUE(hasChannel(dev + "/ao" + std::to_string(ao - 1), 'o')) << kCatalogue[i];
            EXPECT_FALSE(hasChannel(dev + "/ao" + std::to_string(ao), 'o')) << kCatalogue[i];
            std::vector<double> rates;
            info->getIniDoubleList("maxAOSampleRate", rates);
            // One rate is listed for each number of channels in use: entry k holds the rate for k
            // + 1 channels, so the list may not rise.
            EXPECT_EQ(rates.size(), static_cast<std::size_t>(ao)) << kCatalogue[i];
            for (std::size_t k = 1; k < rates.size(); ++k)
                EXPECT_LE(rates[k], rates[k - 1]) << kCatalogue[i] << ": more channels, lower rate";
        }
    }
}

TEST_F(OrvandelIniTest, PortsHaveLinesTheDriverHasAndACapabilityEach) {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const auto info = product(kCatalogue[i]);
        std::vector<int> sizes, caps;
        info->getIniIntList("digitalPortSize", sizes);
        info->getIniIntList("digitalPortCap", caps);
        // The flag has to be set exactly when at least one port is listed.
        EXPECT_EQ(info->getIniBool("hasDigitalIO", false), !sizes.empty()) << kCatalogue[i];
        EXPECT_EQ(caps.size(), sizes.size()) << kCatalogue[i];
        for (std::size_t p = 0; p < sizes.size(); ++p) {
            const std::string port = device(i) + "/port" + std::to_string(p);
            // The lines are probed as one range, so a size of 8 asks for line0:7 and fails if any
            // of them is missing.
            EXPECT_TRUE(hasChannel(port + "/line0:" + std::to_string(sizes[p] - 1), 'd'))
                << kCatalogue[i] << " port " << p;
            // The capability codes run from 1 to 4, the values a port can be added with.
            EXPECT_GE(caps[p], 1);
            EXPECT_LE(caps[p], 4);
        }
        // The port after the last listed one must be refused. For a product without ports this is
        // port0.
        EXPECT_FALSE(hasChannel(device(i) + "/port" + std::to_string(sizes.size()), 'd'))
            << kCatalogue[i] << ": the driver has more ports";
    }
}

TEST_F(OrvandelIniTest, FastestClockedOutputRateIsTheDrivers) {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const auto info = product(kCatalogue[i]);
        std::vector<double> rates;
        info->getIniDoubleList("maxAOSampleRate", rates);
        // A product without outputs lists no rates and has nothing to compare.
        if (rates.empty()) continue;
        TaskHandle task = nullptr;
        DAQmxCreateTask("", &task);
        // The rate query needs a channel in the task. With exactly one, the answer corresponds to
        // the first entry of the list.
        DAQmxCreateAOVoltageChan(task, (device(i) + "/ao0").c_str(), "", 0, 1, DAQmx_Val_Volts,
                                 nullptr);
        float64 driverMax = 0;
        // A refused query is not a failure here; it marks an output without a sample clock, whose
        // listed rate may be at most 1000.
        const bool clocked = DAQmxGetSampClkMaxRate(task, &driverMax) >= 0;
        // Cleared before the comparison, as the maximum rate has already been copied out.
        DAQmxClearTask(task);
        if (clocked)
            EXPECT_EQ(rates.front(), driverMax) << kCatalogue[i];
        else
            EXPECT_LE(rates.front(), 1000.0) << kCatalogue[i] << ": software-timed output";
    }
}

}  // namespace
