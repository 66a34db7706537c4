#pragma once

#include <atomic>

namespace nidaqmxadaptor {

// A value of a device record that one subsystem's capability fill writes while objects of the
// device's other subsystems may read it on other threads (the engine's user API lets every
// thread use its own objects). Reads and writes are atomic; copying reads the value, so the
// record stays copyable member by member. Relaxed order: each value stands alone.
template <typename T>
class SharedValue {
  public:
    SharedValue(T initial) : value(initial) {}
    SharedValue(const SharedValue& other) : value(other.load()) {}
    SharedValue& operator=(const SharedValue& other) {
        value.store(other.load(), std::memory_order_relaxed);
        return *this;
    }
    SharedValue& operator=(T written) {
        value.store(written, std::memory_order_relaxed);
        return *this;
    }

    T load() const { return value.load(std::memory_order_relaxed); }
    operator T() const { return load(); }

  private:
    std::atomic<T> value;
};

}  // namespace nidaqmxadaptor
