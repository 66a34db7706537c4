// Power-up states: AO channels' kept across device resets, checked against the device's DAC
// ranges, digital lines' states and pull resistors by line or whole port, and a list with one
// refused state keeps none.
#include <functional>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

class PowerUpTest : public DaqmxTest {};

struct States {
    double values[2] = {9, 9};
    int32 types[2] = {9, 9};
};

States powerUpStates(const char* channels) {
    States s;
    uInt32 size = 2;
    EXPECT_EQ(DAQmxGetAnalogPowerUpStatesWithOutputType(channels, s.values, s.types, &size), 0)
        << extendedError();
    EXPECT_EQ(size, 2u);
    return s;
}

TEST_F(PowerUpTest, StatesAreKeptAcrossResetsAndRefusedWhole) {
    States before = powerUpStates("Dev1/ao0:1");
    EXPECT_EQ(before.values[0], 0.0);
    EXPECT_EQ(before.types[1], 2);  // high impedance until set

    const double values[] = {-2.5, 0.0};
    const int32 types[] = {0, 2};
    ASSERT_EQ(DAQmxSetAnalogPowerUpStatesWithOutputType("Dev1/ao0:1", values, types, 2), 0)
        << extendedError();
    ASSERT_EQ(DAQmxResetDevice("Dev1"), 0);
    States after = powerUpStates("Dev1/ao0:1");
    EXPECT_EQ(after.values[0], -2.5);
    EXPECT_EQ(after.types[0], 0);
    EXPECT_EQ(after.types[1], 2);

    const double tooHigh[] = {1.0, 20.0};
    const int32 voltage[] = {0, 0};
    EXPECT_EQ(DAQmxSetAnalogPowerUpStatesWithOutputType("Dev1/ao0:1", tooHigh, voltage, 2),
              DAQmxErrorInvalidAttributeValue);
    const std::string text = extendedError();
    EXPECT_NE(text.find("Requested Value: 20.0"), std::string::npos) << text;
    EXPECT_NE(text.find("Dev1/ao1"), std::string::npos) << text;
    EXPECT_EQ(powerUpStates("Dev1/ao0:1").values[0], -2.5);  // the first state was not taken either

    EXPECT_EQ(DAQmxSetAnalogPowerUpStatesWithOutputType("Dev1/ai0", values, types, 1),
              DAQmxErrorPhysicalChanDoesNotExist);
    EXPECT_EQ(DAQmxSetAnalogPowerUpStatesWithOutputType("Dev1/ao0:1", values, types, 1),
              DAQmxErrorMismatchedInputArraySizes);
}

// Dev1's port 0 has 8 lines, port 1 and 2 have 8 each.
TEST_F(PowerUpTest, DigitalStatesAreKeptPerLineAndRefusedWhole) {
    int32 line0 = 0, line7 = 0, other = 0;
    ASSERT_EQ(DAQmxGetDigitalPowerUpStates("Dev1", "Dev1/port0/line0", &line0, "Dev1/port1/line2",
                                           &other, nullptr),
              0)
        << extendedError();
    EXPECT_EQ(line0, DAQmx_Val_Tristate);
    EXPECT_EQ(other, DAQmx_Val_Tristate);

    // A whole port, then one of its lines on its own, and another port's lines.
    ASSERT_EQ(
        DAQmxSetDigitalPowerUpStates("Dev1", "Dev1/port0", DAQmx_Val_Low, "Dev1/port0/line7",
                                     DAQmx_Val_High, "Dev1/port1/line0:3", DAQmx_Val_High, nullptr),
        0)
        << extendedError();
    ASSERT_EQ(DAQmxResetDevice("Dev1"), 0);
    ASSERT_EQ(DAQmxGetDigitalPowerUpStates("Dev1", "Dev1/port0/line0", &line0, "Dev1/port0/line7",
                                           &line7, "Dev1/port1/line3", &other, nullptr),
              0);
    EXPECT_EQ(line0, DAQmx_Val_Low);
    EXPECT_EQ(line7, DAQmx_Val_High);
    EXPECT_EQ(other, DAQmx_Val_High);

    // The pull resistors are kept apart from the states.
    int32 pull = 0;
    ASSERT_EQ(
        DAQmxSetDigitalPullUpPullDownStates("Dev1", "Dev1/port2/line1", DAQmx_Val_PullUp, nullptr),
        0)
        << extendedError();
    ASSERT_EQ(DAQmxGetDigitalPullUpPullDownStates("Dev1", "Dev1/port2/line1", &pull,
                                                  "Dev1/port2/line0", &other, nullptr),
              0);
    EXPECT_EQ(pull, DAQmx_Val_PullUp);
    EXPECT_EQ(other, DAQmx_Val_PullDown);

    // One refused pair keeps none of the list, and names what it refused.
    struct Case {
        const char* what;
        std::function<int32()> call;
        int32 status;
        const char* named;
    } cases[] = {
        {"a state no line takes",
         [] {
             return DAQmxSetDigitalPowerUpStates("Dev1", "Dev1/port0/line0", DAQmx_Val_Tristate,
                                                 "Dev1/port0/line7", 12345, nullptr);
         },
         DAQmxErrorInvalidAttributeValue, "Requested Value: 12345"},
        {"a line beyond the port",
         [] {
             return DAQmxSetDigitalPowerUpStates("Dev1", "Dev1/port0/line0", DAQmx_Val_Tristate,
                                                 "Dev1/port0/line8", DAQmx_Val_Low, nullptr);
         },
         DAQmxErrorPhysicalChanDoesNotExist, "Dev1/port0/line8"},
        {"another device's line",
         [] {
             return DAQmxSetDigitalPowerUpStates("Dev1", "Dev1/port0/line0", DAQmx_Val_Tristate,
                                                 "Dev2/port0/line0", DAQmx_Val_Low, nullptr);
         },
         DAQmxErrorPhysicalChanDoesNotExist, "Dev2/port0/line0"},
        {"an analog channel",
         [] {
             return DAQmxSetDigitalPullUpPullDownStates("Dev1", "Dev1/port0/line0",
                                                        DAQmx_Val_PullUp, "Dev1/ai0",
                                                        DAQmx_Val_PullUp, nullptr);
         },
         DAQmxErrorPhysicalChanDoesNotExist, "Dev1/ai0"},
        {"a device there is none of",
         [] { return DAQmxSetDigitalPowerUpStates("Dev9", "Dev9/port0", DAQmx_Val_Low, nullptr); },
         DAQmxErrorInvalidDeviceID, "Dev9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.status);
        EXPECT_NE(extendedError().find(c.named), std::string::npos) << extendedError();
        ASSERT_EQ(DAQmxGetDigitalPowerUpStates("Dev1", "Dev1/port0/line0", &line0, nullptr), 0);
        ASSERT_EQ(DAQmxGetDigitalPullUpPullDownStates("Dev1", "Dev1/port0/line0", &pull, nullptr),
                  0);
        EXPECT_EQ(line0, DAQmx_Val_Low);
        EXPECT_EQ(pull, DAQmx_Val_PullDown);
    }
}

}  // namespace
