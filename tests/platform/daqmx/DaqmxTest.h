// Shared helpers of the simulated driver's tests: a fixture that starts every test on a fresh
// default system with the manual clock, a task handle that clears itself, and the extended
// error information of the calling thread.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

namespace daqmxtest {

inline std::string extendedError() {
    int32 size = DAQmxGetExtendedErrorInfo(nullptr, 0);
    std::string text(static_cast<size_t>(size > 0 ? size : 1), '\0');
    DAQmxGetExtendedErrorInfo(text.data(), static_cast<uInt32>(text.size()));
    text.resize(text.find('\0'));
    return text;
}

// A parameterised case's name for the test's: its text with each character but letters and
// digits as '_'.
inline std::string caseName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// Clears the task when it goes out of scope.
class Task {
  public:
    explicit Task(const char* name = "") { EXPECT_EQ(DAQmxCreateTask(name, &handle_), 0); }
    ~Task() {
        if (handle_) DAQmxClearTask(handle_);
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    operator TaskHandle() const { return handle_; }
    TaskHandle release() {
        TaskHandle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    TaskHandle handle_ = nullptr;
};

class DaqmxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(DAQmxSimLoadDefaultSystem(), 0);
        ASSERT_EQ(DAQmxSimSetClockMode(DAQmxSim_Clock_Manual), 0);
    }
    void TearDown() override { DAQmxSimClearFaults(); }

    static void loadSystem(const std::string& json) {
        ASSERT_EQ(DAQmxSimLoadSystemJson(json.c_str()), 0) << extendedError();
        ASSERT_EQ(DAQmxSimSetClockMode(DAQmxSim_Clock_Manual), 0);
    }
    // Dev1, a PCIe-6351 whose ai0 carries the ramp and whose PFI0 pulses `delay` seconds after
    // a task starts, `width` seconds high.
    static void loadRampSystem(double delay, double width) {
        loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
            "signals": {"ai0": {"type": "ramp"}},
            "triggers": {"PFI0": {"type": "pulse", "delay": )" +
                   std::to_string(delay) + R"(, "width": )" + std::to_string(width) + "}}}]}");
    }
    static void advance(double seconds) { ASSERT_EQ(DAQmxSimAdvanceClock(seconds), 0); }
    static void setSignal(const char* channel, const char* json) {
        ASSERT_EQ(DAQmxSimSetSignal(channel, json), 0) << extendedError();
    }
    static void addAi(TaskHandle task, const char* channel, double min = -10, double max = 10,
                      int32 config = DAQmx_Val_Cfg_Default) {
        ASSERT_EQ(DAQmxCreateAIVoltageChan(task, channel, nullptr, config, min, max,
                                           DAQmx_Val_Volts, nullptr),
                  0)
            << extendedError();
    }
    static void addAo(TaskHandle task, const char* channel, double min = -10, double max = 10) {
        ASSERT_EQ(
            DAQmxCreateAOVoltageChan(task, channel, nullptr, min, max, DAQmx_Val_Volts, nullptr), 0)
            << extendedError();
    }
    // One channel for all the lines given, of a DO task or a DI task.
    static void addLines(TaskHandle task, const char* lines, bool output) {
        ASSERT_EQ(output ? DAQmxCreateDOChan(task, lines, "", DAQmx_Val_ChanForAllLines)
                         : DAQmxCreateDIChan(task, lines, "", DAQmx_Val_ChanForAllLines),
                  0)
            << extendedError();
    }
    static void clocked(TaskHandle task, double rate, int32 mode, uInt64 samples,
                        const char* source = "") {
        ASSERT_EQ(DAQmxCfgSampClkTiming(task, source, rate, DAQmx_Val_Rising, mode, samples), 0)
            << extendedError();
    }
    static uInt32 available(TaskHandle task) {
        uInt32 n = 0;
        EXPECT_EQ(DAQmxGetReadAvailSampPerChan(task, &n), 0) << extendedError();
        return n;
    }
    // The tick a sample of the default ramp encodes, on a +-10 V channel of 16 bits.
    static long tickOf(double value) { return std::lround((value + 10.0) / (20.0 / 65536)); }
    // Reads what the call gives; the status goes to `status`.
    static std::vector<double> read(TaskHandle task, int32 samples, int channels,
                                    int32* status = nullptr, double timeout = 0.0,
                                    bool32 fill = DAQmx_Val_GroupByScanNumber) {
        std::vector<double> data(static_cast<size_t>(samples > 0 ? samples : 100000) * channels);
        int32 got = -1;
        int32 s = DAQmxReadAnalogF64(task, samples, timeout, fill, data.data(),
                                     static_cast<uInt32>(data.size()), &got, nullptr);
        if (status)
            *status = s;
        else
            EXPECT_EQ(s, 0) << extendedError();
        data.resize(static_cast<size_t>(got > 0 ? got : 0) * channels);
        return data;
    }
};

}  // namespace daqmxtest
