// One AI voltage channel of a task with its attributes. Limits are kept as requested and
// coerced to a device range whenever they are read or the task is verified, as the driver
// does. Guarded by the simulator's lock.
#pragma once

#include <optional>
#include <string>

#include "AiReading.h"
#include "DeviceModel.h"

namespace daqmxsim {

class AiChannel {
  public:
    AiChannel(const DeviceModel& model, std::string physical, std::string name, int index,
              int32 terminalConfig, double min, double max);

    const std::string& physical() const { return physical_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }

    // The device range that holds the requested limits, or the one set for the channel.
    VoltageRange range() const;
    double requestedMin() const { return min_; }
    double requestedMax() const { return max_; }
    // DAQmx_AI_Rng_High and _Low: one edge of the range the channel uses, which must hold its
    // limits; the other edge stays.
    void setRangeEdge(double value, bool high);
    void setMax(double value);
    void setMin(double value);
    int32 terminalConfig() const { return terminal_; }
    void setTerminalConfig(int32 config);
    int32 coupling() const { return coupling_; }
    void setCoupling(int32 coupling);
    int resolution() const;
    // The modes set, or the device's first; DAQmxErrorAttributeNotSupportedInTaskContext on a
    // device without the attribute.
    int32 adcTimingMode() const;
    void setAdcTimingMode(int32 mode);
    int32 autoZeroMode() const;
    void setAutoZeroMode(int32 mode);
    // Set by the calls that create channels of other measurements or with a custom scale.
    const AiReading& reading() const { return reading_; }
    void setReading(AiReading reading);
    // DAQmx_AI_Max and _Min in the units a read answers: the volts limits of a plain channel,
    // else as given, with the volts they need kept as the channel's limits.
    double readingMax() const { return reading_.volts() ? range().high : reading_.max; }
    double readingMin() const { return reading_.volts() ? range().low : reading_.min; }
    void setReadingLimit(double value, bool isMax);
    // A setting of the channel's sensor by attribute ID; a change makes the sensor anew and is
    // refused, changing nothing, where the sensor or the limits' volts would not work.
    AttributeValue sensorSetting(int32 attribute) const;
    void setSensorSetting(int32 attribute, const AttributeValue& value);

    // The ranges and resolution of the channel's terminal configuration.
    const TerminalModel& terminalModel() const;

  private:
    void checkLimit(const char* property, double value, bool isMax) const;
    int32 resolveTerminal(int32 config) const;
    void checkHas(const std::vector<int32>& modes, const char* property) const;

    const DeviceModel* model_;
    std::string physical_, name_;
    int index_;
    int32 terminal_;
    double min_, max_;
    int32 coupling_ = DAQmx_Val_DC;
    int32 adcTimingMode_ = 0;
    int32 autoZeroMode_ = 0;
    std::optional<VoltageRange> rangeSet_;
    AiReading reading_;
};

// "Possible Values: DAQmx_Val_Diff, DAQmx_Val_RSE" for an error text.
std::string possibleValues(const std::vector<int32>& values);
// "DAQmx_Val_Diff" for a value the driver names, else the number.
std::string valueName(int32 value);
// Throws the invalid-attribute-value error naming property, value and the allowed ones unless
// value is one of allowed.
void checkChoice(const char* property, int32 value, const std::vector<int32>& allowed);

}  // namespace daqmxsim
