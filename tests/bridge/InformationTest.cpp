// Hardware, device and subsystem information, and their publishing into real engine objects:
// the members of "daqhwinfo" and the properties of the device, its channels and its lines.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/ThunkAnalogInputInfo.h"
#include "bridge/ThunkAnalogOutputInfo.h"
#include "bridge/ThunkDIOPort.h"
#include "bridge/ThunkDIOPortList.h"
#include "bridge/ThunkDigitalIOInfo.h"
#include "bridge/ThunkHardwareInfo.h"
#include "bridge/ThunkPropFactory.h"
#include "engine/AcqObject.h"
#include "engine/DaqObject.h"
#include "kit/EngineException.h"
#include "kit/IValidChannelIDList.h"

namespace {

using daqengine::AcqObject;
using daqengine::ObjectKind;
using daqengine::Value;
using daqkit::Range;
using daqkitthunk::ThunkAnalogInputInfo;
using daqkitthunk::ThunkAnalogOutputInfo;
using daqkitthunk::ThunkDeviceInfo;
using daqkitthunk::ThunkDigitalIOInfo;
using daqkitthunk::ThunkHardwareInfo;

// Only an EngineException becomes a code. An exception of an unrelated type passes through and
// fails the test, while 0 means that the call returned normally, so a check for 8, 10 or 14 also
// fails when nothing is thrown.
int engineCode(const std::function<void()>& call) {
    try {
        call();
    } catch (const daqkit::EngineException& e) {
        return e.getCode();
    }
    return 0;
}

// ---- hardware and device information -------------------------------------------------------

TEST(HardwareInfo, DevicesAreFoundByACaseInsensitivePrefixInTheOrderAdded) {
    ThunkHardwareInfo hardware("nidaqmx");
    EXPECT_EQ(hardware.getAdaptorName(), "nidaqmx");
    for (const char* id : {"Dev10", "dev1", "Rack2"})
        hardware.addDeviceInfo(hardware.createDeviceInfo(id));
    // The argument must be a prefix of the stored ID, and the first match in adding order wins:
    // "Dev1" gives "Dev10", added first, although "dev1" agrees in full apart from case.
    EXPECT_STREQ(hardware.findDeviceInfo("Dev1")->getId(), "Dev10");
    EXPECT_STREQ(hardware.findDeviceInfo("DEV1")->getId(), "Dev10");
    EXPECT_STREQ(hardware.findDeviceInfo("rack")->getId(), "Rack2");
    // The prefix rule runs one way only: "Dev10" is a prefix of "Dev100", but that is no match.
    // Empty and null texts also find nothing, though an empty text would be a prefix of any ID.
    EXPECT_EQ(hardware.findDeviceInfo("Dev100"), nullptr);
    EXPECT_EQ(hardware.findDeviceInfo(""), nullptr);
    EXPECT_EQ(hardware.findDeviceInfo(nullptr), nullptr);
    EXPECT_EQ(hardware.getDevices().size(), 3u);
}

TEST(HardwareInfo, IdKindsMustAgree) {
    ThunkHardwareInfo numeric("parallel", true);
    // The second constructor argument asks for numeric IDs, so a text ID is refused with code 8 as
    // soon as the device info is made.
    EXPECT_EQ(engineCode([&] { numeric.createDeviceInfo("Dev1"); }), 8);
    ThunkHardwareInfo strings("nidaqmx");
    // The opposite mismatch is caught later, when an info marked numeric is added to hardware with
    // text IDs. It has its own code, 10, and the list must stay empty afterwards.
    EXPECT_EQ(engineCode([&] { strings.addDeviceInfo(new ThunkDeviceInfo("1", true)); }), 10);
    EXPECT_TRUE(strings.getDevices().empty());
    EXPECT_THROW(strings.addDeviceInfo(nullptr), daqkit::AdaptorException);
}

TEST(DeviceInfo, TextsAreCutTo99CharactersAndTheNameIsAlsoTheSection) {
    // The text has 120 characters, so the 99 that are kept can be told from the whole.
    const std::string longText(120, 'n');
    ThunkDeviceInfo device(longText.c_str(), false);
    EXPECT_EQ(std::string(device.getId()), longText.substr(0, 99));
    EXPECT_STREQ(device.getName(), "unknown");
    EXPECT_STREQ(device.getIniSection(), "unknown");
    // The section is set before the name on purpose: setName must overwrite it. Code that needs a
    // section different from the name has to call setIniSection after setName, as is done further
    // down with "PCI-6221".
    device.setIniSection("Section");
    device.setName(longText.c_str());
    EXPECT_EQ(std::string(device.getName()), longText.substr(0, 99));
    EXPECT_EQ(std::string(device.getIniSection()), longText.substr(0, 99));
    device.setIniSection("PCI-6221");
    EXPECT_STREQ(device.getIniSection(), "PCI-6221");
    EXPECT_TRUE(device.isRecognized());
    device.setRecognized(false);
    EXPECT_FALSE(device.isRecognized());
    EXPECT_FALSE(device.hasNumericId());
}

TEST(DeviceInfo, WithoutAnIniFileNothingIsFoundAndDefaultsAreKept) {
    ThunkDeviceInfo device("Dev1", false);
    device.setName("PCI-6221");
    EXPECT_FALSE(device.hasIniSection());
    EXPECT_TRUE(device.getIniBool("hasAnalogInput", true));
    EXPECT_EQ(device.getIniInt("numAIChannels", 3), 3);
    EXPECT_EQ(device.getIniDouble("minAISampleRate", 0.6), 0.6);
    EXPECT_EQ(device.getIniString("supportEmail", "x"), "x");
    // The list passed in doubles as the default: when nothing is found it keeps its contents, here
    // the single 8, and is not cleared.
    std::vector<int> sizes{8};
    device.getIniIntList("digitalPortSize", sizes);
    EXPECT_EQ(sizes, std::vector<int>{8});
}

TEST(DeviceInfo, SubsystemsAreMadeAddedAndLookedUpByType) {
    ThunkDeviceInfo device("Dev1", false);
    // Types just outside 1 to 3 give null instead of an exception, so a caller has to check the
    // result before adding it.
    EXPECT_EQ(device.createSubsystemInfo(0), nullptr);
    EXPECT_EQ(device.createSubsystemInfo(4), nullptr);
    auto* ao = device.createSubsystemInfo(2);
    auto* dio = device.createSubsystemInfo(3);
    device.addSubsystemInfo(ao);
    device.addSubsystemInfo(dio);
    // Adding the same info again to its own device is accepted without an exception. Only a
    // different device refuses it, as the end of this test shows.
    device.addSubsystemInfo(ao);
    EXPECT_EQ(ao->getSubsystemType(), 2);
    // The device hands out a ThunkSubsystemInfo reference, so the created pointer is cast to that
    // type before the addresses are compared. A failed cast gives null and could not equal the
    // address of the reference.
    EXPECT_EQ(&device.getSubsystemInfo(2), dynamic_cast<daqkitthunk::ThunkSubsystemInfo*>(ao));
    EXPECT_EQ(&device.getSubsystemInfo(3), dynamic_cast<daqkitthunk::ThunkSubsystemInfo*>(dio));
    // The message is checked as well as the code, which engineCode cannot do, hence the explicit
    // try block. No info of type 1 was added, so this lookup has to throw.
    try {
        device.getSubsystemInfo(1);
        FAIL() << "found";
    } catch (const daqkit::EngineException& e) {
        EXPECT_EQ(e.getCode(), 1002);
        EXPECT_EQ(e.getMessage(),
                  "This device does not support the subsystem requested.  Use "
                  "DAQHWINFO(adaptorname) to determine valid constructors.");
    }
    ThunkDeviceInfo other("Dev2", false);
    // The info already belongs to the first device. The refusal keeps one info from being shared
    // by two devices.
    EXPECT_THROW(other.addSubsystemInfo(ao), daqkit::AdaptorException);
    EXPECT_THROW(other.addSubsystemInfo(nullptr), daqkit::AdaptorException);
    EXPECT_FALSE(device.getSubsystemInfo(2).isComplete());
    // The flag is set through one lookup and read through another, so it has to live in the stored
    // info and not in a copy.
    device.getSubsystemInfo(2).setComplete();
    EXPECT_TRUE(device.getSubsystemInfo(2).isComplete());
}

TEST(SubsystemInfo, InitialValuesAreTheKitsDefaults) {
    ThunkAnalogInputInfo ai;
    EXPECT_EQ(ai.getNativeDataType(), 8);
    EXPECT_EQ(ai.getBits(), 12);
    std::list<daqkit::Enumeration> types;
    // The types come back through the list argument, and their order matters: Differential is
    // first, and the entry with value 1 is last.
    EXPECT_EQ(ai.getInputTypes(types), 2);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types.front().getName(), "Differential");
    EXPECT_EQ(types.back().getValue(), 1);
    EXPECT_EQ(ai.getCoupling(), 1);
    EXPECT_EQ(ai.getSampleType(), 1);
    EXPECT_EQ(ai.getDefaultInputRange().getMin(), -10);
    EXPECT_EQ(ai.getMaxSampleRate(), 500);
    EXPECT_EQ(ai.getMinSampleRate(), 0.6);
    EXPECT_TRUE(ai.isInternalClockSupported());
    EXPECT_FALSE(ai.isExternalClockSupported());
    EXPECT_TRUE(ai.isEquisampleSkewSupported());
    EXPECT_FALSE(ai.isMinimumSkewSupported());
    EXPECT_EQ(ai.getDefaultSkewMode(), 1);
    ThunkAnalogOutputInfo ao;
    EXPECT_EQ(ao.getSampleType(), 2);
    EXPECT_EQ(ao.getBits(), 12);
    ThunkDigitalIOInfo dio;
    EXPECT_EQ(dio.getNativeDataType(), 6);
}

TEST(SubsystemInfo, ChannelIdsPerInputTypeAndTheDefaultCoupling) {
    ThunkAnalogInputInfo ai;
    ai.addChannelId(1, 0);
    ai.addChannelId(1, 8);
    // Channel 0 is added under both input types. The lists are kept apart by type, so the list for
    // type 1 holds 0 and 8, with no second 0.
    ai.addChannelId(2, 0);
    // The caller owns the returned ID list and must delete it.
    std::unique_ptr<daqkit::IValidChannelIDList> se(ai.getValidChannelIds(1));
    EXPECT_EQ(se->getIds(), (std::vector<std::uint32_t>{0, 8}));
    EXPECT_EQ(engineCode([&] { ai.addChannelId(3, 1); }), 14);
    // If a list did come back for the invalid type, it would be deleted here and the code would be
    // 0, which fails the check.
    EXPECT_EQ(engineCode([&] { delete ai.getValidChannelIds(0); }), 14);
    // The capability works as bits, 1 for DC and 2 for AC. A device with both, 3, defaults to AC,
    // so the result is 2 and not the capability itself.
    for (const auto& [capability, coupling] : {std::pair{1, 1}, {2, 2}, {3, 2}}) {
        ai.setCoupling(capability);
        EXPECT_EQ(ai.getDefaultCoupling(), coupling) << capability;
    }
}

TEST(DIOPort, CarriesTheEnginesPortNumberAndTheLinesAWriteDrives) {
    daqkitthunk::ThunkDIOPort port(2, 0x0Fu);
    EXPECT_EQ(port.getPortId(), 2);
    EXPECT_EQ(port.getOutputLines(), 0x0Fu);
    const LONG numbers[] = {1, 0};
    const std::uint32_t lines[] = {0x80u, daqkit::IDIOPort::wholePort};
    daqkitthunk::ThunkDIOPortList write(2, numbers, lines);
    EXPECT_EQ(write.getPorts()[0]->getOutputLines(), 0x80u);
    EXPECT_EQ(write.getPorts()[1]->getOutputLines(), daqkit::IDIOPort::wholePort);
    // Without masks, as for a read, a port reports the whole-port value.
    daqkitthunk::ThunkDIOPortList read(2, numbers);
    EXPECT_EQ(read.getPorts()[0]->getOutputLines(), daqkit::IDIOPort::wholePort);
}

// ---- publishing into engine objects --------------------------------------------------------

class Publishing : public ::testing::Test {
  protected:
    // The object is made here and not in a constructor because each test picks its kind. A test
    // that opens several in a loop closes each one first, since the assignment only replaces the
    // pointer.
    void open(ObjectKind kind) { object = AcqObject::create(kind); }
    ~Publishing() override {
        // The looping tests have already closed their last object when this runs, so close() has
        // to tolerate a second call. The pointer is null if a test never called open().
        if (object) object->close();
    }

    // The next three accessors give the targets of applyToEngine in its argument order: the
    // daqhwinfo members, the device properties and the channel collection.
    IPropContainer* hardwareInfo() { return object->hardwareInfo(); }
    IPropContainer* device() { return &object->properties(); }
    IPropContainer* channels() { return &object->children(); }
    // The names are kept in the order describe yields them, so comparing the whole vector also
    // checks the order of publishing.
    std::vector<std::string> memberNames() {
        std::vector<std::string> names;
        for (const auto& [name, value] : daqengine::describe(*object->hardwareInfo()))
            names.push_back(name);
        return names;
    }
    Value member(const char16_t* name) {
        CComVariant value;
        // The result of the lookup is not checked. The variant starts out empty, so a member that
        // is not there shows up as a failed comparison in the test.
        object->hardwareInfo()->member(name, value);
        return Value::fromVariant(value);
    }
    CComPtr<daqengine::Property> prop(const char16_t* name) {
        return object->properties().property(name);
    }
    CComPtr<daqengine::Property> channelProp(const char16_t* name) {
        // The tests here create no channels, so channel properties are read from the templates of
        // the collection.
        return object->children().templates().property(name);
    }
    // The pairs keep the order of the enumeration, so an expected list also fixes the order in
    // which choices are offered.
    static std::vector<std::pair<LONG, std::u16string>> values(daqengine::Property& p) {
        std::vector<std::pair<LONG, std::u16string>> out;
        for (const auto& e : p.enumValues()) out.emplace_back(e.value, e.name);
        return out;
    }
    static double number(const CComVariant& v) {
        CComVariant copy(v);
        // ChangeType converts in place, so it works on a copy and leaves the caller's const
        // variant alone. The conversion lets integer and floating properties be compared alike.
        copy.ChangeType(VT_R8);
        return copy.dblVal;
    }

    CComPtr<AcqObject> object;
};

// A multiplexed M Series input as the NI-DAQmx fill describes it.
void describeScanningInput(ThunkAnalogInputInfo& ai) {
    // The IDs are filed under types 1 (single-ended) and 2 (differential), the numbers
    // addChannelId accepts, and not under the enumeration values 10083 and 10106 that the
    // InputType property offers.
    for (int i = 0; i < 16; ++i) ai.addChannelId(1, i);
    for (int i = 0; i < 8; ++i) ai.addChannelId(2, i);
    ai.setBits(16);
    ai.setMaxSampleRate(250000);
    ai.setMinSamplesPerTrigger(2);
    // The last argument is the value chosen at the start, here Differential, the second entry, so
    // a default that merely took the first one would be noticed.
    ai.setInputTypes({{10083, "SingleEnded"}, {10106, "Differential"}}, 10106);
    // Each range carries its gain. Gains and ranges are published in this adding order, not
    // sorted.
    ai.addInputRange(20, Range(-0.5, 0.5));
    ai.addInputRange(2, Range(-5, 5));
    ai.addInputRange(1, Range(-10, 10));
    ai.setDefaultInputRange(Range(-0.5, 0.5));
    ai.setDigitalTriggerSupported(true);
    ai.setAnalogTriggerSupported(true);
    ai.addAnalogTriggerCondition("AboveHighLevel", 10);
    ai.addClockSource("ExternalScanCtrl", 10);
    ai.setMinimumSkewSupported(true);
    ai.setManualSkewSupported(true);
    ai.setDefaultSkewMode(0);
    auto& factory = daqkitthunk::getPropFactory();
    ai.addPropInfo(factory.createBoolProperty("HasCachedTask", 18, false));
}

TEST_F(Publishing, AnalogInputDescriptionBecomesDaqhwinfoInOrder) {
    open(ObjectKind::AnalogInput);
    ThunkAnalogInputInfo ai;
    describeScanningInput(ai);
    ai.applyToEngine(hardwareInfo(), device(), channels());
    EXPECT_EQ(memberNames(), (std::vector<std::string>{
                                 "nativedatatype", "bits", "totalchannels", "singleendedids",
                                 "differentialids", "coupling", "sampletype", "gains",
                                 "inputranges", "polarity", "minsamplerate", "maxsamplerate"}));
    // The published number is a VARIANT type code, not the kit's own number: the default kit type
    // 8 appears as 5, which is VT_R8.
    EXPECT_EQ(member(u"nativedatatype"), Value(5));
    EXPECT_EQ(member(u"bits"), Value(16));
    // The differential IDs 0 to 7 repeat single-ended ones, so the total is 16 and not 16 + 8 =
    // 24.
    EXPECT_EQ(member(u"totalchannels"), Value(16));
    const Value differential = member(u"differentialids");
    EXPECT_EQ(differential.rows(), 1u);
    EXPECT_EQ(differential.numbers(), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(member(u"coupling"), Value("DC"));
    // The sample type is published as one less than the kit's value: the default 1 becomes 0, and
    // the 2 of an analog output becomes 1.
    EXPECT_EQ(member(u"sampletype"), Value(0));
    EXPECT_EQ(member(u"gains"), (Value{20, 2, 1}));
    const Value ranges = member(u"inputranges");
    EXPECT_EQ(ranges.rows(), 3u);
    // The matrix has a row for each range and is stored column by column, so all the minima come
    // before all the maxima. Row 1 is -0.5 and 0.5, the first and fourth numbers.
    EXPECT_EQ(ranges.numbers(), (std::vector<double>{-0.5, -5, -10, 0.5, 5, 10}));
    EXPECT_EQ(member(u"polarity"), Value("Bipolar"));
    EXPECT_EQ(member(u"minsamplerate"), Value(0.6));
    EXPECT_EQ(member(u"maxsamplerate"), Value(250000));
}

TEST_F(Publishing, AnalogInputDescriptionBecomesEngineProperties) {
    open(ObjectKind::AnalogInput);
    ThunkAnalogInputInfo ai;
    describeScanningInput(ai);
    ai.applyToEngine(hardwareInfo(), device(), channels());

    auto inputType = prop(u"InputType");
    EXPECT_EQ(values(*inputType), (std::vector<std::pair<LONG, std::u16string>>{
                                      {10083, u"SingleEnded"}, {10106, u"Differential"}}));
    EXPECT_EQ(inputType->value().lVal, 10106);
    EXPECT_EQ(inputType->defaultValue().lVal, 10106);
    // The upper limit is the largest channel ID added, 15, not the number of channels.
    EXPECT_EQ(channelProp(u"HwChannel")->range(), std::pair(0.0, 15.0));
    // The limits span the widest range added, while the default value is the one given to
    // setDefaultInputRange, so the two differ here.
    EXPECT_EQ(channelProp(u"InputRange")->range(), std::pair(-10.0, 10.0));
    EXPECT_EQ(Value::fromVariant(channelProp(u"InputRange")->defaultValue()), (Value{-0.5, 0.5}));
    // The engine's default of 1000 lies between 0.6 and 250000 and is kept. It changes only when
    // it falls outside the device's limits, as the skew test and the output test show.
    EXPECT_EQ(number(prop(u"SampleRate")->defaultValue()), 1000.0);
    auto skewMode = prop(u"ChannelSkewMode");
    EXPECT_EQ(values(*skewMode), (std::vector<std::pair<LONG, std::u16string>>{
                                     {0, u"Minimum"}, {1, u"Equisample"}, {2, u"Manual"}}));
    EXPECT_EQ(skewMode->value().lVal, 0);
    // The skew is the reciprocal of the highest sample rate, 1 / 250000 = 4 microseconds, and not
    // of the current rate of 1000.
    EXPECT_EQ(number(prop(u"ChannelSkew")->value()), 1 / 250000.0);
    // Only the lower limit comes from the device, through setMinSamplesPerTrigger. The upper one
    // stays unbounded.
    EXPECT_EQ(prop(u"SamplesPerTrigger")->range()->first, 2.0);
    EXPECT_EQ(prop(u"SamplesPerTrigger")->range()->second, std::numeric_limits<double>::infinity());
    auto clock = prop(u"ClockSource");
    EXPECT_EQ(values(*clock), (std::vector<std::pair<LONG, std::u16string>>{
                                  {0, u"Internal"}, {10, u"ExternalScanCtrl"}}));
    EXPECT_EQ(clock->value().lVal, 0);
    auto triggerType = prop(u"TriggerType");
    EXPECT_EQ(triggerType->enumName(3), u"HwDigital");
    EXPECT_EQ(triggerType->enumName(4), u"HwAnalogChannel");
    EXPECT_TRUE(prop(u"HasCachedTask"));

    // Each property that is watched carries its own user number. Channel properties use separate
    // ranges of numbers, such as 601 and 701, so none of them collides with a device property.
    const std::pair<const char16_t*, long> users[] = {
        {u"InputType", 106},   {u"SampleRate", 101},  {u"ChannelSkewMode", 103},
        {u"ChannelSkew", 104}, {u"TriggerType", 102}, {u"TriggerDelay", 105}};
    for (const auto& [name, user] : users) EXPECT_EQ(prop(name)->user(), user);
    EXPECT_EQ(channelProp(u"HwChannel")->user(), 601);
    EXPECT_EQ(channelProp(u"InputRange")->user(), 701);
    EXPECT_FALSE(channelProp(u"Coupling")) << "only devices with AC and DC have one";
}

TEST_F(Publishing, SkewFollowsTheOfferedModesAndTheClampedSampleRate) {
    struct Case {
        const char* what;
        int sampleType;
        bool equisample;
        int defaultMode;
        std::vector<LONG> modes;
        LONG chosen;
        double skew;
    };
    // Mode 3 is the fallback offered alone, with a skew of 0, when no real mode applies. The last
    // case shows that sample type 2 leads there even though equisample skew is marked as
    // supported.
    const std::vector<Case> cases = {
        {"equisample", 1, true, 1, {1}, 1, 1 / 500.0},
        {"no mode offered", 1, false, 1, {3}, 3, 0},
        {"simultaneous", 2, true, 1, {3}, 3, 0},
    };
    for (const auto& c : cases) {
        open(ObjectKind::AnalogInput);
        ThunkAnalogInputInfo ai;
        ai.setSampleType(c.sampleType);
        ai.setEquisampleSkewSupported(c.equisample);
        ai.setDefaultSkewMode(c.defaultMode);
        ai.applyToEngine(hardwareInfo(), device(), channels());
        std::vector<LONG> offered;
        for (const auto& e : prop(u"ChannelSkewMode")->enumValues()) offered.push_back(e.value);
        EXPECT_EQ(offered, c.modes) << c.what;
        EXPECT_EQ(prop(u"ChannelSkewMode")->value().lVal, c.chosen) << c.what;
        // applyToEngine also writes the mode it chose back into the info: a default of 1 that is
        // not offered reads as 3 afterwards.
        EXPECT_EQ(ai.getDefaultSkewMode(), c.chosen) << c.what;
        EXPECT_EQ(number(prop(u"ChannelSkew")->value()), c.skew) << c.what;
        // The info keeps its initial maximum rate of 500 here, so the engine's default of 1000 is
        // brought down to 500.
        EXPECT_EQ(number(prop(u"SampleRate")->defaultValue()), 500.0) << c.what << ": clamped";
        object->close();
    }
}

TEST_F(Publishing, ClockSourceOffersWhatTheDeviceHasAndChoosesOne) {
    struct Case {
        const char* what;
        bool internal;
        bool external;
        std::vector<daqkitthunk::NamedValue> added;
        std::vector<LONG> offered;
        LONG chosen;
    };
    // Offered values keep their order, and value 0, the internal clock, is chosen whenever it is
    // present, even though the external clock, 3, is listed before it. Otherwise the single entry
    // is chosen, and 2 stands in when the device has no clock.
    const std::vector<Case> cases = {
        {"internal and external", true, true, {}, {3, 0}, 0},
        {"external only", false, true, {}, {3}, 3},
        {"added sources only", false, false, {{"ExternalScanCtrl", 10}}, {10}, 10},
        {"no clock", false, false, {}, {2}, 2},
    };
    for (const auto& c : cases) {
        open(ObjectKind::AnalogInput);
        ThunkAnalogInputInfo ai;
        ai.setInternalClockSupported(c.internal);
        ai.setExternalClockSupported(c.external);
        for (const auto& source : c.added) ai.addClockSource(source.name.c_str(), source.value);
        ai.applyToEngine(hardwareInfo(), device(), channels());
        std::vector<LONG> offered;
        for (const auto& e : prop(u"ClockSource")->enumValues()) offered.push_back(e.value);
        EXPECT_EQ(offered, c.offered) << c.what;
        EXPECT_EQ(prop(u"ClockSource")->value().lVal, c.chosen) << c.what;
        object->close();
    }
}

TEST_F(Publishing, RangesCouplingPolarityAndDataTypes) {
    struct Case {
        const char* what;
        std::vector<Range> ranges;
        int coupling;
        int nativeType;
        const char* polarity;
        const char* couplingText;
        double nativeVariantType;
    };
    // A range that starts at 0 counts as unipolar and one that goes below 0 as bipolar, and a
    // device with both lists both names. The last column holds VARIANT type codes: kit type 1
    // gives 16 and type 4 gives 18, while the unknown type 9 gives 0 and no error.
    const std::vector<Case> cases = {
        {"none added", {}, 1, 1, "Bipolar", "DC", 16},
        {"unipolar", {Range(0, 5), Range(0, 10)}, 2, 4, "Unipolar", "AC", 18},
        {"both", {Range(-1, 1), Range(0, 10)}, 3, 7, "Bipolar,Unipolar", "AC,DC", 4},
        {"unknown type", {Range(-1, 1)}, 1, 9, "Bipolar", "DC", 0},
    };
    for (const auto& c : cases) {
        open(ObjectKind::AnalogInput);
        ThunkAnalogInputInfo ai;
        for (const auto& r : c.ranges) ai.addInputRange(1, r);
        ai.setCoupling(c.coupling);
        ai.setNativeDataType(c.nativeType);
        ai.applyToEngine(hardwareInfo(), device(), channels());
        EXPECT_EQ(member(u"polarity"), Value(c.polarity)) << c.what;
        EXPECT_EQ(member(u"coupling"), Value(c.couplingText)) << c.what;
        EXPECT_EQ(member(u"nativedatatype"), Value(c.nativeVariantType)) << c.what;
        // With no range added, the default of -10 to 10 is published with a gain of 1, so the two
        // members are never left empty.
        if (c.ranges.empty()) {
            EXPECT_EQ(member(u"inputranges").numbers(), (std::vector<double>{-10, 10}));
            EXPECT_EQ(member(u"gains"), (Value{1}));
        }
        auto coupling = channelProp(u"Coupling");
        // The channel property exists only when there is a choice to make. With one coupling the
        // lookup gives a null pointer.
        EXPECT_EQ(static_cast<bool>(coupling), c.coupling == 3) << c.what;
        if (coupling) {
            EXPECT_EQ(values(*coupling),
                      (std::vector<std::pair<LONG, std::u16string>>{{2, u"AC"}, {1, u"DC"}}));
            // AC, value 2, is chosen when both are available, in agreement with
            // getDefaultCoupling.
            EXPECT_EQ(coupling->value().lVal, 2);
            EXPECT_EQ(coupling->user(), 602);
        }
        object->close();
    }
}

TEST_F(Publishing, TriggerConditionsFollowTheTriggerType) {
    open(ObjectKind::AnalogInput);
    ThunkAnalogInputInfo ai;
    ai.setDigitalTriggerSupported(true);
    ai.setAnalogTriggerSupported(true);
    ai.addAnalogTriggerCondition("AboveHighLevel", 10);
    ai.addAnalogTriggerCondition("BelowLowLevel", 11);
    ai.applyToEngine(hardwareInfo(), device(), channels());
    auto condition = prop(u"TriggerCondition");
    // This copy is taken after publishing and before any trigger type is applied, so it shows that
    // type 0 leaves the list as it was.
    const auto engineOwn = values(*condition);
    ai.applyTriggerConditions(device(), 0);
    EXPECT_EQ(values(*condition), engineOwn);
    // Type 3 is HwDigital. Its two edges replace the earlier entries instead of being added to
    // them, and NegativeEdge, listed first, becomes the value.
    ai.applyTriggerConditions(device(), 3);
    EXPECT_EQ(values(*condition), (std::vector<std::pair<LONG, std::u16string>>{
                                      {5, u"NegativeEdge"}, {4, u"PositiveEdge"}}));
    EXPECT_EQ(condition->value().lVal, 5);
    // Type 4 is HwAnalogChannel. The edges from the step before must be gone, leaving the
    // conditions the device added, with the first of them, 10, as the default.
    ai.applyTriggerConditions(device(), 4);
    EXPECT_EQ(values(*condition), (std::vector<std::pair<LONG, std::u16string>>{
                                      {10, u"AboveHighLevel"}, {11, u"BelowLowLevel"}}));
    EXPECT_EQ(condition->defaultValue().lVal, 10);
}

TEST_F(Publishing, AnalogOutputDescription) {
    open(ObjectKind::AnalogOutput);
    ThunkAnalogOutputInfo ao;
    ao.addChannelId(0);
    ao.addChannelId(1);
    ao.setBits(16);
    // No default range is set in this test. The first one added, -5 to 5, becomes the channel
    // default, while the property's limits still span -10 to 10.
    ao.addOutputRange(Range(-5, 5));
    ao.addOutputRange(Range(-10, 10));
    ao.setMaxSampleRate(833000);
    // The minimum lies above the engine's default rate of 1000, so here the rate is clamped
    // upwards, to 2000.
    ao.setMinSampleRate(2000);
    ao.setExternalClockSupported(true);
    ao.setDigitalTriggerSupported(true);
    auto& factory = daqkitthunk::getPropFactory();
    // The property is created with its first choice, and further choices have to be added before
    // it is handed to the info and published.
    auto* outOfData = factory.createEnumProperty("OutOfDataMode", 7, "Hold", 0);
    factory.addEnumValue(outOfData, "DefaultValue", 1);
    ao.addPropInfo(outOfData);
    ao.applyToEngine(hardwareInfo(), device(), channels());

    EXPECT_EQ(memberNames(),
              (std::vector<std::string>{"nativedatatype", "bits", "totalchannels", "channelids",
                                        "coupling", "sampletype", "outputranges", "polarity",
                                        "minsamplerate", "maxsamplerate"}));
    EXPECT_EQ(member(u"channelids").numbers(), (std::vector<double>{0, 1}));
    EXPECT_EQ(member(u"sampletype"), Value(1));
    EXPECT_EQ(member(u"outputranges").numbers(), (std::vector<double>{-5, -10, 5, 10}));
    EXPECT_EQ(Value::fromVariant(channelProp(u"OutputRange")->defaultValue()), (Value{-5, 5}));
    EXPECT_EQ(channelProp(u"OutputRange")->range(), std::pair(-10.0, 10.0));
    EXPECT_EQ(channelProp(u"HwChannel")->range(), std::pair(0.0, 1.0));
    EXPECT_EQ(number(prop(u"SampleRate")->defaultValue()), 2000.0);
    EXPECT_EQ(number(prop(u"SampleRate")->value()), 2000.0) << "the clamped rate is its start";
    // Internal stays the choice although an external clock is offered as well.
    EXPECT_EQ(prop(u"ClockSource")->value().lVal, 0);
    EXPECT_EQ(prop(u"ClockSource")->enumName(3), u"External");
    EXPECT_EQ(prop(u"TriggerType")->enumName(3), u"HwDigital");
    EXPECT_EQ(prop(u"SampleRate")->user(), 101);
    EXPECT_EQ(prop(u"TriggerType")->user(), 102);
    EXPECT_EQ(channelProp(u"HwChannel")->user(), 601);
    EXPECT_EQ(channelProp(u"OutputRange")->user(), 801);
    EXPECT_EQ(channelProp(u"DefaultChannelValue")->user(), 802);
    ASSERT_TRUE(prop(u"OutOfDataMode"));
    EXPECT_EQ(prop(u"OutOfDataMode")->enumName(1), u"DefaultValue");
}

TEST_F(Publishing, DigitalPortsBecomeMasksDirectionsAndIds) {
    open(ObjectKind::DigitalIO);
    ThunkDigitalIOInfo dio;
    // The arguments are the number of lines and the direction capability. The four ports cover all
    // four capabilities and include the full 32 lines and a count, 5, that is no power of two.
    dio.addPort(8, 3);
    dio.addPort(4, 2);
    dio.addPort(32, 1);
    dio.addPort(5, 4);
    dio.addPropInfo(daqkitthunk::getPropFactory().createBoolProperty("HasCachedTask", 18, false));
    dio.applyToEngine(hardwareInfo(), device(), channels());
    EXPECT_EQ(memberNames(),
              (std::vector<std::string>{"portlinemasks", "totallines", "portdirections",
                                        "portlineconfig", "portids"}));
    // The mask has one bit set per line: 8 lines give 255 and 5 give 31. With 32 lines every bit
    // is set, which reads as -1 in a signed 32-bit integer.
    EXPECT_EQ(member(u"portlinemasks"), (Value{255, 15, -1, 31}));
    EXPECT_EQ(member(u"totallines"), Value(49));
    // The capabilities 3, 2, 1 and 4 become 2, 1, 0 and 2, so 3 and 4 share one published
    // direction.
    EXPECT_EQ(member(u"portdirections"), (Value{2, 1, 0, 2}));
    EXPECT_EQ(member(u"portlineconfig"), (Value{0, 0, 0, 0}));
    // Port IDs are the positions in adding order, starting at 0.
    EXPECT_EQ(member(u"portids"), (Value{0, 1, 2, 3}));
    EXPECT_EQ(channelProp(u"HwLine")->user(), 901);
    EXPECT_TRUE(prop(u"HasCachedTask"));
}

TEST_F(Publishing, IdentityGoesIntoTheHardwareDescription) {
    open(ObjectKind::AnalogInput);
    // This local variable hides the fixture's device() accessor. That does no harm here, because
    // applyIdentity needs only the hardware description.
    ThunkDeviceInfo device("Dev1", false);
    device.setName("PCI-6221");
    device.applyIdentity(hardwareInfo());
    EXPECT_EQ(member(u"id"), Value("Dev1"));
    EXPECT_EQ(member(u"devicename"), Value("PCI-6221"));
}

}  // namespace
