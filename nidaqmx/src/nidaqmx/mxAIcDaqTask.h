#pragma once

#include <string>

#include "nidaqmx/mxAITask.h"

namespace nidaqmxadaptor {

// The analog input task of a C Series module: the convert clock belongs to the module, so every
// convert-clock call names the module's device. Otherwise an mxAITask, used the same way.
class mxAIcDaqTask : public mxAITask {
  public:
    explicit mxAIcDaqTask(std::string deviceName);

    bool isConvRateUnsupported() override;
    bool canSetConvRate() override;
    void setConvClockSource(std::int32_t terminal) override;
    double getMaxConvRate() override;
    double getConvRate() override;
    void setConvRate(double rate) override;

  private:
    const char* device() const { return deviceName.c_str(); }

    std::string deviceName;
};

}  // namespace nidaqmxadaptor
