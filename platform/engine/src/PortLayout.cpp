/*
 * Checks whether a digital line exists on a device and can work in the wanted direction, using
 * port numbers, line masks and directions read once from a property container. The three lists are
 * parallel: position k in each describes the same port. The static helpers work on line objects
 * instead and gather their ports and output lines.
 */
#include "engine/PortLayout.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "engine/EngineError.h"
#include "engine/Names.h"
#include "engine/VariantTools.h"
#include "numeric/SaturatingCast.h"

namespace daqengine {
namespace {

constexpr LONG kInputOnly = 0;
constexpr LONG kOutputOnly = 1;

std::vector<double> field(const PropContainer* info, std::u16string_view name) {
    CComVariant value;
    if (!info || !info->member(name, value)) return {};
    return toDoubles(value).value_or(std::vector<double>{});
}

// Tells a missing member from one that holds an empty list; field returns an empty vector for
// both.
bool listed(const PropContainer* info, std::u16string_view name) {
    CComVariant value;
    return info && info->member(name, value);
}

}  // namespace

PortLayout::PortLayout(const PropContainer* info)
    : listed_(listed(info, u"portids")),
      ids_(field(info, u"portids")),
      masks_(field(info, u"portlinemasks")),
      directions_(field(info, u"portdirections")) {}

void PortLayout::checkLine(long port, long line, bool output) const {
    if (listed_ && ids_.empty()) throw EngineError("The device has no digital ports.");
    ULONG mask = ~ULONG{0};
    LONG directions = 2;
    if (!ids_.empty()) {
        const auto found = std::find(ids_.begin(), ids_.end(), static_cast<double>(port));
        if (found == ids_.end())
            throw EngineError("The device has no port " + std::to_string(port) + ".");
        const auto k = static_cast<std::size_t>(found - ids_.begin());
        // A port of 32 lines may publish its mask as the signed 32-bit word -1.
        if (k < masks_.size())
            mask = static_cast<ULONG>(numeric::saturatingCast<std::int64_t>(masks_[k]));
        if (k < directions_.size()) directions = numeric::saturatingCast<LONG>(directions_[k]);
    }
    if ((output && directions == kInputOnly) || (!output && directions == kOutputOnly))
        throw EngineError("Port " + std::to_string(port) + " cannot be used for " +
                          (output ? "output." : "input."));
    if (line < 0 || line > 31 || !(mask & (ULONG{1} << line)))
        throw EngineError("Port " + std::to_string(port) + " has no line " + std::to_string(line) +
                          ".");
}

void PortLayout::checkMove(const Child& line, std::u16string_view name,
                           const VARIANT& value) const {
    // The named member takes the proposed value and the other two come from the line, so the check
    // sees the combination as it would be after the change.
    const auto member = [&](std::u16string_view which) {
        if (!sameName(which, name)) return lineMember(line, which);
        return numeric::saturatingCast<LONG>(toDouble(value).value_or(0));
    };
    checkLine(member(u"Port"), member(u"HwLine"), member(u"Direction") == 1);
}

bool PortLayout::movesLine(std::u16string_view name) {
    return sameName(name, u"HwLine") || sameName(name, u"Port") || sameName(name, u"Direction");
}

LONG PortLayout::lineMember(const Child& line, std::u16string_view name) {
    CComVariant value;
    line.value(name, value);
    return numeric::saturatingCast<LONG>(toDouble(value).value_or(0));
}

std::vector<LONG> PortLayout::portsOf(const std::vector<CComPtr<Child>>& lines) {
    std::vector<LONG> ports;
    for (const auto& line : lines) {
        CComVariant port;
        if (line->value(u"Port", port)) ports.push_back(port.lVal);
    }
    return ports;
}

std::vector<std::pair<LONG, ULONG>> PortLayout::outputMasks(
    const std::vector<CComPtr<Child>>& lines, const std::vector<LONG>& ports) {
    std::vector<std::pair<LONG, ULONG>> masks;
    for (const LONG port : std::set<LONG>(ports.begin(), ports.end())) {
        ULONG outputs = 0;
        for (const auto& line : lines) {
            CComVariant linePort, direction, hwLine;
            line->value(u"Port", linePort);
            line->value(u"Direction", direction);
            line->value(u"HwLine", hwLine);
            if (linePort.lVal == port && direction.lVal == 1 && hwLine.lVal < 32)
                outputs |= ULONG{1} << hwLine.lVal;
        }
        masks.emplace_back(port, outputs);
    }
    return masks;
}

}  // namespace daqengine
