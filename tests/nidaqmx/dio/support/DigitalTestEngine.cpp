/*
 * Stands in for the engine in digital I/O tests: warnings and logical HasCachedTask values are
 * kept in order of arrival, while an error event or another property throws std::logic_error and
 * so fails the test.
 */
#include "DigitalTestEngine.h"

#include <stdexcept>

namespace nidaqmxtest {

void DigitalTestEngine::reportError(std::uint64_t, const std::string& message) {
    throw std::logic_error("digital I/O posts no error events: " + message);
}

void DigitalTestEngine::reportWarning(const std::string& message) {
    warnings.push_back(message);
}

void DigitalTestEngine::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    if (std::string(name) != "HasCachedTask" || value.type != daqkit::PropertyValue::typeLogical) {
        throw std::logic_error(std::string("unexpected property ") + name);
    }
    cachedTaskHistory.push_back(value.value.boolValue);
}

PortList::PortList(std::initializer_list<int> portIds) {
    for (const int id : portIds) {
        // Growing owned moves the unique_ptrs but not the ports they point to, so the raw pointers
        // in ports stay valid.
        owned.push_back(std::make_unique<Port>(id));
        ports.push_back(owned.back().get());
    }
}

}  // namespace nidaqmxtest
