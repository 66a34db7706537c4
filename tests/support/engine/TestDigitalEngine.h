#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "EngineEventLog.h"
#include "EngineProperties.h"
#include "kit/IDIOPort.h"
#include "kit/IDIOPortList.h"
#include "kit/IEngineDigitalIO.h"

namespace daqtest {

// The engine services of one digital I/O object, for tests and benchmarks of an adaptor:
// properties by name, a record of errors and warnings, and every value "HasCachedTask" was
// given, in order. Each part guards itself, so any thread may call any method.
class TestDigitalEngine : public daqkit::IEngineDigitalIO {
  public:
    void reportError(std::uint64_t sample, const std::string& message) override;
    void reportWarning(const std::string& message) override;
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) override;

    std::vector<bool> cachedTaskHistory() const;
    // The last value "HasCachedTask" was given; false when it never was.
    bool hasCachedTask() const;
    std::vector<EngineEvent> events() const { return eventLog.events(); }

  private:
    EngineProperties properties;
    EngineEventLog eventLog;
    mutable std::mutex historyLock;
    std::vector<bool> history;
};

// The ports of one digital read or write request, as the bridge builds them. Used on the test's
// thread.
class TestPortList : public daqkit::IDIOPortList {
  public:
    // Whole ports.
    TestPortList(std::initializer_list<int> portIds);
    // Ports of a write with the lines it drives on each.
    explicit TestPortList(const std::vector<std::pair<int, std::uint32_t>>& portLines);
    const std::vector<daqkit::IDIOPort*>& getPorts() override { return ports; }
    int getNumberOfPorts() override { return static_cast<int>(ports.size()); }

  private:
    class Port final : public daqkit::IDIOPort {
      public:
        Port(int portId, std::uint32_t lines) : id(portId), outputLines(lines) {}
        int getPortId() override { return id; }
        std::uint32_t getOutputLines() override { return outputLines; }

      private:
        int id;
        std::uint32_t outputLines;
    };

    std::vector<std::unique_ptr<Port>> owned;
    std::vector<daqkit::IDIOPort*> ports;
};

}  // namespace daqtest
