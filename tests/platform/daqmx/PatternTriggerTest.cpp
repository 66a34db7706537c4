// Digital pattern start and reference triggers: what a configured pattern reads back as, and the
// sources, patterns and tasks that are refused without changing the trigger.
#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

class PatternTriggerTest : public DaqmxTest {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(R"({"devices": [{"name": "Dig1", "productType": "PCIe-6535"},
                                   {"name": "Dev1", "productType": "PCIe-6351"}]})");
    }
    static std::string text(TaskHandle task, int32 attribute) {
        char buffer[256] = {};
        EXPECT_EQ(DAQmxGetTrigAttribute(task, attribute, buffer, uInt32{sizeof buffer}), 0)
            << extendedError();
        return buffer;
    }
    static int32 number(TaskHandle task, int32 attribute) {
        int32 value = -1;
        EXPECT_EQ(DAQmxGetTrigAttribute(task, attribute, &value), 0) << extendedError();
        return value;
    }
};

TEST_F(PatternTriggerTest, APatternReadsBackAsConfigured) {
    Task task;
    addLines(task, "Dig1/port0/line0", false);
    ASSERT_EQ(DAQmxCfgDigPatternStartTrig(task, "port1/line2, port1/line4", "1R",
                                          DAQmx_Val_PatternMatches),
              0)
        << extendedError();
    EXPECT_EQ(number(task, DAQmx_StartTrig_Type), DAQmx_Val_DigPattern);
    EXPECT_EQ(text(task, DAQmx_DigPattern_StartTrig_Src), "port1/line2, port1/line4");
    EXPECT_EQ(text(task, DAQmx_DigPattern_StartTrig_Pattern), "1R");
    EXPECT_EQ(number(task, DAQmx_DigPattern_StartTrig_When), DAQmx_Val_PatternMatches);

    // A range and a line named with its device count as the lines they name.
    ASSERT_EQ(DAQmxCfgDigPatternRefTrig(task, "Dig1/port1/line0:2, /Dig1/port2/line7", "0XEF",
                                        DAQmx_Val_PatternDoesNotMatch, 20),
              0)
        << extendedError();
    EXPECT_EQ(number(task, DAQmx_RefTrig_Type), DAQmx_Val_DigPattern);
    EXPECT_EQ(text(task, DAQmx_DigPattern_RefTrig_Src), "Dig1/port1/line0:2, /Dig1/port2/line7");
    EXPECT_EQ(text(task, DAQmx_DigPattern_RefTrig_Pattern), "0XEF");
    int32 when = -1;
    EXPECT_EQ(DAQmxGetDigPatternRefTrigWhen(task, &when), 0);
    EXPECT_EQ(when, DAQmx_Val_PatternDoesNotMatch);
    uInt32 pretrigger = 0;
    EXPECT_EQ(DAQmxGetRefTrigPretrigSamples(task, &pretrigger), 0);
    EXPECT_EQ(pretrigger, 20u);
    // The reference trigger leaves the start trigger as it was.
    EXPECT_EQ(text(task, DAQmx_DigPattern_StartTrig_Pattern), "1R");
}

TEST_F(PatternTriggerTest, RefusedPatternsLeaveTheTriggerAsItWas) {
    struct Case {
        const char* source;
        const char* pattern;
        int32 when;
        int32 status;
        const char* named;  // in the extended error
    };
    const Case cases[] = {
        {"port1/line2, port1/line4", "1", DAQmx_Val_PatternMatches, DAQmxErrorInvalidAttributeValue,
         "DAQmx_DigPattern_StartTrig_Pattern"},
        {"port1/line2", "2", DAQmx_Val_PatternMatches, DAQmxErrorInvalidAttributeValue,
         "DAQmx_DigPattern_StartTrig_Pattern"},
        {"port1/line8", "1", DAQmx_Val_PatternMatches, DAQmxErrorPhysicalChanDoesNotExist,
         "port1/line8"},
        {"port4/line0", "1", DAQmx_Val_PatternMatches, DAQmxErrorPhysicalChanDoesNotExist,
         "port4/line0"},
        {"Dev1/port0/line0", "1", DAQmx_Val_PatternMatches, DAQmxErrorPhysicalChanDoesNotExist,
         "Dev1/port0/line0"},
        {"Dig1/ai0", "1", DAQmx_Val_PatternMatches, DAQmxErrorPhysicalChanDoesNotExist, "Dig1/ai0"},
        {"port1/line2", "1", DAQmx_Val_Rising, DAQmxErrorInvalidAttributeValue,
         "DAQmx_DigPattern_StartTrig_When"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.pattern);
        Task task;
        addLines(task, "Dig1/port0/line0", false);
        EXPECT_EQ(DAQmxCfgDigPatternStartTrig(task, c.source, c.pattern, c.when), c.status);
        EXPECT_NE(extendedError().find(c.named), std::string::npos) << extendedError();
        EXPECT_EQ(number(task, DAQmx_StartTrig_Type), DAQmx_Val_None);
        EXPECT_EQ(text(task, DAQmx_DigPattern_StartTrig_Pattern), "");
    }
}

TEST_F(PatternTriggerTest, OnlyDigitalInputTasksTakeAPattern) {
    Task ai;
    addAi(ai, "Dev1/ai0");
    EXPECT_EQ(DAQmxCfgDigPatternStartTrig(ai, "Dev1/port0/line0", "1", DAQmx_Val_PatternMatches),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    Task out;
    addLines(out, "Dig1/port0/line0", true);
    EXPECT_EQ(DAQmxCfgDigPatternRefTrig(out, "port1/line0", "1", DAQmx_Val_PatternMatches, 2),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_EQ(DAQmxCfgDigPatternStartTrig(nullptr, "port1/line0", "1", DAQmx_Val_PatternMatches),
              DAQmxErrorInvalidTask);
}

}  // namespace
}  // namespace daqmxtest
