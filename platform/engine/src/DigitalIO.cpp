/*
 * Reads and writes digital lines, chosen by their position among the object's children, through
 * device calls that work on whole ports. Each line's port, bit and direction come from child
 * properties and are cached until the children's revision changes. getValue() and putValue() hold
 * the device mutex throughout, group the lines by port and make one device call for all the ports.
 * The last word written to each port is remembered, so that writing some lines repeats the earlier
 * values of the others.
 */
#include "engine/DigitalIO.h"

#include <algorithm>

#include "engine/EngineError.h"
#include "engine/PortLayout.h"
#include "engine/VariantTools.h"

namespace daqengine {

DigitalIO::DigitalIO(const std::string& adaptorName, const std::string& deviceId)
    : DigitalIO(Adaptor::open(adaptorName), deviceId) {}

DigitalIO::DigitalIO(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId)
    : DaqObject(ObjectKind::DigitalIO, std::move(adaptor), deviceId) {}

// The children are added in one call after the loop, so an exception from checkLine() for one line
// means that none of them is added.
std::size_t DigitalIO::addLines(const std::vector<long>& hwLines, long port, Direction direction) {
    const PortLayout layout(object_->hardwareInfo().get());
    std::vector<ChildSpec> specs;
    for (const long line : hwLines) {
        layout.checkLine(port, line, direction == Direction::Out);
        specs.push_back({static_cast<LONG>(line),
                         {{u"Port", longVariant(static_cast<LONG>(port))},
                          {u"Direction", longVariant(static_cast<LONG>(direction))}}});
    }
    return addChildren(specs);
}

void DigitalIO::requireDio() const {
    object_->requireDevice();
    if (!object_->device().dio()) throw EngineError("The device has no digital I/O interface.");
}

// Reads lVal directly, so the three properties must hold LONG values. Any direction other than Out
// counts as input.
DigitalIO::LineAddress DigitalIO::lookUp(std::size_t line) const {
    const auto port = object_->childProperty(line, u"Port");
    const auto bit = object_->childProperty(line, u"HwLine");
    const auto direction = object_->childProperty(line, u"Direction");
    return {port.lVal, bit.lVal, direction.lVal == static_cast<LONG>(Direction::Out)};
}

// A line past the end is looked up, which throws the engine's error for it.
DigitalIO::LineAddress DigitalIO::address(std::size_t line) {
    const auto& all = allAddresses();
    return line < all.size() ? all[line] : lookUp(line);
}

const std::vector<DigitalIO::LineAddress>& DigitalIO::allAddresses() {
    // Read before the lookups: a change meanwhile makes the next call look again.
    const std::uint64_t revision = object_->children().revision();
    if (revision != addressesRevision_) {
        // Filled on the side: if a lookup throws, the old cache and its revision stay, and the
        // next call tries again.
        std::vector<LineAddress> all;
        for (std::size_t i = 0; i < childCount(); ++i) all.push_back(lookUp(i));
        addresses_ = std::move(all);
        addressesRevision_ = revision;
    }
    return addresses_;
}

std::vector<std::size_t> DigitalIO::allLinesIfNone(std::vector<std::size_t> lines) const {
    if (lines.empty())
        for (std::size_t i = 0; i < childCount(); ++i) lines.push_back(i);
    return lines;
}

// Lists each port once, in order of first appearance: lines on ports 2, 0, 2 give 2, 0. The
// callers rely on a port's place here to find its word in the data arrays.
std::vector<LONG> DigitalIO::portsOf(const std::vector<LineAddress>& lines) const {
    std::vector<LONG> ports;
    for (const auto& line : lines)
        if (std::find(ports.begin(), ports.end(), line.port) == ports.end())
            ports.push_back(line.port);
    return ports;
}

// Covers all output lines of the port, not only those being written. Outputs on bits 0, 1 and 3
// give 1 + 2 + 8 = 11.
ULONG DigitalIO::outputMask(LONG port) {
    ULONG mask = 0;
    for (const auto& line : allAddresses())
        if (line.port == port && line.output) mask |= ULONG{1} << line.bit;
    return mask;
}

std::vector<bool> DigitalIO::getValue(std::vector<std::size_t> lines) {
    std::lock_guard lock(object_->device().mutex());
    requireDio();
    std::vector<LineAddress> addresses;
    for (const auto line : allLinesIfNone(std::move(lines))) addresses.push_back(address(line));
    if (addresses.empty()) throw EngineError("The object has no lines to read.");
    auto ports = portsOf(addresses);
    std::vector<ULONG> data(ports.size());
    object_->device().check(object_->device().dio()->ReadValues(static_cast<LONG>(ports.size()),
                                                                ports.data(), data.data()));
    std::vector<bool> values;
    for (const auto& line : addresses) {
        // data[k] is the word of ports[k]. In a word of 10 (binary 1010), a line on bit 3 reads
        // true and one on bit 2 reads false.
        const auto k = std::find(ports.begin(), ports.end(), line.port) - ports.begin();
        values.push_back((data[static_cast<std::size_t>(k)] >> line.bit) & 1u);
    }
    return values;
}

void DigitalIO::putValue(const std::vector<bool>& values, std::vector<std::size_t> lines) {
    std::lock_guard lock(object_->device().mutex());
    requireDio();
    lines = allLinesIfNone(std::move(lines));
    // Compared after an empty list has been expanded, so a write to all lines needs a value for
    // each child.
    if (values.size() != lines.size())
        throw EngineError("One value per line is needed: " + std::to_string(lines.size()) +
                          " lines, " + std::to_string(values.size()) + " values.");
    std::vector<LineAddress> addresses;
    // Every line is checked before the device is called, so one input line in the list rejects the
    // whole write and no output changes.
    for (const auto line : lines) {
        addresses.push_back(address(line));
        if (!addresses.back().output)
            throw EngineError("Line " + std::to_string(line) +
                              " is an input line and cannot be written.");
    }
    auto ports = portsOf(addresses);
    std::vector<ULONG> data;
    std::vector<ULONG> masks;
    for (const LONG port : ports) {
        const auto last = written_.find(port);
        // Starts from the last word written, or 0 for a port not yet written, because the mask
        // also makes the device take the output lines that are not in this call.
        ULONG word = last != written_.end() ? last->second : 0;
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            if (addresses[i].port != port) continue;
            const ULONG bit = ULONG{1} << addresses[i].bit;
            // With a last word of 5 (0101), setting bit 1 and clearing bit 2 gives 0111 and then
            // 0011, so 3 is written and bit 0 keeps its value. If a line is listed twice, its
            // later value wins.
            word = values[i] ? (word | bit) : (word & ~bit);
        }
        data.push_back(word);
        masks.push_back(outputMask(port));
    }
    object_->device().check(object_->device().dio()->WriteValues(
        static_cast<LONG>(ports.size()), ports.data(), data.data(), masks.data()));
    // Only a write the device took changes what the other lines keep.
    for (std::size_t k = 0; k < ports.size(); ++k) written_[ports[k]] = data[k];
}

}  // namespace daqengine
