// The parts of publishing a subsystem's description into the engine that analog input, analog
// output and digital I/O share. Engine's thread.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bridge/NamedValue.h"
#include "bridge/ThunkPropInfo.h"
#include "engine/EngineInterfaces.h"
#include "kit/Range.h"

namespace daqkitthunk::publish {

// A named value from the adaptor's text: null is empty, longer than 99 characters is cut.
NamedValue named(const char* name, int value);

// "nativedatatype" (the VARIANT type of the code) and "bits".
void dataType(IPropContainer* hardwareInfo, int nativeDataType, int bits);
// "coupling": "DC", "AC" or "AC,DC".
void couplingText(IPropContainer* hardwareInfo, int coupling);
// "sampletype": 0 scanning, 1 simultaneous.
void sampleType(IPropContainer* hardwareInfo, int sampleType);
// The channel property HwChannel ranging over ids (when there are any), user code 601.
void hwChannel(IPropContainer* channels, const std::vector<std::uint32_t>& ids);
// The ranges as a matrix (lower, upper per row) in member, and "polarity".
void rangeMatrix(IPropContainer* hardwareInfo, const char16_t* member,
                 const std::list<daqkit::Range>& ranges);
// A channel range property: its default and its allowed range over every listed range.
void channelRange(IPropContainer* channels, const char16_t* property, const daqkit::Range& initial,
                  const std::list<daqkit::Range>& ranges);
// "minsamplerate", "maxsamplerate", and SampleRate's default clamped into them, user code 101;
// answers the clamped default.
double sampleRate(IPropContainer* hardwareInfo, IPropContainer* device, double min, double max);
// ClockSource's values and choice.
void clockSource(IPropContainer* device, bool internal, bool external,
                 const std::vector<NamedValue>& added);
// Replaces an enumerated property's values; the first one becomes value and default.
void replaceValues(IProp* prop, const std::vector<NamedValue>& values);
void setUser(IPropContainer* container, const char16_t* property, long user);
// Takes a description the adaptor hands over; one not made by this bridge is deleted and
// refused with an AdaptorException.
std::unique_ptr<ThunkPropInfo> takeDescription(daqkit::IPropInfo* prop);
// Creates every described property on device, in order.
void descriptions(IPropContainer* device, const std::vector<std::unique_ptr<ThunkPropInfo>>& props);

// The conditions used when an adaptor added none.
std::vector<NamedValue> defaultDigitalConditions();
std::vector<NamedValue> defaultAnalogConditions();

}  // namespace daqkitthunk::publish
