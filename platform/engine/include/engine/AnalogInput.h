// An analog input object: channels, runs and the acquired data.
//
//   daqengine::AnalogInput ai("nidaqmx", "Dev1");
//   ai.addChannels({0, 1});
//   ai.set("SampleRate", 10000);
//   ai.start();
//   auto data = ai.getData(1000);  // 1000 scans, interleaved: data[scan * 2 + channel]
//
// Thread-safety: as DaqObject; data may be retrieved from any thread while the run goes on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DaqObject.h"
#include "engine/Property.h"

namespace daqengine {

class AnalogInput : public ClockedObject {
  public:
    // The device of a listed adaptor, found by the adaptor (usually by its ID's prefix).
    AnalogInput(const std::string& adaptorName, const std::string& deviceId);
    AnalogInput(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId);

    // The oldest scans, removed from the engine: scans x channels values, interleaved by scan.
    // Waits up to the Timeout property for them; throws when they do not come.
    std::vector<double> getData(std::size_t scans);
    void getData(double* out, std::size_t scans);
    // Up to scans of the newest scans, left in place.
    std::vector<double> peekData(std::size_t scans) const;
    std::uint64_t samplesAvailable() const;
    // One value per channel, read at once.
    std::vector<double> getSample();

  private:
    // Kept from the start, so that a retrieval does not look the property up by name.
    CComPtr<Property> timeout_;
};

}  // namespace daqengine
