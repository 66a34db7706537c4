/*
 * Takes both strings by value and moves them into the exception.
 */
#include "kit/AdaptorException.h"

#include <utility>

namespace daqkit {

AdaptorException::AdaptorException(std::string errorId, std::string text)
    : id(std::move(errorId)), message(std::move(text)) {}

}  // namespace daqkit
