/*
 * Holds a finer system timer period from constructor to destructor, and adds the SampleRate link
 * to the base's open.
 */
#include "legacy/CswClockedDevice.h"

#include <algorithm>

#include "win32/MultimediaTimer.h"

CswClockedDevice::CswClockedDevice() {
    win32::TIMECAPS caps{};
    if (win32::timeGetDevCaps(&caps, sizeof caps) != win32::TIMERR_NOERROR) return;
    // A minimum of 1 gives 1 ms, a minimum of 5 gives 5.
    const UINT period = std::min(std::max(1u, caps.wPeriodMin), caps.wPeriodMax);
    if (win32::timeBeginPeriod(period) == win32::TIMERR_NOERROR) timerResolution = period;
}

CswClockedDevice::~CswClockedDevice() {
    // The period ended must equal the one begun, hence the stored value.
    if (timerResolution != 0) win32::timeEndPeriod(timerResolution);
}

HRESULT CswClockedDevice::open(IUnknown* engineObject) {
    const HRESULT hr = CvxDevice::open(engineObject);
    if (FAILED(hr)) return hr;
    return sampleRate.Attach(deviceProperties, u"SampleRate");
}
