// Every test starts from a stopped driver, no simulated machine and none of the library's
// settings, whatever the test before it left behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "winio/LastError.h"
#include "winio/Simulation.h"
#include "winio/WinIo.h"

class WinIoTest : public ::testing::Test {
  protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }

    static void clear() {
        ShutdownWinIo();
        winiosim::resetSimulation();
        for (const char* name :
             {"WINIO_BACKEND", "WINIO_SIMULATION", "WINIO_IOPORTS", "WINIO_PORT_DEVICE"})
            unsetenv(name);
    }

    // Loads the machine and starts the driver on it.
    static void startOn(const std::string& description) {
        winiosim::loadSimulation(description);
        ASSERT_EQ(InitializeWinIoV2(), WINIO_STARTED) << winio::lastError();
    }

    static DWORD readPort(DWORD address) {
        DWORD value = 0xDEAD;
        EXPECT_TRUE(GetPortVal(address, &value, 1)) << winio::lastError();
        return value;
    }

    static void writePort(DWORD address, DWORD value) {
        EXPECT_TRUE(SetPortVal(address, value, 1)) << winio::lastError();
    }

    // The LPT base address in BIOS slot k (1 to 3).
    static DWORD biosSlot(int k) {
        DWORD word = 0;
        EXPECT_TRUE(GetPhysLong(0x408 + 2 * (k - 1), &word)) << winio::lastError();
        return word & 0xFFFF;
    }
};
