#pragma once

#include <string>

namespace daqkit {

// One named value of an enumerated setting, such as an input type offered by a device.
// A value type: each thread uses its own copies.
class Enumeration {
  public:
    Enumeration(int value, std::string name);
    Enumeration(const Enumeration& other) = default;
    Enumeration& operator=(const Enumeration& other) = default;
    virtual ~Enumeration();

    int getValue() const { return value; }
    const std::string& getName() const { return name; }

  private:
    int value;
    std::string name;
};

}  // namespace daqkit
