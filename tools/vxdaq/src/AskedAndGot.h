// When the engine stores another value than the one asked for (the device's nearest rate or
// range), the user is told on one line:
//   vxdaq: note: SampleRate 700000 became 704225.35 (the device's nearest)
//
// Thread-safety: any thread; the console keeps lines whole.
#pragma once

#include <string>
#include <utility>

#include "vxdaq/Console.h"

namespace vxdaq {

// Eight significant digits, as a user compares them.
std::string shownNumber(double value);
// "LOW,HIGH" as --range takes it.
std::string shownRange(const std::pair<double, double>& range);

// The note when got differs from asked.
void noteAskedAndGot(Console& console, const std::string& property, const std::string& asked,
                     const std::string& got);

}  // namespace vxdaq
