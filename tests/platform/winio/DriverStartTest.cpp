// Starting the driver: the start failures a description asks for, and descriptions and
// settings that cannot be used.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "WinIoFixture.h"

namespace {

using DriverStart = WinIoTest;

// Without "times" the failure happens once: the first start returns the code, the second succeeds.
// The reads between and after show that port access follows the driver's real state.
TEST_F(DriverStart, FailsOnceThenStarts) {
    winiosim::loadSimulation(R"({"startFailure": {"code": 3}})");
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_FOUND);
    DWORD value = 0;
    EXPECT_FALSE(GetPortVal(0x378, &value, 1)) << "a failed start leaves the driver stopped";
    EXPECT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    EXPECT_TRUE(GetPortVal(0x378, &value, 1));
}

TEST_F(DriverStart, FailsAsOftenAsAsked) {
    // The code may be a number or a string of digits, and 99 shows that it is handed back as
    // given.
    const std::tuple<std::string, int, int> cases[] = {
        {R"({"startFailure": {"code": 6, "times": 2}})", 6, 2},
        {R"({"startFailure": {"code": "7", "times": 3}})", 7, 3},
        {R"({"startFailure": {"code": 1}})", 1, 1},
        {R"({"startFailure": {"code": 99, "times": 1}})", 99, 1},
    };
    for (const auto& [description, code, times] : cases) {
        // The case before ended with a running driver, and starting that again would simply report
        // success.
        clear();
        winiosim::loadSimulation(description);
        // Exactly this many starts must fail; the one after the loop has to succeed, so a count
        // that is one too high or too low shows up.
        for (int i = 0; i < times; ++i) EXPECT_EQ(InitializeWinIoV2(), code) << description;
        EXPECT_EQ(InitializeWinIoV2(), WINIO_STARTED) << description;
    }
}

TEST_F(DriverStart, FailsAlwaysWhenAsked) {
    winiosim::loadSimulation(R"({"startFailure": {"code": 2, "times": "always"}})");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_STARTED);
}

// The second start must neither reset the registers nor bring back the failure already used up.
// The 0x12 written between the two starts has to survive.
TEST_F(DriverStart, StartingTwiceChangesNothing) {
    winiosim::loadSimulation(R"({"startFailure": {"code": 5, "times": 1}})");
    ASSERT_EQ(InitializeWinIoV2(), 5);
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    ASSERT_TRUE(SetPortVal(0x378, 0x12, 1));
    EXPECT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    EXPECT_EQ(readPort(0x378), 0x12u);
}

TEST_F(DriverStart, MalformedDescriptionsAreRefusedWithTheReason) {
    // Each description has one fault, paired with a piece of the message expected for it. Some sit
    // right at a limit: 0xfffe fits in 16 bits, but the port's third register would be at 0x10000.
    // Others need two entries compared: 888 is 0x378 in decimal, so LPT1 and LPT2 clash, and bases
    // 0x378 and 0x379 overlap because a port takes three addresses.
    const std::tuple<std::string, std::string> cases[] = {
        {R"({"lpt": {"LPT1": "0x378")", "not valid JSON"},
        {R"([1, 2])", "must be an object"},
        {R"({"lpts": {}})", "unknown key 'lpts'"},
        {R"({"lpt": {"LPT4": "0x378"}})", "unknown key 'LPT4'"},
        {R"({"lpt": {"LPT1": "0x10378"}})", "16-bit I/O space"},
        {R"({"lpt": {"LPT1": "0xfffe"}})", "16-bit I/O space"},
        {R"({"lpt": {"LPT1": -888}})", "16-bit I/O space"},
        {R"({"lpt": {"LPT1": "0x37g"}})", "whole number"},
        {R"({"lpt": {"LPT1": 888.5}})", "whole number"},
        {R"({"lpt": {"LPT1": "0x378", "LPT2": 888}})", "both name 0x378"},
        {R"({"ports": [{"base": "0x378"}, {"base": "0x379"}]})", "share registers"},
        {R"({"ports": [{"status": 1}]})", "needs a \"base\""},
        {R"({"ports": [{"base": "0x378", "status": 256}]})", "between 0 and 255"},
        {R"({"ports": [{"base": "0x378", "directionBit": 4}]})", "between 5 and 7"},
        {R"({"ports": [{"base": "0x378", "present": 1}]})", "true or false"},
        {R"({"ports": [{"base": "0x378", "loopback": [{"from": "Pin15", "to": "Pin2"}]}]})",
         "must be a data pin"},
        {R"({"ports": [{"base": "0x378", "loopback": [{"from": "Pin2", "to": "Pin3"}]}]})",
         "status or control pin"},
        {R"({"ports": [{"base": "0x378", "loopback": [{"from": "Pin2", "to": "Pin18"}]}]})",
         "no pin"},
        {R"({"ports": [{"base": "0x378", "loopback": [{"from": "Pin2", "to": "Pin15"},
                                                       {"from": "Pin3", "to": "Pin15"}]}]})",
         "Pin15 is wired twice"},
        {R"({"ports": [{"base": "0x378", "loopback": [{"from": "Pin2"}]}]})", "needs \"from\""},
        {R"({"startFailure": {"code": 0}})", "between 1 and"},
        {R"({"startFailure": {"code": 3, "times": 0}})", "between 1 and"},
        {R"({"startFailure": {"code": 3, "times": "often"}})", "whole number"},
        {R"({"startFailure": {"times": 2}})", "needs a \"code\""},
    };
    for (const auto& [description, reason] : cases) {
        try {
            winiosim::loadSimulation(description);
            // Reached only when the description was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << description;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos)
                << description << " -> " << e.what();
        }
    }
}

// A port description nested far too deep, or a huge text, is refused with a short message, and
// the process stands.
TEST_F(DriverStart, DeepOrHugeDescriptionsAreRefusedWithAShortMessage) {
    // The brackets balance, so the text is well-formed and its depth is the only ground for
    // refusing it at the parsing stage.
    const std::string deep =
        R"({"lpt": {"LPT1": )" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    // A million characters where a number is expected; the refusal must not repeat them in full.
    const std::string huge = R"({"lpt": {"LPT1": ")" + std::string(1000000, 'x') + "\"}}";
    // Holds pointers so that the large strings are not copied into the list; both outlive the
    // loop.
    struct Case {
        const std::string* description;
        const char* reason;
    };
    for (const Case c : {Case{&deep, "nested deeper than"}, Case{&huge, "whole number"}}) {
        try {
            winiosim::loadSimulation(*c.description);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 300u);
        }
    }
}

TEST_F(DriverStart, RefusedDescriptionKeepsTheMachine) {
    startOn(R"({"lpt": {"LPT2": "0x278"}})");
    writePort(0x278, 0x77);
    // The refused text names the same slot, LPT2, so a description applied in part would show in
    // biosSlot(2). The driver is not started again before the checks, so it must also still be
    // running.
    EXPECT_THROW(winiosim::loadSimulation(R"({"lpt": {"LPT2": "0x1278a"}})"),
                 std::invalid_argument);
    EXPECT_EQ(biosSlot(2), 0x278u);
    EXPECT_EQ(readPort(0x278), 0x77u);
}

// Gives each test a directory of its own and points WINIO_SIMULATION at a file in it. The file
// does not exist until a test calls write().
class DescriptionFile : public WinIoTest {
  protected:
    void SetUp() override {
        // Has to come first: it unsets WINIO_SIMULATION, which is set below.
        WinIoTest::SetUp();
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/winio-description-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/machine.json";
        setenv("WINIO_SIMULATION", path_.c_str(), 1);
    }
    void TearDown() override {
        // Stops the driver and unsets the variable before the file it names is deleted.
        WinIoTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the driver starts.
    void write(const std::string& text) const { std::ofstream(path_) << text; }

    std::string dir_;
    std::string path_;
};

// No loadSimulation call here: the start itself reads the file. Slot 1 must be empty, since the
// file names only LPT3.
TEST_F(DescriptionFile, NamesTheMachineOfTheFirstStart) {
    write(R"({"lpt": {"LPT3": "0x3bc"}})");
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED) << winio::lastError();
    EXPECT_EQ(biosSlot(1), 0u);
    EXPECT_EQ(biosSlot(3), 0x3BCu);
}

TEST_F(DescriptionFile, MalformedFileRefusesTheStart) {
    // 70000 is above 65535, the highest 16-bit address.
    write(R"({"lpt": {"LPT1": 70000}})");
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_STARTED);
    EXPECT_NE(winio::lastError().find("16-bit I/O space"), std::string::npos) << winio::lastError();
    // Unlike loadSimulation, which throws, a start reports a bad file through its return code and
    // lastError(), and the message also names the file.
    EXPECT_NE(winio::lastError().find(path_), std::string::npos) << winio::lastError();
    DWORD value = 0;
    EXPECT_FALSE(GetPortVal(0x378, &value, 1));
}

// Nothing is written first, so the path leads to no file.
TEST_F(DescriptionFile, MissingFileRefusesTheStart) {
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_STARTED);
    EXPECT_NE(winio::lastError().find("cannot be read"), std::string::npos) << winio::lastError();
}

TEST_F(DriverStart, UnknownBackendRefusesTheStart) {
    // The fixture's clear() unsets this again, so the setting does not reach the next test.
    setenv("WINIO_BACKEND", "parallel", 1);
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_STARTED);
    EXPECT_NE(winio::lastError().find("\"parallel\""), std::string::npos) << winio::lastError();
}

}  // namespace
