/*
 * Adds up the outcomes of a phase's runs and prints them as a report. The main decision in add()
 * is whether a run had a reported error and whether it had a fault that should cause one; the four
 * combinations decide which counters and example lists grow. Two figures come from elsewhere: the
 * sessions raise extraStops themselves, and the phase sets faultsInjected before it calls print.
 */
#include "SoakTally.h"

#include <algorithm>

namespace soak {

namespace {

// The type behind uint64_t differs between platforms, while %llu needs exactly unsigned long long.
unsigned long long u(std::uint64_t value) {
    return static_cast<unsigned long long>(value);
}

}  // namespace

void SoakTally::add(const RunOutcome& run) {
    ++runs;
    refusedStarts += run.started ? 0 : 1;
    samples += run.samples;
    // A reported error excuses lost or duplicated samples: they go to the NearErrors counters,
    // which do not fail the soak. Torn scans below have no such excuse.
    const bool failed = run.errors > 0;
    (failed ? lostNearErrors : lost) += run.lost;
    (failed ? duplicatedNearErrors : duplicated) += run.duplicated;
    torn += run.torn;
    wrongStopCounts += run.stopCountRight ? 0 : 1;
    incompleteRuns += run.incomplete ? 1 : 0;
    // Five examples keep the report short; the counters above go on counting.
    if ((!run.stopCountRight || run.incomplete) && disagreeingCounts.size() < 5) {
        disagreeingCounts.push_back(run.counts);
    }
    faultsInRuns += run.faults.all;
    faultsUnreportedByDesign += run.faults.all - run.faults.reportable();
    for (std::size_t i = 0; i < run.faults.perFunction.size(); ++i) {
        const char* function = FaultCounts::functions()[i];
        if (run.faults.perFunction[i] > 0 && FaultCounts::unreportedByDesign(function)) {
            faultsNotReported[function] += run.faults.perFunction[i];
        }
    }
    // Exempt faults do not make a run faulted: one with a single DAQmxClearTask fault and no error
    // is in order, while one with a DAQmxStartTask fault and no error is counted as silent below.
    const bool faulted = run.faults.reportable() > 0;
    faultedRuns += faulted ? 1 : 0;
    if (faulted && !failed) {
        ++faultedRunsWithoutError;
        for (std::size_t i = 0; i < run.faults.perFunction.size(); ++i) {
            const char* function = FaultCounts::functions()[i];
            if (run.faults.perFunction[i] > 0 && !FaultCounts::unreportedByDesign(function)) {
                unreportedFaults[function] += run.faults.perFunction[i];
            }
        }
    }
    errorsReported += run.errors;
    // The reverse case: an error that no reportable fault explains, kept with its text.
    if (failed && !faulted) {
        ++errorsWithoutFault;
        if (unexplainedErrors.size() < 5) {
            unexplainedErrors.push_back(run.firstError);
        }
    }
    // A refused start is due no stop, so it cannot miss one.
    missingStops += run.started && !run.stopArrived ? 1 : 0;
    stopsOver11s += run.stopSeconds > 11.0 ? 1 : 0;
    longestStopSeconds = std::max(longestStopSeconds, run.stopSeconds);
}

void SoakTally::print(const char* kind) const {
    std::printf("%s: %llu runs (%llu refused at start), %llu samples\n", kind, u(runs),
                u(refusedStarts), u(samples));
    std::printf(
        "  lost %llu, duplicated %llu outside reported errors; %llu lost, %llu duplicated "
        "in runs with an error; torn scans %llu; wrong stop counts %llu; runs short of their "
        "samples %llu\n",
        u(lost), u(duplicated), u(lostNearErrors), u(duplicatedNearErrors), u(torn),
        u(wrongStopCounts), u(incompleteRuns));
    // Injected faults can outnumber those during runs, since setting up a session also calls the
    // driver.
    std::printf(
        "  faults injected %llu, %llu of them during runs, %llu of those unreported by design; "
        "runs with a fault to report %llu, %llu of them with no error reported; errors reported "
        "%llu, runs with an error but no fault %llu\n",
        u(faultsInjected), u(faultsInRuns), u(faultsUnreportedByDesign), u(faultedRuns),
        u(faultedRunsWithoutError), u(errorsReported), u(errorsWithoutFault));
    for (const auto& [function, count] : faultsNotReported) {
        std::printf("  unreported by design: %llu faults of %s\n", u(count), function.c_str());
    }
    for (const auto& [function, count] : unreportedFaults) {
        std::printf("  UNREPORTED: %llu faults of %s\n", u(count), function.c_str());
    }
    for (const std::string& counts : disagreeingCounts) {
        std::printf("  counts that disagree: %s\n", counts.c_str());
    }
    for (const std::string& error : unexplainedErrors) {
        std::printf("  error without a fault: %s\n", error.c_str());
    }
    std::printf("  stops missing %llu, extra %llu, over 11 s %llu, longest %.3f s\n",
                u(missingStops), u(extraStops), u(stopsOver11s), longestStopSeconds);
}

}  // namespace soak
