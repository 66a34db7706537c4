/*
 * Collects the devices an adaptor reports and finds them again by the start of their ID.
 * createDeviceInfo makes a device, which addDeviceInfo then takes into the list after checking
 * that its ID kind, numeric or text, matches the one fixed at construction.
 */
#include "bridge/ThunkHardwareInfo.h"

#include <cctype>
#include <cstring>

#include "kit/EngineException.h"

namespace daqkitthunk {
namespace {

// A text shorter than the prefix fails at its terminator, so nothing beyond it is read. The casts
// are needed because tolower is undefined for negative char values.
bool startsWithIgnoringCase(const char* text, const char* prefix, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}  // namespace

ThunkHardwareInfo::ThunkHardwareInfo(std::string adaptor, bool numericIds)
    : adaptorName(std::move(adaptor)), numeric(numericIds) {}

ThunkHardwareInfo::~ThunkHardwareInfo() = default;

daqkit::IDeviceInfo* ThunkHardwareInfo::createDeviceInfo(const char* deviceId) {
    if (numeric) throw daqkit::EngineException(daqkit::engineerror::unexpectedStringDeviceId);
    // Nothing here keeps the new object; the caller holds it until it is passed to addDeviceInfo.
    return new ThunkDeviceInfo(deviceId, false);
}

void ThunkHardwareInfo::addDeviceInfo(daqkit::IDeviceInfo* device) {
    auto* ours = dynamic_cast<ThunkDeviceInfo*>(device);
    if (!ours)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "The device info was not made by this bridge.");
    // Ownership is taken before the ID check, so a device of the wrong kind is deleted when the
    // exception is thrown. An object that fails the cast above is left to the caller.
    std::unique_ptr<ThunkDeviceInfo> taken(ours);
    if (taken->hasNumericId() != numeric)
        throw daqkit::EngineException(daqkit::engineerror::unexpectedDeviceIdType);
    devices.push_back(std::move(taken));
}

// Null or empty text finds nothing. Otherwise the text need only be a prefix: "dev" finds "Dev1",
// and among several matches the one added first wins.
ThunkDeviceInfo* ThunkHardwareInfo::findDeviceInfo(const char* text) const {
    if (!text || !*text) return nullptr;
    const std::size_t length = std::strlen(text);
    for (const auto& device : devices)
        if (startsWithIgnoringCase(device->getId(), text, length)) return device.get();
    return nullptr;
}

}  // namespace daqkitthunk
