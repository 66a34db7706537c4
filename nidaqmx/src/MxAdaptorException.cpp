/*
 * Builds the adaptor's exception, passing ID and text to the base class and keeping the driver
 * status.
 */
#include "nidaqmx/MxAdaptorException.h"

#include <utility>

namespace nidaqmxadaptor {

MxAdaptorException::MxAdaptorException(std::string errorId, std::string text,
                                       std::int32_t driverStatus)
    : daqkit::AdaptorException(std::move(errorId), std::move(text)), status(driverStatus) {}

}  // namespace nidaqmxadaptor
