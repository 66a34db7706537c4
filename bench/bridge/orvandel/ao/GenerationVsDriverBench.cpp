// A finite generation on 2 channels of the simulated PCIe-6351 through the engine's user API and
// orvandel.so (putData of the whole waveform, START, wait for the end), against the bare driver
// (DAQmxWriteAnalogF64 of the same waveform into a finite task in engine-buffer blocks, start,
// wait until done), side by side in one process on the unpaced clock: samples per second from
// the first call to the end.
// Both must leave each channel at the waveform's last value, and the engine must report every
// scan output. The first argument is the number of rounds (default 15).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "NIDAQmx.h"
#include "OrvandelTestSupport.h"
#include "SideBySide.h"
#include "daqmxsim/Simulator.h"
#include "engine/AnalogOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int channels = 2;
constexpr int scansPerBuffer = 1000;
constexpr std::int64_t scans = 5'000'000;
constexpr double rate = 2e6;

// A sine on each channel, the second a quarter period behind the first.
std::vector<double> sines() {
    std::vector<double> data;
    data.reserve(static_cast<std::size_t>(scans * channels));
    for (std::int64_t scan = 0; scan < scans; ++scan) {
        const double phase = 2 * M_PI * static_cast<double>(scan % 500) / 500;
        data.push_back(4 * std::sin(phase));
        data.push_back(4 * std::cos(phase));
    }
    return data;
}

void check(int32 status, const char* what) {
    if (status < 0) {
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(status));
    }
}

// Throws unless every channel holds the waveform's last value, to the converter's resolution.
void checkLastValues(const std::vector<double>& data) {
    for (int channel = 0; channel < channels; ++channel) {
        const std::string name = "Dev1/ao" + std::to_string(channel);
        double value = 0;
        check(DAQmxSimGetAOValue(name.c_str(), &value), "DAQmxSimGetAOValue");
        const double expected = data[data.size() - channels + static_cast<std::size_t>(channel)];
        if (std::abs(value - expected) > 1e-3) {
            throw std::runtime_error(name + " holds " + std::to_string(value) + ", not " +
                                     std::to_string(expected));
        }
    }
}

double samplesPerSecond(Clock::time_point begin) {
    const std::chrono::duration<double> took = Clock::now() - begin;
    return static_cast<double>(scans * channels) / took.count();
}

double throughTheEngine(daqengine::AnalogOutput& ao, const std::vector<double>& data) {
    const auto begin = Clock::now();
    ao.putData(data);
    ao.start();
    if (!ao.wait(INFINITY)) throw std::runtime_error("the generation did not end");
    const double samples = samplesPerSecond(begin);
    if (ao.get("SamplesOutput").number() != static_cast<double>(scans)) {
        throw std::runtime_error("the engine did not output every scan");
    }
    checkLastValues(data);
    return samples;
}

// As the adaptor feeds the driver: regeneration off, an output buffer of eight engine buffers,
// written one engine buffer at a time (a write waits for room), the first eight before the
// start.
double bareDriver(const std::vector<double>& data) {
    TaskHandle task = nullptr;
    check(DAQmxCreateTask("", &task), "DAQmxCreateTask");
    const auto begin = Clock::now();
    check(DAQmxCreateAOVoltageChan(task, "Dev1/ao0:1", "", -10, 10, DAQmx_Val_Volts, nullptr),
          "DAQmxCreateAOVoltageChan");
    check(DAQmxSetWriteRegenMode(task, DAQmx_Val_DoNotAllowRegen), "DAQmxSetWriteRegenMode");
    check(DAQmxCfgSampClkTiming(task, "", rate, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps,
                                static_cast<uInt64>(scans)),
          "DAQmxCfgSampClkTiming");
    check(DAQmxSetBufOutputBufSize(task, 8 * scansPerBuffer), "DAQmxSetBufOutputBufSize");
    std::int64_t written = 0;
    for (std::int64_t block = 0; block * scansPerBuffer < scans; ++block) {
        if (block == 8) check(DAQmxStartTask(task), "DAQmxStartTask");
        int32 done = 0;
        check(DAQmxWriteAnalogF64(task, scansPerBuffer, false, 10.0, DAQmx_Val_GroupByScanNumber,
                                  data.data() + block * scansPerBuffer * channels, &done, nullptr),
              "DAQmxWriteAnalogF64");
        written += done;
    }
    check(DAQmxWaitUntilTaskDone(task, 10.0), "DAQmxWaitUntilTaskDone");
    const double samples = samplesPerSecond(begin);
    DAQmxClearTask(task);
    if (written != scans) throw std::runtime_error("the driver took fewer scans");
    checkLastValues(data);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    try {
        orvandeltest::registerOrvandel();
        if (DAQmxSimLoadSystemJson(R"({"devices":[{"name":"Dev1","productType":"PCIe-6351"}],)"
                                   R"("clock":{"mode":"unpaced"}})") < 0) {
            throw std::runtime_error("the simulator refused the system");
        }
        const std::vector<double> data = sines();
        daqengine::AnalogOutput ao("nidaqmx", "Dev1");
        ao.addChannels({0, 1});
        ao.set("SampleRate", rate);
        ao.set("BufferingConfig", {scansPerBuffer, 30});
        benchsupport::SideBySide({"AO engine / driver, 2 ch, 1000-scan buffers", "samples/s",
                                  "≥ 0.85", "engine", "driver"})
            .run(
                rounds, [&] { return throughTheEngine(ao, data); },
                [&] { return bareDriver(data); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_orvandel_ao: %s\n", error.what());
        return 1;
    }
    return 0;
}
