// Calls from many threads at once: every result stays consistent.
#include <atomic>
#include <thread>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using ThreadTest = DaqmxTest;

TEST_F(ThreadTest, ManyThreadsCreateUseAndClearTasksAtOnce) {
    setSignal("Dev1/ai0", R"({"type": "dc", "value": 1.0})");
    std::atomic<int> failures{0}, reserved{0};
    std::vector<std::thread> threads;
    // Eight threads each run 200 whole task lifetimes on the same channel, so their reads compete
    // for one device. t is captured by value because the loop changes it while earlier threads
    // still run.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                TaskHandle task = nullptr;
                // i stays below 200, so names never collide between threads: thread 3 in round 17
                // uses "3017".
                std::string name = std::to_string(t * 1000 + i);
                if (DAQmxCreateTask(name.c_str(), &task) != 0) ++failures;
                if (DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, -1, -10, 10,
                                             DAQmx_Val_Volts, nullptr) != 0)
                    ++failures;
                double v = 0;
                int32 s = DAQmxReadAnalogScalarF64(task, 0, &v, nullptr);
                // Another thread's task may hold the device at this moment. That refusal is an
                // accepted outcome and is counted apart; a read that succeeds must still return
                // the 1 V signal.
                if (s == DAQmxErrorResourceReserved)
                    ++reserved;
                else if (s != 0 || std::abs(v - 1.0) > 0.001)
                    ++failures;
                if (DAQmxClearTask(task) != 0) ++failures;
            }
        });
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 400; ++i) {
                DAQmxSimAdvanceClock(0.001);
                char names[200];
                if (DAQmxGetSysDevNames(names, sizeof names) != 0) ++failures;
            }
        });
    // The workers use the counters by reference, so they must have ended before the totals are
    // read.
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, 0);
    // With no failures, fewer than 1600 refusals means that at least one read got the device.
    EXPECT_LT(reserved, 8 * 200);
}

TEST_F(ThreadTest, AWaitingReadWakesWhenAnotherThreadAdvancesTheClock) {
    setSignal("Dev1/ai0", R"({"type": "ramp"})");
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    std::thread clock([] {
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Ten steps make 150 ms of simulated time, or 150 ticks at 1 kHz. The 100 samples are
            // complete at the seventh step, at 105 ms.
            DAQmxSimAdvanceClock(0.015);
        }
    });
    auto data = read(task, 100, 1, nullptr, 10.0);
    clock.join();
    ASSERT_EQ(data.size(), 100u);
    for (int s = 0; s < 100; ++s) ASSERT_EQ(tickOf(data[s]), s);
}

TEST_F(ThreadTest, AClearFromAnotherThreadEndsAWaitingRead) {
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("", &task), 0);
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    std::thread clearer([task] {
        // Nothing advances the clock in this test, so arriving samples cannot end the read. The
        // pause gives the read time to start waiting before its task is cleared.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        DAQmxClearTask(task);
    });
    std::vector<double> data(100);
    int32 got = 0;
    int32 status = DAQmxReadAnalogF64(task, 100, 10.0, 1, data.data(), 100, &got, nullptr);
    clearer.join();
    EXPECT_EQ(status, DAQmxErrorInvalidTask);
}

}  // namespace
}  // namespace daqmxtest
