#include "kit/AdaptorException.h"

#include <utility>

namespace daqkit {

AdaptorException::AdaptorException(std::string id, std::string message)
    : id(std::move(id)), message(std::move(message)) {}

}  // namespace daqkit
