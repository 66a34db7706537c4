/*
 * Makes the sensor object for a measurement type from a map of settings, and holds the attribute
 * table and temperature conversions that go with it. makeSensor checks the units where a case
 * calls for it, fills in RTD coefficients, then moves the settings into the sensor class of that
 * type. A refused unit is reported under the name that sensorAttributeName finds in the table.
 * Nothing here changes after it is built, so the functions share no mutable state.
 */
#include "AiSensor.h"

#include "AiChannel.h"
#include "BoardTemperature.h"
#include "BridgeSensors.h"
#include "DaqError.h"
#include "ElectricalSensors.h"
#include "ResistiveSensors.h"
#include "RmsSensors.h"
#include "ScaledBridge.h"
#include "Thermocouple.h"

namespace daqmxsim {

namespace {

using Kind = SensorAttribute::Kind;

// Units from TEDS are the sensor's own: amperes, ohms, volts, degrees Celsius.
void checkUnits(const AiSensor::Settings& s, int32 attribute, std::vector<int32> allowed) {
    // The list is a copy, so these two additions leave the caller's list, such as kTemperatures,
    // as it was.
    allowed.push_back(DAQmx_Val_FromCustomScale);
    allowed.push_back(DAQmx_Val_FromTEDS);
    // The units must already be in the settings as an int32: at() throws std::out_of_range for a
    // missing attribute, which is not the invalid-value error.
    checkChoice(sensorAttributeName(attribute), std::get<int32>(s.at(attribute)), allowed);
}

// An RTD of a vendor type takes that type's coefficients.
AiSensor::Settings withRtdCoefficients(AiSensor::Settings s) {
    // A null result means the type has no coefficients of its own, and the A, B and C given in the
    // settings stay. Otherwise all three are overwritten, whatever the caller set.
    if (const double* abc = rtdCoefficients(std::get<int32>(s.at(DAQmx_AI_RTD_Type)))) {
        s[DAQmx_AI_RTD_A] = abc[0];
        s[DAQmx_AI_RTD_B] = abc[1];
        s[DAQmx_AI_RTD_C] = abc[2];
    }
    return s;
}

// These are the units toCelsius and fromCelsius tell apart. A unit added here needs a case in
// both, or it would be read as degrees Celsius.
const std::vector<int32> kTemperatures{DAQmx_Val_DegC, DAQmx_Val_DegF, DAQmx_Val_Kelvins,
                                       DAQmx_Val_DegR};

}  // namespace

const std::vector<SensorAttribute>& sensorAttributes() {
    // Built on the first call and kept for the life of the process; C++ makes that first
    // initialization thread-safe, so callers may hold the reference. An entry's kind has to agree
    // with the type the sensors fetch, since number() and choice() throw when the stored value has
    // another type.
    static const std::vector<SensorAttribute> list{
        {DAQmx_AI_Temp_Units, "DAQmx_AI_Temp_Units", Kind::Choice},
        {DAQmx_AI_Thrmcpl_Type, "DAQmx_AI_Thrmcpl_Type", Kind::Choice},
        {DAQmx_AI_Thrmcpl_CJCSrc, "DAQmx_AI_Thrmcpl_CJCSrc", Kind::Choice},
        {DAQmx_AI_Thrmcpl_CJCVal, "DAQmx_AI_Thrmcpl_CJCVal", Kind::Number},
        {DAQmx_AI_RTD_Type, "DAQmx_AI_RTD_Type", Kind::Choice},
        {DAQmx_AI_RTD_R0, "DAQmx_AI_RTD_R0", Kind::Number},
        {DAQmx_AI_RTD_A, "DAQmx_AI_RTD_A", Kind::Number},
        {DAQmx_AI_RTD_B, "DAQmx_AI_RTD_B", Kind::Number},
        {DAQmx_AI_RTD_C, "DAQmx_AI_RTD_C", Kind::Number},
        {DAQmx_AI_Thrmstr_A, "DAQmx_AI_Thrmstr_A", Kind::Number},
        {DAQmx_AI_Thrmstr_B, "DAQmx_AI_Thrmstr_B", Kind::Number},
        {DAQmx_AI_Thrmstr_C, "DAQmx_AI_Thrmstr_C", Kind::Number},
        {DAQmx_AI_Thrmstr_R1, "DAQmx_AI_Thrmstr_R1", Kind::Number},
        {DAQmx_AI_Current_Units, "DAQmx_AI_Current_Units", Kind::Choice},
        {DAQmx_AI_CurrentShunt_Loc, "DAQmx_AI_CurrentShunt_Loc", Kind::Choice},
        {DAQmx_AI_CurrentShunt_Resistance, "DAQmx_AI_CurrentShunt_Resistance", Kind::Number},
        {DAQmx_AI_Resistance_Units, "DAQmx_AI_Resistance_Units", Kind::Choice},
        {DAQmx_AI_Resistance_Cfg, "DAQmx_AI_Resistance_Cfg", Kind::Choice},
        {DAQmx_AI_Excit_Src, "DAQmx_AI_Excit_Src", Kind::Choice},
        {DAQmx_AI_Excit_Val, "DAQmx_AI_Excit_Val", Kind::Number},
        {DAQmx_AI_Excit_UseForScaling, "DAQmx_AI_Excit_UseForScaling", Kind::Flag},
        {DAQmx_AI_Excit_VoltageOrCurrent, "DAQmx_AI_Excit_VoltageOrCurrent", Kind::Choice},
        {DAQmx_AI_Bridge_Cfg, "DAQmx_AI_Bridge_Cfg", Kind::Choice},
        {DAQmx_AI_Bridge_NomResistance, "DAQmx_AI_Bridge_NomResistance", Kind::Number},
        {DAQmx_AI_Bridge_InitialVoltage, "DAQmx_AI_Bridge_InitialVoltage", Kind::Number},
        {DAQmx_AI_Bridge_Units, "DAQmx_AI_Bridge_Units", Kind::Choice},
        {DAQmx_AI_Lead_Wire_Resistance, "DAQmx_AI_Lead_Wire_Resistance", Kind::Number},
        {DAQmx_AI_Strain_Units, "DAQmx_AI_Strain_Units", Kind::Choice},
        {DAQmx_AI_StrainGage_Cfg, "DAQmx_AI_StrainGage_Cfg", Kind::Choice},
        {DAQmx_AI_StrainGage_GageFactor, "DAQmx_AI_StrainGage_GageFactor", Kind::Number},
        {DAQmx_AI_StrainGage_PoissonRatio, "DAQmx_AI_StrainGage_PoissonRatio", Kind::Number},
        {DAQmx_AI_Force_Units, "DAQmx_AI_Force_Units", Kind::Choice},
        {DAQmx_AI_Pressure_Units, "DAQmx_AI_Pressure_Units", Kind::Choice},
        {DAQmx_AI_Torque_Units, "DAQmx_AI_Torque_Units", Kind::Choice},
        {DAQmx_AI_Bridge_ScaleType, "DAQmx_AI_Bridge_ScaleType", Kind::Choice},
        {DAQmx_AI_Bridge_ElectricalUnits, "DAQmx_AI_Bridge_ElectricalUnits", Kind::Choice},
        {DAQmx_AI_Bridge_PhysicalUnits, "DAQmx_AI_Bridge_PhysicalUnits", Kind::Choice},
        {DAQmx_AI_Bridge_TwoPointLin_First_ElectricalVal,
         "DAQmx_AI_Bridge_TwoPointLin_First_ElectricalVal", Kind::Number},
        {DAQmx_AI_Bridge_TwoPointLin_First_PhysicalVal,
         "DAQmx_AI_Bridge_TwoPointLin_First_PhysicalVal", Kind::Number},
        {DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal,
         "DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal", Kind::Number},
        {DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal,
         "DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal", Kind::Number},
        {DAQmx_AI_Bridge_Table_ElectricalVals, "DAQmx_AI_Bridge_Table_ElectricalVals", Kind::List},
        {DAQmx_AI_Bridge_Table_PhysicalVals, "DAQmx_AI_Bridge_Table_PhysicalVals", Kind::List},
        {DAQmx_AI_Bridge_Poly_ForwardCoeff, "DAQmx_AI_Bridge_Poly_ForwardCoeff", Kind::List},
        {DAQmx_AI_Bridge_Poly_ReverseCoeff, "DAQmx_AI_Bridge_Poly_ReverseCoeff", Kind::List},
    };
    return list;
}

const char* sensorAttributeName(int32 attribute) {
    for (const auto& a : sensorAttributes())
        if (a.id == attribute) return a.name;
    // The voltage units are not in the table, yet makeSensor checks them for RMS and excited
    // voltages, so their name comes from here. Any other ID outside the table gets this name too.
    return "DAQmx_AI_Voltage_Units";
}

double toCelsius(double value, int32 units) {
    switch (units) {
        case DAQmx_Val_DegF:
            // The offset goes before the factor: 212 °F is 180 * 5 / 9 = 100 °C.
            return (value - 32) * 5 / 9;
        case DAQmx_Val_Kelvins:
            return value - 273.15;
        case DAQmx_Val_DegR:
            // Rankine counts from absolute zero, so it is scaled to kelvins first: 491.67 * 5 / 9
            // = 273.15, which is 0 °C.
            return value * 5 / 9 - 273.15;
        // Besides Celsius this takes the custom-scale and TEDS units that checkUnits lets through:
        // the sensor then works in degrees Celsius.
        default:
            return value;
    }
}

// Undoes toCelsius and must stay its exact inverse, case by case, or a value converted there and
// back would shift. 100 °C gives 100 * 9 / 5 + 32 = 212 °F.
double fromCelsius(double celsius, int32 units) {
    switch (units) {
        case DAQmx_Val_DegF:
            return celsius * 9 / 5 + 32;
        case DAQmx_Val_Kelvins:
            return celsius + 273.15;
        case DAQmx_Val_DegR:
            // The shift to kelvins comes before the factor here: 0 °C is 273.15 * 9 / 5 = 491.67
            // °R.
            return (celsius + 273.15) * 9 / 5;
        default:
            return celsius;
    }
}

// The settings arrive by value and are moved into the sensor, so each check has to run before the
// move; afterwards the map can no longer be relied on. A check that throws leaves no sensor
// behind.
std::shared_ptr<const AiSensor> makeSensor(int32 type, AiSensor::Settings s) {
    switch (type) {
        case DAQmx_Val_Temp_TC:
            checkUnits(s, DAQmx_AI_Temp_Units, kTemperatures);
            return std::make_shared<Thermocouple>(std::move(s));
        case DAQmx_Val_Temp_RTD:
            checkUnits(s, DAQmx_AI_Temp_Units, kTemperatures);
            // The coefficients go in before construction because a finished sensor cannot be
            // changed.
            return std::make_shared<Rtd>(withRtdCoefficients(std::move(s)));
        case DAQmx_Val_Temp_BuiltInSensor:
            // The board's signal is its temperature in degrees Celsius: the only units it reads.
            checkChoice("DAQmx_AI_Temp_Units", std::get<int32>(s.at(DAQmx_AI_Temp_Units)),
                        {DAQmx_Val_DegC});
            // Calling checkChoice directly, not checkUnits, also refuses custom-scale and TEDS
            // units for this sensor.
            return std::make_shared<BoardTemperature>(std::move(s));
        case DAQmx_Val_Temp_Thrmstr:
            checkUnits(s, DAQmx_AI_Temp_Units, kTemperatures);
            return std::make_shared<Thermistor>(std::move(s));
        case DAQmx_Val_Resistance:
            checkUnits(s, DAQmx_AI_Resistance_Units, {DAQmx_Val_Ohms});
            return std::make_shared<ResistanceSensor>(std::move(s));
        case DAQmx_Val_Current:
            checkUnits(s, DAQmx_AI_Current_Units, {DAQmx_Val_Amps});
            return std::make_shared<ShuntCurrent>(std::move(s));
        case DAQmx_Val_Voltage_ACRMS:
            checkUnits(s, DAQmx_AI_Voltage_Units, {DAQmx_Val_Volts});
            return std::make_shared<VoltageRms>(std::move(s));
        case DAQmx_Val_Current_ACRMS:
            checkUnits(s, DAQmx_AI_Current_Units, {DAQmx_Val_Amps});
            return std::make_shared<CurrentRms>(std::move(s));
        case DAQmx_Val_Bridge:
            // The presence of a scale type, not its value, decides between the two bridge classes.
            // Neither way checks the units in this function.
            if (s.count(DAQmx_AI_Bridge_ScaleType))
                return std::make_shared<ScaledBridge>(type, std::move(s));
            return std::make_shared<Bridge>(std::move(s));
        case DAQmx_Val_Force_Bridge:
        case DAQmx_Val_Pressure_Bridge:
        case DAQmx_Val_Torque_Bridge:
            // Three measurement types share this class, so it is told which one it is; the units
            // are not checked in this function.
            return std::make_shared<ScaledBridge>(type, std::move(s));
        case DAQmx_Val_Strain_Gage:
            checkUnits(s, DAQmx_AI_Strain_Units, {DAQmx_Val_Strain});
            return std::make_shared<StrainGage>(std::move(s));
        // Every type without a case above is built as an excited voltage, so a new measurement
        // type needs its own case to get another sensor.
        default:
            checkUnits(s, DAQmx_AI_Voltage_Units, {DAQmx_Val_Volts});
            return std::make_shared<ExcitedVoltage>(std::move(s));
    }
}

}  // namespace daqmxsim
