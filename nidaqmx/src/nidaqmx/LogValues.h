#pragma once

#include <cstdint>

#include <NIDAQmx.h>

// How the call layer turns arguments into printf values: each helper yields exactly the type
// that its conversion in the log format expects.
namespace nidaqmxadaptor::logvalues {

// Task handles are small integers carried in a pointer; logged as "%d".
inline int handle(TaskHandle taskHandle) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(taskHandle));
}

// "%s" of a null pointer is undefined; the log shows "(null)" instead.
inline const char* text(const char* value) {
    return value != nullptr ? value : "(null)";
}

// The first element of an array of `count` elements, or 0 when there is none to show.
template <typename T, typename Count>
T first(const T* array, Count count) {
    return array != nullptr && count > 0 ? array[0] : T{};
}

// An output argument as it stands after the call; a null pointer shows 0.
template <typename T>
T value(const T* variable) {
    return variable != nullptr ? *variable : T{};
}

}  // namespace nidaqmxadaptor::logvalues
