#pragma once

namespace nidaqmxadaptor {

// Values of the engine's analog input properties that the NI-DAQmx analog input classes act on.
namespace aisetting {

// ChannelSkewMode.
inline constexpr int skewMinimum = 0;
inline constexpr int skewEquisample = 1;
inline constexpr int skewManual = 2;
inline constexpr int skewNone = 3;

// ClockSource values the adaptor adds.
inline constexpr int clockExternalScanCtrl = 10;
inline constexpr int clockExternalSampleCtrl = 11;
inline constexpr int clockExternalSampleAndScanCtrl = 12;

// TriggerType.
inline constexpr int triggerHwDigital = 3;
inline constexpr int triggerHwAnalogChannel = 4;

// TriggerCondition of HwAnalogChannel.
inline constexpr int conditionAboveHighLevel = 10;
inline constexpr int conditionBelowLowLevel = 11;
inline constexpr int conditionInsideRegion = 12;
inline constexpr int conditionLowHysteresis = 13;
inline constexpr int conditionHighHysteresis = 14;

// In modes Minimum and Equisample the convert clock decides the skew, and the engine is told
// the skew it gives.
constexpr bool skewFollowsConvertRate(int skewMode) {
    return skewMode == skewMinimum || skewMode == skewEquisample;
}

}  // namespace aisetting

}  // namespace nidaqmxadaptor
