/*
 * Builds the table of device models by product type and looks models up in it. Each builder starts
 * from a default DeviceModel or from another builder's result and sets what differs, so an edit to
 * pcie6351 or pci6221 also reaches the models made from them. The table is filled at the first
 * lookup and not changed afterwards, which keeps the pointers from findDeviceModel valid. For a
 * product type that is not in it, unknownDeviceModel makes a generic model.
 */
#include "DeviceCatalog.h"

#include <map>

#include "SensorDevices.h"

namespace daqmxsim {

// Turns half widths into symmetric ranges in the given order: {5, 10} becomes -5..5 and -10..10.
std::vector<VoltageRange> bipolar(std::initializer_list<double> halfWidths) {
    std::vector<VoltageRange> ranges;
    for (double h : halfWidths) ranges.push_back({-h, h});
    return ranges;
}

namespace {

// For inputs whose ranges and resolution do not depend on the terminal configuration; each
// configuration gets its own copy of the ranges. Where they do depend on it, as in usb6008, the
// list is written out.
std::vector<TerminalModel> sameForAll(std::initializer_list<int32> configs,
                                      const std::vector<VoltageRange>& ranges, int resolution) {
    std::vector<TerminalModel> terminals;
    for (int32 c : configs) terminals.push_back({c, ranges, resolution});
    return terminals;
}

// Also the starting point of pcie6363 and pxie6368: whatever is set here holds for them unless
// they overwrite it.
DeviceModel pcie6351() {
    DeviceModel m;
    m.productType = "PCIe-6351";
    m.category = DAQmx_Val_XSeriesDAQ;
    m.ai.channels = 16;
    m.ai.pairOffset = 8;
    m.ai.terminals = sameForAll({DAQmx_Val_Diff, DAQmx_Val_RSE, DAQmx_Val_NRSE},
                                bipolar({0.1, 0.2, 0.5, 1, 2, 5, 10}), 16);
    m.ai.convertClock = true;
    m.ai.maxSingleRate = 1.25e6;
    // The total over the channels, which here is less than what a single channel may reach on its
    // own.
    m.ai.maxAggregateRate = 1e6;
    m.ai.timebases = {100e6, 20e6, 100e3};
    m.ai.analogTrigger = true;
    m.ai.triggerMustBeFirst = true;
    m.ao.channels = 2;
    m.ao.dacRanges = bipolar({5, 10});
    m.ao.maxRate = 2.86e6;
    m.ao.timebases = {100e6, 20e6, 100e3};
    m.ao.idleBehavior = true;
    m.ao.idleValues = {DAQmx_Val_ZeroVolts, DAQmx_Val_HighImpedance,
                       DAQmx_Val_MaintainExistingValue};
    // The underflow status is set per model: this one, pci6221, pci6733 and ni9263 each report a
    // different code.
    m.ao.underflowStatus = DAQmxErrorGenStoppedToPreventRegenOfOldSamples;
    m.portLines = {8, 8, 8};
    m.terminals = {16, 8, true, true, true, true};
    m.writeSpaceFullUntilStart = true;
    m.counters = 4;
    m.portClocked = true;
    m.digitalMaxRate = 10e6;
    m.watchdog = true;
    // Must come after the assignment of m.terminals above, which replaces the whole struct and
    // would put apfi back to its default.
    m.terminals.apfi = 2;
    m.ai.aoLoopbackChannels = true;
    return m;
}

DeviceModel pcie6363() {
    // Everything not named below is taken over, among it the aggregate input rate of 1 MS/s, the
    // input ranges, the pair offset of 8, the counters and the watchdog.
    DeviceModel m = pcie6351();
    m.productType = "PCIe-6363";
    m.ai.channels = 32;
    m.ai.maxSingleRate = 2e6;
    m.ao.channels = 4;
    m.portLines = {32, 8, 8};
    return m;
}

DeviceModel pci6221() {
    // pci6259 copies this whole model, while ni9205 and highVoltageInput copy its analog input
    // part. A change to the input settings must suit all of them.
    DeviceModel m;
    m.productType = "PCI-6221";
    m.category = DAQmx_Val_MSeriesDAQ;
    m.ai.channels = 16;
    m.ai.pairOffset = 8;
    m.ai.terminals =
        sameForAll({DAQmx_Val_Diff, DAQmx_Val_RSE, DAQmx_Val_NRSE}, bipolar({0.2, 1, 5, 10}), 16);
    m.ai.convertClock = true;
    m.ai.maxSingleRate = 250e3;
    m.ai.maxAggregateRate = 250e3;
    m.ai.timebases = {20e6, 100e3};
    m.ai.autoZeroModes = {DAQmx_Val_None, DAQmx_Val_Once, DAQmx_Val_EverySample};
    m.ao.channels = 2;
    m.ao.dacRanges = bipolar({10});
    m.ao.maxRate = 833e3;
    m.ao.timebases = {20e6, 100e3};
    m.ao.idleBehavior = true;
    m.ao.idleValues = {DAQmx_Val_ZeroVolts, DAQmx_Val_MaintainExistingValue};
    m.ao.underflowStatus = DAQmxErrorDACUnderflow;
    m.portLines = {8, 8, 8};
    m.counters = 2;
    m.counterTimebase = 80e6;
    m.portClocked = true;
    m.terminals = {16, 8, true, true, true, true};
    return m;
}

// Serves two products that differ in name, resolution and input rate. The differential resolution
// is passed separately because it is one bit higher than the single-ended one: 12 and 11, or 14
// and 13.
DeviceModel usb6008(const char* type, int diffBits, int seBits, double maxRate) {
    DeviceModel m;
    m.productType = type;
    m.category = DAQmx_Val_USBDAQ;
    m.ai.channels = 8;
    m.ai.pairOffset = 4;
    m.ai.terminals = {{DAQmx_Val_RSE, bipolar({10}), seBits},
                      {DAQmx_Val_Diff, bipolar({1, 1.25, 2, 2.5, 4, 5, 10, 20}), diffBits}};
    // One figure for both limits: a single channel may use the full rate, and several have to
    // divide it.
    m.ai.maxSingleRate = maxRate;
    m.ai.maxAggregateRate = maxRate;
    m.ai.timebases = {12e6};
    m.ao.channels = 2;
    // A range from 0 V up, which bipolar() cannot express.
    m.ao.dacRanges = {{0, 5}};
    m.ao.resolution = 12;
    m.ao.hardwareTiming = false;
    m.ao.maxRate = 150;
    m.portLines = {8, 4};
    m.counters = 1;
    m.counterTiming = false;
    m.terminals = {1, 0, false, false, false, false};
    return m;
}

DeviceModel pxi4472() {
    DeviceModel m;
    m.productType = "PXI-4472";
    m.category = DAQmx_Val_DynamicSignalAcquisition;
    m.ai.channels = 8;
    m.ai.terminals = {{DAQmx_Val_PseudoDiff, bipolar({10}), 24}};
    m.ai.simultaneous = true;
    m.ai.maxSingleRate = 102.4e3;
    // The inputs sample simultaneously, so the total is the channel rate times the channel count,
    // 819.2 kS/s. If the number of channels changes, this factor must change with it; the other
    // simultaneous models are written the same way.
    m.ai.maxAggregateRate = 8 * 102.4e3;
    m.ai.minRate = 1000;
    m.ai.ddsStepHigh = 190.7e-6;
    m.ai.ddsStepLow = 95.37e-6;
    m.ai.ddsSplit = 51.2e3;
    m.ai.couplings = {DAQmx_Val_AC, DAQmx_Val_DC};
    m.ai.analogTrigger = true;
    m.ai.onDemand = false;
    m.terminals = {0, 8, true, false, false, false};
    return m;
}

DeviceModel pci6143() {
    DeviceModel m;
    m.productType = "PCI-6143";
    m.category = DAQmx_Val_SSeriesDAQ;
    m.ai.channels = 8;
    m.ai.terminals = {{DAQmx_Val_Diff, bipolar({5}), 16}};
    m.ai.simultaneous = true;
    m.ai.maxSingleRate = 250e3;
    m.ai.maxAggregateRate = 8 * 250e3;
    m.ai.timebases = {20e6, 100e3};
    m.ai.analogTrigger = true;
    m.portLines = {8};
    m.terminals = {10, 8, true, true, false, true};
    return m;
}

DeviceModel cdaq9178() {
    // A chassis has no channels, lines or counters of its own here; cdaq9189 builds on this model.
    DeviceModel m;
    m.productType = "cDAQ-9178";
    m.category = DAQmx_Val_CompactDAQChassis;
    return m;
}

DeviceModel ni9215() {
    DeviceModel m;
    m.productType = "NI 9215";
    m.category = DAQmx_Val_CSeriesModule;
    m.ai.channels = 4;
    m.ai.terminals = {{DAQmx_Val_Diff, {{-10.4, 10.4}}, 16}};
    m.ai.simultaneous = true;
    m.ai.maxSingleRate = 100e3;
    m.ai.maxAggregateRate = 4 * 100e3;
    m.ai.timebases = {80e6, 20e6, 100e3};
    return m;
}

// Multiplexed like the M Series inputs, clocked by the chassis.
DeviceModel ni9205() {
    DeviceModel m;
    m.productType = "NI 9205";
    m.category = DAQmx_Val_CSeriesModule;
    // Copies the input part alone, so the outputs, lines and counters of the PCI-6221 do not come
    // along. The terminal configurations, ranges, convert clock and the 250 kS/s limits do.
    m.ai = pci6221().ai;
    m.ai.channels = 32;
    m.ai.timebases = {80e6, 20e6, 100e3};
    // The copied part brings three auto zero modes with it, which this module must not offer.
    m.ai.autoZeroModes.clear();
    return m;
}

// Not a product of the vendor's: a high-voltage input device whose ranges (±5, ±50, ±100 V)
// exercise an adaptor's rules for ranges wider than the hardware is rated for.
DeviceModel highVoltageInput() {
    DeviceModel m;
    m.productType = "HV-6100";
    m.category = DAQmx_Val_MSeriesDAQ;
    m.ai = pci6221().ai;
    // Replaces the copied ranges; the 16 channels, the rates and the auto zero modes stay as in
    // pci6221.
    m.ai.terminals =
        sameForAll({DAQmx_Val_Diff, DAQmx_Val_RSE, DAQmx_Val_NRSE}, bipolar({5, 50, 100}), 16);
    return m;
}

DeviceModel pci6733() {
    DeviceModel m;
    m.productType = "PCI-6733";
    m.category = DAQmx_Val_AOSeries;
    // The analog input part is left at its defaults, as this model describes an output device.
    m.ao.channels = 8;
    m.ao.dacRanges = bipolar({10});
    m.ao.maxRate = 1e6;
    m.ao.timebases = {20e6, 100e3};
    m.ao.idleBehavior = true;
    m.ao.underflowStatus = DAQmxErrorOnboardMemUnderflow;
    m.portLines = {8};
    m.terminals = {10, 8, true, true, false, true};
    return m;
}

DeviceModel ni9263() {
    DeviceModel m;
    m.productType = "NI 9263";
    m.category = DAQmx_Val_CSeriesModule;
    m.ao.channels = 4;
    m.ao.dacRanges = bipolar({10});
    m.ao.maxRate = 100e3;
    m.ao.timebases = {80e6, 20e6, 100e3};
    m.ao.underflowStatus = DAQmxErrorOnboardMemUnderflowVariant;
    return m;
}

// X Series with an ADC per channel: no convert clock, every channel differential.
DeviceModel pxie6368() {
    DeviceModel m = pcie6351();
    m.productType = "PXIe-6368";
    m.ai.channels = 16;
    // The pair offset, the convert clock and the rule about the first trigger channel come from
    // pcie6351 and have to be undone one by one for this input design.
    m.ai.pairOffset = 0;
    m.ai.terminals = sameForAll({DAQmx_Val_Diff}, bipolar({1, 2, 5, 10}), 16);
    m.ai.simultaneous = true;
    m.ai.convertClock = false;
    m.ai.maxSingleRate = 2e6;
    // Sixteen channels at 2 MS/s each make 32 MS/s, where the copied limit was 1 MS/s in total.
    m.ai.maxAggregateRate = 16 * 2e6;
    m.ai.triggerMustBeFirst = false;
    m.ao.channels = 4;
    m.ao.maxRate = 3.33e6;
    m.portLines = {32, 8, 8};
    return m;
}

DeviceModel pci6259() {
    // Keeps the timebases, the auto zero modes, the idle values, the underflow status and the two
    // counters of pci6221.
    DeviceModel m = pci6221();
    m.productType = "PCI-6259";
    m.ai.channels = 32;
    m.ai.terminals = sameForAll({DAQmx_Val_Diff, DAQmx_Val_RSE, DAQmx_Val_NRSE},
                                bipolar({0.1, 0.2, 0.5, 1, 2, 5, 10}), 16);
    m.ai.maxSingleRate = 1.25e6;
    m.ai.maxAggregateRate = 1e6;
    m.ai.analogTrigger = true;
    m.ao.channels = 4;
    m.ao.dacRanges = bipolar({5, 10});
    m.ao.maxRate = 2.86e6;
    m.portLines = {32, 8, 8};
    // Adds to the copied terminals and leaves their other fields alone; assigning a new list here
    // would mean repeating them all.
    m.terminals.apfi = 2;
    return m;
}

// Clocked digital I/O only: 32 lines in four ports, every port on the 10 MHz sample clock.
DeviceModel pcie6535() {
    DeviceModel m;
    m.productType = "PCIe-6535";
    m.category = DAQmx_Val_DigitalIO;
    m.handshaking = true;
    m.portLines = {8, 8, 8, 8};
    m.portClocked = true;
    m.digitalMaxRate = 10e6;
    m.terminals = {6, 8, true, true, false, true};
    return m;
}

// Eight isolated analog outputs of +-16 V, each with its own DAC.
DeviceModel pxie4322() {
    DeviceModel m;
    m.productType = "PXIe-4322";
    m.category = DAQmx_Val_AOSeries;
    m.ao.channels = 8;
    m.ao.dacRanges = bipolar({16});
    m.ao.maxRate = 250e3;
    m.ao.timebases = {100e6, 20e6, 100e3};
    m.terminals = {0, 8, true, true, false, true};
    return m;
}

// The Ethernet chassis, with a watchdog timer.
DeviceModel cdaq9189() {
    DeviceModel m = cdaq9178();
    m.productType = "cDAQ-9189";
    m.watchdog = true;
    return m;
}

// Eight single-ended inputs of +-10 V through one 12-bit converter.
DeviceModel ni9201() {
    DeviceModel m;
    m.productType = "NI 9201";
    m.category = DAQmx_Val_CSeriesModule;
    m.ai.channels = 8;
    m.ai.terminals = {{DAQmx_Val_RSE, bipolar({10}), 12}};
    m.ai.convertClock = true;
    m.ai.maxSingleRate = 500e3;
    // Equal to the single-channel rate because the inputs share one converter: eight channels get
    // at most 62.5 kS/s each.
    m.ai.maxAggregateRate = 500e3;
    m.ai.timebases = {80e6, 20e6, 100e3};
    return m;
}

// Eight lines, clocked through the chassis.
DeviceModel ni9401() {
    DeviceModel m;
    m.productType = "NI 9401";
    m.category = DAQmx_Val_CSeriesModule;
    m.portLines = {8};
    m.portClocked = true;
    m.digitalMaxRate = 10e6;
    return m;
}

// Eight sourcing output lines of 24 V.
DeviceModel ni9472() {
    DeviceModel m;
    m.productType = "NI 9472";
    m.category = DAQmx_Val_CSeriesModule;
    // Unlike in ni9401, portClocked and digitalMaxRate keep their defaults.
    m.portLines = {8};
    return m;
}

// Two differential inputs and two outputs of +-10 V at 200 kS/s, eight software-timed lines
// and one counter.
DeviceModel myDaq() {
    DeviceModel m;
    m.productType = "NI myDAQ";
    m.category = DAQmx_Val_NIELVIS;
    m.ai.channels = 2;
    m.ai.terminals = {{DAQmx_Val_Diff, bipolar({2, 10}), 16}};
    m.ai.simultaneous = true;
    m.ai.maxSingleRate = 200e3;
    m.ai.maxAggregateRate = 2 * 200e3;
    m.ai.timebases = {100e6, 20e6, 100e3};
    // Makes Device add a sampled channel for the multimeter after the regular inputs, so it is not
    // part of the channel count of 2.
    m.ai.dmm = true;
    m.ai.sensors = {DAQmx_Val_Voltage_ACRMS, DAQmx_Val_Current_ACRMS};
    m.ao.channels = 2;
    m.ao.dacRanges = bipolar({10});
    m.ao.maxRate = 200e3;
    m.ao.timebases = {100e6, 20e6, 100e3};
    m.portLines = {8};
    m.counters = 1;
    m.terminals = {3, 0, false, false, false, false};
    return m;
}

const std::map<std::string, DeviceModel>& catalogue() {
    // A static local is built once, at the first call, even when several threads get here
    // together. Filling it in a lambda lets the finished map be const.
    static const std::map<std::string, DeviceModel> models = [] {
        std::map<std::string, DeviceModel> m;
        for (DeviceModel d : {pcie6351(),
                              pcie6363(),
                              pci6221(),
                              usb6008("USB-6008", 12, 11, 10e3),
                              usb6008("USB-6009", 14, 13, 48e3),
                              pxi4472(),
                              pci6143(),
                              cdaq9178(),
                              ni9215(),
                              ni9205(),
                              pci6733(),
                              ni9263(),
                              highVoltageInput(),
                              pxie6368(),
                              pci6259(),
                              pcie6535(),
                              pxie4322(),
                              cdaq9189(),
                              ni9201(),
                              ni9401(),
                              ni9472(),
                              myDaq()})
            m.emplace(d.productType, d);
        // emplace does not overwrite, so a sensor model whose product type is already in the table
        // is dropped. The key is copied from d before the model is moved, because a pair builds
        // its first member first.
        for (DeviceModel& d : sensorDeviceModels()) m.emplace(d.productType, std::move(d));
        return m;
    }();
    return models;
}

}  // namespace

// The product type has to match exactly, including case and spaces, as in "NI 9215" against
// "PCI-6221". The table owns the model; callers get null if there is none.
const DeviceModel* findDeviceModel(const std::string& productType) {
    auto it = catalogue().find(productType);
    return it != catalogue().end() ? &it->second : nullptr;
}

// A modest general-purpose board under the requested name: 8 single-ended inputs, 2 outputs and
// one port of 8 lines. It is returned by value and not entered in the table, so findDeviceModel
// still answers null for that name.
DeviceModel unknownDeviceModel(const std::string& productType) {
    DeviceModel m;
    m.productType = productType;
    m.category = DAQmx_Val_Unknown;
    m.ai.channels = 8;
    m.ai.terminals = sameForAll({DAQmx_Val_RSE}, bipolar({1, 10}), 16);
    m.ai.maxSingleRate = 100e3;
    m.ai.maxAggregateRate = 100e3;
    m.ai.timebases = {20e6, 100e3};
    m.ao.channels = 2;
    m.ao.dacRanges = bipolar({10});
    m.ao.maxRate = 100e3;
    m.ao.timebases = {20e6, 100e3};
    m.portLines = {8};
    m.terminals = {8, 0, false, false, false, true};
    return m;
}

}  // namespace daqmxsim
