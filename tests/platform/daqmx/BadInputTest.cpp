// Bad arguments of every kind answer the driver's codes and change nothing.
#include <functional>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using BadInputTest = DaqmxTest;

// The rows run in order against the same three tasks, none of them started, so a bad call that did
// change something could also disturb the rows after it. A row is one wrong argument among valid
// ones, which ties the expected code to that argument.
TEST_F(BadInputTest, NullPointersNegativeCountsAndUnknownValuesAnswerCodes) {
    Task ai, ao, dout;
    addAi(ai, "Dev1/ai0");
    addAo(ao, "Dev1/ao0");
    ASSERT_EQ(DAQmxCreateDOChan(dout, "Dev1/port1", nullptr, 1), 0);
    // These are usable buffers. In a row that passes one of them, the refusal must come from
    // something else, such as the count of -1 or the layout 7.
    double d[4] = {};
    uInt32 u[4] = {};
    int32 n = 0;
    struct Case {
        const char* what;
        std::function<int32()> call;
        int32 status;
    };
    const Case cases[] = {
        {"AI max out", [&] { return DAQmxGetAIMax(ai, "", nullptr); }, DAQmxErrorNULLPtr},
        {"term cfg out", [&] { return DAQmxGetAITermCfg(ai, "", nullptr); }, DAQmxErrorNULLPtr},
        {"DAC high out", [&] { return DAQmxGetAODACRngHigh(ao, "", nullptr); }, DAQmxErrorNULLPtr},
        {"rate out", [&] { return DAQmxGetSampClkRate(ai, nullptr); }, DAQmxErrorNULLPtr},
        {"done out", [&] { return DAQmxIsTaskDone(ai, nullptr); }, DAQmxErrorNULLPtr},
        {"version out", [&] { return DAQmxGetSysNIDAQMajorVersion(nullptr); }, DAQmxErrorNULLPtr},
        {"trigger source", [&] { return DAQmxSetDigEdgeStartTrigSrc(ai, nullptr); },
         DAQmxErrorNULLPtr},
        {"export terminal", [&] { return DAQmxSetExportedStartTrigOutputTerm(ai, nullptr); },
         DAQmxErrorNULLPtr},
        {"scalar out", [&] { return DAQmxReadAnalogScalarF64(ai, 0, nullptr, nullptr); },
         DAQmxErrorNULLPtr},
        {"write array", [&] { return DAQmxWriteAnalogF64(ao, 1, 1, 0, 1, nullptr, &n, nullptr); },
         DAQmxErrorNULLPtr},
        {"digital array",
         [&] { return DAQmxWriteDigitalU32(dout, 1, 1, 0, 1, nullptr, &n, nullptr); },
         DAQmxErrorNULLPtr},
        {"negative write", [&] { return DAQmxWriteAnalogF64(ao, -1, 1, 0, 1, d, &n, nullptr); },
         DAQmxErrorInvalidAttributeValue},
        {"negative digital write",
         [&] { return DAQmxWriteDigitalU32(dout, -3, 1, 0, 1, u, &n, nullptr); },
         DAQmxErrorInvalidAttributeValue},
        {"write layout", [&] { return DAQmxWriteAnalogF64(ao, 1, 1, 0, 7, d, &n, nullptr); },
         DAQmxErrorInvalidAttributeValue},
        {"zero-size read array", [&] { return DAQmxReadAnalogF64(ai, 1, 0, 1, d, 0, &n, nullptr); },
         DAQmxErrorReadBufferTooSmall},
        {"terminal config", [&] { return DAQmxSetAITermCfg(ai, "", 12345); },
         DAQmxErrorInvalidAttributeValue},
        {"NaN limit", [&] { return DAQmxSetAIMax(ai, "", std::nan("")); },
         DAQmxErrorInvalidAttributeValue},
        {"NaN rate",
         [&] {
             // NaN compares false with everything, so a check such as "rate < low or rate > high"
             // would let it through; it needs a test of its own in the driver.
             return DAQmxCfgSampClkTiming(ai, "", std::nan(""), DAQmx_Val_Rising,
                                          DAQmx_Val_ContSamps, 10);
         },
         DAQmxErrorInvalidAttributeValue},
        {"buffer size on AI", [&] { return DAQmxSetBufOutputBufSize(ai, 5); },
         DAQmxErrorAttributeNotSupportedInTaskContext},
        {"clock mode", [&] { return DAQmxSimSetClockMode(9); }, DAQmxErrorInvalidAttributeValue},
        {"advance backwards", [&] { return DAQmxSimAdvanceClock(-1); },
         DAQmxErrorInvalidAttributeValue},
        {"advance past the clock's end", [&] { return DAQmxSimAdvanceClock(1e12); },
         DAQmxErrorInvalidAttributeValue},
        {"clock speed", [&] { return DAQmxSimSetClockSpeed(1e300); },
         DAQmxErrorInvalidAttributeValue},
        {"unknown DO port", [&] { return DAQmxSimGetDOPort("Dev1/port9", u); },
         DAQmxErrorPhysicalChanDoesNotExist},
        {"line for a port", [&] { return DAQmxSimSetDOLine("Dev1/port0", 1); },
         DAQmxErrorPhysicalChanDoesNotExist},
        {"AO value of AI", [&] { return DAQmxSimGetAOValue("Dev1/ai0", d); },
         DAQmxErrorPhysicalChanDoesNotExist},
        {"held empty name", [&] { return DAQmxSimHoldTaskName(""); },
         DAQmxErrorInvalidAttributeValue},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.status) << c.what;
    // Starts at 0 so that the 10.0 below has to come from the driver and not from the variable.
    double max = 0;
    EXPECT_EQ(DAQmxGetAIMax(ai, "", &max), 0);
    EXPECT_EQ(max, 10.0);  // nothing above changed the channel
}

// A time-out that is no number is refused before anything is read or written.
TEST_F(BadInputTest, ANaNTimeOutIsRefusedAndTakesNothing) {
    // All three tasks are clocked so that each has a buffer whose fill level shows whether a
    // refused call took or added samples. Only the inputs are started; the output stays idle, and
    // samples written without auto-start would remain in its buffer and reduce the free space.
    Task ai, di, ao;
    addAi(ai, "Dev1/ai0");
    clocked(ai, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxCreateDIChan(di, "Dev1/port0", "", DAQmx_Val_ChanForAllLines), 0);
    clocked(di, 1000, DAQmx_Val_ContSamps, 1000);
    addAo(ao, "Dev1/ao0");
    clocked(ao, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(ai), 0);
    ASSERT_EQ(DAQmxStartTask(di), 0);
    // At 1000 samples per second, 0.01 s puts exactly 10 samples in each input buffer, the number
    // the reads below ask for. With the data already there, a read that ignored the bad time-out
    // would succeed.
    advance(0.01);
    const double nan = std::nan("");
    double d[10] = {};
    uInt32 u[10] = {};
    int32 n = -1;
    struct Case {
        const char* what;
        std::function<int32()> call;
    };
    const Case cases[] = {
        {"analog read", [&] { return DAQmxReadAnalogF64(ai, 10, nan, 0, d, 10, &n, nullptr); }},
        {"digital read", [&] { return DAQmxReadDigitalU32(di, 10, nan, 0, u, 10, &n, nullptr); }},
        {"analog write", [&] { return DAQmxWriteAnalogF64(ao, 10, 0, nan, 0, d, &n, nullptr); }},
        {"wait until done", [&] { return DAQmxWaitUntilTaskDone(ai, nan); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), DAQmxErrorInvalidAttributeValue) << c.what;
        // The same code stands for many bad values, so the text is checked too: it has to name the
        // time-out as the culprit.
        EXPECT_NE(extendedError().find("timeout"), std::string::npos) << c.what;
    }
    EXPECT_EQ(available(ai), 10u);
    // A time-out of 0.0 does not wait, so this succeeds only if the ten samples are still there
    // after the refused read.
    ASSERT_EQ(DAQmxReadDigitalU32(di, 10, 0.0, 0, u, 10, &n, nullptr), 0) << extendedError();
    uInt32 space = 0;
    ASSERT_EQ(DAQmxGetWriteSpaceAvail(ao, &space), 0) << extendedError();
    uInt32 size = 0;
    ASSERT_EQ(DAQmxGetBufferAttribute(ao, DAQmx_Buf_Output_BufSize, &size), 0);
    // Free space equal to the whole buffer means the refused write left no sample behind.
    EXPECT_EQ(space, size);
}

}  // namespace
}  // namespace daqmxtest
