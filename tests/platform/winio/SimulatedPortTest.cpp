// The registers of a simulated standard port, read and written through the library's calls.
#include <atomic>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "WinIoFixture.h"

namespace {

// Data, status and control sit at the base address, base + 1 and base + 2. The tests that use
// these names work on the port based at 0x378.
constexpr DWORD kData = 0x378;
constexpr DWORD kStatus = 0x379;
constexpr DWORD kControl = 0x37A;

using SimulatedPort = WinIoTest;

// No description is loaded, so this shows the machine the driver starts on after clear() alone.
TEST_F(SimulatedPort, DefaultMachineHasLpt1At0x378Only) {
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    EXPECT_EQ(biosSlot(1), 0x378u);
    EXPECT_EQ(biosSlot(2), 0u);
    EXPECT_EQ(biosSlot(3), 0u);
    DWORD whole = 0;
    ASSERT_TRUE(GetPhysLong(0x408, &whole));
    EXPECT_EQ(whole, 0x378u) << "LPT2's empty word is the high half of LPT1's long";
}

TEST_F(SimulatedPort, BiosListsTheDescribedSlots) {
    // Each row gives the description, then the words expected in slots 1 to 3. An address may be a
    // hex string or a plain number: 956 is 0x3BC. A slot that is left out, or given as 0, reads 0.
    const std::tuple<std::string, DWORD, DWORD, DWORD> cases[] = {
        {R"({"lpt": {"LPT1": "0x378", "LPT3": "0x278"}})", 0x378, 0, 0x278},
        {R"({"lpt": {"LPT2": 956}})", 0, 0x3BC, 0},
        {R"({"lpt": {"LPT1": "0xbc00", "LPT2": "0x278", "LPT3": "0x3bc"}})", 0xBC00, 0x278, 0x3BC},
        {R"({"lpt": {}})", 0, 0, 0},
        {R"({"lpt": {"LPT1": 0}})", 0, 0, 0},
    };
    for (const auto& [description, lpt1, lpt2, lpt3] : cases) {
        // SetUp() clears only once per test, so each further row has to stop the driver and drop
        // the previous machine itself.
        clear();
        startOn(description);
        EXPECT_EQ(biosSlot(1), lpt1) << description;
        EXPECT_EQ(biosSlot(2), lpt2) << description;
        EXPECT_EQ(biosSlot(3), lpt3) << description;
    }
}

TEST_F(SimulatedPort, EverySlotHasItsRegisters) {
    startOn(R"({"lpt": {"LPT1": "0x378", "LPT3": "0x278"}})");
    writePort(0x278, 0x5A);
    writePort(0x378, 0xA5);
    EXPECT_EQ(readPort(0x278), 0x5Au);
    EXPECT_EQ(readPort(0x378), 0xA5u);
}

TEST_F(SimulatedPort, StatusLowBitsReadAsSetAndTheRestFollowThePins) {
    // The description gives the status as the register reads it, not as pin levels: 0x50 comes
    // back as 0x50 | 0x07 = 0x57. With no status given, five high pins would read 0xF8, and the
    // inverted busy bit 7 turns that into 0x78, so 0x7F with the low bits.
    const std::tuple<std::string, DWORD> cases[] = {
        {R"({})", 0x7F},  // pins pulled high; the busy line reads inverted
        {R"({"ports": [{"base": "0x378", "status": "0xF8"}]})", 0xFF},
        {R"({"ports": [{"base": "0x378", "status": 0}]})", 0x07},
        {R"({"ports": [{"base": "0x378", "status": "0x50"}]})", 0x57},
    };
    for (const auto& [description, status] : cases) {
        clear();
        startOn(description);
        EXPECT_EQ(readPort(kStatus), status) << description;
    }
}

TEST_F(SimulatedPort, StatusRegisterIgnoresWrites) {
    startOn(R"({"ports": [{"base": "0x378", "status": "0x80"}]})");
    writePort(kStatus, 0x00);
    EXPECT_EQ(readPort(kStatus), 0x87u);
}

TEST_F(SimulatedPort, ControlRegisterKeepsEveryBit) {
    startOn(R"({"ports": [{"base": "0x378", "control": "0xE5"}]})");
    EXPECT_EQ(readPort(kControl), 0xE5u);
    // Some of these values set bit 5, which turns the data lines to input, yet the control
    // register itself still reads back whole.
    for (const DWORD value : {0x00u, 0x0Fu, 0xF0u, 0xC3u, 0xFFu}) {
        writePort(kControl, value);
        EXPECT_EQ(readPort(kControl), value);
    }
}

TEST_F(SimulatedPort, DataReadsBackInOutputModeAndThePinsInInputMode) {
    startOn(R"({"ports": [{"base": "0x378", "externalData": "0x3C"}]})");
    writePort(kData, 0xA5);
    EXPECT_EQ(readPort(kData), 0xA5u);
    // Bit 5 of control (0x20) selects input mode. A write to data then still reaches the latch,
    // but reads show the external 0x3C until the bit is cleared again.
    writePort(kControl, 0x20);
    EXPECT_EQ(readPort(kData), 0x3Cu) << "input mode shows what the outside drives";
    writePort(kData, 0x11);
    EXPECT_EQ(readPort(kData), 0x3Cu);
    writePort(kControl, 0x00);
    EXPECT_EQ(readPort(kData), 0x11u) << "the latch kept what was written meanwhile";
}

TEST_F(SimulatedPort, DirectionBitIsThePortsOwn) {
    // External data of 0 differs in every bit from the 0xFF written to the latch, so each read
    // tells which of the two is showing. Bit 7 is the mask 0x80.
    startOn(R"({"ports": [{"base": "0x378", "directionBit": 7, "externalData": 0}]})");
    writePort(kData, 0xFF);
    writePort(kControl, 0x20);
    EXPECT_EQ(readPort(kData), 0xFFu) << "bit 5 does not switch this port";
    writePort(kControl, 0x80);
    EXPECT_EQ(readPort(kData), 0x00u);
}

// A plug wiring data pins 2 to 6 to the five status pins, and 7 to 9 to three control pins.
constexpr const char* kPlug = R"({"ports": [{"base": "0x378", "status": 0, "loopback": [
    {"from": "Pin2", "to": "Pin15"}, {"from": "Pin3", "to": "Pin13"},
    {"from": "Pin4", "to": "Pin12"}, {"from": "Pin5", "to": "Pin10"},
    {"from": "Pin6", "to": "Pin11"}, {"from": "Pin7", "to": "Pin1"},
    {"from": "Pin8", "to": "Pin14"}, {"from": "Pin9", "to": "Pin16"}]}]})";

TEST_F(SimulatedPort, LoopbackPlugShowsDataPinsOnStatusAndControl) {
    startOn(kPlug);
    // data, status, control (written 0): status bit 7 and control bits 0 and 1 are inverted.
    const std::tuple<DWORD, DWORD, DWORD> cases[] = {
        {0x00, 0x87, 0x03}, {0x01, 0x8F, 0x03}, {0x02, 0x97, 0x03}, {0x04, 0xA7, 0x03},
        {0x08, 0xC7, 0x03}, {0x10, 0x07, 0x03}, {0x1F, 0x7F, 0x03}, {0x20, 0x87, 0x02},
        {0x40, 0x87, 0x01}, {0x80, 0x87, 0x07}, {0xFF, 0x7F, 0x04},
    };
    for (const auto& [data, status, control] : cases) {
        writePort(kData, data);
        EXPECT_EQ(readPort(kStatus), status) << "data " << data;
        EXPECT_EQ(readPort(kControl), control) << "data " << data;
    }
}

TEST_F(SimulatedPort, LoopbackFollowsTheExternalPinsInInputMode) {
    startOn(R"({"ports": [{"base": "0x378", "status": 0, "externalData": "0x01",
                "loopback": [{"from": "Pin2", "to": "Pin15"}]}]})");
    // The latch holds 0 while the outside drives bit 0 high, so the two modes put different levels
    // on Pin2. Through Pin15 that level shows as status bit 3: 0x07 in output mode, 0x0F in input
    // mode.
    writePort(kData, 0x00);
    EXPECT_EQ(readPort(kStatus), 0x07u);
    writePort(kControl, 0x20);
    EXPECT_EQ(readPort(kStatus), 0x0Fu);
}

TEST_F(SimulatedPort, RegistersOutliveADriverRestart) {
    startOn("{}");
    writePort(kData, 0x42);
    // Only the driver stops here. clear() would also reset the simulated machine, and the data
    // latch with it.
    ShutdownWinIo();
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    EXPECT_EQ(readPort(kData), 0x42u);
}

TEST_F(SimulatedPort, WiderAccessesSpanConsecutiveRegisters) {
    startOn(R"({"ports": [{"base": "0x378", "control": "0x04", "status": "0xF8"}]})");
    ASSERT_TRUE(SetPortVal(kData, 0x9A, 1));
    DWORD value = 0;
    // The lowest address gives the low byte: data 0x9A, then status 0xF8 | 0x07 = 0xFF, together
    // 0xFF9A.
    ASSERT_TRUE(GetPortVal(kData, &value, 2));
    EXPECT_EQ(value, 0xFF9Au);
    // The low byte 0x00 goes to the status register, which ignores writes, and the high byte 0x2C
    // lands in control.
    ASSERT_TRUE(SetPortVal(kStatus, 0x2C00, 2));
    ASSERT_TRUE(GetPortVal(kControl, &value, 1));
    EXPECT_EQ(value, 0x2Cu);
}

// A 2-byte access across two adjacent ports (one's control, the next one's data) while other
// threads write the same two bytes: every read sees one whole write.
TEST_F(SimulatedPort, WiderAccessesAreWholeWhileOtherThreadsWrite) {
    // The second port starts right after the first one's control register, so 0x37A and 0x37B
    // belong to different ports. Writing 0xFF to that control register switches only the first
    // port to input, so the second port's data byte still reads back as written.
    startOn(R"({"ports": [{"base": "0x378"}, {"base": "0x37b"}]})");
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> writers;
    for (const DWORD pattern : {0x0000u, 0xFFFFu})
        writers.emplace_back([&, pattern] {
            while (!done) SetPortVal(0x37A, pattern, 2);
        });
    for (int i = 0; i < 20000; ++i) {
        DWORD value = 0;
        // A mix of both patterns, such as 0x00FF, would be half of one write and half of the
        // other. The loop counts instead of asserting, because leaving the test early would
        // destroy threads that are still joinable and end the process.
        if (GetPortVal(0x37A, &value, 2) && value != 0x0000 && value != 0xFFFF) ++torn;
    }
    // The writers loop until they see this flag, so it has to be set before the joins.
    done = true;
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
