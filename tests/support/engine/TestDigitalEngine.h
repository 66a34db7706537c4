#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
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
    TestPortList(std::initializer_list<int> portIds);
    const std::vector<daqkit::IDIOPort*>& getPorts() override { return ports; }
    int getNumberOfPorts() override { return static_cast<int>(ports.size()); }

  private:
    class Port : public daqkit::IDIOPort {
      public:
        explicit Port(int portId) : id(portId) {}
        int getPortId() override { return id; }

      private:
        int id;
    };

    std::vector<std::unique_ptr<Port>> owned;
    std::vector<daqkit::IDIOPort*> ports;
};

}  // namespace daqtest
