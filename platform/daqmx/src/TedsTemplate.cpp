#include "TedsTemplate.h"

#include <algorithm>

#include "DaqError.h"

namespace daqmxsim {

void TedsTemplate::expect(std::initializer_list<uInt32> ids, const std::string& channel) const {
    if (std::find(ids.begin(), ids.end(), image_.templateId()) != ids.end()) return;
    throw DaqError(DAQmxErrorTEDSIncompatibleSensorAndMeasType)
        .hint("Template ID: " + std::to_string(image_.templateId()))
        .channel(channel);
}

std::string TedsTemplate::units() const {
    // The measurands of the templates' enumeration that the simulation names.
    const uInt32 code = image_.templateBits(0, 6);
    switch (code) {
        case 0:
            return "Kelvin";
        case 5:
            return "forcelb";
        default:
            return "measurand " + std::to_string(code);
    }
}

int32 TedsTemplate::bridgeConfig() const {
    switch (image_.templateBits(136, 2)) {
        case 0:
            return DAQmx_Val_QuarterBridge;
        case 1:
            return DAQmx_Val_HalfBridge;
        default:
            return DAQmx_Val_FullBridge;
    }
}

double TedsTemplate::bridgeResistance() const {
    // 1 ohm and up, in steps of 0.1 ohm.
    return 1.0 + image_.templateBits(138, 18) / 10.0;
}

int32 TedsTemplate::thermocoupleType() const {
    static constexpr int32 types[] = {DAQmx_Val_B_Type_TC, DAQmx_Val_E_Type_TC, DAQmx_Val_J_Type_TC,
                                      DAQmx_Val_K_Type_TC, DAQmx_Val_N_Type_TC, DAQmx_Val_R_Type_TC,
                                      DAQmx_Val_S_Type_TC, DAQmx_Val_T_Type_TC};
    const uInt32 code = image_.templateBits(36, 4);
    if (code >= std::size(types))
        throw DaqError(DAQmxErrorTEDSTemplateParametersNotSupported)
            .hint("Thermocouple Type Code: " + std::to_string(code));
    return types[code];
}

std::array<double, 3> TedsTemplate::thermistorCoefficients() const {
    return {image_.templateSingle(78), image_.templateSingle(110), image_.templateSingle(142)};
}

// The RTD template's coefficients are fixed-step integers above the low end of the ranges
// platinum sensors span; the minimum and maximum temperatures come first.
std::array<double, 3> TedsTemplate::rtdCoefficients() const {
    return {3.81e-3 + image_.templateBits(22, 12) * 1e-7,
            -6.02e-7 + image_.templateBits(34, 10) * 1e-10,
            -6e-12 + image_.templateBits(44, 10) * 1e-14};
}

double TedsTemplate::rtdR0() const {
    // 10 ohms and up, in steps of 0.01 ohm.
    return 10.0 + image_.templateBits(54, 18) / 100.0;
}

}  // namespace daqmxsim
