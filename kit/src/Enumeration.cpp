#include "kit/Enumeration.h"

#include <utility>

namespace daqkit {

Enumeration::Enumeration(int value, std::string name) : value(value), name(std::move(name)) {}

Enumeration::~Enumeration() = default;

}  // namespace daqkit
