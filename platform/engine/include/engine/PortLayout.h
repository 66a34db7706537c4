// The ports a digital I/O device describes in its "daqhwinfo": their IDs ("portids"), the lines
// of each ("portlinemasks") and the directions each allows ("portdirections": 0 input only,
// 1 output only, 2 either). A device that does not describe its ports takes any port with lines
// 0 to 31; one whose "portids" is empty has no ports. Also the rules for an object's lines:
// which line properties move a line, and the output lines of each port that the device is told.
//
// A plain value read once from the description; one thread at a time. The line rules read
// lines the caller holds under the device lock.
#pragma once

#include <utility>
#include <vector>

#include "engine/Child.h"
#include "engine/PropContainer.h"

namespace daqengine {

class PortLayout {
  public:
    explicit PortLayout(const PropContainer* info);

    // Throws EngineError saying why the port cannot hold that line in that direction.
    void checkLine(long port, long line, bool output) const;
    // The same for a line about to take `value` for its property `name`.
    void checkMove(const Child& line, std::u16string_view name, const VARIANT& value) const;

    // Whether setting this line property may move the line to another port, line or direction.
    static bool movesLine(std::u16string_view name);
    // A line's "Port", "HwLine" or "Direction", 0 when it has none.
    static LONG lineMember(const Child& line, std::u16string_view name);
    // The ports of the lines, in line order, repeats kept.
    static std::vector<LONG> portsOf(const std::vector<CComPtr<Child>>& lines);
    // For each of `ports`, once and in ascending order, the mask of its output lines.
    static std::vector<std::pair<LONG, ULONG>> outputMasks(const std::vector<CComPtr<Child>>& lines,
                                                           const std::vector<LONG>& ports);

  private:
    bool listed_;
    std::vector<double> ids_;
    std::vector<double> masks_;
    std::vector<double> directions_;
};

}  // namespace daqengine
