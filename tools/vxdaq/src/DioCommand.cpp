/*
 * Turns the words after the device into a list of read and write steps and carries them out in
 * order on one session. parseDioSteps splits the words, and parseLines resolves the lines of each
 * step, before the session is built. The steps share that session, so a line set by one step keeps
 * its direction and position for those after it.
 */
#include "DioCommand.h"

#include "CommandText.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "vxdaq/DigitalLines.h"
#include "vxdaq/DigitalSession.h"
#include "vxdaq/ErrorHints.h"
#include "vxdaq/HardwareReport.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

struct DioStep {
    bool write = false;
    std::string lines;
    std::uint64_t value = 0;
};

// read LINES | write LINES VALUE, one after the other.
std::vector<DioStep> parseDioSteps(const std::vector<std::string>& words) {
    // "write port0/line0:3 0b0101 read port1" gives two steps: a write of 5 to port0/line0:3, then
    // a read of port1.
    std::vector<DioStep> steps;
    // The loop header has no increment, because a step takes two words for a read and three for a
    // write.
    for (std::size_t i = 0; i < words.size();) {
        DioStep step;
        if (words[i] != "read" && words[i] != "write")
            throw UsageError("dio: '" + words[i] + "' is neither read nor write");
        step.write = words[i++] == "write";
        if (i == words.size()) throw UsageError("dio: " + words[i - 1] + " needs the lines");
        step.lines = words[i++];
        if (step.write) {
            // A read or write where the value belongs means the value was left out; the message
            // then names the step at fault instead of a bad number.
            if (i == words.size() || words[i] == "read" || words[i] == "write")
                throw UsageError("dio: write " + step.lines + " needs a value");
            step.value = parseLineValue(words[i++]);
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

void DioCommand::add(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "dio", "Read or write digital lines: read LINES or write LINES VALUE, one or more");
    cmd->add_option("adaptor", adaptor_, "Adaptor name (nidaqmx, parallel, ...)")->required();
    cmd->add_option("device", device_, "Device ID (Dev1, LPT1, ...)")->required();
    cmd->add_option("steps", words_,
                    "read LINES | write LINES VALUE, in turn on one object; LINES of one "
                    "port (port0/line0:7, port1/line3 or port0), VALUE's bit k for the k-th "
                    "line (decimal, 0x..., 0b...)")
        ->required();
    cmd->footer(helpFooter("vxdaq dio nidaqmx Dev1 write port0/line0:3 0b0101 read port1"));
    cmd->callback([this] { run(); });
}

void DioCommand::run() const {
    // All steps are parsed before any is run, so a mistake in the last one stops the command
    // before the first write.
    std::vector<std::pair<DioStep, LineSelection>> steps;
    for (const DioStep& step : parseDioSteps(words_))
        steps.emplace_back(step, parseLines(step.lines));
    // Set before the device is looked up, so that hints for an error there can name the adaptor.
    setHintAdaptor(adaptor_);
    DigitalSession session(adaptor_, listedDevice(adaptor_, device_));
    for (const auto& [step, selection] : steps) {
        const std::uint64_t v =
            step.write ? session.write(selection, step.value) : session.read(selection);
        // Printed after each step, so earlier results are still shown if a later step throws. For
        // a write this is the value read back, for example "port0 5 (0x5)".
        std::printf("%s %llu (0x%llx)\n", step.lines.c_str(), static_cast<unsigned long long>(v),
                    static_cast<unsigned long long>(v));
    }
}

}  // namespace vxdaq
