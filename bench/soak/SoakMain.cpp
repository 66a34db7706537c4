// Soak of the adaptor's background threads: for the given seconds (default 60), sessions of
// background acquisitions (60 % of the time), then of background generations through the
// adaptor's subsystem (20 %) and through the engine's user API and orvandel.so (10 %), on the
// simulator's real-time clock, each run stopped from another thread at a random time or ending
// by itself; then (10 %) two devices on two threads through the engine and orvandel.so, each
// thread reading back on wired inputs what it puts out. Meanwhile every driver call fails at the
// given rate (default 1e-4) with a status that changes from session to session. Acquired ramps
// are checked scan by scan. Prints, per kind, runs, samples, lost and duplicated samples, faults
// injected against errors reported, missing and slow stops, and the resident memory before and
// after; exits 1 when a run lost or duplicated samples outside a reported error, got no stop or
// a wrong stop count, a value read back wrong, or a fault went unreported.
//
//   bench_soak [seconds] [fault rate] [seed]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "AcquisitionSoak.h"
#include "EngineGenerationSoak.h"
#include "GenerationSoak.h"
#include "RampSystem.h"
#include "RunFaults.h"
#include "SoakTally.h"
#include "TwoDeviceSoak.h"
#include "daqmxsim/Simulator.h"

namespace {

using Clock = std::chrono::steady_clock;

// The statuses random faults answer, one per session: the driver's own failures, and faults
// that throw inside the driver as its bugs would.
constexpr int32 faultStatuses[] = {
    -201003,  // the device cannot be accessed
    -200279,  // samples no longer available (overflow)
    -50103,   // the resource is reserved
    DAQmxSim_Fault_ThrowOutOfRange,
    DAQmxSim_Fault_ThrowBadAlloc,
};

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

struct Phase {
    const char* kind;
    double seconds;
    std::function<void(soak::SoakTally&, std::mt19937&)> session;
};

bool sound(const soak::SoakTally& tally) {
    return tally.lost == 0 && tally.duplicated == 0 && tally.torn == 0 &&
           tally.wrongStopCounts == 0 && tally.incompleteRuns == 0 && tally.missingStops == 0 &&
           tally.extraStops == 0 && tally.faultedRunsWithoutError == 0;
}

// Sessions until the time is up, each with its own fault status; answers the resident memory
// after the first.
double runSessions(double seconds, double faultRate, std::mt19937& random,
                   const std::function<void(int32 status)>& session) {
    double residentBefore = 0.0;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    for (unsigned count = 0; count == 0 || Clock::now() < end; ++count) {
        const int32 status = faultStatuses[count % std::size(faultStatuses)];
        DAQmxSimSetRandomFaults(faultRate, static_cast<uInt32>(random()), status);
        session(status);
        if (count == 0) {
            // After the first session: what the allocator and the sanitizers keep is in place.
            residentBefore = residentMiB();
        }
    }
    DAQmxSimSetRandomFaults(0.0, 0, 0);
    return residentBefore;
}

void printResident(double residentBefore) {
    std::printf("  resident memory %.1f MiB after the first session, %.1f MiB at the end\n",
                residentBefore, residentMiB());
    std::fflush(stdout);
}

bool runPhase(const Phase& phase, double faultRate, std::mt19937& random) {
    soak::SoakTally tally;
    const std::uint64_t faultsBefore = soak::FaultCounts::now().all;
    const double residentBefore =
        runSessions(phase.seconds, faultRate, random, [&](int32) { phase.session(tally, random); });
    tally.faultsInjected = soak::FaultCounts::now().all - faultsBefore;
    tally.print(phase.kind);
    printResident(residentBefore);
    return sound(tally);
}

bool runTwoDevicePhase(double seconds, double faultRate, std::mt19937& random) {
    soak::ValueTally tally;
    const double residentBefore = runSessions(seconds, faultRate, random, [&](int32 status) {
        soak::TwoDeviceSoak(random, tally).session(200, faultRate, status);
    });
    tally.print("two devices on two threads through the engine and orvandel.so");
    printResident(residentBefore);
    return tally.sound();
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const double faultRate = argc > 2 ? std::atof(argv[2]) : 1e-4;
    const auto seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                               : std::random_device{}();
    std::printf("soak: %.0f s, fault rate %g per driver call, seed %u\n", seconds, faultRate, seed);
    benchramp::loadRampSystem("realtime", soak::TwoDeviceSoak::loopDevices(),
                              soak::TwoDeviceSoak::loopWiring());
    soak::TwoDeviceSoak::describeDevices();
    std::mt19937 random(seed);
    constexpr int runsPerSession = 20;
    const Phase phases[] = {
        {"acquisitions", seconds * 0.6,
         [](soak::SoakTally& tally, std::mt19937& r) {
             soak::AcquisitionSoak(r, tally).session(runsPerSession);
         }},
        {"generations", seconds * 0.2,
         [](soak::SoakTally& tally, std::mt19937& r) {
             soak::GenerationSoak(r, tally).session(runsPerSession);
         }},
        {"generations through the engine and orvandel.so", seconds * 0.1,
         [](soak::SoakTally& tally, std::mt19937& r) {
             soak::EngineGenerationSoak(r, tally).session(runsPerSession);
         }},
    };
    bool allSound = true;
    for (const Phase& phase : phases) {
        allSound = runPhase(phase, faultRate, random) && allSound;
    }
    allSound = runTwoDevicePhase(seconds * 0.1, faultRate, random) && allSound;
    return allSound ? 0 : 1;
}
