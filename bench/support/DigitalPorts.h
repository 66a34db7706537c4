#pragma once

#include <cstdint>

#include <NIDAQmx.h>
#include <benchmark/benchmark.h>

namespace benchdigital {

// Loads Dev1 (a PCIe-6351) with its port1 wired to its port2; throws std::runtime_error when the
// simulator refuses.
void loadWiredSystem();

// Throws std::runtime_error for a failed driver call.
void check(int32 status);

// A committed driver task of one whole-port channel, cleared at the end. One thread.
class PortTask {
  public:
    PortTask(const char* port, bool output);
    ~PortTask();
    PortTask(const PortTask&) = delete;
    PortTask& operator=(const PortTask&) = delete;
    TaskHandle get() const { return handle; }

  private:
    TaskHandle handle = nullptr;
};

// One write of port1 and one read of port2 of Dev1 through bare driver calls on two committed
// tasks; the value read.
class BareRoundTrip {
  public:
    BareRoundTrip();
    std::uint32_t writeAndRead(std::uint32_t value);

  private:
    PortTask output;
    PortTask input;
};

// The benchmark loop of BareRoundTrip on a freshly loaded wired system.
void runBareRoundTrips(benchmark::State& state);

}  // namespace benchdigital
