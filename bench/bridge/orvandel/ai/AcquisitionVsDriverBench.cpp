// Analog input through the engine's user API and orvandel.so against the bare driver, side by
// side in one process on the simulator's unpaced clock (the driver delivers as fast as it is
// read): getData in 10000-scan blocks against DAQmxReadAnalogF64 of 10000 scans on a task of
// the same channels and rate. Then four devices acquiring at once against one, through the
// engine and on the bare driver. Every block's ends must follow the ramp (a lost or repeated
// scan shifts them) and the last block of each round is checked sample by sample, outside the
// timed part. All channels are single-ended, -10 to 10 V. The first argument is the number of
// rounds (default 15).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "NIDAQmx.h"
#include "OrvandelTestSupport.h"
#include "RampCheck.h"
#include "RampEnds.h"
#include "RampSystem.h"
#include "SideBySide.h"
#include "engine/AnalogInput.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchsupport::SideBySide;

constexpr std::size_t block = 10000;
constexpr double samplesPerRound = 64e6;
// The signal the simulated driver renders fastest, so that its share of the path is least.
constexpr const benchramp::Ramp& ramp = benchramp::codeRamp;

struct Case {
    const char* figure;
    const char* goal;
    const char* device;
    int channels;
    std::size_t bufferScans;
};

std::size_t blocksPerRound(int channels) {
    return static_cast<std::size_t>(samplesPerRound / channels / static_cast<double>(block));
}

std::string channelList(const std::string& device, int channels) {
    return device + "/ai0:" + std::to_string(channels - 1);
}

// Throws when a block was out of step or the last one is wrong inside.
void checkRound(const benchramp::RampEnds& ends, const std::vector<double>& last, int channels) {
    if (!ends.inStep()) throw std::runtime_error("a scan was lost or repeated");
    benchramp::RampCheck full(channels, ramp);
    full.start(ramp.index(last[0]));
    full.check(last.data(), last.size());
    if (!full.sound()) throw std::runtime_error("a block's samples are wrong");
}

void check(int32 status, const char* what) {
    if (status < 0) {
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(status));
    }
}

// A running continuous task on the ramp channels, read in blocks; cleared at the end.
class BareAcquisition {
  public:
    BareAcquisition(const std::string& device, int channelCount, double rate)
        : channels(channelCount) {
        check(DAQmxCreateTask("", &task), "DAQmxCreateTask");
        check(DAQmxCreateAIVoltageChan(task, channelList(device, channels).c_str(), "",
                                       DAQmx_Val_RSE, -10, 10, DAQmx_Val_Volts, nullptr),
              "DAQmxCreateAIVoltageChan");
        check(
            DAQmxCfgSampClkTiming(task, "", rate, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 2 * block),
            "DAQmxCfgSampClkTiming");
        check(DAQmxStartTask(task), "DAQmxStartTask");
    }
    ~BareAcquisition() { DAQmxClearTask(task); }
    BareAcquisition(const BareAcquisition&) = delete;
    BareAcquisition& operator=(const BareAcquisition&) = delete;

    // Samples read per second over `blocks` blocks.
    double readBlocks(std::size_t blocks) {
        std::vector<double> data(block * static_cast<std::size_t>(channels));
        benchramp::RampEnds ends(channels, ramp);
        const auto begin = Clock::now();
        for (std::size_t b = 0; b < blocks; ++b) {
            int32 read = 0;
            check(DAQmxReadAnalogF64(task, static_cast<int32>(block), 10.0,
                                     DAQmx_Val_GroupByScanNumber, data.data(),
                                     static_cast<uInt32>(data.size()), &read, nullptr),
                  "DAQmxReadAnalogF64");
            ends.follow(data.data(), static_cast<std::size_t>(read));
        }
        const std::chrono::duration<double> took = Clock::now() - begin;
        checkRound(ends, data, channels);
        return static_cast<double>(blocks * data.size()) / took.count();
    }

  private:
    int channels;
    TaskHandle task = nullptr;
};

// The engine's analog input object on the ramp channels at the device's highest rate.
std::unique_ptr<daqengine::AnalogInput> engineInput(const Case& c) {
    auto ai = std::make_unique<daqengine::AnalogInput>("nidaqmx", c.device);
    ai->set("InputType", "SingleEnded");
    std::vector<long> indices;
    for (long channel = 0; channel < c.channels; ++channel) indices.push_back(channel);
    ai->addChannels(indices);
    ai->set("SampleRate", ai->propertyInfo("SampleRate").range->second);
    ai->set("SamplesPerTrigger", INFINITY);
    const double count = std::max(4.0, 4.0 * static_cast<double>(block / c.bufferScans));
    ai->set("BufferingConfig", daqengine::Value({static_cast<double>(c.bufferScans), count}));
    return ai;
}

// Samples per second of one acquisition of `blocks` getData blocks, from START.
double engineBlocks(daqengine::AnalogInput& ai, int channels, std::size_t blocks) {
    std::vector<double> data(block * static_cast<std::size_t>(channels));
    benchramp::RampEnds ends(channels, ramp);
    ai.start();
    const auto begin = Clock::now();
    for (std::size_t b = 0; b < blocks; ++b) {
        ai.getData(data.data(), block);
        ends.follow(data.data(), block);
    }
    const std::chrono::duration<double> took = Clock::now() - begin;
    ai.stop();
    checkRound(ends, data, channels);
    return static_cast<double>(blocks * data.size()) / took.count();
}

void compareOneDevice(const Case& c, int rounds) {
    auto ai = engineInput(c);
    const double rate = ai->get("SampleRate").number();
    const std::size_t blocks = blocksPerRound(c.channels);
    SideBySide({c.figure, "samples/s", c.goal, "engine", "driver"})
        .run(
            rounds, [&] { return engineBlocks(*ai, c.channels, blocks); },
            [&] { return BareAcquisition(c.device, c.channels, rate).readBlocks(blocks); });
}

// Runs `acquire(d)` for devices 0 to count - 1, one thread each, at once; the total samples per
// second.
template <typename Acquire>
double together(std::size_t count, Acquire acquire) {
    std::vector<double> rates(count);
    std::vector<std::exception_ptr> failures(count);
    std::vector<std::thread> threads;
    for (std::size_t d = 0; d < count; ++d) {
        threads.emplace_back([&, d] {
            try {
                rates[d] = acquire(d);
            } catch (...) {
                failures[d] = std::current_exception();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    double total = 0;
    for (std::size_t d = 0; d < count; ++d) {
        if (failures[d]) std::rethrow_exception(failures[d]);
        total += rates[d];
    }
    return total;
}

void compareFourDevices(int rounds) {
    const std::vector<std::string> devices = {"Dev1", "Dev2", "Dev3", "Dev4"};
    constexpr int channels = 8;
    const std::size_t blocks = blocksPerRound(channels) / 4;
    std::vector<std::unique_ptr<daqengine::AnalogInput>> inputs;
    for (const auto& device : devices) {
        inputs.push_back(engineInput({"", "", device.c_str(), channels, 1000}));
    }
    const double rate = inputs[0]->get("SampleRate").number();
    auto engine = [&](std::size_t count) {
        return together(count,
                        [&](std::size_t d) { return engineBlocks(*inputs[d], channels, blocks); });
    };
    auto bare = [&](std::size_t count) {
        return together(count, [&](std::size_t d) {
            return BareAcquisition(devices[d], channels, rate).readBlocks(blocks);
        });
    };
    SideBySide(
        {"AI engine, 4 devices at once / 1 device", "samples/s", "≥ 3.5", "4 devices", "1 device"})
        .run(
            rounds, [&] { return engine(4); }, [&] { return engine(1); });
    SideBySide({"AI driver, 4 devices at once / 1 device", "samples/s", "(driver alone)",
                "4 devices", "1 device"})
        .run(
            rounds, [&] { return bare(4); }, [&] { return bare(1); });
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    try {
        benchramp::loadRampSystem("unpaced",
                                  {{"Dev1", "PCIe-6351", 16},
                                   {"Dev2", "PCIe-6351", 16},
                                   {"Dev3", "PCIe-6351", 16},
                                   {"Dev4", "PCIe-6351", 16},
                                   {"Dev5", "PCIe-6363", 32}},
                                  ramp);
        orvandeltest::registerOrvandel();
        for (const Case& c : {
                 Case{"AI engine / driver, 8 ch, 1000-scan buffers", "≥ 0.5", "Dev1", 8, 1000},
                 Case{"AI engine / driver, 1 ch, 100-scan buffers", "≥ 0.3", "Dev1", 1, 100},
                 Case{"AI engine / driver, 8 ch, 100-scan buffers", "≥ 0.3", "Dev1", 8, 100},
                 Case{"AI engine / driver, 32 ch, 100-scan buffers", "≥ 0.3", "Dev5", 32, 100},
             }) {
            compareOneDevice(c, rounds);
        }
        compareFourDevices(rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_orvandel_ai: %s\n", error.what());
        return 1;
    }
    return 0;
}
