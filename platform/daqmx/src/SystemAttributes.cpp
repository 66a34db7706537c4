// The attributes of the system, its devices and their physical channels, read from the
// device models.
#include <algorithm>
#include <map>

#include "Attribute.h"
#include "DeviceTerminals.h"
#include "SampleClock.h"

namespace daqmxsim {

namespace {

using Type = AttributeType;
using Get = std::function<AttributeValue(const Device&)>;

// Builds a device attribute from a plain getter: the wrapper takes the device out of the context,
// so c.device must be set before the attribute is read. The braces after the getter stay empty;
// the first pair is where calUserInfo puts its setter.
Attribute device(int32 id, const char* name, Type type, Get get) {
    return {AttributeGroup::Device,
            id,
            name,
            type,
            [get](AttributeContext& c) { return get(*c.device); },
            {},
            {}};
}

// What a device without self-calibration answers for its self-calibration values.
const CalibrationModel& selfCalibration(const Device& d, int32 id, const char* name) {
    // Throws instead of answering a made-up value; id and name are passed only so that the error
    // can say which attribute was asked for. The reference returned points into the device's model
    // and copies nothing.
    if (!d.model().selfCalibrates()) throw notSupported(AttributeGroup::Device, id, name);
    return d.model().calibration;
}

// The user's note in the calibration storage, at most as long as the storage holds.
Attribute calUserInfo() {
    // Unlike the entries built by device(), this one also has a setter, so it fills in the
    // Attribute itself. The note lives in the device, not in the model, which only gives the
    // maximum length.
    const char* name = "DAQmx_Cal_UserDefinedInfo";
    auto get = [](AttributeContext& c) -> AttributeValue { return c.device->calUserInfo(); };
    auto set = [name](AttributeContext& c, const AttributeValue& value) {
        // The setter works on its own copy of the text, which it can hand on by move once the
        // length has been checked.
        auto info = valueAs<std::string>(value);
        uInt32 maxSize = c.device->model().calibration.userInfoMaxSize;
        // The length is checked before anything is stored, so a refused note leaves the old one in
        // place. A text of exactly maxSize characters is still accepted: with a maximum of 4,
        // "abcd" passes and "abcde" throws.
        if (info.size() > maxSize)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property(name)
                .requested(info)
                .hint("Maximum Length: " + std::to_string(maxSize))
                .device(c.device->name());
        // The move must stay after the check, because the error path above still reads info.
        c.device->setCalUserInfo(std::move(info));
    };
    return {AttributeGroup::Device, DAQmx_Cal_UserDefinedInfo, name, Type::String, get, set, {}};
}

// Numbers the channels from 0: kind "ai" and count 2 on Dev1 give Dev1/ai0 and Dev1/ai1. A count
// of 0 gives joinNames an empty list, so a device without such channels answers without an error.
std::string channelList(const Device& d, const char* kind, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(d.name() + "/" + kind + std::to_string(i));
    return joinNames(names);
}

// Names every line of every port, port by port. With portLines of 8 and 4 on a device Dev1, the
// list runs from Dev1/port0/line0 to line7 and then from Dev1/port1/line0 to line3, 12 names in
// all.
std::string lineList(const Device& d) {
    std::vector<std::string> names;
    const auto& ports = d.model().portLines;
    for (size_t p = 0; p < ports.size(); ++p)
        for (int l = 0; l < ports[p]; ++l)
            names.push_back(d.name() + "/port" + std::to_string(p) + "/line" + std::to_string(l));
    return joinNames(names);
}

// The modules in a chassis, by slot.
Attribute chassisModules() {
    // The getter captures id and name by value because it runs long after this function has
    // returned. Only the pointer of name is copied, so the text must be a string literal or live
    // as long.
    const int32 id = DAQmx_Dev_Chassis_ModuleDevNames;
    const char* name = "DAQmx_Dev_Chassis_ModuleDevNames";
    auto get = [=](AttributeContext& c) -> AttributeValue {
        // Only a CompactDAQ chassis has this attribute; an empty list would wrongly suggest that
        // another device could hold modules.
        if (c.device->model().category != DAQmx_Val_CompactDAQChassis)
            throw notSupported(AttributeGroup::Device, id, name);
        // The map sorts by slot number, so the answer does not depend on the order in which the
        // driver holds its devices. Modules in slots 3 and 1 come out as 1, then 3. Should two
        // modules name the same slot, the later one in the device list replaces the earlier.
        std::map<uInt32, std::string> bySlot;
        // A module points to its chassis by name and the chassis keeps no list of its own, so all
        // devices are searched. The names must match exactly, including case.
        for (const auto& d : c.call.driver().devices())
            if (d->chassis() == c.device->name()) bySlot[d->slot()] = d->name();
        std::vector<std::string> names;
        for (const auto& [slot, module] : bySlot) names.push_back(module);
        return joinNames(names);
    };
    return {AttributeGroup::Device, id, name, Type::String, get, {}, {}};
}

// Where a module sits; a device in no chassis has neither.
template <class T>
Attribute placement(int32 id, const char* name, Type type, T (*of)(const Device&)) {
    // Callers must write T out, as in placement<uInt32>, since it cannot be deduced from a lambda
    // passed for a function pointer. The chassis name decides for both attributes: while it is
    // empty, the slot is refused too, whatever number it holds.
    return device(id, name, type, [=](const Device& d) -> AttributeValue {
        if (d.chassis().empty()) throw notSupported(AttributeGroup::Device, id, name);
        return of(d);
    });
}

std::string terminalList(const Device& d) {
    return joinNames(DeviceTerminals(d).fullNames());
}

// Low, high, low, high, ... as the driver lists ranges.
std::vector<double> rangeList(const std::vector<VoltageRange>& ranges) {
    // Flattens the pairs in the order given: the ranges -5 to 5 and -10 to 10 become -5, 5, -10,
    // 10. The result has two values per range, and an empty list stays empty.
    std::vector<double> values;
    for (const auto& r : ranges) {
        values.push_back(r.low);
        values.push_back(r.high);
    }
    return values;
}

// Every range of every terminal configuration once, smallest first.
std::vector<VoltageRange> aiRanges(const AiModel& ai) {
    // Terminal configurations often share ranges, so each one is added only if it is not in the
    // list yet. If one configuration has -10 to 10 and another has -10 to 10 and -5 to 5, the
    // result is -5 to 5, then -10 to 10.
    std::vector<VoltageRange> all;
    for (const auto& t : ai.terminals)
        for (const auto& r : t.ranges)
            if (std::none_of(all.begin(), all.end(), [&](const VoltageRange& x) {
                    // Both ends are compared exactly, so ranges that differ by a rounding error
                    // would be listed as two.
                    return x.low == r.low && x.high == r.high;
                }))
                all.push_back(r);
    // Sorts by width, not by the upper limit: 0 to 10 (width 10) comes before -10 to 10 (width
    // 20). The order of two different ranges of equal width is not defined, as std::sort is not
    // stable.
    std::sort(all.begin(), all.end(), [](const VoltageRange& a, const VoltageRange& b) {
        return a.high - a.low < b.high - b.low;
    });
    return all;
}

int32 busType(const DeviceModel& m) {
    const std::string& t = m.productType;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The hyphens in the prefixes matter: "PCI-" does not match "PCIe-6351", so the order of
    // these tests is free.
    auto is = [&](const char* prefix) { return t.rfind(prefix, 0) == 0; };
    // Modules are told by category before the product type is looked at, since a type such as "NI
    // 9215" has none of the prefixes below.
    if (m.category == DAQmx_Val_CSeriesModule) return DAQmx_Val_CompactDAQ;
    if (is("PCIe-")) return DAQmx_Val_PCIe;
    if (is("PCI-")) return DAQmx_Val_PCI;
    if (is("PXIe-")) return DAQmx_Val_PXIe;
    if (is("PXI-")) return DAQmx_Val_PXI;
    // The chassis are told apart by their first digits: "cDAQ-9178" starts with "cDAQ-917" and is
    // on USB, while a type starting with "cDAQ-918" is on the network.
    if (is("USB-") || is("cDAQ-917")) return DAQmx_Val_USB;
    if (is("cDAQ-918")) return DAQmx_Val_TCPIP;
    return DAQmx_Val_Unknown;
}

// A description may give the serial number; else one that stays the same for the device name.
uInt32 serialNumber(const Device& d) {
    // Zero stands for no number given, so a description cannot set a serial number of 0: the
    // device would get the derived one.
    if (d.model().serialNum != 0) return d.model().serialNum;
    // A 32-bit FNV-1a hash of the name. It depends on nothing but the name, so it is equal in
    // every run; unsigned overflow wraps, as the hash needs. Changing the constants or the order
    // of the operations would change the serial numbers of all devices that rely on it.
    uInt32 hash = 2166136261u;
    // Letters are lowered first, so Dev1 and dev1 get the same number. The cast keeps bytes above
    // 127 from being sign-extended before the exclusive or.
    for (char c : d.name()) hash = (hash ^ static_cast<unsigned char>(std::tolower(c))) * 16777619u;
    return hash;
}

// The Bool attributes built here carry their value as a uInt32 of 1 or 0, not as a C++ bool.
uInt32 flag(bool value) {
    return value ? 1u : 0u;
}

// Either all three modes or none: without a sample clock the list is empty, and the caller gets
// that instead of an error.
std::vector<int32> sampleModes(bool timed) {
    if (!timed) return {};
    return {DAQmx_Val_FiniteSamps, DAQmx_Val_ContSamps, DAQmx_Val_HWTimedSinglePoint};
}

// Each getter reads the device it is given at the time of the call, so one table serves all
// devices. To add an attribute, add an entry whose id, name and type belong together; the name is
// text for messages and is not checked against the id.
std::vector<Attribute> deviceAttributes() {
    return {
        device(DAQmx_Dev_ProductType, "DAQmx_Dev_ProductType", Type::String,
               [](const Device& d) { return d.model().productType; }),
        device(DAQmx_Dev_ProductNum, "DAQmx_Dev_ProductNum", Type::UInt32,
               [](const Device& d) { return d.model().productNum; }),
        device(DAQmx_Dev_SerialNum, "DAQmx_Dev_SerialNum", Type::UInt32,
               [](const Device& d) { return serialNumber(d); }),
        device(DAQmx_Dev_IsSimulated, "DAQmx_Dev_IsSimulated", Type::Bool,
               [](const Device& d) { return flag(d.simulated()); }),
        device(DAQmx_Dev_ProductCategory, "DAQmx_Dev_ProductCategory", Type::Int32,
               [](const Device& d) { return d.model().category; }),
        device(DAQmx_Dev_BusType, "DAQmx_Dev_BusType", Type::Int32,
               [](const Device& d) { return busType(d.model()); }),
        chassisModules(),
        placement<std::string>(DAQmx_Dev_CompactDAQ_ChassisDevName,
                               "DAQmx_Dev_CompactDAQ_ChassisDevName", Type::String,
                               [](const Device& d) { return d.chassis(); }),
        placement<uInt32>(DAQmx_Dev_CompactDAQ_SlotNum, "DAQmx_Dev_CompactDAQ_SlotNum",
                          Type::UInt32, [](const Device& d) { return d.slot(); }),
        device(DAQmx_Dev_AI_PhysicalChans, "DAQmx_Dev_AI_PhysicalChans", Type::String,
               [](const Device& d) { return channelList(d, "ai", d.model().ai.channels); }),
        device(DAQmx_Dev_AO_PhysicalChans, "DAQmx_Dev_AO_PhysicalChans", Type::String,
               [](const Device& d) { return channelList(d, "ao", d.model().ao.channels); }),
        device(DAQmx_Dev_CI_PhysicalChans, "DAQmx_Dev_CI_PhysicalChans", Type::String,
               [](const Device& d) { return channelList(d, "ctr", d.model().counters); }),
        device(DAQmx_Dev_CO_PhysicalChans, "DAQmx_Dev_CO_PhysicalChans", Type::String,
               [](const Device& d) { return channelList(d, "ctr", d.model().counters); }),
        device(DAQmx_Dev_DI_Lines, "DAQmx_Dev_DI_Lines", Type::String, lineList),
        device(DAQmx_Dev_DO_Lines, "DAQmx_Dev_DO_Lines", Type::String, lineList),
        device(DAQmx_Dev_DI_Ports, "DAQmx_Dev_DI_Ports", Type::String,
               [](const Device& d) {
                   // Ports are counted by the entries of portLines, whatever number of lines each
                   // has: 8, 8 and 4 lines make port0 to port2.
                   return channelList(d, "port", static_cast<int>(d.model().portLines.size()));
               }),
        device(DAQmx_Dev_DO_Ports, "DAQmx_Dev_DO_Ports", Type::String,
               [](const Device& d) {
                   return channelList(d, "port", static_cast<int>(d.model().portLines.size()));
               }),
        device(DAQmx_Dev_Terminals, "DAQmx_Dev_Terminals", Type::String, terminalList),
        device(DAQmx_Dev_AI_SimultaneousSamplingSupported,
               "DAQmx_Dev_AI_SimultaneousSamplingSupported", Type::Bool,
               [](const Device& d) { return flag(d.model().ai.simultaneous); }),
        device(DAQmx_Dev_AI_MaxSingleChanRate, "DAQmx_Dev_AI_MaxSingleChanRate", Type::Double,
               [](const Device& d) { return d.model().ai.maxSingleRate; }),
        device(DAQmx_Dev_AI_MaxMultiChanRate, "DAQmx_Dev_AI_MaxMultiChanRate", Type::Double,
               [](const Device& d) {
                   const auto& ai = d.model().ai;
                   // With simultaneous sampling each channel can run at the full single-channel
                   // rate, however many are used. Otherwise the channels share one converter, and
                   // the aggregate rate is the limit to report.
                   return ai.simultaneous ? ai.maxSingleRate : ai.maxAggregateRate;
               }),
        device(DAQmx_Dev_AI_MinRate, "DAQmx_Dev_AI_MinRate", Type::Double,
               [](const Device& d) { return minAiSampleRate(d.model().ai); }),
        device(DAQmx_Dev_AI_VoltageRngs, "DAQmx_Dev_AI_VoltageRngs", Type::DoubleArray,
               [](const Device& d) { return rangeList(aiRanges(d.model().ai)); }),
        device(DAQmx_Dev_AO_VoltageRngs, "DAQmx_Dev_AO_VoltageRngs", Type::DoubleArray,
               [](const Device& d) { return rangeList(d.model().ao.dacRanges); }),
        device(DAQmx_Dev_AO_MaxRate, "DAQmx_Dev_AO_MaxRate", Type::Double,
               [](const Device& d) { return d.model().ao.maxRate; }),
        device(DAQmx_Dev_AO_MinRate, "DAQmx_Dev_AO_MinRate", Type::Double,
               [](const Device& d) { return minAoSampleRate(d.model().ao); }),
        device(DAQmx_Dev_AO_SampClkSupported, "DAQmx_Dev_AO_SampClkSupported", Type::Bool,
               [](const Device& d) { return flag(d.model().ao.hardwareTiming); }),
        device(DAQmx_Dev_AI_SampModes, "DAQmx_Dev_AI_SampModes", Type::Int32Array,
               [](const Device& d) { return sampleModes(d.model().ai.channels > 0); }),
        device(DAQmx_Dev_AO_SampModes, "DAQmx_Dev_AO_SampModes", Type::Int32Array,
               [](const Device& d) {
                   const auto& ao = d.model().ao;
                   // Having output channels is not enough: a device that can only be written to by
                   // software has no sample modes.
                   return sampleModes(ao.channels > 0 && ao.hardwareTiming);
               }),
        device(DAQmx_Dev_AI_MeasTypes, "DAQmx_Dev_AI_MeasTypes", Type::Int32Array,
               [](const Device& d) {
                   // Both branches spell out the vector type, because the conditional operator
                   // needs a common type and a bare braced list has none.
                   return d.model().ai.channels > 0 ? std::vector<int32>{DAQmx_Val_Voltage}
                                                    : std::vector<int32>{};
               }),
        device(DAQmx_Dev_AO_OutputTypes, "DAQmx_Dev_AO_OutputTypes", Type::Int32Array,
               [](const Device& d) {
                   return d.model().ao.channels > 0 ? std::vector<int32>{DAQmx_Val_Voltage}
                                                    : std::vector<int32>{};
               }),
        device(DAQmx_Dev_AnlgTrigSupported, "DAQmx_Dev_AnlgTrigSupported", Type::Bool,
               [](const Device& d) { return flag(d.model().ai.analogTrigger); }),
        device(DAQmx_Dev_DigTrigSupported, "DAQmx_Dev_DigTrigSupported", Type::Bool,
               [](const Device& d) { return flag(d.model().terminals.pfi > 0); }),
        device(DAQmx_Dev_AI_Couplings, "DAQmx_Dev_AI_Couplings", Type::Int32,
               [](const Device& d) {
                   // Collects the couplings into a bit mask: 1 for AC, 2 for DC and 4 for whatever
                   // else is listed. A model with AC and DC answers 1 | 2 = 3.
                   int32 bits = 0;
                   for (int32 c : d.model().ai.couplings)
                       bits |= c == DAQmx_Val_AC ? 1 : c == DAQmx_Val_DC ? 2 : 4;
                   // Couplings of a model whose channels have been set to 0 do not count.
                   return d.model().ai.channels > 0 ? bits : 0;
               }),
        device(DAQmx_SelfCal_Supported, "DAQmx_SelfCal_Supported", Type::Bool,
               [](const Device& d) { return flag(d.model().selfCalibrates()); }),
        device(DAQmx_SelfCal_LastTemp, "DAQmx_SelfCal_LastTemp", Type::Double,
               [](const Device& d) {
                   // Goes through selfCalibration so that a device without it throws; the external
                   // calibration values below are answered for every device.
                   return selfCalibration(d, DAQmx_SelfCal_LastTemp, "DAQmx_SelfCal_LastTemp")
                       .selfCalTemp;
               }),
        device(DAQmx_ExtCal_LastTemp, "DAQmx_ExtCal_LastTemp", Type::Double,
               [](const Device& d) { return d.model().calibration.extCalTemp; }),
        device(DAQmx_ExtCal_RecommendedInterval, "DAQmx_ExtCal_RecommendedInterval", Type::UInt32,
               [](const Device& d) { return d.model().calibration.extCalIntervalMonths; }),
        device(DAQmx_Cal_DevTemp, "DAQmx_Cal_DevTemp", Type::Double,
               [](const Device& d) { return d.model().calibration.deviceTemp; }),
        device(DAQmx_Cal_UserDefinedInfo_MaxSize, "DAQmx_Cal_UserDefinedInfo_MaxSize", Type::UInt32,
               [](const Device& d) { return d.model().calibration.userInfoMaxSize; }),
        calUserInfo(),
        device(DAQmx_Dev_NumDMAChans, "DAQmx_Dev_NumDMAChans", Type::UInt32,
               [](const Device& d) {
                   // The count follows from the bus and the counters: off USB, 4 counters give 4 +
                   // 3 = 7 channels, and on USB the answer is 0.
                   bool plugIn = busType(d.model()) != DAQmx_Val_USB;
                   return static_cast<uInt32>(plugIn ? d.model().counters + 3 : 0);
               }),
    };
}

// The counterpart of device() for values of the driver as a whole. The getter uses only the driver
// behind the call and does not touch c.device, which need not be set here.
Attribute systemInfo(int32 id, const char* name, Type type,
                     std::function<AttributeValue(const Driver&)> get) {
    return {AttributeGroup::SystemInfo,
            id,
            name,
            type,
            [get](AttributeContext& c) { return get(c.call.driver()); },
            {},
            {}};
}

std::vector<Attribute> systemInfoAttributes() {
    return {
        systemInfo(DAQmx_Sys_DevNames, "DAQmx_Sys_DevNames", Type::String,
                   [](const Driver& d) {
                       // The names come in the order in which the driver holds its devices, not
                       // sorted.
                       std::vector<std::string> names;
                       for (const auto& device : d.devices()) names.push_back(device->name());
                       return joinNames(names);
                   }),
        systemInfo(DAQmx_Sys_NIDAQMajorVersion, "DAQmx_Sys_NIDAQMajorVersion", Type::UInt32,
                   [](const Driver& d) { return d.majorVersion(); }),
        systemInfo(DAQmx_Sys_NIDAQMinorVersion, "DAQmx_Sys_NIDAQMinorVersion", Type::UInt32,
                   [](const Driver& d) { return d.minorVersion(); }),
        // What is saved: tasks, scales, global channels.
        systemInfo(DAQmx_Sys_Tasks, "DAQmx_Sys_Tasks", Type::String,
                   [](const Driver& d) { return joinNames(d.savedNames("DAQmxTask")); }),
        systemInfo(DAQmx_Sys_Scales, "DAQmx_Sys_Scales", Type::String,
                   [](const Driver& d) { return joinNames(d.savedNames("DAQmxScale")); }),
        systemInfo(DAQmx_Sys_GlobalChans, "DAQmx_Sys_GlobalChans", Type::String,
                   [](const Driver& d) { return joinNames(d.savedNames("DAQmxChannel")); }),
        systemInfo(DAQmx_Sys_NIDAQUpdateVersion, "DAQmx_Sys_NIDAQUpdateVersion", Type::UInt32,
                   [](const Driver&) { return uInt32{0}; }),
    };
}

// Hands the getter both the device and the physical channel of the context, so both must be filled
// in before such an attribute is read. The channel alone would not do, as limits and clocking are
// facts of the device's model.
Attribute physical(int32 id, const char* name, Type type,
                   std::function<AttributeValue(const Device&, const PhysicalChannel&)> get) {
    return {AttributeGroup::PhysicalChan,
            id,
            name,
            type,
            [get](AttributeContext& c) { return get(*c.device, c.physical); },
            {},
            {}};
}

// An attribute of one kind of physical channel; another kind does not have it.
template <class Get>
Attribute physicalOf(const char* kind, int32 id, const char* name, Type type, Get get) {
    // The kind is checked at each read, before the getter runs, so a getter may rely on ch.index
    // counting channels of its own kind. Kind and name are captured as pointers and must be string
    // literals or live as long.
    return physical(id, name, type,
                    [=](const Device& d, const PhysicalChannel& ch) -> AttributeValue {
                        if (ch.kind != kind)
                            throw notSupported(AttributeGroup::PhysicalChan, id, name);
                        return get(d, ch);
                    });
}

std::vector<Attribute> physicalChannelAttributes() {
    auto terminalBits = [](const Device& d, const PhysicalChannel& ch) {
        int32 bits = 0;
        for (const auto& t : d.model().ai.terminals) {
            // Not every AI channel can be the positive input of a differential pair, so the bit
            // depends on the channel and not just on the model. With RSE, NRSE and differential
            // terminals a capable channel answers 1 + 2 + 4 = 7, another one 1 + 2 = 3.
            if (t.config == DAQmx_Val_Diff && !d.model().ai.differentialCapable(ch.index)) continue;
            bits |= t.config == DAQmx_Val_RSE    ? 1
                    : t.config == DAQmx_Val_NRSE ? 2
                    : t.config == DAQmx_Val_Diff ? 4
                                                 : 8;
        }
        return bits;
    };
    auto portWidth = [](const Device& d, const PhysicalChannel& ch) {
        return static_cast<uInt32>(ch.line >= 0 ? ch.lastLine - ch.line + 1
                                                : d.model().portLines.at(ch.index));
    };
    auto digitalModes = [](const Device& d, const PhysicalChannel& ch) {
        // Only port 0 of a model with clocked ports can be timed by hardware; other ports get an
        // empty list. The clocked lambda below uses the same condition, and the two must agree.
        return sampleModes(d.model().portClocked && ch.index == 0);
    };
    auto clocked = [](const Device& d, const PhysicalChannel& ch) {
        return flag(d.model().portClocked && ch.index == 0);
    };
    // The TEDS configured for an AI channel, which its attributes need.
    auto teds = [](const Device& d, const PhysicalChannel& ch) -> const TedsImage& {
        // Looks the sensor up by AI channel index, so this may only run for "ai" channels; the
        // attributes using it are all made with physicalOf("ai", ...). The reference returned
        // belongs to the device.
        const TedsImage* image = d.teds(ch.index);
        if (!image) throw DaqError(DAQmxErrorTEDSSensorNotDetected).channel(ch.name());
        return *image;
    };
    // Taking the accessor as a member pointer lets the plain numbers of a TEDS share one getter.
    // Here and below, teds is captured by copy, because the attributes outlive this function and
    // its locals.
    auto tedsNumber = [teds](int32 id, const char* name, uInt32 (TedsImage::*get)() const) {
        return physicalOf(
            "ai", id, name, Type::UInt32,
            [=](const Device& d, const PhysicalChannel& ch) { return (teds(d, ch).*get)(); });
    };
    return {
        tedsNumber(DAQmx_PhysicalChan_TEDS_MfgID, "DAQmx_PhysicalChan_TEDS_MfgID",
                   &TedsImage::manufacturer),
        tedsNumber(DAQmx_PhysicalChan_TEDS_ModelNum, "DAQmx_PhysicalChan_TEDS_ModelNum",
                   &TedsImage::model),
        tedsNumber(DAQmx_PhysicalChan_TEDS_SerialNum, "DAQmx_PhysicalChan_TEDS_SerialNum",
                   &TedsImage::serialNumber),
        tedsNumber(DAQmx_PhysicalChan_TEDS_VersionNum, "DAQmx_PhysicalChan_TEDS_VersionNum",
                   &TedsImage::versionNumber),
        physicalOf("ai", DAQmx_PhysicalChan_TEDS_VersionLetter,
                   "DAQmx_PhysicalChan_TEDS_VersionLetter", Type::String,
                   [teds](const Device& d, const PhysicalChannel& ch) {
                       return teds(d, ch).versionLetter();
                   }),
        physicalOf("ai", DAQmx_PhysicalChan_TEDS_BitStream, "DAQmx_PhysicalChan_TEDS_BitStream",
                   Type::UInt8Array,
                   [teds](const Device& d, const PhysicalChannel& ch) {
                       const auto& bytes = teds(d, ch).bitStream();
                       // The bytes are widened one by one to uInt32, the element type this
                       // attribute's value is carried in although its type is UInt8Array.
                       return std::vector<uInt32>(bytes.begin(), bytes.end());
                   }),
        physicalOf("ai", DAQmx_PhysicalChan_TEDS_TemplateIDs, "DAQmx_PhysicalChan_TEDS_TemplateIDs",
                   Type::UInt32Array,
                   [teds](const Device& d, const PhysicalChannel& ch) {
                       // The attribute is an array, so the single template ID is wrapped in a list
                       // of one.
                       return std::vector<uInt32>{teds(d, ch).templateId()};
                   }),
        physicalOf("ai", DAQmx_PhysicalChan_AI_TermCfgs, "DAQmx_PhysicalChan_AI_TermCfgs",
                   Type::Int32, terminalBits),
        physicalOf("ai", DAQmx_PhysicalChan_AI_MeasTypes, "DAQmx_PhysicalChan_AI_MeasTypes",
                   Type::Int32Array,
                   [](const Device&, const PhysicalChannel&) {
                       return std::vector<int32>{DAQmx_Val_Voltage};
                   }),
        physicalOf(
            "ai", DAQmx_PhysicalChan_AI_InputSrcs, "DAQmx_PhysicalChan_AI_InputSrcs", Type::String,
            [](const Device&, const PhysicalChannel&) { return std::string("_external_channel"); }),
        physicalOf("ao", DAQmx_PhysicalChan_AO_TermCfgs, "DAQmx_PhysicalChan_AO_TermCfgs",
                   Type::Int32, [](const Device&, const PhysicalChannel&) { return int32{1}; }),
        physicalOf("ao", DAQmx_PhysicalChan_AO_OutputTypes, "DAQmx_PhysicalChan_AO_OutputTypes",
                   Type::Int32Array,
                   [](const Device&, const PhysicalChannel&) {
                       return std::vector<int32>{DAQmx_Val_Voltage};
                   }),
        physicalOf("port", DAQmx_PhysicalChan_DI_PortWidth, "DAQmx_PhysicalChan_DI_PortWidth",
                   Type::UInt32, portWidth),
        physicalOf("port", DAQmx_PhysicalChan_DO_PortWidth, "DAQmx_PhysicalChan_DO_PortWidth",
                   Type::UInt32, portWidth),
        physicalOf("port", DAQmx_PhysicalChan_DI_SampClkSupported,
                   "DAQmx_PhysicalChan_DI_SampClkSupported", Type::Bool, clocked),
        physicalOf("port", DAQmx_PhysicalChan_DO_SampClkSupported,
                   "DAQmx_PhysicalChan_DO_SampClkSupported", Type::Bool, clocked),
        physicalOf("port", DAQmx_PhysicalChan_DI_SampModes, "DAQmx_PhysicalChan_DI_SampModes",
                   Type::Int32Array, digitalModes),
        physicalOf("port", DAQmx_PhysicalChan_DO_SampModes, "DAQmx_PhysicalChan_DO_SampModes",
                   Type::Int32Array, digitalModes),
        physicalOf("port", DAQmx_PhysicalChan_DI_ChangeDetectSupported,
                   "DAQmx_PhysicalChan_DI_ChangeDetectSupported", Type::Bool, clocked),
    };
}

}  // namespace

// Joins the three tables into one list: system first, then devices, then physical channels. The
// tables are built anew on each call.
std::vector<Attribute> systemAttributes() {
    std::vector<Attribute> all = systemInfoAttributes();
    // Both functions have the same type, so they can stand in one braced list; a new table
    // function must match it. The vector returned by list() lives until the inner loop ends, which
    // lets its elements be moved out.
    for (auto list : {deviceAttributes, physicalChannelAttributes})
        for (auto& a : list()) all.push_back(std::move(a));
    return all;
}

}  // namespace daqmxsim
