// Accesses the library refuses: a FALSE answer with the reason, and nothing written anywhere.
#include <string>
#include <tuple>

#include "WinIoFixture.h"

namespace {

// Each test asks for an access that must fail, then checks the reason in lastError() and, in many
// cases, that the registers SetUp filled still hold their values. SetUp runs first and leaves the
// driver started on a machine with ports at 0x378 and 0x278. The register checks go through the
// driver too, so a test that stops it has to start it again before them.
class Access : public WinIoTest {
  protected:
    // Two ports with known contents, and a BIOS slot naming a port that is not there.
    void SetUp() override {
        WinIoTest::SetUp();
        startOn(R"({"lpt": {"LPT1": "0x378", "LPT2": "0x3bc"},
                    "ports": [{"base": "0x3bc", "present": false}, {"base": "0x278"}]})");
        writePort(0x378, 0x11);
        writePort(0x37A, 0x04);
        writePort(0x278, 0x22);
    }

    void expectUntouched() {
        EXPECT_EQ(readPort(0x378), 0x11u);
        EXPECT_EQ(readPort(0x37A), 0x04u);
        EXPECT_EQ(readPort(0x278), 0x22u);
    }

    static void expectReason(const std::string& reason) {
        EXPECT_NE(winio::lastError().find(reason), std::string::npos) << winio::lastError();
    }
};

TEST_F(Access, WritesOutsideTheIoSpaceAreRefusedNotWrapped) {
    // Cut to 16 bits, 0x10378 and 0x80000378 would both land on the real port 0x378. The pairs
    // 0xFFFF with 2 bytes and 0xFFFE with 4 start inside the space but run past its end.
    const std::tuple<DWORD, BYTE> cases[] = {
        {0x10378, 1}, {0x1037A, 1}, {0xFFFFFFFF, 1}, {0xFFFF, 2}, {0xFFFE, 4}, {0x80000378, 1},
    };
    for (const auto& [address, size] : cases) {
        EXPECT_FALSE(SetPortVal(address, 0xFFFFFFFF, size)) << address;
        expectReason("outside the 16-bit I/O space");
        DWORD value = 0xDEAD;
        EXPECT_FALSE(GetPortVal(address, &value, size)) << address;
        EXPECT_EQ(value, 0xDEADu) << "a refused read leaves the value alone";
    }
    expectUntouched();
}

TEST_F(Access, AddressesWithoutAPortAreRefused) {
    // 0x377 and 0x37B lie just outside the registers 0x378 to 0x37A; 0x3BC and 0x3BE belong to the
    // port marked as not present.
    for (const DWORD address : {0x3BCu, 0x3BEu, 0x37Bu, 0x377u, 0x0u, 0x3F8u}) {
        EXPECT_FALSE(SetPortVal(address, 0xFF, 1)) << address;
        DWORD value = 0;
        EXPECT_FALSE(GetPortVal(address, &value, 1)) << address;
    }
    expectUntouched();
}

TEST_F(Access, ReasonsNameTheAddress) {
    EXPECT_FALSE(SetPortVal(0x3F8, 0, 1));
    expectReason("0x3f8 is not a port of this machine");
    // The address is inside the absent port, so the reason names that port's base, 0x3bc, and not
    // 0x3bd.
    EXPECT_FALSE(SetPortVal(0x3BD, 0, 1));
    expectReason("the port at 0x3bc is listed but not present");
}

TEST_F(Access, AWiderAccessIsDoneWholeOrNotAtAll) {
    // The bytes go to 0x379 through 0x37C. The first two exist, so writing byte by byte until one
    // fails would change 0x37A.
    EXPECT_FALSE(SetPortVal(0x379, 0xFFFFFFFF, 4)) << "0x37b and 0x37c are no registers";
    // Here the first byte has no register and the second would hit 0x278.
    EXPECT_FALSE(SetPortVal(0x277, 0xFFFF, 2));
    expectUntouched();
}

TEST_F(Access, OnlyByteWordAndLongSizes) {
    for (const BYTE size : std::initializer_list<BYTE>{0, 3, 5, 8, 255}) {
        EXPECT_FALSE(SetPortVal(0x378, 0xFF, size)) << int{size};
        expectReason("1, 2 or 4 bytes");
    }
    expectUntouched();
}

TEST_F(Access, NullValuePointersAreRefused) {
    EXPECT_FALSE(GetPortVal(0x378, nullptr, 1));
    EXPECT_FALSE(GetPhysLong(0x408, nullptr));
    expectReason("no place for the value");
}

TEST_F(Access, PhysicalReadsStayInTheBiosDataArea) {
    // A read takes four bytes: 0x4FC ends at 0x4FF and is the last that fits, while 0x4FD would
    // reach 0x500. At 0xFFFFFFFE a 32-bit end address would wrap round to a small number.
    for (const DWORD address : {0x0u, 0x3FFu, 0x4FDu, 0x500u, 0xFFFFFFFEu, 0xF0000u}) {
        DWORD value = 0xDEAD;
        EXPECT_FALSE(GetPhysLong(address, &value)) << address;
        EXPECT_EQ(value, 0xDEADu);
    }
    expectReason("outside the BIOS data area");
    DWORD value = 0;
    EXPECT_TRUE(GetPhysLong(0x400, &value));
    EXPECT_TRUE(GetPhysLong(0x4FC, &value));
}

TEST_F(Access, NothingIsReachedWhileTheDriverIsStopped) {
    ShutdownWinIo();
    DWORD value = 0;
    EXPECT_FALSE(GetPortVal(0x378, &value, 1));
    EXPECT_FALSE(SetPortVal(0x378, 0x99, 1));
    EXPECT_FALSE(GetPhysLong(0x408, &value));
    expectReason("not started");
    // Stopping keeps the machine, so the restart finds the old register values.
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    expectUntouched();
}

TEST_F(Access, ResetSimulationStopsTheDriver) {
    winiosim::resetSimulation();
    DWORD value = 0;
    EXPECT_FALSE(GetPortVal(0x378, &value, 1));
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    // SetUp wrote 0x11 here, so a zero shows that the old machine is gone.
    EXPECT_EQ(readPort(0x378), 0u) << "a new default machine";
}

}  // namespace
