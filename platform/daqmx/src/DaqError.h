// The failure of one driver call: a status plus the details that the extended error
// information shows. Thrown inside the library and turned into a status at the C boundary.
// Thread use: a value type, owned by the thread that throws it.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

class DaqError : public std::exception {
  public:
    explicit DaqError(int32 status) : status_(status) {}

    DaqError& property(std::string name);
    DaqError& requested(std::string value);
    DaqError& requested(double value);
    DaqError& hint(std::string line);
    DaqError& device(std::string name);
    DaqError& channel(std::string name);
    DaqError& task(std::string name);

    int32 status() const { return status_; }
    const std::string& taskName() const { return task_; }
    // Every line of the driver's extended error information.
    std::string describe() const;
    const char* what() const noexcept override { return "DAQmx error"; }

  private:
    int32 status_;
    std::string property_, requested_, device_, channel_, task_;
    std::vector<std::string> hints_;
};

// A value as the driver prints it in error texts: "11.0", "0.25", "1e-06".
std::string formatValue(double value);

}  // namespace daqmxsim
