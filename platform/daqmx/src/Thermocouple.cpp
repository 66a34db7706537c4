/*
 * Turns a junction temperature into thermocouple volts and back, using one static table of
 * piecewise polynomials. Both directions look up the type's entry and evaluate the same function,
 * in degrees C and millivolts; the inverse hands that function to a solver, so the two share one
 * set of coefficients. Thermocouple puts a channel on top: it converts between the channel's units
 * and degrees C, takes the cold junction's EMF off the volts it gives and adds it back to the
 * volts it receives.
 */
#include "Thermocouple.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

namespace {

// The coefficient at index n multiplies the temperature to the power n, so the first one is the
// constant term.
struct Piece {
    double upTo;             // degrees C: the piece holds below this
    std::vector<double> mv;  // millivolts per power of degrees C
};

struct Reference {
    int32 type;
    double low, high;  // the range of the reference function, degrees C
    // In rising order of upTo and not empty: millivolts takes the first piece that fits and falls
    // back on the last.
    std::vector<Piece> pieces;
};

// NIST ITS-90 thermocouple reference functions.
const std::vector<Reference>& references() {
    // Built on the first call and kept until the program ends, so references into it can be
    // returned and captured.
    static const std::vector<Reference> table{
        {DAQmx_Val_B_Type_TC,
         0,
         1820,
         {
             {630.615,
              {0.0, -0.00024650818346, 5.9040421171e-06, -1.3257931636e-09, 1.5668291901e-12,
               -1.694452924e-15, 6.2990347094e-19}},
             {1820.0,
              {-3.8938168621, 0.02857174747, -8.4885104785e-05, 1.5785280164e-07, -1.6835344864e-10,
               1.1109794013e-13, -4.4515431033e-17, 9.8975640821e-21, -9.3791330289e-25}},
         }},
        {DAQmx_Val_E_Type_TC,
         -270,
         1000,
         {
             {0.0,
              {0.0, 0.058665508708, 4.5410977124e-05, -7.7998048686e-07, -2.5800160843e-08,
               -5.9452583057e-10, -9.3214058667e-12, -1.0287605534e-13, -8.0370123621e-16,
               -4.3979497391e-18, -1.6414776355e-20, -3.9673619516e-23, -5.5827328721e-26,
               -3.4657842013e-29}},
             {1000.0,
              {0.0, 0.05866550871, 4.5032275582e-05, 2.8908407212e-08, -3.3056896652e-10,
               6.502440327e-13, -1.9197495504e-16, -1.2536600497e-18, 2.1489217569e-21,
               -1.4388041782e-24, 3.5960899481e-28}},
         }},
        {DAQmx_Val_J_Type_TC,
         -210,
         1200,
         {
             {760.0,
              {0.0, 0.050381187815, 3.047583693e-05, -8.568106572e-08, 1.3228195295e-10,
               -1.7052958337e-13, 2.0948090697e-16, -1.2538395336e-19, 1.5631725697e-23}},
             {1200.0,
              {296.45625681, -1.4976127786, 0.0031787103924, -3.1847686701e-06, 1.5720819004e-09,
               -3.0691369056e-13}},
         }},
        {DAQmx_Val_K_Type_TC,
         -270,
         1372,
         {
             {0.0,
              {0.0, 0.039450128025, 2.3622373598e-05, -3.2858906784e-07, -4.9904828777e-09,
               -6.7509059173e-11, -5.7410327428e-13, -3.1088872894e-15, -1.0451609365e-17,
               -1.9889266878e-20, -1.6322697486e-23}},
             {1372.0,
              {-0.017600413686, 0.038921204975, 1.8558770032e-05, -9.9457592874e-08,
               3.1840945719e-10, -5.6072844889e-13, 5.6075059059e-16, -3.2020720003e-19,
               9.7151147152e-23, -1.2104721275e-26}},
         }},
        {DAQmx_Val_N_Type_TC,
         -270,
         1300,
         {
             {0.0,
              {0.0, 0.026159105962, 1.0957484228e-05, -9.3841111554e-08, -4.6412039759e-11,
               -2.6303357716e-12, -2.2653438003e-14, -7.6089300791e-17, -9.3419667835e-20}},
             {1300.0,
              {0.0, 0.025929394601, 1.571014188e-05, 4.3825627237e-08, -2.5261169794e-10,
               6.4311819339e-13, -1.0063471519e-15, 9.9745338992e-19, -6.0863245607e-22,
               2.0849229339e-25, -3.0682196151e-29}},
         }},
        {DAQmx_Val_R_Type_TC,
         -50,
         1768.1,
         {
             {1064.18,
              {0.0, 0.00528961729765, 1.39166589782e-05, -2.38855693017e-08, 3.56916001063e-11,
               -4.62347666298e-14, 5.00777441034e-17, -3.73105886191e-20, 1.57716482367e-23,
               -2.81038625251e-27}},
             {1664.5,
              {2.95157925316, -0.00252061251332, 1.59564501865e-05, -7.64085947576e-09,
               2.05305291024e-12, -2.93359668173e-16}},
             {1768.1,
              {152.232118209, -0.268819888545, 0.000171280280471, -3.45895706453e-08,
               -9.34633971046e-15}},
         }},
        {DAQmx_Val_S_Type_TC,
         -50,
         1768.1,
         {
             {1064.18,
              {0.0, 0.00540313308631, 1.2593428974e-05, -2.32477968689e-08, 3.22028823036e-11,
               -3.31465196389e-14, 2.55744251786e-17, -1.25068871393e-20, 2.71443176145e-24}},
             {1664.5,
              {1.32900444085, 0.00334509311344, 6.54805192818e-06, -1.64856259209e-09,
               1.29989605174e-14}},
             {1768.1,
              {146.628232636, -0.258430516752, 0.000163693574641, -3.30439046987e-08,
               -9.43223690612e-15}},
         }},
        {DAQmx_Val_T_Type_TC,
         -270,
         400,
         {
             {0.0,
              {0.0, 0.038748106364, 4.4194434347e-05, 1.1844323105e-07, 2.0032973554e-08,
               9.0138019559e-10, 2.2651156593e-11, 3.6071154205e-13, 3.8493939883e-15,
               2.8213521925e-17, 1.4251594779e-19, 4.8768662286e-22, 1.079553927e-24,
               1.3945027062e-27, 7.9795153927e-31}},
             {400.0,
              {0.0, 0.038748106364, 3.329222788e-05, 2.0618243404e-07, -2.1882256846e-09,
               1.0996880928e-11, -3.0815758772e-14, 4.547913529e-17, -2.7512901673e-20}},
         }},
    };
    return table;
}

const Reference& referenceOf(int32 type) {
    for (const auto& r : references())
        if (r.type == type) return r;
    // Reached only when no entry matched. The hint is built from the table, so a type added there
    // is listed without a change here.
    std::vector<int32> known;
    for (const auto& r : references()) known.push_back(r.type);
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property("DAQmx_AI_Thrmcpl_Type")
        .requested(std::to_string(type))
        .hint(possibleValues(known));
}

// Horner's scheme, from the highest power down: {1, 2, 3} at 2 gives 3, then 3*2+2 = 8, then 8*2+1
// = 17. No coefficients give 0.
double polynomial(const std::vector<double>& c, double x) {
    double y = 0;
    for (auto it = c.rbegin(); it != c.rend(); ++it) y = y * x + *it;
    return y;
}

double millivolts(const Reference& r, double t) {
    // The comparison below is strict, so a temperature equal to the last bound matches no piece
    // and needs this default: type K at exactly 1372 uses its second piece. A temperature on an
    // inner bound goes to the piece above it.
    const Piece* piece = &r.pieces.back();
    for (const auto& p : r.pieces)
        if (t < p.upTo) {
            piece = &p;
            break;
        }
    double mv = polynomial(piece->mv, t);
    // Type K's upper piece needs this term from 0 C up, the same limit at which that piece takes
    // over. At 0 C it adds about 0.0176 mV, which cancels the piece's constant of -0.0176 and
    // keeps the curve continuous with the lower piece.
    if (r.type == DAQmx_Val_K_Type_TC && t >= 0)
        mv += 0.1185976 * std::exp(-0.0001183432 * (t - 126.9686) * (t - 126.9686));
    return mv;
}

}  // namespace

// Beyond its range a reference function means nothing: the junction is held at the end.
double thermocoupleVolts(int32 type, double celsius) {
    const Reference& r = referenceOf(type);
    // The table is in millivolts, hence the factor. Type K at 2000 C gives the volts of 1372 C.
    return millivolts(r, std::clamp(celsius, r.low, r.high)) * 1e-3;
}

double thermocoupleCelsius(int32 type, double volts) {
    const Reference& r = referenceOf(type);
    // Type B falls below 21 C before it rises: only the rising part inverts.
    const double low = type == DAQmx_Val_B_Type_TC ? 21.0 : r.low;
    // The solver works in the function's own millivolts and needs it to rise over the whole
    // interval. With the type B limit, an EMF of 0, which the function also has at 0 C, is
    // answered on the rising side near 42 C.
    return solveMonotonic([&](double t) { return millivolts(r, t); }, volts * 1e3, low, r.high);
}

Thermocouple::Thermocouple(Settings settings)
    : AiSensor(DAQmx_Val_Temp_TC, DAQmx_AI_Temp_Units, std::move(settings)) {
    // Called only for its exception: the result is dropped, and an unknown type fails the
    // construction.
    referenceOf(choice(DAQmx_AI_Thrmcpl_Type));
    checkChoice("DAQmx_AI_Thrmcpl_CJCSrc", choice(DAQmx_AI_Thrmcpl_CJCSrc),
                {DAQmx_Val_BuiltIn, DAQmx_Val_ConstVal, DAQmx_Val_Chan});
}

// CJCVal is read in the channel's units, so 77 on a Fahrenheit channel means 25 C. The built-in
// source ignores it.
double Thermocouple::coldJunction() const {
    return choice(DAQmx_AI_Thrmcpl_CJCSrc) == DAQmx_Val_BuiltIn
               ? 25.0
               : toCelsius(number(DAQmx_AI_Thrmcpl_CJCVal), units());
}

// A junction at the cold junction's temperature gives 0 V. Type K at 100 C against 25 C gives
// about 4.096 - 1.000 = 3.096 mV.
double Thermocouple::toVolts(double temperature) const {
    const int32 type = choice(DAQmx_AI_Thrmcpl_Type);
    return thermocoupleVolts(type, toCelsius(temperature, units())) -
           thermocoupleVolts(type, coldJunction());
}

// The cold junction is added as an EMF before solving, not as degrees afterwards, because the
// function is not linear: 3.096 mV plus 1.000 mV solves to 100 C for type K.
double Thermocouple::fromVolts(double volts) const {
    const int32 type = choice(DAQmx_AI_Thrmcpl_Type);
    const double emf = volts + thermocoupleVolts(type, coldJunction());
    return fromCelsius(thermocoupleCelsius(type, emf), units());
}

}  // namespace daqmxsim
