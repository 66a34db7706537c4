#include "nidaqmx/MxAdaptorException.h"

#include <utility>

namespace nidaqmxadaptor {

MxAdaptorException::MxAdaptorException(std::string id, std::string message, std::int32_t status)
    : daqkit::AdaptorException(std::move(id), std::move(message)), status(status) {}

}  // namespace nidaqmxadaptor
