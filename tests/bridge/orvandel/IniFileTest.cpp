// orvandel.so with an orvandel.ini of the test's own, or without a usable one: then every device
// is listed, none has a subsystem, and opening one says which file could not be read. Each case
// loads its own copy of the module, in a process of its own (the engine keeps the first adaptor
// it activates).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EngineErrorText.h"
#include "FreshProcess.h"
#include "OrvandelTestSupport.h"
#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"
#include "engine/AnalogInput.h"
#include "engine/AnalogOutput.h"
#include "engine/DaqObject.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"

namespace {

namespace fs = std::filesystem;
using daqtest::engineErrorText;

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

    // The shipped orvandel.ini with the given "key=value" lines at the top of the PCIe-6351 (Dev1)
    // section, in place of what the section has for those keys.
    void writeShippedIniWith(const std::vector<std::string>& lines) const {
        std::string shipped = orvandeltest::modulePath();
        shipped.replace(shipped.rfind(".so"), 3, ".ini");
        std::ifstream in(shipped);
        ASSERT_TRUE(in) << shipped;
        std::ofstream out(folder + "/orvandel.ini");
        bool inSection = false;
        const auto replaced = [&](const std::string& line) {
            return inSection && std::any_of(lines.begin(), lines.end(), [&](const auto& given) {
                       return line.starts_with(given.substr(0, given.find('=') + 1));
                   });
        };
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("[")) inSection = line == "[PCIe-6351]";
            if (replaced(line)) continue;
            out << line << "\n";
            if (line == "[PCIe-6351]")
                for (const auto& given : lines) out << given << "\n";
        }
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

// Comments after a list, as after any value, are no part of it.
TEST_F(IniFileTest, ListsWithTrailingCommentsAreReadAsTheyStand) {
    writeShippedIniWith(
        std::vector<std::string>{"maxAOSampleRate=2860000,2000000 ; one and two channels",
                                 "digitalPortSize=8,8,8 ; P0 P1 P2"});
    daqtest::inFreshProcess([this] {
        registerCopy();
        EXPECT_EQ(daqengine::AnalogOutput("nidaqmx", "Dev1").hardwareInfo("maxsamplerate").number(),
                  2860000);
        EXPECT_EQ(daqengine::DigitalIO("nidaqmx", "Dev1").hardwareInfo("totallines").number(), 24);
    });
}

// A number the adaptor cannot work with refuses the device's section, naming the file, section,
// key and what was wrong, instead of a silent default or a failure much later.
TEST_F(IniFileTest, UnusableNumbersRefuseTheSectionNamingFileSectionAndKey) {
    struct Case {
        const char* line;
        std::function<void()> open;
        std::string says;
    };
    const auto output = [] { daqengine::AnalogOutput("nidaqmx", "Dev1"); };
    const auto input = [] { daqengine::AnalogInput("nidaqmx", "Dev1"); };
    const auto digital = [] { daqengine::DigitalIO("nidaqmx", "Dev1"); };
    const Case cases[] = {
        {"numAOChannels=2147483647", output,
         "key \"numAOChannels\" gives 2147483647, which lies outside its range 0 to 256."},
        {"minAOAdaptorBufferSize=-1", output,
         "key \"minAOAdaptorBufferSize\" gives -1, which lies outside its range 0 to 100000000."},
        {"maxAOSampleRate=2860000,0", output,
         "key \"maxAOSampleRate\" gives 0, which lies outside its range 0.001 to 1000000000."},
        {"numAIChannels=-3", input,
         "key \"numAIChannels\" gives -3, which lies outside its range 0 to 1024."},
        {"minAISampleRate=nan", input, "key \"minAISampleRate\" gives nan, which lies outside"},
        {"digitalPortCap=3,9,3", digital,
         "key \"digitalPortCap\" gives 9, which lies outside its range 1 to 4."},
        {"digitalPortSize=8,eight,8", digital,
         "element 2 of key \"digitalPortSize\" (\"eight\") is no number."},
    };
    for (const Case& c : cases) {
        writeShippedIniWith(std::vector<std::string>{c.line});
        daqtest::inFreshProcess([&] {
            registerCopy();
            const std::string message = engineErrorText(c.open);
            EXPECT_NE(message.find("Section [PCIe-6351] of the adaptor INI file " + folder +
                                   "/orvandel.ini cannot be used: "),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        });
    }
}

// The shipped section of a device with analog inputs and digital I/O but no outputs: its row of
// constructors has the first and third filled and the second empty.
TEST_F(IniFileTest, ADeviceWithoutOutputsHasAnEmptyOutputConstructor) {
    writeShippedIniWith({});
    daqtest::inFreshProcess([this] {
        orvandeltest::useSystem(R"({"devices": [{"name": "Dev1", "productType": "PCI-6143"}]})");
        registerCopy();
        std::vector<std::string> constructors;
        for (const auto& [name, value] : daqengine::adaptorInfo("nidaqmx"))
            if (name == "objectconstructorname") constructors = value.texts();
        EXPECT_EQ(constructors, (std::vector<std::string>{"analoginput('nidaqmx','Dev1')", "",
                                                          "digitalio('nidaqmx','Dev1')"}));
    });
}

}  // namespace
