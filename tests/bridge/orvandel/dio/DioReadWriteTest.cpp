// Lines read and written through the engine's user API on the simulated driver: values arrive
// bit for bit, a write never drives the input lines of its port, and refused requests leave the
// ports as they were.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DioFixture.h"

namespace diotest {
namespace {

using DioReadWrite = DioTest;

// The patterns cover all lines low, all high, both alternations, and each end line alone high or
// alone low, so a swapped, shifted or stuck line shows up.
TEST_F(DioReadWrite, LinesWrittenOnPort1AreReadOnTheWiredPort2BitForBit) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(lines(8), 1, Direction::Out);
    dio.addLines(lines(8), 2, Direction::In);
    // Positions count the object's lines in the order they were added, across ports: port 1 takes
    // 0 to 7 and port 2 takes 8 to 15.
    const auto outputs = positions(0, 8);
    const auto inputs = positions(8, 8);
    for (const std::uint32_t value : {0x00u, 0xFFu, 0x55u, 0xAAu, 0x80u, 0x01u, 0x7Fu, 0xFEu}) {
        dio.putValue(bitsOf(value, 8), outputs);
        // The driven port is checked apart from the read, so that a matching mistake in writing
        // and reading cannot cancel out.
        EXPECT_EQ(drivenPort("Dev1/port1"), value) << std::hex << value;
        EXPECT_EQ(dio.getValue(inputs), bitsOf(value, 8)) << std::hex << value;
    }
}

TEST_F(DioReadWrite, ValuesAreReadInTheOrderOfTheLinesAsked) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines({7, 0}, 1, Direction::Out);
    dio.addLines({0, 7, 3}, 2, Direction::In);
    dio.putValue({true, false}, {0, 1});
    EXPECT_EQ(dio.getValue({3, 2, 4}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(dio.getValue(), (std::vector<bool>{true, false, false, true, false}));
}

// The design leaves open what a write does to a port's input lines; here they keep the level
// they have, which something outside drives.
TEST_F(DioReadWrite, WritingAPortsOutputLinesLeavesItsInputLinesAtTheirLevel) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(lines(4), 0, Direction::Out);
    dio.addLines({4, 5, 6, 7}, 0, Direction::In);
    const auto outputs = positions(0, 4);
    const auto inputs = positions(4, 4);
    ASSERT_EQ(DAQmxSimSetDOLine("Dev1/port0/line5", true), 0);
    ASSERT_EQ(DAQmxSimSetDOLine("Dev1/port0/line7", true), 0);
    for (const std::uint32_t value : {0x0u, 0xFu, 0x5u, 0xAu}) {
        dio.putValue(bitsOf(value, 4), outputs);
        EXPECT_EQ(drivenPort("Dev1/port0"), 0xA0u | value) << value;
        EXPECT_EQ(dio.getValue(inputs), (std::vector<bool>{false, true, false, true})) << value;
        EXPECT_EQ(dio.getValue(outputs), bitsOf(value, 4)) << value;
    }
    ASSERT_EQ(DAQmxSimSetDOLine("Dev1/port0/line5", false), 0);
    dio.putValue({true}, {0});
    EXPECT_EQ(dio.getValue(inputs), (std::vector<bool>{false, false, false, true}));
}

// Which lines a write keeps follows every change of the object's lines: direction, HwLine,
// additions and deletions. Once the port holds an input, a line of the port that the object
// lacks is not driven either: it keeps the level it had.
TEST_F(DioReadWrite, TheLinesAWriteKeepsFollowTheObjectsLines) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines({0, 1}, 0, Direction::Out);
    dio.addLines({2}, 0, Direction::In);
    // The level is set past the object, as an outside source would do it. An ASSERT here ends only
    // the lambda, not the case.
    const auto high = [](const char* line) { ASSERT_EQ(DAQmxSimSetDOLine(line, true), 0); };
    high("Dev1/port0/line2");
    dio.putValue({true, false}, {0, 1});
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b101u) << "input line 2 kept";

    dio.setChild(2, "Direction", "Out");
    dio.putValue({false}, {2});
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b001u) << "line 2 now an output";

    dio.setChild(2, "Direction", "In");
    high("Dev1/port0/line2");
    dio.putValue({false, true}, {0, 1});
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b110u) << "line 2 an input again";

    dio.setChild(2, "HwLine", 3);
    high("Dev1/port0/line3");
    dio.putValue({true, true}, {0, 1});
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b1111u) << "the input moved to line 3, line 2 left high";

    dio.addLines({4}, 0, Direction::In);
    high("Dev1/port0/line4");
    dio.putValue({true, true}, {0, 1});
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b11111u) << "input line 4 added";

    dio.deleteChildren({3});
    dio.putValue({true, true}, {0, 1});
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b11111u) << "input line 4 deleted, left high";
}

TEST_F(DioReadWrite, PortsOfTheUsb6008ServeTheirOwnLinesOnly) {
    DigitalIO dio("nidaqmx", "Dev3");
    dio.addLines(lines(8), 0, Direction::Out);
    dio.addLines(lines(4), 1, Direction::Out);
    // The twelve values run on across the ports: the low eight bits, 0x5F, go to port 0 and the
    // top four, 0xA, to port 1.
    dio.putValue(bitsOf(0xA5Fu, 12));
    EXPECT_EQ(drivenPort("Dev3/port0"), 0x5Fu);
    EXPECT_EQ(drivenPort("Dev3/port1"), 0xAu);
    EXPECT_EQ(dio.getValue(), bitsOf(0xA5Fu, 12));
}

using DioBadInput = DioTest;

TEST_F(DioBadInput, RefusedRequestsSayWhyAndLeaveThePortsAsTheyWere) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(lines(8), 1, Direction::Out);
    dio.addLines({0}, 2, Direction::In);
    dio.putValue(bitsOf(0x5A, 8), positions(0, 8));
    struct Case {
        const char* what;
        std::function<void()> request;
        const char* reason;
    };
    const Case cases[] = {
        {"a line outside the port", [&] { dio.addLines({8}, 1, Direction::Out); }, "has no line 8"},
        {"a port the device lacks", [&] { dio.addLines({0}, 3, Direction::Out); }, "no port 3"},
        {"more values than lines",
         [&] {
             dio.putValue({true, false}, {0});
         },
         "One value per line"},
        {"fewer values than lines",
         [&] {
             dio.putValue({true}, {0, 1});
         },
         "One value per line"},
        {"a write to an input line", [&] { dio.putValue({true}, {8}); }, "input line"},
        {"a write to an input and an output line",
         [&] {
             // Position 0 alone would be a valid write, so this shows that the whole request is
             // turned down when one of its lines is an input.
             dio.putValue({true, true}, {0, 8});
         },
         "input line"},
        {"a line the object lacks", [&] { dio.putValue({true}, {9}); }, "out of range"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(engineError(c.request).find(c.reason), std::string::npos) << c.what;
        EXPECT_EQ(drivenPort("Dev1/port1"), 0x5Au) << c.what;
        // Eight outputs and one input make 9 children. A refused addLines must not leave a child
        // behind.
        EXPECT_EQ(dio.childCount(), 9u) << c.what;
    }
    EXPECT_EQ(dio.getValue({8}), std::vector<bool>{false});
}

// Requests the engine would not make, straight to the device object: each is refused with a text
// that names what is wrong, before the driver sees anything.
TEST_F(DioBadInput, TheDeviceObjectRefusesPortsAndLinesTheDeviceLacks) {
    DigitalIO dio("nidaqmx", "Dev3");
    dio.addLines(lines(4), 1, Direction::Out);
    dio.putValue(bitsOf(0x9, 4));
    IvxDIO& device = dioOf(dio);
    struct Case {
        const char* what;
        std::function<HRESULT()> call;
        const char* reason;
    };
    LONG port1 = 1;
    LONG port2 = 2;
    // 0x1F sets bits 0 to 4, and bit 4 is one beyond the port's four lines. The mask 0xF leaves
    // that bit out, yet the value is refused and not trimmed.
    ULONG tooWide = 0x1F;
    ULONG mask = 0xF;
    ULONG data[1] = {};
    tagNESTABLEPROP line{sizeof(tagNESTABLEPROP), 1, NPDIGITALLINE, 4, nullptr, nullptr};
    CComVariant hwLine5(std::int32_t{5});
    constexpr long hwLineUser = 901;
    const Case cases[] = {
        {"a value with a bit above the port's lines",
         [&] { return device.WriteValues(1, &port1, &tooWide, &mask); },
         "The value 0x1F for port 1 of device Dev3 sets lines the port does not have: it has 4 "
         "lines (0 to 3)."},
        {"a write to a port the device lacks",
         [&] { return device.WriteValues(1, &port2, &mask, &mask); },
         "Device Dev3 has no port 2: its ports are 0 to 1."},
        {"a read of a port the device lacks", [&] { return device.ReadValues(1, &port2, data); },
         "Device Dev3 has no port 2: its ports are 0 to 1."},
        {"a direction for a port the device lacks", [&] { return device.SetPortDirection(2, 0); },
         "Device Dev3 has no port 2: its ports are 0 to 1."},
        {"a line added outside its port",
         [&] { return deviceOf(dio).ChildChange(ADD_CHILD, &line); },
         "Port 1 of device Dev3 has no line 4: it has 4 lines (0 to 3)."},
        {"a line moved outside its port",
         [&] { return deviceOf(dio).SetChannelProperty(hwLineUser, &line, &hwLine5); },
         "Port 1 of device Dev3 has no line 5: it has 4 lines (0 to 3)."},
    };
    for (const auto& c : cases) {
        const HRESULT hr = c.call();
        EXPECT_TRUE(FAILED(hr)) << c.what;
        // The text is fetched with the HRESULT of the call just made, before the next case can
        // leave a text of its own, and compared whole, so port, device and line range must all be
        // right.
        EXPECT_EQ(translated(dio, hr), c.reason) << c.what;
        // 0x9 is what the valid write left. Trimming 0x1F to the port's lines and writing it would
        // show here as 0xF.
        EXPECT_EQ(drivenPort("Dev3/port1"), 0x9u) << c.what;
    }
}

}  // namespace
}  // namespace diotest
