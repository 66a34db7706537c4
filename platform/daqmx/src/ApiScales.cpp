// Entry points of custom scales: making them, their attributes, and the reverse polynomial.
#include <cstdarg>
#include <cstring>

#include "ApiCall.h"

using namespace daqmxsim;

namespace {

// How the value of an attribute travels through the variable arguments. It decides which types
// va_arg reads and which member of the scale is used.
enum class ScaleValue { Number, List, Units, Text, Type };

// Must be called before the variable arguments are read, as their types depend on the result.
ScaleValue kindOf(int32 attribute) {
    switch (attribute) {
        case DAQmx_Scale_Poly_ForwardCoeff:
        case DAQmx_Scale_Poly_ReverseCoeff:
        case DAQmx_Scale_Table_ScaledVals:
        case DAQmx_Scale_Table_PreScaledVals:
            return ScaleValue::List;
        case DAQmx_Scale_PreScaledUnits:
            return ScaleValue::Units;
        case DAQmx_Scale_Descr:
        case DAQmx_Scale_ScaledUnits:
            return ScaleValue::Text;
        case DAQmx_Scale_Type:
            return ScaleValue::Type;
        // Attributes not listed above, the unknown ones included, are handled as a double. It is
        // then up to the scale's number and setNumber to deal with the identifier.
        default:
            return ScaleValue::Number;
    }
}

// A count of 0 gives an empty list and allows a null pointer. Otherwise null is an error that
// names the parameter `what`. The values are copied, so the caller's array is not needed after the
// call.
std::vector<double> arrayOf(const float64* values, uInt32 count, const char* what) {
    if (count == 0) return {};
    required(values, what);
    return {values, values + count};
}

// The units a pre-scaled value can have.
void checkPreScaledUnits(int32 units) {
    // Used both when a scale is made and when its units are changed, so the two accept the same
    // set.
    checkChoice("DAQmx_Scale_PreScaledUnits", units,
                {DAQmx_Val_Volts, DAQmx_Val_Amps, 10144, 10143, 10145, 10325, 10299, 10384, 10373,
                 10364, 10219, 10379, 10146, 10273});
}

// `make` is a plain function pointer, so the lambdas passed to it cannot capture and get their
// parameters through `args`. That points into the entry point's stack frame, which is enough
// because `make` runs before this returns. Running it inside callDriver turns its exceptions into
// a status.
int32 makeScale(const char* function, const char* name, int32 preScaledUnits,
                const char* scaledUnits, CustomScale (*make)(const void*), const void* args) {
    return callDriver(function, [&](ApiCall& call) {
        // Names are trimmed here and in both lookups, so " gain " and "gain" are the same scale.
        std::string key = trim(required(name, "name"));
        if (key.empty())
            throw DaqError(DAQmxErrorInvalidAttributeValue).property("name").requested("\"\"");
        checkPreScaledUnits(preScaledUnits);
        // Built before the map is touched: if the parameters are refused, an existing scale of
        // that name stays as it was.
        CustomScale scale = make(args);
        scale.preScaledUnits = preScaledUnits;
        scale.scaledUnits = scaledUnits ? scaledUnits : "";
        // A scale of the same name is replaced, not reported as a duplicate.
        call.driver().scales().insert_or_assign(key, std::move(scale));
        return 0;
    });
}

// The scale to read or change: one made in this process, else the saved one, which a change
// then makes this process's own.
CustomScale& scaleNamed(ApiCall& call, const char* name) {
    auto& scales = call.driver().scales();
    const std::string key = trim(required(name, "scaleName"));
    auto it = scales.find(key);
    // Reading an attribute also puts the saved scale into the map, so later calls find that copy.
    // savedScale runs before the insertion, so if it throws, no entry is left behind.
    if (it == scales.end()) it = scales.emplace(key, call.driver().savedScale(key)).first;
    return it->second;
}

// Sizes are in elements, not bytes. For 3 values, a null pointer or a size of 0 returns 3, a size
// of 2 fails and names 3 as the required size, and a size of 3 copies 24 bytes and returns 0.
int32 copyList(const std::vector<double>& values, void* data, uInt32 size) {
    const auto needed = static_cast<uInt32>(values.size());
    if (!data || size == 0) return static_cast<int32>(needed);
    if (size < needed)
        throw DaqError(DAQmxErrorWriteBufferTooSmall)
            .hint("Required Size: " + std::to_string(needed));
    // The data pointer of an empty vector may be null, which memcpy must not be given even for 0
    // bytes.
    if (needed) std::memcpy(data, values.data(), needed * sizeof(double));
    return 0;
}

}  // namespace

// Returns a copy and leaves the map alone, unlike scaleNamed, which adds the saved scale to it.
CustomScale Driver::scale(const std::string& name) const {
    auto it = scales_.find(trim(name));
    return it != scales_.end() ? it->second : savedScale(trim(name));
}

DAQMX_API int32 DAQmxCreateLinScale(const char name[], float64 slope, float64 yIntercept,
                                    int32 preScaledUnits, const char scaledUnits[]) {
    // A local type is enough, since the lambda below is in the same scope and casts the pointer
    // back to it.
    struct Args {
        double slope, intercept;
    } args{slope, yIntercept};
    return makeScale(
        __func__, name, preScaledUnits, scaledUnits,
        [](const void* a) {
            auto p = static_cast<const Args*>(a);
            return CustomScale::linear(p->slope, p->intercept);
        },
        &args);
}

DAQMX_API int32 DAQmxCreateMapScale(const char name[], float64 prescaledMin, float64 prescaledMax,
                                    float64 scaledMin, float64 scaledMax, int32 preScaledUnits,
                                    const char scaledUnits[]) {
    // The lambda reads these by position, so the order here must match p[0] to p[3].
    const double args[] = {prescaledMin, prescaledMax, scaledMin, scaledMax};
    return makeScale(
        __func__, name, preScaledUnits, scaledUnits,
        [](const void* a) {
            auto p = static_cast<const double*>(a);
            return CustomScale::map(p[0], p[1], p[2], p[3]);
        },
        args);
}

DAQMX_API int32 DAQmxCreatePolynomialScale(const char name[], const float64 forwardCoeffs[],
                                           uInt32 numForwardCoeffsIn, const float64 reverseCoeffs[],
                                           uInt32 numReverseCoeffsIn, int32 preScaledUnits,
                                           const char scaledUnits[]) {
    // Holds the caller's pointers without looking at them. arrayOf checks and copies them inside
    // makeScale, so a null array with a count above 0 comes back as a status.
    struct Args {
        const float64 *forward, *reverse;
        uInt32 forwardCount, reverseCount;
    } args{forwardCoeffs, reverseCoeffs, numForwardCoeffsIn, numReverseCoeffsIn};
    return makeScale(
        __func__, name, preScaledUnits, scaledUnits,
        [](const void* a) {
            auto p = static_cast<const Args*>(a);
            return CustomScale::polynomial(arrayOf(p->forward, p->forwardCount, "forwardCoeffs"),
                                           arrayOf(p->reverse, p->reverseCount, "reverseCoeffs"));
        },
        &args);
}

DAQMX_API int32 DAQmxCreateTableScale(const char name[], const float64 prescaledVals[],
                                      uInt32 numPrescaledValsIn, const float64 scaledVals[],
                                      uInt32 numScaledValsIn, int32 preScaledUnits,
                                      const char scaledUnits[]) {
    // Each array keeps its own count and is copied by it. The counts are not compared here;
    // CustomScale::table gets both lists.
    struct Args {
        const float64 *pre, *scaled;
        uInt32 preCount, scaledCount;
    } args{prescaledVals, scaledVals, numPrescaledValsIn, numScaledValsIn};
    return makeScale(
        __func__, name, preScaledUnits, scaledUnits,
        [](const void* a) {
            auto p = static_cast<const Args*>(a);
            return CustomScale::table(arrayOf(p->pre, p->preCount, "prescaledVals"),
                                      arrayOf(p->scaled, p->scaledCount, "scaledVals"));
        },
        &args);
}

DAQMX_API int32 DAQmxCalculateReversePolyCoeff(const float64 forwardCoeffs[],
                                               uInt32 numForwardCoeffsIn, float64 minValX,
                                               float64 maxValX, int32 numPointsToCompute,
                                               int32 reverseCoeffsOrder, float64 reverseCoeffs[]) {
    // Works from its arguments alone: no scale is looked up or stored.
    return callDriver(__func__, [&](ApiCall&) {
        auto reverse =
            reversePolynomial(arrayOf(forwardCoeffs, numForwardCoeffsIn, "forwardCoeffs"), minValX,
                              maxValX, numPointsToCompute, reverseCoeffsOrder);
        // The result is checked for null only after the computation, so bad inputs are reported
        // first. The function takes no array size, so the caller must have room for all the
        // coefficients computed.
        std::memcpy(required(reverseCoeffs, "reverseCoeffs"), reverse.data(),
                    reverse.size() * sizeof(double));
        return 0;
    });
}

DAQMX_API int32 DAQmxGetScaleAttribute(const char scaleName[], int32 attribute, void* value, ...) {
    va_list args;
    va_start(args, value);
    const ScaleValue kind = kindOf(attribute);
    // Only lists and texts come with a size argument. Reading one for the other kinds would be
    // undefined behaviour, because the caller need not have passed it.
    const uInt32 size =
        kind == ScaleValue::List || kind == ScaleValue::Text ? va_arg(args, uInt32) : 0;
    // Ended before callDriver, so that no error path in there can skip it. The lambda needs only
    // the plain values read so far.
    va_end(args);
    return callDriver(__func__, [&](ApiCall& call) -> int32 {
        const CustomScale& scale = scaleNamed(call, scaleName);
        switch (kind) {
            case ScaleValue::List:
                // The result can be positive: asked without an array, copyList returns the number
                // of elements, and that becomes the return value of the call.
                return copyList(scale.list(attribute), value, size);
            case ScaleValue::Text:
                return copyString(
                    attribute == DAQmx_Scale_Descr ? scale.description : scale.scaledUnits,
                    static_cast<char*>(value), size);
            case ScaleValue::Units:
                *static_cast<int32*>(required(value, "value")) = scale.preScaledUnits;
                return 0;
            case ScaleValue::Type:
                *static_cast<int32*>(required(value, "value")) = scale.type();
                return 0;
            case ScaleValue::Number:
                break;
        }
        // Numbers are handled after the switch, so the null check on `value` comes only once the
        // scale has supplied the number.
        const double number = scale.number(attribute);
        std::memcpy(required(value, "value"), &number, sizeof number);
        return 0;
    });
}

DAQMX_API int32 DAQmxSetScaleAttribute(const char scaleName[], int32 attribute, ...) {
    va_list args;
    va_start(args, attribute);
    const ScaleValue kind = kindOf(attribute);
    double number = 0;
    int32 units = 0;
    const char* text = nullptr;
    const float64* list = nullptr;
    uInt32 count = 0;
    // Each case must read exactly the types the caller passed, in the same order; for a list that
    // is the pointer and then the count. Only the locals of the matching kind are set, and the
    // lambda uses the same kind to pick them up again.
    switch (kind) {
        case ScaleValue::Number:
            number = va_arg(args, double);
            break;
        case ScaleValue::List:
            list = va_arg(args, const float64*);
            count = va_arg(args, uInt32);
            break;
        case ScaleValue::Units:
        // The type is read like the units so that the switch covers every kind, though setting it
        // is refused below.
        case ScaleValue::Type:
            units = va_arg(args, int32);
            break;
        case ScaleValue::Text:
            text = va_arg(args, const char*);
            break;
    }
    va_end(args);
    return callDriver(__func__, [&](ApiCall& call) {
        // A saved scale becomes this process's own here, before the new value is checked, so it
        // stays in the map even if the value is then refused.
        CustomScale& scale = scaleNamed(call, scaleName);
        switch (kind) {
            case ScaleValue::Number:
                scale.setNumber(attribute, number);
                break;
            case ScaleValue::List:
                scale.setList(attribute, arrayOf(list, count, "value"));
                break;
            case ScaleValue::Units:
                // Checked before the assignment, so refused units leave the old ones in place.
                checkPreScaledUnits(units);
                scale.preScaledUnits = units;
                break;
            case ScaleValue::Text:
                (attribute == DAQmx_Scale_Descr ? scale.description : scale.scaledUnits) =
                    text ? text : "";
                break;
            case ScaleValue::Type:
                // The type follows from how the scale was made and can only be read.
                throw DaqError(DAQmxErrorInvalidAttributeValue).property("DAQmx_Scale_Type");
        }
        return 0;
    });
}
