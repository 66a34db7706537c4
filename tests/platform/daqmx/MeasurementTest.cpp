// Measurements other than volts: each type against its physical signal, thermocouple EMFs
// against the reference tables, sensor attributes, and settings that are refused.
#include <functional>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

// Puts a physical quantity on a simulated input, creates a channel for a sensor type and checks
// that a read gives the quantity back. The signal is stated in the units the channel is created
// with, such as degrees, amperes or strain, and the channel's sensor settings decide how the
// reading is scaled. The system loaded in SetUp has a multifunction device, a thermocouple module
// and a bridge module, and the channel names in the tests depend on it. Tests of refusals check
// the status, the item named in the extended error and that the task still has no channels.
class MeasurementTest : public DaqmxTest {
  protected:
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(R"({"devices": [
            {"name": "Dev1", "productType": "PCIe-6363"},
            {"name": "TC1", "productType": "PXIe-4353"},
            {"name": "BR1", "productType": "PXIe-4331"}]})");
    }
    // Reads without an explicit start, and a later call on the same task sees a signal or setting
    // changed in between; several tests rely on that. A failure is recorded without ending the
    // test, since a function that returns a value cannot use ASSERT_EQ.
    static double readOne(TaskHandle task) {
        double value = 0;
        EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 1.0, &value, nullptr), 0) << extendedError();
        return value;
    }
    // Starts at 99 so that a getter which writes nothing cannot pass for the 0 channels the
    // callers expect.
    static uInt32 channels(TaskHandle task) {
        uInt32 n = 99;
        EXPECT_EQ(DAQmxGetTaskAttribute(task, DAQmx_Task_NumChans, &n), 0);
        return n;
    }
};

// The signal is the quantity; the read gives it back within what one code of the device is
// worth in that quantity (`resolution`).
TEST_F(MeasurementTest, EachTypeReadsItsPhysicalSignal) {
    struct Case {
        const char* what;
        const char* channel;
        double signal, resolution;
        // A plain function pointer, so the lambdas below cannot capture; the arrays they need are
        // declared inside them.
        int32 (*create)(TaskHandle, const char*);
    } cases[] = {
        {"K thermocouple at 100 C", "TC1/ai0", 100.0, 1e-3,
         [](TaskHandle t, const char* ch) {
             // The 25 is the cold junction's temperature, in the channel's units.
             return DAQmxCreateAIThrmcplChan(t, ch, "", 0, 200, DAQmx_Val_DegC, DAQmx_Val_K_Type_TC,
                                             DAQmx_Val_ConstVal, 25, "");
         }},
        {"J thermocouple at 300 F, built-in junction", "TC1/ai1", 300.0, 1e-3,
         [](TaskHandle t, const char* ch) {
             // Signal, limits and reading are all in Fahrenheit here. With the built-in junction
             // the 0 after it is not used.
             return DAQmxCreateAIThrmcplChan(t, ch, "", 0, 500, DAQmx_Val_DegF, DAQmx_Val_J_Type_TC,
                                             DAQmx_Val_BuiltIn, 0, "");
         }},
        {"B thermocouple at 1200 C", "TC1/ai2", 1200.0, 1e-2,
         [](TaskHandle t, const char* ch) {
             // Type B gives fewer microvolts per degree than K or J, so the same voltage step is
             // worth more degrees and the tolerance is ten times wider.
             return DAQmxCreateAIThrmcplChan(t, ch, "", 500, 1700, DAQmx_Val_DegC,
                                             DAQmx_Val_B_Type_TC, DAQmx_Val_ConstVal, 25, "");
         }},
        {"current of 12 mA through 249 ohms", "Dev1/ai0", 0.012, 20.0 / 65536 / 249,
         [](TaskHandle t, const char* ch) {
             // 12 mA through the 249 ohm shunt drop 2.988 V. The tolerance is one code of a 20 V
             // span, 305 uV, which over 249 ohms is about 1.2 uA.
             return DAQmxCreateAICurrentChan(t, ch, "", DAQmx_Val_Cfg_Default, -0.02, 0.02,
                                             DAQmx_Val_Amps, DAQmx_Val_Default, 249.0, "");
         }},
        {"resistance of 1 kilohm at 1 mA", "Dev1/ai1", 1000.0, 4.0 / 65536 / 1e-3,
         [](TaskHandle t, const char* ch) {
             // 1 kilohm at 1 mA gives 1 V, and the 2000 ohm limit 2 V. One code of a 4 V span is
             // 61 uV, or 0.061 ohm.
             return DAQmxCreateAIResistanceChan(t, ch, "", 0, 2000, DAQmx_Val_Ohms, DAQmx_Val_4Wire,
                                                DAQmx_Val_External, 1e-3, "");
         }},
        {"thermistor at 25 C", "Dev1/ai2", 25.0, 0.01,
         [](TaskHandle t, const char* ch) {
             // 1e-4 is the excitation current in amperes and the last three numbers are the
             // Steinhart-Hart coefficients. At 5000 ohms, whose logarithm is 8.517, they give 1/T
             // = 3.354e-3, which is 298.15 K or 25 C; the sensor then drops 0.5 V.
             return DAQmxCreateAIThrmstrChanIex(t, ch, "", 0, 50, DAQmx_Val_DegC, DAQmx_Val_2Wire,
                                                DAQmx_Val_External, 1e-4, 1.295361e-3, 2.343159e-4,
                                                1.018703e-7);
         }},
        {"full bridge at 500 microstrain", "BR1/ai0", 500e-6, 1e-9,
         [](TaskHandle t, const char* ch) {
             // After the 2.5 V of excitation comes the gage factor. With four active gages the
             // bridge ratio has the size 2.0 * 500e-6 = 1 mV/V, so 2.5 mV at the input.
             return DAQmxCreateAIStrainGageChan(t, ch, "", -1e-3, 1e-3, DAQmx_Val_Strain,
                                                DAQmx_Val_FullBridgeI, DAQmx_Val_Internal, 2.5, 2.0,
                                                0, 350, 0.3, 0, "");
         }},
        {"quarter bridge at -800 microstrain", "BR1/ai1", -800e-6, 1e-9,
         [](TaskHandle t, const char* ch) {
             // One active gage gives about a quarter of that effect, 2.1 * 800e-6 / 4 = 0.42 mV/V,
             // and the exact relation is not linear in the strain.
             return DAQmxCreateAIStrainGageChan(t, ch, "", -1e-3, 1e-3, DAQmx_Val_Strain,
                                                DAQmx_Val_QuarterBridgeI, DAQmx_Val_Internal, 2.5,
                                                2.1, 0, 350, 0.3, 0, "");
         }},
        {"bridge at 1.5 mV/V", "BR1/ai2", 1.5, 1e-5,
         [](TaskHandle t, const char* ch) {
             return DAQmxCreateAIBridgeChan(t, ch, "", -2, 2, DAQmx_Val_mVoltsPerVolt,
                                            DAQmx_Val_FullBridge, DAQmx_Val_Internal, 2.5, 350, "");
         }},
        {"force bridge of two points at 50 lb", "BR1/ai3", 50.0, 1e-3,
         [](TaskHandle t, const char* ch) {
             // The electrical points 0 and 2 mV/V stand for 0 and 100 lb, so 50 lb is 1 mV/V.
             return DAQmxCreateAIForceBridgeTwoPointLinChan(
                 t, ch, "", -100, 100, DAQmx_Val_Pounds, DAQmx_Val_FullBridge, DAQmx_Val_Internal,
                 2.5, 350, 0, 2, DAQmx_Val_mVoltsPerVolt, 0, 100, DAQmx_Val_Pounds, "");
         }},
        {"pressure bridge of a polynomial at 15 psi", "BR1/ai4", 15.0, 1e-3,
         [](TaskHandle t, const char* ch) {
             // Forward turns mV/V into psi and reverse turns psi into mV/V: 15 psi * 0.1 = 1.5
             // mV/V, and 1.5 * 10 = 15 psi. The two must be inverses of each other or the reading
             // would not match the signal.
             const double forward[] = {0, 10}, reverse[] = {0, 0.1};
             return DAQmxCreateAIPressureBridgePolynomialChan(
                 t, ch, "", 0, 20, DAQmx_Val_PoundsPerSquareInch, DAQmx_Val_FullBridge,
                 DAQmx_Val_Internal, 2.5, 350, forward, 2, reverse, 2, DAQmx_Val_mVoltsPerVolt,
                 DAQmx_Val_PoundsPerSquareInch, "");
         }},
        {"torque bridge of a table at 30 N m, between its rows", "BR1/ai5", 30.0, 1e-3,
         [](TaskHandle t, const char* ch) {
             // The slope differs from row to row. 30 N m lies between 25 and 40, a third of the
             // way, so it is 1.333 mV/V.
             const double electrical[] = {-2, 0, 1, 2}, physical[] = {-40, 0, 25, 40};
             return DAQmxCreateAITorqueBridgeTableChan(
                 t, ch, "", -40, 40, DAQmx_Val_NewtonMeters, DAQmx_Val_HalfBridge,
                 DAQmx_Val_Internal, 2.5, 350, electrical, 4, DAQmx_Val_mVoltsPerVolt, physical, 4,
                 DAQmx_Val_NewtonMeters, "");
         }},
        {"voltage of 0.8 V per volt of excitation", "Dev1/ai3", 0.8, 10.0 / 65536 / 2.5,
         [](TaskHandle t, const char* ch) {
             // The true makes the reading a ratio to the excitation: 0.8 at 2.5 V is 2 V at the
             // input. One code of a 10 V span, 153 uV, is then worth 61 uV per volt.
             return DAQmxCreateAIVoltageChanWithExcit(t, ch, "", DAQmx_Val_Cfg_Default, 0, 1,
                                                      DAQmx_Val_Volts, DAQmx_Val_NoBridge,
                                                      DAQmx_Val_External, 2.5, true, "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // std::to_string writes six decimals, which is enough for 500e-6 as 0.000500. A signal
        // that needs finer digits would reach the channel rounded.
        const std::string signal = R"({"type": "dc", "value": )" + std::to_string(c.signal) + "}";
        setSignal(c.channel, signal.c_str());
        Task task;
        ASSERT_EQ(c.create(task, c.channel), 0) << extendedError();
        EXPECT_NEAR(readOne(task), c.signal, c.resolution);
    }
}

TEST_F(MeasurementTest, RtdReadsATableOfTemperatures) {
    Task task;
    // 100 is the resistance at 0 C. At the 450 C limit a Pt3851 has about 264 ohms, 0.264 V at 1
    // mA.
    ASSERT_EQ(
        DAQmxCreateAIRTDChan(task, "Dev1/ai0", "rtd", -100, 450, DAQmx_Val_DegC, DAQmx_Val_Pt3851,
                             DAQmx_Val_3Wire, DAQmx_Val_External, 1e-3, 100),
        0)
        << extendedError();
    // Pt100 at 1 mA on the +-0.5 V range: 15 uV a code, 0.04 C.
    for (double t : {-80.0, 0.0, 25.0, 100.0, 420.0}) {
        // Each temperature goes to the same task. -80 C covers the part below 0 C, where the
        // Callendar-Van Dusen equation has an extra term.
        const std::string signal = R"({"type": "dc", "value": )" + std::to_string(t) + "}";
        setSignal("Dev1/ai0", signal.c_str());
        EXPECT_NEAR(readOne(task), t, 0.05) << t;
    }
}

// The raw code's volts are the reference tables' EMF at the junction, less the cold
// junction's (0 C here): K, J, T, E, N, R, S at 100 C and B at 1000 C.
TEST_F(MeasurementTest, ThermocoupleVoltsMatchTheReferenceTables) {
    struct Case {
        int32 type;
        // With the cold junction at 0 C nothing is subtracted, so these are the table's figures as
        // printed.
        double celsius, millivolts;
    } cases[] = {
        {DAQmx_Val_K_Type_TC, 100, 4.096},   {DAQmx_Val_J_Type_TC, 100, 5.269},
        {DAQmx_Val_T_Type_TC, 100, 4.279},   {DAQmx_Val_E_Type_TC, 100, 6.319},
        {DAQmx_Val_N_Type_TC, 100, 2.774},   {DAQmx_Val_R_Type_TC, 100, 0.647},
        {DAQmx_Val_S_Type_TC, 100, 0.646},   {DAQmx_Val_B_Type_TC, 1000, 4.834},
        {DAQmx_Val_K_Type_TC, -100, -3.554},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string signal = R"({"type": "dc", "value": )" + std::to_string(c.celsius) + "}";
        setSignal("TC1/ai0", signal.c_str());
        Task task;
        // The limits move with each temperature, for example 950 to 1050 C for type B and -150 to
        // -50 C for the negative K case.
        ASSERT_EQ(DAQmxCreateAIThrmcplChan(task, "TC1/ai0", "", c.celsius - 50, c.celsius + 50,
                                           DAQmx_Val_DegC, c.type, DAQmx_Val_ConstVal, 0, ""),
                  0)
            << extendedError();
        double k[4] = {};
        // The function is variadic, so the array's size is passed as an unsigned 4u to match the
        // uInt32 that is read from the argument list.
        ASSERT_EQ(DAQmxGetChanAttribute(task, "", DAQmx_AI_DevScalingCoeff, k, 4u), 0);
        int32 code = 0, read = 0;
        ASSERT_EQ(
            DAQmxReadBinaryI32(task, 1, 1, DAQmx_Val_GroupByChannel, &code, 1, &read, nullptr), 0);
        // Offset plus gain times the code gives volts, and 1e3 turns them into millivolts. The
        // tables are rounded to 0.001 mV, which alone allows an error of 0.0005; the rest of the
        // tolerance is for the code's own step.
        EXPECT_NEAR((k[0] + k[1] * code) * 1e3, c.millivolts, 0.0006);
    }
}

TEST_F(MeasurementTest, SensorSettingsReadBackAndChangeTheReading) {
    setSignal("TC1/ai0", R"({"type": "dc", "value": 100.0})");
    Task task;
    ASSERT_EQ(DAQmxCreateAIThrmcplChan(task, "TC1/ai0", "tc", 0, 200, DAQmx_Val_DegC,
                                       DAQmx_Val_K_Type_TC, DAQmx_Val_ConstVal, 25, ""),
              0);
    int32 type = 0, meas = 0;
    double cjc = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(task, "tc", DAQmx_AI_MeasType, &meas), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "tc", DAQmx_AI_Thrmcpl_Type, &type), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "tc", DAQmx_AI_Thrmcpl_CJCVal, &cjc), 0);
    EXPECT_EQ(meas, DAQmx_Val_Temp_TC);
    EXPECT_EQ(type, DAQmx_Val_K_Type_TC);
    EXPECT_EQ(cjc, 25.0);
    // Reading the temperature in kelvins: the same junction, in other units.
    ASSERT_EQ(DAQmxSetChanAttribute(task, "tc", DAQmx_AI_Temp_Units, DAQmx_Val_Kelvins), 0)
        << extendedError();
    // The junction's value is taken in the channel's units, so the earlier 25 has to be given
    // again as 298.15 after the change to kelvins.
    ASSERT_EQ(DAQmxSetChanAttribute(task, "tc", DAQmx_AI_Thrmcpl_CJCVal, 298.15), 0);
    // The channel was made with an upper limit of 200, and the reading to come is 373.15.
    ASSERT_EQ(DAQmxSetAIMax(task, "tc", 500.0), 0) << extendedError();
    setSignal("TC1/ai0", R"({"type": "dc", "value": 373.15})");
    EXPECT_NEAR(readOne(task), 373.15, 1e-3);
    // A refused setting changes nothing.
    EXPECT_EQ(DAQmxSetChanAttribute(task, "tc", DAQmx_AI_Thrmcpl_Type, 12345),
              DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "tc", DAQmx_AI_Thrmcpl_Type, &type), 0);
    EXPECT_EQ(type, DAQmx_Val_K_Type_TC);
    // A voltage channel has no sensor settings.
    Task volts;
    addAi(volts, "Dev1/ai0");
    EXPECT_EQ(DAQmxGetChanAttribute(volts, "", DAQmx_AI_Thrmcpl_Type, &type),
              DAQmxErrorAttributeNotSupportedInTaskContext);
}

// All five refused creations go to one task, so the single channel count at the end covers them
// together.
TEST_F(MeasurementTest, RefusedSensorsNameTheirItemAndAddNothing) {
    Task task;
    // The range asks for four channels with a thermocouple type that does not exist; none of the
    // four may stay behind.
    EXPECT_EQ(DAQmxCreateAIThrmcplChan(task, "TC1/ai0:3", "", 0, 100, DAQmx_Val_DegC, 10999,
                                       DAQmx_Val_ConstVal, 25, ""),
              DAQmxErrorInvalidAttributeValue);
    const std::string text = extendedError();
    EXPECT_NE(text.find("Property: DAQmx_AI_Thrmcpl_Type"), std::string::npos) << text;
    EXPECT_NE(text.find("Requested Value: 10999"), std::string::npos) << text;
    EXPECT_NE(text.find("Possible Values: "), std::string::npos) << text;
    // The multifunction device does not measure bridges. This error is about the channel and not a
    // setting, so the text is searched for the channel's name.
    EXPECT_EQ(DAQmxCreateAIBridgeChan(task, "Dev1/ai0", "", -2, 2, DAQmx_Val_mVoltsPerVolt,
                                      DAQmx_Val_FullBridge, DAQmx_Val_Internal, 2.5, 350, ""),
              DAQmxErrorPhysChanMeasType);
    EXPECT_NE(extendedError().find("Dev1/ai0"), std::string::npos) << extendedError();
    // An external shunt of 0 ohms would leave nothing to divide the volts by.
    EXPECT_EQ(DAQmxCreateAICurrentChan(task, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, -0.02, 0.02,
                                       DAQmx_Val_Amps, DAQmx_Val_External, 0.0, ""),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_NE(extendedError().find("DAQmx_AI_CurrentShunt_Resistance"), std::string::npos);
    // A list whose last channel has no room for the limits' volts keeps none of them.
    EXPECT_EQ(DAQmxCreateAIRTDChan(task, "Dev1/ai0:1", "", 0, 100, DAQmx_Val_DegC, 999,
                                   DAQmx_Val_2Wire, DAQmx_Val_External, 1e-3, 100),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(DAQmxCreateAIResistanceChan(task, "Dev1/ai0", "", 0, 1e6, DAQmx_Val_Ohms,
                                          DAQmx_Val_2Wire, DAQmx_Val_External, 1e-3, ""),
              DAQmxErrorInvalidAttributeValue);  // 1000 V: beyond every range
    EXPECT_EQ(channels(task), 0u);
}

// The board's own sensor reads the room's 25 C; only it measures that, and only in Celsius.
TEST_F(MeasurementTest, TheBoardsSensorReadsTheRoomTemperature) {
    const char* board = "Dev1/_boardTempSensor_vs_aignd";
    Task celsius;
    ASSERT_EQ(DAQmxCreateAITempBuiltInSensorChan(celsius, board, "", DAQmx_Val_DegC), 0)
        << extendedError();
    int32 meas = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(celsius, "", DAQmx_AI_MeasType, &meas), 0);
    EXPECT_EQ(meas, DAQmx_Val_Temp_BuiltInSensor);
    EXPECT_NEAR(readOne(celsius), 25.0, 0.01);
    EXPECT_EQ(DAQmxSetChanAttribute(celsius, "", DAQmx_AI_Temp_Units, DAQmx_Val_DegF),
              DAQmxErrorInvalidAttributeValue);
    // Still 25 shows that the refused change left the units alone; in Fahrenheit the same
    // temperature would read 77.
    EXPECT_NEAR(readOne(celsius), 25.0, 0.01);

    Task refused;
    EXPECT_EQ(DAQmxCreateAITempBuiltInSensorChan(refused, "BR1/_boardTempSensor_vs_aignd", "",
                                                 DAQmx_Val_DegC),
              DAQmxErrorPhysicalChanDoesNotExist)
        << "a bridge module has no board sensor";
    EXPECT_EQ(DAQmxCreateAITempBuiltInSensorChan(refused, "Dev1/ai0", "", DAQmx_Val_DegC),
              DAQmxErrorPhysicalChanDoesNotExist);
    // The sensor's name is no ordinary input either: a voltage channel on it is refused as if it
    // did not exist.
    EXPECT_EQ(DAQmxCreateAIVoltageChan(refused, board, "", DAQmx_Val_Cfg_Default, -10, 10,
                                       DAQmx_Val_Volts, nullptr),
              DAQmxErrorPhysicalChanDoesNotExist);
    // Here the channel is right and only the unit is wrong, hence the attribute error in place of
    // the missing channel.
    EXPECT_EQ(DAQmxCreateAITempBuiltInSensorChan(refused, board, "", DAQmx_Val_DegF),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_EQ(channels(refused), 0u);
}

// A bridge scaling that cannot invert names the value at fault, and the task keeps nothing.
TEST_F(MeasurementTest, RefusedBridgeScalingsNameTheirValue) {
    // Shared by the cases below, which capture them by reference; they live until the test ends,
    // past the last call.
    const double rising[] = {0, 1, 2}, falling[] = {0, 1, 0.5}, two[] = {0, 1};
    struct Case {
        const char* what;
        const char* property;
        // A std::function, because some of these lambdas capture the arrays and so cannot become
        // plain function pointers.
        std::function<int32(TaskHandle)> create;
    } cases[] = {
        {"two points of one electrical value", "DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal",
         [](TaskHandle t) {
             // Both points sit at 1 mV/V but stand for 0 and 100 N, so the line between them has
             // no finite slope.
             return DAQmxCreateAIForceBridgeTwoPointLinChan(
                 t, "BR1/ai0", "", -1, 1, DAQmx_Val_Newtons, DAQmx_Val_FullBridge,
                 DAQmx_Val_Internal, 2.5, 350, 1, 1, DAQmx_Val_mVoltsPerVolt, 0, 100,
                 DAQmx_Val_Newtons, "");
         }},
        {"a table that turns back", "DAQmx_AI_Bridge_Table_PhysicalVals",
         [&](TaskHandle t) {
             // The physical values run 0, 1, 0.5, so 0.75 would belong to both 0.75 and 1.5 mV/V.
             return DAQmxCreateAITorqueBridgeTableChan(
                 t, "BR1/ai0", "", 0, 1, DAQmx_Val_NewtonMeters, DAQmx_Val_FullBridge,
                 DAQmx_Val_Internal, 2.5, 350, rising, 3, DAQmx_Val_mVoltsPerVolt, falling, 3,
                 DAQmx_Val_NewtonMeters, "");
         }},
        {"a table of unequal lengths", "DAQmx_AI_Bridge_Table_PhysicalVals",
         [&](TaskHandle t) {
             // Three electrical values against two physical ones; the error names the physical
             // list.
             return DAQmxCreateAITorqueBridgeTableChan(
                 t, "BR1/ai0", "", 0, 1, DAQmx_Val_NewtonMeters, DAQmx_Val_FullBridge,
                 DAQmx_Val_Internal, 2.5, 350, rising, 3, DAQmx_Val_mVoltsPerVolt, two, 2,
                 DAQmx_Val_NewtonMeters, "");
         }},
        {"a polynomial without reverse coefficients", "DAQmx_AI_Bridge_Poly_ReverseCoeff",
         [&](TaskHandle t) {
             // The forward coefficients are given but the reverse list is null with a count of 0.
             return DAQmxCreateAIPressureBridgePolynomialChan(
                 t, "BR1/ai0", "", 0, 1, DAQmx_Val_Bar, DAQmx_Val_FullBridge, DAQmx_Val_Internal,
                 2.5, 350, two, 2, nullptr, 0, DAQmx_Val_mVoltsPerVolt, DAQmx_Val_Bar, "");
         }},
        {"force in units of pressure", "DAQmx_AI_Force_Units",
         [](TaskHandle t) {
             // Bar is the channel's unit here, while the scaling's own physical unit, newtons, is
             // one of force.
             return DAQmxCreateAIForceBridgeTwoPointLinChan(
                 t, "BR1/ai0", "", -1, 1, DAQmx_Val_Bar, DAQmx_Val_FullBridge, DAQmx_Val_Internal,
                 2.5, 350, 0, 2, DAQmx_Val_mVoltsPerVolt, 0, 100, DAQmx_Val_Newtons, "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Task task;
        EXPECT_EQ(c.create(task), DAQmxErrorInvalidAttributeValue);
        EXPECT_NE(extendedError().find(c.property), std::string::npos) << extendedError();
        EXPECT_EQ(channels(task), 0u);
    }
}

// The scaling's values read back as given, and a new table changes what a read answers.
TEST_F(MeasurementTest, BridgeScalingReadsBackAndChanges) {
    setSignal("BR1/ai0", R"({"type": "dc", "value": 20.0})");
    const double electrical[] = {0, 2}, physical[] = {0, 100};
    Task task;
    ASSERT_EQ(DAQmxCreateAIForceBridgeTableChan(task, "BR1/ai0", "f", 0, 100, DAQmx_Val_Newtons,
                                                DAQmx_Val_QuarterBridge, DAQmx_Val_Internal, 2.5,
                                                120, electrical, 2, DAQmx_Val_mVoltsPerVolt,
                                                physical, 2, DAQmx_Val_Newtons, ""),
              0)
        << extendedError();
    double back[4] = {};
    int32 meas = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(task, "f", DAQmx_AI_MeasType, &meas), 0);
    EXPECT_EQ(meas, DAQmx_Val_Force_Bridge);
    // Asked with no buffer and size 0, the getter returns the number of elements, 2, and not a
    // status.
    EXPECT_EQ(DAQmxGetChanAttribute(task, "f", DAQmx_AI_Bridge_Table_PhysicalVals, nullptr, 0u), 2);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "f", DAQmx_AI_Bridge_Table_PhysicalVals, back, 4u), 0);
    EXPECT_EQ(back[1], 100.0);
    // The channel was scaled by a table, so the polynomial's coefficients do not exist for it.
    EXPECT_EQ(DAQmxGetChanAttribute(task, "f", DAQmx_AI_Bridge_Poly_ForwardCoeff, back, 4u),
              DAQmxErrorAttributeNotSupportedInTaskContext);
    EXPECT_NEAR(readOne(task), 20.0, 1e-3);
    // Twice the force for the same electrical value: the 0.4 mV/V of 20 N now reads 40 N.
    const double doubled[] = {0, 200};
    // Only the physical column is replaced; the electrical 0 and 2 mV/V stay. The new list keeps
    // two values because both columns must have the same length.
    ASSERT_EQ(DAQmxSetChanAttribute(task, "f", DAQmx_AI_Bridge_Table_PhysicalVals, doubled, 2u), 0)
        << extendedError();
    ASSERT_EQ(DAQmxSetAIMax(task, "f", 200.0), 0) << extendedError();
    // The signal is stated in newtons, so it has to become 40 to stay at the same electrical value
    // under the new table.
    setSignal("BR1/ai0", R"({"type": "dc", "value": 40.0})");
    EXPECT_NEAR(readOne(task), 40.0, 1e-3);
    // A table that cannot invert is refused and the channel reads as before.
    const double flat[] = {5, 5};
    // 0 and 2 mV/V would both mean 5 N, so a force could not be turned back into one electrical
    // value.
    EXPECT_EQ(DAQmxSetChanAttribute(task, "f", DAQmx_AI_Bridge_Table_PhysicalVals, flat, 2u),
              DAQmxErrorInvalidAttributeValue);
    EXPECT_NEAR(readOne(task), 40.0, 1e-3);
}

}  // namespace
