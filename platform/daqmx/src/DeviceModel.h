// What one kind of device can do: channels, ranges, rates, timing engines, terminals and which
// attributes exist. Built by the catalogue and never changed afterwards, so any thread may read
// it without a lock.
#pragma once

#include <string>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

struct VoltageRange {
    double low = 0;
    double high = 0;
    bool contains(double lowValue, double highValue) const {
        return low <= lowValue && highValue <= high;
    }
};

// The ranges and resolution an AI channel has in one terminal configuration.
struct TerminalModel {
    int32 config = DAQmx_Val_RSE;
    std::vector<VoltageRange> ranges;  // smallest first
    int resolution = 16;
};

struct AiModel {
    int channels = 0;
    // Differential pairs: ai x pairs with ai x + pairOffset; 0 when every channel is its own
    // differential input.
    int pairOffset = 0;
    std::vector<TerminalModel> terminals;
    bool simultaneous = false;
    bool convertClock = false;  // the AI convert clock attributes exist
    double maxSingleRate = 0;   // one channel
    double maxAggregateRate = 0;
    double minRate = 0;
    std::vector<double> timebases;  // largest first; empty: a DDS clock of ddsStep steps
    double ddsStepHigh = 0;
    double ddsStepLow = 0;
    double ddsSplit = 0;  // rates below this use ddsStepLow
    std::vector<int32> couplings{DAQmx_Val_DC};
    bool analogTrigger = false;
    bool triggerMustBeFirst = false;
    std::vector<int32> adcTimingModes;  // empty: attribute does not exist
    std::vector<int32> autoZeroModes;   // empty: attribute does not exist
    bool onDemand = true;
    // Internal channels "_ao0_vs_aognd", ...: each AO channel measured against AO ground. They
    // follow the regular channels: AI index channels + n.
    bool aoLoopbackChannels = false;
    // A multimeter input "dmm" after those, which measures only RMS volts and amperes.
    bool dmm = false;
    // Measurement types beyond voltage (DAQmx_Val_Temp_TC, ...); empty: those a multifunction
    // device of its category takes, see SensorDevices.h.
    std::vector<int32> sensors;

    bool differentialCapable(int channel) const {
        return pairOffset == 0 || channel % (2 * pairOffset) < pairOffset;
    }
    const TerminalModel* terminal(int32 config) const {
        for (const auto& t : terminals)
            if (t.config == config) return &t;
        return nullptr;
    }
};

struct AoModel {
    int channels = 0;
    std::vector<VoltageRange> dacRanges;  // smallest first
    int resolution = 16;
    bool hardwareTiming = true;
    double maxRate = 0;
    std::vector<double> timebases;
    bool idleBehavior = false;
    std::vector<int32> idleValues{DAQmx_Val_MaintainExistingValue};
    int32 underflowStatus = DAQmxErrorGenStoppedToPreventRegenOfOldSamples;
    bool onDemand = true;
};

struct TerminalsModel {
    int pfi = 0;
    int rtsi = 0;
    bool exportStartTrigger = false;
    bool exportSampleClock = false;
    bool exportConvertClock = false;
    bool externalSampleClock = false;
    int apfi = 0;  // analog trigger inputs APFI0, APFI1, ...
};

struct CalibrationDate {
    uInt32 year = 0;
    uInt32 month = 0;
    uInt32 day = 0;
    uInt32 hour = 0;
    uInt32 minute = 0;
};

// What the device's calibration storage holds. A simulated device keeps the dates it left the
// factory with and reads its temperature sensor as 0 degrees.
struct CalibrationModel {
    CalibrationDate selfCal{2009, 1, 1, 0, 0};
    CalibrationDate extCal{2009, 1, 1, 0, 0};
    double deviceTemp = 0;
    double selfCalTemp = 0;
    double extCalTemp = 0;
    uInt32 extCalIntervalMonths = 24;
    std::string userInfo;
    uInt32 userInfoMaxSize = 8;
};

struct DeviceModel {
    std::string productType;
    int32 category = DAQmx_Val_Unknown;
    AiModel ai;
    AoModel ao;
    std::vector<int> portLines;  // lines of port0, port1, ...
    TerminalsModel terminals;
    // Reports the whole buffer as free until the generation starts.
    bool writeSpaceFullUntilStart = false;
    int counters = 0;  // ctr0, ctr1, ...
    int counterBits = 32;
    double counterTimebase = 100e6;  // the fastest a counter counts
    bool counterTiming = true;       // false: the counters only count edges
    bool portClocked = false;        // port0 has a sample clock
    bool watchdog = false;           // a watchdog timer for the digital lines
    double digitalMaxRate = 0;       // of port0's onboard clock; 0: it takes an external one
    bool handshaking = false;        // digital tasks may handshake with a peripheral
    uInt32 productNum = 0;           // as a description gives them; 0: none given
    uInt32 serialNum = 0;
    CalibrationModel calibration;

    // Self-calibration belongs to the plug-in DAQ families.
    bool selfCalibrates() const {
        return category == DAQmx_Val_MSeriesDAQ || category == DAQmx_Val_XSeriesDAQ ||
               category == DAQmx_Val_ESeriesDAQ || category == DAQmx_Val_SSeriesDAQ ||
               category == DAQmx_Val_DynamicSignalAcquisition;
    }
};

}  // namespace daqmxsim
