// Devices whose INI section describes no digital ports, or describes them in lists that do not
// match. Each case runs a copy of orvandel.so next to an INI file of the case's own, in a process
// of its own: the engine keeps the first adaptor a process activates, so no case of this program
// opens a device in the parent.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DioFixture.h"
#include "FreshProcess.h"
#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"

namespace diotest {
namespace {

using daqengine::Value;

// The copy is registered in a registry of the child process's own.
class DioIniSections : public DioTest {
  protected:
    void SetUp() override {
        DioTest::SetUp();
        char pattern[] = "/tmp/orvandel-dio-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::copy_file(orvandeltest::modulePath(), folder + "/orvandel.so");
        std::ofstream(folder + "/orvandel.ini") << R"([PCIe-6351]
hasDigitalIO=true

[USB-6008]
hasDigitalIO=true
digitalPortSize=8,4
digitalPortCap=3
)";
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        DioTest::TearDown();
    }

    void inModuleCopy(const std::function<void()>& body) const {
        daqtest::inFreshProcess([&] {
            daqcom::setRegistryPath(folder + "/registry.json");
            ASSERT_EQ(daqengine::AdaptorRegistry::registerModule(folder + "/orvandel.so"),
                      "nidaqmx");
            body();
        });
    }

    std::string folder;
};

TEST_F(DioIniSections, ASectionWithoutDigitalKeysGivesASubsystemWithoutPorts) {
    inModuleCopy([] {
        DigitalIO dio("nidaqmx", "Dev1");
        EXPECT_TRUE(dio.hardwareInfo("portids").numbers().empty());
        EXPECT_TRUE(dio.hardwareInfo("portlinemasks").numbers().empty());
        EXPECT_EQ(dio.hardwareInfo("totallines"), Value(0));
        for (const long port : {0L, 1L}) {
            const std::string refusal =
                engineError([&] { dio.addLines({0}, port, Direction::Out); });
            EXPECT_NE(refusal.find("no digital ports"), std::string::npos) << refusal;
        }
        EXPECT_EQ(dio.childCount(), 0u);
        EXPECT_EQ(dio.get("HasCachedTask").number(), 0);
    });
}

// The design leaves open what a port without a capability gets; guessing a direction could make
// a port an output that must not be driven, so the section is refused.
TEST_F(DioIniSections, FewerCapabilitiesThanPortsRefuseTheDeviceNamingItAndTheKeys) {
    inModuleCopy([] {
        const std::string refusal = engineError([] { DigitalIO dio("nidaqmx", "Dev3"); });
        for (const char* part : {"Dev3", "\"USB-6008\"", "\"digitalPortSize\" lists 2 ports",
                                 "\"digitalPortCap\" only 1"})
            EXPECT_NE(refusal.find(part), std::string::npos) << part << " in: " << refusal;
    });
}

}  // namespace
}  // namespace diotest
