// A custom scale: how a channel's pre-scaled values (volts, amperes, ...) become the values a
// read answers, and back for limits and outputs. Linear, map, polynomial or table; every scale
// is checked to invert when it is made or changed. A value type; any thread.
#pragma once

#include <string>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

class CustomScale {
  public:
    static CustomScale linear(double slope, double intercept);
    static CustomScale map(double preMin, double preMax, double scaledMin, double scaledMax);
    static CustomScale polynomial(std::vector<double> forward, std::vector<double> reverse);
    static CustomScale table(std::vector<double> preScaled, std::vector<double> scaled);

    int32 type() const { return type_; }  // DAQmx_Val_Linear, ...
    double toScaled(double preScaled) const;
    double toPreScaled(double scaled) const;

    int32 preScaledUnits = DAQmx_Val_Volts;
    std::string scaledUnits;
    std::string description;

    // The parameters by attribute ID (DAQmx_Scale_Lin_Slope, ...); those of another type of
    // scale answer DAQmxErrorPropertyNotSupportedForScaleType. A change that leaves the scale
    // unable to invert is refused and changes nothing.
    double number(int32 attribute) const;
    void setNumber(int32 attribute, double value);
    std::vector<double> list(int32 attribute) const;
    void setList(int32 attribute, std::vector<double> values);

  private:
    explicit CustomScale(int32 type) : type_(type) {}
    void check() const;
    double* numberField(int32 attribute);
    std::vector<double>* listField(int32 attribute);
    double tableLookup(const std::vector<double>& from, const std::vector<double>& to,
                       double x) const;

    int32 type_;
    double slope_ = 1, intercept_ = 0;
    double preMin_ = 0, preMax_ = 0, scaledMin_ = 0, scaledMax_ = 0;
    std::vector<double> forward_, reverse_;
    std::vector<double> preScaled_, scaled_;
};

// The least-squares polynomial of `order` that maps forward(x) back to x, over
// `points` values of x from min to max.
std::vector<double> reversePolynomial(const std::vector<double>& forward, double min, double max,
                                      int32 points, int32 order);

}  // namespace daqmxsim
