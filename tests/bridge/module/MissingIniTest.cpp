// orvandel.so without a usable orvandel.ini next to it: every device is listed, none has a
// subsystem, and opening one says which file could not be read. Each case loads its own copy of
// the module, in a process of its own (the engine keeps the first adaptor it activates).
#include <gtest/gtest.h>

#include <filesystem>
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

class MissingIniTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::copy_file(orvandeltest::modulePath(), module); }

    // Registers the copy in a registry of the child's own and checks what the engine shows.
    void expectEveryDeviceUnrecognized() const {
        daqtest::inFreshProcess([this] {
            daqcom::setRegistryPath(folder + "/registry.json");
            ASSERT_EQ(daqengine::AdaptorRegistry::registerModule(module), "nidaqmx");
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
                try {
                    daqengine::AnalogInput ai("nidaqmx", id);
                    ADD_FAILURE() << id << " opened";
                } catch (const daqengine::EngineError& e) {
                    const std::string message = e.what();
                    EXPECT_NE(message.find("This device is not recognized by the toolbox."),
                              std::string::npos)
                        << message;
                    EXPECT_TRUE(message.ends_with(expected)) << message;
                }
            }
        });
    }

    const orvandeltest::TemporaryFolder temporary{"orvandel-ini-test"};
    const std::string& folder = temporary.path();
    const std::string module = folder + "/orvandel.so";
};

TEST_F(MissingIniTest, AMissingFileIsNamed) {
    expectEveryDeviceUnrecognized();
}

TEST_F(MissingIniTest, AFileThatCannotBeReadIsNamed) {
    fs::create_directory(folder + "/orvandel.ini");
    expectEveryDeviceUnrecognized();
}

}  // namespace
