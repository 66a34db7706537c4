// One AO voltage channel of a task with its attributes. The DAC range follows the requested
// output limits, or the DAC range asked for directly, coerced to the device's DAC ranges when
// read. Guarded by the simulator's lock.
#pragma once

#include <optional>
#include <string>

#include "DeviceModel.h"

namespace daqmxsim {

class AoChannel {
  public:
    AoChannel(const DeviceModel& model, std::string physical, std::string name, int index,
              double min, double max);

    const std::string& physical() const { return physical_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }

    VoltageRange dacRange() const;
    double max() const { return max_; }
    double min() const { return min_; }
    void setMax(double value);
    void setMin(double value);
    void setDacHigh(double value);
    void setDacLow(double value);
    int32 idleBehavior() const;
    void setIdleBehavior(int32 value);

  private:
    void checkDac(const char* property, double value, bool isHigh) const;
    VoltageRange coerce(double low, double high, const char* property) const;

    const DeviceModel* model_;
    std::string physical_, name_;
    int index_;
    double min_, max_;
    std::optional<double> dacLow_, dacHigh_;
    int32 idle_ = DAQmx_Val_MaintainExistingValue;
};

}  // namespace daqmxsim
