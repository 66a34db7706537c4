// The analog input and analog output layers of the bridge's device objects, over the clocked
// device base: they add the engine interface of their kind and keep the base's refusals in the
// exception manager, where the adaptor object's TranslateError finds them.
// Threads: as CvxDevice.
#pragma once

#include "bridge/ThunkExceptionManager.h"
#include "legacy/CswClockedDevice.h"

namespace daqkitthunk {

class CInputBase : public CswClockedDevice, public IvxInput {
  protected:
    HRESULT reportError(const std::string& message) override {
        return daqkitthunk::reportError(message);
    }
};

class CAoutputBase : public CswClockedDevice, public IvxOutput {
  protected:
    HRESULT reportError(const std::string& message) override {
        return daqkitthunk::reportError(message);
    }
};

}  // namespace daqkitthunk
