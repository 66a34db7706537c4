// One counter channel of a task: the counter it uses, what it measures (or generates) and its
// settings by attribute ID, each with the value it was created with for a reset. The settings
// a channel holds are the attributes it has. Owned by its task, under the driver's lock.
#pragma once

#include <map>
#include <string>

#include "AttributeValue.h"
#include "Device.h"

namespace daqmxsim {

// The pins a counter uses by default, by their job.
enum class CounterPin { Source, Gate, Aux, Out };
// "/Dev1/PFI8": the pin of that job of the device's counter.
std::string counterPinName(const Device& device, int counter, CounterPin pin);
// A terminal as a setting holds it: "PFI3" on Dev1 gives "/Dev1/PFI3"; a named device stays.
std::string qualifiedTerminal(const Device& device, const std::string& terminal);

class CounterChannel {
  public:
    // `type`: a measurement (DAQmx_Val_Freq, ...) or an output type (DAQmx_Val_Pulse_Freq, ...).
    CounterChannel(std::string physical, std::string name, int counter, int32 type, bool output);

    const std::string& physical() const { return physical_; }
    const std::string& name() const { return name_; }
    int counter() const { return counter_; }
    int32 type() const { return type_; }
    bool output() const { return output_; }

    // Adds a setting the channel has, with the value a reset returns to.
    void define(int32 id, AttributeValue initial);
    bool has(int32 id) const { return settings_.count(id) != 0; }
    const AttributeValue& get(int32 id) const { return settings_.at(id); }
    void set(int32 id, AttributeValue value) { settings_.at(id) = std::move(value); }
    void reset(int32 id) { settings_.at(id) = initial_.at(id); }

    int32 enumOf(int32 id) const { return std::get<int32>(get(id)); }
    double realOf(int32 id) const { return std::get<double>(get(id)); }
    uInt32 countOf(int32 id) const { return std::get<uInt32>(get(id)); }
    const std::string& textOf(int32 id) const { return std::get<std::string>(get(id)); }

  private:
    std::string physical_, name_;
    int counter_;
    int32 type_;
    bool output_;
    std::map<int32, AttributeValue> settings_, initial_;
};

}  // namespace daqmxsim
