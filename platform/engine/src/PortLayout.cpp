#include "engine/PortLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/EngineError.h"
#include "engine/VariantTools.h"

namespace daqengine {
namespace {

constexpr LONG kInputOnly = 0;
constexpr LONG kOutputOnly = 1;

std::vector<double> field(const PropContainer* info, std::u16string_view name) {
    CComVariant value;
    if (!info || !info->member(name, value)) return {};
    return toDoubles(value).value_or(std::vector<double>{});
}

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
        if (k < masks_.size()) mask = static_cast<ULONG>(static_cast<std::int64_t>(masks_[k]));
        if (k < directions_.size()) directions = static_cast<LONG>(directions_[k]);
    }
    if ((output && directions == kInputOnly) || (!output && directions == kOutputOnly))
        throw EngineError("Port " + std::to_string(port) + " cannot be used for " +
                          (output ? "output." : "input."));
    if (line < 0 || line > 31 || !(mask & (ULONG{1} << line)))
        throw EngineError("Port " + std::to_string(port) + " has no line " + std::to_string(line) +
                          ".");
}

}  // namespace daqengine
