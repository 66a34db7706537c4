#pragma once

#include <string>

#include <NIDAQmx.h>

#include "kit/AdaptorException.h"

namespace nidaqmxadaptor {

// Turns NI-DAQmx statuses into adaptor exceptions, in one place. Stateless: any thread, right
// after the call that failed (the driver's extended error text belongs to the calling thread).

// Returns a success or warning status unchanged; throws MxAdaptorException for an error.
int32 checkNIDAQmxError(int32 status);

// "NIDAQmx error : " and the driver's extended error text of the last failure.
std::string getNIDAQmxErrorText();

// A device reset from outside answers every later call with the same error.
bool isDeviceReset(const daqkit::AdaptorException& e);

}  // namespace nidaqmxadaptor
