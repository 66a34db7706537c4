// The user codes registered on the engine properties whose changes the device objects act on:
// the engine hands a property's code to IvxDevice::SetProperty or SetChannelProperty. One name
// per code, for the side that registers them and the side that dispatches on them. Constants;
// any thread.
#pragma once

namespace daqkitthunk::usercode {

// Device properties.
inline constexpr long sampleRate = 101;
inline constexpr long triggerType = 102;
inline constexpr long channelSkewMode = 103;
inline constexpr long channelSkew = 104;
inline constexpr long triggerDelay = 105;
inline constexpr long inputType = 106;
// Channel and line properties.
inline constexpr long hwChannel = 601;
inline constexpr long coupling = 602;
inline constexpr long inputRange = 701;
inline constexpr long outputRange = 801;
inline constexpr long defaultChannelValue = 802;
inline constexpr long hwLine = 901;

}  // namespace daqkitthunk::usercode
