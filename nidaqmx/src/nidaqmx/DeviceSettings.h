#pragma once

#include <vector>

#include "kit/IDeviceInfo.h"

namespace nidaqmxadaptor {

// The ranges of the settings, by kind: wide enough for any product, narrow enough that no value
// makes the adaptor allocate without bound or divide by nothing.
inline constexpr double minRate = 0.001;  // Hz
inline constexpr double maxRate = 1e9;
inline constexpr double minTestVoltage = 0.001;  // V
inline constexpr double maxTestVoltage = 1000.0;
inline constexpr double maxTimeoutSeconds = 3600.0;
inline constexpr int maxAIChannels = 1024;
inline constexpr int maxAOChannels = 256;
inline constexpr int maxBufferSamples = 100000000;  // per channel
inline constexpr int maxPortLines = 32;
inline constexpr int maxPortCapability = 4;

// The numbers of one device's section of the adaptor INI file, each within the range the adaptor
// can work with. A value outside its range refuses the section: an AdaptorException
// "daq:nidaq:invalidsetting" names the file, section, key, value and range. Absent keys give the
// default, which lies in the range. Used where the device info is, on the engine's thread.
class DeviceSettings {
  public:
    explicit DeviceSettings(daqkit::IDeviceInfo& info) : device(info) {}

    int wholeNumber(const char* key, int defaultValue, int min, int max);
    double number(const char* key, double defaultValue, double min, double max);
    // The list, or defaultValues when the key is absent; each element within [min, max].
    std::vector<int> wholeNumbers(const char* key, std::vector<int> defaultValues, int min,
                                  int max);
    std::vector<double> numbers(const char* key, std::vector<double> defaultValues, double min,
                                double max);

  private:
    template <class T>
    std::vector<T> checkEach(const char* key, std::vector<T> values, double min, double max);
    void check(const char* key, double value, double min, double max);

    daqkit::IDeviceInfo& device;
};

}  // namespace nidaqmxadaptor
