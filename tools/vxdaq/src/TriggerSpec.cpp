/*
 * Parses the colon-separated trigger text into a TriggerSpec. parseTrigger splits it and chooses
 * by the first word; each kind's function then checks the number of parts before it reads any by
 * position. The full text travels along so that refuse can quote it in every message. Fields the
 * text does not mention keep the defaults of TriggerSpec.
 */
#include "vxdaq/TriggerSpec.h"

#include <charconv>
#include <vector>

#include "TextSplit.h"
#include "vxdaq/NumberText.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

[[noreturn]] void refuse(std::string_view text, const std::string& why) {
    throw UsageError("invalid trigger '" + std::string(text) + "': " + why);
}

double parseLevel(std::string_view text, std::string_view part) {
    const auto value = readNumber(part);
    if (!value) refuse(text, "'" + std::string(part) + "' is not a level in volts");
    return *value;
}

// The whole part must be a number that fits a long and is not negative: "3" passes, while "3x",
// "-1", an empty part and an overflowing number are refused.
long parseChannel(std::string_view text, std::string_view part) {
    long value = -1;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0)
        refuse(text, "'" + std::string(part) + "' is not a channel number");
    return value;
}

// No return follows the last line because refuse never returns.
TriggerSpec::Condition parseEdge(std::string_view text, std::string_view part) {
    if (part == "rising") return TriggerSpec::Condition::Rising;
    if (part == "falling") return TriggerSpec::Condition::Falling;
    refuse(text, "'" + std::string(part) + "' is neither rising nor falling");
}

TriggerSpec digital(std::string_view text, const std::vector<std::string_view>& parts) {
    // "digital:PFI0:rising" has three parts. "digital:" has two, the second empty, and is refused
    // for want of a terminal.
    if (parts.size() < 2 || parts.size() > 3 || parts[1].empty())
        refuse(text, "write digital:TERMINAL[:rising|:falling]");
    TriggerSpec spec;
    spec.kind = TriggerSpec::Kind::Digital;
    spec.terminal = std::string(parts[1]);
    if (parts.size() == 3) spec.condition = parseEdge(text, parts[2]);
    return spec;
}

TriggerSpec software(std::string_view text, const std::vector<std::string_view>& parts) {
    TriggerSpec spec;
    spec.kind = TriggerSpec::Kind::Software;
    // Plain "software" is complete without channel or level. With "software:0" the level is
    // missing, so two parts are refused below.
    if (parts.size() == 1) return spec;
    if (parts.size() < 3 || parts.size() > 4)
        refuse(text, "write software:CH:LEVEL[:rising|:falling]");
    spec.channel = parseChannel(text, parts[1]);
    // A single level is stored as both bounds: "software:0:1.5" gives low and high 1.5.
    spec.low = spec.high = parseLevel(text, parts[2]);
    if (parts.size() == 4) spec.condition = parseEdge(text, parts[3]);
    return spec;
}

TriggerSpec analog(std::string_view text, const std::vector<std::string_view>& parts) {
    // "analog:0:window:-1:1" has five parts with "window" third. Five parts with another third
    // word fit neither form and are refused.
    const bool window = parts.size() == 5 && parts[2] == "window";
    if (!window && parts.size() != 3 && parts.size() != 4)
        refuse(text, "write analog:CH:LEVEL[:rising|:falling] or analog:CH:window:LOW:HIGH");
    TriggerSpec spec;
    spec.kind = TriggerSpec::Kind::Analog;
    spec.channel = parseChannel(text, parts[1]);
    if (window) {
        spec.condition = TriggerSpec::Condition::Window;
        spec.low = parseLevel(text, parts[3]);
        spec.high = parseLevel(text, parts[4]);
        // Equal edges are refused as well, since such a window has no width.
        if (spec.high <= spec.low)
            refuse(text, "the window's upper edge must lie above its lower one");
        return spec;
    }
    // As for a software level, both bounds get the one value; the condition changes only if a
    // fourth part names an edge.
    spec.low = spec.high = parseLevel(text, parts[2]);
    if (parts.size() == 4) spec.condition = parseEdge(text, parts[3]);
    return spec;
}

}  // namespace

TriggerSpec parseTrigger(std::string_view text) {
    const auto parts = splitAt(text, ':');
    TriggerSpec spec;
    // splitAt returns at least one part even for empty text, so parts[0] exists.
    if (parts[0] == "digital") return digital(text, parts);
    if (parts[0] == "analog") return analog(text, parts);
    // The untouched default spec is the result for "immediate". With anything after a colon, as in
    // "immediate:0", the text matches no branch and reaches the refusal at the end.
    if (parts.size() == 1 && parts[0] == "immediate") return spec;
    if (parts[0] == "software") return software(text, parts);
    if (parts.size() == 1 && parts[0] == "manual") {
        spec.kind = TriggerSpec::Kind::Manual;
        return spec;
    }
    refuse(text, "use immediate, software, manual, digital:... or analog:...");
}

}  // namespace vxdaq
