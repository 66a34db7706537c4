#include "DigitalChannel.h"

#include <algorithm>
#include <bit>

#include "DaqError.h"

namespace daqmxsim {

std::vector<PortLines> DigitalChannel::parts() const {
    std::vector<PortLines> all{{port, mask, std::countr_zero(mask)}};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

int DigitalChannel::lineCount() const {
    int lines = std::popcount(mask);
    for (const PortLines& part : more) lines += std::popcount(part.mask);
    return lines;
}

void DigitalChannel::append(int entryPort, uint32_t entryMask) {
    // Lines of the first port stay where the port has them.
    if (more.empty() && entryPort == port) {
        mask |= entryMask;
        for (int l = 0; l < 32; ++l)
            if (entryMask & (1u << l)) listed.push_back(1u << l);
        return;
    }
    int next = 32 - std::countl_zero(mask);
    for (const PortLines& part : more) next = std::max(next, part.shift + std::popcount(part.mask));
    if (next + std::popcount(entryMask) > 32)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("lines")
            .hint("One channel for all lines takes at most 32 lines of a list");
    more.push_back({entryPort, entryMask, next});
    for (int l = 0; l < 32; ++l)
        if (entryMask & (1u << l)) listed.push_back(valueOf(more.back(), 1u << l));
}

uint32_t DigitalChannel::valueOf(const PortLines& part, uint32_t portValue) {
    const int low = std::countr_zero(part.mask);
    return ((portValue & part.mask) >> low) << part.shift;
}

uint32_t DigitalChannel::portValueOf(const PortLines& part, uint32_t value) {
    const int low = std::countr_zero(part.mask);
    return ((value >> part.shift) << low) & part.mask;
}

std::vector<uint32_t> DigitalChannel::lineBits() const {
    if (!listed.empty()) return listed;
    std::vector<uint32_t> bits;
    for (const PortLines& part : parts())
        for (int l = 0; l < 32; ++l)
            if (part.mask & (1u << l)) bits.push_back(valueOf(part, 1u << l));
    return bits;
}

}  // namespace daqmxsim
