// What the digital I/O cases share: orvandel.so registered with the engine, and before each case
// the same simulated devices loaded anew (every port at 0, no task, no fault), with Dev1's port1
// wired to its port2 so that what port1 drives is what port2 reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EngineErrorText.h"
#include "OrvandelTestSupport.h"
#include "com/ComBstr.h"
#include "com/ComVariant.h"
#include "daqmxsim/Simulator.h"
#include "engine/AcqObject.h"
#include "engine/Adaptor.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"

namespace diotest {

using daqengine::DigitalIO;
using Direction = daqengine::DigitalIO::Direction;

inline constexpr const char* wiredSystem = R"({
    "devices": [
        {"name": "Dev1", "productType": "PCIe-6351"},
        {"name": "Dev2", "productType": "PCIe-6363"},
        {"name": "Dev3", "productType": "USB-6008", "simulated": true},
        {"name": "Dev4", "productType": "PXI-4472"},
        {"name": "Dev6", "productType": "PCI-6143"}],
    "wiring": [{"from": "Dev1/port1", "to": "Dev1/port2"}]})";

class DioTest : public orvandeltest::OrvandelTest {
  protected:
    void SetUp() override { orvandeltest::useSystem(wiredSystem); }
    void TearDown() override { DAQmxSimClearFaults(); }

    // Lines 0 to count - 1.
    static std::vector<long> lines(long count) {
        std::vector<long> all;
        for (long i = 0; i < count; ++i) all.push_back(i);
        return all;
    }
    // Positions first to first + count - 1.
    static std::vector<std::size_t> positions(std::size_t first, std::size_t count) {
        std::vector<std::size_t> all;
        for (std::size_t i = 0; i < count; ++i) all.push_back(first + i);
        return all;
    }
    static std::vector<bool> bitsOf(std::uint32_t value, int count) {
        std::vector<bool> bits;
        for (int i = 0; i < count; ++i) bits.push_back(((value >> i) & 1u) != 0);
        return bits;
    }
    // What the simulated device drives on the port ("Dev1/port1").
    static std::uint32_t drivenPort(const char* port) {
        std::uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(DAQmxSimGetDOPort(port, &value), 0) << port;
        return value;
    }
    static bool hasCachedTask(const DigitalIO& dio) {
        return dio.get("HasCachedTask").number() != 0;
    }

    // The EngineError text of what throws, or "" when nothing throws.
    static std::string engineError(const std::function<void()>& action) {
        return daqtest::engineErrorText(action);
    }

    static IvxDIO& dioOf(DigitalIO& dio) { return *dio.engineObject().device().dio(); }
    static IvxDevice& deviceOf(DigitalIO& dio) { return *dio.engineObject().device().device(); }
    // The adaptor's text for the HRESULT of a failed call, as the engine would fetch it.
    static std::string translated(const DigitalIO& dio, HRESULT hr) {
        return dio.adaptor().errorText(hr);
    }
};

}  // namespace diotest
