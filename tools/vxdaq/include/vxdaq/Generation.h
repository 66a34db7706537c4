// `vxdaq generate` and `vxdaq putsample`: an analog output object of the engine, given a
// waveform or the scans of a file, run until it has played them (RepeatOutput times more),
// or one value per channel written at once. A generation that makes no progress within its
// expected length plus the time-out is stopped and reported.
//
// Thread-safety: run() on one thread; engine events arrive on the engine's event thread and
// go to the console.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "vxdaq/Acquisition.h"
#include "vxdaq/Console.h"
#include "vxdaq/InterruptFlag.h"
#include "vxdaq/Waveform.h"

namespace daqengine {
class AnalogOutput;
}

namespace vxdaq {

struct GenerateOptions {
    std::string adaptor;
    std::string device;
    std::vector<long> channels;
    double rate = 1000;
    std::optional<std::pair<double, double>> range;  // every channel's OutputRange, when asked
    std::optional<Waveform> wave;
    double duration = 0;  // seconds of the wave
    std::optional<std::filesystem::path> from;
    double repeat = 0;
    std::string outOfData;  // "hold", "default" or empty (the device's default)
    double timeout = 10;
    // Analog input channels of the same device acquired while the output plays (a loopback
    // or a stimulus and its response), at the output's rate, for as many scans as it plays,
    // started by the output's start trigger on PFI0 where the device's output can drive that
    // line: its first scan is then the first sample out.
    std::vector<long> record;
    std::filesystem::path recordOut;
    std::optional<std::filesystem::path> recordPlot;
};

struct GenerationResult {
    std::size_t queued = 0;                          // scans queued, each played repeat + 1 times
    std::uint64_t scans = 0;                         // scans the device put out
    double rate = 0;                                 // the rate the device runs at
    std::optional<std::pair<double, double>> range;  // the first channel's OutputRange
    std::string failure;
    bool interrupted = false;
    std::optional<AcquisitionResult> recorded;
};

class Generation {
  public:
    Generation(GenerateOptions options, Console& console);

    // Engine refusals before the start throw EngineError or UsageError.
    GenerationResult run(const InterruptFlag& interrupt);

  private:
    std::vector<double> scansToPlay(double rate) const;
    AcquisitionResult record(const InterruptFlag& interrupt, const GenerationResult& playing,
                             daqengine::AnalogOutput& ao);
    void watchEvents(daqengine::AnalogOutput& ao);
    static bool drivesStartLine(const daqengine::AnalogOutput& ao);
    void configureRange(daqengine::AnalogOutput& ao, GenerationResult& result);

    GenerateOptions options_;
    Console& console_;
};

// One value per channel, written at once; EngineError or UsageError when refused.
void putSample(const std::string& adaptor, const std::string& device,
               const std::vector<long>& channels, const std::vector<double>& values);

}  // namespace vxdaq
