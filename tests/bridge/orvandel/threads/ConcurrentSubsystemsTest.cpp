// Four threads, each with its own analog input, analog output and digital I/O objects, put and
// get single values for about ten seconds: all on one device (the adaptor's per-device task
// caches change hands all the time), and each on a device of its own (the caches are shared
// between devices). On a device of its own a thread also checks what it reads: each device wires
// ao0 to ai0 and port1 to port2. Nothing may crash, fail or read back wrong; under the sanitizers
// nothing may race or touch freed memory.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "OrvandelTestSupport.h"
#include "engine/AnalogInput.h"
#include "engine/AnalogOutput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"

namespace orvandelthreadtest {
namespace {

using Clock = std::chrono::steady_clock;
using daqengine::DigitalIO;

constexpr int threadCount = 4;
// Opened by one case only, so that its subsystems are first opened while another thread uses
// the device.
constexpr const char* lateDevice = "Dev5";
constexpr auto runTime = std::chrono::seconds(10);

std::string wiredDevices() {
    std::string devices;
    std::string wiring;
    for (int i = 1; i <= threadCount + 1; ++i) {
        const std::string name = "Dev" + std::to_string(i);
        devices += std::string(i > 1 ? "," : "") + R"({"name":")" + name +
                   R"(","productType":"PCIe-6351"})";
        wiring += std::string(i > 1 ? "," : "") + R"({"from":")" + name + R"(/ao0","to":")" + name +
                  R"(/ai0"},{"from":")" + name + R"(/port1","to":")" + name + R"(/port2"})";
    }
    return R"({"devices":[)" + devices + R"(],"wiring":[)" + wiring + "]}";
}

std::vector<bool> bitsOf(std::uint32_t value) {
    std::vector<bool> bits;
    for (int i = 0; i < 8; ++i) bits.push_back(((value >> i) & 1u) != 0);
    return bits;
}

std::vector<std::size_t> positions(std::size_t first) {
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < 8; ++i) all.push_back(first + i);
    return all;
}

// What one thread saw.
struct Outcome {
    std::uint64_t rounds = 0;
    std::uint64_t failures = 0;
    std::uint64_t wrongValues = 0;
    std::string firstProblem;

    void note(const std::string& problem) {
        if (firstProblem.empty()) firstProblem = problem;
    }
};

// One thread's objects on `device`; with checkValues what it reads must be what it wrote.
class Worker {
  public:
    Worker(const std::string& device, bool checkValues)
        : ai("nidaqmx", device),
          ao("nidaqmx", device),
          dio("nidaqmx", device),
          checking(checkValues) {
        ai.addChannels({0});
        ao.addChannels({0});
        dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 1, DigitalIO::Direction::Out);
        dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 2, DigitalIO::Direction::In);
    }

    void round(std::uint64_t k, Outcome& outcome) {
        const double volts = -5.0 + static_cast<double>(k % 101) * 0.1;
        ao.putSample({volts});
        const double read = ai.getSample().at(0);
        if (checking && std::fabs(read - volts) > 0.01) {
            ++outcome.wrongValues;
            outcome.note("wrote " + std::to_string(volts) + " V, read " + std::to_string(read));
        }
        const std::vector<bool> bits = bitsOf(static_cast<std::uint32_t>(k * 37 % 256));
        dio.putValue(bits, positions(0));
        if (dio.getValue(positions(8)) != bits && checking) {
            ++outcome.wrongValues;
            outcome.note("port2 does not show what port1 drives");
        }
    }

  private:
    daqengine::AnalogInput ai;
    daqengine::AnalogOutput ao;
    DigitalIO dio;
    bool checking;
};

void work(const std::string& device, bool checkValues, Clock::time_point end, Outcome& outcome) {
    try {
        Worker worker(device, checkValues);
        for (std::uint64_t k = 0; Clock::now() < end; ++k) {
            try {
                worker.round(k, outcome);
                ++outcome.rounds;
            } catch (const daqengine::EngineError& e) {
                ++outcome.failures;
                outcome.note(e.what());
            }
        }
    } catch (const daqengine::EngineError& e) {
        ++outcome.failures;
        outcome.note(std::string("opening: ") + e.what());
    }
}

struct Layout {
    const char* name;
    bool deviceEach;
};

class ConcurrentSubsystemsTest : public orvandeltest::OrvandelTest {
  protected:
    // Once per process: the adaptor enumerates the devices at the first opening.
    static void SetUpTestSuite() {
        static const bool loaded = [] {
            orvandeltest::useSystem(wiredDevices());
            return true;
        }();
        (void)loaded;
        orvandeltest::OrvandelTest::SetUpTestSuite();
    }
};

class LayoutTest : public ConcurrentSubsystemsTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, EveryCallSucceedsAndReadsBackWhatWasWritten) {
    const bool deviceEach = GetParam().deviceEach;
    const Clock::time_point end = Clock::now() + runTime;
    std::vector<Outcome> outcomes(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        const std::string device = "Dev" + std::to_string(deviceEach ? i + 1 : 1);
        threads.emplace_back(work, device, deviceEach, end, std::ref(outcomes[i]));
    }
    for (std::thread& thread : threads) thread.join();

    for (int i = 0; i < threadCount; ++i) {
        SCOPED_TRACE("thread " + std::to_string(i));
        EXPECT_GT(outcomes[i].rounds, 0u);
        EXPECT_EQ(outcomes[i].failures, 0u) << outcomes[i].firstProblem;
        EXPECT_EQ(outcomes[i].wrongValues, 0u) << outcomes[i].firstProblem;
    }
}

// The first analog output and digital I/O objects of a device fill in the device's description
// while another thread reads and writes through its analog input and the others.
TEST_F(ConcurrentSubsystemsTest, OpeningTheFirstObjectsOfADeviceWhileItIsInUse) {
    Outcome reader;
    Outcome opener;
    std::atomic<bool> done{false};
    daqengine::AnalogInput ai("nidaqmx", lateDevice);
    ai.addChannels({0});
    std::thread reading([&] {
        while (!done) {
            try {
                ai.getSample();
                ++reader.rounds;
            } catch (const daqengine::EngineError& e) {
                ++reader.failures;
                reader.note(e.what());
            }
        }
    });
    work(lateDevice, true, Clock::now() + std::chrono::milliseconds(500), opener);
    done = true;
    reading.join();

    EXPECT_GT(reader.rounds, 0u);
    EXPECT_EQ(reader.failures, 0u) << reader.firstProblem;
    EXPECT_GT(opener.rounds, 0u);
    EXPECT_EQ(opener.failures, 0u) << opener.firstProblem;
    EXPECT_EQ(opener.wrongValues, 0u) << opener.firstProblem;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(Layout{"OneDevice", false}, Layout{"DeviceEach", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace orvandelthreadtest
