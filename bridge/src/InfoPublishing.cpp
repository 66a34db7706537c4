/*
 * Turns pieces of a subsystem's description into engine properties: facts go into hardwareInfo
 * members, while defaults, ranges, enumerated values and user codes go onto device or channel
 * properties. A property that the container lacks is skipped, so one description can serve objects
 * with different properties. Where an enumeration is replaced, the old values are cleared first,
 * the new ones added next, and only then is one of them chosen as value and default.
 * takeDescription is the point where ownership of an adaptor's property description passes to the
 * bridge.
 */
#include "InfoPublishing.h"

#include <algorithm>

#include "bridge/EngineValues.h"
#include "bridge/PropertyUserCodes.h"
#include "kit/EngineException.h"

namespace daqkitthunk::publish {

NamedValue named(const char* name, int value) {
    std::string text = name ? name : "";
    if (text.size() > 99) text.resize(99);
    return {std::move(text), value};
}

void dataType(IPropContainer* hardwareInfo, int nativeDataType, int bits) {
    static const VARTYPE types[] = {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_R4, VT_R8};
    // Codes 1 to 8 index the table from zero: code 3 gives VT_I2 and code 8 gives VT_R8. Any other
    // code is published as 0 instead of reading outside the table.
    const bool known = nativeDataType >= 1 && nativeDataType <= 8;
    const auto type = known ? types[nativeDataType - 1] : VARTYPE{0};
    engine::put(hardwareInfo, u"nativedatatype", engine::longValue(type));
    engine::put(hardwareInfo, u"bits", CComVariant(static_cast<std::uint32_t>(bits)));
}

void couplingText(IPropContainer* hardwareInfo, int coupling) {
    // Code 3 means both couplings and 2 means AC; every other value falls back to DC.
    const char* text = coupling == 3 ? "AC,DC" : coupling == 2 ? "AC" : "DC";
    engine::put(hardwareInfo, u"coupling", engine::text(text));
}

void sampleType(IPropContainer* hardwareInfo, int sampleType) {
    engine::put(hardwareInfo, u"sampletype", engine::longValue(sampleType == 2 ? 1 : 0));
}

void hwChannel(IPropContainer* channels, const std::vector<std::uint32_t>& ids) {
    const auto prop = engine::property(channels, u"HwChannel");
    if (!prop) return;
    // minmax_element on an empty list would give end iterators that must not be dereferenced.
    // Without ids the range stays as it was, but the user code is still set.
    if (!ids.empty()) {
        const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
        engine::setRange(prop, engine::longValue(static_cast<std::int32_t>(*low)),
                         engine::longValue(static_cast<std::int32_t>(*high)));
    }
    prop->put_User(usercode::hwChannel);
}

namespace {

// The smallest interval covering every range: -10 to 10 and 0 to 20 give -10 to 20. The list must
// not be empty, because front() is read first.
std::pair<double, double> span(const std::list<daqkit::Range>& ranges) {
    double low = ranges.front().getMin(), high = ranges.front().getMax();
    for (const auto& r : ranges) {
        low = std::min(low, r.getMin());
        high = std::max(high, r.getMax());
    }
    return {low, high};
}

// A range counts as bipolar when its lower bound is negative. With -10 to 10 and 0 to 5, one of
// two counts, giving "Bipolar,Unipolar". An empty list gives "Unipolar".
const char* polarity(const std::list<daqkit::Range>& ranges) {
    const auto bipolar = std::count_if(ranges.begin(), ranges.end(),
                                       [](const daqkit::Range& r) { return r.getMin() < 0; });
    if (bipolar == 0) return "Unipolar";
    return static_cast<std::size_t>(bipolar) == ranges.size() ? "Bipolar" : "Bipolar,Unipolar";
}

}  // namespace

void rangeMatrix(IPropContainer* hardwareInfo, const char16_t* member,
                 const std::list<daqkit::Range>& ranges) {
    std::vector<std::pair<double, double>> rows;
    for (const auto& r : ranges) rows.emplace_back(r.getMin(), r.getMax());
    engine::put(hardwareInfo, member, engine::pairMatrix(rows));
    engine::put(hardwareInfo, u"polarity", engine::text(polarity(ranges)));
}

void channelRange(IPropContainer* channels, const char16_t* property, const daqkit::Range& initial,
                  const std::list<daqkit::Range>& ranges) {
    const auto prop = engine::property(channels, property);
    if (!prop) return;
    // The default is a two-element array of lower and upper bound, whereas the allowed range set
    // below takes scalar bounds. Only the default is written here, not the current value.
    CComVariant value = engine::doubles({initial.getMin(), initial.getMax()});
    prop->put_DefaultValue(&value);
    const auto [low, high] = span(ranges);
    engine::setRange(prop, CComVariant(low), CComVariant(high));
}

double sampleRate(IPropContainer* hardwareInfo, IPropContainer* device, double min, double max) {
    engine::put(hardwareInfo, u"minsamplerate", CComVariant(min));
    engine::put(hardwareInfo, u"maxsamplerate", CComVariant(max));
    const auto prop = engine::property(device, u"SampleRate");
    if (!prop) return min;
    CComVariant current;
    prop->get_DefaultValue(&current);
    // The engine's own default is the starting point; one that does not convert to a double is
    // replaced by min. With limits 100 and 5000, a default of 8000 becomes 5000 and one of 10
    // becomes 100.
    const double given = SUCCEEDED(current.ChangeType(VT_R8)) ? current.dblVal : min;
    const double clamped = std::min(std::max(given, min), max);
    CComVariant value(clamped);
    prop->put_DefaultValue(&value);
    prop->put_User(usercode::sampleRate);
    return clamped;
}

void clockSource(IPropContainer* device, bool internal, bool external,
                 const std::vector<NamedValue>& added) {
    const auto prop = engine::property(device, u"ClockSource");
    if (!prop) return;
    prop->ClearEnumValues();
    if (external) prop->AddMappedEnumValue(3, engine::name("External"));
    if (internal) prop->AddMappedEnumValue(0, engine::name("Internal"));
    for (const auto& source : added)
        prop->AddMappedEnumValue(source.value, engine::name(source.name));
    // Internal wins over external, and external over the first added source. "None" is offered
    // only when there is no source at all, so the chosen number is always one of the values just
    // added.
    int chosen = 2;
    if (internal)
        chosen = 0;
    else if (external)
        chosen = 3;
    else if (!added.empty())
        chosen = added.front().value;
    else
        prop->AddMappedEnumValue(2, engine::name("None"));
    engine::setValueAndDefault(prop, engine::longValue(chosen));
}

void replaceValues(IProp* prop, const std::vector<NamedValue>& values) {
    // An empty list keeps the existing values; clearing them would leave the property with nothing
    // to choose, and front() below needs an element.
    if (!prop || values.empty()) return;
    prop->ClearEnumValues();
    for (const auto& v : values) prop->AddMappedEnumValue(v.value, engine::name(v.name));
    engine::setValueAndDefault(prop, engine::longValue(values.front().value));
}

void setUser(IPropContainer* container, const char16_t* property, long user) {
    if (const auto prop = engine::property(container, property)) prop->put_User(user);
}

void descriptions(IPropContainer* device,
                  const std::vector<std::unique_ptr<ThunkPropInfo>>& props) {
    for (const auto& prop : props) prop->createEngineProperty(device);
}

// Property descriptions the adaptor hands over must be this bridge's.
std::unique_ptr<ThunkPropInfo> takeDescription(daqkit::IPropInfo* prop) {
    // Owned from the first line, so the throw below deletes a foreign description. The caller must
    // not use or delete the pointer afterwards, whether it is accepted or refused.
    std::unique_ptr<daqkit::IPropInfo> taken(prop);
    auto* ours = dynamic_cast<ThunkPropInfo*>(prop);
    if (!ours)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "The property description was not made by this bridge.");
    // Ownership moves to the pointer of the derived type; without the release both would delete
    // the same object.
    taken.release();
    return std::unique_ptr<ThunkPropInfo>(ours);
}

std::vector<NamedValue> defaultDigitalConditions() {
    return {{"NegativeEdge", 5}, {"PositiveEdge", 4}};
}

std::vector<NamedValue> defaultAnalogConditions() {
    return {{"Rising", 0}, {"Falling", 1}, {"Entering", 3}, {"Leaving", 2}};
}

}  // namespace daqkitthunk::publish
