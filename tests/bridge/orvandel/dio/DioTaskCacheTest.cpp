// The committed tasks behind reads and writes, as the user sees them: "HasCachedTask", which
// requests reuse a task and which build one, and the retry after an external device reset.
// Whether a request builds a task shows by making the driver refuse the next task creation.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DioFixture.h"

namespace diotest {
namespace {

class DioTaskCache : public DioTest {
  protected:
    // Port1 lines 0 to 7 out (positions 0 to 7), port2 lines 0 to 7 in (8 to 15), port0 line 0
    // in (16).
    void SetUp() override {
        DioTest::SetUp();
        dio.addLines(lines(8), 1, Direction::Out);
        dio.addLines(lines(8), 2, Direction::In);
        dio.addLines({0}, 0, Direction::In);
    }

    // Whether request needs a new task: with the next task creation refused, it fails.
    static bool buildsATask(const std::function<void()>& request) {
        EXPECT_EQ(DAQmxSimInjectFault("DAQmxCreateTask", "", 1, DAQmxErrorInvalidTask), 0);
        const bool failed = !engineError(request).empty();
        DAQmxSimClearFaults();
        return failed;
    }

    void readPort2() { port2Values = dio.getValue(positions(8, 8)); }
    void writePort1(std::uint32_t value) { dio.putValue(bitsOf(value, 8), positions(0, 8)); }

    DigitalIO dio{"nidaqmx", "Dev1"};
    std::vector<bool> port2Values;
};

TEST_F(DioTaskCache, NothingIsCachedBeforeTheFirstRequest) {
    EXPECT_FALSE(hasCachedTask(dio));
}

TEST_F(DioTaskCache, ReadsOfTheSamePortsReuseOneTaskAndOtherPortsRebuildIt) {
    readPort2();
    EXPECT_TRUE(hasCachedTask(dio));
    EXPECT_FALSE(buildsATask([&] { readPort2(); }));
    EXPECT_TRUE(hasCachedTask(dio));

    EXPECT_TRUE(buildsATask([&] { dio.getValue({16}); })) << "port 0 instead of port 2";
    EXPECT_FALSE(hasCachedTask(dio)) << "the task of port 2 is gone, none took its place";
    dio.getValue({16});
    EXPECT_TRUE(buildsATask([&] { dio.getValue({8, 16}); })) << "ports 2 and 0";
}

TEST_F(DioTaskCache, ReadsAndWritesOfOtherPortsKeepBothTasks) {
    readPort2();
    writePort1(0x3C);
    EXPECT_TRUE(hasCachedTask(dio));
    EXPECT_FALSE(buildsATask([&] { readPort2(); })) << "the write kept the input task";
    EXPECT_EQ(port2Values, bitsOf(0x3C, 8));
    EXPECT_FALSE(buildsATask([&] { writePort1(0xC3); })) << "the read kept the output task";
    readPort2();
    EXPECT_EQ(port2Values, bitsOf(0xC3, 8));
}

TEST_F(DioTaskCache, AReadAndAWriteOfOnePortSwapTheCachedTasks) {
    dio.addLines({1}, 0, Direction::Out);  // position 17, beside the input line 16
    dio.getValue({16});
    dio.putValue({true}, {17});
    EXPECT_TRUE(hasCachedTask(dio));
    EXPECT_FALSE(buildsATask([&] { dio.putValue({false}, {17}); })) << "the output task stays";
    EXPECT_TRUE(buildsATask([&] { dio.getValue({16}); })) << "the write dropped the input task";

    dio.getValue({16});
    EXPECT_TRUE(buildsATask([&] { dio.putValue({true}, {17}); }))
        << "the read dropped the output task";
}

TEST_F(DioTaskCache, LineAndDirectionChangesEmptyBothCaches) {
    long added = 0;
    long moved = 0;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"line added", [&] { dio.addLines({++added}, 0, Direction::In); }},
        {"line deleted", [&] { dio.deleteChildren({dio.childCount() - 1}); }},
        {"HwLine changed", [&] { dio.setChild(16, "HwLine", moved = 5 - moved); }},
        {"direction changed", [&] { dio.setChild(16, "Direction", "Out"); }},
        {"direction changed back", [&] { dio.setChild(16, "Direction", "In"); }},
    };
    for (const auto& [name, change] : changes) {
        readPort2();
        ASSERT_TRUE(hasCachedTask(dio)) << name;
        change();
        EXPECT_FALSE(hasCachedTask(dio)) << name << " after a read";
        EXPECT_TRUE(buildsATask([&] { readPort2(); })) << name << " after a read";

        writePort1(0x0F);
        ASSERT_TRUE(hasCachedTask(dio)) << name;
        change();
        EXPECT_FALSE(hasCachedTask(dio)) << name << " after a write";
        EXPECT_TRUE(buildsATask([&] { writePort1(0xF0); })) << name << " after a write";
    }
}

TEST_F(DioTaskCache, AnotherObjectOnTheDeviceTakesTheCacheAndTheFirstIsTold) {
    DigitalIO other("nidaqmx", "Dev1");
    other.addLines(lines(8), 2, Direction::In);
    readPort2();
    other.getValue();
    EXPECT_FALSE(hasCachedTask(dio));
    EXPECT_TRUE(hasCachedTask(other));
    EXPECT_TRUE(buildsATask([&] { readPort2(); }));
}

// A port that also holds input lines: its writes drive the object's output lines only, and reuse
// one task as writes to a port of outputs only do (not a read and a write each time).
TEST_F(DioTaskCache, WritesToAPortWithInputLinesNeverDriveThemAndReuseOneTask) {
    DigitalIO mixed{"nidaqmx", "Dev2"};
    mixed.addLines({0, 1}, 0, Direction::Out);
    mixed.addLines({2, 5}, 0, Direction::In);
    ASSERT_EQ(DAQmxSimSetDOLine("Dev2/port0/line5", true), 0);
    mixed.putValue({true, false}, {0, 1});
    uInt64 created = 0;
    ASSERT_EQ(DAQmxSimGetCallCount("DAQmxCreateTask", &created), 0);

    for (int i = 0; i < 100; ++i) mixed.putValue({i % 2 == 0, i % 3 == 0}, {0, 1});

    uInt64 createdAfter = 0;
    ASSERT_EQ(DAQmxSimGetCallCount("DAQmxCreateTask", &createdAfter), 0);
    EXPECT_EQ(createdAfter, created) << "no task rebuilt";
    std::uint32_t driven = 0;
    ASSERT_EQ(DAQmxSimGetDOLinesDriven("Dev2/port0", &driven), 0);
    EXPECT_EQ(driven & 0b100100u, 0u) << "lines 2 and 5 are inputs";
    EXPECT_EQ(driven, 0b11u) << "only the object's output lines are driven";
    EXPECT_EQ(drivenPort("Dev2/port0") & 0b11u, 0b10u) << "the last write: 99 is odd, 99 % 3 == 0";
    EXPECT_EQ(mixed.getValue({2, 3}), (std::vector<bool>{false, true}))
        << "the inputs keep the levels from outside";
}

using DioDeviceReset = DioTaskCache;

// The simulator answers the next calls of the driver function with the reset status; the first
// is retried with a fresh task, a second reaches the user.
TEST_F(DioDeviceReset, AResetIsRetriedOnceWithAFreshTaskAndASecondReachesTheUser) {
    const char* resetText = "The device has been reset externally.";
    struct Request {
        const char* function;
        std::function<void()> run;
    };
    const Request requests[] = {
        {"DAQmxReadDigitalU32", [&] { readPort2(); }},
        {"DAQmxWriteDigitalU32", [&] { writePort1(0x96); }},
    };
    for (const auto& request : requests) {
        writePort1(0x69);
        request.run();
        ASSERT_EQ(DAQmxSimInjectFault(request.function, "", 1, DAQmxErrorDeviceResetExternally), 0);
        EXPECT_EQ(engineError(request.run), "") << request.function;
        EXPECT_TRUE(hasCachedTask(dio)) << request.function;

        ASSERT_EQ(DAQmxSimInjectFault(request.function, "", 2, DAQmxErrorDeviceResetExternally), 0);
        EXPECT_NE(engineError(request.run).find(resetText), std::string::npos) << request.function;
        DAQmxSimClearFaults();
    }
    readPort2();
    EXPECT_EQ(port2Values, bitsOf(0x96, 8)) << "the first retried write reached the port";
}

TEST_F(DioDeviceReset, ReadsAndWritesGoOnAfterTheDeviceIsResetFromOutside) {
    writePort1(0xA5);
    readPort2();
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    readPort2();
    EXPECT_EQ(port2Values, bitsOf(0x00, 8)) << "the reset cleared the outputs";
    writePort1(0x5A);
    ASSERT_EQ(DAQmxSimResetDeviceExternally("Dev1"), 0);
    writePort1(0x3C);
    readPort2();
    EXPECT_EQ(port2Values, bitsOf(0x3C, 8));
}

}  // namespace
}  // namespace diotest
