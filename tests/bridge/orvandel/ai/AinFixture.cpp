/*
 * Drives the simulated driver for the tests and reads back what it did, through its call counts
 * and the adaptor's log. useRamps programs the signals from the same constants with which
 * rampIndex and expectedRampIndex decode the values, so both sides have to change together. Clock
 * mode and injected faults belong to the driver, not to a test, so SetUp resets the one and
 * TearDown clears the other.
 */
#include "AinFixture.h"

#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "NIDAQmx.h"
#include "com/ComBstr.h"
#include "daqmxsim/Simulator.h"
#include "engine/Adaptor.h"

namespace aintest {
namespace {

// Streamed into the assertions below, so it is evaluated only when one of them fails.
std::string driverError() {
    char text[2048] = "";
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    return text;
}

// Made during static initialisation, before the adaptor (and its log) can exist.
struct LogFolder {
    LogFolder() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/orvandel-ai-log-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no folder for the debug log");
        path = pattern;
        // The last argument makes this replace a value already set in the environment.
        setenv("BRAVLOG_DIR", path.c_str(), 1);
    }
    ~LogFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const LogFolder folder;

// Any name other than the two tested here gives the unpaced clock.
int32 clockMode(const char* clock) {
    if (std::strcmp(clock, "manual") == 0) return DAQmxSim_Clock_Manual;
    if (std::strcmp(clock, "realtime") == 0) return DAQmxSim_Clock_RealTime;
    return DAQmxSim_Clock_Unpaced;
}

}  // namespace

std::int64_t rampIndex(double value) {
    // Rounds, because the division is seldom exact and truncation could land one index too low.
    // For example, -6.0 V gives 3 / 0.001, index 3000.
    return std::llround((value - rampStart) / rampStep);
}

std::int64_t expectedRampIndex(std::int64_t tick, long hwChannel) {
    // At tick 17500 channel 2 shows (17500 + 2000) % 18000 = 1500. Ticks must not be negative, as
    // % would then give a negative index.
    return (tick + 1000 * hwChannel) % rampPeriod;
}

const std::string& logFolder() {
    return folder.path;
}

std::vector<std::string> logLines() {
    std::ifstream file(folder.path + "/dat.log");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        // Cuts after the first "] "; a line without it is kept whole. If the file does not exist
        // yet, the result is simply empty.
        const auto end = line.find("] ");
        lines.push_back(end == std::string::npos ? line : line.substr(end + 2));
    }
    return lines;
}

std::uint64_t driverCalls(const std::string& function) {
    uInt64 calls = 0;
    EXPECT_EQ(DAQmxSimGetCallCount(function.c_str(), &calls), 0);
    return calls;
}

void AinTest::SetUp() {
    setClock("unpaced");
}

void AinTest::TearDown() {
    DAQmxSimClearFaults();
}

void AinTest::setClock(const char* clock) {
    // The ASSERT leaves only this helper, so the calling test goes on, marked as failed.
    ASSERT_EQ(DAQmxSimSetClockMode(clockMode(clock)), 0) << driverError();
}

void AinTest::useRamps(const char* clock) {
    for (int channel = 0; channel < 8; ++channel) {
        const std::string name = "Dev1/ai" + std::to_string(channel);
        // to_string writes six decimals, so the step goes out as 0.001000; a step below a
        // millionth would be lost. The offsets of 0 to 7000 stay under the period, so no two
        // channels show the same index at one tick and a swapped channel is noticed.
        const std::string ramp = R"({"type":"ramp","start":)" + std::to_string(rampStart) +
                                 R"(,"step":)" + std::to_string(rampStep) + R"(,"period":)" +
                                 std::to_string(rampPeriod) + R"(,"tickOffset":)" +
                                 std::to_string(1000 * channel) + "}";
        ASSERT_EQ(DAQmxSimSetSignal(name.c_str(), ramp.c_str()), 0) << driverError();
    }
    setClock(clock);
}

IvxDevice& AinTest::device(daqengine::AnalogInput& ai) {
    return *ai.engineObject().device().device();
}

std::string AinTest::translated(HRESULT hr) {
    CComBSTR text;
    EXPECT_EQ(daqengine::Adaptor::open("nidaqmx")->object()->TranslateError(hr, &text), S_OK);
    return text.narrow();
}

void AinTest::expectRamps(const std::vector<double>& data, const std::vector<long>& hwChannels,
                          std::int64_t firstTick) {
    const std::size_t channels = hwChannels.size();
    // hwChannels must not be empty, as this divides by its size. Empty data passes, so a caller
    // that cares about the amount has to check it.
    ASSERT_EQ(data.size() % channels, 0u);
    for (std::size_t point = 0; point < data.size(); ++point) {
        // With channels {0, 1} and firstTick 500, point 3 is tick 501 of channel 1 and must show
        // index 1501.
        const std::int64_t tick = firstTick + static_cast<std::int64_t>(point / channels);
        const long hwChannel = hwChannels[point % channels];
        // Stops at the first mismatch, since one shifted scan would otherwise report every value
        // after it.
        ASSERT_EQ(rampIndex(data[point]), expectedRampIndex(tick, hwChannel))
            << "scan " << tick - firstTick << ", position " << point % channels;
    }
}

std::vector<daqengine::EngineEvent> eventsOf(const daqengine::AnalogInput& ai,
                                             daqengine::EventKind kind) {
    std::vector<daqengine::EngineEvent> found;
    for (const auto& event : ai.events())
        if (event.kind == kind) found.push_back(event);
    return found;
}

}  // namespace aintest
