// The bridge and the adaptors agree on the virtual tables of the kit interfaces, slot by slot.
// These checks read each operation's vtable index from its pointer to member (Itanium C++ ABI,
// as used by GCC and Clang on Linux), so a reordered or inserted operation shows up here.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "kit/IAdaptor.h"
#include "kit/IDIOPort.h"
#include "kit/IEngineDIOPort.h"
#include "kit/IPropInfo.h"
#include "kit/IValidChannelIDList.h"

namespace daqkit {
namespace {

// A virtual destructor fills two vtable entries (complete and deleting); counted as one slot.
constexpr std::ptrdiff_t destructorEntries = 2;

// For a virtual function the ABI stores 1 plus the byte offset of its vtable entry in the first
// word of the pointer to member. With 8-byte pointers, entry 2 lies at offset 16 and is stored as
// 17, and (17 - 1) / 8 gives 2 again. The argument has to point to a virtual member, because for
// others the word holds a code address and the result means nothing.
template <class F>
std::ptrdiff_t vtableIndex(F member) {
    // Mirrors the two words of a pointer to member. The adjustment to this is copied along but
    // plays no part in the index.
    struct {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adj;
    } rep;
    // Stops compilation where pointers to members have another size, before the copy below could
    // read a wrong layout.
    static_assert(sizeof(member) == sizeof(rep));
    // Copying the bytes is the permitted way to look at the representation; a cast between these
    // unrelated types is not available.
    std::memcpy(&rep, &member, sizeof rep);
    return (rep.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Each operation has its own pointer type, so the list is taken as a parameter pack. Expansion
// inside braces keeps the order of the arguments, which the consecutive check relies on.
template <class... F>
std::vector<std::ptrdiff_t> indices(F... members) {
    return {vtableIndex(members)...};
}

// The operations listed in slot order must occupy consecutive entries from `first` on.
void expectConsecutive(const std::vector<std::ptrdiff_t>& actual, std::ptrdiff_t first) {
    // With first = 2, operation 0 must sit at entry 2 and operation 3 at entry 5. Operations after
    // the last listed one are not looked at, so appending to an interface also means extending its
    // list here.
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // The number printed on failure is the zero-based place in the list, not the vtable entry.
        // One inserted operation makes all later ones fail, so the first failure marks the spot.
        EXPECT_EQ(actual[i], first + static_cast<std::ptrdiff_t>(i)) << "operation " << i;
    }
}

TEST(SlotOrder, AdaptorSideInterfaces) {
    // These interfaces declare their destructor first, which takes entries 0 and 1. The nine
    // operations of IAdaptor therefore fill entries 2 to 10.
    expectConsecutive(
        indices(&IAdaptor::initialize, &IAdaptor::shutdown, &IAdaptor::fillHardwareInfo,
                &IAdaptor::fillAnalogInputInfo, &IAdaptor::fillAnalogOutputInfo,
                &IAdaptor::fillDigitalIOInfo, &IAdaptor::createAnalogInput,
                &IAdaptor::createAnalogOutput, &IAdaptor::createDigitalIO),
        destructorEntries);
    using AI = IAnalogInput;
    // The sequence is the slot order and must not be sorted or grouped. Here stop directly follows
    // trigger and lands on entry 11.
    expectConsecutive(
        indices(&AI::getVendorDriverDescription, &AI::getVendorDriverVersion, &AI::open, &AI::close,
                &AI::createChannel, &AI::getChannelValue, &AI::getSingleValues, &AI::start,
                &AI::trigger, &AI::stop, &AI::setSampleRate, &AI::setChannelSkewMode,
                &AI::setInputType, &AI::addChannel, &AI::beginChannelReorder, &AI::reorderChannel,
                &AI::endChannelReorder, &AI::endChannelDelete, &AI::inputRangeChanged,
                &AI::hwChannelChanged, &AI::couplingChanged),
        destructorEntries);
    using AO = IAnalogOutput;
    // Close to the input list but not the same: getStatus stands between trigger and stop, which
    // moves stop to entry 12. Neither list can be copied from the other.
    expectConsecutive(
        indices(&AO::getVendorDriverDescription, &AO::getVendorDriverVersion, &AO::open, &AO::close,
                &AO::createChannel, &AO::putChannelValue, &AO::putSingleValues, &AO::start,
                &AO::trigger, &AO::getStatus, &AO::stop, &AO::setSampleRate, &AO::addChannel,
                &AO::beginChannelReorder, &AO::reorderChannel, &AO::endChannelReorder,
                &AO::endChannelDelete, &AO::outputRangeChanged, &AO::hwChannelChanged,
                &AO::defaultChannelValueChanged),
        destructorEntries);
    using DIO = IDigitalIO;
    // Digital I/O has no start, trigger or stop in its list; after close come the port and line
    // operations, ending with writeValues at entry 11.
    expectConsecutive(indices(&DIO::getVendorDriverDescription, &DIO::getVendorDriverVersion,
                              &DIO::open, &DIO::close, &DIO::setPortDirection, &DIO::hwLineChanged,
                              &DIO::addLine, &DIO::deleteLine, &DIO::readValues, &DIO::writeValues),
                      destructorEntries);
    // A list of one still checks something: the range operation must come right after the
    // destructor, at entry 2.
    expectConsecutive(indices(&IAIChannel::setInputRange), destructorEntries);
    expectConsecutive(indices(&IAOChannel::setOutputRange), destructorEntries);
}

TEST(SlotOrder, EngineDataInterfacesEndWithTheDestructor) {
    using E = IEngineAnalogInput;
    // Starts at 0 because the destructor is declared after the operations here. Moving it to the
    // front would shift each operation by two entries and fail the whole list.
    expectConsecutive(
        indices(&E::getNumberOfChannels, &E::getChannelList, &E::getValidChannelIds, &E::getChannel,
                &E::setSampleRateRange, &E::setMaxSampleRate, &E::getMaxSampleRate,
                &E::setMinSampleRate, &E::getMinSampleRate, &E::getSampleRate, &E::setSampleRate,
                &E::getSamplesToAcquire, &E::getTriggersToProcess, &E::getSamplesPerTrigger,
                &E::isInfiniteAcquisition, &E::isContinuousAcquisition, &E::getInputType,
                &E::getChannelSkewMode, &E::setChannelSkewMode, &E::getClockSource,
                &E::getTriggerType, &E::getTriggerDelay, &E::getTriggerCondition,
                &E::getTriggerConditionValue, &E::getTriggerChannel, &E::getChannelSkew,
                &E::setChannelSkew, &E::getPropertyValue, &E::setPropertyValue, &E::getBufferSize,
                &E::getBuffer, &E::putBuffer, &E::reportStop, &E::reportError,
                &E::reportMessageEvent, &E::reportTrigger, &E::reportWarning),
        0);
    using O = IEngineAnalogOutput;
    // Differs from the input side early on: getChannel comes before getValidChannelIds, so it has
    // entry 2 here and entry 3 there. The minimum and maximum rate have setters but no getters in
    // this list.
    expectConsecutive(
        indices(&O::getNumberOfChannels, &O::getChannelList, &O::getChannel, &O::getValidChannelIds,
                &O::setSampleRateRange, &O::setMaxSampleRate, &O::setMinSampleRate,
                &O::getSampleRate, &O::setSampleRate, &O::getClockSource, &O::getTriggerType,
                &O::getPropertyValue, &O::setPropertyValue, &O::isInfiniteGeneration,
                &O::getBufferSize, &O::getBuffer, &O::putBuffer, &O::reportStop, &O::reportError,
                &O::reportMessageEvent, &O::reportTrigger, &O::reportWarning),
        0);
    // Three operations at entries 0 to 2, with the error report ahead of the warning, as in the
    // two lists above, although those put other reports between them.
    expectConsecutive(indices(&IEngineDigitalIO::reportError, &IEngineDigitalIO::reportWarning,
                              &IEngineDigitalIO::setPropertyValue),
                      0);
}

TEST(SlotOrder, EngineChannelPortAndListInterfaces) {
    using AI = IEngineAIChannel;
    expectConsecutive(
        indices(&AI::getHwChannel, &AI::getInputRange, &AI::setInputRange, &AI::getUnitsRange,
                &AI::setUnitsRange, &AI::getSensorRange, &AI::setSensorRange, &AI::getCoupling),
        destructorEntries);
    using AO = IEngineAOChannel;
    expectConsecutive(
        indices(&AO::getHwChannel, &AO::getOutputRange, &AO::setOutputRange, &AO::getUnitsRange,
                &AO::setUnitsRange, &AO::getDefaultChannelValue, &AO::setDefaultChannelValue),
        destructorEntries);
    expectConsecutive(indices(&IEngineDIOPort::getHwChannel), destructorEntries);
    expectConsecutive(indices(&IAIChannelList::getChannels, &IAIChannelList::getNumberOfChannels),
                      destructorEntries);
    expectConsecutive(indices(&IAOChannelList::getChannels, &IAOChannelList::getNumberOfChannels),
                      destructorEntries);
    expectConsecutive(indices(&IDIOPortList::getPorts, &IDIOPortList::getNumberOfPorts),
                      destructorEntries);
    using V = IValidChannelIDList;
    expectConsecutive(
        indices(&V::getIds, &V::contains, &V::getMinId, &V::getMaxId, &V::size, &V::isEmpty),
        destructorEntries);
    expectConsecutive(indices(&IDIOPort::getPortId, &IDIOPort::getOutputLines), 0);
}

TEST(SlotOrder, PropertyFactoryOverloadsKeepTheirOrder) {
    using F = IPropFactory;
    using Double = IPropInfo* (F::*)(const char*, int, double);
    using DoubleRange = IPropInfo* (F::*)(const char*, int, double, double, double);
    using Int = IPropInfo* (F::*)(const char*, int, int);
    using IntRange = IPropInfo* (F::*)(const char*, int, int, int, int);
    // The casts pick one overload each; without them the template could not deduce a type from an
    // overloaded name. The short form comes before the range form, so double uses entries 0 and 1,
    // bool entry 2, and int entries 3 and 4. Swapping two overloads would still compile for
    // callers, but calls would reach the wrong function.
    expectConsecutive(
        indices(static_cast<Double>(&F::createDoubleProperty),
                static_cast<DoubleRange>(&F::createDoubleProperty), &F::createBoolProperty,
                static_cast<Int>(&F::createIntProperty),
                static_cast<IntRange>(&F::createIntProperty), &F::createEnumProperty,
                &F::addEnumValue, &F::setAttributeFlag, &F::setReadOnlyMode, &F::setExtraFlag),
        0);
    // The objects made by the factory begin with their destructor, unlike the factory itself, so
    // getId is at entry 2 and getDefaultValue at entry 7.
    expectConsecutive(
        indices(&IPropInfo::getId, &IPropInfo::getType, &IPropInfo::getAttributeFlag,
                &IPropInfo::getReadOnlyMode, &IPropInfo::getExtraFlag, &IPropInfo::getDefaultValue),
        destructorEntries);
}

TEST(SlotOrder, InformationInterfaces) {
    // The interfaces in this test start with their operations, hence first = 0 throughout.
    expectConsecutive(indices(&IHardwareInfo::getAdaptorName, &IHardwareInfo::createDeviceInfo,
                              &IHardwareInfo::addDeviceInfo),
                      0);
    using D = IDeviceInfo;
    // The pairs do not follow one rule: setName precedes getName, but isRecognized precedes
    // setRecognized. Putting them in a uniform order would break the match. hasNumericId comes
    // last, at entry 16.
    expectConsecutive(
        indices(&D::getId, &D::setName, &D::getName, &D::setIniSection, &D::getIniSection,
                &D::isRecognized, &D::setRecognized, &D::hasIniSection, &D::getIniBool,
                &D::getIniInt, &D::getIniIntList, &D::getIniDouble, &D::getIniDoubleList,
                &D::getIniString, &D::createSubsystemInfo, &D::addSubsystemInfo, &D::hasNumericId),
        0);
    using AI = IAnalogInputInfo;
    // The getter comes first for the input types, while the neighbouring pairs for bits and
    // coupling begin with the setter. Some operations stand alone, such as setMinSamplesPerTrigger
    // and getGains, so the list has to be kept as it is and not completed by pattern.
    expectConsecutive(
        indices(&AI::getSubsystemType, &AI::setNativeDataType, &AI::getNativeDataType,
                &AI::addChannelId, &AI::getValidChannelIds, &AI::setBits, &AI::getBits,
                &AI::getInputTypes, &AI::setInputTypes, &AI::setCoupling, &AI::getCoupling,
                &AI::setSampleType, &AI::getSampleType, &AI::addInputRange,
                &AI::setDefaultInputRange, &AI::getDefaultInputRange, &AI::getGains,
                &AI::getInputRanges, &AI::setMaxSampleRate, &AI::getMaxSampleRate,
                &AI::setMinSampleRate, &AI::getMinSampleRate, &AI::setMinSamplesPerTrigger,
                &AI::addPropInfo, &AI::setInternalClockSupported, &AI::isInternalClockSupported,
                &AI::setExternalClockSupported, &AI::isExternalClockSupported, &AI::addClockSource,
                &AI::setDigitalTriggerSupported, &AI::isDigitalTriggerSupported,
                &AI::addDigitalTriggerCondition, &AI::setAnalogTriggerSupported,
                &AI::isAnalogTriggerSupported, &AI::addAnalogTriggerCondition,
                &AI::setEquisampleSkewSupported, &AI::isEquisampleSkewSupported,
                &AI::setMinimumSkewSupported, &AI::isMinimumSkewSupported,
                &AI::setManualSkewSupported, &AI::isManualSkewSupported, &AI::setDefaultSkewMode,
                &AI::getDefaultSkewMode),
        0);
    using AO = IAnalogOutputInfo;
    // Agrees with the input description up to getBits at entry 6. Entry 7 is setCoupling here but
    // getInputTypes there, so the two interfaces cannot stand in for each other.
    expectConsecutive(
        indices(&AO::getSubsystemType, &AO::setNativeDataType, &AO::getNativeDataType,
                &AO::addChannelId, &AO::getValidChannelIds, &AO::setBits, &AO::getBits,
                &AO::setCoupling, &AO::getCoupling, &AO::setSampleType, &AO::getSampleType,
                &AO::addOutputRange, &AO::getOutputRanges, &AO::setMaxSampleRate,
                &AO::getMaxSampleRate, &AO::setMinSampleRate, &AO::getMinSampleRate,
                &AO::addPropInfo, &AO::setInternalClockSupported, &AO::isInternalClockSupported,
                &AO::setExternalClockSupported, &AO::isExternalClockSupported,
                &AO::setDigitalTriggerSupported, &AO::isDigitalTriggerSupported,
                &AO::addDigitalTriggerCondition),
        0);
    using DIO = IDigitalIOInfo;
    // Shares the first three entries with the analog descriptions, then entry 3 is addPort where
    // those have addChannelId.
    expectConsecutive(indices(&DIO::getSubsystemType, &DIO::setNativeDataType,
                              &DIO::getNativeDataType, &DIO::addPort, &DIO::addPropInfo),
                      0);
}

}  // namespace
}  // namespace daqkit
