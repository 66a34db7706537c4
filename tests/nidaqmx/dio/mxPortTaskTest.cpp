// The digital input and output tasks against the simulated driver: one whole-port channel per
// requested port, in request order, the C Series variants, time-outs and driver failures.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestDigitalEngine.h"
#include "daqmxsim/Simulator.h"
#include "nidaqmx/MxAdaptorException.h"
#include "nidaqmx/mxDITask.h"
#include "nidaqmx/mxDOTask.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using PortList = daqtest::TestPortList;

// Builds digital tasks through createDITask and createDOTask and compares what they read or write
// with the simulated driver's own view of the lines. The bench side goes round the tasks:
// benchDrives sets a line before a read, and drivenPort shows a port after a write. The
// constructor reloads a one-device system for each test, and inputTask and outputTask add the
// ports before they commit. Cases that need a line mask or a failing port call the create
// functions directly. A task lives as long as its unique_ptr, which matters because an output task
// holds its lines against other output tasks.
class PortTaskTest : public ::testing::Test {
  protected:
    PortTaskTest() {
        nidaqmxtest::loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}]})");
    }

    static std::uint32_t drivenPort(const char* port) {
        std::uint32_t value = 0;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(DAQmxSimGetDOPort(port, &value), 0);
        return value;
    }

    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    static void benchDrives(const char* line) { ASSERT_EQ(DAQmxSimSetDOLine(line, 1), 0); }

    // The list is a parameter, gone once the call is over, so the returned task is used without
    // the list that built it.
    std::unique_ptr<mxDITask> inputTask(PortList ports) {
        auto task = createDITask(dev1);
        task->addPorts(dev1, ports);
        task->commit();
        return task;
    }

    std::unique_ptr<mxDOTask> outputTask(PortList ports) {
        auto task = createDOTask(dev1);
        task->addPorts(dev1, ports);
        task->commit();
        return task;
    }

    mxDevice dev1{"Dev1", "PCIe-6351"};
};

TEST_F(PortTaskTest, AReadGivesOneValuePerPortInRequestOrder) {
    benchDrives("Dev1/port0/line0");
    benchDrives("Dev1/port0/line3");
    benchDrives("Dev1/port2/line7");

    std::array<std::uint32_t, 2> values{};
    inputTask({0, 2})->readPorts(values.data());
    EXPECT_EQ(values, (std::array<std::uint32_t, 2>{0x09, 0x80}));

    inputTask({2, 0})->readPorts(values.data());
    EXPECT_EQ(values, (std::array<std::uint32_t, 2>{0x80, 0x09}));
}

TEST_F(PortTaskTest, AWriteSendsEachValueToItsPortAsAWhole) {
    // Port 2 is requested first, so it takes values[0]. Port 1 is not in the request and must stay
    // at 0.
    const std::array<std::uint32_t, 2> values{0xA5, 0x5A};
    outputTask({2, 0})->writePorts(values.data());

    EXPECT_EQ(drivenPort("Dev1/port2"), 0xA5u);
    EXPECT_EQ(drivenPort("Dev1/port0"), 0x5Au);
    EXPECT_EQ(drivenPort("Dev1/port1"), 0x00u);
}

TEST_F(PortTaskTest, ATaskHasOneChannelPerPort) {
    EXPECT_EQ(inputTask({1})->getNumberOfChannels(), 1);
    EXPECT_EQ(outputTask({0, 1, 2})->getNumberOfChannels(), 3);
}

TEST_F(PortTaskTest, ATaskCoversOnlyItsOwnPortsInTheirOrder) {
    const auto task = inputTask({0, 2});
    struct Case {
        const char* name;
        PortList request;
        bool covered;
    };
    // {0} is the start of the task's list and {0, 2, 1} begins with all of it, so comparing just
    // the shared length would wrongly accept both.
    Case cases[] = {
        {"same ports, same order", {0, 2}, true},
        {"same ports, other order", {2, 0}, false},
        {"fewer ports", {0}, false},
        {"more ports", {0, 2, 1}, false},
        {"other ports", {0, 1}, false},
        {"no ports", {}, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(task->coversPorts(c.request), c.covered) << c.name;
    }
}

// A write over some lines of a port: one channel per run of adjacent lines, each taking the
// port's value, so that the other lines are neither written nor held as outputs.
TEST_F(PortTaskTest, AWriteOverSomeLinesDrivesThoseLinesOnly) {
    benchDrives("Dev1/port0/line0");
    benchDrives("Dev1/port0/line3");
    auto task = createDOTask(dev1);
    // The mask has bits 1, 2, 4, 5 and 7 set, which makes three runs; the whole port 1 adds the
    // fourth channel.
    PortList ports({{0, 0b10110110u}, {1, daqkit::IDIOPort::wholePort}});
    task->addPorts(dev1, ports);
    task->commit();
    EXPECT_EQ(task->getNumberOfChannels(), 4) << "line1:2, line4:5, line7 and port1";

    const std::array<std::uint32_t, 2> values{0xFFu, 0x5Au};
    task->writePorts(values.data());
    EXPECT_EQ(drivenPort("Dev1/port0"), 0b10110110u | 0b1001u)
        << "lines 0 and 3 as the bench set them";
    EXPECT_EQ(drivenPort("Dev1/port1"), 0x5Au);
    // The value 0xFF has bits 0 and 3 set as well, so the port's level cannot tell an untouched
    // line from one written high. The mask of held lines can: it leaves out the two lines the
    // bench set.
    std::uint32_t held = 0;
    ASSERT_EQ(DAQmxSimGetDOLinesDriven("Dev1/port0", &held), 0);
    EXPECT_EQ(held, 0b10110110u);

    EXPECT_TRUE(task->coversPorts(ports));
    PortList otherLines({{0, 0b10110111u}, {1, daqkit::IDIOPort::wholePort}});
    EXPECT_FALSE(task->coversPorts(otherLines));
}

// Whether or not a port is one channel, every channel takes its own port's value. The request
// has two ports; a third value that no port owns must never be written.
TEST_F(PortTaskTest, EachChannelTakesItsOwnPortsValue) {
    constexpr std::uint32_t whole = daqkit::IDIOPort::wholePort;
    struct Case {
        const char* name;
        std::uint32_t lines0;
        std::uint32_t lines1;
        std::array<std::uint32_t, 3> values;
    };
    const Case cases[] = {
        {"two whole ports", whole, whole, {0xA5, 0x5A, 0}},
        {"one run, then two runs", 0x0F, 0x05, {0x03, 0xFF, 0}},
        {"two runs, then one run", 0x05, 0x0F, {0xFF, 0x03, 0}},
    };
    for (const Case& c : cases) {
        // The task ends with each round, which frees ports 0 and 1 for the next one.
        auto task = createDOTask(dev1);
        PortList ports({{0, c.lines0}, {1, c.lines1}});
        task->addPorts(dev1, ports);
        task->commit();
        task->writePorts(c.values.data());
        // The mask is cut to the eight lines of the port, and lines outside the request are not
        // compared.
        EXPECT_EQ(drivenPort("Dev1/port0") & (c.lines0 & 0xFF), c.values[0] & c.lines0) << c.name;
        EXPECT_EQ(drivenPort("Dev1/port1") & (c.lines1 & 0xFF), c.values[1] & c.lines1) << c.name;
    }
}

TEST_F(PortTaskTest, CSeriesModulesGetTheirOwnTaskTypes) {
    mxDevice module{"cDAQ1Mod1", "NI 9401"};
    for (const std::int32_t category : {DAQmx_Val_CSeriesModule, DAQmx_Val_XSeriesDAQ}) {
        // Name and product type stay the same in both rounds, so the category alone decides the
        // task's type. No ports are added, so the module need not be in the loaded system.
        module.productCategory = category;
        const bool cSeries = category == DAQmx_Val_CSeriesModule;
        EXPECT_EQ(dynamic_cast<mxDIcDaqTask*>(createDITask(module).get()) != nullptr, cSeries)
            << category;
        EXPECT_EQ(dynamic_cast<mxDOcDaqTask*>(createDOTask(module).get()) != nullptr, cSeries)
            << category;
    }
}

TEST_F(PortTaskTest, TheTimeOutIsAtLeastTheDevicesTimeOut) {
    struct Case {
        double deviceTimeout;
        double taskTimeout;
    };
    // 2.5 s is kept, while 0.01 s is raised to 0.1 s. The device's value is set before the tasks
    // are made.
    for (const Case c : {Case{2.5, 2.5}, Case{0.01, 0.1}}) {
        dev1.timeoutForNIDAQmxOps = c.deviceTimeout;
        EXPECT_DOUBLE_EQ(inputTask({0})->getTimeout(), c.taskTimeout) << c.deviceTimeout;
        EXPECT_DOUBLE_EQ(outputTask({0})->getTimeout(), c.taskTimeout) << c.deviceTimeout;
    }
}

TEST_F(PortTaskTest, APortTheDeviceLacksIsTheDriversError) {
    auto task = createDITask(dev1);
    PortList ports{3};
    try {
        // The error comes from adding the port, before any commit, and must leave the task without
        // a channel.
        task->addPort(dev1, *ports.getPorts()[0]);
        FAIL() << "port 3 was accepted";
    } catch (const MxAdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:drivererror");
        EXPECT_EQ(e.getStatus(), DAQmxErrorPhysicalChanDoesNotExist);
        EXPECT_NE(e.getMessage().find("Dev1/port3"), std::string::npos) << e.getMessage();
    }
    EXPECT_EQ(task->getNumberOfChannels(), 0);
}

TEST_F(PortTaskTest, LinesHeldByAnOutputTaskCannotBeDrivenByAnother) {
    // The holder needs a name: a temporary would be destroyed at the end of the statement and
    // release port 1 before the second task asks for it.
    const auto holder = outputTask({1});
    try {
        outputTask({1});
        FAIL() << "both tasks drive port 1";
    } catch (const MxAdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:nidaq:devicesubsystemreserved");
    }
    // The hold is on the lines, not on the device, so another port can still be driven.
    EXPECT_NO_THROW(outputTask({2}));
    // The driver lets an input task read back the lines an output task drives.
    EXPECT_NO_THROW(inputTask({1}));
}

}  // namespace
}  // namespace nidaqmxadaptor
