// Where reads and writes of clocked tasks go in their buffers, on the manual clock with a ramp
// that tells each sample's tick: the input buffer's size, overwriting unread samples, read
// positions and offsets (also around a reference trigger), and writes into the output buffer
// at a position.
#include <functional>

#include "DaqmxTest.h"

namespace daqmxtest {
namespace {

class PositionTest : public DaqmxTest {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadRampSystem(0.05, 0.001);
    }
    // A clocked AI task on the ramp at 1 kS/s, started.
    static void startRamp(
        TaskHandle ai, int32 mode, uInt64 samples, const std::function<void()>& before = [] {}) {
        addAi(ai, "Dev1/ai0");
        clocked(ai, 1000, mode, samples);
        before();
        ASSERT_EQ(DAQmxStartTask(ai), 0) << extendedError();
    }
    // The ticks of the samples a read gets; its status goes to `status`.
    static std::vector<long> ticks(TaskHandle ai, int32 count, int32* status = nullptr) {
        std::vector<long> t;
        for (double v : read(ai, count, 1, status)) t.push_back(tickOf(v));
        return t;
    }
    static std::vector<long> counting(long from, size_t n) {
        std::vector<long> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = from + static_cast<long>(i);
        return v;
    }
    static void readFrom(TaskHandle ai, int32 relativeTo, int32 offset) {
        ASSERT_EQ(DAQmxSetReadAttribute(ai, DAQmx_Read_RelativeTo, relativeTo), 0)
            << extendedError();
        ASSERT_EQ(DAQmxSetReadAttribute(ai, DAQmx_Read_Offset, offset), 0) << extendedError();
    }
    static uInt64 readAttribute64(TaskHandle ai, int32 attribute) {
        uInt64 value = 0;
        EXPECT_EQ(DAQmxGetReadAttribute(ai, attribute, &value), 0) << extendedError();
        return value;
    }
};

TEST_F(PositionTest, UnreadSamplesOverflowTheInputBufferAtTheSizeSet) {
    Task ai;
    startRamp(ai, DAQmx_Val_ContSamps, 1000, [&] {
        uInt32 size = 0;
        ASSERT_EQ(DAQmxGetBufferAttribute(ai, DAQmx_Buf_Input_BufSize, &size), 0);
        EXPECT_EQ(size, 10000u) << "the default for 1 kS/s";
        ASSERT_EQ(DAQmxSetBufferAttribute(ai, DAQmx_Buf_Input_BufSize, uInt32{100}), 0)
            << extendedError();
    });
    advance(0.1);
    EXPECT_EQ(ticks(ai, 100), counting(0, 100)) << "a full buffer is still whole";
    advance(0.101);
    int32 status = 0;
    EXPECT_TRUE(ticks(ai, 10, &status).empty());
    EXPECT_EQ(status, DAQmxErrorSamplesNoLongerAvailable);
    // Without overwriting the acquisition stops there.
    EXPECT_TRUE(ticks(ai, 1, &status).empty());
    EXPECT_EQ(status, DAQmxErrorSamplesNoLongerAvailable);
}

TEST_F(PositionTest, AnAcquisitionThatOverwritesGoesOnAndReadsTheMostRecentSamples) {
    Task ai;
    startRamp(ai, DAQmx_Val_ContSamps, 1000, [&] {
        ASSERT_EQ(DAQmxSetBufferAttribute(ai, DAQmx_Buf_Input_BufSize, uInt32{100}), 0);
        ASSERT_EQ(DAQmxSetReadAttribute(ai, DAQmx_Read_OverWrite, DAQmx_Val_OverwriteUnreadSamps),
                  0)
            << extendedError();
    });
    EXPECT_EQ(DAQmxSetReadAttribute(ai, DAQmx_Read_OverWrite, DAQmx_Val_DoNotOverwriteUnreadSamps),
              DAQmxErrorPropertyNotSettableWhenTaskRunning);
    advance(0.15);
    int32 status = 0;
    EXPECT_TRUE(ticks(ai, 10, &status).empty()) << "the next sample to read is gone";
    EXPECT_EQ(status, DAQmxErrorSamplesNoLongerAvailable);
    readFrom(ai, DAQmx_Val_MostRecentSamp, -10);
    EXPECT_EQ(ticks(ai, 10), counting(140, 10));
    readFrom(ai, DAQmx_Val_CurrReadPos, 0);
    advance(0.01);
    EXPECT_EQ(ticks(ai, 10), counting(150, 10));
    EXPECT_EQ(readAttribute64(ai, DAQmx_Read_CurrReadPos), 160u);
    EXPECT_EQ(readAttribute64(ai, DAQmx_Read_TotalSampPerChanAcquired), 160u);
}

TEST_F(PositionTest, ReadsStartAtThePositionAndOffsetSet) {
    struct Case {
        const char* name;
        int32 relativeTo;
        int32 offset;
        long first;  // tick of the first sample read, or the status
        int32 status;
    };
    const Case cases[] = {
        {"after the read position", DAQmx_Val_CurrReadPos, 5, 15, 0},
        {"back from the read position", DAQmx_Val_CurrReadPos, -10, 0, 0},
        {"from the first sample", DAQmx_Val_FirstSample, 3, 3, 0},
        {"before the most recent", DAQmx_Val_MostRecentSamp, -4, 96, 0},
        {"before the first sample", DAQmx_Val_FirstSample, -1, 0,
         DAQmxErrorNegativeReadSampleNumber},
        {"no reference trigger", DAQmx_Val_RefTrig, 0, 0, DAQmxErrorNoRefTrigConfigured},
        {"no pretrigger samples", DAQmx_Val_FirstPretrigSamp, 0, 0, DAQmxErrorNoRefTrigConfigured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task ai;
        startRamp(ai, DAQmx_Val_FiniteSamps, 100);
        advance(0.2);
        ASSERT_EQ(ticks(ai, 10), counting(0, 10));
        readFrom(ai, c.relativeTo, c.offset);
        int32 status = 0;
        auto got = ticks(ai, 4, &status);
        EXPECT_EQ(status, c.status) << extendedError();
        if (c.status != 0) continue;
        EXPECT_EQ(got, counting(c.first, 4));
        EXPECT_EQ(readAttribute64(ai, DAQmx_Read_CurrReadPos), static_cast<uInt64>(c.first + 4));
    }
}

// The reference trigger comes at tick 50 (the pulse on PFI0); ten samples are kept before it.
TEST_F(PositionTest, ReadsRelativeToTheReferenceTriggerOnceTheAcquisitionIsDone) {
    Task ai;
    startRamp(ai, DAQmx_Val_FiniteSamps, 40, [&] {
        ASSERT_EQ(DAQmxCfgDigEdgeRefTrig(ai, "/Dev1/PFI0", DAQmx_Val_Rising, 10), 0)
            << extendedError();
    });
    readFrom(ai, DAQmx_Val_RefTrig, 0);
    advance(0.06);
    int32 status = 0;
    EXPECT_TRUE(ticks(ai, 4, &status).empty());
    EXPECT_EQ(status, DAQmxErrorCannotReadRelativeToRefTrigUntilDone);
    advance(0.1);
    EXPECT_EQ(ticks(ai, 4), counting(50, 4));
    readFrom(ai, DAQmx_Val_FirstPretrigSamp, 2);
    EXPECT_EQ(ticks(ai, 4), counting(42, 4));
}

// A write at the first sample's position replaces samples of the buffer that were not
// generated yet; the write position stays after the last sample written.
TEST_F(PositionTest, WritesGoToThePositionAndOffsetSet) {
    Task ao;
    addAo(ao, "Dev1/ao0");
    clocked(ao, 1000, DAQmx_Val_ContSamps, 100);
    ASSERT_EQ(DAQmxSetWriteRegenMode(ao, DAQmx_Val_DoNotAllowRegen), 0);
    auto write = [&](int32 count, double value) {
        std::vector<double> data(static_cast<size_t>(count), value);
        int32 written = -1;
        int32 status = DAQmxWriteAnalogF64(ao, count, 0, 0.0, DAQmx_Val_GroupByScanNumber,
                                           data.data(), &written, nullptr);
        return std::pair{status, written};
    };
    auto position = [&] {
        uInt64 at = 0;
        EXPECT_EQ(DAQmxGetWriteAttribute(ao, DAQmx_Write_CurrWritePos, &at), 0) << extendedError();
        return at;
    };
    auto writeFrom = [&](int32 relativeTo, int32 offset) {
        ASSERT_EQ(DAQmxSetWriteAttribute(ao, DAQmx_Write_RelativeTo, relativeTo), 0)
            << extendedError();
        ASSERT_EQ(DAQmxSetWriteAttribute(ao, DAQmx_Write_Offset, offset), 0) << extendedError();
    };
    ASSERT_EQ(write(60, 1.0).first, 0);
    writeFrom(DAQmx_Val_FirstSample, 10);
    EXPECT_EQ(write(5, 2.0), (std::pair{0, 5}));
    EXPECT_EQ(position(), 60u);
    writeFrom(DAQmx_Val_FirstSample, -1);
    EXPECT_EQ(write(5, 2.0).first, DAQmxErrorNegativeWriteSampleNumber);
    writeFrom(DAQmx_Val_CurrWritePos, 1);
    EXPECT_EQ(write(5, 2.0).first, DAQmxErrorInvalidAttributeValue) << "past the samples written";
    writeFrom(DAQmx_Val_CurrWritePos, 0);
    ASSERT_EQ(DAQmxStartTask(ao), 0) << extendedError();
    auto valueAfter = [&](double seconds) {
        advance(seconds);
        double v = 0;
        EXPECT_EQ(DAQmxSimGetAOValue("Dev1/ao0", &v), 0);
        return v;
    };
    EXPECT_EQ(valueAfter(0.0095), 1.0) << "sample 9";
    EXPECT_EQ(valueAfter(0.001), 2.0) << "sample 10";
    EXPECT_EQ(valueAfter(0.004), 2.0) << "sample 14";
    EXPECT_EQ(valueAfter(0.001), 1.0) << "sample 15";
    writeFrom(DAQmx_Val_FirstSample, 0);
    EXPECT_EQ(write(5, 3.0).first, DAQmxErrorSamplesNoLongerWriteable);
}

TEST_F(PositionTest, SettingsHaveTheVendorsDefaultsAndRefuseWhatTheyCannotTake) {
    Task ai, ao, di;
    addAi(ai, "Dev1/ai0");
    addAo(ao, "Dev1/ao0");
    ASSERT_EQ(DAQmxCreateDIChan(di, "Dev1/port1", "", DAQmx_Val_ChanForAllLines), 0);
    auto int32Of = [](std::function<int32(int32*)> get) {
        int32 v = -1;
        EXPECT_EQ(get(&v), 0) << extendedError();
        return v;
    };
    EXPECT_EQ(
        int32Of([&](int32* v) { return DAQmxGetReadAttribute(ai, DAQmx_Read_RelativeTo, v); }),
        DAQmx_Val_CurrReadPos);
    EXPECT_EQ(int32Of([&](int32* v) { return DAQmxGetReadAttribute(ai, DAQmx_Read_OverWrite, v); }),
              DAQmx_Val_DoNotOverwriteUnreadSamps);
    EXPECT_EQ(
        int32Of([&](int32* v) { return DAQmxGetWriteAttribute(ao, DAQmx_Write_RelativeTo, v); }),
        DAQmx_Val_CurrWritePos);
    EXPECT_EQ(int32Of([&](int32* v) { return DAQmxGetReadAttribute(di, DAQmx_Read_Offset, v); }),
              0);
    for (TaskHandle task : {TaskHandle(ai), TaskHandle(ao)}) {
        const bool input = task == TaskHandle(ai);
        const int32 id = input ? DAQmx_Read_SleepTime : DAQmx_Write_SleepTime;
        auto get = input ? DAQmxGetReadAttribute : DAQmxGetWriteAttribute;
        auto set = input ? DAQmxSetReadAttribute : DAQmxSetWriteAttribute;
        auto reset = input ? DAQmxResetReadAttribute : DAQmxResetWriteAttribute;
        double seconds = 0;
        ASSERT_EQ(get(task, id, &seconds), 0) << extendedError();
        EXPECT_EQ(seconds, 0.001);
        ASSERT_EQ(set(task, id, 1.5), 0);
        EXPECT_EQ(set(task, id, -1.0), DAQmxErrorInvalidAttributeValue);
        ASSERT_EQ(get(task, id, &seconds), 0);
        EXPECT_EQ(seconds, 1.5);
        ASSERT_EQ(reset(task, id), 0);
        ASSERT_EQ(get(task, id, &seconds), 0);
        EXPECT_EQ(seconds, 0.001);
    }
    struct Case {
        const char* name;
        std::function<int32()> call;
        int32 status;
    };
    const Case cases[] = {
        {"read position", [&] { return DAQmxSetReadAttribute(ai, DAQmx_Read_RelativeTo, 7); },
         DAQmxErrorInvalidAttributeValue},
        {"write position",
         [&] {
             return DAQmxSetWriteAttribute(ao, DAQmx_Write_RelativeTo, DAQmx_Val_MostRecentSamp);
         },
         DAQmxErrorInvalidAttributeValue},
        {"overwrite mode", [&] { return DAQmxSetReadAttribute(ai, DAQmx_Read_OverWrite, 1); },
         DAQmxErrorInvalidAttributeValue},
        {"input buffer of an output",
         [&] { return DAQmxSetBufferAttribute(ao, DAQmx_Buf_Input_BufSize, uInt32{10}); },
         DAQmxErrorAttributeNotSupportedInTaskContext},
        {"read position of an output",
         [&] { return DAQmxSetReadAttribute(ao, DAQmx_Read_Offset, 1); },
         DAQmxErrorAttributeNotSupportedInTaskContext},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.status) << c.name;
    // An on-demand output that runs has written nothing into a buffer.
    ASSERT_EQ(DAQmxStartTask(ao), 0);
    uInt64 at = 1;
    ASSERT_EQ(DAQmxGetWriteAttribute(ao, DAQmx_Write_CurrWritePos, &at), 0) << extendedError();
    EXPECT_EQ(at, 0u);
}

}  // namespace
}  // namespace daqmxtest
