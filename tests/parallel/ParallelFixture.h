// What the parallel adaptor's tests share: pellmark.so registered with the engine in a registry
// of the test's own, a simulated machine loaded into the port-access library, direct access to
// the simulated registers, and a way to run a case in a process of its own.
//
// The adaptor object is one per process and reads the BIOS data area once, so cases that need
// another set of LPT slots or driver start run in a child process (inFreshProcess), whose
// parent has not started the adaptor.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "EngineErrorText.h"
#include "FreshProcess.h"
#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "parallel/ParallelIds.h"
#include "winio/LastError.h"
#include "winio/Simulation.h"
#include "winio/WinIo.h"

namespace paralleltest {

class ParallelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pellmark-test-XXXXXX";
        folder = mkdtemp(pattern);
        daqcom::setRegistryPath(folder + "/registry.json");
        unsetenv("WINIO_BACKEND");
        unsetenv("WINIO_SIMULATION");
        ASSERT_EQ(daqengine::AdaptorRegistry::registerModule(PELLMARK_MODULE), "parallel");
    }
    void TearDown() override {
        daqcom::setRegistryPath("");
        std::filesystem::remove_all(folder);
    }

    static DWORD readRegister(DWORD address) {
        DWORD value = 0xDEAD;
        EXPECT_TRUE(GetPortVal(address, &value, 1)) << winio::lastError();
        return value;
    }
    static void writeRegister(DWORD address, DWORD value) {
        EXPECT_TRUE(SetPortVal(address, value, 1)) << winio::lastError();
    }

    // The EngineError text of what throws, or "" when nothing throws.
    static std::string engineError(const std::function<void()>& action) {
        return daqtest::engineErrorText(action);
    }

    static void inFreshProcess(const std::function<void()>& body) { daqtest::inFreshProcess(body); }

    std::string folder;
};

}  // namespace paralleltest
