// A TDMS-logged acquisition (log and read, reading the codes) against fwrite of the same bytes
// in the same blocks, side by side in one process: 8 channels of the simulated PCIe-6351
// carrying the code ramp on the unpaced clock, read `block` scans at a time, each read logged
// as one segment. Each round writes a new file and fsyncs it before the clock
// stops. The log is read back outside the timed part: every segment's interleaved int16 codes
// must continue the ramp scan by scan on every channel, with nothing lost or repeated. The
// first argument is the number of rounds (default 9).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "NIDAQmx.h"
#include "RampSystem.h"
#include "SideBySide.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int channels = 8;
constexpr uint64_t block = 20000;
constexpr uint64_t scans = 50 * block;
constexpr double megabyte = 1e6;

void check(int32 status, const char* what) {
    if (status >= 0) return;
    char text[2048] = {};
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
}

void flushToDisk(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    const int synced = ::fsync(fd);
    ::close(fd);
    if (synced != 0) throw std::runtime_error("cannot fsync " + path.string());
}

double megabytesPerSecond(uint64_t bytes, Clock::time_point begin) {
    const std::chrono::duration<double> took = Clock::now() - begin;
    return static_cast<double>(bytes) / megabyte / took.count();
}

// The interleaved int16 scans of every data segment of a TDMS file.
std::vector<int16_t> loggedCodes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> codes;
    size_t at = 0;
    while (at + 28 <= bytes.size()) {
        uint32_t toc = 0;
        uint64_t next = 0, meta = 0;
        std::memcpy(&toc, bytes.data() + at + 4, 4);
        std::memcpy(&next, bytes.data() + at + 12, 8);
        std::memcpy(&meta, bytes.data() + at + 20, 8);
        if (bytes.compare(at, 4, "TDSm") != 0 || at + 28 + next > bytes.size())
            throw std::runtime_error("the log's segments do not follow each other");
        if (toc & (1u << 3)) {
            const size_t first = codes.size();
            codes.resize(first + (next - meta) / sizeof(int16_t));
            std::memcpy(codes.data() + first, bytes.data() + at + 28 + meta, next - meta);
        }
        at += 28 + next;
    }
    if (at != bytes.size()) throw std::runtime_error("the log ends inside a segment");
    return codes;
}

// Every scan one code on from the one before, channel c 1000 codes on from channel 0.
void checkRamp(const std::vector<int16_t>& codes, uint64_t atLeast) {
    const uint64_t logged = codes.size() / channels;
    if (logged < atLeast || codes.size() % channels != 0)
        throw std::runtime_error("the log holds " + std::to_string(logged) + " scans");
    for (uint64_t s = 0; s < logged; ++s)
        for (int c = 0; c < channels; ++c) {
            const auto code = static_cast<uint16_t>(codes[s * channels + c]);
            const auto expected = static_cast<uint16_t>(codes[0] + s + 1000u * c);
            if (code != expected)
                throw std::runtime_error("scan " + std::to_string(s) + " channel " +
                                         std::to_string(c) + " breaks the ramp");
        }
}

// One logged run of `scans`; the rate at which the log took them.
double logAcquisition(const fs::path& path) {
    TaskHandle task = nullptr;
    check(DAQmxCreateTask("", &task), "create");
    const auto begin = Clock::now();
    check(DAQmxCreateAIVoltageChan(task, "Dev1/ai0:7", "", DAQmx_Val_RSE, -10, 10, DAQmx_Val_Volts,
                                   nullptr),
          "channels");
    check(DAQmxCfgSampClkTiming(task, "", 125000, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, scans),
          "timing");
    check(DAQmxConfigureLogging(task, path.c_str(), DAQmx_Val_LogAndRead, "bench",
                                DAQmx_Val_CreateOrReplace),
          "logging");
    check(DAQmxStartTask(task), "start");
    std::vector<int16> read(block * channels);
    for (uint64_t done = 0; done < scans; done += block) {
        int32 got = 0;
        check(DAQmxReadBinaryI16(task, static_cast<int32>(block), 10.0, DAQmx_Val_GroupByScanNumber,
                                 read.data(), static_cast<uInt32>(read.size()), &got, nullptr),
              "read");
        if (static_cast<uint64_t>(got) != block) throw std::runtime_error("a short read");
    }
    check(DAQmxStopTask(task), "stop");
    check(DAQmxClearTask(task), "clear");
    flushToDisk(path);
    const auto codes = loggedCodes(path);
    const double rate = megabytesPerSecond(codes.size() * sizeof(int16_t), begin);
    checkRamp(codes, scans);
    fs::remove(path);
    fs::remove(path.string() + "_index");
    return rate;
}

double fwriteSameBytes(const fs::path& path) {
    std::vector<int16_t> data(block * channels, 1);
    const auto begin = Clock::now();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot create " + path.string());
    uint64_t written = 0;
    for (uint64_t done = 0; done < scans; done += block)
        written += std::fwrite(data.data(), sizeof(int16_t) * channels, block, out);
    std::fclose(out);
    flushToDisk(path);
    const uint64_t bytes = written * sizeof(int16_t) * channels;
    const double rate = megabytesPerSecond(bytes, begin);
    if (written != scans || fs::file_size(path) != bytes)
        throw std::runtime_error("fwrite wrote fewer bytes");
    fs::remove(path);
    return rate;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const fs::path dir = fs::temp_directory_path() / ("bench-logging-" + std::to_string(getpid()));
    try {
        fs::create_directories(dir);
        benchramp::loadRampSystem("unpaced", {{"Dev1", "PCIe-6351", channels}},
                                  benchramp::codeRamp);
        benchsupport::SideBySide({"TDMS-logged acquisition / fwrite, 8 ch int16, fsync", "MB/s",
                                  "≥ 0.5", "logged", "fwrite"})
            .run(
                rounds, [&] { return logAcquisition(dir / "bench.tdms"); },
                [&] { return fwriteSameBytes(dir / "bench.raw"); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_daqmx_logging: %s\n", error.what());
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        return 1;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
