#pragma once

#include <cstdint>
#include <string>

#include "kit/AdaptorException.h"

namespace nidaqmxadaptor {

// An adaptor failure caused by an NI-DAQmx status. Callers catch it as daqkit::AdaptorException;
// those that need the driver's code downcast and read getStatus(). A value type: every thread
// throws and catches its own copy.
class MxAdaptorException : public daqkit::AdaptorException {
  public:
    MxAdaptorException(std::string id, std::string message, std::int32_t status);

    std::int32_t getStatus() const { return status; }

  private:
    std::int32_t status;
};

}  // namespace nidaqmxadaptor
