// The hardware backend, run against a stand-in for the kernel's files: a sample /proc/ioports
// text and a plain file in place of /dev/port, whose byte at offset n is port n. Real ports are
// not reached here.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "WinIoFixture.h"

namespace {

// As a PC with an on-board port (with its ECP range), a second one at 0x278 and a PCI card
// shows the list, with nesting and other drivers around them.
constexpr const char* kIoPorts = R"(0000-0cf7 : PCI Bus 0000:00
  0000-001f : dma1
  0020-0021 : pic1
  0060-0060 : keyboard
  0278-027a : parport1
  0378-037a : parport0
  03c0-03df : vga+
  03f8-03ff : serial
  0778-077a : parport0
0cf8-0cff : PCI conf1
0d00-ffff : PCI Bus 0000:00
  bc00-bc07 : 0000:03:00.0
    bc00-bc02 : parport2
)";

// Redirects the backend to files of its own through three environment variables, which must be set
// before InitializeWinIoV2 is called. Tests then change the port list or the variables and compare
// the device file with what the library reports.
class HardwareBackend : public WinIoTest {
  protected:
    void SetUp() override {
        WinIoTest::SetUp();
        char pattern[] = "/tmp/winio-hardware-XXXXXX";
        // mkdtemp opens the directory to its owner only. The wider mode set next lets a child that
        // has given up root reach the files, so that only the device's own mode can refuse it.
        dir_ = mkdtemp(pattern);
        ::chmod(dir_.c_str(), 0755);
        ioports_ = dir_ + "/ioports";
        device_ = dir_ + "/port";
        writeIoPorts(kIoPorts);
        // One zero byte for each port from 0 to 0xFFFF, so a stray nonzero write stands out.
        std::ofstream(device_, std::ios::binary) << std::string(0x10000, '\0');
        setenv("WINIO_BACKEND", "hardware", 1);
        setenv("WINIO_IOPORTS", ioports_.c_str(), 1);
        setenv("WINIO_PORT_DEVICE", device_.c_str(), 1);
    }
    void TearDown() override {
        WinIoTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    void writeIoPorts(const std::string& text) const { std::ofstream(ioports_) << text; }

    // Reads the file directly, not through the library, so it shows what was really written.
    std::vector<unsigned char> deviceBytes() const {
        std::ifstream in(device_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir_;
    std::string ioports_;
    std::string device_;
};

TEST_F(HardwareBackend, BiosSlotsComeFromTheParportsTheKernelLists) {
    // parportN fills slot N + 1, so parport3 has none. When parport0 has two ranges, 0x378 is
    // chosen over 0x778 whichever line comes first. Names must match exactly, and a line without a
    // range end is ignored.
    const std::tuple<std::string, DWORD, DWORD, DWORD> cases[] = {
        {kIoPorts, 0x378, 0x278, 0xBC00},
        {"  0378-037a : parport0\n  0778-077a : parport0\n", 0x378, 0, 0},
        {"  0778-077a : parport0\n  0378-037a : parport0\n", 0x378, 0, 0},
        {"  03bc-03be : parport2\n", 0, 0, 0x3BC},
        {"  0278-027a : parport3\n", 0, 0, 0},
        // What a reader without privileges is shown: every range zeroed.
        {"  0000-0000 : parport0\n  0000-0000 : parport0\n", 0, 0, 0},
        {"  0378-037a : parport0x\n  0378-037a : myparport0\n  0378 : parport0\n", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& [text, lpt1, lpt2, lpt3] : cases) {
        clear();
        SetUp();
        // Replaces the list SetUp has just written; this has to happen before the start that reads
        // it.
        writeIoPorts(text);
        ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED) << winio::lastError();
        EXPECT_EQ(biosSlot(1), lpt1) << text;
        EXPECT_EQ(biosSlot(2), lpt2) << text;
        EXPECT_EQ(biosSlot(3), lpt3) << text;
    }
}

TEST_F(HardwareBackend, ReachesTheListedRegistersThroughTheDevice) {
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED) << winio::lastError();
    writePort(0x378, 0xA5);
    // This register is in the second range listed for parport0, so all its ranges are reachable
    // and not just the one in the BIOS slot.
    writePort(0x77A, 0x20);
    writePort(0xBC02, 0x0F);
    ASSERT_FALSE(SetPortVal(0x278, 0x030201, 4)) << "0x27b is no register";
    // The low byte goes to the lower address: 0x0201 puts 0x01 at 0x278 and 0x02 at 0x279.
    ASSERT_TRUE(SetPortVal(0x278, 0x0201, 2));
    const auto bytes = deviceBytes();
    EXPECT_EQ(bytes.at(0x378), 0xA5);
    EXPECT_EQ(bytes.at(0x77A), 0x20);
    EXPECT_EQ(bytes.at(0xBC02), 0x0F);
    EXPECT_EQ(bytes.at(0x278), 0x01);
    EXPECT_EQ(bytes.at(0x279), 0x02);
    // The refused 4-byte write would have put 0x03 here if it had gone byte by byte.
    EXPECT_EQ(bytes.at(0x27A), 0x00) << "a refused access writes nothing";
    EXPECT_EQ(readPort(0x378), 0xA5u);
}

TEST_F(HardwareBackend, TouchesNoAddressTheKernelDoesNotListAsAParport) {
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED) << winio::lastError();
    // 0x3F8 and 0x60 are listed, but for other drivers; 0x37B, 0x377 and 0xBC03 border on parport
    // ranges; 0x10378 would become 0x378 if cut to 16 bits.
    for (const DWORD address : {0x3F8u, 0x60u, 0x37Bu, 0x377u, 0xBC03u, 0x10378u}) {
        EXPECT_FALSE(SetPortVal(address, 0xFF, 1)) << address;
        DWORD value = 0;
        EXPECT_FALSE(GetPortVal(address, &value, 1)) << address;
    }
    const auto bytes = deviceBytes();
    // A write inside the file would lower this count, and one at 0x10378 would lengthen the file
    // with zeros and raise it.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 0x10000);
    EXPECT_FALSE(SetPortVal(0x3F8, 0xFF, 1));
    EXPECT_NE(winio::lastError().find("0x3f8 is not a register of a parallel port"),
              std::string::npos)
        << winio::lastError();
}

TEST_F(HardwareBackend, MissingPortDeviceMeansNoDriver) {
    setenv("WINIO_PORT_DEVICE", (dir_ + "/no-such-device").c_str(), 1);
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_FOUND);
    EXPECT_NE(winio::lastError().find("no port access"), std::string::npos) << winio::lastError();
}

TEST_F(HardwareBackend, MissingPortListMeansNoDriver) {
    setenv("WINIO_IOPORTS", (dir_ + "/no-such-list").c_str(), 1);
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_FOUND);
}

// The start in a child process that has given up root (when it had it), against a device
// only root may open, as /dev/port is.
TEST_F(HardwareBackend, WithoutTheRightTheStartCannotConnect) {
    ASSERT_EQ(::chmod(device_.c_str(), 0600), 0);
    // An ordinary user owns the file and could still open it with mode 0600, so the owner's rights
    // are removed too.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(device_.c_str(), 0000), 0);
    }
    // Rights are given up in a child because the test process could not take them back, and it
    // still has to clean up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. _exit ends
        // the child without running the parent's exit handlers.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(InitializeWinIoV2());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), WINIO_NO_CONNECTION);
}

TEST_F(HardwareBackend, AShutdownLetsGoOfTheDevice) {
    ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED);
    ShutdownWinIo();
    DWORD value = 0;
    EXPECT_FALSE(GetPortVal(0x378, &value, 1));
    // A file removed while open stays usable through its descriptor, so a backend that had kept
    // the device open could still start here.
    std::filesystem::remove(device_);
    EXPECT_EQ(InitializeWinIoV2(), WINIO_DRIVER_NOT_FOUND);
}

}  // namespace
