#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace soak {

// What the two-device sessions saw, over a whole phase.
struct ValueTally {
    std::uint64_t sessions = 0;
    std::uint64_t rounds = 0;          // put and get of one analog value and one digital port
    std::uint64_t valuesChecked = 0;   // analog values and port values read back
    std::uint64_t wrongValues = 0;     // read back without an error, but not what was written
    std::uint64_t errorsReported = 0;  // every engine error, opening and closing included
    std::uint64_t reportableFaults = 0;
    std::uint64_t faultsUnreportedByDesign = 0;
    // Sessions (both threads joined, so exact) with more faults to report than errors, and the
    // faulted functions of those sessions; sessions with more errors than faults.
    std::uint64_t sessionsWithUnreportedFaults = 0;
    std::map<std::string, std::uint64_t> functionsOfUnreportedFaults;
    std::uint64_t sessionsWithUnexplainedErrors = 0;
    std::vector<std::string> unexplainedErrors;  // the first few
    std::vector<std::string> firstWrongValues;
    std::vector<std::string> errors;  // of one thread's session

    void print(const char* kind) const;
    // Every value right, and in every session each fault to report reported, once.
    bool sound() const;
};

// Two devices, each used by a thread of its own through the engine's user API and orvandel.so:
// the thread's analog output and digital output put values that its analog input and digital
// input, wired to them, must read back. Dev2 and Dev3 of the soak's system (loopDevices), each
// with ao0 wired to ai0 and port1 to port2. Faults are injected only while both threads put and
// get values: opening and closing have fallbacks that keep some failures to themselves on
// purpose, and those would blur the count of faults against errors. The soak's thread only; it
// starts and joins the two.
class TwoDeviceSoak {
  public:
    TwoDeviceSoak(std::mt19937& source, ValueTally& into) : random(source), tally(into) {}

    // The devices and the wiring, as entries of the simulator's system description.
    static std::string loopDevices();
    static std::string loopWiring();
    // Opens each subsystem of both devices once, while no fault is injected: the adaptor
    // describes a subsystem at its first opening, once per process.
    static void describeDevices();

    // Rounds on both devices at once, with random faults of the status at the rate meanwhile.
    void session(int rounds, double faultRate, std::int32_t status);

  private:
    std::mt19937& random;
    ValueTally& tally;
};

}  // namespace soak
