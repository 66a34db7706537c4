/*
 * Checks how the trigger properties of the engine become a start trigger of the NI-DAQmx task. A
 * known triangle signal lets the analog tests tell from the value and slope of the first samples
 * whether the trigger fired at the right place. The digital tests look instead for the source and
 * edge in the logged driver calls. Trigger properties have to be set before acquire(), which makes
 * the buffers, runs one finite acquisition and returns its first buffer.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalogInputFixture.h"
#include "kit/AdaptorException.h"
#include "support/DebugLogReader.h"

namespace nidaqmxtest {
namespace {

using Kind = EngineEvent::Kind;

// A triangle of +-5 V at 1 Hz sampled at 10 kHz moves 2 mV per sample.
constexpr double triangleStep = 0.002;

class StartTriggerTest : public AnalogInputTest {
  protected:
    // SamplesPerTrigger equals BufferSize, so one buffer can hold the whole acquisition and
    // acquire() needs to look only at the first. The signal is set for channel 0 alone.
    StartTriggerTest() {
        setSignal(0, R"({"type":"triangle","amplitude":5,"frequency":1})");
        engine.set("SampleRate", 10000);
        engine.set("SamplesPerTrigger", 100);
        engine.setLong("BufferSize", 100);
    }

    // Only stores the properties in the engine; they take effect at the next start. The levels are
    // a low and a high value, and the condition decides which of them counts.
    void useAnalogTrigger(int condition, daqkit::Range levels) {
        engine.setLong("TriggerType", 4);
        engine.setLong("TriggerCondition", condition);
        engine.setTriggerConditionValue(levels);
    }

    // The first samples of the acquisition of channel 0.
    std::vector<double> acquire() {
        makeBuffers();
        ai->start();
        ai->trigger();
        // EXPECT is used because the ASSERT macros need a function that returns void. After a
        // timeout the result may therefore be empty, and callers check the size before they index
        // it.
        EXPECT_TRUE(waitForStop());
        const auto buffers = engine.receivedBuffers();
        return buffers.empty() ? std::vector<double>{} : buffers.front().data;
    }
};

// A trigger condition with its two levels, and what they should lead to: the value and direction
// of the signal at the first sample. A null hysteresis means that no hysteresis call may be
// logged.
struct AnalogCase {
    const char* name;
    int condition;
    daqkit::Range levels;
    double level;            // where the first sample lies
    bool rising;             // the signal rises through the level, or falls
    const char* hysteresis;  // the hysteresis configured, or none
};

void PrintTo(const AnalogCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalogStartTriggerTest : public StartTriggerTest,
                               public ::testing::WithParamInterface<AnalogCase> {};

TEST_P(AnalogStartTriggerTest, TheFirstSampleIsWhereTheConditionHolds) {
    const AnalogCase& c = GetParam();
    addChannel(0);
    useAnalogTrigger(c.condition, c.levels);
    DebugLogReader log;

    const std::vector<double> samples = acquire();

    const auto hysteresis = linesStartingWith(log.newLines(), "DAQmxSetAnlgEdgeStartTrigHyst(");
    if (c.hysteresis == nullptr) {
        EXPECT_TRUE(hysteresis.empty());
    } else {
        ASSERT_EQ(hysteresis.size(), 1u);
        EXPECT_NE(hysteresis[0].find(c.hysteresis), std::string::npos) << hysteresis[0];
    }
    // Two samples are needed, as the slope is judged from the first to the second.
    ASSERT_GE(samples.size(), 2u);
    // The crossing can fall between two samples, so the first one may lie up to a step of 2 mV
    // beyond the level. Two steps, 4 mV, are allowed.
    EXPECT_NEAR(samples[0], c.level, 2 * triangleStep);
    if (c.rising) {
        // The first sample must not lie on the near side of the level, which would mean that the
        // acquisition began before the condition held.
        EXPECT_GE(samples[0], c.level);
        EXPECT_GT(samples[1], samples[0]);
    } else {
        EXPECT_LE(samples[0], c.level);
        EXPECT_LT(samples[1], samples[0]);
    }
    const auto triggers = engine.events(Kind::trigger);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].sample, 0u);
    EXPECT_TRUE(engine.events(Kind::error).empty());
}

// Conditions 10 and 14 fire at the high level on a rising signal, 11 and 13 at the low level on a
// falling one. For 13 and 14 the hysteresis is high minus low: 2.0 - 0.5 = 1.5, and 0 when both
// levels are 1.5.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AnalogStartTriggerTest,
    ::testing::Values(AnalogCase{"AboveHighLevel", 10, {0.5, 2.0}, 2.0, true, nullptr},
                      AnalogCase{"BelowLowLevel", 11, {0.5, 2.0}, 0.5, false, nullptr},
                      AnalogCase{"LowHysteresis", 13, {0.5, 2.0}, 0.5, false, "data=1.500000"},
                      AnalogCase{"HighHysteresis", 14, {0.5, 2.0}, 2.0, true, "data=1.500000"},
                      AnalogCase{
                          "HighHysteresisOfOneValue", 14, {1.5, 1.5}, 1.5, true, "data=0.000000"}),
    [](const auto& test) { return std::string(test.param.name); });

// The signal can enter the window by falling through 1.0 or by rising through -1.0, and either is
// right. Comparing absolute values accepts both, while the second check demands a sample inside
// the window.
TEST_F(StartTriggerTest, AWindowTriggerEntersTheWindowAtOneOfItsEdges) {
    addChannel(0);
    useAnalogTrigger(12, {-1.0, 1.0});

    const std::vector<double> samples = acquire();

    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(std::abs(samples[0]), 1.0, 2 * triangleStep);
    EXPECT_LE(std::abs(samples[0]), 1.0);
}

TEST_F(StartTriggerTest, ALevelTheDeviceRejectsGivesTheConditionError) {
    addChannel(0);
    // Condition 10 uses the high level, and 50 V is one the device refuses. The start must fail
    // with the adaptor's own id and advice.
    useAnalogTrigger(10, {0.0, 50.0});
    makeBuffers();
    try {
        ai->start();
        FAIL() << "the start succeeded";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:invalidcondition");
        EXPECT_EQ(e.getMessage(),
                  "The trigger configuration has been reported invalid by NIDAQmx.  Often, an "
                  "invalid TriggerConditionValue is the cause.");
    }
}

TEST_F(StartTriggerTest, ATriggerChannelTheDeviceRefusesGivesTheTriggerChannelError) {
    addChannel(0);
    addChannel(1);
    useAnalogTrigger(10, {0.0, 2.0});
    // Channel 1 was added after channel 0, so it is second in the list, which this device does not
    // accept for an analog trigger.
    engine.setLong("TriggerChannel", 1);
    makeBuffers();
    try {
        ai->start();
        FAIL() << "the start succeeded";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:trigchannelmustbefirst");
        EXPECT_EQ(e.getMessage(),
                  "This hardware requires the trigger channel must be the first channel in the "
                  "list of channels.");
    }
}

TEST_F(StartTriggerTest, AnUnknownAnalogConditionConfiguresNoTrigger) {
    addChannel(0);
    // 7 is none of the conditions 10 to 14 used above. The start is not refused: the acquisition
    // runs without a trigger, so samples arrive and no trigger type is set.
    useAnalogTrigger(7, {0.0, 2.0});
    DebugLogReader log;

    EXPECT_FALSE(acquire().empty());

    EXPECT_TRUE(linesStartingWith(log.newLines(), "DAQmxSetStartTrigType(").empty());
}

// A TriggerCondition and the text that its edge leaves in the log.
struct DigitalCase {
    int condition;
    const char* edgeLine;
};

void PrintTo(const DigitalCase& c, std::ostream* out) {
    *out << "condition " << c.condition;
}

class DigitalStartTriggerTest : public StartTriggerTest,
                                public ::testing::WithParamInterface<DigitalCase> {};

TEST_P(DigitalStartTriggerTest, ConfiguresTheEdgeOnTheTerminal) {
    addChannel(0);
    engine.setLong("TriggerType", 3);
    // Source 28 must reach the driver as the terminal name PFI11.
    engine.setLong("HwDigitalTriggerSource", 28);
    engine.setLong("TriggerCondition", GetParam().condition);
    DebugLogReader log;

    EXPECT_FALSE(acquire().empty());

    const auto lines = log.newLines();
    const auto sources = linesStartingWith(lines, "DAQmxSetDigEdgeStartTrigSrc(");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_NE(sources[0].find("data='PFI11'"), std::string::npos) << sources[0];
    const auto edges = linesStartingWith(lines, "DAQmxSetDigEdgeStartTrigEdge(");
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NE(edges[0].find(GetParam().edgeLine), std::string::npos) << edges[0];
    // The run must also report its trigger to the engine, once.
    EXPECT_EQ(engine.events(Kind::trigger).size(), 1u);
}

// Condition 0 expects the same edge as 5, so a value other than 4 does not stop the trigger from
// being configured.
INSTANTIATE_TEST_SUITE_P(Conditions, DigitalStartTriggerTest,
                         ::testing::Values(DigitalCase{4, "data=10280"},
                                           DigitalCase{5, "data=10171"},
                                           DigitalCase{0, "data=10171"}));

}  // namespace
}  // namespace nidaqmxtest
