#include "WaveformAttributes.h"

#include <chrono>
#include <cmath>

#include "Driver.h"

namespace daqmxsim {

namespace {

constexpr int32 kWfmAttrString = 4;
// Ticks of 100 ns between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

}  // namespace

int64_t waveformTicksAt(const Driver& driver, int64_t time) {
    auto wall = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count() / 100;
    return kUnixEpochTicks + ticks - (driver.now() - time) / 100;
}

int64_t waveformInterval(double rate) {
    return static_cast<int64_t>(std::llround(1e7 / rate));
}

void setTextAttribute(DAQmxSetWfmAttrCallbackPtr callback, void* data, uInt32 channel,
                      const char* name, const std::string& value) {
    if (callback)
        callback(channel, name, kWfmAttrString, value.c_str(),
                 static_cast<uInt32>(value.size() + 1), data);
}

}  // namespace daqmxsim
