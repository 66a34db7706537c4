// Drives a started analog input to the end of its run: hands its scans on as they arrive, in
// blocks of whole buffers; stops the device on an interrupt, or when no scan has come for the
// time-out once the run is triggered; fires a manual trigger on Enter. Whatever fails while
// it runs stops the device and becomes the result's failure.
//
// Thread-safety: one thread; the consumer is called on it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ManualTrigger.h"
#include "engine/AnalogInput.h"
#include "vxdaq/Acquisition.h"
#include "vxdaq/InterruptFlag.h"

namespace vxdaq {

class AcquisitionLoop {
  public:
    // count scans, interleaved by scan; total is the scans delivered so far, these included.
    using Consumer =
        std::function<void(const double* scans, std::size_t count, std::uint64_t total)>;

    struct Settings {
        std::size_t channels = 1;
        std::size_t scansPerBuffer = 1;  // fewer are read only at the end of the run
        std::size_t buffersPerBlock = 1;
        double timeout = 10;  // seconds without a new scan
        bool manual = false;  // the run waits for a manual trigger
    };

    AcquisitionLoop(daqengine::AnalogInput& ai, const Settings& settings, Consumer consumer);

    // Fills in the result's scans, failure and whether it was interrupted.
    void run(const InterruptFlag& interrupt, AcquisitionResult& result);

  private:
    using Clock = std::chrono::steady_clock;

    void poll(const InterruptFlag& interrupt, AcquisitionResult& result);
    void stopOnInterrupt(const InterruptFlag& interrupt, AcquisitionResult& result);
    bool readAvailable(bool running, AcquisitionResult& result);
    void stopWhenStalled(AcquisitionResult& result);

    daqengine::AnalogInput& ai_;
    Settings settings_;
    Consumer consumer_;
    ManualTrigger trigger_;
    std::vector<double> block_;
    Clock::time_point lastScan_;
};

}  // namespace vxdaq
