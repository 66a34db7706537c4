// `vxdaq acquire` straight to HDF5, in process: 8 ramp channels of the simulated PCIe-6351 on
// the unpaced clock, so the driver delivers as fast as it is read. Against it, the same
// acquisition into a sink that only fwrites the scans, and a plain fwrite of the same bytes.
// All report scans per second; the goal is HDF5 at least half as fast as the fwrite sink.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "com/Registry.h"
#include "daqmxsim/Simulator.h"
#include "engine/AdaptorRegistry.h"
#include "vxdaq/Acquisition.h"

namespace {

constexpr int kChannels = 8;
constexpr double kScans = 2.0e6;
constexpr double kRate = 125000;

std::filesystem::path scratch() {
    static const auto dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("bench-vxdaq-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void prepare() {
    static const bool ready = [] {
        std::ostringstream system;
        system
            << R"({"clock":{"mode":"unpaced"},"devices":[{"name":"Dev1","productType":"PCIe-6351","signals":{)";
        for (int c = 0; c < kChannels; ++c)
            system << (c ? "," : "") << "\"ai" << c << R"(":{"type":"ramp"})";
        system << "}}]}";
        if (DAQmxSimLoadSystemJson(system.str().c_str()) < 0)
            throw std::runtime_error("the simulator refused the system");
        daqcom::setRegistryPath((scratch() / "registry.json").string());
        daqengine::AdaptorRegistry::registerModule(ORVANDEL_MODULE);
        return true;
    }();
    (void)ready;
}

// The scans as they are, in one binary file.
class FwriteSink : public vxdaq::ScanSink {
  public:
    FwriteSink(const std::filesystem::path& path, std::size_t channels)
        : out_(std::fopen(path.c_str(), "wb")), channels_(channels) {}
    ~FwriteSink() override {
        if (out_) std::fclose(out_);
    }
    void write(const double* scans, std::size_t count) override {
        std::fwrite(scans, sizeof(double) * channels_, count, out_);
        written_ += count;
    }
    void finish(const std::vector<vxdaq::TriggerMark>&, const std::string&) override {
        std::fclose(out_);
        out_ = nullptr;
    }
    std::uint64_t scansWritten() const override { return written_; }

  private:
    std::FILE* out_;
    std::size_t channels_;
    std::uint64_t written_ = 0;
};

vxdaq::AcquireOptions options(const char* file) {
    vxdaq::AcquireOptions o;
    o.adaptor = "nidaqmx";
    o.device = "Dev1";
    for (long c = 0; c < kChannels; ++c) o.channels.push_back(c);
    o.rate = kRate;
    o.samples = kScans;
    o.out = scratch() / file;
    return o;
}

void runAcquisition(benchmark::State& state, const char* file,
                    vxdaq::Acquisition::SinkFactory sinks) {
    prepare();
    vxdaq::Console quiet(stderr, false);
    vxdaq::InterruptFlag interrupt;
    std::uint64_t scans = 0;
    for (auto _ : state) {
        vxdaq::Acquisition acquisition(options(file), quiet, sinks);
        const auto result = acquisition.run(interrupt);
        if (!result.failure.empty()) state.SkipWithError(result.failure.c_str());
        scans += result.scans;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(scans));
    state.counters["scans/s"] =
        benchmark::Counter(static_cast<double>(scans), benchmark::Counter::kIsRate);
}

void BM_AcquireToHdf5(benchmark::State& state) {
    runAcquisition(state, "bench.h5", vxdaq::openSink);
}

void BM_AcquireToFwriteSink(benchmark::State& state) {
    runAcquisition(state, "bench.raw",
                   [](const std::filesystem::path& path, const vxdaq::AcquisitionInfo& info) {
                       return std::make_unique<FwriteSink>(path, info.channels.size());
                   });
}

// The bytes of the acquisition, in the blocks the acquisition writes (0.4 s of scans).
void BM_FwriteSameBytes(benchmark::State& state) {
    const std::size_t block = static_cast<std::size_t>(kRate * 0.05) * 8;
    std::vector<double> data(block * kChannels, 1.0);
    std::uint64_t scans = 0;
    for (auto _ : state) {
        std::FILE* out = std::fopen((scratch() / "bench.fwrite").c_str(), "wb");
        for (std::size_t done = 0; done < static_cast<std::size_t>(kScans); done += block)
            std::fwrite(data.data(), sizeof(double) * kChannels, block, out);
        std::fclose(out);
        scans += static_cast<std::uint64_t>(kScans);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(scans));
    state.counters["scans/s"] =
        benchmark::Counter(static_cast<double>(scans), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AcquireToHdf5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AcquireToFwriteSink)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The files are hundreds of megabytes.
    std::error_code ignored;
    std::filesystem::remove_all(scratch(), ignored);
    return 0;
}
