// The adaptor's acquisition worker alone: a continuous acquisition of 8 ramp channels at the
// simulated PCIe-6351's highest rate into 1000-sample engine buffers, on the simulated driver's
// unpaced clock, against a plain memcpy of the same bytes. The engine here is the test engine,
// which hands the worker recycled buffers and copies nothing out of them, so the rate is far
// above what a user sees (bench_orvandel_ai measures that, through the real engine). Every
// buffer's ends must follow the ramp. All report data points (samples) per second. The driver's
// reads alone show how much of the acquisition's time is the simulated driver's. With 10-scan
// buffers the time per buffer ("buffer") of the acquisition less that of the driver's reads
// alone is the adaptor's fixed cost per engine buffer.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "RampEnds.h"
#include "RampSystem.h"
#include "TestEngine.h"
#include "daqmxsim/Simulator.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/mxDevice.h"

namespace {

constexpr int channels = 8;
constexpr int buffersPerRun = 10000;

std::int64_t pointsPerRun(int bufferSize) {
    return std::int64_t{buffersPerRun} * bufferSize * channels;
}

// Seconds per engine buffer.
void countBuffers(benchmark::State& state) {
    state.counters["buffer"] =
        benchmark::Counter(static_cast<double>(buffersPerRun * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

constexpr const benchramp::Ramp& ramp = benchramp::codeRamp;

void loadRampSystem() {
    benchramp::loadRampSystem("unpaced", {{"Dev1", "PCIe-6351", channels}}, ramp);
}

// The test engine, with the ends of every buffer it gets followed along the ramp; on the
// worker's thread.
class FollowingEngine : public daqtest::TestEngine {
  public:
    void putBuffer(tagBUFFER* buffer) override {
        ends.follow(static_cast<const double*>(buffer->ptr),
                    static_cast<std::size_t>(buffer->ValidPoints / channels));
        TestEngine::putBuffer(buffer);
    }
    benchramp::RampEnds ends{channels, ramp};
};

const char* logLabel() {
    return nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off";
}

void AcquisitionIntoEngineBuffers(benchmark::State& state) {
    const int bufferSize = static_cast<int>(state.range(0));
    loadRampSystem();
    // Continuous, into recycled buffers whose contents are counted, not kept.
    FollowingEngine engine;
    engine.set("SamplesPerTrigger", daqtest::TestEngine::infinite);
    engine.setLong("BufferSize", bufferSize);
    engine.keepReceivedData(false);
    nidaqmxadaptor::mxDevice device("Dev1", "PCIe-6351");
    device.convRateSettable = true;
    nidaqmxadaptor::NidaqmxAnalogInput subsystem(&engine, &device);
    for (int channel = 0; channel < channels; ++channel) {
        engine.addChannel(subsystem, channel);
    }
    engine.makeBuffers(8, channels);
    engine.setSampleRate(engine.getMaxSampleRate());
    state.SetLabel(std::string(logLabel()) + ", " +
                   std::to_string(static_cast<int>(engine.getSampleRate())) + " S/s per channel");

    std::size_t runs = 0;
    for (auto _ : state) {
        engine.flagLastBuffer(buffersPerRun - 1);
        engine.ends.restart();
        subsystem.start();
        subsystem.trigger();
        engine.waitFor(daqtest::EngineEvent::Kind::stop, ++runs);
    }
    const auto errors = engine.events(daqtest::EngineEvent::Kind::error);
    if (!errors.empty()) {
        std::fprintf(stderr, "acquisition error: %s\n", errors.front().message.c_str());
        state.SkipWithError("the acquisition reported an error");
    } else if (engine.receivedPoints() != pointsPerRun(bufferSize) * state.iterations() ||
               !engine.ends.inStep()) {
        state.SkipWithError("the acquisition lost data");
    }
    countBuffers(state);
    state.SetItemsProcessed(engine.receivedPoints());
    state.SetBytesProcessed(engine.receivedPoints() * static_cast<std::int64_t>(sizeof(double)));
}
BENCHMARK(AcquisitionIntoEngineBuffers)
    ->Arg(1000)
    ->Arg(10)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The simulated driver's own share: the same reads, straight from the C API, without the adaptor.
void DriverReadsAlone(benchmark::State& state) {
    const int bufferSize = static_cast<int>(state.range(0));
    loadRampSystem();
    TaskHandle task = nullptr;
    DAQmxCreateTask("bench", &task);
    for (int channel = 0; channel < channels; ++channel) {
        const std::string name = "Dev1/ai" + std::to_string(channel);
        DAQmxCreateAIVoltageChan(task, name.c_str(), nullptr, DAQmx_Val_Diff, -10.0, 10.0,
                                 DAQmx_Val_Volts, nullptr);
    }
    DAQmxCfgSampClkTiming(task, "", 125000.0, DAQmx_Val_Rising, DAQmx_Val_ContSamps,
                          20 * bufferSize);
    if (DAQmxStartTask(task) < 0) {
        state.SkipWithError("the simulator refused the task");
    }
    std::vector<std::vector<double>> ring(
        8, std::vector<double>(static_cast<std::size_t>(bufferSize) * channels));
    int32 read = 0;
    for (auto _ : state) {
        for (int run = 0; run < buffersPerRun; ++run) {
            std::vector<double>& buffer = ring[run % ring.size()];
            DAQmxReadAnalogF64(task, bufferSize, 0.1, DAQmx_Val_GroupByScanNumber, buffer.data(),
                               static_cast<uInt32>(buffer.size()), &read, nullptr);
            benchmark::ClobberMemory();
        }
    }
    DAQmxClearTask(task);
    countBuffers(state);
    state.SetItemsProcessed(pointsPerRun(bufferSize) * state.iterations());
    state.SetBytesProcessed(pointsPerRun(bufferSize) * static_cast<std::int64_t>(sizeof(double)) *
                            state.iterations());
}
BENCHMARK(DriverReadsAlone)->Arg(1000)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void MemcpyOfTheSameBytes(benchmark::State& state) {
    constexpr int bufferSize = 1000;
    const std::size_t points = std::size_t{bufferSize} * channels;
    std::vector<double> source(points);
    for (std::size_t i = 0; i < points; ++i) {
        source[i] = static_cast<double>(i);
    }
    std::vector<std::vector<double>> ring(8, std::vector<double>(points));
    for (auto _ : state) {
        for (int buffer = 0; buffer < buffersPerRun; ++buffer) {
            std::memcpy(ring[buffer % ring.size()].data(), source.data(), points * sizeof(double));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(pointsPerRun(bufferSize) * state.iterations());
    state.SetBytesProcessed(pointsPerRun(bufferSize) * static_cast<std::int64_t>(sizeof(double)) *
                            state.iterations());
}
BENCHMARK(MemcpyOfTheSameBytes)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
