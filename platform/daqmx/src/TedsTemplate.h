// The sensor a TEDS describes, read from its standard template: the physical measurand and
// ranges of the voltage, current, resistance and bridge sensor templates, the bridge's
// configuration and resistance, a thermocouple's type, a thermistor's Steinhart-Hart
// coefficients, an RTD's Callendar-Van Dusen coefficients and R0. Other templates' values are
// not read. A value type; any thread.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "TedsImage.h"

namespace daqmxsim {

class TedsTemplate {
  public:
    enum Id : uInt32 {
        Voltage = 30,
        Current = 31,
        Resistance = 32,
        Bridge = 33,
        StrainGage = 35,
        Thermocouple = 36,
        Rtd = 37,
        Thermistor = 38
    };

    explicit TedsTemplate(const TedsImage& image) : image_(image) {}

    // DAQmxErrorTEDSIncompatibleSensorAndMeasType naming the channel unless the template is
    // one of `ids`.
    void expect(std::initializer_list<uInt32> ids, const std::string& channel) const;

    // The measurand's name ("Kelvin", "forcelb"), of the voltage, current, resistance and
    // bridge templates.
    std::string units() const;
    double physicalMin() const { return image_.templateSingle(6); }
    double physicalMax() const { return image_.templateSingle(38); }
    // A bridge's output range in mV/V.
    double electricalMin() const { return image_.templateSingle(72); }
    double electricalMax() const { return image_.templateSingle(104); }
    int32 bridgeConfig() const;
    double bridgeResistance() const;
    int32 thermocoupleType() const;
    std::array<double, 3> thermistorCoefficients() const;
    // A, B and C of the Callendar-Van Dusen equation.
    std::array<double, 3> rtdCoefficients() const;
    double rtdR0() const;

  private:
    TedsImage image_;
};

}  // namespace daqmxsim
