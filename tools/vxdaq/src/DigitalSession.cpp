/*
 * Reads and writes groups of digital lines as one number, through a single digital I/O object.
 * Lines are added to that object when first used, and added_ remembers for each port and line its
 * position there and whether it is an output. read and write both go through positions to get the
 * places of their lines, then move bits between those places and the number, bit k belonging to
 * the k-th line of the selection.
 */
#include "vxdaq/DigitalSession.h"

#include <algorithm>

#include "EngineStep.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

// One line for each bit of the std::uint64_t that carries the values.
constexpr std::size_t kMostLines = 64;

}  // namespace

DigitalSession::DigitalSession(const std::string& adaptor, const std::string& device)
    : dio_(adaptor, device) {}

// Every line of the port when none are named, from the device's "portids" and "portlinemasks".
std::vector<long> DigitalSession::linesOf(const LineSelection& selection) const {
    if (!selection.lines.empty()) {
        if (selection.lines.size() > kMostLines) throw UsageError("at most 64 lines at a time");
        return selection.lines;
    }
    const auto ids = dio_.hardwareInfo("portids").numbers();
    const auto masks = dio_.hardwareInfo("portlinemasks").numbers();
    // The two lists run in parallel: entry i of each describes the same port.
    for (std::size_t i = 0; i < ids.size() && i < masks.size(); ++i) {
        if (static_cast<long>(ids[i]) != selection.port) continue;
        std::vector<long> lines;
        const auto mask = static_cast<std::uint64_t>(masks[i]);
        for (long bit = 0; bit < 64; ++bit)
            if (mask >> bit & 1u) lines.push_back(bit);
        return lines;
    }
    throw UsageError("the device has no port " + std::to_string(selection.port));
}

std::vector<std::size_t> DigitalSession::positions(const LineSelection& selection,
                                                   Direction direction) {
    const bool output = direction == Direction::Out;
    std::vector<long> fresh;
    for (const long line : linesOf(selection))
        if (!added_.contains({selection.port, line}) &&
            std::find(fresh.begin(), fresh.end(), line) == fresh.end())
            fresh.push_back(line);
    if (!fresh.empty()) {
        std::size_t first = 0;
        configureStep("the lines",
                      [&] { first = dio_.addLines(fresh, selection.port, direction); });
        for (std::size_t k = 0; k < fresh.size(); ++k)
            added_[{selection.port, fresh[k]}] = {first + k, output};
    }
    std::vector<std::size_t> at;
    for (const long line : linesOf(selection)) {
        // at cannot miss, since the step above has added every line that was absent.
        auto& added = added_.at({selection.port, line});
        const std::size_t position = added.first;
        // A line first used for reading turns into an output at its first write. It is never
        // turned back: a later read leaves it driving and returns its state.
        if (output && !added.second) {
            configureStep("the lines", [&] { dio_.setChild(position, "Direction", "Out"); });
            added.second = true;
        }
        at.push_back(position);
    }
    return at;
}

std::uint64_t DigitalSession::valueOf(const std::vector<std::size_t>& at) {
    std::vector<bool> bits;
    engineStep("reading", [&] { bits = dio_.getValue(at); });
    std::uint64_t value = 0;
    // The first position is the lowest bit, so true, false, true gives 5.
    for (std::size_t k = 0; k < bits.size(); ++k)
        if (bits[k]) value |= std::uint64_t{1} << k;
    return value;
}

std::uint64_t DigitalSession::read(const LineSelection& selection) {
    return valueOf(positions(selection, Direction::In));
}

std::uint64_t DigitalSession::write(const LineSelection& selection, std::uint64_t value) {
    const std::size_t count = linesOf(selection).size();
    // 16 on four lines is refused, since 16 >> 4 is 1. The count is tested first because shifting
    // a 64-bit value by 64 is undefined. All this comes before positions, so a value that does not
    // fit changes no line's direction.
    if (count < 64 && value >> count != 0)
        throw UsageError(std::to_string(value) + " does not fit in " + std::to_string(count) +
                         " lines");
    const auto at = positions(selection, Direction::Out);
    std::vector<bool> bits;
    for (std::size_t k = 0; k < at.size(); ++k) bits.push_back(value >> k & 1u);
    engineStep("writing", [&] { dio_.putValue(bits, at); });
    // Returns what the device reads back, which need not equal the value given.
    return valueOf(at);
}

}  // namespace vxdaq
