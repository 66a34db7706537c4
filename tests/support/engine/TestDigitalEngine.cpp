#include "TestDigitalEngine.h"

namespace daqtest {

void TestDigitalEngine::reportError(std::uint64_t sample, const std::string& message) {
    eventLog.post({EngineEvent::Kind::error, sample, message});
}

void TestDigitalEngine::reportWarning(const std::string& message) {
    eventLog.post({EngineEvent::Kind::warning, 0, message});
}

void TestDigitalEngine::setPropertyValue(const char* name, const daqkit::PropertyValue& value) {
    properties.write(name, value);
    // The std::string makes this a comparison of text, not of pointers. A value of another type is
    // stored but leaves no history.
    if (std::string(name) == "HasCachedTask" && value.type == daqkit::PropertyValue::typeLogical) {
        const std::lock_guard lock(historyLock);
        history.push_back(value.value.boolValue);
    }
}

std::vector<bool> TestDigitalEngine::cachedTaskHistory() const {
    const std::lock_guard lock(historyLock);
    return history;
}

bool TestDigitalEngine::hasCachedTask() const {
    const std::lock_guard lock(historyLock);
    return !history.empty() && history.back();
}

TestPortList::TestPortList(std::initializer_list<int> portIds) {
    for (const int portId : portIds) {
        owned.push_back(std::make_unique<Port>(portId, daqkit::IDIOPort::wholePort));
        ports.push_back(owned.back().get());
    }
}

TestPortList::TestPortList(const std::vector<std::pair<int, std::uint32_t>>& portLines) {
    for (const auto& [portId, lines] : portLines) {
        owned.push_back(std::make_unique<Port>(portId, lines));
        ports.push_back(owned.back().get());
    }
}

}  // namespace daqtest
