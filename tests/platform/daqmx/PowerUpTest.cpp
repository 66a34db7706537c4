// AO power-up states: kept per channel across device resets, checked against the device's DAC
// ranges, and a list with one refused state keeps none.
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

}  // namespace
