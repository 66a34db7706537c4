/*
 * Tests checkNIDAQmxError, which turns driver status codes into return values or
 * MxAdaptorException, and the helpers that locate the adaptor's INI file. The cases run against a
 * simulated driver and make it remember a real failure first, because the expected messages
 * contain the text the driver keeps for its last error. Queries for that text from this program
 * pass through the DAQmxGetExtendedErrorInfo defined here, where failingQuery can make a chosen
 * one fail. That counter is shared by the cases, so a test that sets it has to put it back to 0.
 */
#include "nidaqmx/NIDAQmxError.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/AdaptorSettings.h"
#include "nidaqmx/MxAdaptorException.h"

namespace {

// Which coming DAQmxGetExtendedErrorInfo call fails (1 the next one), 0 for none.
int failingQuery = 0;

}  // namespace

// The program's own definition stands in front of the driver's: the simulated driver never fails
// this query, and a test needs it to.
extern "C" int32 DAQmxGetExtendedErrorInfo(char errorString[], uInt32 bufferSize) {
    using Query = int32 (*)(char*, uInt32);
    // RTLD_NEXT looks for the symbol after this program in the search order, which yields the
    // driver's function; a default lookup could return this very function and recurse without end.
    // Being static, the pointer is looked up once.
    static const auto driverQuery =
        reinterpret_cast<Query>(dlsym(RTLD_NEXT, "DAQmxGetExtendedErrorInfo"));
    // Counts down to the failing call. With 2, the first call lowers it to 1 and reaches the
    // driver, the second lowers it to 0 and fails, and later calls pass again. The test for > 0
    // keeps the counter from going negative.
    if (failingQuery > 0 && --failingQuery == 0) {
        return DAQmxErrorAttributeNotSupportedInTaskContext;
    }
    return driverQuery(errorString, bufferSize);
}

namespace nidaqmxadaptor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Makes the driver remember a real failure (an unknown task), so that it has extended text.
int32 provokeInvalidTask() {
    return DAQmxStopTask(reinterpret_cast<TaskHandle>(987654));
}

// Returns the exception by value so that a test can inspect it after the handler has ended. If
// nothing is thrown, the runtime_error escapes the test body and GoogleTest reports a failure
// naming the status.
MxAdaptorException thrownBy(int32 status) {
    try {
        checkNIDAQmxError(status);
    } catch (const MxAdaptorException& error) {
        return error;
    }
    throw std::runtime_error("checkNIDAQmxError did not throw for " + std::to_string(status));
}

// Goes through the replacement above and so uses up a step of failingQuery; call it while the
// counter is 0. The zeroed buffer gives an empty string if the query writes nothing.
std::string driverText() {
    char text[4096] = {};
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    return text;
}

// Negative codes are errors and positive ones warnings, so neither 0 nor a positive status may
// throw, and the caller gets the same number back.
TEST(CheckNIDAQmxError, PassesSuccessAndWarningsThrough) {
    for (int32 status : {0, 200000, DAQmxWarningStoppedBeforeDone}) {
        EXPECT_EQ(checkNIDAQmxError(status), status);
    }
}

// Ids and messages are compared in full, down to the double spaces after some sentences, so a
// change of wording in the adaptor has to be repeated here.
TEST(CheckNIDAQmxError, GivesTheKnownCodesTheirOwnMessages) {
    const struct {
        int32 status;
        const char* id;
        const char* message;
    } cases[] = {
        {-200758, "daq:nidaq:clockedionotsupported",
         "This hardware does not support PUTSAMPLE. Use PUTDATA instead."},
        {-200757, "daq:nidaq:clockedionotsupportedCHANGETHIS",
         "This hardware does not support GETSAMPLE. Use GETDATA instead."},
        {-89137, "daq:nidaq:termdriventwice",
         "Two or more properties that drive a line are set to the same terminal.  Check the "
         "settings of properties ending in 'DriveLine'."},
        {-88709, "daq:nidaq:devicereset",
         "The device has been reset externally. Delete and recreate the object and try again."},
        {-50103, "daq:nidaq:devicesubsystemreserved",
         "The hardware you are trying to use is already reserved, either by another object in "
         "this NUMIRA session, or possibly by another application. To unreserve the device if "
         "held by this session of NUMIRA or another NUMIRA session, delete the object that may "
         "have it reserved, or run daqreset.  As a last resort, use National Instrument's "
         "Measurement & Automation Explorer to reset the device."},
    };
    for (const auto& entry : cases) {
        const MxAdaptorException error = thrownBy(entry.status);
        EXPECT_EQ(error.getId(), entry.id);
        EXPECT_EQ(error.getMessage(), entry.message);
        EXPECT_EQ(error.getStatus(), entry.status);
    }
}

TEST(CheckNIDAQmxError, TurnsOtherErrorsIntoDriverErrorsWithTheDriversText) {
    const int32 status = provokeInvalidTask();
    ASSERT_LT(status, 0);
    const std::string expected = "NIDAQmx error : " + driverText();
    // The text belongs to the failure the driver remembers, not to the code passed in.
    // DAQmxErrorDuplicateTask was not provoked, so its message still carries the text of the
    // invalid task, while getStatus returns the code that was passed.
    for (int32 code : {status, int32{DAQmxErrorDuplicateTask}}) {
        const MxAdaptorException error = thrownBy(code);
        EXPECT_EQ(error.getId(), "daq:nidaq:drivererror");
        EXPECT_EQ(error.getMessage(), expected);
        EXPECT_EQ(error.getStatus(), code);
    }
    EXPECT_THAT(expected, HasSubstr(std::to_string(status)));
}

TEST(CheckNIDAQmxError, SaysSoWhenTheDriverHasNoText) {
    // Failing either the first or the second query must lead to the same fallback message. The
    // round with 2 passes only if the check queries the driver at least twice and looks at the
    // second result too.
    for (int query : {1, 2}) {
        provokeInvalidTask();
        failingQuery = query;
        EXPECT_EQ(thrownBy(DAQmxErrorInvalidTask).getMessage(),
                  "NIDAQmx error : No additional information from NIDAQmx driver available.")
            << "query " << query << " failed";
        // Disarms the counter even if the check made fewer queries than expected; a leftover count
        // would fail a query in a later test.
        failingQuery = 0;
    }
}

TEST(CheckNIDAQmxError, IsCaughtAsAnAdaptorExceptionAndCopiesKeepTheStatus) {
    try {
        checkNIDAQmxError(DAQmxErrorDeviceResetExternally);
        FAIL() << "no exception";
    } catch (const daqkit::AdaptorException& error) {
        // The downcast is valid because the object caught through the base reference was thrown as
        // MxAdaptorException. Copying it as the derived type keeps the status, which a copy of the
        // base class would lose.
        const MxAdaptorException copy = static_cast<const MxAdaptorException&>(error);
        EXPECT_EQ(copy.getStatus(), DAQmxErrorDeviceResetExternally);
        EXPECT_EQ(copy.getId(), "daq:nidaq:devicereset");
    }
}

std::string hardwareErrorText(const std::string& address) {
    return "\nA hardware error has occurred. To help us address this issue, please e-mail\n"
           "the contents of the entire error message below, the name of the device\n"
           "you are using, and the results of running:\n"
           "   daqsupport\n"
           "at the command window to " +
           address + "\n\n";
}

// The only test of this program that touches the adaptor INI file, so parallel runs of the
// other cases do not see it.
TEST(CheckNIDAQmxError, AsksForAHardwareReportAtTheConfiguredSupportAddress) {
    const std::string iniPath = adaptorIniPath();
    ASSERT_FALSE(iniPath.empty());
    // A file left by an earlier run could supply another address, and the first half of the test
    // needs the default one.
    std::remove(iniPath.c_str());
    provokeInvalidTask();
    const std::string extended = "NIDAQmx error : " + driverText();

    MxAdaptorException error = thrownBy(DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition);
    EXPECT_EQ(error.getId(), "daq:nidaq:aonotenoughsamples");
    EXPECT_EQ(error.getMessage(), hardwareErrorText(defaultSupportEmailAddress) + extended);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next check reads it. The device section in front shows that SUPPORTEMAIL is
    // found in [adaptor] even when that is not the first section.
    std::ofstream(iniPath)
        << "[PCI-6221]\nhasAnalogInput=true\n[adaptor]\nSUPPORTEMAIL=daq@lab.example\n";
    error = thrownBy(DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition);
    std::remove(iniPath.c_str());
    EXPECT_EQ(error.getMessage(), hardwareErrorText("daq@lab.example") + extended);
}

// The suffix is appended to the whole module path, so a module /x/nidaqmx_error_test gives
// /x/nidaqmx_error_test.ini. The module here is the test program itself, hence the expected name.
TEST(AdaptorIniPath, SitsNextToTheModuleWithTheExtensionIni) {
    const std::string module = adaptorModulePath();
    ASSERT_THAT(module, HasSubstr("nidaqmx_error_test"));
    EXPECT_EQ(adaptorIniPath(), module + ".ini");
    EXPECT_THAT(adaptorIniPath(), StartsWith(adaptorModuleFolder()));
}

}  // namespace
}  // namespace nidaqmxadaptor
