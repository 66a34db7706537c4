// The digital I/O subsystem against the simulated driver: reads and writes through the cached
// committed tasks, the cache rules with "HasCachedTask", and the retry after a device reset.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestDigitalEngine.h"
#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "nidaqmx/NidaqmxDigitalIO.h"
#include "nidaqmx/mxSystem.h"
#include "support/FaultInjection.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxadaptor {
namespace {

using daqtest::TestDigitalEngine;
using nidaqmxtest::InjectedFault;
using PortList = daqtest::TestPortList;

// Two subsystem objects, each with its own engine, share one device, so that the tests can show
// how they compete for its cached tasks. Port 1 is wired to port 2: what is written on the first
// can be read on the second without touching the output task.
class DigitalIOTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so their constructors cannot count on the
    // system loaded here; the tests reach Dev1 only afterwards.
    DigitalIOTest() {
        nidaqmxtest::loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"}],
                                   "wiring": [{"from": "Dev1/port1", "to": "Dev1/port2"}]})");
    }
    // Both objects are closed while their engines and the device still exist, as members are
    // destroyed after this body. Clearing the faults keeps a leftover one from reaching the next
    // test.
    ~DigitalIOTest() override {
        other.close();
        dio.close();
        DAQmxSimClearFaults();
    }

    // The result starts with bits set far above the eight of a port, so a read that stores nothing
    // cannot pass for a port value.
    std::uint32_t read(NidaqmxDigitalIO& subsystem, int port) {
        PortList ports{port};
        std::uint32_t value = 0xDEADBEEF;
        subsystem.readValues(&ports, &value);
        return value;
    }
    std::uint32_t read(int port) { return read(dio, port); }

    void write(int port, std::uint32_t value) {
        PortList ports{port};
        dio.writeValues(&ports, &value);
    }

    // Asks the simulator for the driven level directly, so a write can be checked without a read
    // that would change the cached tasks.
    static std::uint32_t drivenPort(const char* port) {
        std::uint32_t value = 0;
        EXPECT_EQ(DAQmxSimGetDOPort(port, &value), 0);
        return value;
    }

    // The name of the task that the cache holds for dio, or "" when it holds none.
    std::string cachedTaskName(NidaqmxTaskManager<NidaqmxDigitalIO>& cache) {
        // This lookup leaves the task in the cache in spite of its name: the tests call it between
        // two reads and still find the same task afterwards.
        const mxTask* task = cache.takeCachedTask(&dio);
        return task != nullptr ? task->getName() : "";
    }
    std::string cachedInputTask() { return cachedTaskName(getAdaptor()->getDITasks()); }
    std::string cachedOutputTask() { return cachedTaskName(getAdaptor()->getDOTasks()); }

    // The declaration order matters: members are destroyed in reverse, so each subsystem goes
    // before the engine and the device it was given pointers to.
    mxDevice dev1{"Dev1", "PCIe-6351"};
    TestDigitalEngine engine;
    NidaqmxDigitalIO dio{&engine, &dev1};
    TestDigitalEngine otherEngine;
    NidaqmxDigitalIO other{&otherEngine, &dev1};
};

TEST_F(DigitalIOTest, ValuesWrittenOnOnePortAreReadOnTheWiredPortBitForBit) {
    // All bits off and on, both alternating patterns, and the lowest and highest bit each set
    // alone and cleared alone; a shifted, swapped or inverted line would show.
    for (const std::uint32_t value : {0x00u, 0xFFu, 0x55u, 0xAAu, 0x80u, 0x01u, 0x7Fu, 0xFEu}) {
        write(1, value);
        EXPECT_EQ(read(2), value) << std::hex << value;
    }
}

TEST_F(DigitalIOTest, SeveralPortsAreReadInRequestOrder) {
    write(1, 0x3C);
    // Neither ascending nor descending, so values returned in sorted port order would not match.
    PortList ports{2, 0, 1};
    std::array<std::uint32_t, 3> values{};
    dio.readValues(&ports, values.data());
    // port0 is read back as last driven (nothing), port1 as the output task left it.
    EXPECT_EQ(values, (std::array<std::uint32_t, 3>{0x3C, 0x00, 0x3C}));
}

TEST_F(DigitalIOTest, ReadsOfTheSamePortsShareOneCommittedTask) {
    read(2);
    const std::string first = cachedInputTask();
    ASSERT_FALSE(first.empty());
    read(2);
    EXPECT_EQ(cachedInputTask(), first);
    EXPECT_TRUE(getAdaptor()->getDITasks().takeCachedTask(&dio)->isCommitted());
    // The engine is told when a task enters the cache, not at each use, so two reads leave a
    // single entry.
    EXPECT_EQ(engine.cachedTaskHistory(), std::vector<bool>{true});

    read(0);
    EXPECT_NE(cachedInputTask(), first);
    // Other ports need another task: the old one is dropped, reported as false, before the new one
    // is cached, reported as true.
    EXPECT_EQ(engine.cachedTaskHistory(), (std::vector<bool>{true, false, true}));
}

TEST_F(DigitalIOTest, AWriteAfterAReadOfTheSamePortSwapsTheCachesAndSoDoesTheNextRead) {
    read(0);
    write(0, 0x0F);
    EXPECT_EQ(cachedInputTask(), "");
    EXPECT_NE(cachedOutputTask(), "");
    // An input and an output task cannot both hold port 0, so the write first drops the input task
    // (false) and then caches its own (true). The next read does the same the other way round and
    // adds another such pair.
    EXPECT_EQ(engine.cachedTaskHistory(), (std::vector<bool>{true, false, true}));

    EXPECT_EQ(read(0), 0x0Fu);
    EXPECT_NE(cachedInputTask(), "");
    EXPECT_EQ(cachedOutputTask(), "");
    EXPECT_EQ(engine.cachedTaskHistory(), (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(DigitalIOTest, ReadsAndWritesOfOtherPortsKeepBothCaches) {
    read(2);
    const std::string input = cachedInputTask();
    write(1, 0x0F);
    const std::string output = cachedOutputTask();
    EXPECT_EQ(read(2), 0x0Fu);
    write(1, 0xF0);
    EXPECT_EQ(read(2), 0xF0u);
    EXPECT_EQ(cachedInputTask(), input);
    EXPECT_EQ(cachedOutputTask(), output);
    // One entry for each task as it was cached and no false between them: with no port in common,
    // neither task pushes out the other.
    EXPECT_EQ(engine.cachedTaskHistory(), (std::vector<bool>{true, true}));
}

TEST_F(DigitalIOTest, LineAndDirectionChangesEmptyBothCaches) {
    struct Change {
        const char* name;
        std::function<void(NidaqmxDigitalIO&)> apply;
    };
    const Change changes[] = {
        {"line added", [](NidaqmxDigitalIO& d) { d.addLine(); }},
        {"line deleted", [](NidaqmxDigitalIO& d) { d.deleteLine(); }},
        {"HwLine changed", [](NidaqmxDigitalIO& d) { d.hwLineChanged(); }},
        // Port 0 is in neither task.
        {"direction of port 0", [](NidaqmxDigitalIO& d) { d.setPortDirection(0, 2); }},
    };
    // The change is applied once after a read and once after a write, so that each of the two
    // caches is shown to be filled and then emptied by it.
    for (const auto& change : changes) {
        read(2);
        change.apply(dio);
        EXPECT_EQ(cachedInputTask(), "") << change.name;
        // An empty cache is not enough; the engine must have been told as well, or its property
        // would promise a task that is gone.
        EXPECT_FALSE(engine.hasCachedTask()) << change.name;

        write(1, 0x01);
        change.apply(dio);
        EXPECT_EQ(cachedOutputTask(), "") << change.name;
        EXPECT_FALSE(engine.hasCachedTask()) << change.name;
    }
}

TEST_F(DigitalIOTest, AnotherObjectOnTheDeviceTakesOverTheCacheAndTheFirstIsTold) {
    read(dio, 0);
    read(other, 0);
    // The second read needs the same port through another object, so the cached task changes hands
    // and the first engine gets the false.
    EXPECT_EQ(engine.cachedTaskHistory(), (std::vector<bool>{true, false}));
    EXPECT_EQ(otherEngine.cachedTaskHistory(), std::vector<bool>{true});

    // A write of the first object on that port drops the other's input task, and tells it.
    write(0, 0x01);
    EXPECT_EQ(otherEngine.cachedTaskHistory(), (std::vector<bool>{true, false}));
    // True again because of the output task that the write has just cached, not because of the
    // earlier input task.
    EXPECT_TRUE(engine.hasCachedTask());
}

TEST_F(DigitalIOTest, ClosingClearsTheTasksWithoutTellingTheEngine) {
    read(2);
    dio.close();
    EXPECT_EQ(cachedInputTask(), "");
    // The history ends with true although the task is gone: closing sends no last notice.
    EXPECT_EQ(engine.cachedTaskHistory(), std::vector<bool>{true});
    // The lines are free again for another object.
    PortList ports{1};
    const std::uint32_t value = 0x81;
    EXPECT_NO_THROW(other.writeValues(&ports, &value));
}

TEST_F(DigitalIOTest, AnExternalResetIsRetriedOnceWithAFreshTask) {
    read(2);
    const std::string stale = cachedInputTask();
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    EXPECT_EQ(read(2), 0x00u);
    // The task's name tells a new task from the old one; the value alone could not show that the
    // stale task was replaced.
    EXPECT_NE(cachedInputTask(), stale);

    write(1, 0x11);
    const std::string staleOutput = cachedOutputTask();
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    write(1, 0x22);
    // The retry has to write the value again and not only rebuild the task, so the port must show
    // 0x22 after the reset.
    EXPECT_EQ(drivenPort("Dev1/port1"), 0x22u);
    EXPECT_NE(cachedOutputTask(), staleOutput);
}

TEST_F(DigitalIOTest, OnlyTheFirstResetIsRetriedAndOtherFailuresNeverAre) {
    struct Case {
        const char* function;
        std::int32_t status;
        // How many calls in a row fail. One reset is absorbed by the retry; two also use up the
        // retry, and the error comes out.
        std::int32_t count;
        const char* thrownId;  // nullptr: the call succeeds
    };
    const Case cases[] = {
        {"DAQmxReadDigitalU32", DAQmxErrorDeviceResetExternally, 1, nullptr},
        {"DAQmxReadDigitalU32", DAQmxErrorDeviceResetExternally, 2, "daq:nidaq:devicereset"},
        {"DAQmxReadDigitalU32", DAQmxErrorInvalidTask, 1, "daq:nidaq:drivererror"},
        {"DAQmxWriteDigitalU32", DAQmxErrorDeviceResetExternally, 1, nullptr},
        {"DAQmxWriteDigitalU32", DAQmxErrorDeviceResetExternally, 2, "daq:nidaq:devicereset"},
        {"DAQmxWriteDigitalU32", DAQmxErrorInvalidTask, 1, "daq:nidaq:drivererror"},
    };
    // The invalid task rows fail only once, so a retry would succeed and hide the error; the
    // expected exception shows that none was made.
    for (const auto& c : cases) {
        const bool reading = std::string(c.function) == "DAQmxReadDigitalU32";
        const std::string label = std::string(c.function) + " " + std::to_string(c.status) + " x" +
                                  std::to_string(c.count);
        // Lives for one pass, so that a case does not inherit the fault of the one before.
        InjectedFault fault(c.function, c.status, "", c.count);
        try {
            // The cast makes both arms of the conditional void, as the read returns a value and
            // the write does not.
            reading ? static_cast<void>(read(2)) : write(1, 0x42);
            EXPECT_EQ(c.thrownId, nullptr) << label;
        } catch (const daqkit::AdaptorException& e) {
            // Has to end the test on failure: the next line compares a string with this pointer,
            // which must not be null.
            ASSERT_NE(c.thrownId, nullptr) << label << ": " << e.getMessage();
            EXPECT_EQ(e.getId(), c.thrownId) << label;
        }
    }
}

TEST_F(DigitalIOTest, ASecondResetReachesTheCallerWithItsMessage) {
    // Two failures cover the first attempt and its retry, so the second one has to reach the
    // caller.
    InjectedFault fault("DAQmxReadDigitalU32", DAQmxErrorDeviceResetExternally, "", 2);
    try {
        read(2);
        FAIL() << "the second reset was swallowed";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_EQ(e.getMessage(),
                  "The device has been reset externally. Delete and recreate the object and try "
                  "again.");
    }
}

TEST_F(DigitalIOTest, DriverTextsAreCutToTheBuffer) {
    char buffer[10];
    dio.getVendorDriverDescription(buffer, sizeof buffer);
    // Nine characters, the trailing space included, and the terminator fill the ten bytes exactly.
    EXPECT_STREQ(buffer, "National ");
    char version[64];
    dio.getVendorDriverVersion(version, sizeof version);
    EXPECT_EQ(version, getSystem()->getDriverVersion());
}

}  // namespace
}  // namespace nidaqmxadaptor
