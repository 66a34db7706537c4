// Entry points that create AI channels of measurements other than volts.
#include "AiChannelCreation.h"
#include "RmsSensors.h"
#include "ScaledBridge.h"

#include <functional>

using namespace daqmxsim;

namespace {

using Settings = AiSensor::Settings;

// A channel of `type` with the sensor the settings `make` gives (inside the call, so that
// reading the caller's arrays may fail); `units` may name a custom scale.
int32 createSensorChannelsFrom(const char* function, TaskHandle handle, const char* list,
                               const char* names, int32 terminalConfig, double min, double max,
                               int32 type, int32 units, const char* customScaleName,
                               const std::function<Settings()>& make) {
    // Everything runs inside callDriver() under the entry point's own name, which comes in as
    // function because __func__ here would not give it.
    return callDriver(function, [&](ApiCall& call) {
        // The task is looked up before make() runs, so a handle that fails ends the call before
        // the caller's arrays are read.
        Task& task = call.task(handle);
        // The sensor is complete before addAiChannels() is reached, so an exception from make() or
        // makeSensor() leaves the task without new channels.
        auto sensor = makeSensor(type, make());
        // The move hands the sensor over to the reading the channels are created with, so it must
        // not be used after this statement.
        addAiChannels(call, task, list, names, terminalConfig,
                      readingWithScale(call, std::move(sensor), units, customScaleName, min, max));
        return 0;
    });
}

// For entry points whose settings are plain values already at hand, with no caller's array left to
// read. Wrapping them in a make function keeps a single path to the new channels.
int32 createSensorChannels(const char* function, TaskHandle handle, const char* list,
                           const char* names, int32 terminalConfig, double min, double max,
                           int32 type, int32 units, const char* customScaleName,
                           Settings settings) {
    // The move leaves settings empty, so make may be called just once, as
    // createSensorChannelsFrom() does. The lambda refers to the parameter, which lives until this
    // return is done.
    return createSensorChannelsFrom(function, handle, list, names, terminalConfig, min, max, type,
                                    units, customScaleName, [&] { return std::move(settings); });
}

}  // namespace

namespace daqmxsim {

Settings excitation(int32 source, double value, int32 voltageOrCurrent, Settings more) {
    more[DAQmx_AI_Excit_Src] = source;
    more[DAQmx_AI_Excit_Val] = value;
    more[DAQmx_AI_Excit_VoltageOrCurrent] = voltageOrCurrent;
    return more;
}

// Only DAQmx_Val_Default is replaced; an internal shunt asked for explicitly goes through
// unchanged to the sensor.
Settings shuntCurrent(int32 units, int32 shuntLocation, double shuntResistance) {
    // An external shunt where the driver may choose: no simulated device has one of its own.
    const int32 location = shuntLocation == DAQmx_Val_Default ? DAQmx_Val_External : shuntLocation;
    // The resistance is stored whichever location results. It turns current into the voltage at
    // the input: 20 mA through 249 ohms drops 0.02 * 249 = 4.98 V.
    return {{DAQmx_AI_Current_Units, units},
            {DAQmx_AI_CurrentShunt_Loc, location},
            {DAQmx_AI_CurrentShunt_Resistance, shuntResistance}};
}

}  // namespace daqmxsim

// cjcVal is stored for every cjcSource, though in DAQmx it counts only when the source is a
// constant value.
DAQMX_API int32 DAQmxCreateAIThrmcplChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], float64 minVal,
                                         float64 maxVal, int32 units, int32 thermocoupleType,
                                         int32 cjcSource, float64 cjcVal, const char*) {
    // units is given twice: once as the units of the reading and its limits, once as the
    // temperature attribute among the settings. The two must agree. The call has no parameter for
    // a terminal configuration or a custom scale, hence the default and the null pointer.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                DAQmx_Val_Cfg_Default, minVal, maxVal, DAQmx_Val_Temp_TC, units,
                                nullptr,
                                {{DAQmx_AI_Temp_Units, units},
                                 {DAQmx_AI_Thrmcpl_Type, thermocoupleType},
                                 {DAQmx_AI_Thrmcpl_CJCSrc, cjcSource},
                                 {DAQmx_AI_Thrmcpl_CJCVal, cjcVal}});
}

// The call has no parameters for the RTD's A, B and C, so the same three are set for every
// rtdType. With r0 of 100 ohms the Callendar-Van Dusen equation gives 100 * (1 + 0.39083 -
// 0.005775) = 138.5055 ohms at 100 degrees Celsius, where C plays no part.
DAQMX_API int32 DAQmxCreateAIRTDChan(TaskHandle taskHandle, const char physicalChannel[],
                                     const char nameToAssignToChannel[], float64 minVal,
                                     float64 maxVal, int32 units, int32 rtdType,
                                     int32 resistanceConfig, int32 currentExcitSource,
                                     float64 currentExcitVal, float64 r0) {
    // The inner braces are the sensor's own settings, to which excitation() adds the current
    // source. DAQmx_Val_Current matters here: the same number taken as volts would describe a
    // different circuit.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                DAQmx_Val_Cfg_Default, minVal, maxVal, DAQmx_Val_Temp_RTD, units,
                                nullptr,
                                excitation(currentExcitSource, currentExcitVal, DAQmx_Val_Current,
                                           {{DAQmx_AI_Temp_Units, units},
                                            {DAQmx_AI_RTD_Type, rtdType},
                                            {DAQmx_AI_RTD_R0, r0},
                                            {DAQmx_AI_RTD_A, 3.9083e-3},
                                            {DAQmx_AI_RTD_B, -5.775e-7},
                                            {DAQmx_AI_RTD_C, -4.183e-12},
                                            {DAQmx_AI_Resistance_Cfg, resistanceConfig}}));
}

// a, b and c are the Steinhart-Hart coefficients, 1/T = a + b ln R + c (ln R)^3 with T in kelvins.
DAQMX_API int32 DAQmxCreateAIThrmstrChanIex(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 resistanceConfig,
                                            int32 currentExcitSource, float64 currentExcitVal,
                                            float64 a, float64 b, float64 c) {
    // A known current gives the thermistor's resistance straight from its voltage, so no reference
    // resistor is involved and R1 is set to 0. The voltage-excited variant below is the one that
    // takes it from the caller.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                DAQmx_Val_Cfg_Default, minVal, maxVal, DAQmx_Val_Temp_Thrmstr,
                                units, nullptr,
                                excitation(currentExcitSource, currentExcitVal, DAQmx_Val_Current,
                                           {{DAQmx_AI_Temp_Units, units},
                                            {DAQmx_AI_Thrmstr_A, a},
                                            {DAQmx_AI_Thrmstr_B, b},
                                            {DAQmx_AI_Thrmstr_C, c},
                                            {DAQmx_AI_Thrmstr_R1, 0.0},
                                            {DAQmx_AI_Resistance_Cfg, resistanceConfig}}));
}

// With a voltage source the current depends on the thermistor itself, so its resistance can be
// found only against the reference resistor r1 in series. At 2.5 V with r1 of 10000 ohms, a
// thermistor of 10000 ohms sees 1.25 V.
DAQMX_API int32 DAQmxCreateAIThrmstrChanVex(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 resistanceConfig,
                                            int32 voltageExcitSource, float64 voltageExcitVal,
                                            float64 a, float64 b, float64 c, float64 r1) {
    // Apart from R1 and the kind of excitation these settings match those of the current-excited
    // call, under the same measurement type; a change to one usually belongs in the other too.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                DAQmx_Val_Cfg_Default, minVal, maxVal, DAQmx_Val_Temp_Thrmstr,
                                units, nullptr,
                                excitation(voltageExcitSource, voltageExcitVal, DAQmx_Val_Voltage,
                                           {{DAQmx_AI_Temp_Units, units},
                                            {DAQmx_AI_Thrmstr_A, a},
                                            {DAQmx_AI_Thrmstr_B, b},
                                            {DAQmx_AI_Thrmstr_C, c},
                                            {DAQmx_AI_Thrmstr_R1, r1},
                                            {DAQmx_AI_Resistance_Cfg, resistanceConfig}}));
}

// Unlike the temperature calls, this one lets the caller choose the terminal configuration and
// name a custom scale, and passes both on.
DAQMX_API int32 DAQmxCreateAICurrentChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], int32 terminalConfig,
                                         float64 minVal, float64 maxVal, int32 units,
                                         int32 shuntResistorLoc, float64 extShuntResistorVal,
                                         const char customScaleName[]) {
    // shuntCurrent() settles the shunt's location, so DAQmx_Val_Default never reaches the sensor
    // from here.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                terminalConfig, minVal, maxVal, DAQmx_Val_Current, units,
                                customScaleName,
                                shuntCurrent(units, shuntResistorLoc, extShuntResistorVal));
}

// The resistance follows from the voltage the excitation current causes: 1 mA through 350 ohms
// gives 0.35 V. resistanceConfig says how many wires lead to the resistor.
DAQMX_API int32 DAQmxCreateAIResistanceChan(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 resistanceConfig,
                                            int32 currentExcitSource, float64 currentExcitVal,
                                            const char customScaleName[]) {
    return createSensorChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, DAQmx_Val_Resistance, units, customScaleName,
        excitation(
            currentExcitSource, currentExcitVal, DAQmx_Val_Current,
            {{DAQmx_AI_Resistance_Units, units}, {DAQmx_AI_Resistance_Cfg, resistanceConfig}}));
}

// A bridge read as a plain ratio, with no gage or physical scaling. The force, pressure and torque
// bridges further down go through createBridge() instead, because they need a scale type and its
// values.
DAQMX_API int32 DAQmxCreateAIBridgeChan(TaskHandle taskHandle, const char physicalChannel[],
                                        const char nameToAssignToChannel[], float64 minVal,
                                        float64 maxVal, int32 units, int32 bridgeConfig,
                                        int32 voltageExcitSource, float64 voltageExcitVal,
                                        float64 nominalBridgeResistance,
                                        const char customScaleName[]) {
    // The excitation is marked as a voltage because a bridge's output is proportional to it: 5 mV
    // at 2.5 V is a ratio of 2 mV/V.
    return createSensorChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, DAQmx_Val_Bridge, units, customScaleName,
        excitation(voltageExcitSource, voltageExcitVal, DAQmx_Val_Voltage,
                   {{DAQmx_AI_Bridge_Units, units},
                    {DAQmx_AI_Bridge_Cfg, bridgeConfig},
                    {DAQmx_AI_Bridge_NomResistance, nominalBridgeResistance}}));
}

// The gage's resistance and its voltage at rest are stored under the general bridge attributes, as
// a strain gage is measured as one or more arms of a bridge. Gage factor, Poisson ratio and
// configuration have attributes of their own.
DAQMX_API int32 DAQmxCreateAIStrainGageChan(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 strainConfig,
                                            int32 voltageExcitSource, float64 voltageExcitVal,
                                            float64 gageFactor, float64 initialBridgeVoltage,
                                            float64 nominalGageResistance, float64 poissonRatio,
                                            float64 leadWireResistance,
                                            const char customScaleName[]) {
    // initialBridgeVoltage is the bridge's output without strain, in volts, and not a ratio to the
    // excitation. Lead wire resistance is given in ohms.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                DAQmx_Val_Cfg_Default, minVal, maxVal, DAQmx_Val_Strain_Gage, units,
                                customScaleName,
                                excitation(voltageExcitSource, voltageExcitVal, DAQmx_Val_Voltage,
                                           {{DAQmx_AI_Strain_Units, units},
                                            {DAQmx_AI_StrainGage_Cfg, strainConfig},
                                            {DAQmx_AI_StrainGage_GageFactor, gageFactor},
                                            {DAQmx_AI_Bridge_InitialVoltage, initialBridgeVoltage},
                                            {DAQmx_AI_Bridge_NomResistance, nominalGageResistance},
                                            {DAQmx_AI_StrainGage_PoissonRatio, poissonRatio},
                                            {DAQmx_AI_Lead_Wire_Resistance, leadWireResistance}}));
}

// useExcitForScaling is a bool32, in which any nonzero value means true. It is reduced to exactly
// 1 or 0, so a caller passing 5 gets 1 stored.
DAQMX_API int32 DAQmxCreateAIVoltageChanWithExcit(
    TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],
    int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig,
    int32 voltageExcitSource, float64 voltageExcitVal, bool32 useExcitForScaling,
    const char customScaleName[]) {
    // The braces around the flag fix its type as uInt32, which sets it apart from the int32
    // entries beside it. The measurement type is the one for custom voltage with excitation, so
    // that the sensor and not a plain voltage channel is created.
    return createSensorChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, terminalConfig, minVal,
        maxVal, DAQmx_Val_Voltage_CustomWithExcitation, units, customScaleName,
        excitation(voltageExcitSource, voltageExcitVal, DAQmx_Val_Voltage,
                   {{DAQmx_AI_Voltage_Units, units},
                    {DAQmx_AI_Bridge_Cfg, bridgeConfig},
                    {DAQmx_AI_Excit_UseForScaling, uInt32{useExcitForScaling ? 1u : 0u}}}));
}

// The caller gives neither limits nor sensor parameters, so the limits are supplied here and the
// settings hold just the units. There is no excitation to add.
DAQMX_API int32 DAQmxCreateAITempBuiltInSensorChan(TaskHandle taskHandle,
                                                   const char physicalChannel[],
                                                   const char nameToAssignToChannel[],
                                                   int32 units) {
    // The limits the board's temperature stays within.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                DAQmx_Val_Cfg_Default, 0, 100, DAQmx_Val_Temp_BuiltInSensor, units,
                                nullptr, {{DAQmx_AI_Temp_Units, units}});
}

// minVal and maxVal limit the RMS value that is read, not the peaks of the signal: a sine of 10 V
// RMS peaks at about 14.1 V.
DAQMX_API int32 DAQmxCreateAIVoltageRMSChan(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[],
                                            int32 terminalConfig, float64 minVal, float64 maxVal,
                                            int32 units, const char customScaleName[]) {
    // The units go under the ordinary voltage attribute, the one DAQmxCreateAIVoltageChanWithExcit
    // uses too; only the measurement type marks the channel as RMS.
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                terminalConfig, minVal, maxVal, DAQmx_Val_Voltage_ACRMS, units,
                                customScaleName, {{DAQmx_AI_Voltage_Units, units}});
}

// The multimeter measures through its own shunt; an external one's value goes unused.
DAQMX_API int32 DAQmxCreateAICurrentRMSChan(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[],
                                            int32 terminalConfig, float64 minVal, float64 maxVal,
                                            int32 units, int32 shuntResistorLoc, float64,
                                            const char customScaleName[]) {
    // The default resolves to the internal shunt here but to an external one in shuntCurrent(),
    // which is why that helper cannot be used for this call.
    const int32 location =
        shuntResistorLoc == DAQmx_Val_Default ? DAQmx_Val_Internal : shuntResistorLoc;
    // The resistance entry is the constant from CurrentRms whatever the location, so the settings
    // have the same three keys as those of shuntCurrent().
    return createSensorChannels(__func__, taskHandle, physicalChannel, nameToAssignToChannel,
                                terminalConfig, minVal, maxVal, DAQmx_Val_Current_ACRMS, units,
                                customScaleName,
                                {{DAQmx_AI_Current_Units, units},
                                 {DAQmx_AI_CurrentShunt_Loc, location},
                                 {DAQmx_AI_CurrentShunt_Resistance, CurrentRms::kShuntOhms}});
}

namespace {

// What the create calls of every bridge of force, pressure or torque give.
struct BridgeCall {
    // The entry point's name. DAQMXSIM_BRIDGE_CALL fills these fields by position, so their order
    // has to match its list; many neighbours share a type, and a swapped pair would compile
    // without complaint.
    const char* function;
    // The measurement type, which also selects the attribute that takes units.
    int32 type;
    TaskHandle task;
    // Borrowed from the caller, like scaleName; nothing is copied, so a BridgeCall must not
    // outlive the entry point's call.
    const char *list, *names;
    // Limits of the reading, in units and not in physicalUnits.
    double min, max;
    int32 units, bridgeConfig, excitSource;
    // Excitation in volts, as createBridge() marks it as a voltage, and the bridge's nominal
    // resistance in ohms.
    double excitValue, resistance;
    // The units of the points, coefficients or tables that describe the scaling. They are separate
    // from units: a sensor specified in mV/V and pounds can still be read in newtons.
    int32 electricalUnits, physicalUnits;
    const char* scaleName;
};

// A count of 0 gives an empty vector without looking at the pointer, so null is accepted then.
// With a count above 0 the pointer goes through required(), which gets the parameter's name to
// report.
std::vector<double> values(const float64* array, uInt32 count, const char* parameter) {
    if (count == 0) return {};
    const float64* first = required(array, parameter);
    // Copies count elements, so the settings do not depend on the caller's array after the call.
    return {first, first + count};
}

// A bridge channel whose scale type's own settings `scaling` gives.
int32 createBridge(const BridgeCall& c, int32 scaleType, const std::function<Settings()>& scaling) {
    // Keeps c and scaling by reference. That holds because the temporary BridgeCall and the lambda
    // an entry point passes live until createBridge() returns, and make runs before that.
    return createSensorChannelsFrom(c.function, c.task, c.list, c.names, DAQmx_Val_Cfg_Default,
                                    c.min, c.max, c.type, c.units, c.scaleName, [&] {
                                        // Runs first, so a bad array ends the call here, and the
                                        // common entries below are written over the scaling's
                                        // should a key ever appear in both.
                                        Settings s = scaling();
                                        // Force, pressure and torque each keep their units under a
                                        // different attribute, so the key is derived from the
                                        // measurement type.
                                        s[ScaledBridge::unitsAttribute(c.type)] = c.units;
                                        s[DAQmx_AI_Bridge_Cfg] = c.bridgeConfig;
                                        s[DAQmx_AI_Bridge_NomResistance] = c.resistance;
                                        s[DAQmx_AI_Bridge_ElectricalUnits] = c.electricalUnits;
                                        s[DAQmx_AI_Bridge_PhysicalUnits] = c.physicalUnits;
                                        // Says which entries scaling() supplied: two points,
                                        // polynomial coefficients or a table. The constant and the
                                        // lambda have to be chosen together in the entry point.
                                        s[DAQmx_AI_Bridge_ScaleType] = scaleType;
                                        // Adds the excitation last and gives s away, which saves
                                        // copying the coefficient or table vectors.
                                        return excitation(c.excitSource, c.excitValue,
                                                          DAQmx_Val_Voltage, std::move(s));
                                    });
}

}  // namespace

// Picks up taskHandle, minVal, units and the rest by name from the function it is used in, so the
// parameters there must keep exactly these names. __func__ also expands in place: used directly in
// an entry point's body it gives the DAQmx name, while inside the lambda it would not.
#define DAQMXSIM_BRIDGE_CALL(type, electricalUnits, physicalUnits)                                 \
    BridgeCall {                                                                                   \
        __func__, type, taskHandle, physicalChannel, nameToAssignToChannel, minVal, maxVal, units, \
            bridgeConfig, voltageExcitSource, voltageExcitVal, nominalBridgeResistance,            \
            electricalUnits, physicalUnits, customScaleName                                        \
    }

// Each quantity's three scalings, the same but for the measurement type.
#define DAQMXSIM_SCALED_BRIDGE(Quantity, type)                                                     \
    DAQMX_API int32 DAQmxCreateAI##Quantity##BridgeTwoPointLinChan(                                \
        TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],   \
        float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, \
        float64 voltageExcitVal, float64 nominalBridgeResistance, float64 firstElectricalVal,      \
        float64 secondElectricalVal, int32 electricalUnits, float64 firstPhysicalVal,              \
        float64 secondPhysicalVal, int32 physicalUnits, const char customScaleName[]) {            \
        return createBridge(                                                                       \
            DAQMXSIM_BRIDGE_CALL(type, electricalUnits, physicalUnits), DAQmx_Val_TwoPointLinear,  \
            [&]() -> Settings {                                                                    \
                return {{DAQmx_AI_Bridge_TwoPointLin_First_ElectricalVal, firstElectricalVal},     \
                        {DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal, secondElectricalVal},   \
                        {DAQmx_AI_Bridge_TwoPointLin_First_PhysicalVal, firstPhysicalVal},         \
                        {DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal, secondPhysicalVal}};      \
            });                                                                                    \
    }                                                                                              \
    DAQMX_API int32 DAQmxCreateAI##Quantity##BridgePolynomialChan(                                 \
        TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],   \
        float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, \
        float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 forwardCoeffs[],   \
        uInt32 numForwardCoeffs, const float64 reverseCoeffs[], uInt32 numReverseCoeffs,           \
        int32 electricalUnits, int32 physicalUnits, const char customScaleName[]) {                \
        return createBridge(DAQMXSIM_BRIDGE_CALL(type, electricalUnits, physicalUnits),            \
                            DAQmx_Val_Polynomial, [&]() -> Settings {                              \
                                return {                                                           \
                                    {DAQmx_AI_Bridge_Poly_ForwardCoeff,                            \
                                     values(forwardCoeffs, numForwardCoeffs, "forwardCoeffs")},    \
                                    {DAQmx_AI_Bridge_Poly_ReverseCoeff,                            \
                                     values(reverseCoeffs, numReverseCoeffs, "reverseCoeffs")}};   \
                            });                                                                    \
    }                                                                                              \
    DAQMX_API int32 DAQmxCreateAI##Quantity##BridgeTableChan(                                      \
        TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],   \
        float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, \
        float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 electricalVals[],  \
        uInt32 numElectricalVals, int32 electricalUnits, const float64 physicalVals[],             \
        uInt32 numPhysicalVals, int32 physicalUnits, const char customScaleName[]) {               \
        return createBridge(DAQMXSIM_BRIDGE_CALL(type, electricalUnits, physicalUnits),            \
                            DAQmx_Val_Table, [&]() -> Settings {                                   \
                                return {                                                           \
                                    {DAQmx_AI_Bridge_Table_ElectricalVals,                         \
                                     values(electricalVals, numElectricalVals, "electricalVals")}, \
                                    {DAQmx_AI_Bridge_Table_PhysicalVals,                           \
                                     values(physicalVals, numPhysicalVals, "physicalVals")}};      \
                            });                                                                    \
    }

// Each line defines three entry points; Force gives DAQmxCreateAIForceBridgeTwoPointLinChan,
// DAQmxCreateAIForceBridgePolynomialChan and DAQmxCreateAIForceBridgeTableChan. Two points
// describe a line: with 0 mV/V at 0 and 2 mV/V at 100 pounds, 1 mV/V means 50 pounds. Coefficient
// and table arrays are read in the lambda, so a null one with a nonzero count fails inside the
// driver call under its parameter's name. The two counts of a pair are passed on separately and
// not compared here.
DAQMXSIM_SCALED_BRIDGE(Force, DAQmx_Val_Force_Bridge)
DAQMXSIM_SCALED_BRIDGE(Pressure, DAQmx_Val_Pressure_Bridge)
DAQMXSIM_SCALED_BRIDGE(Torque, DAQmx_Val_Torque_Bridge)
