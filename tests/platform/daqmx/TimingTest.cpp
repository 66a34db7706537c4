// Sample clock and convert clock: coercion, limits, timing types and the devices without them.
#include <string>
#include <vector>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using TimingTest = DaqmxTest;

// Returns the rate the driver will really use, which may differ from the one requested. If the
// call fails, that is recorded and 0 is returned.
double sampleRate(TaskHandle task) {
    double rate = 0;
    EXPECT_EQ(DAQmxGetSampClkRate(task, &rate), 0) << extendedError();
    return rate;
}

TEST_F(TimingTest, RatesAreCoercedToWhatTheTimebaseCanMake) {
    struct Case {
        const char* channel;
        bool output;
        // The expected rate is a timebase divided by a whole number. 20e6 / 17545 is about
        // 1139.93: AI takes 1139 and runs at about 17559.3 Hz, not below the request, while AO
        // takes 1140 and runs at about 17543.9 Hz. For 333 Hz, 100e6 / 333 is about 300300.3, so
        // the divisor is 300300.
        double requested;
        double expected;
    };
    // The Dev4 rates are whole multiples of a small step, rounded up: 1000.00001 Hz needs 10485478
    // steps of 95.37e-6 and becomes about 1000.0000369 Hz. The step itself depends on the rate,
    // and at 60000 Hz it is 190.7e-6.
    const Case cases[] = {
        {"Dev2/ai0", false, 17545, 20e6 / 1139},  // AI: divisor rounded down, rate at or above
        {"Dev2/ao0", true, 17545, 20e6 / 1140},   // AO: divisor rounded to nearest
        {"Dev1/ai0", false, 1000, 1000},
        {"Dev1/ai0", false, 333, 100e6 / 300300},
        {"Dev1/ai0", false, 0.5, 100e6 / 200000000},
        {"Dev4/ai0", false, 1000.00001, 95.37e-6 * std::ceil(1000.00001 / 95.37e-6)},  // DDS step
        {"Dev4/ai0", false, 60000, 190.7e-6 * std::ceil(60000 / 190.7e-6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.requested));
        Task task;
        if (c.output)
            addAo(task, c.channel);
        else
            addAi(task, c.channel);
        clocked(task, c.requested, DAQmx_Val_ContSamps, 1000);
        EXPECT_NEAR(sampleRate(task), c.expected, c.expected * 1e-12);
        // Setting the rate attribute must coerce just as the configuration call did.
        ASSERT_EQ(DAQmxSetSampClkRate(task, c.requested), 0);
        EXPECT_NEAR(sampleRate(task), c.expected, c.expected * 1e-12);
    }
}

// On Dev1, several channels share 1 MHz: two get 500 kHz each and four get 250 kHz, while one
// alone may reach 1.25 MHz. Five channels on Dev2 share 250 kHz. Dev4 allows the same 102.4 kHz
// for one channel and for eight.
TEST_F(TimingTest, MaximumRateDependsOnChannelCountOnMultiplexedDevices) {
    struct Case {
        const char* channels;
        double max;
    };
    const Case cases[] = {{"Dev1/ai0", 1.25e6}, {"Dev1/ai0:1", 500e3}, {"Dev1/ai0:3", 250e3},
                          {"Dev2/ai0:4", 50e3}, {"Dev4/ai0", 102.4e3}, {"Dev4/ai0:7", 102.4e3},
                          {"Dev3/ai0:1", 5e3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        Task task;
        addAi(task, c.channels);
        double max = 0;
        // The maximum can be asked for before any clock has been configured; it follows from the
        // channels alone.
        ASSERT_EQ(DAQmxGetSampClkMaxRate(task, &max), 0);
        EXPECT_DOUBLE_EQ(max, c.max);
        // One percent above the limit must be refused, and the limit itself is accepted further
        // down, so the bound is inclusive.
        EXPECT_EQ(DAQmxCfgSampClkTiming(task, "", max * 1.01, DAQmx_Val_Rising,
                                        DAQmx_Val_FiniteSamps, 100),
                  DAQmxErrorInvalidAttributeValue);
        EXPECT_NE(extendedError().find("Maximum Value: "), std::string::npos);
        clocked(task, max, DAQmx_Val_FiniteSamps, 100);
    }
}

// 1 MHz is allowed for one channel, but the second lowers the limit to 500 kHz. Adding the channel
// succeeds all the same, and the conflict shows when the rate is read or the task started.
TEST_F(TimingTest, AChannelAddedAfterTheClockCanMakeTheRateTooHigh) {
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1e6, DAQmx_Val_ContSamps, 1000);
    addAi(task, "Dev1/ai1");
    double rate = 0;
    EXPECT_EQ(DAQmxGetSampClkRate(task, &rate), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorInvalidAttributeValue);
}

TEST_F(TimingTest, BadTimingArgumentsAreRefused) {
    Task task;
    // A task without channels has no device whose limits could apply, so this is refused although
    // every argument is valid.
    EXPECT_EQ(DAQmxCfgSampClkTiming(task, "", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
              DAQmxErrorNoChansInTask);
    addAi(task, "Dev1/ai0");
    struct Case {
        const char* source;
        double rate;
        int32 edge, mode;
        uInt64 samples;
        int32 status;
    };
    // Each refused row has one bad argument: the rate twice, then the edge, the mode and the
    // sample count. The last row shows that one finite sample is accepted here; the minimum of two
    // is enforced when the task is verified.
    const Case cases[] = {
        {"", 0, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10, DAQmxErrorInvalidAttributeValue},
        {"", -5, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10, DAQmxErrorInvalidAttributeValue},
        {"", 1000, 3, DAQmx_Val_ContSamps, 10, DAQmxErrorInvalidAttributeValue},
        {"", 1000, DAQmx_Val_Rising, 17, 10, DAQmxErrorInvalidAttributeValue},
        {"", 1000, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 0, DAQmxErrorInvalidAttributeValue},
        {"/Dev1/PFI3", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10, 0},
        {"OnboardClock", 1000, DAQmx_Val_Falling, DAQmx_Val_FiniteSamps, 1, 0},
    };
    // All the rows use the same task, so the valid ones at the end also show that the refused
    // calls did not leave it unusable.
    for (const auto& c : cases)
        EXPECT_EQ(DAQmxCfgSampClkTiming(task, c.source, c.rate, c.edge, c.mode, c.samples),
                  c.status)
            << c.source << " " << c.rate;
    Task dsa;
    addAi(dsa, "Dev4/ai0");
    // 999 Hz is just below the lowest rate of this device, which the error must state.
    EXPECT_EQ(DAQmxCfgSampClkTiming(dsa, "", 999, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("Minimum Value: 1000.0"), std::string::npos);
}

TEST_F(TimingTest, TimingTypeGetSetResetAndTheDevicesThatLackOne) {
    Task x;
    addAi(x, "Dev1/ai0");
    int32 type = 0;
    EXPECT_EQ(DAQmxGetSampTimingType(x, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_OnDemand);
    EXPECT_EQ(DAQmxSetSampTimingType(x, DAQmx_Val_SampClk), 0);
    EXPECT_EQ(DAQmxGetSampTimingType(x, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_SampClk);
    // The reset that follows must bring back OnDemand, the type the task had before SampClk was
    // set.
    EXPECT_EQ(DAQmxSetSampTimingType(x, DAQmx_Val_Handshake), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxResetSampTimingType(x), 0);
    EXPECT_EQ(DAQmxGetSampTimingType(x, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_OnDemand);

    Task dsa;
    addAi(dsa, "Dev4/ai0");
    // This device is the opposite of Dev3's analog output below: it has a sample clock and no
    // sampling on demand.
    EXPECT_EQ(DAQmxSetSampTimingType(dsa, DAQmx_Val_OnDemand), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetSampTimingType(dsa, DAQmx_Val_SampClk), 0);

    Task usbAo;
    addAo(usbAo, "Dev3/ao0", 0, 5);
    // The error must list the values that are possible, here only on demand. Configuring a clock
    // fails with the same status, whereas the maximum rate is reported as an attribute this task
    // does not support.
    EXPECT_EQ(DAQmxSetSampTimingType(usbAo, DAQmx_Val_SampClk), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("Possible Values: DAQmx_Val_OnDemand"), std::string::npos);
    EXPECT_EQ(DAQmxCfgSampClkTiming(usbAo, "", 100, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 100),
              DAQmxErrorInvalidAttributeValue);
    double max = 0;
    EXPECT_EQ(DAQmxGetSampClkMaxRate(usbAo, &max), DAQmxErrorAttributeNotSupportedInTaskContext);

    // Only port0 has a sample clock.
    Task din;
    ASSERT_EQ(DAQmxCreateDIChan(din, "Dev1/port1", nullptr, DAQmx_Val_ChanForAllLines), 0);
    EXPECT_EQ(DAQmxSetSampTimingType(din, DAQmx_Val_SampClk), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetSampTimingType(din, DAQmx_Val_OnDemand), 0);
}

TEST_F(TimingTest, ConvertClockRateSourceAndMaximum) {
    Task task;
    addAi(task, "Dev2/ai0:3");
    clocked(task, 10000, DAQmx_Val_ContSamps, 1000);
    double max = 0, rate = 0;
    ASSERT_EQ(DAQmxGetAIConvMaxRate(task, &max), 0);
    EXPECT_EQ(max, 250e3);
    ASSERT_EQ(DAQmxGetAIConvRate(task, &rate), 0);
    // Four channels at 10 kHz need at least 40000 conversions per second, so the default must lie
    // between that and the maximum.
    EXPECT_GE(rate, 40000.0);
    EXPECT_LE(rate, max);
    ASSERT_EQ(DAQmxSetAIConvRate(task, 45000), 0);
    ASSERT_EQ(DAQmxGetAIConvRate(task, &rate), 0);
    // 20e6 / 45000 is about 444.4. The divisor is rounded down to 444, giving about 45045 Hz.
    EXPECT_NEAR(rate, 20e6 / 444, 1e-6);  // at or above the request
    EXPECT_EQ(DAQmxSetAIConvRate(task, 300e3), DAQmxErrorInvalidAttributeValue);
    // Setting checks only the converter's own maximum. Whether the rate fits all channels into a
    // sample period depends on the rest of the task, so 30000, below the 40000 needed, is refused
    // only at the verify; the reset makes the task valid again.
    ASSERT_EQ(DAQmxSetAIConvRate(task, 30000), 0);  // too slow for 4 channels at 10 kHz
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxResetAIConvRate(task), 0);
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), 0);
    EXPECT_EQ(DAQmxSetAIConvSrc(task, "PFI2"), 0);
    // Unlike the sample clock's source, an unknown source for the convert clock is refused as soon
    // as it is set.
    EXPECT_EQ(DAQmxSetAIConvSrc(task, "PFI16"), DAQmxErrorRouteSourceNotFound);
    EXPECT_EQ(DAQmxResetAIConvSrc(task), 0);
}

TEST_F(TimingTest, DevicesWithoutAConvertClockAnswerNotSupported) {
    // This cDAQ1Mod1 is the one from the default system. ModuleTimingTest loads a system of its
    // own, in which the module of that name does have a convert clock.
    for (const char* channel : {"Dev4/ai0", "Dev3/ai0", "cDAQ1Mod1/ai0"}) {
        SCOPED_TRACE(channel);
        Task task;
        addAi(task, channel);
        double rate = 0;
        EXPECT_EQ(DAQmxGetAIConvRate(task, &rate), DAQmxErrorAttributeNotSupportedInTaskContext);
        EXPECT_EQ(DAQmxSetAIConvRate(task, 1000), DAQmxErrorAttributeNotSupportedInTaskContext);
        EXPECT_EQ(DAQmxGetAIConvMaxRate(task, &rate), DAQmxErrorAttributeNotSupportedInTaskContext);
        EXPECT_EQ(DAQmxResetAIConvSrc(task), DAQmxErrorAttributeNotSupportedInTaskContext);
    }
}

// A chassis with a multiplexed module (its own convert clock) and a simultaneous one.
class ModuleTimingTest : public TimingTest {
  protected:
    // The base class sets up first, and then the test's own system is loaded.
    void SetUp() override {
        TimingTest::SetUp();
        loadSystem(R"({"devices": [{"name": "cDAQ1", "productType": "cDAQ-9178"},
                                   {"name": "cDAQ1Mod1", "productType": "NI 9205"},
                                   {"name": "cDAQ1Mod2", "productType": "NI 9215"}]})");
    }
};

TEST_F(ModuleTimingTest, ExFormsNameTheModuleOfTheTask) {
    Task task;
    addAi(task, "cDAQ1Mod1/ai0:1");
    double rate = 0, max = 0;
    EXPECT_EQ(DAQmxGetAIConvMaxRateEx(task, "cDAQ1Mod1", &max), 0);
    EXPECT_EQ(max, 250e3);
    EXPECT_EQ(DAQmxSetAIConvRateEx(task, "cDAQ1Mod1", 100e3), 0);
    EXPECT_EQ(DAQmxGetAIConvRateEx(task, "cDAQ1Mod1", &rate), 0);
    EXPECT_DOUBLE_EQ(rate, 100e3);
    EXPECT_EQ(DAQmxResetAIConvRateEx(task, "cDAQ1Mod1"), 0);
    EXPECT_EQ(DAQmxSetAIConvSrcEx(task, "cDAQ1Mod1", ""), 0);
    EXPECT_EQ(DAQmxResetAIConvSrcEx(task, "cDAQ1Mod1"), 0);
    // cDAQ1Mod2 is in the chassis but has no channel in this task, so the device name is what is
    // wrong. Below, the module does belong to the task and lacks the clock, which gives a
    // different error.
    EXPECT_EQ(DAQmxGetAIConvRateEx(task, "cDAQ1Mod2", &rate), DAQmxErrorInvalidDeviceID);
    EXPECT_EQ(DAQmxGetAIConvRateEx(task, nullptr, &rate), DAQmxErrorNULLPtr);
    Task simultaneous;
    addAi(simultaneous, "cDAQ1Mod2/ai0");
    EXPECT_EQ(DAQmxGetAIConvRateEx(simultaneous, "cDAQ1Mod2", &rate),
              DAQmxErrorAttributeNotSupportedInTaskContext);
}

// The generic Ex forms reach each module's convert clock: its edge, divisor and maximum rate.
TEST_F(ModuleTimingTest, ConvertClockOfAModuleThroughTheGenericExForms) {
    Task task;
    addAi(task, "cDAQ1Mod1/ai0");
    const char* mod = "cDAQ1Mod1";
    int32 edge = 0;
    ASSERT_EQ(DAQmxGetTimingAttributeEx(task, mod, DAQmx_AI_Conv_ActiveEdge, &edge), 0);
    EXPECT_EQ(edge, DAQmx_Val_Rising);
    ASSERT_EQ(DAQmxSetTimingAttributeEx(task, mod, DAQmx_AI_Conv_ActiveEdge, DAQmx_Val_Falling), 0);
    EXPECT_EQ(DAQmxSetTimingAttributeEx(task, mod, DAQmx_AI_Conv_ActiveEdge, DAQmx_Val_High),
              DAQmxErrorInvalidAttributeValue);
    // Reads through the form without a device name what the Ex form has set: in a task with one
    // module both reach the same setting.
    ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_AI_Conv_ActiveEdge, &edge), 0);
    EXPECT_EQ(edge, DAQmx_Val_Falling);  // the refused value left the setting alone
    ASSERT_EQ(DAQmxResetAIConvActiveEdgeEx(task, mod), 0);
    ASSERT_EQ(DAQmxGetAIConvActiveEdgeEx(task, mod, &edge), 0);
    EXPECT_EQ(edge, DAQmx_Val_Rising);

    uInt32 divisor = 0;
    double rate = 0, max = 0;
    // The value is passed as a variable argument, which is not converted to the type the attribute
    // expects, so it has to be a uInt32 already.
    ASSERT_EQ(DAQmxSetTimingAttributeEx(task, mod, DAQmx_AI_Conv_TimebaseDiv, uInt32{1150}), 0);
    ASSERT_EQ(DAQmxGetTimingAttributeEx(task, mod, DAQmx_AI_Conv_TimebaseDiv, &divisor), 0);
    EXPECT_EQ(divisor, 1150u);
    ASSERT_EQ(DAQmxGetAIConvRateEx(task, mod, &rate), 0);
    // The module divides an 80 MHz timebase, so a divisor of 1150 gives about 69565 Hz.
    EXPECT_DOUBLE_EQ(rate, 80e6 / 1150);
    // Zero, and a divisor faster than the module converts, are refused and change nothing.
    for (uInt32 bad : {0u, 100u}) {
        EXPECT_EQ(DAQmxSetTimingAttributeEx(task, mod, DAQmx_AI_Conv_TimebaseDiv, bad),
                  DAQmxErrorInvalidAttributeValue)
            << bad;
        ASSERT_EQ(DAQmxGetTimingAttributeEx(task, mod, DAQmx_AI_Conv_TimebaseDiv, &divisor), 0);
        EXPECT_EQ(divisor, 1150u);
    }
    ASSERT_EQ(DAQmxResetTimingAttributeEx(task, mod, DAQmx_AI_Conv_TimebaseDiv), 0);
    ASSERT_EQ(DAQmxGetAIConvRateEx(task, mod, &rate), 0);
    ASSERT_EQ(DAQmxGetTimingAttributeEx(task, mod, DAQmx_AI_Conv_TimebaseDiv, &divisor), 0);
    // After the reset the divisor is the driver's own choice, so the test compares it with the
    // rate the driver reports instead of a fixed number.
    EXPECT_NEAR(divisor, 80e6 / rate, 0.5);
    ASSERT_EQ(DAQmxGetTimingAttributeEx(task, mod, DAQmx_AI_Conv_MaxRate, &max), 0);
    EXPECT_EQ(max, 250e3);

    // Another device than the task's, and a module without a convert clock.
    EXPECT_EQ(DAQmxGetTimingAttributeEx(task, "cDAQ1Mod2", DAQmx_AI_Conv_TimebaseDiv, &divisor),
              DAQmxErrorInvalidDeviceID);
    Task simultaneous;
    addAi(simultaneous, "cDAQ1Mod2/ai0");
    EXPECT_EQ(DAQmxGetTimingAttributeEx(simultaneous, "cDAQ1Mod2", DAQmx_AI_Conv_ActiveEdge, &edge),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxSetTimingAttribute(simultaneous, DAQmx_AI_Conv_TimebaseDiv, uInt32{1000}),
              DAQmxErrorAttributeNotSupportedInTaskContext);
}

// The driver takes any clock source at configuration and looks for the route when it verifies.
TEST_F(TimingTest, AnUnknownClockSourceFailsWhenTheTaskIsVerified) {
    for (const char* source : {"PFI99", "Bogus"}) {
        Task task;
        addAi(task, "Dev1/ai0");
        ASSERT_EQ(
            DAQmxCfgSampClkTiming(task, source, 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10), 0)
            << source;
        std::vector<char> text(64);
        // Even reading the source back looks up its route, so the error appears here before any
        // verify or start.
        EXPECT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampClk_Src, text.data(), 64u),
                  DAQmxErrorRouteSourceNotFound)
            << source;
        EXPECT_NE(extendedError().find(std::string("Requested Value: ") + source),
                  std::string::npos);
        EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), DAQmxErrorRouteSourceNotFound);
        EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorRouteSourceNotFound);
        // A source that exists replaces it.
        ASSERT_EQ(
            DAQmxCfgSampClkTiming(task, "PFI3", 1000, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 10),
            0);
        // The short name comes back as a full terminal name with the device in it. The task works
        // again after the failed start without being created anew.
        EXPECT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampClk_Src, text.data(), 64u), 0);
        EXPECT_STREQ(text.data(), "/Dev1/PFI3");
    }
}

// A finite acquisition takes at least two samples per channel; the driver says so on verifying.
TEST_F(TimingTest, AFiniteAcquisitionOfOneSampleFailsWhenVerified) {
    Task task;
    addAi(task, "Dev1/ai0");
    // The configuration call takes the single sample; reading the count and starting the task are
    // what fail.
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 1);
    uInt64 samples = 0;
    EXPECT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampQuant_SampPerChan, &samples),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("Minimum Value: 2"), std::string::npos);
    EXPECT_EQ(DAQmxStartTask(task), DAQmxErrorInvalidAttributeValue);
    clocked(task, 1000, DAQmx_Val_FiniteSamps, 2);
    ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampQuant_SampPerChan, &samples), 0);
    EXPECT_EQ(samples, 2u);
    clocked(task, 1000, DAQmx_Val_ContSamps, 1);  // a continuous one only sizes its buffer
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), 0) << extendedError();
}

// The reference clock changes no timing here; what cannot be a device's reference is refused
// when the task is verified.
TEST_F(TimingTest, AReferenceClockIsALineOrTheChassisClockAtItsRate) {
    struct Case {
        const char* device;  // Dev1 is a PCIe-6351, Dev4 a PXI-4472
        const char* source;
        double rate;
        int32 status;
    };
    // The same source can be right for one device and unknown to another: PXI_Clk10 is found on
    // the PXI device and not on the PCIe one. For a source that exists the rate must fit as well,
    // so PXI_Clk10 at 100 MHz is a mismatch and not a missing route.
    const Case cases[] = {
        {"Dev1", "None", 10e6, 0},
        {"Dev1", "PFI3", 25e6, 0},
        {"Dev1", "/Dev1/RTSI2", 10e6, 0},
        {"Dev1", "PFI99", 10e6, DAQmxErrorRouteSourceNotFound},
        {"Dev1", "PXI_Clk10", 10e6, DAQmxErrorRouteSourceNotFound},
        {"Dev4", "PXI_Clk10", 10e6, 0},
        {"Dev4", "PXI_Clk10", 100e6, DAQmxErrorRefClkRateRefClkSrcMismatch},
        {"Dev4", "PXIe_Clk100", 100e6, DAQmxErrorRouteSourceNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.source);
        Task task;
        addAi(task, (std::string(c.device) + "/ai0").c_str());
        clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
        char source[64] = {};
        double rate = 0;
        // The defaults are read before anything is set, in each round on a new task.
        ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_RefClk_Src, source, sizeof source), 0)
            << extendedError();
        ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_RefClk_Rate, &rate), 0);
        EXPECT_STREQ(source, "None");
        EXPECT_EQ(rate, 10e6);
        // Source and rate are both accepted here even in the rows that must fail, since only the
        // start judges them together.
        ASSERT_EQ(DAQmxSetTimingAttribute(task, DAQmx_RefClk_Src, c.source), 0);
        ASSERT_EQ(DAQmxSetTimingAttribute(task, DAQmx_RefClk_Rate, c.rate), 0);
        EXPECT_EQ(DAQmxStartTask(task), c.status) << extendedError();
        // A failed start must name one of the reference clock attributes in its error; a
        // successful one leaves nothing to look for.
        EXPECT_TRUE(c.status == 0 || extendedError().find("DAQmx_RefClk_") != std::string::npos)
            << extendedError();
    }
    Task task;
    addAi(task, "Dev1/ai0");
    // A negative rate is wrong for any source, so it is refused at once and not left for the
    // verify.
    EXPECT_EQ(DAQmxSetTimingAttribute(task, DAQmx_RefClk_Rate, -1.0),
              DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxSetTimingAttribute(task, DAQmx_RefClk_Src, "PFI1"), 0);
    ASSERT_EQ(DAQmxResetTimingAttribute(task, DAQmx_RefClk_Src), 0);
    char source[64] = {};
    ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_RefClk_Src, source, sizeof source), 0);
    EXPECT_STREQ(source, "None");
}

}  // namespace

}  // namespace daqmxtest
