// A generation of 2 channels from 1000-scan engine buffers into the simulated PCIe-6351, on the
// unpaced clock with regeneration off, against a plain memcpy of the same bytes: the run's data
// copied once from where it is queued to another place, as the engine buffers carry it from the
// queue into the driver. All report data points (samples) per second moved; the generation
// writes straight from the engine's buffers into the driver. The driver's writes alone show how
// much of the time is the simulated driver's; the memcpy of one engine buffer again and again
// (in the cache) is the ceiling no data path reaches.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "NIDAQmx.h"
#include "TestOutputEngine.h"
#include "daqmxsim/Simulator.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxAnalogOutput.h"
#include "nidaqmx/mxDevice.h"

namespace {

constexpr int channels = 2;
constexpr int bufferSize = 1000;
constexpr int buffersPerRun = 2000;
constexpr std::int64_t pointsPerRun = std::int64_t{buffersPerRun} * bufferSize * channels;

void loadSystem() {
    if (DAQmxSimLoadSystemJson(
            R"({"devices":[{"name":"Dev1","productType":"PCIe-6351"}],"clock":{"mode":"unpaced"}})") <
        0) {
        throw std::runtime_error("the simulator refused the system");
    }
}

std::vector<double> wave(std::int64_t points) {
    std::vector<double> data(static_cast<std::size_t>(points));
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<double>(i % 2000) / 200.0 - 5.0;
    }
    return data;
}

void GenerationFromEngineBuffers(benchmark::State& state) {
    loadSystem();
    daqtest::TestOutputEngine engine;
    engine.setLong("BufferSize", bufferSize);
    engine.set("SampleRate", 1e6);
    engine.outputQueue().keepData(false);
    nidaqmxadaptor::mxDevice device("Dev1", "PCIe-6351");
    device.productCategory = DAQmx_Val_XSeriesDAQ;
    nidaqmxadaptor::NidaqmxAnalogOutput subsystem(&engine, &device, {2.86e6});
    for (int channel = 0; channel < channels; ++channel) {
        engine.addChannel(subsystem, channel);
    }
    engine.makeBuffers(4);
    const std::vector<double> data = wave(pointsPerRun);
    state.SetLabel(nidaqmxadaptor::debugLog().isWriting() ? "logging to file" : "logging off");

    std::size_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.outputQueue().clear();
        engine.putData(data);
        state.ResumeTiming();
        subsystem.start();
        subsystem.trigger();
        engine.waitFor(daqtest::EngineEvent::Kind::stop, ++runs);
    }
    state.SetItemsProcessed(state.iterations() * pointsPerRun);
    subsystem.close();
}

void DriverWritesAlone(benchmark::State& state) {
    loadSystem();
    TaskHandle task = nullptr;
    DAQmxCreateTask("", &task);
    DAQmxCreateAOVoltageChan(task, "Dev1/ao0:1", "", -10, 10, DAQmx_Val_Volts, nullptr);
    DAQmxSetBufOutputBufSize(task, 8 * bufferSize);
    DAQmxSetWriteRegenMode(task, DAQmx_Val_DoNotAllowRegen);
    DAQmxCfgSampClkTiming(task, "", 1e6, DAQmx_Val_Rising, DAQmx_Val_ContSamps, 1000);
    const std::vector<double> data = wave(std::int64_t{bufferSize} * channels);
    int32 written = 0;
    DAQmxWriteAnalogF64(task, bufferSize, 1, 1.0, DAQmx_Val_GroupByScanNumber, data.data(),
                        &written, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < buffersPerRun; ++i) {
            DAQmxWriteAnalogF64(task, bufferSize, 0, 1.0, DAQmx_Val_GroupByScanNumber, data.data(),
                                &written, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * pointsPerRun);
    DAQmxClearTask(task);
}

void MemcpyOfTheSameBytes(benchmark::State& state) {
    const std::vector<double> from = wave(pointsPerRun);
    std::vector<double> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(double));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pointsPerRun);
}

void MemcpyOfOneBufferInTheCache(benchmark::State& state) {
    const std::vector<double> from = wave(std::int64_t{bufferSize} * channels);
    std::vector<double> to(from.size());
    for (auto _ : state) {
        for (int i = 0; i < buffersPerRun; ++i) {
            std::memcpy(to.data(), from.data(), from.size() * sizeof(double));
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * pointsPerRun);
}

BENCHMARK(GenerationFromEngineBuffers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DriverWritesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MemcpyOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MemcpyOfOneBufferInTheCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
