/*
 * Queues output data for an analog output object, or passes it single values directly. putData
 * takes the values scan by scan, one per channel, and makes its checks before anything is queued,
 * so a call it refuses leaves the queue as it was.
 */
#include "engine/AnalogOutput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/EngineError.h"
#include "engine/VariantTools.h"

namespace daqengine {

namespace {

// Every value is a finite number; the first one that is not is named.
void checkFinite(const std::vector<double>& interleaved, std::size_t channels) {
    const auto bad = std::find_if(interleaved.begin(), interleaved.end(),
                                  [](double value) { return !std::isfinite(value); });
    if (bad == interleaved.end()) return;
    // Scan and channel are reported from 1: index 5 with 2 channels is scan 3, channel 2.
    const auto i = static_cast<std::size_t>(bad - interleaved.begin());
    // NaN is tested before the sign, because it compares false with 0 and would otherwise be named
    // -Inf.
    throw EngineError("Output data must be finite numbers: scan " +
                      std::to_string(i / channels + 1) + ", channel " +
                      std::to_string(i % channels + 1) + " is " +
                      (std::isnan(*bad) ? "NaN"
                       : *bad > 0       ? "Inf"
                                        : "-Inf") +
                      ".");
}

}  // namespace

AnalogOutput::AnalogOutput(const std::string& adaptorName, const std::string& deviceId)
    : AnalogOutput(Adaptor::open(adaptorName), deviceId) {}

AnalogOutput::AnalogOutput(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId)
    : ClockedObject(ObjectKind::AnalogOutput, std::move(adaptor), deviceId) {}

void AnalogOutput::putData(const std::vector<double>& interleaved) {
    const std::size_t channels = childCount();
    // Must come first: the remainder and the divisions below need a nonzero channel count.
    if (channels == 0) throw EngineError("Add channels before queuing output data.");
    if (interleaved.empty()) throw EngineError("putData needs at least one scan of data.");
    if (interleaved.size() % channels != 0)
        throw EngineError(
            "Output data must hold whole scans: " + std::to_string(interleaved.size()) +
            " values do not divide into " + std::to_string(channels) + " channels.");
    // A missing or non-numeric RepeatOutput counts as 0, which allows adding data while running.
    if (isRunning() && toDouble(object_->property(u"RepeatOutput")).value_or(0) != 0)
        throw EngineError("Data cannot be added while repeated output is running.");
    checkFinite(interleaved, channels);
    // Six values on 2 channels go in as 3 scans.
    object_->output().queue(interleaved.data(), interleaved.size() / channels, channels);
}

void AnalogOutput::putSample(const std::vector<double>& values) {
    object_->putSingleValues(values);
}

}  // namespace daqengine
