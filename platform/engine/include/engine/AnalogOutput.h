// An analog output object: channels, the data queued for output, and runs.
//
//   daqengine::AnalogOutput ao("nidaqmx", "Dev1");
//   ao.addChannels({0});
//   ao.putData(samples);  // one value per channel and scan, interleaved by scan
//   ao.set("RepeatOutput", 2);
//   ao.start();
//   ao.wait(10);
//
// Thread-safety: as DaqObject.
#pragma once

#include <vector>

#include "engine/DaqObject.h"

namespace daqengine {

class AnalogOutput : public ClockedObject {
  public:
    AnalogOutput(const std::string& adaptorName, const std::string& deviceId);
    AnalogOutput(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId);

    // Queues whole scans for the next run (before start, or while running without repeats).
    void putData(const std::vector<double>& interleaved);
    // One value per channel, written at once (not while running).
    void putSample(const std::vector<double>& values);
};

}  // namespace daqengine
