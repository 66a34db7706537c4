// orvandel.so with an orvandel.ini of the test's own, or without a usable one: then every device
// is listed, none has a subsystem, and opening one says which file could not be read. Each case
// loads its own copy of the module, in a process of its own (the engine keeps the first adaptor
// it activates).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "OrvandelTestSupport.h"
#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"
#include "engine/AnalogInput.h"
#include "engine/DaqObject.h"
#include "engine/EngineError.h"

namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::copy_file(orvandeltest::modulePath(), module); }

    // In the child: the copy registered in a registry of the child's own.
    void registerCopy() const {
        daqcom::setRegistryPath(folder + "/registry.json");
        ASSERT_EQ(daqengine::AdaptorRegistry::registerModule(module), "nidaqmx");
    }

    // What the engine says when an analog input object of the device cannot be made.
    static std::string openFailure(const char* id) {
        try {
            daqengine::AnalogInput ai("nidaqmx", id);
        } catch (const daqengine::EngineError& e) {
            return e.what();
        }
        ADD_FAILURE() << id << " opened";
        return "";
    }

    void expectEveryDeviceUnrecognized() const {
        daqtest::inFreshProcess([this] {
            registerCopy();
            for (const auto& [name, value] : daqengine::adaptorInfo("nidaqmx")) {
                if (name == "installedboardids") {
                    EXPECT_EQ(value.texts().size(), 5u);
                }
                if (name == "objectconstructorname") {
                    EXPECT_EQ(value.texts(), std::vector<std::string>(15, ""));
                }
            }
            const std::string expected =
                " The adaptor's settings file " + folder + "/orvandel.ini could not be read.";
            for (const char* id : {"Dev1", "Dev4"}) {
                const std::string message = openFailure(id);
                EXPECT_NE(message.find("This device is not recognized by the toolbox."),
                          std::string::npos)
                    << message;
                EXPECT_TRUE(message.ends_with(expected)) << message;
            }
        });
    }

    const orvandeltest::TemporaryFolder temporary{"orvandel-ini-test"};
    const std::string& folder = temporary.path();
    const std::string module = folder + "/orvandel.so";
};

TEST_F(IniFileTest, AMissingFileIsNamed) {
    expectEveryDeviceUnrecognized();
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNamed) {
    fs::create_directory(folder + "/orvandel.ini");
    expectEveryDeviceUnrecognized();
}

TEST_F(IniFileTest, TheSupportedHardwarePageIsASettingOfTheAdaptorSection) {
    std::ofstream(folder + "/orvandel.ini")
        << "[Adaptor]\nsupportedHardwarePage=https://example.test/devices\n"
           "[PCIe-6351]\nhasAnalogInput=true\n";
    daqtest::inFreshProcess([this] {
        registerCopy();
        const std::string message = openFailure("Dev2");
        EXPECT_TRUE(message.ends_with(
            "Visit the Velmora Suite Supported Hardware page at https://example.test/devices for "
            "a list of supported devices. Use the hardware request form to request additional "
            "support."))
            << message;
    });
}

}  // namespace
