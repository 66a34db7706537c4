// Host-side view of the numeric-array heap: how many arrays exist, and the largest one allowed.
// Any thread; the counters are atomic.
#pragma once

#include <cstddef>

namespace zyhost {

// Arrays created and not yet freed, in the whole process.
std::size_t liveArrayCount();

// Element count above which zyCreateDoubleMatrix_700 refuses, as a host under memory pressure
// would. The default allows whatever the address space allows.
void setElementLimit(std::size_t limit);
std::size_t elementLimit();

// For libzy's array functions.
void countCreated();
void countDestroyed();

}  // namespace zyhost
