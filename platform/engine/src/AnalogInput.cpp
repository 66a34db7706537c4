/*
 * Reads samples from an analog input object into buffers of scans times channels values. getData
 * hands the request to the input with a time limit, peekData returns however much the input had to
 * give, and getSample takes single values without such a buffer.
 */
#include "engine/AnalogInput.h"

#include <chrono>

#include "engine/EngineError.h"
#include "engine/VariantTools.h"

namespace daqengine {
namespace {

// Room for scans of channels values; a count whose size wraps around is refused.
std::vector<double> scanBuffer(std::size_t scans, std::size_t channels) {
    std::vector<double> data;
    // Dividing the limit avoids the overflow that scans * channels could have; zero channels skips
    // the division and gives an empty buffer.
    if (channels != 0 && scans > data.max_size() / channels)
        throw EngineError("A request for " + std::to_string(scans) + " samples of " +
                          std::to_string(channels) + " channels is too large to hold.");
    data.resize(scans * channels);
    return data;
}

}  // namespace

AnalogInput::AnalogInput(const std::string& adaptorName, const std::string& deviceId)
    : AnalogInput(Adaptor::open(adaptorName), deviceId) {}

AnalogInput::AnalogInput(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId)
    : ClockedObject(ObjectKind::AnalogInput, std::move(adaptor), deviceId),
      timeout_(object_->properties().property(u"Timeout")) {}

std::vector<double> AnalogInput::getData(std::size_t scans) {
    auto data = scanBuffer(scans, object_->input().channels());
    getData(data.data(), scans);
    return data;
}

void AnalogInput::getData(double* out, std::size_t scans) {
    // Timeout is read on every call, so a change applies to the next read; 1 second is used when
    // it is missing or not a number.
    const double timeout = timeout_ ? toDouble(timeout_->value()).value_or(1.0) : 1.0;
    object_->input().read(out, scans, std::chrono::duration<double>(timeout));
}

std::vector<double> AnalogInput::peekData(std::size_t scans) const {
    auto& input = object_->input();
    auto data = scanBuffer(scans, input.channels());
    // peek returns a count of scans: if 40 of 100 arrive on 2 channels, 200 values shrink to 80.
    data.resize(input.peek(data.data(), scans) * input.channels());
    return data;
}

std::uint64_t AnalogInput::samplesAvailable() const {
    return object_->input().available();
}

std::vector<double> AnalogInput::getSample() {
    return object_->getSingleValues();
}

}  // namespace daqengine
