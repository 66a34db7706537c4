#include "kit/EngineException.h"

#include <utility>

namespace daqkit {

EngineException::EngineException(int code, std::string message)
    : AdaptorException(identifier, std::move(message)), code(code) {}

EngineException::EngineException(const EngineError& error)
    : EngineException(error.code, error.message) {}

}  // namespace daqkit
