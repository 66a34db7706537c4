// `vxdaq acquire` straight to HDF5, in process, against fwrite of the same bytes in the blocks
// the acquisition writes, side by side: 8 ramp channels of the simulated PCIe-6351 on the
// unpaced clock, so the driver delivers as fast as it is read. Each round writes a new file and
// fsyncs it before the clock stops, so that neither side ends in the page cache; the files are
// removed after each round. The HDF5 file is read back and every sample checked against the
// ramp, the fwrite file's size checked, both outside the timed part. The first argument is the
// number of rounds (default 9).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "RampCheck.h"
#include "RampSystem.h"
#include "SideBySide.h"
#include "com/Registry.h"
#include "engine/AdaptorRegistry.h"
#include "vxdaq/Acquisition.h"
#include "vxdaq/ScanSource.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int channels = 8;
constexpr double scans = 1.0e6;
constexpr double rate = 125000;
constexpr const benchramp::Ramp& ramp = benchramp::codeRamp;

// A folder of this process's own, removed at the end.
class Scratch {
  public:
    Scratch()
        : dir(std::filesystem::temp_directory_path() /
              ("bench-vxdaq-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::filesystem::path operator/(const char* name) const { return dir / name; }

  private:
    std::filesystem::path dir;
};

void flushToDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    const int synced = ::fsync(fd);
    ::close(fd);
    if (synced != 0) throw std::runtime_error("cannot fsync " + path.string());
}

double scansPerSecond(Clock::time_point begin) {
    const std::chrono::duration<double> took = Clock::now() - begin;
    return scans / took.count();
}

vxdaq::AcquireOptions options(const std::filesystem::path& out) {
    vxdaq::AcquireOptions o;
    o.adaptor = "nidaqmx";
    o.device = "Dev1";
    for (long c = 0; c < channels; ++c) o.channels.push_back(c);
    o.rate = rate;
    o.samples = scans;
    o.range = std::make_pair(-10.0, 10.0);
    o.inputType = "SingleEnded";
    o.out = out;
    return o;
}

void checkHdf5(const std::filesystem::path& path) {
    const vxdaq::Scans read = vxdaq::readScans(path);
    benchramp::RampCheck check(channels, ramp);
    check.check(read.values.data(), read.values.size());
    if (read.channels != channels || check.scans() != static_cast<std::uint64_t>(scans) ||
        !check.sound()) {
        throw std::runtime_error("the HDF5 file does not hold the ramp's scans");
    }
}

double acquireToHdf5(const std::filesystem::path& path) {
    vxdaq::Console quiet(stderr, false);
    vxdaq::InterruptFlag interrupt;
    const auto begin = Clock::now();
    vxdaq::Acquisition acquisition(options(path), quiet);
    const auto result = acquisition.run(interrupt);
    if (!result.failure.empty()) throw std::runtime_error(result.failure);
    flushToDisk(path);
    const double rateSeen = scansPerSecond(begin);
    checkHdf5(path);
    std::filesystem::remove(path);
    return rateSeen;
}

// The blocks the acquisition hands its sink: 0.05 s of scans.
double fwriteSameBytes(const std::filesystem::path& path) {
    const auto block = static_cast<std::size_t>(rate * 0.05);
    std::vector<double> data(block * channels, 1.0);
    const auto begin = Clock::now();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot create " + path.string());
    std::size_t written = 0;
    for (std::size_t done = 0; done < static_cast<std::size_t>(scans); done += block) {
        written += std::fwrite(data.data(), sizeof(double) * channels, block, out);
    }
    std::fclose(out);
    flushToDisk(path);
    const double rateSeen = scansPerSecond(begin);
    if (written != static_cast<std::size_t>(scans) ||
        std::filesystem::file_size(path) != written * sizeof(double) * channels) {
        throw std::runtime_error("fwrite wrote fewer bytes");
    }
    std::filesystem::remove(path);
    return rateSeen;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    try {
        const Scratch scratch;
        benchramp::loadRampSystem("unpaced", {{"Dev1", "PCIe-6351", channels}}, ramp);
        daqcom::setRegistryPath((scratch / "registry.json").string());
        daqengine::AdaptorRegistry::registerModule(ORVANDEL_MODULE);
        benchsupport::SideBySide(
            {"vxdaq acquire to HDF5 / fwrite, 8 ch, fsync", "scans/s", "≥ 0.7", "HDF5", "fwrite"})
            .run(
                rounds, [&] { return acquireToHdf5(scratch / "bench.h5"); },
                [&] { return fwriteSameBytes(scratch / "bench.raw"); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_vxdaq: %s\n", error.what());
        return 1;
    }
    return 0;
}
