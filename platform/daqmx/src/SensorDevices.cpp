/*
 * Builds the models of the sensor modules from a few figures each and decides whether a model
 * takes a measurement type. The sensor list stored with each module here is the one that measures
 * searches; a model with an empty list is judged by its category instead.
 */
#include "SensorDevices.h"

#include <algorithm>

#include "DeviceCatalog.h"

namespace daqmxsim {

namespace {

DeviceModel sensorModule(const char* product, int32 category, int channels,
                         std::vector<VoltageRange> ranges, double rate,
                         std::vector<int32> sensors) {
    DeviceModel m;
    m.productType = product;
    m.category = category;
    m.ai.channels = channels;
    // Differential is the one terminal configuration these modules offer, with all their ranges
    // under it.
    m.ai.terminals = {{DAQmx_Val_Diff, std::move(ranges), 24}};
    m.ai.simultaneous = true;
    m.ai.maxSingleRate = rate;
    // Channels sample at the same time, so each gets the full rate: 4 channels at 100 give 400 in
    // all.
    m.ai.maxAggregateRate = rate * channels;
    m.ai.timebases = {100e6, 20e6, 100e3};
    m.ai.sensors = std::move(sensors);
    return m;
}

}  // namespace

std::vector<DeviceModel> sensorDeviceModels() {
    return {
        sensorModule("PXIe-4353", DAQmx_Val_SCExpress, 32, bipolar({0.078125}), 90,
                     {DAQmx_Val_Temp_TC}),
        sensorModule(
            "PXIe-4331", DAQmx_Val_SCExpress, 8, bipolar({0.025, 0.1, 0.25}), 102.4e3,
            {DAQmx_Val_Bridge, DAQmx_Val_Strain_Gage, DAQmx_Val_Voltage_CustomWithExcitation,
             DAQmx_Val_Force_Bridge, DAQmx_Val_Pressure_Bridge, DAQmx_Val_Torque_Bridge}),
        sensorModule("NI 9211", DAQmx_Val_CSeriesModule, 4, bipolar({0.08}), 14,
                     {DAQmx_Val_Temp_TC}),
        sensorModule("NI 9219", DAQmx_Val_CSeriesModule, 4, bipolar({0.125, 1, 4, 15, 60}), 100,
                     {DAQmx_Val_Temp_TC, DAQmx_Val_Temp_RTD, DAQmx_Val_Resistance,
                      DAQmx_Val_Current, DAQmx_Val_Bridge, DAQmx_Val_Strain_Gage,
                      DAQmx_Val_Force_Bridge, DAQmx_Val_Pressure_Bridge, DAQmx_Val_Torque_Bridge}),
    };
}

bool measures(const DeviceModel& model, int32 type) {
    const auto& listed = model.ai.sensors;
    // A list settles the matter whatever the category, so a module that lists only thermocouples
    // refuses every other type.
    if (!listed.empty()) return std::find(listed.begin(), listed.end(), type) != listed.end();
    const int32 c = model.category;
    const bool multifunction = c == DAQmx_Val_MSeriesDAQ || c == DAQmx_Val_XSeriesDAQ ||
                               c == DAQmx_Val_ESeriesDAQ || c == DAQmx_Val_BSeriesDAQ ||
                               c == DAQmx_Val_USBDAQ;
    // This names what is refused, not what is taken: a type missing from these four comparisons is
    // accepted by every multifunction category above.
    return multifunction && type != DAQmx_Val_Bridge && type != DAQmx_Val_Force_Bridge &&
           type != DAQmx_Val_Pressure_Bridge && type != DAQmx_Val_Torque_Bridge;
}

}  // namespace daqmxsim
