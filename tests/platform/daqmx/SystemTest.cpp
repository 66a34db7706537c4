// The installed system: device list, device queries, string buffers, system descriptions.
#include <ostream>
#include <vector>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using SystemTest = DaqmxTest;

// Checks what the driver says about its installed system and how it takes a new description,
// through the C interface alone. The helpers devNames and productType turn two string queries into
// std::string, and most expectations go through them. Tests of accepted descriptions load JSON and
// then query versions, devices or tasks. Tests of refused ones look for an error code and a text,
// then compare devNames with the default list, which proves that the loaded system stayed. The
// extended error text belongs to the last failure, so it is read before another call fails. The
// last tests cover error strings and the calibration storage of each device.
std::string devNames() {
    // A null buffer of size 0 asks for the size needed, terminator included. The default list has
    // 46 characters, so this gives 47.
    int32 size = DAQmxGetSysDevNames(nullptr, 0);
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(DAQmxGetSysDevNames(text.data(), static_cast<uInt32>(size)), 0);
    // The driver wrote its terminator into the last character of the string. It has to go, or no
    // comparison with a literal would hold.
    text.resize(text.size() - 1);
    return text;
}

std::string productType(const char* device) {
    // Zero-filled, so that a query that fails without writing gives back an empty string and not
    // indeterminate characters.
    char type[100] = {};
    EXPECT_EQ(DAQmxGetDevProductType(device, type, sizeof type), 0) << extendedError();
    return type;
}

TEST_F(SystemTest, DefaultSystemListsItsDevicesSeparatedByCommaAndBlank) {
    // The order counts too: Dev5 stands after the chassis and its module, so a list sorted by name
    // would fail here.
    EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
}

// One row of expected answers. The flags are compared as numbers, so a driver answering true with
// something other than 1 would fail.
struct DeviceFacts {
    const char* name;
    const char* type;
    int32 category;
    bool32 analogTrigger;
    bool32 simulated;
};

TEST_F(SystemTest, DevicesReportTypeCategoryTriggerAndSimulatedFlag) {
    // The rows differ on purpose: two devices have an analog trigger, one is simulated, and Dev5
    // has a product type that falls into the unknown category yet is still listed and answers
    // every query.
    const DeviceFacts devices[] = {
        {"Dev1", "PCIe-6351", DAQmx_Val_XSeriesDAQ, 1, 0},
        {"Dev2", "PCI-6221", DAQmx_Val_MSeriesDAQ, 0, 0},
        {"Dev3", "USB-6008", DAQmx_Val_USBDAQ, 0, 1},
        {"Dev4", "PXI-4472", DAQmx_Val_DynamicSignalAcquisition, 1, 0},
        {"cDAQ1", "cDAQ-9178", DAQmx_Val_CompactDAQChassis, 0, 0},
        {"cDAQ1Mod1", "NI 9215", DAQmx_Val_CSeriesModule, 0, 0},
        {"Dev5", "PCI-6999", DAQmx_Val_Unknown, 0, 0},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(productType(d.name), d.type);
        int32 category = 0;
        // 7 is neither answer, so a query that reports success without writing its result fails
        // the comparisons below.
        bool32 trigger = 7, simulated = 7;
        EXPECT_EQ(DAQmxGetDevProductCategory(d.name, &category), 0);
        EXPECT_EQ(DAQmxGetDevAnlgTrigSupported(d.name, &trigger), 0);
        EXPECT_EQ(DAQmxGetDevIsSimulated(d.name, &simulated), 0);
        EXPECT_EQ(category, d.category);
        EXPECT_EQ(trigger, d.analogTrigger);
        EXPECT_EQ(simulated, d.simulated);
    }
}

TEST_F(SystemTest, DeviceNamesAreCaseInsensitiveAndUnknownOnesAreInvalid) {
    // The lower-case name finds Dev1, and the answer is the product type as the system spells it.
    EXPECT_EQ(productType("dev1"), "PCIe-6351");
    int32 category = 0;
    EXPECT_EQ(DAQmxGetDevProductCategory("Dev9", &category), DAQmxErrorInvalidDeviceID);
    // The text repeats the name as the caller gave it, which tells the user which of several
    // devices was wrong.
    EXPECT_NE(extendedError().find("Device Specified: Dev9"), std::string::npos);
    // A null name is a pointer error and not an unknown device, and a null result pointer is
    // refused even though the device exists.
    EXPECT_EQ(DAQmxGetDevProductCategory(nullptr, &category), DAQmxErrorNULLPtr);
    EXPECT_EQ(DAQmxGetDevProductCategory("Dev1", nullptr), DAQmxErrorNULLPtr);
}

TEST_F(SystemTest, StringQueriesFollowTheBufferRules) {
    EXPECT_EQ(DAQmxGetDevProductType("Dev1", nullptr, 0), 10);  // "PCIe-6351" and terminator
    // Ten bytes are just enough for nine characters and the terminator, so this is the smallest
    // buffer that must succeed.
    char exact[10];
    EXPECT_EQ(DAQmxGetDevProductType("Dev1", exact, sizeof exact), 0);
    EXPECT_STREQ(exact, "PCIe-6351");
    // One byte short of the ten needed. The eight letters and their terminator fill the array, so
    // any write by the refused call would show.
    char small[9] = "unchangd";
    EXPECT_EQ(DAQmxGetDevProductType("Dev1", small, sizeof small),
              DAQmxErrorBufferTooSmallForString);
    // A buffer that is too small is left alone. The driver does not hand out a shortened string.
    EXPECT_STREQ(small, "unchangd");
    char names[8];
    EXPECT_EQ(DAQmxGetSysDevNames(names, sizeof names), DAQmxErrorBufferTooSmallForString);
    // Size 0 makes the call a size query even when a buffer is given, so both calls return the
    // same length and names is not written.
    EXPECT_EQ(DAQmxGetSysDevNames(names, 0), DAQmxGetSysDevNames(nullptr, 0));
}

TEST_F(SystemTest, DriverVersionComesFromTheDescription) {
    uInt32 major = 0, minor = 0;
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&major), 0);
    EXPECT_EQ(DAQmxGetSysNIDAQMinorVersion(&minor), 0);
    EXPECT_EQ(major, 20u);
    EXPECT_EQ(minor, 1u);
    // Loading replaces the whole system: the version, and the device list too, which shrinks from
    // seven names to one. The device name is free text and need not fit the product type.
    loadSystem(R"({"driverVersion": {"major": 8, "minor": 9},
                   "devices": [{"name": "PXI1Slot2", "productType": "PCIe-6363"}]})");
    EXPECT_EQ(DAQmxGetSysNIDAQMajorVersion(&major), 0);
    EXPECT_EQ(DAQmxGetSysNIDAQMinorVersion(&minor), 0);
    EXPECT_EQ(major, 8u);
    EXPECT_EQ(minor, 9u);
    EXPECT_EQ(devNames(), "PXI1Slot2");
    EXPECT_EQ(productType("PXI1Slot2"), "PCIe-6363");
}

TEST_F(SystemTest, AProductTypeNobodyKnowsStillMakesAWorkingDevice) {
    // No model data exists for this type, which the unknown category shows, but the device must
    // still offer an analog input that can be read.
    loadSystem(R"({"devices": [{"name": "Odd", "productType": "XYZ-1", "simulated": true}]})");
    int32 category = 0;
    EXPECT_EQ(DAQmxGetDevProductCategory("Odd", &category), 0);
    EXPECT_EQ(category, DAQmx_Val_Unknown);
    Task task;
    addAi(task, "Odd/ai0");
    // 99 lies outside the limit checked below, so the test passes only if the read stored a value.
    double value = 99;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 0, &value, nullptr), 0) << extendedError();
    EXPECT_LT(std::abs(value), 10.0);
}

TEST_F(SystemTest, UnusableDescriptionsAreRefusedAndKeepTheSystem) {
    // Only the first entry fails as JSON. The others parse and break a rule of the content: "A"
    // and "a" are the same name because case does not count, a port of 40 lines exceeds the limit
    // of 32, and one of 0 lines lies below the minimum of 1.
    const char* bad[] = {
        "not json",
        R"({"devices": [{"name": "A"}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"},
                        {"name": "a", "productType": "PCI-6221"}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "signals": {"ai99": {"type": "dc"}}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "signals": {"ai0": {"type": "wobble"}}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"}],
            "wiring": [{"from": "A/ao7", "to": "A/ai0"}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"}], "clock": {"mode": "fast"}})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "triggers": {"PFI0": {"type": "line", "line": "A/port1/line8"}}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"}], "clock": {"speed": 0}})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351"}], "clock": {"speed": 1e9}})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "overrides": {"aiChannels": -1}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "overrides": {"aoChannels": 100000000}}]})",
        R"({"devices": [{"name": "A", "productType": "PXI-4472",
                         "overrides": {"aoChannels": 2}}]})",
        R"({"devices": [{"name": "A", "productType": "PCI-6733",
                         "overrides": {"aiChannels": 4}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "overrides": {"portLines": [8, 40]}}]})",
        R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                         "overrides": {"portLines": [0]}}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        // Broken JSON and forbidden content share one code, so a caller has to read the extended
        // text to tell them apart.
        EXPECT_EQ(DAQmxSimLoadSystemJson(json), DAQmxErrorInvalidAttributeValue);
        EXPECT_NE(extendedError().find("System description"), std::string::npos);
        // Compared after every entry, so a description taken in part shows up under the entry that
        // caused it. The bad ones name their device A, which would appear in this list.
        EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
    }
    // A file that cannot be read gives the same code as a file with bad content.
    EXPECT_EQ(DAQmxSimLoadSystemFile("/nonexistent/system.json"), DAQmxErrorInvalidAttributeValue);
}

// Both fragments are pasted behind an existing member, so a fragment that is not empty starts with
// a comma. It closes the braces it opens itself and leaves the enclosing object to the test.
struct RefusedValue {
    const char* device;  // JSON members of device "A" (a PCIe-6351) after its product type
    const char* system;  // further JSON members of the system
    const char* text;    // what the extended error information says
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// RefusedValue. Without it a failing case would be shown as the raw bytes of three pointers.
void PrintTo(const RefusedValue& c, std::ostream* out) {
    *out << c.device << c.system;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class OutOfRangeDescriptionTest : public SystemTest,
                                  public ::testing::WithParamInterface<RefusedValue> {};

// A value the driver cannot hold is refused, naming the field and where it is; none wraps round
// or is cut to fit.
TEST_P(OutOfRangeDescriptionTest, IsRefusedNamingTheFieldAndTheDevice) {
    // With the device part `, "simulated": "yes"` and no system part this becomes {"devices":
    // [{"name": "A", "productType": "PCIe-6351", "simulated": "yes"}]}. The system part lands
    // behind the closed device list.
    const std::string json =
        std::string(R"({"devices": [{"name": "A", "productType": "PCIe-6351")") +
        GetParam().device + "}]" + GetParam().system + "}";
    EXPECT_EQ(DAQmxSimLoadSystemJson(json.c_str()), DAQmxErrorInvalidAttributeValue);
    // A substring is enough, so a row may stop before the limits or the printed value where their
    // exact form does not matter.
    EXPECT_NE(extendedError().find(GetParam().text), std::string::npos) << extendedError();
    EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
}

// Several numbers are chosen to look valid after a careless conversion. 4294967297 is 2^32 + 1 and
// would become 1 channel in 32 bits, 4294967316 would become version 20, -1 would become
// 4294967295, and 2.9 would be cut to 2. The other rows give a wrong JSON type, which is not
// converted either: "8" is no number and 1 is no boolean.
INSTANTIATE_TEST_SUITE_P(
    Values, OutOfRangeDescriptionTest,
    ::testing::Values(
        RefusedValue{
            R"(, "overrides": {"aiChannels": 4294967297})", "",
            R"("aiChannels" of device A must be a whole number from 0 to 1024, not 4294967297)"},
        RefusedValue{R"(, "overrides": {"aiChannels": 2.9})", "",
                     R"("aiChannels" of device A must be a whole number from 0 to 1024, not 2.9)"},
        RefusedValue{R"(, "overrides": {"aiChannels": 1e308})", "",
                     R"("aiChannels" of device A must be a whole number)"},
        RefusedValue{R"(, "overrides": {"aiChannels": "8"})", "",
                     R"("aiChannels" of device A must be a whole number)"},
        RefusedValue{R"(, "overrides": {"category": 1e308})", "",
                     R"("category" of device A must be a whole number)"},
        RefusedValue{R"(, "overrides": {"analogTrigger": 1})", "",
                     R"("analogTrigger" of device A must be true or false, not 1)"},
        RefusedValue{R"(, "overrides": {"portLines": [8, 2.5]})", "",
                     R"("portLines" of device A must be a whole number from 1 to 32, not 2.5)"},
        RefusedValue{R"(, "overrides": {"adcTimingModes": [3]})", "",
                     R"(unknown mode 3 in "adcTimingModes" of device A)"},
        RefusedValue{R"(, "simulated": "yes")", "",
                     R"("simulated" of device A must be true or false)"},
        RefusedValue{R"(, "signals": {"ai0": {"type": "ramp", "period": -1}})", "",
                     R"("period" of signal ai0 of A must be a whole number from 0 to)"},
        RefusedValue{R"(, "signals": {"ai0": {"type": "ramp", "tickOffset": 1e300}})", "",
                     R"("tickOffset" of signal ai0 of A must be a whole number)"},
        RefusedValue{R"(, "signals": {"ai0": {"amplitude": "big"}})", "",
                     R"("amplitude" of signal ai0 of A must be a finite number, not "big")"},
        RefusedValue{R"(, "signals": {"ai0": {"type": 7}})", "",
                     R"("type" of signal ai0 of A must be a string, not 7)"},
        RefusedValue{R"(, "signals": {"ai1x": {"type": "dc"}})", "",
                     R"("ai1x" is no AI channel of A)"},
        RefusedValue{R"(, "triggers": {"PFI0": {"delay": true}})", "",
                     R"("delay" of trigger PFI0 of A must be a finite number, not true)"},
        RefusedValue{
            "", R"(, "driverVersion": {"major": 4294967316})",
            R"("major" of the driver version must be a whole number from 0 to 4294967295)"},
        RefusedValue{
            "", R"(, "driverVersion": {"minor": -1})",
            R"("minor" of the driver version must be a whole number from 0 to 4294967295)"},
        RefusedValue{"", R"(, "clock": {"speed": "fast"})",
                     R"("speed" of the clock must be a finite number, not "fast")"},
        RefusedValue{"", R"(, "wiring": [{"from": 1, "to": "A/ai0"}])",
                     R"("from" of a wire must be a string, not 1)"}));

// Whatever is wrong, the text says where in the file it is, and nothing of the description is
// taken: the system that was loaded stays.
TEST_F(SystemTest, ABadDescriptionNamesTheJsonPathAndKeepsTheSystem) {
    // Unlike RefusedValue, the system part must close the device list itself. That lets a row put
    // more devices behind A before the "]", as the rows about duplicate names and chassis do.
    struct Case {
        const char* device;  // JSON members of device "A" (a PCIe-6351) after its product type
        const char* system;  // the rest of the system: "]" closes the device list
        // Steps are joined by slashes and list positions count from 0, so /devices/1/name is the
        // name of the second device.
        const char* path;
        const char* text;
    };
    // The path leads to the member at fault, or to the whole entry when its parts do not fit
    // together, as in /wiring/0. Of two clashing devices the later one is blamed: A, C, M1 and M2
    // have positions 0 to 3, so the doubly used slot is reported at /devices/3/slot. The row with
    // slot 15 names a chassis C that is not listed, yet expects the slot error, so the range of
    // the slot has to be reported ahead of the missing chassis.
    const Case cases[] = {
        {R"(, "signals": {"ai0": {"type": "sine", "amplitud": 3}})", "]",
         "/devices/0/signals/ai0/amplitud", R"(unknown key "amplitud")"},
        {R"(, "signals": {"ai0": {"type": "sine", "frequency": -1}})", "]",
         "/devices/0/signals/ai0/frequency", "must be a number of hertz from 0.0 to"},
        {R"(, "signals": {"ai0": {"type": "square", "duty": 1.5}})", "]",
         "/devices/0/signals/ai0/duty", "from 0.0 to 1.0, not 1.5"},
        {R"(, "signals": {"ai0": {"type": "sine", "noise": -0.1}})", "]",
         "/devices/0/signals/ai0/noise", "must be a number of volts from 0.0"},
        {R"(, "signals": {"ai0": {"type": "sinus"}})", "]", "/devices/0/signals/ai0/type",
         R"(unknown signal type "sinus")"},
        {R"(, "signals": {"ai99": {"type": "dc"}})", "]", "/devices/0/signals/ai99",
         R"("ai99" is no AI channel of A)"},
        {R"(, "overrides": {"aiChanels": 4})", "]", "/devices/0/overrides/aiChanels",
         R"(unknown key "aiChanels")"},
        {R"(, "overrides": {"portLines": [8, 40]})", "]", "/devices/0/overrides/portLines/1",
         "from 1 to 32, not 40"},
        {R"(, "triggers": {"PFI0": {"delay": -1}})", "]", "/devices/0/triggers/PFI0/delay",
         "must be a number of seconds from 0.0"},
        {R"(, "triggers": {"PFI0": {"type": "line", "line": "A/port9/line0"}})", "]",
         "/devices/0/triggers/PFI0/line", "which is no digital line"},
        {R"(, "simulate": true)", "]", "/devices/0/simulate", R"(unknown key "simulate")"},
        {"", R"(, {"name": "a", "productType": "PCI-6221"}])", "/devices/1/name",
         "device a is listed twice"},
        {R"(, "chassis": "A")", "]", "/devices/0/chassis",
         R"("A", the chassis of A, is no CompactDAQ chassis of the system)"},
        {R"(, "slot": 2)", "]", "/devices/0/slot", "A has a slot but no chassis"},
        {R"(, "chassis": "C", "slot": 15)", "]", "/devices/0/slot", "from 1 to 14, not 15"},
        {"",
         R"(, {"name": "C", "productType": "cDAQ-9189"},
              {"name": "M1", "productType": "NI 9215", "chassis": "C", "slot": 1},
              {"name": "M2", "productType": "NI 9201", "chassis": "C", "slot": 1}])",
         "/devices/3/slot", "slot 1 of chassis C holds another module"},
        {"", R"(, {"name": "C", "productType": "cDAQ-9189", "chassis": "C"}])",
         "/devices/1/chassis", "chassis C cannot sit in one"},
        {"", R"(], "wirng": [])", "/wirng", R"(unknown key "wirng")"},
        {"", R"(], "wiring": [{"from": "A/ao0", "to": "A/ai99"}])", "/wiring/0",
         R"(cannot wire "A/ao0" to "A/ai99")"},
        {"", R"(], "clock": {"mode": "fast"})", "/clock/mode", R"(unknown clock mode "fast")"},
    };
    for (const auto& c : cases) {
        std::string json = R"({"devices": [{"name": "A", "productType": "PCIe-6351")";
        // The first brace closes device A, then the system part closes the list, and the last
        // brace closes the whole description. Another order would give broken JSON, and the paths
        // would not match.
        json.append(c.device).append("}").append(c.system).append("}");
        SCOPED_TRACE(json);
        EXPECT_EQ(DAQmxSimLoadSystemJson(json.c_str()), DAQmxErrorInvalidAttributeValue);
        const std::string text = extendedError();
        // The line break after the path anchors its end. Without it /devices/0/slot would also
        // match a longer path that merely starts that way.
        EXPECT_NE(text.find(std::string("JSON Path: ") + c.path + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
    }
}

// Values nested far deeper than a description goes, or a huge text, give a short message and
// leave the process standing.
TEST_F(SystemTest, DeepOrHugeValuesAreRefusedWithAShortMessage) {
    const size_t depth = 100000;
    // The brackets balance, so the text is well-formed JSON and only its depth can be the reason
    // for the refusal.
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    const std::string huge = "\"" + std::string(1000000, 'x') + "\"";
    // Puts the value where a number belongs. The million-character string therefore fails for its
    // type, and the message that quotes it has to shorten it to stay below 1000 characters.
    auto refused = [](const std::string& value) {
        const std::string json =
            R"({"devices": [{"name": "A", "productType": "PCIe-6351", "signals": {"ai0": )"
            R"({"amplitude": )" +
            value + "}}}]}";
        EXPECT_EQ(DAQmxSimLoadSystemJson(json.c_str()), DAQmxErrorInvalidAttributeValue);
        EXPECT_LT(extendedError().size(), 1000u);
        EXPECT_EQ(devNames(), "Dev1, Dev2, Dev3, Dev4, cDAQ1, cDAQ1Mod1, Dev5");
    };
    refused(deep);
    // The lambda has called devNames since the failure, so this also relies on successful calls
    // leaving the last error text in place.
    EXPECT_NE(extendedError().find("nested deeper than"), std::string::npos) << extendedError();
    refused(huge);
    // The message still shows the beginning of the value, opening quote included, so the user can
    // recognise it.
    EXPECT_NE(extendedError().find("\"xxxxxxxx"), std::string::npos);
    const std::string deepSignal = std::string(depth, '[') + std::string(depth, ']');
    // A signal set directly takes its own JSON text and does not pass through a system
    // description, so the depth limit is checked on this way in as well.
    EXPECT_EQ(DAQmxSimSetSignal("Dev1/ai0", deepSignal.c_str()), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("nested deeper than"), std::string::npos) << extendedError();
}

TEST_F(SystemTest, ADeviceWithoutANameIsRefusedShowingIt) {
    // There is no usable name to put in the message, so it speaks of "a device" and shows the
    // value found instead.
    EXPECT_EQ(DAQmxSimLoadSystemJson(R"({"devices": [{"name": 5, "productType": "PCIe-6351"}]})"),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find(R"("name" of a device must be a string, not 5)"),
              std::string::npos)
        << extendedError();
    // A list element that is no object has no members to look up and must be refused before its
    // name is asked for.
    EXPECT_EQ(DAQmxSimLoadSystemJson(R"({"devices": [7]})"), DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("each device must be an object"), std::string::npos)
        << extendedError();
}

TEST_F(SystemTest, WholeNumbersMayBeWrittenWithAPoint) {
    // 4.0 and 21.0 have no fractional part and count as whole numbers. The rule is about the value
    // and not its spelling, which is why 2.9 is refused elsewhere.
    ASSERT_EQ(DAQmxSimLoadSystemJson(R"({"devices": [{"name": "A", "productType": "PCIe-6351",
                                         "overrides": {"aiChannels": 4.0}}],
                                         "driverVersion": {"major": 21.0}})"),
              0)
        << extendedError();
    uInt32 major = 0;
    ASSERT_EQ(DAQmxGetSysNIDAQMajorVersion(&major), 0);
    EXPECT_EQ(major, 21u);
}

TEST_F(SystemTest, LoadingASystemClearsEveryTask) {
    // A plain handle, because loading the system clears this task and leaves nothing to clear by
    // hand.
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("old", &task), 0);
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})");
    bool32 done = 0;
    // The new system has a Dev1 as well, but that does not carry the task over: its handle is
    // dead.
    EXPECT_EQ(DAQmxIsTaskDone(task, &done), DAQmxErrorInvalidTask);
    // Taking the same name again needs it to be free, so loading must give up the names of the
    // tasks along with their handles.
    Task again("old");
}

TEST_F(SystemTest, ErrorStringsGiveTheStandardMessage) {
    int32 size = DAQmxGetErrorString(DAQmxErrorResourceReserved, nullptr, 0);
    // Stops the test before the allocation: a negative status converted to size_t would ask for an
    // enormous string.
    ASSERT_GT(size, 1);
    std::string text(static_cast<size_t>(size), '\0');
    EXPECT_EQ(
        DAQmxGetErrorString(DAQmxErrorResourceReserved, text.data(), static_cast<uInt32>(size)), 0);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and lets further text follow.
    EXPECT_EQ(text.rfind("The specified resource is reserved.", 0), 0u);
    char small[4];
    EXPECT_EQ(DAQmxGetErrorString(-200077, small, sizeof small), DAQmxErrorBufferTooSmallForString);
}

TEST_F(SystemTest, CalibrationStorageAnswersDatesTemperaturesAndInterval) {
    // Filled in the order year, month, day, hour, minute.
    uInt32 date[5] = {};
    ASSERT_EQ(
        DAQmxGetSelfCalLastDateAndTime("Dev1", &date[0], &date[1], &date[2], &date[3], &date[4]), 0)
        << extendedError();
    EXPECT_EQ(std::vector<uInt32>(date, date + 5), (std::vector<uInt32>{2009, 1, 1, 0, 0}));
    ASSERT_EQ(DAQmxGetExtCalLastDateAndTime("cDAQ1Mod1", &date[0], &date[1], &date[2], &date[3],
                                            &date[4]),
              0);
    EXPECT_EQ(date[0], 2009u);
    // A module that cannot calibrate itself has no self-calibration to report.
    EXPECT_EQ(DAQmxGetSelfCalLastDateAndTime("cDAQ1Mod1", &date[0], &date[1], &date[2], &date[3],
                                             &date[4]),
              DAQmxErrorAttrNotSupported);
    double temp = -1;
    EXPECT_EQ(DAQmxGetCalInfoAttribute("cDAQ1Mod1", DAQmx_SelfCal_LastTemp, &temp),
              DAQmxErrorAttrNotSupported);
    // Only the month pointer is null. One missing result is enough to refuse the whole call.
    EXPECT_EQ(
        DAQmxGetExtCalLastDateAndTime("Dev1", &date[0], nullptr, &date[2], &date[3], &date[4]),
        DAQmxErrorNULLPtr);
    EXPECT_EQ(
        DAQmxGetExtCalLastDateAndTime("Dev9", &date[0], &date[1], &date[2], &date[3], &date[4]),
        DAQmxErrorInvalidDeviceID);

    for (int32 id : {DAQmx_Cal_DevTemp, DAQmx_SelfCal_LastTemp, DAQmx_ExtCal_LastTemp}) {
        // Set anew for each attribute. Otherwise the 0.0 left by the first one would let the
        // others pass without writing anything.
        temp = -1;
        ASSERT_EQ(DAQmxGetCalInfoAttribute("Dev1", id, &temp), 0) << id;
        EXPECT_EQ(temp, 0.0) << id;
    }
    // The attribute decides the type behind the pointer, and the compiler cannot check it:
    // temperatures are written as double, the interval as uInt32.
    uInt32 months = 0;
    ASSERT_EQ(DAQmxGetCalInfoAttribute("Dev1", DAQmx_ExtCal_RecommendedInterval, &months), 0);
    EXPECT_EQ(months, 24u);
    // The device temperature can be read but not set, although the value given is an ordinary one.
    EXPECT_EQ(DAQmxSetCalInfoAttribute("Dev1", DAQmx_Cal_DevTemp, 25.0),
              DAQmxErrorAttrNotSupported);
}

TEST_F(SystemTest, CalibrationUserInfoIsKeptUpToItsMaximumLength) {
    auto info = [](const char* device) {
        // Room for 63 characters. The longest user text must fit, so a larger maximum in the
        // driver needs a larger buffer here.
        char text[64] = {};
        // The size travels as a variable argument, where nothing converts it to the type the
        // driver reads, hence the cast from size_t.
        EXPECT_EQ(DAQmxGetCalInfoAttribute(device, DAQmx_Cal_UserDefinedInfo, text,
                                           static_cast<uInt32>(sizeof text)),
                  0);
        return std::string(text);
    };
    uInt32 maxSize = 0;
    ASSERT_EQ(DAQmxGetCalInfoAttribute("Dev1", DAQmx_Cal_UserDefinedInfo_MaxSize, &maxSize), 0);
    // With a maximum of 0 the longest text would be empty and the checks below would prove
    // nothing.
    ASSERT_GT(maxSize, 0u);
    EXPECT_EQ(info("Dev1"), "");

    // Exactly the maximum is accepted, so the limit counts characters without the terminator.
    const std::string fits(maxSize, 'x');
    ASSERT_EQ(DAQmxSetCalInfoAttribute("Dev1", DAQmx_Cal_UserDefinedInfo, fits.c_str()), 0);
    EXPECT_EQ(info("Dev1"), fits);
    EXPECT_EQ(info("Dev2"), "");  // each device has its own storage

    // One character more is refused as a whole and not cut to fit, and the text stored before
    // survives the attempt.
    const std::string tooLong = fits + "y";
    EXPECT_EQ(DAQmxSetCalInfoAttribute("Dev1", DAQmx_Cal_UserDefinedInfo, tooLong.c_str()),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("DAQmx_Cal_UserDefinedInfo"), std::string::npos);
    EXPECT_EQ(info("Dev1"), fits);

    // A reset does not touch the calibration storage, so the user text outlives it.
    ASSERT_EQ(DAQmxResetDevice("Dev1"), 0);
    EXPECT_EQ(info("Dev1"), fits);
}

}  // namespace
}  // namespace daqmxtest
