#include "engine/AnalogOutput.h"

#include "engine/EngineError.h"
#include "engine/VariantTools.h"

namespace daqengine {

AnalogOutput::AnalogOutput(const std::string& adaptorName, const std::string& deviceId)
    : AnalogOutput(Adaptor::open(adaptorName), deviceId) {}

AnalogOutput::AnalogOutput(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId)
    : ClockedObject(ObjectKind::AnalogOutput, std::move(adaptor), deviceId) {}

void AnalogOutput::putData(const std::vector<double>& interleaved) {
    const std::size_t channels = childCount();
    if (channels == 0) throw EngineError("Add channels before queuing output data.");
    if (interleaved.size() % channels != 0)
        throw EngineError(
            "Output data must hold whole scans: " + std::to_string(interleaved.size()) +
            " values do not divide into " + std::to_string(channels) + " channels.");
    if (isRunning() && toDouble(object_->property(u"RepeatOutput")).value_or(0) != 0)
        throw EngineError("Data cannot be added while repeated output is running.");
    object_->output().queue(interleaved.data(), interleaved.size() / channels, channels);
}

void AnalogOutput::putSample(const std::vector<double>& values) {
    object_->putSingleValues(values);
}

}  // namespace daqengine
