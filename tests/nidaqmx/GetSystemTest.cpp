// The process-wide system object: its own program, since it is made once per process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/MxAdaptorException.h"
#include "nidaqmx/mxSystem.h"
#include "support/DebugLogReader.h"
#include "support/FaultInjection.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using nidaqmxtest::DebugLogReader;
using nidaqmxtest::linesStartingWith;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Follows one failed and two successful calls, counting the device name queries in the log to tell
// an enumeration from a reused object.
TEST(GetSystem, AFailedEnumerationKeepsNothingAndTheNextCallEnumeratesAgain) {
    nidaqmxtest::loadSingleDeviceSystem();
    DebugLogReader log;
    {
        // The fault hits a later step than the name query, so the failed attempt still logs one
        // such query.
        const nidaqmxtest::InjectedFault fault("DAQmxGetDevProductCategory",
                                               DAQmxErrorDeviceCannotBeAccessed);
        EXPECT_THROW(getSystem(), MxAdaptorException);
    }
    EXPECT_THAT(linesStartingWith(log.newLines(), "DAQmxGetSysDevNames("), SizeIs(1));

    mxSystem* const system = getSystem();
    // newLines returns what was added since the previous read, so this one line belongs to the
    // second attempt.
    EXPECT_THAT(linesStartingWith(log.newLines(), "DAQmxGetSysDevNames("), SizeIs(1));
    EXPECT_STREQ(system->getDevice("Dev1")->productType, "PCI-6221");

    // The same pointer and no new query: the finished object is reused.
    EXPECT_EQ(getSystem(), system);
    EXPECT_THAT(linesStartingWith(log.newLines(), "DAQmxGetSysDevNames("), IsEmpty());
}

}  // namespace
}  // namespace nidaqmxadaptor
