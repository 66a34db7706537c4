// Continuous acquisitions on the simulator's real-time clock with small engine buffers: one
// channel at 1 MS/s in 100-scan buffers, and eight channels at the PCIe-6351's highest rate in
// 10-scan buffers. Each runs for the given seconds (default 60); every ramp sample is checked
// as the engine gets it. Prints the samples, lost and duplicated scans, errors, and the
// process's CPU share while the run lasts, which is the worker's (the main thread sleeps), as
// min / median / max of its one-second shares.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "CheckingEngine.h"
#include "RampSystem.h"
#include "SideBySide.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/mxDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

using benchramp::CheckingEngine;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CPU share of each whole second of `seconds`, and of the part second left.
std::vector<double> cpuSharesOver(double seconds) {
    std::vector<double> shares;
    for (double left = seconds; left > 0; left -= 1.0) {
        const double span = left < 1.0 ? left : 1.0;
        const double cpuBefore = cpuSeconds();
        const Clock::time_point begin = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(span));
        const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
        shares.push_back((cpuSeconds() - cpuBefore) / wall);
    }
    return shares;
}

struct Case {
    const char* name;
    int channels;
    double rate;  // 0: the device's highest for the channels
    int bufferSize;
    const char* goal;
};

bool run(const Case& c, double seconds) {
    CheckingEngine engine(c.channels);
    engine.set("SamplesPerTrigger", daqtest::TestEngine::infinite);
    engine.setLong("BufferSize", c.bufferSize);
    engine.keepReceivedData(false);
    nidaqmxadaptor::mxDevice device("Dev1", "PCIe-6351");
    device.convRateSettable = true;
    nidaqmxadaptor::NidaqmxAnalogInput subsystem(&engine, &device);
    for (int channel = 0; channel < c.channels; ++channel) {
        engine.addChannel(subsystem, channel);
    }
    engine.makeBuffers(64, c.channels);
    engine.setSampleRate(c.rate > 0 ? c.rate : engine.getMaxSampleRate());

    const Clock::time_point begin = Clock::now();
    subsystem.start();
    subsystem.trigger();
    const benchsupport::Spread cpu = benchsupport::spreadOf(cpuSharesOver(seconds));
    subsystem.stop();
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();

    const auto errors = engine.events(daqtest::EngineEvent::Kind::error);
    const std::uint64_t scans = engine.ramp.scans();
    const double rate = engine.getSampleRate();
    std::printf("%s: %d ch at %.0f S/s, %d-scan buffers, %.1f s\n", c.name, c.channels, rate,
                c.bufferSize, wall);
    std::printf(
        "  scans %llu (%.4f of the clock's), buffers %llu, lost %llu, duplicated %llu, "
        "torn %llu, errors %zu\n",
        static_cast<unsigned long long>(scans), static_cast<double>(scans) / (rate * wall),
        static_cast<unsigned long long>(scans / static_cast<std::uint64_t>(c.bufferSize)),
        static_cast<unsigned long long>(engine.ramp.lost()),
        static_cast<unsigned long long>(engine.ramp.duplicated()),
        static_cast<unsigned long long>(engine.ramp.torn()), errors.size());
    for (const auto& error : errors) {
        std::printf("  error at %llu: %s\n", static_cast<unsigned long long>(error.sample),
                    error.message.c_str());
    }
    std::printf("  worker CPU share of one core, each second: %s\n",
                benchsupport::describe(cpu, 3).c_str());
    benchsupport::printRatioLine(std::string("worker CPU share, ") + c.name, cpu, c.goal);
    return errors.empty() && engine.ramp.lost() == 0 && engine.ramp.duplicated() == 0 &&
           engine.ramp.torn() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    benchramp::loadRampSystem("realtime");
    bool sound = true;
    for (const Case& c : {Case{"1 ch at 1 MS/s, 100-scan buffers", 1, 1e6, 100, "≤ 0.04"},
                          Case{"8 ch at the highest rate, 10-scan buffers", 8, 0, 10, "-"}}) {
        sound = run(c, seconds) && sound;
    }
    return sound ? 0 : 1;
}
