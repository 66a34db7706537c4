/*
 * Builds the setting the analog output tests share: a simulated system, one device in use, and a
 * subsystem object on it that reports to the fixture's engine. The constructor loads the system
 * and selects the X Series device; a test may switch with useDevice before it adds channels,
 * queues data and starts. Helpers then read the result from the engine's events or from the
 * simulator.
 */
#include "AnalogOutputFixture.h"

#include <stdexcept>

#include "daqmxsim/Simulator.h"
#include "kit/AdaptorException.h"
#include "support/SimulatedSystem.h"

namespace nidaqmxtest {

// Name and product type must match an entry in the system that loadSystem describes.
const OutputDevice xSeries{"Dev1", "PCIe-6351", DAQmx_Val_XSeriesDAQ};
const OutputDevice mSeries{"Dev2", "PCI-6221", DAQmx_Val_MSeriesDAQ};
const OutputDevice aoSeries{"Dev6", "PCI-6733", DAQmx_Val_AOSeries};
const OutputDevice cSeries{"cDAQ1Mod1", "NI 9263", DAQmx_Val_CSeriesModule};
const OutputDevice usbDevice{"Dev3", "USB-6008", DAQmx_Val_USBDAQ};

AnalogOutputTest::AnalogOutputTest() {
    loadSystem();
    useDevice(xSeries);
}

AnalogOutputTest::~AnalogOutputTest() {
    closeSubsystem();
    // Faults live in the simulator, not in the fixture, so one left armed would reach the next
    // test.
    DAQmxSimClearFaults();
}

void AnalogOutputTest::loadSystem(const std::string& clockMode) {
    // Qualified because the member function hides the free one of the same name. `clockMode` is
    // pasted into the JSON unescaped, so it must be a plain word.
    nidaqmxtest::loadSystem(
        R"({"devices":[{"name":"Dev1","productType":"PCIe-6351"},)"
        R"({"name":"Dev2","productType":"PCI-6221"},{"name":"Dev3","productType":"USB-6008"},)"
        R"({"name":"Dev6","productType":"PCI-6733"},{"name":"cDAQ1","productType":"cDAQ-9178"},)"
        R"({"name":"cDAQ1Mod1","productType":"NI 9263"}],)"
        R"("wiring":[{"from":"Dev1/ao0","to":"Dev1/ai0"}],"clock":{"mode":")" +
        clockMode + R"("}})");
}

void AnalogOutputTest::closeSubsystem() {
    // Does nothing when no object exists. A test may have closed `ao` itself, so close() has to
    // bear a second call.
    if (ao) {
        ao->close();
        ao.reset();
    }
}

void AnalogOutputTest::useDevice(const OutputDevice& output, std::vector<double> maxRates) {
    // The old object holds a plain pointer to the device, so it must be gone before the device is
    // replaced. Channels already in the engine stay there.
    closeSubsystem();
    device = std::make_unique<nidaqmxadaptor::mxDevice>(output.name, output.productType);
    device->productCategory = output.category;
    ao = std::make_unique<nidaqmxadaptor::NidaqmxAnalogOutput>(&engine, device.get(),
                                                               std::move(maxRates));
}

daqkit::IAOChannel& AnalogOutputTest::addChannel(int hwChannel, daqkit::Range range,
                                                 double defaultValue) {
    return engine.addChannel(*ao, hwChannel, range, defaultValue);
}

std::vector<double> AnalogOutputTest::ramp(int scans) {
    const int channels = engine.getNumberOfChannels();
    std::vector<double> data;
    for (int i = 0; i < scans; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Scans are interleaved: with two channels the data begins 0.001, 0.101, 0.002, 0.102.
            // Channels must be added first, as with none the result is empty.
            data.push_back((i + 1) / 1000.0 + c / 10.0);
        }
    }
    return data;
}

void AnalogOutputTest::queue(const std::vector<double>& data, int buffers) {
    engine.makeBuffers(buffers);
    engine.putData(data);
}

void AnalogOutputTest::startAndTrigger() {
    ao->start();
    ao->trigger();
}

bool AnalogOutputTest::waitForStop(std::size_t count) {
    return engine.waitFor(daqtest::EngineEvent::Kind::stop, count);
}

double AnalogOutputTest::outputNow(int hwChannel) const {
    const std::string name = std::string(device->name) + "/ao" + std::to_string(hwChannel);
    float64 value = 0.0;
    // A negative status is a driver error; throwing keeps it from being taken for an output of 0
    // V.
    if (DAQmxSimGetAOValue(name.c_str(), &value) < 0) {
        throw std::runtime_error("simulator: no value for " + name);
    }
    return value;
}

}  // namespace nidaqmxtest
