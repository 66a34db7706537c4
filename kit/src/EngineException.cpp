/*
 * An EngineError is unpacked into its code and message, so both constructors end in the same
 * initialisation.
 */
#include "kit/EngineException.h"

#include <utility>

namespace daqkit {

EngineException::EngineException(int errorCode, std::string text)
    : AdaptorException(identifier, std::move(text)), code(errorCode) {}

EngineException::EngineException(const EngineError& error)
    : EngineException(error.code, error.message) {}

}  // namespace daqkit
