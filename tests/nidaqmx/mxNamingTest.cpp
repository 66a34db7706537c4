/*
 * Checks the pure functions that turn engine numbers into driver names and constants. They need no
 * simulated system, so each expectation is a plain input and output pair.
 */
#include "nidaqmx/mxNaming.h"

#include <gtest/gtest.h>

#include "nidaqmx/mxCodeTranslation.h"

namespace nidaqmxadaptor {
namespace {

TEST(PhysicalChannelNames, JoinDeviceKindAndNumberWithoutLeadingZeros) {
    EXPECT_EQ(aiChannelName("Dev1", 3), "Dev1/ai3");
    EXPECT_EQ(aiChannelName("PXI1Slot2", 15), "PXI1Slot2/ai15");
    EXPECT_EQ(aoChannelName("Dev2", 0), "Dev2/ao0");
    EXPECT_EQ(portName("Dev1", 12), "Dev1/port12");
}

// The codes 1 to 10 give PFI0 to PFI9, 11 to 26 give RTSI0 to RTSI15, and 27 to 32 continue with
// PFI10, so code 32 is PFI(32 - 17) = PFI15. Codes outside these bands fall back to OnboardClock.
TEST(TerminalNames, CoverEachBandAndItsBorders) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "OnboardClock"}, {1, "PFI0"},          {10, "PFI9"},
        {11, "RTSI0"},       {26, "RTSI15"},       {27, "PFI10"},
        {32, "PFI15"},       {33, "OnboardClock"}, {-1, "OnboardClock"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(terminalName(entry.code), entry.name) << "code " << entry.code;
    }
}

// Unknown values raise no error; they get the same constant as the other unselected values.
TEST(CodeTranslations, OnlyTheNamedEngineValueSelectsTheAlternative) {
    EXPECT_EQ(triggerEdgeToDAQmx(4), 10280);
    for (int condition : {0, 1, 3, 5}) {
        EXPECT_EQ(triggerEdgeToDAQmx(condition), 10171) << "condition " << condition;
    }
    EXPECT_EQ(couplingToDAQmx(2), 10045);
    for (int coupling : {0, 1, 3}) {
        EXPECT_EQ(couplingToDAQmx(coupling), 10050) << "coupling " << coupling;
    }
}

}  // namespace
}  // namespace nidaqmxadaptor
