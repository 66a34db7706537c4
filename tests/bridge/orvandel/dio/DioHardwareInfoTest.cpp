// What a digital I/O object shows of its device: the ports of the product's INI section in
// "daqhwinfo", the identity and driver fields, and the two adaptor properties.
#include <string>
#include <tuple>
#include <vector>

#include "DioFixture.h"

namespace diotest {
namespace {

using daqengine::Value;

using DioHardwareInfo = DioTest;

// The line total is the sum over the ports: Dev2 has 32 + 8 + 8 = 48 and Dev3 has 8 + 4 = 12. A
// mask has one bit per line, so the 4 lines of Dev3's port 1 give 15.
TEST_F(DioHardwareInfo, ThePortsAreThoseOfTheProductsIniSection) {
    struct Product {
        const char* id;
        Value masks;
        Value directions;
        Value ids;
        int totalLines;
    };
    // A port of 32 lines has every bit of its 32-bit mask set: -1.
    const Product products[] = {
        {"Dev1", {255, 255, 255}, {2, 2, 2}, {0, 1, 2}, 24},
        {"Dev2", {-1, 255, 255}, {2, 2, 2}, {0, 1, 2}, 48},
        {"Dev3", {255, 15}, {2, 2}, {0, 1}, 12},
        {"Dev6", {255}, {2}, {0}, 8},
    };
    for (const auto& product : products) {
        DigitalIO dio("nidaqmx", product.id);
        EXPECT_EQ(dio.hardwareInfo("portlinemasks"), product.masks) << product.id;
        EXPECT_EQ(dio.hardwareInfo("portdirections"), product.directions) << product.id;
        EXPECT_EQ(dio.hardwareInfo("portids"), product.ids) << product.id;
        EXPECT_EQ(dio.hardwareInfo("totallines"), Value(product.totalLines)) << product.id;
        // The line configuration must hold one zero per port, so its expected length comes from
        // the port ids and not from a further column in the table.
        const std::size_t ports = product.ids.numbers().size();
        EXPECT_EQ(dio.hardwareInfo("portlineconfig"), Value(std::vector<double>(ports, 0.0)))
            << product.id;
    }
}

TEST_F(DioHardwareInfo, TheDeviceItsDriverAndItsAdaptorAreNamed) {
    // The device is opened as "dev3" but reports its id as "Dev3": the name is matched without
    // regard to case and shown as the system spells it.
    DigitalIO dio("nidaqmx", "dev3");
    const std::tuple<const char*, Value> fields[] = {
        {"adaptorname", Value("nidaqmx")},
        {"id", Value("Dev3")},
        {"devicename", Value("USB-6008")},
        {"vendordriverdescription", Value("National Instruments NIDAQmx driver")},
        {"vendordriverversion", Value("20.1")},
    };
    for (const auto& [name, value] : fields) EXPECT_EQ(dio.hardwareInfo(name), value) << name;
}

TEST_F(DioHardwareInfo, HasCachedTaskAndIsSimulatedAreReadOnlyFlags) {
    // Dev1 and Dev3 differ in the "simulated" entry of the fixture's system, so a flag stuck at
    // one value fails for one of them.
    for (const auto& [id, simulated] : {std::pair{"Dev1", false}, std::pair{"Dev3", true}}) {
        DigitalIO dio("nidaqmx", id);
        EXPECT_EQ(dio.get("IsSimulated").number() != 0, simulated) << id;
        // Nothing has been read or written yet, so no task can be cached.
        EXPECT_EQ(dio.get("HasCachedTask").number(), 0) << id;
        for (const char* name : {"HasCachedTask", "IsSimulated"})
            EXPECT_NE(engineError([&] { dio.set(name, 1); }), "") << id << " " << name;
    }
}

TEST_F(DioHardwareInfo, ADeviceWithoutDigitalIOOpensNone) {
    // The object is built inside the action because it is the constructor that must throw. If
    // opening succeeded, engineError would return an empty text, the search would give npos and
    // the case would fail.
    EXPECT_NE(engineError([] {
                  DigitalIO dio("nidaqmx", "Dev4");
              }).find("This device does not support the subsystem requested."),
              std::string::npos);
}

}  // namespace
}  // namespace diotest
