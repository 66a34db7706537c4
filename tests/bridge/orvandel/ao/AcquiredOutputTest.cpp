// What the outputs generate, seen through the simulated wiring of Dev1's outputs to its inputs
// by analog input objects of the same device, and the caches of the two kinds side by side.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutputFixture.h"
#include "engine/AnalogInput.h"

namespace orvandelaotest {
namespace {

using daqengine::EventKind;

// One code of Dev1's 16-bit inputs on the +-10 V range.
constexpr double inputCode = 20.0 / 65536.0;

struct PaddingCase {
    const char* outOfDataMode;
    bool padsWithDefault;
};

class LoopbackTest : public OutputTest, public ::testing::WithParamInterface<PaddingCase> {};

// The output buffer holds 8 engine buffers of 1024 scans, fewer than the data: the engine's
// queue feeds it as space frees. The manual clock starts both tasks at one instant, so input
// sample n reads output sample n.
TEST_P(LoopbackTest, TheInputReadsEveryGeneratedSampleInOrderThenThePadding) {
    constexpr int scans = 12000;
    constexpr int acquired = 16000;
    constexpr double defaultValue = 1.25;
    useClock("manual");
    daqengine::AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    ai.set("SampleRate", 50000);
    ai.set("SamplesPerTrigger", acquired);
    auto ao = output("Dev1", {0});
    ao.set("SampleRate", 50000);
    ao.set("OutOfDataMode", GetParam().outOfDataMode);
    ao.setChild(0, "DefaultChannelValue", defaultValue);
    const std::vector<double> data = ramp(scans, -3.0, 0.0005);
    ao.putData(data);

    ai.start();
    ao.start();
    ASSERT_TRUE(advanceUntil([&] { return !ai.isRunning() && !ao.isRunning(); }, 0.001));

    EXPECT_EQ(errors(ao), "");
    const auto stops = eventsOf(ao, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].sample, scans);
    EXPECT_EQ(ao.get("SamplesOutput").number(), scans);
    const std::vector<double> read = ai.getData(acquired);
    std::size_t first = 0;
    while (first < read.size() && std::abs(read[first] - data[0]) > inputCode) ++first;
    ASSERT_LT(first, 10u) << "the generation's first sample never came";
    for (std::size_t n = 0; n < data.size(); ++n) {
        ASSERT_NEAR(read[first + n], data[n], inputCode) << "output sample " << n;
    }
    const double padding = GetParam().padsWithDefault ? defaultValue : data.back();
    for (std::size_t n = first + data.size(); n < read.size(); ++n) {
        ASSERT_NEAR(read[n], padding, inputCode) << "input sample " << n;
    }
    EXPECT_NEAR(outputNow("Dev1/ao0"), padding, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(OutOfDataModes, LoopbackTest,
                         ::testing::Values(PaddingCase{"Hold", false},
                                           PaddingCase{"DefaultValue", true}),
                         [](const auto& tested) {
                             return std::string(tested.param.outOfDataMode);
                         });

class SharedDeviceTest : public OutputTest {};

// Analog input and output keep caches of their own kind: neither drops the other's task.
TEST_F(SharedDeviceTest, AnAnalogInputObjectKeepsItsOwnCacheBesideTheOutputs) {
    auto ao = output("Dev1", {0});
    ao.putSample({2.0});
    ASSERT_EQ(ao.get("HasCachedTask").number(), 1);

    daqengine::AnalogInput ai("nidaqmx", "Dev1");
    ai.addChannels({0});
    EXPECT_NEAR(ai.getSample().at(0), 2.0, 0.001);
    EXPECT_EQ(ai.get("HasCachedTask").number(), 1);
    EXPECT_EQ(ao.get("HasCachedTask").number(), 1);
    ao.putSample({2.5});
    EXPECT_NEAR(ai.getSample().at(0), 2.5, 0.001);
    EXPECT_EQ(ai.get("HasCachedTask").number(), 1);
    EXPECT_EQ(ao.get("HasCachedTask").number(), 1);
}

}  // namespace
}  // namespace orvandelaotest
