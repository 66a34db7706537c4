// Custom scales: each type both ways through a channel that reads a known voltage, their
// attributes, the reverse polynomial, and scales that do not invert.
#include <cstdarg>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

class ScaleTest : public DaqmxTest {};

double readOne(TaskHandle task) {
    // The start value is returned if the read fails, so the caller still gets a defined number
    // while the EXPECT has marked the failure.
    double value = 0;
    EXPECT_EQ(DAQmxReadAnalogScalarF64(task, 1.0, &value, nullptr), 0) << extendedError();
    return value;
}

// A channel of Dev1/ai0 through `scale` with the scaled limits given; the signal is 2.5 V.
double readThrough(const char* scale, double min, double max) {
    // The task lives for one read only, so each scale starts with a new channel and a range chosen
    // from its own limits. Those limits are in scaled units, and the scale name goes with
    // DAQmx_Val_FromCustomScale as the units.
    Task task;
    EXPECT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, DAQmx_Val_Cfg_Default, min, max,
                                       DAQmx_Val_FromCustomScale, scale),
              0)
        << extendedError();
    return readOne(task);
}

TEST_F(ScaleTest, EachTypeScalesTheReadAndPicksTheRangeFromItsLimits) {
    setSignal("Dev1/ai0", R"({"type": "dc", "value": 2.5})");
    // The reverse coefficients are not the true inverse of the forward ones: 2.5 V scales to
    // 9.125, which the reverse would turn into 3.5625. Reads use the forward polynomial, and the
    // reverse serves only to turn limits into volts.
    const double forward[] = {1.0, 2.0, 0.5}, reverse[] = {-1.0, 0.5};
    const double pre[] = {0.0, 2.0, 4.0}, scaled[] = {0.0, 100.0, 400.0};
    ASSERT_EQ(DAQmxCreateLinScale("lin", 4.0, -1.0, DAQmx_Val_Volts, "N"), 0);
    ASSERT_EQ(DAQmxCreateMapScale("map", 0.0, 5.0, 0.0, 100.0, DAQmx_Val_Volts, "%"), 0);
    ASSERT_EQ(DAQmxCreatePolynomialScale("poly", forward, 3, reverse, 2, DAQmx_Val_Volts, "Pa"), 0);
    ASSERT_EQ(DAQmxCreateTableScale("table", pre, 3, scaled, 3, DAQmx_Val_Volts, "m"), 0);
    ASSERT_EQ(DAQmxCreateLinScale("falling", -2.0, 0.0, DAQmx_Val_Volts, "N"), 0);
    // 2.5 V on a 16-bit range lands within one code of 2.5 V; the code's value scaled.
    struct Case {
        const char* scale;
        double min, max, expected, perVolt;
    } cases[] = {
        {"lin", -41, 39, 9.0, 4.0},                      // +-10 V range
        {"map", 0, 100, 50.0, 20.0},                     // 0 to 5 V: the +-5 V range
        {"poly", 0, 10, 1 + 2 * 2.5 + 0.5 * 6.25, 4.5},  // 1 to 4.5 V via the reverse
        {"table", 0, 400, 175.0, 150},                   // between 2 and 4 V
        {"falling", -10, 0, -5.0, 2.0},                  // limits swap in volts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        // This is one code of the +-10 V range; on a smaller range a code is narrower, so the same
        // tolerance still holds. For "lin" it allows 4 * 0.000305, about 0.0012 N.
        const double lsb = 20.0 / 65536;
        EXPECT_NEAR(readThrough(c.scale, c.min, c.max), c.expected, c.perVolt * lsb);
    }
}

TEST_F(ScaleTest, LimitsReadBackScaledAndTheRangeFollowsThem) {
    ASSERT_EQ(DAQmxCreateLinScale("mA", 1000.0, 0.0, DAQmx_Val_Volts, "mA"), 0);
    Task task;
    ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", "current", DAQmx_Val_Cfg_Default, -100,
                                       100, DAQmx_Val_FromCustomScale, "mA"),
              0)
        << extendedError();
    double max = 0, high = 0;
    ASSERT_EQ(DAQmxGetAIMax(task, "current", &max), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "current", DAQmx_AI_Rng_High, &high), 0);
    EXPECT_EQ(max, 100.0);
    EXPECT_EQ(high, 0.1);  // 100 mA is 0.1 V: the smallest range that holds it
    // 4000 mA are 4 V, so the channel moves up to the 5 V range, while the limit itself reads back
    // in scaled units exactly as it was set.
    ASSERT_EQ(DAQmxSetAIMax(task, "current", 4000.0), 0) << extendedError();
    ASSERT_EQ(DAQmxGetChanAttribute(task, "current", DAQmx_AI_Rng_High, &high), 0);
    EXPECT_EQ(high, 5.0);
    char name[32] = {};
    ASSERT_EQ(DAQmxGetChanAttribute(task, "current", DAQmx_AI_CustomScaleName, name, 32), 0);
    EXPECT_STREQ(name, "mA");
    // Limits whose volts no range holds are refused and the channel keeps its own.
    EXPECT_EQ(DAQmxSetAIMax(task, "current", 20000.0), DAQmxErrorInvalidAttributeValue);
    ASSERT_EQ(DAQmxGetAIMax(task, "current", &max), 0);
    EXPECT_EQ(max, 4000.0);
}

TEST_F(ScaleTest, AttributesReadAndChangeTheScaleOfTheirType) {
    ASSERT_EQ(DAQmxCreateLinScale("s", 2.0, 1.0, DAQmx_Val_Volts, "N"), 0);
    double slope = 0;
    ASSERT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_Lin_Slope, &slope), 0);
    EXPECT_EQ(slope, 2.0);
    // The value travels through a variadic parameter, where nothing converts it to the expected
    // type. It has to be written as a double; a plain 5 would be passed as an int.
    ASSERT_EQ(DAQmxSetScaleAttribute("s", DAQmx_Scale_Lin_Slope, 5.0), 0);
    ASSERT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_Lin_Slope, &slope), 0);
    EXPECT_EQ(slope, 5.0);
    int32 type = 0, units = 0;
    ASSERT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_Type, &type), 0);
    ASSERT_EQ(DAQmxSetScaleAttribute("s", DAQmx_Scale_PreScaledUnits, DAQmx_Val_Amps), 0);
    ASSERT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_PreScaledUnits, &units), 0);
    EXPECT_EQ(type, DAQmx_Val_Linear);
    EXPECT_EQ(units, DAQmx_Val_Amps);
    char text[8] = {};
    // A null buffer of size 0 asks for the size needed, which includes the terminating zero: "N"
    // takes 2.
    EXPECT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_ScaledUnits, nullptr, 0), 2);
    ASSERT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_ScaledUnits, text, 8), 0);
    EXPECT_STREQ(text, "N");
    // Another type's parameter, and a change that would not invert, change nothing.
    double coeffs[4];
    EXPECT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_Poly_ForwardCoeff, coeffs, 4),
              DAQmxErrorPropertyNotSupportedForScaleType);
    EXPECT_EQ(DAQmxSetScaleAttribute("s", DAQmx_Scale_Lin_Slope, 0.0),
              DAQmxErrorZeroSlopeLinearScale);
    ASSERT_EQ(DAQmxGetScaleAttribute("s", DAQmx_Scale_Lin_Slope, &slope), 0);
    EXPECT_EQ(slope, 5.0);

    const double forward[] = {0.0, 1.0};
    ASSERT_EQ(DAQmxCreatePolynomialScale("p", forward, 2, forward, 2, DAQmx_Val_Volts, ""), 0);
    const double changed[] = {1.0, 2.0, 3.0};
    // The new array may be longer than the old one, here three coefficients in place of two. For
    // arrays the size query returns the number of elements, with no terminator to add.
    ASSERT_EQ(DAQmxSetScaleAttribute("p", DAQmx_Scale_Poly_ForwardCoeff, changed, 3u), 0);
    EXPECT_EQ(DAQmxGetScaleAttribute("p", DAQmx_Scale_Poly_ForwardCoeff, nullptr, 0u), 3);
    ASSERT_EQ(DAQmxGetScaleAttribute("p", DAQmx_Scale_Poly_ForwardCoeff, coeffs, 4u), 0);
    EXPECT_EQ(coeffs[2], 3.0);
}

TEST_F(ScaleTest, ReversePolynomialInvertsTheForwardOne) {
    const double line[] = {1.0, 2.0};
    double reverse[2] = {};
    // y = 1 + 2x solved for x is x = -0.5 + 0.5y, so a fit of order 1 can be exact and the
    // tolerance only covers rounding.
    ASSERT_EQ(DAQmxCalculateReversePolyCoeff(line, 2, -10, 10, 1000, 1, reverse), 0);
    EXPECT_NEAR(reverse[0], -0.5, 1e-12);
    EXPECT_NEAR(reverse[1], 0.5, 1e-12);
    // A cubic sensor curve: the fit of order 5 gives x back to a few parts per million.
    const double curve[] = {0.1, 1.0, 0.05, 0.01};
    double fit[6] = {};
    ASSERT_EQ(DAQmxCalculateReversePolyCoeff(curve, 4, 0, 2, 200, 5, fit), 0);
    for (double x : {0.0, 0.7, 1.3, 2.0}) {
        const double y = 0.1 + x + 0.05 * x * x + 0.01 * x * x * x;
        double back = 0;
        // Evaluates the fit from the highest of its six coefficients down. At x = 2 the curve
        // gives y = 2.38, and the fit must turn that back into 2. The x values tested include both
        // ends of the fitted interval.
        for (int i = 5; i >= 0; --i) back = back * y + fit[i];
        EXPECT_NEAR(back, x, 1e-5) << x;
    }
    // One point cannot determine a polynomial of order 1, so the number of points must be greater
    // than the order. The next calls break the other two conditions: an order of at least 1 and at
    // least one forward coefficient.
    EXPECT_EQ(DAQmxCalculateReversePolyCoeff(line, 2, -10, 10, 1, 1, reverse),
              DAQmxErrorReversePolyOrderLessThanNumPtsToCompute);
    EXPECT_EQ(DAQmxCalculateReversePolyCoeff(line, 2, -10, 10, 100, 0, reverse),
              DAQmxErrorReversePolyOrderNotPositive);
    EXPECT_EQ(DAQmxCalculateReversePolyCoeff(line, 0, -10, 10, 100, 1, reverse),
              DAQmxErrorNoPolyScaleCoeffs);
}

TEST_F(ScaleTest, ScalesThatDoNotInvertAreRefusedAndKeepTheOldOne) {
    ASSERT_EQ(DAQmxCreateLinScale("kept", 3.0, 0.0, DAQmx_Val_Volts, ""), 0);
    const double two[] = {1.0, 2.0}, repeated[] = {1.0, 1.0}, turning[] = {0.0, 2.0, 1.0};
    struct Case {
        const char* what;
        int32 status;
        // A plain function pointer accepts only lambdas without captures, which is why the arrays
        // are passed in as arguments instead of being captured.
        int32 (*make)(const double*, const double*, const double*);
    } cases[] = {
        {"zero slope", DAQmxErrorZeroSlopeLinearScale,
         [](const double*, const double*, const double*) {
             return DAQmxCreateLinScale("kept", 0.0, 1.0, DAQmx_Val_Volts, "");
         }},
        {"map of one point", DAQmxErrorPreScaledMinEqualMax,
         [](const double*, const double*, const double*) {
             return DAQmxCreateMapScale("kept", 1.0, 1.0, 0.0, 5.0, DAQmx_Val_Volts, "");
         }},
        {"no reverse coefficients", DAQmxErrorNoReversePolyScaleCoeffs,
         [](const double* a, const double*, const double*) {
             return DAQmxCreatePolynomialScale("kept", a, 2, nullptr, 0, DAQmx_Val_Volts, "");
         }},
        {"repeated pre-scaled values", DAQmxErrorRepeatedNumberInPreScaledValues,
         [](const double*, const double* r, const double*) {
             return DAQmxCreateTableScale("kept", r, 2, r, 2, DAQmx_Val_Volts, "");
         }},
        {"scaled values turning back", DAQmxErrorRepeatedNumberInScaledValues,
         [](const double*, const double*, const double* t) {
             // The pre-scaled values rise properly, so only the scaled ones can be at fault. They
             // run 0, 2, 1, and a scaled value of 1.5 would belong to two different inputs.
             const double pre[] = {0.0, 1.0, 2.0};
             return DAQmxCreateTableScale("kept", pre, 3, t, 3, DAQmx_Val_Volts, "");
         }},
        {"tables of two lengths", DAQmxErrorTableScaleNumPreScaledAndScaledValsNotEqual,
         [](const double* a, const double*, const double* t) {
             return DAQmxCreateTableScale("kept", a, 2, t, 3, DAQmx_Val_Volts, "");
         }},
        {"unknown pre-scaled units", DAQmxErrorInvalidAttributeValue,
         [](const double*, const double*, const double*) {
             return DAQmxCreateLinScale("kept", 1.0, 0.0, 12345, "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each attempt uses the name of the existing scale, so a refused one must not replace it
        // or damage it. The slope of 3 shows that the first definition is still there.
        EXPECT_EQ(c.make(two, repeated, turning), c.status);
        double slope = 0;
        ASSERT_EQ(DAQmxGetScaleAttribute("kept", DAQmx_Scale_Lin_Slope, &slope), 0);
        EXPECT_EQ(slope, 3.0);
    }
    Task task;
    EXPECT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai0", nullptr, DAQmx_Val_Cfg_Default, 0, 1,
                                       DAQmx_Val_FromCustomScale, "nowhere"),
              DAQmxErrorCustomScaleDoesNotExist);
    EXPECT_NE(extendedError().find("Scale Name: nowhere"), std::string::npos) << extendedError();
    // Starts at 1 so that the 0 must come from the call: a channel whose scale does not exist is
    // not added to the task.
    uInt32 channels = 1;
    ASSERT_EQ(DAQmxGetTaskAttribute(task, DAQmx_Task_NumChans, &channels), 0);
    EXPECT_EQ(channels, 0u);
}

}  // namespace
