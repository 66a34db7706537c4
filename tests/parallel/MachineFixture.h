// The machine most cases run on: LPT1 at 0x378, LPT2 at 0x278 and LPT3 at 0xbc00. A case may
// reload it with other port settings; the slots stay, since the adaptor read them once.
#pragma once

#include <string>

#include "ParallelFixture.h"

namespace paralleltest {

class ThreePortTest : public ParallelTest {
  protected:
    void SetUp() override {
        ParallelTest::SetUp();
        loadPorts("[]");
    }

    // ports: the JSON list of port settings.
    static void loadPorts(const std::string& ports) {
        winiosim::loadSimulation(
            R"({"lpt": {"LPT1": "0x378", "LPT2": "0x278", "LPT3": "0xbc00"}, "ports": )" + ports +
            "}");
    }
};

}  // namespace paralleltest
