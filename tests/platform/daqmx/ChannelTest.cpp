// Channels and their attributes: creation, range coercion, terminal configuration, coupling,
// resolution, device-specific modes, AO DAC ranges and digital ports.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using ChannelTest = DaqmxTest;

// Returns the status instead of checking it, since many callers expect a refusal. The default
// configuration has the value -1, which the tables below write out as a number.
int32 createAi(TaskHandle task, const char* channel, double min, double max,
               int32 config = DAQmx_Val_Cfg_Default) {
    return DAQmxCreateAIVoltageChan(task, channel, nullptr, config, min, max, DAQmx_Val_Volts,
                                    nullptr);
}

// Reads back what the driver made of the limits, so callers see the coerced range and not the
// numbers they asked for. EXPECT is used because ASSERT cannot return from a function with a
// result; a failed read leaves 0 in the pair.
std::pair<double, double> aiRange(TaskHandle task, const char* channel) {
    double min = 0, max = 0;
    EXPECT_EQ(DAQmxGetAIMin(task, channel, &min), 0) << extendedError();
    EXPECT_EQ(DAQmxGetAIMax(task, channel, &max), 0) << extendedError();
    return {min, max};
}

// Walks upward in 1 % steps as the adaptor does; returns the high end of every range met.
std::vector<double> probeBipolar(TaskHandle task, const char* channel) {
    std::vector<double> highs;
    // Starts far below the smallest range in the tables, so the first answer is the smallest
    // range.
    double probe = 1e-6;
    // The loop ends when the driver refuses a maximum as beyond its widest range. The maximum is
    // set first, and the matching minimum follows only once it was accepted.
    while (DAQmxSetAIMax(task, channel, probe) != DAQmxErrorInvalidAttributeValue) {
        EXPECT_EQ(DAQmxSetAIMin(task, channel, -probe), 0);
        auto [min, max] = aiRange(task, channel);
        EXPECT_EQ(min, -max);
        highs.push_back(max);
        // Stepping 1 % past the range just found lands in the next one: 0.1 gives 0.101, which is
        // coerced to 0.2, and 10 gives 10.1, which Dev1 refuses. The step must stay smaller than
        // the gap between neighbouring ranges, the tightest here being 1 to 1.25.
        probe = max * 1.01;
    }
    return highs;
}

TEST_F(ChannelTest, ChannelsThatDoNotExistAreRefused) {
    // One task is enough for all the attempts, since each is refused.
    Task task;
    EXPECT_EQ(createAi(task, "Dev1/ai16", -10, 10), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_NE(extendedError().find("Channel Name: Dev1/ai16"), std::string::npos);
    // An unknown device has a code of its own, different from that of a missing channel on a known
    // device.
    EXPECT_EQ(createAi(task, "Dev9/ai0", -10, 10), DAQmxErrorInvalidDeviceID);
    EXPECT_EQ(createAi(task, "Dev1/ao0", -10, 10), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(createAi(task, "Dev1", -10, 10), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(createAi(task, "", -10, 10), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(createAi(task, nullptr, -10, 10), DAQmxErrorNULLPtr);
    // The chassis itself has no channels; those belong to its modules, as in cDAQ1Mod1/ai0.
    EXPECT_EQ(createAi(task, "cDAQ1/ai0", -10, 10), DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(
        DAQmxCreateAOVoltageChan(task, "Dev4/ao0", nullptr, -10, 10, DAQmx_Val_Volts, nullptr),
        DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxCreateDIChan(task, "Dev1/port3", nullptr, 1),
              DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxCreateDIChan(task, "Dev3/port1/line4", nullptr, 1),
              DAQmxErrorPhysicalChanDoesNotExist);
    // The -1 is the default terminal configuration and -10 to 10 are the limits, so the unit 12345
    // is the one wrong argument.
    EXPECT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, -1, -10, 10, 12345, nullptr),
              DAQmxErrorInvalidAttributeValue);
}

TEST_F(ChannelTest, AListOfChannelsIsAddedWholeOrNotAtAll) {
    Task task;
    EXPECT_EQ(createAi(task, "Dev1/ai0:2, Dev1/ai99", -10, 10), DAQmxErrorPhysicalChanDoesNotExist);
    // Shows that ai0:2 was not kept although those three names are valid. The null pointer does
    // not matter here, because the empty task is answered before the pointer is looked at.
    EXPECT_EQ(DAQmxGetAIMax(task, "Dev1/ai0", nullptr), DAQmxErrorNoChansInTask);
    ASSERT_EQ(createAi(task, "Dev1/ai0:2, Dev1/ai5", -10, 10), 0);
    double max = 0;
    for (const char* ch : {"Dev1/ai0", "Dev1/ai1", "Dev1/ai2", "Dev1/ai5"})
        EXPECT_EQ(DAQmxGetAIMax(task, ch, &max), 0) << ch;
    // ai3 lies between the listed ai2 and ai5, so the list was not widened into a range.
    EXPECT_EQ(DAQmxGetAIMax(task, "Dev1/ai3", &max), DAQmxErrorChanNotInTask);
}

TEST_F(ChannelTest, LimitsAreCoercedUpToTheSmallestRangeThatHoldsBoth) {
    struct Case {
        const char* channel;
        int32 config;
        double min, max, wantMin, wantMax;
    };
    // The larger magnitude decides: -1.01 to 0.5 no longer fits ±1 and becomes ±2, and 0 to 6
    // becomes ±10 because ±5 is too small and the ranges are symmetric. Dev3 has its small ranges
    // in differential mode only, so ±1 with RSE gives ±10.
    const Case cases[] = {
        {"Dev1/ai0", -1, -0.05, 0.05, -0.1, 0.1},
        {"Dev1/ai0", -1, -1.0, 1.0, -1, 1},
        {"Dev1/ai0", -1, -1.01, 0.5, -2, 2},
        {"Dev1/ai0", -1, 0.0, 6.0, -10, 10},
        {"Dev2/ai0", -1, -0.3, 0.3, -1, 1},
        {"Dev3/ai0", DAQmx_Val_Diff, -3, 3, -4, 4},
        {"Dev3/ai0", DAQmx_Val_Diff, -15, 15, -20, 20},
        {"Dev3/ai0", DAQmx_Val_RSE, -1, 1, -10, 10},
        {"cDAQ1Mod1/ai0", -1, -10, 10, -10.4, 10.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.max));
        Task task;
        ASSERT_EQ(createAi(task, c.channel, c.min, c.max, c.config), 0) << extendedError();
        auto [min, max] = aiRange(task, c.channel);
        // Exact comparison of doubles is intended: the driver has to answer the range's own end,
        // not a value computed near it.
        EXPECT_EQ(min, c.wantMin);
        EXPECT_EQ(max, c.wantMax);
    }
}

TEST_F(ChannelTest, LimitsBeyondEveryRangeAndInvertedLimitsAreRefused) {
    Task task;
    EXPECT_EQ(createAi(task, "Dev1/ai0", -10, 11), DAQmxErrorInvalidAttributeValue);
    std::string info = extendedError();
    // The text must name the property, the value asked for and the bound it broke, with whole
    // numbers written as 11.0 and 10.0.
    EXPECT_NE(info.find("Property: DAQmx_AI_Max\nRequested Value: 11.0\nMaximum Value: 10.0\n"),
              std::string::npos)
        << info;
    EXPECT_EQ(createAi(task, "Dev1/ai0", -10.5, 10), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(createAi(task, "Dev1/ai0", 2, 1), DAQmxErrorMinNotLessThanMax);
    // ±20 exists on this device in differential mode, so the refusal comes from the terminal
    // configuration.
    EXPECT_EQ(createAi(task, "Dev3/ai0", -20, 20, DAQmx_Val_RSE), DAQmxErrorInvalidAttributeValue);

    ASSERT_EQ(createAi(task, "Dev1/ai0", -1, 1), 0);
    EXPECT_EQ(DAQmxSetAIMax(task, "Dev1/ai0", 10.5), DAQmxErrorInvalidAttributeValue);
    // A minimum of 3 lies above the current maximum of 1, yet the setter accepts it, as it looks
    // at one limit at a time. That lets a caller move both limits in either order; the conflict is
    // reported by the next read or by verification.
    EXPECT_EQ(DAQmxSetAIMin(task, "Dev1/ai0", 3), 0);  // checked together when read back
    double max = 0;
    EXPECT_EQ(DAQmxGetAIMax(task, "Dev1/ai0", &max), DAQmxErrorMinNotLessThanMax);
    EXPECT_EQ(DAQmxTaskControl(task, DAQmx_Val_Task_Verify), DAQmxErrorMinNotLessThanMax);
}

TEST_F(ChannelTest, WalkingUpwardFindsEveryInputRangeOfTheDevice) {
    struct Case {
        const char* channel;
        int32 config;
        std::vector<double> highs;
    };
    // The lists are in ascending order, as the probe meets them. The two Dev3 rows differ in
    // channel and configuration: differential offers eight ranges, RSE one.
    const Case cases[] = {
        {"Dev1/ai0", -1, {0.1, 0.2, 0.5, 1, 2, 5, 10}},
        {"Dev2/ai3", -1, {0.2, 1, 5, 10}},
        {"Dev3/ai1", DAQmx_Val_Diff, {1, 1.25, 2, 2.5, 4, 5, 10, 20}},
        {"Dev3/ai5", DAQmx_Val_RSE, {10}},
        {"Dev4/ai7", -1, {10}},
        {"cDAQ1Mod1/ai3", -1, {10.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        Task task;
        ASSERT_EQ(createAi(task, c.channel, -1, 1, c.config), 0) << extendedError();
        EXPECT_EQ(probeBipolar(task, c.channel), c.highs);
    }
}

TEST_F(ChannelTest, TerminalConfigurationsFollowTheDeviceAndItsPairs) {
    struct Case {
        const char* channel;
        int32 config;
        int32 status;
        int32 defaultConfig;
    };
    // On Dev2, ai8 is the negative input of the pair that ai0 leads, and on Dev3 the same holds
    // for ai4. Such a channel cannot be differential itself, so its default is RSE while the
    // leading channel's is differential.
    const Case cases[] = {
        {"Dev2/ai0", DAQmx_Val_Diff, 0, DAQmx_Val_Diff},
        {"Dev2/ai8", DAQmx_Val_Diff, DAQmxErrorInvalidAttributeValue, DAQmx_Val_RSE},
        {"Dev2/ai8", DAQmx_Val_NRSE, 0, DAQmx_Val_RSE},
        {"Dev3/ai4", DAQmx_Val_Diff, DAQmxErrorInvalidAttributeValue, DAQmx_Val_RSE},
        {"Dev3/ai0", DAQmx_Val_NRSE, DAQmxErrorInvalidAttributeValue, DAQmx_Val_Diff},
        {"Dev4/ai0", DAQmx_Val_PseudoDiff, 0, DAQmx_Val_PseudoDiff},
        {"Dev4/ai0", DAQmx_Val_RSE, DAQmxErrorInvalidAttributeValue, DAQmx_Val_PseudoDiff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.config));
        Task task;
        ASSERT_EQ(createAi(task, c.channel, -1, 1), 0);
        int32 config = 0;
        EXPECT_EQ(DAQmxGetAITermCfg(task, c.channel, &config), 0);
        EXPECT_EQ(config, c.defaultConfig);
        EXPECT_EQ(DAQmxSetAITermCfg(task, c.channel, c.config), c.status);
        EXPECT_EQ(DAQmxGetAITermCfg(task, c.channel, &config), 0);
        // A refused setting has to leave the earlier configuration in force.
        EXPECT_EQ(config, c.status == 0 ? c.config : c.defaultConfig);
        if (c.status) {
            // The text is still that of the refused setter, although a successful read came in
            // between: a call that succeeds must not wipe the last error.
            EXPECT_NE(extendedError().find("Possible Values: "), std::string::npos);
        }
    }
}

TEST_F(ChannelTest, ResolutionDependsOnDeviceAndTerminalConfiguration) {
    struct Case {
        const char* channel;
        int32 config;
        double bits;
    };
    // The USB device gives up one bit when single-ended, 11 instead of 12, so the resolution has
    // to be worked out from the configuration as well as from the device.
    const Case cases[] = {{"Dev1/ai0", -1, 16},
                          {"Dev3/ai0", DAQmx_Val_Diff, 12},
                          {"Dev3/ai0", DAQmx_Val_RSE, 11},
                          {"Dev4/ai0", -1, 24}};
    for (const auto& c : cases) {
        Task task;
        ASSERT_EQ(createAi(task, c.channel, -1, 1, c.config), 0);
        double bits = 0;
        EXPECT_EQ(DAQmxGetAIResolution(task, c.channel, &bits), 0);
        EXPECT_EQ(bits, c.bits) << c.channel;
    }
}

TEST_F(ChannelTest, CouplingIsAcOnlyWhereTheDeviceHasIt) {
    Task dsa, x;
    addAi(dsa, "Dev4/ai0");
    addAi(x, "Dev1/ai0");
    int32 coupling = 0;
    EXPECT_EQ(DAQmxSetAICoupling(dsa, "Dev4/ai0", DAQmx_Val_AC), 0);
    EXPECT_EQ(DAQmxGetAICoupling(dsa, "Dev4/ai0", &coupling), 0);
    EXPECT_EQ(coupling, DAQmx_Val_AC);
    EXPECT_EQ(DAQmxSetAICoupling(x, "Dev1/ai0", DAQmx_Val_DC), 0);
    EXPECT_EQ(DAQmxSetAICoupling(x, "Dev1/ai0", DAQmx_Val_AC), DAQmxErrorInvalidAttributeValue);
    // Checked before the next refusal replaces the text. The values appear by constant name, and
    // DC is the only possible one listed.
    EXPECT_NE(extendedError().find("Requested Value: DAQmx_Val_AC\nPossible Values: DAQmx_Val_DC"),
              std::string::npos);
    // 4711 is no coupling at all, unlike AC, which is a real one this device lacks; both get the
    // same code.
    EXPECT_EQ(DAQmxSetAICoupling(x, "Dev1/ai0", 4711), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxGetAICoupling(x, "Dev1/ai0", &coupling), 0);
    EXPECT_EQ(coupling, DAQmx_Val_DC);
}

TEST_F(ChannelTest, AdcTimingAndAutoZeroModesExistOnlyWhereTheDeviceHasThem) {
    // Replaces the simulated devices, so it has to come before the tasks are created. Dmm is the
    // same product as Dev1, so any difference between them in this test comes from the override.
    loadSystem(R"({"devices": [
        {"name": "Dev1", "productType": "PCIe-6351"},
        {"name": "Dev2", "productType": "PCI-6221"},
        {"name": "Dmm", "productType": "PCIe-6351",
         "overrides": {"adcTimingModes": ["HighResolution", "HighSpeed"]}}]})");
    Task x, m, dmm;
    addAi(x, "Dev1/ai0");
    addAi(m, "Dev2/ai0");
    addAi(dmm, "Dmm/ai0");
    // Two codes are kept apart: a device without any timing modes does not support the attribute,
    // whereas one that has some refuses a mode missing from its list as an invalid value.
    EXPECT_EQ(DAQmxSetAIADCTimingMode(x, "Dev1/ai0", DAQmx_Val_HighSpeed),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxSetAIADCTimingMode(dmm, "Dmm/ai0", DAQmx_Val_HighSpeed), 0);
    EXPECT_EQ(DAQmxSetAIADCTimingMode(dmm, "Dmm/ai0", DAQmx_Val_Best50HzRejection),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetAIAutoZeroMode(x, "Dev1/ai0", DAQmx_Val_Once),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    for (int32 mode : {DAQmx_Val_None, DAQmx_Val_Once, DAQmx_Val_EverySample})
        EXPECT_EQ(DAQmxSetAIAutoZeroMode(m, "Dev2/ai0", mode), 0);
    // HighSpeed is a valid constant of another attribute, the ADC timing mode, and must not pass
    // as an auto-zero mode.
    EXPECT_EQ(DAQmxSetAIAutoZeroMode(m, "Dev2/ai0", DAQmx_Val_HighSpeed),
              DAQmxErrorInvalidAttributeValue);
}

TEST_F(ChannelTest, ChannelsAreFoundByAssignedOrPhysicalNameAndAttributesWantAnAiTask) {
    Task task;
    ASSERT_EQ(
        DAQmxCreateAIVoltageChan(task, "Dev1/ai2", "probe", -1, -1, 1, DAQmx_Val_Volts, nullptr),
        0);
    double max = 0;
    EXPECT_EQ(DAQmxGetAIMax(task, "probe", &max), 0);
    EXPECT_EQ(DAQmxGetAIMax(task, "Dev1/ai2", &max), 0);
    // An empty name addresses the channels of the task as a whole.
    EXPECT_EQ(DAQmxGetAIMax(task, "", &max), 0);
    EXPECT_EQ(DAQmxGetAIMax(task, "nobody", &max), DAQmxErrorChanNotInTask);
    Task ao;
    addAo(ao, "Dev1/ao0");
    // The channel is found this time; it is the kind of task that does not have the attribute.
    EXPECT_EQ(DAQmxGetAIMax(ao, "Dev1/ao0", &max), DAQmxErrorAttributeNotSupportedInTaskContext);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    // The value 5 would be valid on a stopped task, so the refusal is due to the task running.
    EXPECT_EQ(DAQmxSetAIMax(task, "probe", 5), DAQmxErrorPropertyNotSettableWhenTaskRunning);
}

// Works like aiRange, but reads the converter's range, which is separate from the channel's own
// limits.
std::pair<double, double> dacRange(TaskHandle task, const char* ch) {
    double low = 0, high = 0;
    EXPECT_EQ(DAQmxGetAODACRngLow(task, ch, &low), 0) << extendedError();
    EXPECT_EQ(DAQmxGetAODACRngHigh(task, ch, &high), 0) << extendedError();
    return {low, high};
}

TEST_F(ChannelTest, AoDacRangesAreCoercedFromLimitsOrAskedForDirectly) {
    Task x;
    addAo(x, "Dev1/ao0", -1, 1);
    // Limits of ±1 fit into ±5, the smaller of the two ranges seen here; a maximum of 7 no longer
    // does, so the next step gives ±10.
    EXPECT_EQ(dacRange(x, "Dev1/ao0"), std::make_pair(-5.0, 5.0));
    EXPECT_EQ(DAQmxSetAOMax(x, "Dev1/ao0", 7), 0);
    EXPECT_EQ(dacRange(x, "Dev1/ao0"), std::make_pair(-10.0, 10.0));
    EXPECT_EQ(DAQmxSetAODACRngHigh(x, "Dev1/ao0", 3), 0);
    EXPECT_EQ(DAQmxSetAODACRngLow(x, "Dev1/ao0", -3), 0);
    // Asking for ±3 directly rounds up to ±5 even though the maximum is still 7. A range set
    // directly takes precedence over the one derived from the limits.
    EXPECT_EQ(dacRange(x, "Dev1/ao0"), std::make_pair(-5.0, 5.0));
    EXPECT_EQ(DAQmxSetAODACRngHigh(x, "Dev1/ao0", 10.1), DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetAOMin(x, "Dev1/ao0", -11), DAQmxErrorInvalidAttributeValue);

    Task usb;
    // This device's output starts at 0 V, so any negative limit is out of range, down to the -1e-6
    // tried at the end.
    EXPECT_EQ(DAQmxCreateAOVoltageChan(usb, "Dev3/ao0", nullptr, -1, 1, DAQmx_Val_Volts, nullptr),
              DAQmxErrorInvalidAttributeValue);
    addAo(usb, "Dev3/ao0", 0, 1);
    EXPECT_EQ(dacRange(usb, "Dev3/ao0"), std::make_pair(0.0, 5.0));
    EXPECT_EQ(DAQmxSetAODACRngLow(usb, "Dev3/ao0", -1e-6), DAQmxErrorInvalidAttributeValue);
}

TEST_F(ChannelTest, AoResolutionUnitsAndIdleBehaviour) {
    struct Case {
        const char* channel;
        double min;
        double bits;
        int32 idleStatus;
    };
    // Dev3 gets a minimum of 0 because its output cannot go negative; -10 would fail in the setup.
    // Its idle status applies to both the setter and the getter.
    const Case cases[] = {{"Dev1/ao1", -10, 16, 0},
                          {"Dev2/ao0", -10, 16, 0},
                          {"Dev3/ao1", 0, 12, DAQmxErrorAttributeNotSupportedInTaskContext}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        Task task;
        addAo(task, c.channel, c.min, 5);
        double bits = 0;
        int32 units = 0, idle = 0;
        EXPECT_EQ(DAQmxGetAOResolution(task, c.channel, &bits), 0);
        EXPECT_EQ(DAQmxGetAOResolutionUnits(task, c.channel, &units), 0);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(units, DAQmx_Val_Bits);
        EXPECT_EQ(DAQmxSetAOIdleOutputBehavior(task, c.channel, DAQmx_Val_MaintainExistingValue),
                  c.idleStatus);
        EXPECT_EQ(DAQmxGetAOIdleOutputBehavior(task, c.channel, &idle), c.idleStatus);
    }
    Task m;
    addAo(m, "Dev2/ao0");
    // The device has the attribute but not this value, hence the invalid-value code and not the
    // unsupported one.
    EXPECT_EQ(DAQmxSetAOIdleOutputBehavior(m, "Dev2/ao0", DAQmx_Val_HighImpedance),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxSetAOIdleOutputBehavior(m, "Dev2/ao0", DAQmx_Val_ZeroVolts), 0);
}

TEST_F(ChannelTest, DigitalChannelsSpanWholePortsOrLines) {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6363"},
                              {"name": "Dev3", "productType": "USB-6008"}]})");
    Task whole;
    ASSERT_EQ(DAQmxCreateDOChan(whole, "Dev1/port0", nullptr, DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxCreateDOChan(whole, "Dev1/port2", nullptr, DAQmx_Val_ChanForAllLines), 0);
    // One value per channel: the first fills all 32 lines of port0, the second has nine bits set
    // for a port of eight lines. The ninth has no line to drive, so port2 reads back 0xFF.
    uInt32 values[2] = {0xFFFFFFFFu, 0x1FFu};
    int32 written = 0;
    ASSERT_EQ(DAQmxWriteDigitalU32(whole, 1, 1, 1.0, DAQmx_Val_GroupByScanNumber, values, &written,
                                   nullptr),
              0);
    EXPECT_EQ(written, 1);
    uInt32 port = 0;
    EXPECT_EQ(DAQmxSimGetDOPort("Dev1/port0", &port), 0);
    EXPECT_EQ(port, 0xFFFFFFFFu);  // 32 lines
    EXPECT_EQ(DAQmxSimGetDOPort("Dev1/port2", &port), 0);
    EXPECT_EQ(port, 0xFFu);  // 8 lines
    // One channel for both takes more lines than a value holds.
    Task wide;
    // The two ports make 32 + 8 = 40 lines, while a value has 32 bits.
    EXPECT_EQ(DAQmxCreateDOChan(wide, "Dev1/port0, Dev1/port2", nullptr, DAQmx_Val_ChanForAllLines),
              DAQmxErrorInvalidAttributeValue);
    Task perLine;
    // The 5 is in the place of the line grouping, which knows only one channel per line or one for
    // all lines.
    EXPECT_EQ(DAQmxCreateDIChan(perLine, "Dev3/port1", nullptr, 5),
              DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxCreateDIChan(perLine, "Dev3/port1", nullptr, DAQmx_Val_ChanPerLine), 0);
    uInt32 lines[4];
    int32 read = 0;
    // Four channels of one sample each need four elements, so an array of three is refused and one
    // of four is enough. The count reported afterwards is samples per channel, 1 and not 4.
    EXPECT_EQ(DAQmxReadDigitalU32(perLine, 1, 1.0, 1, lines, 3, &read, nullptr),
              DAQmxErrorReadBufferTooSmall);
    EXPECT_EQ(DAQmxReadDigitalU32(perLine, 1, 1.0, 1, lines, 4, &read, nullptr), 0);
    EXPECT_EQ(read, 1);
}

// A device that does not exist is what the call answers, whatever else is wrong with it.
TEST_F(ChannelTest, AnUnknownDeviceComesBeforeTheUnits) {
    struct Case {
        const char* channel;
        bool output;
        int32 units;
        int32 status;
    };
    // All rows carry the invalid unit 12345. The first three also name Dev9 and must report the
    // device, even where a valid channel comes first in the list; the last two show that the unit
    // is refused once the device exists.
    const Case cases[] = {{"Dev9/ai0", false, 12345, DAQmxErrorInvalidDeviceID},
                          {"Dev1/ai0, Dev9/ai1", false, 12345, DAQmxErrorInvalidDeviceID},
                          {"Dev9/ao0", true, 12345, DAQmxErrorInvalidDeviceID},
                          {"Dev1/ai0", false, 12345, DAQmxErrorInvalidAttributeValue},
                          {"Dev1/ao0", true, 12345, DAQmxErrorInvalidAttributeValue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        Task task;
        const int32 status =
            c.output ? DAQmxCreateAOVoltageChan(task, c.channel, "", -1, 1, c.units, nullptr)
                     : DAQmxCreateAIVoltageChan(task, c.channel, "", DAQmx_Val_Cfg_Default, -1, 1,
                                                c.units, nullptr);
        EXPECT_EQ(status, c.status);
        if (c.status == DAQmxErrorInvalidDeviceID) {
            EXPECT_NE(extendedError().find("Device Specified: Dev9"), std::string::npos)
                << extendedError();
        }
    }
}

TEST_F(ChannelTest, ResettingTheLimitsGoesBackToTheWidestRange) {
    Task task;
    addAi(task, "Dev1/ai0", -1, 1);
    // Reads through the generic call with an empty channel name, so the test covers the same route
    // as the resets.
    auto limit = [&](int32 attribute) {
        double value = 0;
        EXPECT_EQ(DAQmxGetChanAttribute(task, "", attribute, &value), 0) << extendedError();
        return value;
    };
    EXPECT_EQ(limit(DAQmx_AI_Max), 1.0);
    ASSERT_EQ(DAQmxResetChanAttribute(task, "", DAQmx_AI_Max), 0) << extendedError();
    EXPECT_EQ(limit(DAQmx_AI_Max), 10.0);
    ASSERT_EQ(DAQmxResetChanAttribute(task, "Dev1/ai0", DAQmx_AI_Min), 0) << extendedError();
    EXPECT_EQ(limit(DAQmx_AI_Min), -10.0);
    EXPECT_EQ(DAQmxResetChanAttribute(task, "nosuch", DAQmx_AI_Max), DAQmxErrorChanNotInTask);
}

// A range of ports, as the client's own flattening of channel names writes it, is one channel a
// port; a range past the device's ports is refused whole.
TEST_F(ChannelTest, APortRangeIsOneChannelOfItsPorts) {
    struct Case {
        const char* ports;
        int32 status;
        uInt32 channels;
    };
    // One channel for all lines of the ports the range names.
    const Case cases[] = {{"Dev1/port1:2", 0, 1},
                          {"Dev1/port2:0", 0, 1},
                          {"Dev1/port1:1", 0, 1},
                          {"Dev1/port1:3", DAQmxErrorPhysicalChanDoesNotExist, 0},
                          {"Dev1/port1:", DAQmxErrorPhysicalChanDoesNotExist, 0},
                          {"Dev1/port1:2x", DAQmxErrorPhysicalChanDoesNotExist, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ports);
        Task task;
        EXPECT_EQ(DAQmxCreateDOChan(task, c.ports, nullptr, DAQmx_Val_ChanForAllLines), c.status);
        // Starts at 99 so that the count, including the 0 after a refusal, must have been written
        // by the call.
        uInt32 n = 99;
        ASSERT_EQ(DAQmxGetTaskAttribute(task, DAQmx_Task_NumChans, &n), 0);
        EXPECT_EQ(n, c.channels);
    }
}

// One channel for all lines of a list of lines of two ports: six lines, named after the first;
// a value keeps port0's lines where the port has them and packs port1's right after them.
TEST_F(ChannelTest, OneChannelForAllLinesOfAListSpansItsPorts) {
    // The wire carries what port0 drives to port2, so the input task further down can see the
    // output's levels on another port.
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                   "wiring": [{"from": "Dev1/port0", "to": "Dev1/port2"}]})");
    Task out;
    ASSERT_EQ(DAQmxCreateDOChan(out, "Dev1/port0/line0:3, Dev1/port1/line0:1", nullptr,
                                DAQmx_Val_ChanForAllLines),
              0)
        << extendedError();
    uInt32 n = 0;
    ASSERT_EQ(DAQmxGetTaskAttribute(out, DAQmx_Task_NumChans, &n), 0);
    EXPECT_EQ(n, 1u);
    char name[64] = {};
    ASSERT_EQ(DAQmxGetTaskAttribute(out, DAQmx_Task_Channels, name, sizeof name), 0);
    // The trailing dots are part of the name of a channel that spans several lines.
    EXPECT_STREQ(name, "Dev1/port0/line0...");
    uInt32 lines = 0;
    ASSERT_EQ(DAQmxGetReadAttribute(out, DAQmx_Read_DigitalLines_BytesPerChan, &lines), 0);
    EXPECT_EQ(lines, 6u);
    const uInt32 value = 0b10'0101;  // port0 lines 0 and 2, port1 line 1
    ASSERT_EQ(
        DAQmxWriteDigitalU32(out, 1, 1, 1.0, DAQmx_Val_GroupByChannel, &value, nullptr, nullptr), 0)
        << extendedError();
    uInt32 port = 0;
    ASSERT_EQ(DAQmxSimGetDOPort("Dev1/port0", &port), 0);
    EXPECT_EQ(port, 0b0101u);
    ASSERT_EQ(DAQmxSimGetDOPort("Dev1/port1", &port), 0);
    EXPECT_EQ(port, 0b10u);
    uInt32 back = 0;
    ASSERT_EQ(
        DAQmxReadDigitalU32(out, 1, 1.0, DAQmx_Val_GroupByChannel, &back, 1, nullptr, nullptr), 0);
    EXPECT_EQ(back, value);
    uInt8 perLine[6] = {};
    int32 read = 0, bytes = 0;
    ASSERT_EQ(DAQmxReadDigitalLines(out, 1, 1.0, DAQmx_Val_GroupByChannel, perLine, 6, &read,
                                    &bytes, nullptr),
              0);
    EXPECT_EQ(bytes, 6);
    // One byte per line in list order: four for port0, then two for port1, the same levels as the
    // bits of the value.
    EXPECT_EQ(std::vector<uInt8>(perLine, perLine + 6), (std::vector<uInt8>{1, 0, 1, 0, 0, 1}));
    // An input over the same kind of list reads the lines of each port it names.
    Task in;
    ASSERT_EQ(DAQmxCreateDIChan(in, "Dev1/port2/line2:3, Dev1/port1/line1", nullptr,
                                DAQmx_Val_ChanForAllLines),
              0);
    ASSERT_EQ(DAQmxReadDigitalU32(in, 1, 1.0, DAQmx_Val_GroupByChannel, &back, 1, nullptr, nullptr),
              0);
    EXPECT_EQ(back, 0b1'01'00u) << "port2 line 2 (from port0's), port1 line 1 after line 3";
    // Lines in the list's order.
    Task reordered;
    ASSERT_EQ(DAQmxCreateDOChan(reordered, "Dev1/port1/line3, Dev1/port1/line0", nullptr,
                                DAQmx_Val_ChanForAllLines),
              0);
    const uInt8 levels[2] = {1, 0};
    ASSERT_EQ(DAQmxWriteDigitalLines(reordered, 1, 1, 1.0, DAQmx_Val_GroupByChannel, levels,
                                     nullptr, nullptr),
              0)
        << extendedError();
    ASSERT_EQ(DAQmxSimGetDOPort("Dev1/port1", &port), 0);
    EXPECT_EQ(port, 0b1010u) << "line 1 as the first write left it";
    // The lines of one channel are those of one device.
    Task twoDevices;
    // Dev9 does not exist, so the expected code is that of an unknown device.
    EXPECT_EQ(DAQmxCreateDOChan(twoDevices, "Dev1/port1/line0, Dev9/port1/line1", nullptr,
                                DAQmx_Val_ChanForAllLines),
              DAQmxErrorInvalidDeviceID);
}

// A digital output task reads back what it drives, so it has the read side's bytes per channel.
TEST_F(ChannelTest, DigitalTasksAnswerTheBytesPerChannelOfTheirReads) {
    Task out, in, analog;
    ASSERT_EQ(DAQmxCreateDOChan(out, "Dev1/port0/line0:3", nullptr, DAQmx_Val_ChanForAllLines), 0);
    ASSERT_EQ(DAQmxCreateDIChan(in, "Dev1/port1/line0:1", nullptr, DAQmx_Val_ChanForAllLines), 0);
    addAi(analog, "Dev1/ai0");
    uInt32 bytes = 0;
    EXPECT_EQ(DAQmxGetReadAttribute(out, DAQmx_Read_DigitalLines_BytesPerChan, &bytes), 0)
        << extendedError();
    // One byte per line, so the four lines of the channel give 4 and the two of the input task
    // give 2.
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(DAQmxGetWriteAttribute(out, DAQmx_Write_DigitalLines_BytesPerChan, &bytes), 0);
    EXPECT_EQ(bytes, 4u);
    EXPECT_EQ(DAQmxGetReadAttribute(in, DAQmx_Read_DigitalLines_BytesPerChan, &bytes), 0);
    EXPECT_EQ(bytes, 2u);
    // An input task has no write side, so the attribute is unsupported there rather than 0; the
    // analog task answers the same for the read side, having no digital lines.
    EXPECT_EQ(DAQmxGetWriteAttribute(in, DAQmx_Write_DigitalLines_BytesPerChan, &bytes),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxGetReadAttribute(analog, DAQmx_Read_DigitalLines_BytesPerChan, &bytes),
              DAQmxErrorAttributeNotSupportedInTaskContext);
}

}  // namespace
}  // namespace daqmxtest
