/*
 * Pairs an integer value with its name, moving the label in.
 */
#include "kit/Enumeration.h"

#include <utility>

namespace daqkit {

Enumeration::Enumeration(int number, std::string label) : value(number), name(std::move(label)) {}

Enumeration::~Enumeration() = default;

}  // namespace daqkit
