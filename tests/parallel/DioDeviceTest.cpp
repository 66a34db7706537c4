// One parallel port as a digital I/O object of the engine, on the simulated machine: its
// hardware description, lines and properties, and its registers read and written through the
// engine's user API (and the device's own IvxDIO where the engine would not ask).
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "MachineFixture.h"
#include "com/Activation.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/ErrorInfo.h"
#include "engine/AcqObject.h"
#include "engine/DaqObject.h"

namespace paralleltest {
namespace {

using daqengine::DigitalIO;
using daqengine::Value;
using Direction = daqengine::DigitalIO::Direction;

// Drives one simulated parallel port from two sides and checks that they agree. Lines and
// properties go through the engine's DigitalIO or straight to the device's IvxDevice and IvxDIO,
// while readRegister and writeRegister reach the same registers without the device. Port 0 is the
// data register, port 1 the upper five status bits and port 2 the lower four control bits. Cases
// preset a register, act, then compare the raw value, since the control register also holds the
// data port's direction bit and must keep the bits that are not lines. Cases with other port
// settings load them before they open the object.
constexpr DWORD kData = 0x378;
constexpr DWORD kControl = 0x37A;

// Hardware line numbers 0 to count - 1; a count of 0 gives an empty list.
std::vector<long> lines(long count) {
    std::vector<long> all;
    for (long i = 0; i < count; ++i) all.push_back(i);
    return all;
}

// Lowest bit first, as the engine orders lines: bitsOf(0x05, 5) is {1, 0, 1, 0, 0}. Bits from
// count upward are dropped.
std::vector<bool> bitsOf(unsigned value, int count) {
    std::vector<bool> bits;
    for (int i = 0; i < count; ++i) bits.push_back((value >> i) & 1);
    return bits;
}

// The device's IvxDIO, for calls the engine does not make.
IvxDIO& dioOf(DigitalIO& dio) {
    return *dio.engineObject().device().dio();
}

using HardwareDescription = ThreePortTest;

TEST_F(HardwareDescription, DescribesThreePortsOfSeventeenLines) {
    DigitalIO dio("parallel", "LPT1");
    // The masks 255, 31 and 15 have 8, 5 and 4 bits set, which add up to the 17 lines.
    const std::tuple<std::string, Value> fields[] = {
        {"subsystemtype", Value("DigitalIO")},
        {"portlinemasks", Value({255, 31, 15})},
        {"totallines", Value(17)},
        {"portdirections", Value({2, 0, 2})},
        {"portids", Value({0, 1, 2})},
        {"portlineconfig", Value({0, 0, 0})},
        {"id", Value("LPT1")},
        {"adaptorname", Value("parallel")},
        {"vendordriverdescription", Value("Win I/O")},
        {"vendordriverversion", Value("1.3")},
        {"devicename", Value("PC Parallel Port Hardware")},
    };
    for (const auto& [name, value] : fields) EXPECT_EQ(dio.hardwareInfo(name), value) << name;
}

TEST_F(HardwareDescription, NamesEveryLineAfterItsPin) {
    const std::tuple<long, Direction, std::vector<std::string>> ports[] = {
        {0, Direction::Out, {"Pin2", "Pin3", "Pin4", "Pin5", "Pin6", "Pin7", "Pin8", "Pin9"}},
        {1, Direction::In, {"Pin15", "Pin13", "Pin12", "Pin10", "Pin11"}},
        {2, Direction::Out, {"Pin1", "Pin14", "Pin16", "Pin17"}},
    };
    DigitalIO dio("parallel", "LPT1");
    for (const auto& [port, direction, names] : ports) {
        // The three ports share one list of lines, so each port's names are looked up from the
        // index where its own lines start: 0, 8 and 13.
        const std::size_t first =
            dio.addLines(lines(static_cast<long>(names.size())), port, direction);
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(dio.getChild(first + i, "LineName"), Value(names[i]))
                << "port " << port << " line " << i;
    }
}

TEST_F(HardwareDescription, RefusesToNameALineItDoesNotHave) {
    DigitalIO dio("parallel", "LPT1");
    // A real record of port 1 serves as the pattern. Only HwChan is changed in the copy, so a
    // refusal can come from nothing else, and the engine's own record stays as it was.
    dio.addLines({0}, 1, Direction::In);
    tagNESTABLEPROP* record = nullptr;
    CComPtr<IAcqChildContainer> children;
    dio.engineObject().QueryInterface(IID_IAcqChildContainer, reinterpret_cast<void**>(&children));
    ASSERT_EQ(children->GetChildRecord(0, &record), S_OK);
    tagNESTABLEPROP bogus = *record;
    IvxDevice* device = dio.engineObject().device().device();
    for (const LONG hwChan : {5, 8, -1, 100000}) {
        bogus.HwChan = hwChan;
        EXPECT_EQ(device->ChildChange(ADD_CHILD, &bogus), E_INVALIDARG) << hwChan;
    }
    EXPECT_EQ(device->ChildChange(ADD_CHILD, nullptr), E_POINTER);
    // Unlike an addition, a deletion is accepted without a record.
    EXPECT_EQ(device->ChildChange(DELETE_CHILD, nullptr), S_OK);
}

TEST_F(HardwareDescription, AnswersItsInterfacesAndNoClockedOperation) {
    DigitalIO dio("parallel", "LPT1");
    IvxDevice* device = dio.engineObject().device().device();
    // ISupportErrorInfo is not offered, yet a failed SetProperty still leaves an IErrorInfo to
    // fetch, as a later case shows.
    const std::tuple<const IID*, HRESULT> interfaces[] = {
        {&IID_IUnknown, S_OK},
        {&IID_IvxDevice, S_OK},
        {&IID_IvxDIO, S_OK},
        {&IID_IvxInput, E_NOINTERFACE},
        {&IID_IvxOutput, E_NOINTERFACE},
        {&IID_ISupportErrorInfo, E_NOINTERFACE},
    };
    for (const auto& [iid, expected] : interfaces) {
        // Declared inside the loop, so that the reference from one query is released before the
        // next.
        CComPtr<IUnknown> asked;
        EXPECT_EQ(device->QueryInterface(*iid, reinterpret_cast<void**>(&asked)), expected);
    }
    EXPECT_EQ(device->Start(), E_NOTIMPL);
    EXPECT_EQ(device->Stop(), E_NOTIMPL);
    LONGLONG samples = 0;
    LONG running = 0;
    EXPECT_EQ(device->GetStatus(&samples, &running), E_NOTIMPL);
}

using Properties = ThreePortTest;

TEST_F(Properties, PortAddressShowsTheBaseAndIsReadOnly) {
    DigitalIO dio("parallel", "LPT1");
    EXPECT_EQ(dio.get("PortAddress"), Value("0x378"));
    const auto info = dio.propertyInfo("PortAddress");
    EXPECT_TRUE(info.readOnly);
    EXPECT_EQ(info.values, std::vector<std::string>{"0x378"});
    // engineError returns an empty text when nothing is thrown, so a text that is not empty means
    // the engine refused the change.
    EXPECT_NE(engineError([&] { dio.set("PortAddress", "0x278"); }), "");
    EXPECT_EQ(dio.get("PortAddress"), Value("0x378"));
}

TEST_F(Properties, BiDirectionalBitLiesBetween5And7) {
    DigitalIO dio("parallel", "LPT1");
    EXPECT_EQ(dio.get("BiDirectionalBit"), Value(5));
    const auto info = dio.propertyInfo("BiDirectionalBit");
    EXPECT_EQ(info.defaultValue, Value(5));
    ASSERT_TRUE(info.range.has_value());
    EXPECT_EQ(*info.range, std::make_pair(5.0, 7.0));
    // 4 and 8 lie one step outside either end of the range. The upper end itself, 7, is accepted
    // below.
    for (const int refused : {4, 8, -5})
        EXPECT_NE(engineError([&] { dio.set("BiDirectionalBit", refused); }), "") << refused;
    dio.set("BiDirectionalBit", 7);
    EXPECT_EQ(dio.get("BiDirectionalBit"), Value(7));
}

// A loopback plug on LPT1: data pins 2 to 6 to the five status pins, so that lines written on
// port 0 come back on port 1.
constexpr const char* kPlug = R"([{"base": "0x378", "status": 0, "loopback": [
    {"from": "Pin2", "to": "Pin15"}, {"from": "Pin3", "to": "Pin13"},
    {"from": "Pin4", "to": "Pin12"}, {"from": "Pin5", "to": "Pin10"},
    {"from": "Pin6", "to": "Pin11"}]}])";

using Registers = ThreePortTest;

TEST_F(Registers, WrittenLinesComeBackOnTheWiredStatusPins) {
    loadPorts(kPlug);
    DigitalIO dio("parallel", "LPT1");
    dio.addLines(lines(8), 0, Direction::Out);
    const std::size_t status = dio.addLines(lines(5), 1, Direction::In);
    // The object holds output and input lines together, so the reads and writes below name their
    // lines by index; the status lines come after the eight data lines.
    const std::vector<std::size_t> statusLines{status, status + 1, status + 2, status + 3,
                                               status + 4};
    // Raw register bits: Pin11 is status bit 7, which the port inverts.
    const std::tuple<unsigned, unsigned> cases[] = {
        {0x00, 0x10}, {0x01, 0x11}, {0x02, 0x12}, {0x04, 0x14}, {0x08, 0x18},
        {0x10, 0x00}, {0x1F, 0x0F}, {0x15, 0x05}, {0xE0, 0x10}, {0xFF, 0x0F},
    };
    for (const auto& [written, read] : cases) {
        dio.putValue(bitsOf(written, 8), {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(readRegister(kData), written);
        EXPECT_EQ(dio.getValue(statusLines), bitsOf(read, 5)) << "written " << written;
    }
}

TEST_F(Registers, StatusBits3To7AreTheLinesOfPort1) {
    loadPorts(R"([{"base": "0x378", "status": "0xF8", "control": "0xE5"}])");
    DigitalIO dio("parallel", "LPT1");
    dio.addLines(lines(5), 1, Direction::In);
    EXPECT_EQ(dio.getValue(), std::vector<bool>(5, true));
    // Port 2 can be read here although no line of it was added. 0xF8 shifted down by three is 31,
    // and the low four bits of 0xE5 are 5; the 0xDEAD start values show that both elements were
    // filled.
    LONG ports[] = {1, 2};
    ULONG data[] = {0xDEAD, 0xDEAD};
    ASSERT_EQ(dioOf(dio).ReadValues(2, ports, data), S_OK);
    EXPECT_EQ(data[0], 31u);
    EXPECT_EQ(data[1], 5u);
}

TEST_F(Registers, ControlLinesOutsideTheMaskAreWrittenAsZero) {
    DigitalIO dio("parallel", "LPT1");
    // control before, data, mask, control after: bits 4 to 7 are no lines and stay.
    const std::tuple<DWORD, ULONG, ULONG, DWORD> cases[] = {
        {0xE5, 0xFF, 0x03, 0xE3},       {0xE5, 0xFF, 0xFF, 0xEF}, {0x0A, 0xF0, 0xFF, 0x00},
        {0x5A, 0x1234, 0xFFFF, 0x54},   {0xE5, 0x0A, 0x0C, 0xE8}, {0x3F, 0x0F, 0x00, 0x30},
        {0xE0, 0x10005, 0x1FFFF, 0xE5},
    };
    for (const auto& [before, data, mask, after] : cases) {
        writeRegister(kControl, before);
        LONG port[] = {2};
        ULONG values[] = {data};
        ULONG masks[] = {mask};
        ASSERT_EQ(dioOf(dio).WriteValues(1, port, values, masks), S_OK);
        EXPECT_EQ(readRegister(kControl), after) << std::hex << data << " mask " << mask;
    }
}

TEST_F(Registers, ControlLinesThroughTheEngineKeepTheUpperBits) {
    DigitalIO dio("parallel", "LPT1");
    dio.addLines({0, 1, 3}, 2, Direction::Out);
    const std::tuple<DWORD, std::vector<bool>, DWORD> cases[] = {
        {0xE5, {true, true, false}, 0xE3},
        {0xE5, {false, false, true}, 0xE8},
        {0x10, {true, false, true}, 0x19},
        {0xFF, {false, false, false}, 0xF0},
    };
    for (const auto& [before, values, after] : cases) {
        writeRegister(kControl, before);
        dio.putValue(values);
        EXPECT_EQ(readRegister(kControl), after);
        EXPECT_EQ(dio.getValue(), values);
    }
}

TEST_F(Registers, Port1CannotBeWritten) {
    DigitalIO dio("parallel", "LPT1");
    EXPECT_NE(engineError([&] { dio.addLines({0}, 1, Direction::Out); }), "");
    writeRegister(kControl, 0x00);
    // The engine will not make an output line on port 1, so the write goes straight to the device.
    // Ports are handled in array order and the call stops at the first one that fails, with no
    // undoing of earlier writes: 0x55 stays in the data register.
    LONG ports[] = {0, 1, 2};
    ULONG data[] = {0x55, 0xFF, 0x0F};
    ULONG mask[] = {0xFF, 0xFF, 0x0F};
    EXPECT_EQ(dioOf(dio).WriteValues(3, ports, data, mask), E_FAIL);
    EXPECT_EQ(readRegister(kData), 0x55u) << "ports before it were written";
    EXPECT_EQ(readRegister(kControl), 0x00u) << "ports after it were not";
}

TEST_F(Registers, UnknownPortIdsTakeNoElement) {
    DigitalIO dio("parallel", "LPT1");
    writeRegister(kControl, 0x00);
    // Port 7 does not exist and is skipped without using up an element of data or mask. Port 2
    // therefore takes the second pair, 0x06 with 0x0F; by position it would take 0xFF with 0xFF
    // and end at 0x0F.
    LONG ports[] = {0, 7, 2};
    ULONG data[] = {0xA5, 0x06, 0xFF};
    ULONG mask[] = {0xFF, 0x0F, 0xFF};
    ASSERT_EQ(dioOf(dio).WriteValues(3, ports, data, mask), S_OK);
    EXPECT_EQ(readRegister(kData), 0xA5u);
    EXPECT_EQ(readRegister(kControl), 0x06u);
    ULONG read[] = {0xDEAD, 0xDEAD, 0xDEAD};
    ASSERT_EQ(dioOf(dio).ReadValues(3, ports, read), S_OK);
    EXPECT_EQ(read[0], 0xA5u);
    EXPECT_EQ(read[1], 0x06u);
    // Reading packs the values in the same way, so the last element is never filled.
    EXPECT_EQ(read[2], 0xDEADu);
}

TEST_F(Registers, CallsWithoutDataOrPortsAreRefused) {
    DigitalIO dio("parallel", "LPT1");
    LONG ports[] = {0};
    ULONG data[] = {0x12};
    EXPECT_EQ(dioOf(dio).ReadValues(1, ports, nullptr), E_FAIL);
    EXPECT_EQ(dioOf(dio).WriteValues(1, ports, nullptr, data), E_FAIL);
    EXPECT_EQ(dioOf(dio).ReadValues(1, nullptr, data), E_FAIL);
    EXPECT_EQ(dioOf(dio).WriteValues(1, nullptr, data, data), E_FAIL);
    // With a count of 0 no port is looked at, so a missing port array is no error.
    EXPECT_EQ(dioOf(dio).ReadValues(0, nullptr, data), S_OK);
    EXPECT_EQ(dioOf(dio).WriteValues(0, nullptr, data, nullptr), S_OK);
    writeRegister(kControl, 0xE0);
    // A missing mask is allowed, unlike missing data: 0xE0 keeps its upper bits and takes all of
    // 0x0B.
    LONG control[] = {2};
    ULONG lines[] = {0x0B};
    ASSERT_EQ(dioOf(dio).WriteValues(1, control, lines, nullptr), S_OK) << "no mask: every line";
    EXPECT_EQ(readRegister(kControl), 0xEBu);
}

TEST_F(Registers, InputLinesOnPort0SwitchTheDataPortToThePins) {
    // The port's own direction bit, and the value BiDirectionalBit must name for it.
    for (const int bit : {5, 6, 7}) {
        loadPorts(R"([{"base": "0x378", "externalData": "0x5A", "directionBit": )" +
                  std::to_string(bit) + "}]");
        DigitalIO dio("parallel", "LPT1");
        // The object is new in each round, so the property starts at its default again. Leaving it
        // unset for 5 tests that default as well.
        if (bit != 5) dio.set("BiDirectionalBit", bit);
        // Stored in the data latch before the port is switched to input, so that the last check
        // can find it again.
        writeRegister(kData, 0x81);
        dio.addLines(lines(8), 0, Direction::In);
        // An input line on port 0 sets the direction bit, which lets the data register show the
        // level at the pins, 0x5A, instead of the latch.
        EXPECT_EQ(readRegister(kControl), 1u << bit);
        EXPECT_EQ(dio.getValue(), bitsOf(0x5A, 8)) << "bit " << bit;
        // The lines are removed first, so that the same eight can be added again as outputs;
        // adding them clears the direction bit.
        dio.deleteChildren({0, 1, 2, 3, 4, 5, 6, 7});
        dio.addLines(lines(8), 0, Direction::Out);
        EXPECT_EQ(readRegister(kControl), 0u);
        EXPECT_EQ(dio.getValue(), bitsOf(0x81, 8)) << "the latch reads back again";
    }
}

TEST_F(Registers, DirectionChangesOnlyTheChosenBit) {
    DigitalIO dio("parallel", "LPT1");
    // The fields are direction bit, port, directions, control before and control after. Directions
    // of 0 set the bit, so 0x0F becomes 0x2F with bit 5. One output line is enough to clear it for
    // the whole port: 0x01 turns 0xFF into 0xDF. Ports 1 and 2 have a fixed direction, so the call
    // succeeds and changes nothing.
    const std::tuple<int, LONG, ULONG, DWORD, DWORD> cases[] = {
        {5, 0, 0x00, 0x0F, 0x2F}, {5, 0, 0x01, 0xFF, 0xDF}, {6, 0, 0x00, 0x00, 0x40},
        {7, 0, 0xFF, 0xFF, 0x7F}, {5, 1, 0x00, 0x0F, 0x0F}, {5, 2, 0x00, 0x0F, 0x0F},
    };
    for (const auto& [bit, port, directions, before, after] : cases) {
        dio.set("BiDirectionalBit", bit);
        writeRegister(kControl, before);
        EXPECT_EQ(dioOf(dio).SetPortDirection(port, directions), S_OK);
        EXPECT_EQ(readRegister(kControl), after) << "bit " << bit << " port " << port;
    }
}

TEST_F(Registers, ABiDirectionalBitOnALineIsNotUsed) {
    DigitalIO dio("parallel", "LPT1");
    CComPtr<IPropContainer> properties;
    dio.engineObject().QueryInterface(IID_IPropContainer, reinterpret_cast<void**>(&properties));
    CComPtr<IProp> property;
    ASSERT_EQ(properties->GetMemberInterface(CComBSTR(u"BiDirectionalBit"), IID_IProp,
                                             reinterpret_cast<void**>(&property)),
              S_OK);
    // The value from get_User is what the device knows the property by. Calling its SetProperty
    // directly goes past the engine's range of 5 to 7.
    long user = 0;
    property->get_User(&user);
    IvxDevice* device = dio.engineObject().device().device();
    writeRegister(kControl, 0x00);
    // 0 and 3 are control lines that a direction change would drive, and -1 and 40 are no valid
    // shift counts for a 32-bit value. The device takes each number when it is set and refuses it
    // only when the direction is to change, before it touches the register.
    for (const std::int16_t bit : std::initializer_list<std::int16_t>{0, 3, 4, 8, 40, -1}) {
        CComVariant value(bit);
        ASSERT_EQ(device->SetProperty(user, &value), S_OK);
        EXPECT_EQ(dioOf(dio).SetPortDirection(0, 0), E_INVALIDARG) << bit;
    }
    EXPECT_EQ(readRegister(kControl), 0x00u);
}

TEST_F(Registers, AValueTheDeviceCannotKeepIsRefusedWithItsReason) {
    DigitalIO dio("parallel", "LPT1");
    CComPtr<IPropContainer> properties;
    dio.engineObject().QueryInterface(IID_IPropContainer, reinterpret_cast<void**>(&properties));
    CComPtr<IProp> property;
    ASSERT_EQ(properties->GetMemberInterface(CComBSTR(u"BiDirectionalBit"), IID_IProp,
                                             reinterpret_cast<void**>(&property)),
              S_OK);
    long user = 0;
    property->get_User(&user);
    CComVariant text(u"six");
    EXPECT_TRUE(FAILED(dio.engineObject().device().device()->SetProperty(user, &text)));
    CComPtr<IErrorInfo> info;
    // GetErrorInfo answers S_FALSE when no error object is waiting, so S_OK also proves that the
    // device left one.
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    CComBSTR description;
    info->GetDescription(&description);
    EXPECT_NE(description.narrow().find("cannot be converted"), std::string::npos)
        << description.narrow();
    writeRegister(kControl, 0x00);
    // The failed conversion must leave the default of 5 in use, and bit 5 is 0x20.
    EXPECT_EQ(dioOf(dio).SetPortDirection(0, 0), S_OK);
    EXPECT_EQ(readRegister(kControl), 0x20u) << "the bit it had stays";
}

using BadInput = ThreePortTest;

// LPT2's slot names 0x278, but nothing answers there.
TEST_F(BadInput, APortThatDoesNotAnswerGivesErrorsAndTouchesNothingElse) {
    loadPorts(R"([{"base": "0x278", "present": false}])");
    DigitalIO dio("parallel", "LPT2");
    // These are LPT1's registers, preset so that a stray access by LPT2's object would show.
    writeRegister(kData, 0x11);
    writeRegister(kControl, 0x04);
    EXPECT_EQ(dio.get("PortAddress"), Value("0x278"));
    // Port 0 needs its direction bit set up as soon as a line is added, so the failure comes here
    // already. Ports 1 and 2 have no such bit; their lines can be added, and the error waits for
    // the first read or write.
    EXPECT_NE(engineError([&] { dio.addLines(lines(8), 0, Direction::Out); }), "");
    dio.addLines({0}, 1, Direction::In);
    const std::string error = engineError([&] { dio.getValue(); });
    EXPECT_NE(error, "");
    dio.addLines({0}, 2, Direction::Out);
    // Index 1 is the control line: the refused data lines were not kept, so the status line has
    // index 0.
    EXPECT_NE(engineError([&] { dio.putValue({true}, {1}); }), "");
    EXPECT_EQ(readRegister(kData), 0x11u);
    EXPECT_EQ(readRegister(kControl), 0x04u);
    EXPECT_EQ(readRegister(0xBC00), 0x00u);
}

// An object made by the module's class factory and never opened has no engine, lines or port.
TEST_F(BadInput, AnObjectNeverOpenedRefusesEveryCall) {
    DigitalIO opened("parallel", "LPT1");  // the module is loaded
    CComPtr<IvxDIO> dio;
    ASSERT_EQ(CoCreateInstance(pellmark::CLSID_ParallelDio, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IvxDIO, reinterpret_cast<void**>(&dio)),
              S_OK);
    CComPtr<IvxDevice> device;
    ASSERT_EQ(dio->QueryInterface(IID_IvxDevice, reinterpret_cast<void**>(&device)), S_OK);
    writeRegister(kData, 0x5A);
    writeRegister(kControl, 0x04);
    tagNESTABLEPROP line{};
    line.Index = 1;
    LONG ports[] = {0, 2};
    ULONG data[] = {0xFF, 0x0F};
    CComVariant value(std::int32_t{1});
    // The calls are stored and run in the loop below. Ports and data are ones an opened object
    // accepts, and it also accepts a missing mask, so E_UNEXPECTED comes from the object's state
    // and not from its arguments.
    const std::tuple<const char*, std::function<HRESULT()>> calls[] = {
        {"ChildChange add", [&] { return device->ChildChange(ADD_CHILD, &line); }},
        {"ChildChange delete", [&] { return device->ChildChange(DELETE_CHILD, &line); }},
        {"SetProperty", [&] { return device->SetProperty(1, &value); }},
        {"SetChannelProperty", [&] { return device->SetChannelProperty(1, &line, &value); }},
        {"ReadValues", [&] { return dio->ReadValues(2, ports, data); }},
        {"WriteValues", [&] { return dio->WriteValues(2, ports, data, nullptr); }},
        {"SetPortDirection", [&] { return dio->SetPortDirection(0, 0); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(call(), E_UNEXPECTED) << name;
    // LPT1 is open in the same process, so its registers would show whether the unopened object
    // had reached a port.
    EXPECT_EQ(readRegister(kData), 0x5Au);
    EXPECT_EQ(readRegister(kControl), 0x04u);
}

}  // namespace
}  // namespace paralleltest
