#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kit/IDIOPort.h"
#include "kit/IDIOPortList.h"
#include "kit/IEngineDigitalIO.h"

namespace nidaqmxtest {

// The engine digital I/O object as the subsystem sees it: records every "HasCachedTask" value
// it is given, in order, and the current one.
class DigitalTestEngine : public daqkit::IEngineDigitalIO {
  public:
    void reportError(std::uint64_t sample, const std::string& message) override;
    void reportWarning(const std::string& message) override;
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) override;

    bool hasCachedTask() const { return !cachedTaskHistory.empty() && cachedTaskHistory.back(); }

    std::vector<bool> cachedTaskHistory;
    std::vector<std::string> warnings;
};

// The ports of one request, as the bridge builds them.
class PortList : public daqkit::IDIOPortList {
  public:
    PortList(std::initializer_list<int> portIds);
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

}  // namespace nidaqmxtest
