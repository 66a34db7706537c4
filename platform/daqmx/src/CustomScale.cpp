/*
 * Converts values between a channel's pre-scaled and scaled units by one of four formulas, and
 * fits a reverse polynomial to a forward one. The factories fill a scale of one type and run
 * check(), so a scale that fails it never reaches a caller. The setters edit a copy, check it and
 * move it over the scale last, so a refused change leaves the old parameters in place. toScaled
 * and toPreScaled divide by slopes, spans and table steps without testing them, because check()
 * has already refused zeros there.
 */
#include "CustomScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DaqError.h"

namespace daqmxsim {

namespace {

// Horner's rule, from the highest coefficient down; coefficients[i] belongs to x^i. For {1, 2, 3}
// at x = 2, y runs 3, 3 * 2 + 2 = 8, 8 * 2 + 1 = 17. An empty list gives 0.
double evaluate(const std::vector<double>& coefficients, double x) {
    double y = 0;
    for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) y = y * x + *it;
    return y;
}

// Strictly rising or strictly falling: the only tables that invert.
void checkMonotonic(const std::vector<double>& values, int32 repeated, const char* property) {
    // values[1] below needs two entries; check() has refused shorter lists before it calls this.
    if (values.size() < 2) return;
    // The first pair sets the direction and the later pairs must follow it: {1, 3, 2} starts
    // rising and throws at index 2. Equal neighbours throw too, as tableLookup would divide by
    // their difference.
    const bool rising = values[1] > values[0];
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] == values[i - 1] || (values[i] > values[i - 1]) != rising)
            throw DaqError(repeated).property(property).hint("Index: " + std::to_string(i));
    }
}

// Builds the error and leaves the throw to the caller. The property is the attribute ID in hex,
// since no name is at hand here; the cast is there because %X takes an unsigned value.
DaqError wrongType(int32 attribute) {
    return DaqError(DAQmxErrorPropertyNotSupportedForScaleType).property("0x" + [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(attribute));
        return std::string(text);
    }());
}

}  // namespace

CustomScale CustomScale::linear(double slope, double intercept) {
    CustomScale s(DAQmx_Val_Linear);
    s.slope_ = slope;
    s.intercept_ = intercept;
    s.check();
    return s;
}

CustomScale CustomScale::map(double preMin, double preMax, double scaledMin, double scaledMax) {
    CustomScale s(DAQmx_Val_MapRanges);
    s.preMin_ = preMin;
    s.preMax_ = preMax;
    s.scaledMin_ = scaledMin;
    s.scaledMax_ = scaledMax;
    s.check();
    return s;
}

CustomScale CustomScale::polynomial(std::vector<double> forward, std::vector<double> reverse) {
    CustomScale s(DAQmx_Val_Polynomial);
    s.forward_ = std::move(forward);
    s.reverse_ = std::move(reverse);
    s.check();
    return s;
}

CustomScale CustomScale::table(std::vector<double> preScaled, std::vector<double> scaled) {
    CustomScale s(DAQmx_Val_Table);
    s.preScaled_ = std::move(preScaled);
    s.scaled_ = std::move(scaled);
    s.check();
    return s;
}

void CustomScale::check() const {
    switch (type_) {
        case DAQmx_Val_Linear:
            // toPreScaled divides by the slope, and a slope of 0 would send every input to the
            // intercept. NaN and infinite slopes are refused as well.
            if (slope_ == 0 || !std::isfinite(slope_))
                throw DaqError(DAQmxErrorZeroSlopeLinearScale)
                    .property("DAQmx_Scale_Lin_Slope")
                    .requested(slope_);
            break;
        case DAQmx_Val_MapRanges:
            // Each span is the divisor of one direction, so neither may be zero. A minimum above
            // its maximum passes and gives a falling map.
            if (preMin_ == preMax_)
                throw DaqError(DAQmxErrorPreScaledMinEqualMax)
                    .property("DAQmx_Scale_Map_PreScaledMin")
                    .requested(preMin_);
            if (scaledMin_ == scaledMax_)
                throw DaqError(DAQmxErrorScaledMinEqualMax)
                    .property("DAQmx_Scale_Map_ScaledMin")
                    .requested(scaledMin_);
            break;
        case DAQmx_Val_Polynomial:
            // Tested before the single lists, or a scale without any coefficients would be
            // reported as lacking just the forward ones.
            if (forward_.empty() && reverse_.empty()) throw DaqError(DAQmxErrorNoPolyScaleCoeffs);
            if (forward_.empty())
                throw DaqError(DAQmxErrorNoForwardPolyScaleCoeffs)
                    .property("DAQmx_Scale_Poly_ForwardCoeff");
            if (reverse_.empty())
                throw DaqError(DAQmxErrorNoReversePolyScaleCoeffs)
                    .property("DAQmx_Scale_Poly_ReverseCoeff");
            break;
        default:  // table
            // The sizes come before the order checks: tableLookup needs at least one segment and
            // uses one index for both lists.
            if (preScaled_.size() < 2)
                throw DaqError(DAQmxErrorFewerThan2PreScaledVals)
                    .property("DAQmx_Scale_Table_PreScaledVals");
            if (scaled_.size() < 2)
                throw DaqError(DAQmxErrorFewerThan2ScaledValues)
                    .property("DAQmx_Scale_Table_ScaledVals");
            if (preScaled_.size() != scaled_.size())
                throw DaqError(DAQmxErrorTableScaleNumPreScaledAndScaledValsNotEqual)
                    .hint("Pre-Scaled Values: " + std::to_string(preScaled_.size()))
                    .hint("Scaled Values: " + std::to_string(scaled_.size()));
            // Both columns must be monotonic because each is searched in one direction: the
            // pre-scaled one by toScaled, the scaled one by toPreScaled. One may rise while the
            // other falls.
            checkMonotonic(preScaled_, DAQmxErrorRepeatedNumberInPreScaledValues,
                           "DAQmx_Scale_Table_PreScaledVals");
            checkMonotonic(scaled_, DAQmxErrorRepeatedNumberInScaledValues,
                           "DAQmx_Scale_Table_ScaledVals");
            break;
    }
}

double CustomScale::tableLookup(const std::vector<double>& from, const std::vector<double>& to,
                                double x) const {
    // Outside the table the end segments go on.
    const bool rising = from.back() > from.front();
    // i is the upper end of the segment and stays between 1 and size - 1, so i - 1 and i are both
    // valid in either list.
    size_t i = 1;
    while (i + 1 < from.size() && (rising ? x > from[i] : x < from[i])) ++i;
    const double t = (x - from[i - 1]) / (from[i] - from[i - 1]);
    return to[i - 1] + t * (to[i] - to[i - 1]);
}

double CustomScale::toScaled(double x) const {
    switch (type_) {
        case DAQmx_Val_Linear:
            return slope_ * x + intercept_;
        case DAQmx_Val_MapRanges:
            // Maps the span linearly without clamping: with 4..20 mapped to 0..100, 12 gives 8 *
            // 100 / 16 = 50, and 24 gives 125.
            return scaledMin_ + (x - preMin_) * (scaledMax_ - scaledMin_) / (preMax_ - preMin_);
        case DAQmx_Val_Polynomial:
            return evaluate(forward_, x);
        default:
            return tableLookup(preScaled_, scaled_, x);
    }
}

double CustomScale::toPreScaled(double y) const {
    switch (type_) {
        case DAQmx_Val_Linear:
            return (y - intercept_) / slope_;
        case DAQmx_Val_MapRanges:
            return preMin_ + (y - scaledMin_) * (preMax_ - preMin_) / (scaledMax_ - scaledMin_);
        case DAQmx_Val_Polynomial:
            // The way back is a polynomial of its own, not a solution of the forward one, so a
            // round trip is as exact as the reverse coefficients are.
            return evaluate(reverse_, y);
        default:
            return tableLookup(scaled_, preScaled_, y);
    }
}

// numberField hands out a writable pointer and is not const, so the read goes through a copy.
// Getter and setter thus share one attribute table and its errors.
double CustomScale::number(int32 attribute) const {
    CustomScale copy = *this;
    return *copy.numberField(attribute);
}

// The check runs after each single change, so the order of changes matters. To move a map's
// pre-scaled range from 0..10 to 10..20, set the maximum first: a minimum of 10 against the old
// maximum of 10 is refused.
void CustomScale::setNumber(int32 attribute, double value) {
    CustomScale changed = *this;
    *changed.numberField(attribute) = value;
    changed.check();
    *this = std::move(changed);
}

std::vector<double> CustomScale::list(int32 attribute) const {
    CustomScale copy = *this;
    return *copy.listField(attribute);
}

// A new table column must have as many values as the other column, because check() compares them
// after this one change.
void CustomScale::setList(int32 attribute, std::vector<double> values) {
    CustomScale changed = *this;
    *changed.listField(attribute) = std::move(values);
    changed.check();
    *this = std::move(changed);
}

// The pointer leads into this object and is valid as long as the object is. An attribute of
// another scale type and an attribute that is no number at all give the same error.
double* CustomScale::numberField(int32 attribute) {
    struct Field {
        int32 attribute, type;
        double CustomScale::*member;
    };
    static constexpr Field fields[] = {
        {DAQmx_Scale_Lin_Slope, DAQmx_Val_Linear, &CustomScale::slope_},
        {DAQmx_Scale_Lin_YIntercept, DAQmx_Val_Linear, &CustomScale::intercept_},
        {DAQmx_Scale_Map_PreScaledMin, DAQmx_Val_MapRanges, &CustomScale::preMin_},
        {DAQmx_Scale_Map_PreScaledMax, DAQmx_Val_MapRanges, &CustomScale::preMax_},
        {DAQmx_Scale_Map_ScaledMin, DAQmx_Val_MapRanges, &CustomScale::scaledMin_},
        {DAQmx_Scale_Map_ScaledMax, DAQmx_Val_MapRanges, &CustomScale::scaledMax_},
    };
    for (const auto& f : fields)
        if (f.attribute == attribute) {
            if (f.type != type_) throw wrongType(attribute);
            return &(this->*f.member);
        }
    throw wrongType(attribute);
}

// The type test matters because every scale carries all four lists: without it, a table would
// accept polynomial coefficients that its conversions never read.
std::vector<double>* CustomScale::listField(int32 attribute) {
    struct Field {
        int32 attribute, type;
        std::vector<double> CustomScale::*member;
    };
    static const Field fields[] = {
        {DAQmx_Scale_Poly_ForwardCoeff, DAQmx_Val_Polynomial, &CustomScale::forward_},
        {DAQmx_Scale_Poly_ReverseCoeff, DAQmx_Val_Polynomial, &CustomScale::reverse_},
        {DAQmx_Scale_Table_PreScaledVals, DAQmx_Val_Table, &CustomScale::preScaled_},
        {DAQmx_Scale_Table_ScaledVals, DAQmx_Val_Table, &CustomScale::scaled_},
    };
    for (const auto& f : fields)
        if (f.attribute == attribute) {
            if (f.type != type_) throw wrongType(attribute);
            return &(this->*f.member);
        }
    throw wrongType(attribute);
}

// Samples x evenly, computes y = forward(x) and fits coefficients c so that the sum of c[j] * y^j
// comes close to x. For forward {1, 2} and order 1, y = 1 + 2x, so the result is {-0.5, 0.5} up to
// rounding.
std::vector<double> reversePolynomial(const std::vector<double>& forward, double min, double max,
                                      int32 points, int32 order) {
    if (forward.empty()) throw DaqError(DAQmxErrorNoPolyScaleCoeffs).property("forwardCoeffs");
    if (order <= 0)
        throw DaqError(DAQmxErrorReversePolyOrderNotPositive)
            .property("reverseCoeffsOrder")
            .requested(std::to_string(order));
    // order + 1 unknowns need at least as many samples. As order is at least 1, this also keeps m
    // - 1 below from being zero.
    if (points <= order)
        throw DaqError(DAQmxErrorReversePolyOrderLessThanNumPtsToCompute)
            .property("numPointsToCompute")
            .requested(std::to_string(points));
    // Written as a negation so that a NaN bound is refused too.
    if (!(min < max)) throw DaqError(DAQmxErrorMinNotLessThanMax).requested(min);
    // Least squares through Householder QR of the Vandermonde matrix in y, column by column.
    const size_t m = static_cast<size_t>(points), n = static_cast<size_t>(order) + 1;
    // a is stored row by row: a[i * n + j] is y of sample i to the power j. b holds the x values
    // to be reproduced.
    std::vector<double> a(m * n), b(m);
    for (size_t i = 0; i < m; ++i) {
        const double x = min + (max - min) * static_cast<double>(i) / static_cast<double>(m - 1);
        const double y = evaluate(forward, x);
        b[i] = x;
        double p = 1;
        for (size_t j = 0; j < n; ++j, p *= y) a[i * n + j] = p;
    }
    for (size_t k = 0; k < n; ++k) {
        double norm = 0;
        for (size_t i = k; i < m; ++i) norm += a[i * n + k] * a[i * n + k];
        norm = std::sqrt(norm);
        // Nothing is left of this column to solve for. The forward polynomial {0} ends here at k =
        // 1, because its powers of y above the zeroth are all 0.
        if (norm == 0)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("forwardCoeffs")
                .hint("The forward polynomial does not invert over the range");
        // alpha takes the sign opposite to the diagonal entry, so v[k] grows instead of
        // cancelling. A column (3, 4) has norm 5, alpha -5 and v = (8, 4); the reflection turns it
        // into (-5, 0).
        const double alpha = a[k * n + k] > 0 ? -norm : norm;
        std::vector<double> v(m, 0.0);
        for (size_t i = k; i < m; ++i) v[i] = a[i * n + k];
        v[k] -= alpha;
        double vv = 0;
        for (size_t i = k; i < m; ++i) vv += v[i] * v[i];
        if (vv == 0) continue;
        for (size_t j = k; j < n; ++j) {
            double d = 0;
            for (size_t i = k; i < m; ++i) d += v[i] * a[i * n + j];
            for (size_t i = k; i < m; ++i) a[i * n + j] -= 2 * d / vv * v[i];
        }
        // b needs the same reflection as the columns, or the triangular system would no longer
        // match its right-hand side.
        double d = 0;
        for (size_t i = k; i < m; ++i) d += v[i] * b[i];
        for (size_t i = k; i < m; ++i) b[i] -= 2 * d / vv * v[i];
    }
    std::vector<double> c(n);
    // Back substitution from the last row up, as row k needs the c[j] with j > k. The decrement
    // inside the test lets the unsigned k reach 0 without wrapping in the body.
    for (size_t k = n; k-- > 0;) {
        double s = b[k];
        for (size_t j = k + 1; j < n; ++j) s -= a[k * n + j] * c[j];
        const double r = a[k * n + k];
        if (std::abs(r) < 1e-300)
            throw DaqError(DAQmxErrorInvalidAttributeValue)
                .property("forwardCoeffs")
                .hint("The forward polynomial does not invert over the range");
        c[k] = s / r;
    }
    return c;
}

}  // namespace daqmxsim
