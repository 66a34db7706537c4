// What the analog input object's end-to-end tests share: orvandel.so registered with the engine
// (OrvandelTest), the adaptor's debug log in a folder of the test program's own, ramps on the
// simulated channels, the device object's own interfaces for calls the engine would not make,
// and the engine's refusals as text.
//
// The ramp of channel c of Dev1 shows sample index n + 1000 c at sample-clock tick n, from
// rampStart volts in steps of rampStep, repeating every rampPeriod ticks.
//
// Threads: the test's main thread.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "OrvandelTestSupport.h"
#include "engine/AnalogInput.h"
#include "engine/EngineError.h"
#include "engine/EngineInterfaces.h"

namespace daqengine {
// Values in failure messages as users see them.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.toString();
}
}  // namespace daqengine

namespace aintest {

inline constexpr double rampStart = -9.0;
inline constexpr double rampStep = 0.001;
inline constexpr std::int64_t rampPeriod = 18000;

// The sample index a ramp value shows.
std::int64_t rampIndex(double value);
// The index hardware channel `hwChannel` shows at tick `tick`.
std::int64_t expectedRampIndex(std::int64_t tick, long hwChannel);

// The log folder, set for the adaptor before anything in the process makes its log.
const std::string& logFolder();
// The lines of $BRAVLOG_DIR/dat.log without bravlog's time and thread prefix.
std::vector<std::string> logLines();

// How often the simulated driver has run a function ("" for all of them).
std::uint64_t driverCalls(const std::string& function = "");

class AinTest : public orvandeltest::OrvandelTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Ramps on Dev1's first eight channels; `clock` is "unpaced", "manual" or "realtime".
    static void useRamps(const char* clock = "unpaced");
    static void setClock(const char* clock);

    // The EngineError text of what throws, or "" when nothing throws.
    template <class Action>
    static std::string engineError(Action action) {
        try {
            action();
        } catch (const daqengine::EngineError& e) {
            return e.what();
        }
        return "";
    }

    static IvxDevice& device(daqengine::AnalogInput& ai);
    // The adaptor's text for a failure the device answered, as the engine would fetch it.
    static std::string translated(HRESULT hr);
    // Scans of Dev1 that must show the ramps of hwChannels in this order from tick firstTick.
    static void expectRamps(const std::vector<double>& data, const std::vector<long>& hwChannels,
                            std::int64_t firstTick);
};

// The events of the object's latest run of one kind, in order.
std::vector<daqengine::EngineEvent> eventsOf(const daqengine::AnalogInput& ai,
                                             daqengine::EventKind kind);

}  // namespace aintest
