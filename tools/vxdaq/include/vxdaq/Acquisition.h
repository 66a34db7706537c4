// One `vxdaq acquire`: an analog input object of the engine configured from the options,
// run, and its scans streamed block by block into a file (and a min/max summary for the
// plot), so memory stays the same however long it runs. It ends when the engine has ended
// the run, on an interrupt (the device is stopped and every scan it delivered is written),
// on an engine error, or when no scan has arrived for the time-out.
//
// Thread-safety: run() on one thread; the engine's event thread reports through a mutex.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AnalogInput.h"
#include "vxdaq/AcquisitionInfo.h"
#include "vxdaq/Console.h"
#include "vxdaq/InterruptFlag.h"
#include "vxdaq/MinMaxDecimator.h"
#include "vxdaq/PlotWriter.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/TriggerSpec.h"

namespace vxdaq {

struct AcquireOptions {
    std::string adaptor;
    std::string device;
    std::vector<long> channels;
    double rate = 1000;
    std::optional<double> samples;   // per trigger
    std::optional<double> duration;  // seconds per trigger
    bool continuous = false;
    std::optional<std::pair<double, double>> range;
    std::string inputType;
    // The range of the output a recording plays along with, got and asked for.
    std::optional<std::pair<double, double>> outputRange, requestedOutputRange;
    TriggerSpec trigger;
    double triggerRepeat = 0;
    std::filesystem::path out;
    std::optional<std::filesystem::path> plot;
    std::pair<int, int> plotSize{1200, 800};
    double timeout = 10;  // seconds without a new scan before the run counts as stuck
};

struct AcquisitionResult {
    std::uint64_t scans = 0;
    std::vector<TriggerMark> triggers;
    std::string failure;  // empty when the run ended as planned or was interrupted
    bool interrupted = false;
};

class Acquisition {
  public:
    // Where the scans go; openSink unless another is given (the benchmark's plain fwrite).
    using SinkFactory = std::function<std::unique_ptr<ScanSink>(const std::filesystem::path&,
                                                                const AcquisitionInfo&)>;

    Acquisition(AcquireOptions options, Console& console, SinkFactory sinks = openSink);

    // Configures, runs and writes; engine refusals before the start throw EngineError or
    // UsageError (and leave no file); failures during the run are in the result. started, when
    // given, runs right after the start (a generation recorded by this acquisition starts there).
    AcquisitionResult run(const InterruptFlag& interrupt,
                          const std::function<void()>& started = nullptr);

  private:
    void configure(daqengine::AnalogInput& ai);
    void configureBuffering(daqengine::AnalogInput& ai);
    void configureRange(daqengine::AnalogInput& ai);
    void configureTrigger(daqengine::AnalogInput& ai);
    double channelPosition(long hwChannel) const;
    AcquisitionInfo describe(const daqengine::AnalogInput& ai) const;
    void watchEvents(daqengine::AnalogInput& ai);
    void showProgress(std::uint64_t scans, double elapsed, bool force);
    AcquisitionResult stream(daqengine::AnalogInput& ai, ScanSink& sink, MinMaxDecimator& summary,
                             const InterruptFlag& interrupt);
    void collectLog(const daqengine::AnalogInput& ai, AcquisitionResult& result);
    void finish(ScanSink& sink, AcquisitionResult& result);
    double windowRow(std::size_t trigger) const;
    PlotRequest plotRequest(const AcquisitionInfo& info, const AcquisitionResult& result) const;

    AcquireOptions options_;
    Console& console_;
    SinkFactory sinks_;
    double rate_ = 0;
    double perTrigger_ = INFINITY;
    std::size_t scansPerBuffer_ = 1;
    mutable std::mutex eventMutex_;
    std::size_t triggerCount_ = 0;
    std::uint64_t warnings_ = 0;
    double lastProgress_ = -1;
    std::chrono::steady_clock::time_point begun_;
};

// The time as ISO 8601 in UTC, to the millisecond.
std::string isoTimeNow();

}  // namespace vxdaq
