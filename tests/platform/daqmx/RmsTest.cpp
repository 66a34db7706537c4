// A multimeter's RMS channels: each read answers the RMS of the signal over its samples, and
// only the multimeter's input takes them.
#include <cmath>
#include <vector>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

class RmsTest : public DaqmxTest {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(R"({"devices": [
            {"name": "myDAQ1", "productType": "NI myDAQ"},
            {"name": "Dev1", "productType": "PCIe-6363"}]})");
    }
};

int32 voltageRms(TaskHandle t, const char* ch) {
    return DAQmxCreateAIVoltageRMSChan(t, ch, "", DAQmx_Val_Cfg_Default, 0, 1, DAQmx_Val_Volts, "");
}

int32 currentRms(TaskHandle t, const char* ch) {
    return DAQmxCreateAICurrentRMSChan(t, ch, "", DAQmx_Val_Cfg_Default, 0, 1, DAQmx_Val_Amps,
                                       DAQmx_Val_Default, 0, "");
}

int32 currentRmsThroughExternalShunt(TaskHandle t, const char* ch) {
    return DAQmxCreateAICurrentRMSChan(t, ch, "", DAQmx_Val_Cfg_Default, 0, 1, DAQmx_Val_Amps,
                                       DAQmx_Val_External, 10, "");
}

int32 volts(TaskHandle t, const char* ch) {
    return DAQmxCreateAIVoltageChan(t, ch, "", DAQmx_Val_Cfg_Default, 0, 1, DAQmx_Val_Volts, "");
}

// Whole periods of a sine on an offset (or half periods of one on none): RMS^2 = offset^2 +
// amplitude^2 / 2 in each sample of a read, over the samples read, not the caller's array.
TEST_F(RmsTest, EachReadGivesTheRmsOfItsSamples) {
    struct Case {
        const char* what;
        int32 (*create)(TaskHandle, const char*);
        int32 measType;
        const char* signal;
        double rms;
        int32 secondRead;
    } cases[] = {
        {"volts", voltageRms, DAQmx_Val_Voltage_ACRMS,
         R"({"type": "sine", "amplitude": 1.0, "frequency": 10, "offset": 0.5})", std::sqrt(0.75),
         100},
        {"amperes", currentRms, DAQmx_Val_Current_ACRMS,
         R"({"type": "sine", "amplitude": 0.4, "frequency": 20})", 0.4 / std::sqrt(2.0), 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setSignal("myDAQ1/dmm", c.signal);
        Task task;
        ASSERT_EQ(c.create(task, "myDAQ1/dmm"), 0) << extendedError();
        int32 type = 0;
        EXPECT_EQ(DAQmxGetChanAttribute(task, "", DAQmx_AI_MeasType, &type), 0);
        EXPECT_EQ(type, c.measType);
        ASSERT_EQ(
            DAQmxCfgSampClkTiming(task, "", 1000, DAQmx_Val_Rising, DAQmx_Val_FiniteSamps, 300), 0)
            << extendedError();
        ASSERT_EQ(DAQmxStartTask(task), 0) << extendedError();
        advance(1);
        for (int32 count : {100, c.secondRead}) {
            std::vector<double> data(300, -1);
            int32 read = 0;
            ASSERT_EQ(DAQmxReadAnalogF64(task, count, 5, DAQmx_Val_GroupByChannel, data.data(), 300,
                                         &read, nullptr),
                      0)
                << extendedError();
            ASSERT_EQ(read, count);
            for (int i = 0; i < read; ++i) EXPECT_NEAR(data[i], c.rms, 1e-3) << count << ": " << i;
            EXPECT_EQ(data[read], -1) << "past the read";
        }
    }
}

TEST_F(RmsTest, OnlyTheMultimeterTakesRms) {
    struct Case {
        const char* what;
        const char* channel;
        int32 (*create)(TaskHandle, const char*);
        int32 status;
    } cases[] = {
        {"voltage RMS on a multifunction input", "Dev1/ai0", voltageRms,
         DAQmxErrorPhysChanMeasType},
        {"current RMS on the myDAQ's analog input", "myDAQ1/ai0", currentRms,
         DAQmxErrorPhysChanMeasType},
        {"volts on the multimeter", "myDAQ1/dmm", volts, DAQmxErrorPhysChanMeasType},
        {"a device without a multimeter", "Dev1/dmm", voltageRms,
         DAQmxErrorPhysicalChanDoesNotExist},
        {"an external shunt", "myDAQ1/dmm", currentRmsThroughExternalShunt,
         DAQmxErrorInvalidAttributeValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task task;
        EXPECT_EQ(c.create(task, c.channel), c.status);
        uInt32 n = 99;
        EXPECT_EQ(DAQmxGetTaskAttribute(task, DAQmx_Task_NumChans, &n), 0);
        EXPECT_EQ(n, 0u);
    }
}

}  // namespace
