/*
 * Checks the list of adaptors kept in a registry file: registering a module, activating its
 * classes by name, reading its description, removing it, and doing this from several processes at
 * once. The fixture points the process at a file of its own before a test and deletes it
 * afterwards, so registrations do not leak from one test to the next. The racing test forks
 * children, which inherit that path and so work on the same file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "com/Activation.h"
#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"
#include "engine/AnalogInput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "engine/Names.h"

namespace {

using daqengine::AdaptorRegistry;
using daqengine::AnalogInput;
using daqengine::EngineError;
using daqengine::Value;

// Each test runs against a registry file of its own.
class RegistryTest : public ::testing::Test {
  protected:
    // The process id and the test's name together keep the path distinct, also when several test
    // processes run side by side.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("engine-registry-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");

    void SetUp() override { daqcom::setRegistryPath(file.string()); }
    void TearDown() override {
        daqcom::setRegistryPath("");
        std::filesystem::remove(file);
    }
};

TEST_F(RegistryTest, RegisteredModuleIsListedAndActivatedByName) {
    EXPECT_EQ(AdaptorRegistry::registerModule(ENGINE_TEST_MODULE), "enginetest");
    const auto listed = AdaptorRegistry::adaptors();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0],
              std::make_pair(std::string("enginetest"), std::string("enginetest.Adaptor.1")));

    // The name was registered as "enginetest"; the different case shows that lookup ignores it.
    AnalogInput ai("EngineTest", "Dev2");
    ai.addChannels({0, 1});
    ai.set("SamplesPerTrigger", 300);
    ai.set("BufferingConfig", Value{64, 8});
    ai.start();
    ASSERT_TRUE(ai.wait(2));
    const auto data = ai.getData(300);
    // Samples are interleaved by scan, so 2 * 299 + 1 is the second channel of the last of 300
    // scans. The device's signal there is ten times the scan plus the channel: 299 * 10 + 1 =
    // 2991.
    EXPECT_EQ(data[2 * 299 + 1], 2991);
    EXPECT_EQ(ai.hardwareInfo("id"), Value("Dev2"));
}

TEST_F(RegistryTest, AdaptorInfoIsTheAdaptorsDescription) {
    AdaptorRegistry::registerModule(ENGINE_TEST_MODULE);
    // Both start empty, so a name missing from the description fails the comparisons below.
    Value ids, constructors;
    for (const auto& [name, value] : daqengine::adaptorInfo("enginetest")) {
        if (name == "installedboardids") ids = value;
        if (name == "objectconstructorname") constructors = value;
    }
    EXPECT_EQ(ids, Value(std::vector<std::string>{"Dev1", "Dev2"}));
    EXPECT_EQ(constructors.rows(), 2u);
    EXPECT_EQ(constructors.cols(), 3u);
    // The texts are stored column by column. With two rows, 1 + 2 * 2 is the second row, Dev2, in
    // the third column.
    EXPECT_EQ(constructors.texts()[1 + 2 * 2], "digitalio('enginetest','Dev2')");
}

TEST_F(RegistryTest, FailuresNameTheirCause) {
    try {
        AnalogInput ai("nosuchadaptor", "Dev1");
        FAIL() << "not listed";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "There is no adaptor named 'nosuchadaptor'. Register its module with the "
                     "engine first: vxdaq register <module>, or "
                     "AdaptorRegistry::registerModule(<module path>).");
    }
    // With the adaptor listed, the next failure has to come from opening the device and not from
    // the lookup.
    AdaptorRegistry::registerModule(ENGINE_TEST_MODULE);
    try {
        daqengine::DigitalIO dio("enginetest", "Dev9");
        FAIL() << "no such device";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(),
                     "The enginetest adaptor could not open device 'Dev9': The "
                     "specified device ID is invalid.");
    }
    EXPECT_THROW(AdaptorRegistry::registerModule("/no/such/module.so"), EngineError);
}

TEST_F(RegistryTest, UnregisteringTheModuleDropsItsAdaptor) {
    AdaptorRegistry::registerModule(ENGINE_TEST_MODULE);
    // Added by name alone, without the module, so it must survive the module's removal.
    AdaptorRegistry::add("other", "other.Adaptor.1");
    AdaptorRegistry::unregisterModule(ENGINE_TEST_MODULE);
    const auto listed = AdaptorRegistry::adaptors();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, "other");
    EXPECT_THROW(AdaptorRegistry::find("enginetest"), EngineError);
}

// Runs each body in a child process of its own, all at once; answers each child's exit code.
std::vector<int> runTogether(const std::vector<std::function<int()>>& bodies) {
    // Output still in the buffer would be copied into the children and could be printed more than
    // once.
    std::fflush(stdout);
    std::vector<pid_t> children;
    for (const auto& body : bodies) {
        const pid_t child = ::fork();
        // _Exit ends the child without running destructors or exit handlers, so it neither returns
        // into the test framework nor tears down the fixture that the parent still uses.
        if (child == 0) std::_Exit(body());
        children.push_back(child);
    }
    std::vector<int> codes;
    // Waiting starts after the last fork; waiting inside the first loop would run the bodies one
    // after another.
    for (const pid_t child : children) {
        int status = 0;
        // A failed fork is stored as -1 and must not reach waitpid, where -1 means any child. It
        // is answered as -1, like a child ended by a signal.
        const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
        codes.push_back(waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

// Registering in one process while another unregisters: each registration finds the adaptor
// class it has just registered, and a third process never finds, in any one state of the
// registry, a listed adaptor whose ProgID names no class.
TEST_F(RegistryTest, RegistrationRacingRemovalSeesItsOwnClasses) {
    constexpr int rounds = 1000;
    // Exit code 1 stands for a thrown EngineError and 2 for a wrong name, so the parent's
    // comparison tells them apart.
    const auto registering = [] {
        for (int i = 0; i < rounds; ++i) {
            try {
                if (AdaptorRegistry::registerModule(ENGINE_TEST_MODULE) != "enginetest") return 2;
            } catch (const EngineError& e) {
                std::fprintf(stderr, "registration %d: %s\n", i, e.what());
                return 1;
            }
        }
        return 0;
    };
    const auto unregistering = [] {
        for (int i = 0; i < rounds; ++i) AdaptorRegistry::unregisterModule(ENGINE_TEST_MODULE);
        return 0;
    };
    const auto reading = [] {
        for (int i = 0; i < 4 * rounds; ++i) {
            // A batch that changes nothing: its reads see one state of the file.
            daqcom::RegistryBatch oneState;
            // The listing and the class lookup both happen while oneState is alive. Without it a
            // removal could fall between the two, and a consistent registry would look broken.
            for (const auto& [name, progId] : AdaptorRegistry::adaptors()) {
                CLSID clsid{};
                if (FAILED(CLSIDFromProgID(daqengine::wide(progId).c_str(), &clsid))) {
                    std::fprintf(stderr, "%s is listed as %s, which names no class\n", name.c_str(),
                                 progId.c_str());
                    return 1;
                }
            }
        }
        return 0;
    };
    // Registered once before the fork, so the children start from a registry that already lists
    // the adaptor.
    AdaptorRegistry::registerModule(ENGINE_TEST_MODULE);

    EXPECT_EQ(runTogether({registering, unregistering, reading}), (std::vector<int>{0, 0, 0}))
        << "registering, unregistering, reading (see their messages above)";
}

}  // namespace
