// The base of the clocked (analog input and output) device objects: a cached link to the
// engine's SampleRate, and a finer system timer resolution held while the object exists, so that
// the background threads' short waits keep their time.
//
// Threads: as CvxDevice; the cached sample rate changes on the engine's thread only.
#pragma once

#include "legacy/CLocalProp.h"
#include "legacy/CvxDevice.h"

class CswClockedDevice : public CvxDevice {
  public:
    // Raises the timer resolution to the finest period of at least 1 ms the timer offers.
    CswClockedDevice();
    // Gives the resolution back.
    ~CswClockedDevice() override;

    // CvxDevice's open, then links SampleRate (registered with the link itself as user value).
    // A device container without SampleRate makes open fail with the lookup's HRESULT.
    HRESULT open(IUnknown* engineObject);

    double cachedSampleRate() const { return sampleRate.value(); }
    // The timer period taken at construction in ms; 0 when the timer gave none.
    UINT timerPeriod() const { return timerResolution; }

  protected:
    TCachedProp<double, IProp> sampleRate{100.0};

  private:
    UINT timerResolution = 0;
};
