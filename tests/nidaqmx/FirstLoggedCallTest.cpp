// What happens when nothing has made the adaptor yet: its own program, as it is once per process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "support/DebugLogReader.h"

namespace nidaqmxadaptor {
namespace {

TEST(FirstLoggedCall, MakesTheAdaptorWhoseLogTakesItsLine) {
    const int32 status = loggedDAQmxStopTask(reinterpret_cast<TaskHandle>(424242));
    ASSERT_LT(status, 0);

    nidaqmxtest::DebugLogReader log(nidaqmxtest::DebugLogReader::Start::beginning);
    EXPECT_THAT(log.newLines(), ::testing::ElementsAre("DAQmxStopTask(taskHandle=424242); retVal=" +
                                                       std::to_string(status)));
    EXPECT_EQ(getAdaptor(), getAdaptor());
    EXPECT_EQ(&debugLog(), &getAdaptor()->getLog());
}

}  // namespace
}  // namespace nidaqmxadaptor
