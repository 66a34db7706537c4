// A sensor an AI channel measures through (thermocouple, RTD, shunt, bridge, ...): its settings
// by attribute ID, and how the quantity the signal gives becomes the volts at the device's
// input, and back. Immutable once made; a changed setting makes a new sensor. Any thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "AttributeValue.h"

namespace daqmxsim {

class AiSensor {
  public:
    using Settings = std::map<int32, AttributeValue>;

    virtual ~AiSensor() = default;
    int32 measurementType() const { return type_; }
    // The units of the quantity, before a custom scale.
    int32 units() const { return choice(unitsAttribute_); }
    const Settings& settings() const { return settings_; }
    virtual double toVolts(double quantity) const = 0;
    virtual double fromVolts(double volts) const = 0;

  protected:
    AiSensor(int32 type, int32 unitsAttribute, Settings settings)
        : type_(type), unitsAttribute_(unitsAttribute), settings_(std::move(settings)) {}
    double number(int32 attribute) const { return std::get<double>(settings_.at(attribute)); }
    int32 choice(int32 attribute) const { return std::get<int32>(settings_.at(attribute)); }

  private:
    int32 type_;
    int32 unitsAttribute_;
    Settings settings_;
};

// The sensor of a measurement type (DAQmx_Val_Temp_TC, ...) from its settings, each checked:
// a refused one throws the invalid-value error naming its attribute.
std::shared_ptr<const AiSensor> makeSensor(int32 measurementType, AiSensor::Settings settings);

// The attributes sensors have settings for, with their C names and kinds of value: a double,
// an int32 choice, a bool32 flag or a list of doubles.
struct SensorAttribute {
    enum class Kind { Number, Choice, Flag, List };
    int32 id;
    const char* name;
    Kind kind;
};
const std::vector<SensorAttribute>& sensorAttributes();
const char* sensorAttributeName(int32 attribute);

// Temperatures in the units a channel reads (DAQmx_Val_DegC, _DegF, _Kelvins, _DegR).
double toCelsius(double value, int32 units);
double fromCelsius(double celsius, int32 units);

// Finds x in [low, high] where the rising or falling f(x) equals y; the nearer end outside.
template <class F>
double solveMonotonic(F f, double y, double low, double high) {
    const bool rising = f(high) > f(low);
    for (int i = 0; i < 200 && low < high; ++i) {
        const double mid = 0.5 * (low + high);
        if (mid == low || mid == high) break;
        ((f(mid) < y) == rising ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

}  // namespace daqmxsim
