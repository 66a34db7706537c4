// Process-wide state of the orvandel module: the adaptor name the first adaptor object fills in
// and the module's own file path. The name is written once, by the first adaptor object's
// construction (under the singleton factory's lock), before any device exists; afterwards any
// thread may read it.
#pragma once

#include <cstddef>
#include <string>

namespace daqkitthunk {

// At most this many characters of the adaptor name are kept.
inline constexpr std::size_t adaptorNameCapacity = 200;

// Empty until the first adaptor object names it.
std::u16string& adaptorName();
// The full path of orvandel.so as it was loaded.
std::u16string modulePath();

}  // namespace daqkitthunk
