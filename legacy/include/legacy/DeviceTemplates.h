// The template layers between the device bases and the device objects: TADDevice over the analog
// input layer, TDADevice over the analog output layer, TDIODevice over CvxDevice for digital I/O.
// Threads: as CvxDevice.
#pragma once

#include "legacy/CvxDevice.h"

// Analog input: the status the engine polls, from the base's running flag and a sample count
// that the device object keeps; PeekData is not offered.
template <class T>
class TADDevice : public T {
  public:
    STDMETHODIMP GetStatus(LONGLONG* samples, LONG* isRunning) override {
        if (!samples || !isRunning) return E_POINTER;
        *samples = samplesProcessed;
        *isRunning = this->running ? 1 : 0;
        return S_OK;
    }
    STDMETHODIMP PeekData(tagBUFFER*) override { return E_NOTIMPL; }

  protected:
    LONGLONG samplesProcessed = 0;
};

// Analog output: the device object supplies every IvxOutput and status operation itself.
template <class T>
class TDADevice : public T {};

// Digital I/O has no clocked operation.
template <class T>
class TDIODevice : public T {
  public:
    STDMETHODIMP Start() override { return E_NOTIMPL; }
    STDMETHODIMP Stop() override { return E_NOTIMPL; }
    STDMETHODIMP GetStatus(LONGLONG*, LONG*) override { return E_NOTIMPL; }
};
