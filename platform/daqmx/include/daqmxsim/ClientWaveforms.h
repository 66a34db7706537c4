/* The entry points through which the vendor's Python client reads and writes digital
 * waveforms, which NIDAQmx.h does not declare, and the callback that takes a waveform's
 * attributes. Any thread, as the rest of the API. */
#pragma once

#include "NIDAQmx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Hands one attribute of channel `channelIndex` (NI_ChannelName, NI_LineNames: text, type 4)
 * to the client; returns 0. */
typedef int32 (*SetWfmAttrCallback)(uInt32 channelIndex, const char attributeName[],
                                    int32 attributeType, const void* value, uInt32 valueSizeInBytes,
                                    void* callbackData);

/* One byte a line, 0 or 1, in the waveform's column order: a whole port's highest line first,
 * lines given one by one lowest first. A sample of a channel is as wide as the widest channel;
 * bytesPerChanArray gets each channel's lines and numBytesPerSamp that width. t0 and dt are in
 * 100 ns ticks from 0001-01-01 UTC. */
int32 DAQmxInternalReadDigitalWaveform(TaskHandle taskHandle, int32 numSampsPerChan,
                                       float64 timeout, int32 fillMode, int64* t0Array,
                                       int64* dtArray, uInt32 timingArraySize,
                                       SetWfmAttrCallback setWfmAttrCallback,
                                       void* setWfmAttrCallbackData, uInt8 readArray[],
                                       uInt32 arraySizeInBytes, int32* sampsPerChanRead,
                                       int32* numBytesPerSamp, uInt32* bytesPerChanArray,
                                       uInt32 bytesPerChanArraySize, bool32* reserved);
/* bytesPerChanArray gives each channel's lines in the data, which must be the channel's
 * (DAQmxErrorNumLinesMismatchInReadOrWrite), one entry a channel of the task. */
int32 DAQmxInternalWriteDigitalWaveform(TaskHandle taskHandle, int32 numSampsPerChan,
                                        bool32 autoStart, float64 timeout, bool32 dataLayout,
                                        const uInt8 writeArray[], const uInt32 bytesPerChanArray[],
                                        uInt32 bytesPerChanArraySize, int32* sampsPerChanWritten,
                                        bool32* reserved);

#ifdef __cplusplus
}
#endif
