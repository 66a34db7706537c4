// Calls from many threads at once: every result stays consistent.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

using ThreadTest = DaqmxTest;

// Eight threads create, read and clear tasks on the same channel while two others advance the
// clock and list the devices. Only one task can hold the AI resource at a time, so a reserved
// resource is an expected answer and is counted apart from failures.
TEST_F(ThreadTest, ManyThreadsCreateUseAndClearTasksAtOnce) {
    setSignal("Dev1/ai0", R"({"type": "dc", "value": 1.0})");
    std::atomic<int> failures{0}, reserved{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                TaskHandle task = nullptr;
                // Names must differ between tasks that exist at once. i stays below 1000, so t *
                // 1000 + i is unique: thread 3 in round 17 uses "3017".
                std::string name = std::to_string(t * 1000 + i);
                if (DAQmxCreateTask(name.c_str(), &task) != 0) ++failures;
                if (DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, -1, -10, 10,
                                             DAQmx_Val_Volts, nullptr) != 0)
                    ++failures;
                double v = 0;
                // The task is neither clocked nor started, so the read starts it by itself and
                // takes one sample on demand.
                int32 s = DAQmxReadAnalogScalarF64(task, 0, &v, nullptr);
                if (s == DAQmxErrorResourceReserved)
                    ++reserved;
                else if (s != 0 || std::abs(v - 1.0) > 0.001)
                    ++failures;
                // Runs after a refused read as well; otherwise tasks would pile up over the
                // rounds.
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
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, 0);
    // At least one of the 1600 reads must have got the device, or the check of the value would
    // never have run.
    EXPECT_LT(reserved, 8 * 200);
}

TEST_F(ThreadTest, AWaitingReadWakesWhenAnotherThreadAdvancesTheClock) {
    setSignal("Dev1/ai0", R"({"type": "ramp"})");
    Task task;
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    std::thread clock([] {
        // At 1000 Hz the read needs 0.1 s of simulated time. Steps of 0.015 s reach that with the
        // seventh (0.105 s), so the reader has to go on waiting through several advances; all ten
        // give 0.15 s.
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            DAQmxSimAdvanceClock(0.015);
        }
    });
    auto data = read(task, 100, 1, nullptr, 10.0);
    // The join comes before the assertions: a failed ASSERT returns from the test, and destroying
    // a thread that is still joinable ends the process.
    clock.join();
    ASSERT_EQ(data.size(), 100u);
    for (int s = 0; s < 100; ++s) ASSERT_EQ(tickOf(data[s]), s);
}

TEST_F(ThreadTest, AClearFromAnotherThreadEndsAWaitingRead) {
    // A plain handle, since the other thread is the one that clears the task.
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxCreateTask("", &task), 0);
    addAi(task, "Dev1/ai0");
    clocked(task, 1000, DAQmx_Val_ContSamps, 1000);
    ASSERT_EQ(DAQmxStartTask(task), 0);
    std::thread clearer([task] {
        // Gives the read time to start waiting. Nothing in this test advances the clock, so the
        // clear is meant to end the wait well before the timeout of 10 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        DAQmxClearTask(task);
    });
    std::vector<double> data(100);
    int32 got = 0;
    int32 status = DAQmxReadAnalogF64(task, 100, 10.0, 1, data.data(), 100, &got, nullptr);
    clearer.join();
    // The same status is right if the clear happens to run before the read begins, so the result
    // does not hang on the 20 ms.
    EXPECT_EQ(status, DAQmxErrorInvalidTask);
}

// Five devices whose first four AI channels carry the ramp, channel c shifted by 1000 c ticks,
// on the unpaced clock: reads never wait, so they overlap as much as they can.
class ParallelReadTest : public DaqmxTest {
  protected:
    static constexpr int kChannels = 4;

    // The tests split the devices between them: 1 to 3 for the parallel readers, 4 for the shared
    // task and 5 for the race with a clear.
    void SetUp() override {
        DaqmxTest::SetUp();
        std::string devices;
        for (int d = 1; d <= 5; ++d)
            devices += std::string(d > 1 ? "," : "") + R"({"name": "Dev)" + std::to_string(d) +
                       R"(", "productType": "PCIe-6351"})";
        loadSystem(R"({"devices": [)" + devices + "]}");
        for (int d = 1; d <= 5; ++d)
            for (int c = 0; c < kChannels; ++c) {
                std::string channel = "Dev" + std::to_string(d) + "/ai" + std::to_string(c);
                std::string ramp =
                    R"({"type": "ramp", "tickOffset": )" + std::to_string(1000 * c) + "}";
                setSignal(channel.c_str(), ramp.c_str());
            }
        ASSERT_EQ(DAQmxSimSetClockMode(DAQmxSim_Clock_Unpaced), 0);
    }

    // A started continuous task on the device's ramp channels; the caller clears it.
    static TaskHandle startRamps(int device) {
        // Failures are reported with EXPECT because ASSERT can only be used in a function that
        // returns void.
        TaskHandle task = nullptr;
        EXPECT_EQ(DAQmxCreateTask("", &task), 0);
        std::string list = "Dev" + std::to_string(device) + "/ai0:" + std::to_string(kChannels - 1);
        addAi(task, list.c_str());
        // 100 kHz stays below the 250 kHz that a PCIe-6351 allows for four channels.
        clocked(task, 1e5, DAQmx_Val_ContSamps, 100000);
        EXPECT_EQ(DAQmxStartTask(task), 0) << extendedError();
        return task;
    }

    // The tick of a read's first scan if every sample follows the ramp from it in the layout
    // asked for; -1 otherwise.
    static long firstTick(const std::vector<double>& data, size_t scans, bool byScan) {
        // The first sample of channel 0 fixes the start and all others are measured against it.
        // With 5000 scans, scan 10 of channel 2 lies at index 42 by scan and 10010 by channel, and
        // must be 2010 ticks after the start. Ticks wrap at 65536, so a start of 65000 is followed
        // 1000 scans later by 464. No tick is negative, so -1 cannot be mistaken for a start.
        const long first = tickOf(data[0]);
        for (size_t s = 0; s < scans; ++s)
            for (size_t c = 0; c < kChannels; ++c) {
                const double v = byScan ? data[s * kChannels + c] : data[c * scans + s];
                if (tickOf(v) != (first + static_cast<long>(s + 1000 * c)) % 65536) return -1;
            }
        return first;
    }
};

TEST_F(ParallelReadTest, TasksOnSeveralDevicesReadAtOnceWithoutLosingASample) {
    constexpr size_t kScans = 5000;
    // 60 reads of 5000 scans make 300000, which takes the ramp past its wrap four times.
    constexpr int kReads = 60;
    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    for (int d = 1; d <= 3; ++d)
        readers.emplace_back([&, d] {
            TaskHandle task = startRamps(d);
            std::vector<double> data(kScans * kChannels);
            long expected = 0;
            for (int r = 0; r < kReads; ++r) {
                // Alternates the two layouts on one running task, so a switch of layout must not
                // lose or shift samples either.
                const bool byScan = r % 2 == 0;
                int32 got = 0;
                int32 s = DAQmxReadAnalogF64(
                    task, kScans, 1.0,
                    byScan ? DAQmx_Val_GroupByScanNumber : DAQmx_Val_GroupByChannel, data.data(),
                    static_cast<uInt32>(data.size()), &got, nullptr);
                if (s != 0 || got != static_cast<int32>(kScans) ||
                    firstTick(data, kScans, byScan) != expected)
                    ++failures;
                // Each read must start where the one before it ended. After 14 reads that is 70000
                // % 65536 = 4464.
                expected = (expected + static_cast<long>(kScans)) % 65536;
            }
            EXPECT_EQ(DAQmxClearTask(task), 0);
        });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(failures, 0);
}

// Two threads reading one task share its samples out: together they read every scan once.
TEST_F(ParallelReadTest, TwoThreadsReadingOneTaskGetEachScanOnce) {
    constexpr size_t kScans = 500;
    constexpr int kReads = 50;  // 2 x 50 x 500 scans stay below the ramp's wrap
    TaskHandle task = startRamps(4);
    std::mutex guard;
    std::vector<long> firsts;
    std::atomic<int> failures{0};
    // Both threads run this same loop. One reads scaled values and the other raw codes, so the two
    // kinds of read also compete for the same samples.
    auto reader = [&](bool binary) {
        std::vector<double> data(kScans * kChannels);
        std::vector<int16> codes(data.size());
        for (int r = 0; r < kReads; ++r) {
            int32 got = 0, s = 0;
            if (binary) {
                s = DAQmxReadBinaryI16(task, kScans, 1.0, DAQmx_Val_GroupByScanNumber, codes.data(),
                                       static_cast<uInt32>(codes.size()), &got, nullptr);
                // Turns the codes back into volts over the -10 to 10 V range so that firstTick can
                // check them: -32768 gives -10 V and 0 gives 0 V.
                for (size_t i = 0; i < codes.size(); ++i)
                    data[i] = -10.0 + (codes[i] + 32768) * (20.0 / 65536);
            } else {
                s = DAQmxReadAnalogF64(task, kScans, 1.0, DAQmx_Val_GroupByScanNumber, data.data(),
                                       static_cast<uInt32>(data.size()), &got, nullptr);
            }
            const long first = firstTick(data, kScans, true);
            if (s != 0 || got != static_cast<int32>(kScans) || first < 0) ++failures;
            // firsts is shared by both threads, and push_back may reallocate it, so it is changed
            // only under the lock.
            std::lock_guard<std::mutex> lock(guard);
            firsts.push_back(first);
        }
    };
    std::thread a(reader, false), b(reader, true);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    // Which thread gets which block is left to chance, so the starts are sorted. They must then be
    // 0, 500, 1000 up to 49500: a lost block leaves a gap, one read twice gives a duplicate, and a
    // -1 sorts to the front.
    std::sort(firsts.begin(), firsts.end());
    for (size_t i = 0; i < firsts.size(); ++i)
        ASSERT_EQ(firsts[i], static_cast<long>(i * kScans)) << "read " << i;
    EXPECT_EQ(DAQmxClearTask(task), 0);
}

// A task cleared while another thread reads it: the read gives whole, right samples or says
// the task is gone; nothing of the task is touched after it went.
TEST_F(ParallelReadTest, AClearRacingAReadLeavesTheReadSoundOrInvalid) {
    constexpr size_t kScans = 20000;
    std::vector<double> data(kScans * kChannels);
    int whole = 0;
    for (int round = 0; round < 40; ++round) {
        TaskHandle task = startRamps(5);
        // Holds the clear back until the reading loop has begun, so that the two can overlap.
        std::atomic<bool> reading{false};
        std::thread clearer([&] {
            while (!reading) std::this_thread::yield();
            // Each round waits longer, from 0 to 1950 yields, which moves the clear to different
            // points of the read.
            for (int spin = 0; spin < round * 50; ++spin) std::this_thread::yield();
            EXPECT_EQ(DAQmxClearTask(task), 0);
        });
        long expected = 0;
        // Runs until a read fails, which only the clear is expected to bring about. Every read
        // before that must continue the ramp without a gap.
        for (int32 s = 0; s == 0; expected = (expected + static_cast<long>(kScans)) % 65536) {
            reading = true;
            int32 got = 0;
            s = DAQmxReadAnalogF64(task, kScans, 1.0, DAQmx_Val_GroupByScanNumber, data.data(),
                                   static_cast<uInt32>(data.size()), &got, nullptr);
            if (s == 0) {
                ASSERT_EQ(got, static_cast<int32>(kScans));
                ASSERT_EQ(firstTick(data, kScans, true), expected);
                ++whole;
            } else {
                ASSERT_EQ(s, DAQmxErrorInvalidTask);
            }
        }
        clearer.join();
    }
    // Without at least one complete read over the 40 rounds, the checks on the data would have
    // tested nothing.
    EXPECT_GT(whole, 0);
}

}  // namespace
}  // namespace daqmxtest
