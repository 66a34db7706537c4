#pragma once

#include <map>
#include <mutex>
#include <string>

#include "kit/PropertyValue.h"

namespace daqtest {

// The engine properties of one test engine object, by engine property name ("SampleRate",
// "BufferSize", ...). Any thread; one mutex guards the map.
class EngineProperties {
  public:
    void set(const std::string& name, double number);
    void setLong(const std::string& name, std::int32_t number);
    void setLogical(const std::string& name, bool flag);
    // The value as a double, whatever its type; std::out_of_range for a name never set.
    double get(const std::string& name) const;
    // Brings a double property into [min, max].
    void clamp(const std::string& name, double min, double max);

    // As the engine answers an adaptor: a name never set leaves `value` as the caller made it.
    void read(const char* name, daqkit::PropertyValue& value) const;
    void write(const char* name, const daqkit::PropertyValue& value);

  private:
    void store(const std::string& name, const daqkit::PropertyValue& value);

    mutable std::mutex mutex;
    std::map<std::string, daqkit::PropertyValue> properties;
};

}  // namespace daqtest
