/*
 * Tells the RMS measurement types from others and builds their two sensors, each handing its type,
 * units attribute and settings to AiSensor.
 */
#include "RmsSensors.h"

#include "AiChannel.h"

namespace daqmxsim {

bool isRms(int32 measurementType) {
    return measurementType == DAQmx_Val_Voltage_ACRMS || measurementType == DAQmx_Val_Current_ACRMS;
}

VoltageRms::VoltageRms(Settings settings)
    : AiSensor(DAQmx_Val_Voltage_ACRMS, DAQmx_AI_Voltage_Units, std::move(settings)) {}

CurrentRms::CurrentRms(Settings settings)
    : AiSensor(DAQmx_Val_Current_ACRMS, DAQmx_AI_Current_Units, std::move(settings)) {
    // The conversion uses the fixed kShuntOhms, so only the internal shunt is accepted.
    checkChoice("DAQmx_AI_CurrentShunt_Loc", choice(DAQmx_AI_CurrentShunt_Loc),
                {DAQmx_Val_Internal});
}

}  // namespace daqmxsim
