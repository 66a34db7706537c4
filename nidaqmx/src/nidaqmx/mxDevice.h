#pragma once

#include <cstdint>

#include "nidaqmx/SharedValue.h"

namespace nidaqmxadaptor {

// What the adaptor knows of one NI-DAQmx device: its names from the enumeration, and the quirk
// values that the capability fills store and the tasks read. A plain record copied member by
// member (task factories get copies). The system object owns the records; they are written
// during the fills, which the bridge's adaptor object serialises. The values that more than one
// subsystem uses are SharedValues: the first object of one subsystem fills them in while objects
// of another may already use the device on other threads.
class mxDevice {
  public:
    static constexpr int textSize = 100;

    // Both texts are cut to textSize - 1 characters.
    mxDevice(const char* deviceName, const char* deviceProductType);
    virtual ~mxDevice() = default;
    mxDevice(const mxDevice&) = default;
    mxDevice& operator=(const mxDevice&) = default;

    char name[textSize] = {};
    char productType[textSize] = {};
    bool convRateSettable = false;
    bool isSimulated = false;
    // 12588 is NI-DAQmx's "unknown" category.
    SharedValue<std::int32_t> productCategory = 12588;
    bool noCommitOnAIStart = false;
    std::int32_t minAONumSamples = 1;
    SharedValue<bool> onDemandTimingSupported = true;
    // Seconds.
    SharedValue<double> timeoutForNIDAQmxOps = 0.1;
    // Negative: leave the driver's mode alone.
    std::int32_t ADCTimingMode = -1;
    std::int32_t AIAutoZeroMode = -1;
    // Volts.
    double inputRangeTestVoltage = 1.0;
    double outputRangeTestVoltage = 1.0;
    std::int32_t minAOAdaptorBufferSize = 0;
    bool requiresRateSetBeforeOps = false;
    // Hz.
    double minAISampleRate = 0.6;
};

}  // namespace nidaqmxadaptor
