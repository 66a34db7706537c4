// Entry points that create counter input and output channels.
#include <cmath>

#include "ApiCall.h"
#include "Attribute.h"
#include "ChannelNames.h"
#include "PulseSpec.h"

using namespace daqmxsim;

namespace {

// Returns the error instead of throwing it, so that a caller can still add a hint or the device
// before the throw.
DaqError badArgument(const char* property, const std::string& value) {
    DaqError e(DAQmxErrorInvalidAttributeValue);
    e.property(property).requested(value);
    return e;
}

// Refuses a value outside the list and names the allowed ones in the error text. The list is thus
// both the rule and its description, and extending it changes the two together.
void checkOneOf(const char* property, int32 value, std::initializer_list<int32> allowed) {
    for (int32 a : allowed)
        if (a == value) return;
    throw badArgument(property, valueName(value)).hint(possibleValues(allowed));
}

void checkEdge(const char* property, int32 edge) {
    checkOneOf(property, edge, {DAQmx_Val_Rising, DAQmx_Val_Falling});
}

void checkRange(double min, double max) {
    // Must come before the comparison: with a NaN limit, min >= max is false and the range would
    // pass. The value reported is the one that is not finite, the maximum if both are.
    if (!std::isfinite(min) || !std::isfinite(max))
        throw badArgument("DAQmx_CI_Max", formatValue(std::isfinite(max) ? min : max));
    // Equal limits are refused too, so 5 to 5 fails while 5 to 5.1 passes.
    if (min >= max)
        throw DaqError(DAQmxErrorCtrMinMax)
            .property("DAQmx_CI_Min")
            .requested(min)
            .hint("Maximum Value: " + formatValue(max));
}

// Refuses a custom scale without a name, whether NULL or empty. Code that runs after it may read
// the name as a string when the units are DAQmx_Val_FromCustomScale, but not for other units,
// where NULL is allowed.
void checkNoScale(const char* customScale, int32 units) {
    if (units == DAQmx_Val_FromCustomScale && !(customScale && *customScale))
        throw badArgument("customScaleName", "\"\"");
}

// What every counter channel of its direction has.
void defineCommon(CounterChannel& ch, const Device& device) {
    // Built from the device's name and its counter clock: a device "Dev1" with a clock of 80e6
    // gets "/Dev1/80MHzTimebase", and a clock of another rate gets the 100 MHz name.
    const std::string timebase =
        "/" + device.name() +
        (device.model().counterTimebase == 80e6 ? "/80MHzTimebase" : "/100MHzTimebase");
    // Outputs and inputs have separate sets of properties. The early return keeps the input ones
    // from being defined on an output channel.
    if (ch.output()) {
        ch.define(DAQmx_CO_OutputType, ch.type());
        // Only the starting value. The pulse creates replace it through set() once the caller's
        // idle state has been checked.
        ch.define(DAQmx_CO_Pulse_IdleState, int32{DAQmx_Val_Low});
        ch.define(DAQmx_CO_Pulse_Term, counterPinName(device, ch.counter(), CounterPin::Out));
        ch.define(DAQmx_CO_CtrTimebaseSrc, timebase);
        ch.define(DAQmx_CO_CtrTimebaseRate, device.model().counterTimebase);
        return;
    }
    ch.define(DAQmx_CI_MeasType, ch.type());
    ch.define(DAQmx_CI_CtrTimebaseSrc, timebase);
    ch.define(DAQmx_CI_CtrTimebaseRate, device.model().counterTimebase);
    // Starts empty so that the property exists on every input channel; the angular encoder create
    // puts the real name in when a scale is used.
    ch.define(DAQmx_CI_CustomScaleName, std::string());
}

// Checks first and defines after, so a channel does not get one limit of a bad pair.
void defineRange(CounterChannel& ch, double min, double max) {
    checkRange(min, max);
    ch.define(DAQmx_CI_Min, min);
    ch.define(DAQmx_CI_Max, max);
}

// The measured terminal, its starting edge and units.
void defineInput(CounterChannel& ch, const Device& device, int32 termId, CounterPin pin,
                 int32 edgeId, int32 edge, int32 unitsId, int32 units) {
    ch.define(termId, counterPinName(device, ch.counter(), pin));
    // An id of 0 means the measurement has no such property, and the value passed with it is
    // ignored. Edge counting uses this for its units.
    if (edgeId) ch.define(edgeId, edge);
    if (unitsId) ch.define(unitsId, units);
}

// The common path of every counter create. For each entry of the list it checks the device, the
// counter and the measurement type, builds a channel with the common properties, lets `fill` check
// and define the rest, and only then gives the channel to the task. A failure at any point removes
// what the call had added. `fill` runs once per entry, so its argument checks are repeated for
// each counter and are not reached when the device or counter is refused first.
template <class Fill>
int32 createCounter(const char* function, TaskHandle handle, const char* counter, const char* name,
                    int32 type, bool output, Fill fill) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        // Refused before the list is parsed, so a running task is the error reported even when the
        // counter name is wrong too.
        if (task.running()) throw DaqError(DAQmxErrorCannotPerformOpWhenTaskRunning);
        auto list = parseChannelList(required(counter, "counter"));
        ChannelNamer namer(name, list.size());
        // The point to which the task returns if a later entry fails, so it must be taken before
        // the first channel is added.
        auto mark = task.channelMark();
        std::vector<std::string> names;
        try {
            for (const auto& pc : list) {
                // Going through the call rather than the driver also applies faults injected for
                // this device, and turns an unknown name into DAQmxErrorInvalidDeviceID.
                Device& device = call.device(pc.device.c_str());
                const auto& model = device.model();
                // Counters are numbered from 0: a model with 2 counters has ctr0 and ctr1, and
                // ctr2 is refused. An entry of another kind, such as an analog input, gets the
                // same error.
                if (pc.kind != "ctr" || pc.index >= model.counters)
                    throw DaqError(DAQmxErrorPhysicalChanDoesNotExist)
                        .device(device.name())
                        .channel(pc.name());
                // No simulated product measures velocity or GPS timestamps.
                const bool noProduct = type == DAQmx_Val_Velocity_AngEncoder ||
                                       type == DAQmx_Val_Velocity_LinEncoder ||
                                       type == DAQmx_Val_TimeGPS;
                // Models without counter timing can only count edges, so pulse outputs are refused
                // on them along with the timed measurements. The type is tested before `fill`,
                // which can therefore rely on a device that supports it.
                if (noProduct || (!model.counterTiming && type != DAQmx_Val_CountEdges))
                    throw DaqError(DAQmxErrorAttributeNotSupportedInTaskContext)
                        .property(output ? "DAQmx_CO_OutputType" : "DAQmx_CI_MeasType")
                        .requested(valueName(type))
                        .device(device.name());
                // Rebuilt from the device's own name and the index, not from the caller's
                // spelling. It also serves as the channel's name when the caller gave none.
                std::string physical = device.name() + "/ctr" + std::to_string(pc.index);
                // The channel stays local until it is complete. If `fill` throws, this one was
                // never in the task, and only earlier entries need the rollback.
                CounterChannel ch(physical, namer.next(physical), pc.index, type, output);
                // Runs before `fill`, which replaces some of these values, such as the idle state
                // or the timebase source. In the other order the defaults would overwrite the
                // caller's settings.
                defineCommon(ch, device);
                fill(ch, device);
                // Has to be read before the next statement moves the channel away.
                names.push_back(ch.name());
                task.addCounterChannel(device, std::move(ch));
            }
        } catch (...) {
            // With a list of ctr0 and a counter that does not exist, ctr0 has already been added
            // when the second entry fails, and is taken out again here.
            task.rollback(mark);
            throw;
        }
        // Outside the try block and after the loop, so the names are remembered only when the
        // whole list succeeded.
        rememberCreatedChannels(joinNames(names));
        return 0;
    });
}

// A period-like measurement: frequency or period.
int32 createTiming(const char* function, TaskHandle handle, const char* counter, const char* name,
                   double min, double max, int32 units, int32 edge, int32 method, double measTime,
                   uInt32 divisor, const char* scale, bool frequency) {
    // Frequency and period differ only in their property ids and in the unit allowed besides
    // ticks. `frequency` chooses each id, so a property added for one needs its counterpart for
    // the other.
    return createCounter(
        function, handle, counter, name, frequency ? DAQmx_Val_Freq : DAQmx_Val_Period, false,
        [&](CounterChannel& ch, const Device& device) {
            // Tells two cases apart: custom-scale units without a name are reported as a missing
            // scale name, while with a name they are refused by the units check below, which lists
            // no custom scale.
            checkNoScale(scale, units);
            checkEdge("edge", edge);
            checkOneOf("measMethod", method,
                       {DAQmx_Val_LowFreq1Ctr, DAQmx_Val_HighFreq2Ctr, DAQmx_Val_LargeRng2Ctr});
            if (frequency)
                checkOneOf("units", units, {DAQmx_Val_Hz, DAQmx_Val_Ticks});
            else
                checkOneOf("units", units, {DAQmx_Val_Seconds, DAQmx_Val_Ticks});
            // The divisor is unsigned, so 0 is the one value this refuses.
            if (divisor < 1) throw badArgument("divisor", std::to_string(divisor));
            defineRange(ch, min, max);
            // The signal is taken at the counter's Source pin, unlike the pulse measurements
            // further down, which use Gate.
            defineInput(ch, device, frequency ? DAQmx_CI_Freq_Term : DAQmx_CI_Period_Term,
                        CounterPin::Source,
                        frequency ? DAQmx_CI_Freq_StartingEdge : DAQmx_CI_Period_StartingEdge, edge,
                        frequency ? DAQmx_CI_Freq_Units : DAQmx_CI_Period_Units, units);
            // The measuring time and the divisor are stored whichever method was chosen, so both
            // can be read back later.
            ch.define(frequency ? DAQmx_CI_Freq_MeasMeth : DAQmx_CI_Period_MeasMeth, method);
            ch.define(frequency ? DAQmx_CI_Freq_MeasTime : DAQmx_CI_Period_MeasTime, measTime);
            ch.define(frequency ? DAQmx_CI_Freq_Div : DAQmx_CI_Period_Div, divisor);
        });
}

// Shared by pulse width, semi-period and two-edge separation. Custom scales are allowed here, but
// whether one was named is left to checkNoScale, which these creates call first.
void checkTimeUnits(int32 units) {
    checkOneOf("units", units, {DAQmx_Val_Seconds, DAQmx_Val_Ticks, DAQmx_Val_FromCustomScale});
}

// An encoder's decoding, Z index and input terminals.
void defineEncoder(CounterChannel& ch, const Device& device, int32 decoding, bool32 zEnable,
                   double zValue, int32 zPhase) {
    // Both arguments are checked before a property is defined.
    checkOneOf("decodingType", decoding,
               {DAQmx_Val_X1, DAQmx_Val_X2, DAQmx_Val_X4, DAQmx_Val_TwoPulseCounting});
    checkOneOf(
        "ZidxPhase", zPhase,
        {DAQmx_Val_AHighBHigh, DAQmx_Val_AHighBLow, DAQmx_Val_ALowBHigh, DAQmx_Val_ALowBLow});
    ch.define(DAQmx_CI_Encoder_DecodingType, decoding);
    // Any nonzero flag is stored as 1, so the value read back is 0 or 1 even if the caller passed
    // something like 5.
    ch.define(DAQmx_CI_Encoder_ZIndexEnable, uInt32{zEnable ? 1u : 0u});
    ch.define(DAQmx_CI_Encoder_ZIndexVal, zValue);
    ch.define(DAQmx_CI_Encoder_ZIndexPhase, zPhase);
    // The three encoder signals each take a pin of their own: A on Source, B on Aux and Z on Gate.
    // The Z terminal is defined even when the index is disabled.
    ch.define(DAQmx_CI_Encoder_AInputTerm,
              counterPinName(device, ch.counter(), CounterPin::Source));
    ch.define(DAQmx_CI_Encoder_BInputTerm, counterPinName(device, ch.counter(), CounterPin::Aux));
    ch.define(DAQmx_CI_Encoder_ZInputTerm, counterPinName(device, ch.counter(), CounterPin::Gate));
}

// A pulse given in time: its idle state and initial delay, and a pulse the counter can make.
void checkTimedPulse(CounterChannel& ch, const Device& device, int32 idle, double delay,
                     double high, double low, const char* property) {
    checkOneOf("idleState", idle, {DAQmx_Val_High, DAQmx_Val_Low});
    // Written as a negated comparison because NaN compares false with everything and would slip
    // past delay < 0. Infinity satisfies >= 0 and needs the second test.
    if (!(delay >= 0) || !std::isfinite(delay))
        throw badArgument("initialDelay", formatValue(delay));
    // Called only for what it refuses; no result is taken. `property` is the name under which the
    // caller wants a bad pulse reported.
    timedPulse(device.model(), high, low, delay, property);
    // Comes after all the checks and replaces the low idle state that defineCommon gave the
    // channel.
    ch.set(DAQmx_CO_Pulse_IdleState, idle);
}

}  // namespace

DAQMX_API int32 DAQmxCreateCICountEdgesChan(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[], int32 edge,
                                            uInt32 initialCount, int32 countDirection) {
    // Needs no counter timing, so this is the one create that works on every model that has a
    // counter.
    return createCounter(
        __func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_CountEdges, false,
        [&](CounterChannel& ch, const Device& device) {
            checkEdge("edge", edge);
            checkOneOf("countDirection", countDirection,
                       {DAQmx_Val_CountUp, DAQmx_Val_CountDown, DAQmx_Val_ExtControlled});
            // The zeros at the end say that a plain count has no units property.
            defineInput(ch, device, DAQmx_CI_CountEdges_Term, CounterPin::Source,
                        DAQmx_CI_CountEdges_ActiveEdge, edge, 0, 0);
            ch.define(DAQmx_CI_CountEdges_InitialCnt, initialCount);
            ch.define(DAQmx_CI_CountEdges_Dir, countDirection);
            // The direction terminal is defined for every direction, not just
            // DAQmx_Val_ExtControlled, so it can be read in each case.
            ch.define(DAQmx_CI_CountEdges_DirTerm,
                      counterPinName(device, ch.counter(), CounterPin::Aux));
            // Resetting the count by a signal starts switched off, but its terminal, edge and
            // reset value are filled in, so each of them has a value before the feature is
            // enabled.
            ch.define(DAQmx_CI_CountEdges_CountReset_Enable, uInt32{0});
            ch.define(DAQmx_CI_CountEdges_CountReset_ResetCount, uInt32{0});
            ch.define(DAQmx_CI_CountEdges_CountReset_Term,
                      counterPinName(device, ch.counter(), CounterPin::Gate));
            ch.define(DAQmx_CI_CountEdges_CountReset_ActiveEdge, int32{DAQmx_Val_Rising});
        });
}

DAQMX_API int32 DAQmxCreateCIFreqChan(TaskHandle taskHandle, const char counter[],
                                      const char nameToAssignToChannel[], float64 minVal,
                                      float64 maxVal, int32 units, int32 edge, int32 measMethod,
                                      float64 measTime, uInt32 divisor,
                                      const char customScaleName[]) {
    // The last argument selects the frequency set of properties and units; createTiming does all
    // the checking.
    return createTiming(__func__, taskHandle, counter, nameToAssignToChannel, minVal, maxVal, units,
                        edge, measMethod, measTime, divisor, customScaleName, true);
}

DAQMX_API int32 DAQmxCreateCIPeriodChan(TaskHandle taskHandle, const char counter[],
                                        const char nameToAssignToChannel[], float64 minVal,
                                        float64 maxVal, int32 units, int32 edge, int32 measMethod,
                                        float64 measTime, uInt32 divisor,
                                        const char customScaleName[]) {
    // Takes the same arguments in the same order as the frequency create. Here the limits are
    // periods, and seconds take the place of hertz among the allowed units.
    return createTiming(__func__, taskHandle, counter, nameToAssignToChannel, minVal, maxVal, units,
                        edge, measMethod, measTime, divisor, customScaleName, false);
}

DAQMX_API int32 DAQmxCreateCIPulseWidthChan(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 startingEdge,
                                            const char customScaleName[]) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_PulseWidth,
                         false, [&](CounterChannel& ch, const Device& device) {
                             // The scale name comes first, so custom-scale units without a name
                             // are reported as a missing name. The edge and the range follow, and
                             // the terminal is defined only after all of them pass.
                             checkNoScale(customScaleName, units);
                             checkTimeUnits(units);
                             checkEdge("startingEdge", startingEdge);
                             defineRange(ch, minVal, maxVal);
                             // A width is measured between edges on the Gate pin; the starting
                             // edge decides whether the high or the low part is timed.
                             defineInput(ch, device, DAQmx_CI_PulseWidth_Term, CounterPin::Gate,
                                         DAQmx_CI_PulseWidth_StartingEdge, startingEdge,
                                         DAQmx_CI_PulseWidth_Units, units);
                         });
}

DAQMX_API int32 DAQmxCreateCISemiPeriodChan(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units,
                                            const char customScaleName[]) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_SemiPeriod,
                         false, [&](CounterChannel& ch, const Device& device) {
                             checkNoScale(customScaleName, units);
                             checkTimeUnits(units);
                             defineRange(ch, minVal, maxVal);
                             // The call has no edge argument, so the starting edge is always
                             // defined as rising. It stays an ordinary property of the channel.
                             defineInput(ch, device, DAQmx_CI_SemiPeriod_Term, CounterPin::Gate,
                                         DAQmx_CI_SemiPeriod_StartingEdge, DAQmx_Val_Rising,
                                         DAQmx_CI_SemiPeriod_Units, units);
                         });
}

DAQMX_API int32 DAQmxCreateCITwoEdgeSepChan(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 firstEdge,
                                            int32 secondEdge, const char customScaleName[]) {
    // Two signals are compared here, so there are two terminals and two edges, each checked under
    // its own argument name. The edges may be equal, since they belong to different signals.
    return createCounter(
        __func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_TwoEdgeSep, false,
        [&](CounterChannel& ch, const Device& device) {
            checkNoScale(customScaleName, units);
            checkTimeUnits(units);
            checkEdge("firstEdge", firstEdge);
            checkEdge("secondEdge", secondEdge);
            defineRange(ch, minVal, maxVal);
            // The first signal is on Aux and the second on Gate.
            defineInput(ch, device, DAQmx_CI_TwoEdgeSep_FirstTerm, CounterPin::Aux,
                        DAQmx_CI_TwoEdgeSep_FirstEdge, firstEdge, DAQmx_CI_TwoEdgeSep_Units, units);
            // The units were defined with the first terminal and hold for the separation as a
            // whole, so this call passes 0 for them.
            defineInput(ch, device, DAQmx_CI_TwoEdgeSep_SecondTerm, CounterPin::Gate,
                        DAQmx_CI_TwoEdgeSep_SecondEdge, secondEdge, 0, 0);
        });
}

DAQMX_API int32 DAQmxCreateCIPulseChanFreq(TaskHandle taskHandle, const char counter[],
                                           const char nameToAssignToChannel[], float64 minVal,
                                           float64 maxVal, int32 units) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel,
                         DAQmx_Val_PulseFrequency, false,
                         [&](CounterChannel& ch, const Device& device) {
                             // Hertz is the only unit accepted, although the caller has to pass
                             // it: neither ticks nor a custom scale is offered by this create.
                             checkOneOf("units", units, {DAQmx_Val_Hz});
                             defineRange(ch, minVal, maxVal);
                             defineInput(ch, device, DAQmx_CI_Pulse_Freq_Term, CounterPin::Gate,
                                         DAQmx_CI_Pulse_Freq_StartEdge, DAQmx_Val_Rising,
                                         DAQmx_CI_Pulse_Freq_Units, units);
                         });
}

DAQMX_API int32 DAQmxCreateCIPulseChanTime(TaskHandle taskHandle, const char counter[],
                                           const char nameToAssignToChannel[], float64 minVal,
                                           float64 maxVal, int32 units) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_PulseTime,
                         false, [&](CounterChannel& ch, const Device& device) {
                             // As with the frequency form, only one unit is accepted, here
                             // seconds, and the limits are taken in it.
                             checkOneOf("units", units, {DAQmx_Val_Seconds});
                             defineRange(ch, minVal, maxVal);
                             defineInput(ch, device, DAQmx_CI_Pulse_Time_Term, CounterPin::Gate,
                                         DAQmx_CI_Pulse_Time_StartEdge, DAQmx_Val_Rising,
                                         DAQmx_CI_Pulse_Time_Units, units);
                         });
}

DAQMX_API int32 DAQmxCreateCIPulseChanTicks(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[],
                                            const char sourceTerminal[], float64 minVal,
                                            float64 maxVal) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_PulseTicks,
                         false, [&](CounterChannel& ch, const Device& device) {
                             defineRange(ch, minVal, maxVal);
                             // Ticks are the unit by definition, so no units property is defined;
                             // the edge is fixed to rising because the call has no argument for
                             // it.
                             defineInput(ch, device, DAQmx_CI_Pulse_Ticks_Term, CounterPin::Gate,
                                         DAQmx_CI_Pulse_Ticks_StartEdge, DAQmx_Val_Rising, 0, 0);
                             // NULL is treated like an empty name, so leaving the source out is no
                             // error in this call.
                             std::string source = trim(sourceTerminal ? sourceTerminal : "");
                             // An empty source or "OnboardClock" keeps the device's own timebase
                             // from defineCommon. Another name replaces it after being qualified
                             // with the device. The comparison is exact, so a different spelling
                             // counts as a terminal.
                             if (!source.empty() && source != "OnboardClock")
                                 ch.define(DAQmx_CI_CtrTimebaseSrc,
                                           qualifiedTerminal(device, source));
                         });
}

DAQMX_API int32 DAQmxCreateCIDutyCycleChan(TaskHandle taskHandle, const char counter[],
                                           const char nameToAssignToChannel[], float64 minFreq,
                                           float64 maxFreq, int32 edge,
                                           const char customScaleName[]) {
    (void)customScaleName;
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_DutyCycle,
                         false, [&](CounterChannel& ch, const Device& device) {
                             checkEdge("edge", edge);
                             // The limits are frequencies of the signal, not duty cycles, but they
                             // go into the same minimum and maximum properties as in the other
                             // measurements.
                             defineRange(ch, minFreq, maxFreq);
                             defineInput(ch, device, DAQmx_CI_DutyCycle_Term, CounterPin::Gate,
                                         DAQmx_CI_DutyCycle_StartingEdge, edge, 0, 0);
                         });
}

DAQMX_API int32 DAQmxCreateCIAngEncoderChan(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[], int32 decodingType,
                                            bool32 ZidxEnable, float64 ZidxVal, int32 ZidxPhase,
                                            int32 units, uInt32 pulsesPerRev, float64 initialAngle,
                                            const char customScaleName[]) {
    return createCounter(
        __func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_Position_AngEncoder, false,
        [&](CounterChannel& ch, const Device& device) {
            // Must stay ahead of the scale name's use at the end, which depends on its being
            // neither NULL nor empty for custom-scale units.
            checkNoScale(customScaleName, units);
            checkOneOf(
                "units", units,
                {DAQmx_Val_Degrees, DAQmx_Val_Radians, DAQmx_Val_Ticks, DAQmx_Val_FromCustomScale});
            // A revolution needs at least one pulse; the argument is unsigned, so only 0 is
            // refused.
            if (pulsesPerRev < 1) throw badArgument("pulsesPerRev", std::to_string(pulsesPerRev));
            defineEncoder(ch, device, decodingType, ZidxEnable, ZidxVal, ZidxPhase);
            ch.define(DAQmx_CI_AngEncoder_Units, units);
            ch.define(DAQmx_CI_AngEncoder_PulsesPerRev, pulsesPerRev);
            ch.define(DAQmx_CI_AngEncoder_InitialAngle, initialAngle);
            // The name is read only for custom-scale units, where checkNoScale has ruled out NULL.
            // For other units the pointer may be NULL, and making a string from it would be
            // undefined, hence the empty text.
            ch.define(DAQmx_CI_CustomScaleName,
                      std::string(units == DAQmx_Val_FromCustomScale ? customScaleName : ""));
        });
}

DAQMX_API int32 DAQmxCreateCILinEncoderChan(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[], int32 decodingType,
                                            bool32 ZidxEnable, float64 ZidxVal, int32 ZidxPhase,
                                            int32 units, float64 distPerPulse, float64 initialPos,
                                            const char customScaleName[]) {
    return createCounter(
        __func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_Position_LinEncoder, false,
        [&](CounterChannel& ch, const Device& device) {
            checkNoScale(customScaleName, units);
            checkOneOf(
                "units", units,
                {DAQmx_Val_Meters, DAQmx_Val_Inches, DAQmx_Val_Ticks, DAQmx_Val_FromCustomScale});
            // The negated form refuses NaN along with 0 and negative distances.
            if (!(distPerPulse > 0)) throw badArgument("distPerPulse", formatValue(distPerPulse));
            defineEncoder(ch, device, decodingType, ZidxEnable, ZidxVal, ZidxPhase);
            ch.define(DAQmx_CI_LinEncoder_Units, units);
            ch.define(DAQmx_CI_LinEncoder_DistPerPulse, distPerPulse);
            ch.define(DAQmx_CI_LinEncoder_InitialPos, initialPos);
        });
}

// The measurement is refused before its settings are looked at.
DAQMX_API int32 DAQmxCreateCIAngVelocityChan(TaskHandle taskHandle, const char counter[],
                                             const char nameToAssignToChannel[], float64, float64,
                                             int32, int32, uInt32, const char*) {
    // The running state, the device and the counter are still checked first, so a wrong counter
    // gets its own error. Then createCounter refuses the type on every model, and the empty filler
    // is not run.
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel,
                         DAQmx_Val_Velocity_AngEncoder, false,
                         [](CounterChannel&, const Device&) {});
}

DAQMX_API int32 DAQmxCreateCILinVelocityChan(TaskHandle taskHandle, const char counter[],
                                             const char nameToAssignToChannel[], float64, float64,
                                             int32, int32, float64, const char*) {
    // Refused by the same test on the type. Supporting it would take a change to that test in
    // createCounter as well as a real filler here.
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel,
                         DAQmx_Val_Velocity_LinEncoder, false,
                         [](CounterChannel&, const Device&) {});
}

DAQMX_API int32 DAQmxCreateCIGPSTimestampChan(TaskHandle taskHandle, const char counter[],
                                              const char nameToAssignToChannel[], int32, int32,
                                              const char*) {
    // The type alone leads to the refusal, so the remaining arguments need no names.
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_TimeGPS,
                         false, [](CounterChannel&, const Device&) {});
}

DAQMX_API int32 DAQmxCreateCOPulseChanFreq(TaskHandle taskHandle, const char counter[],
                                           const char nameToAssignToChannel[], int32 units,
                                           int32 idleState, float64 initialDelay, float64 freq,
                                           float64 dutyCycle) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_Pulse_Freq,
                         true, [&](CounterChannel& ch, const Device& device) {
                             checkOneOf("units", units, {DAQmx_Val_Hz});
                             // Both ends are excluded because a duty cycle of 0 or 1 leaves the
                             // pulse without a high or a low part. NaN fails the test as well.
                             if (!(dutyCycle > 0 && dutyCycle < 1))
                                 throw badArgument("DAQmx_CO_Pulse_DutyCyc", formatValue(dutyCycle))
                                     .hint("Possible Values: greater than 0 and less than 1");
                             // Has to pass before the divisions by freq just below.
                             if (!(freq > 0))
                                 throw badArgument("DAQmx_CO_Pulse_Freq", formatValue(freq));
                             // Splits the period into its two parts, high first: 1000 Hz at a duty
                             // cycle of 0.25 gives 0.25 / 1000 = 250 microseconds high and 0.75 /
                             // 1000 = 750 low. A pulse refused for its times is reported as a bad
                             // frequency.
                             checkTimedPulse(ch, device, idleState, initialDelay, dutyCycle / freq,
                                             (1 - dutyCycle) / freq, "DAQmx_CO_Pulse_Freq");
                             ch.define(DAQmx_CO_Pulse_Freq_Units, units);
                             // The caller's frequency and duty cycle are stored, not the two times
                             // worked out for the check, so they read back without rounding.
                             ch.define(DAQmx_CO_Pulse_Freq, freq);
                             ch.define(DAQmx_CO_Pulse_DutyCyc, dutyCycle);
                             ch.define(DAQmx_CO_Pulse_Freq_InitialDelay, initialDelay);
                         });
}

DAQMX_API int32 DAQmxCreateCOPulseChanTime(TaskHandle taskHandle, const char counter[],
                                           const char nameToAssignToChannel[], int32 units,
                                           int32 idleState, float64 initialDelay, float64 lowTime,
                                           float64 highTime) {
    return createCounter(__func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_Pulse_Time,
                         true, [&](CounterChannel& ch, const Device& device) {
                             checkOneOf("units", units, {DAQmx_Val_Seconds});
                             // The order is swapped on purpose: this entry point takes the low
                             // time first, while checkTimedPulse expects high before low. Both are
                             // doubles, so the compiler would not notice a mix-up.
                             checkTimedPulse(ch, device, idleState, initialDelay, highTime, lowTime,
                                             "DAQmx_CO_Pulse_HighTime");
                             ch.define(DAQmx_CO_Pulse_Time_Units, units);
                             ch.define(DAQmx_CO_Pulse_HighTime, highTime);
                             ch.define(DAQmx_CO_Pulse_LowTime, lowTime);
                             ch.define(DAQmx_CO_Pulse_Time_InitialDelay, initialDelay);
                         });
}

DAQMX_API int32 DAQmxCreateCOPulseChanTicks(TaskHandle taskHandle, const char counter[],
                                            const char nameToAssignToChannel[],
                                            const char sourceTerminal[], int32 idleState,
                                            int32 initialDelay, int32 lowTicks, int32 highTicks) {
    return createCounter(
        __func__, taskHandle, counter, nameToAssignToChannel, DAQmx_Val_Pulse_Ticks, true,
        [&](CounterChannel& ch, const Device& device) {
            // Checked here directly, since a pulse in ticks has no times to hand to
            // checkTimedPulse.
            checkOneOf("idleState", idleState, {DAQmx_Val_High, DAQmx_Val_Low});
            // The argument is signed but the property is not, so a negative delay is refused
            // before the cast below could turn it into a huge count.
            if (initialDelay < 0)
                throw badArgument("DAQmx_CO_Pulse_Ticks_InitialDelay",
                                  std::to_string(initialDelay));
            // The source is mandatory here, both non-NULL and non-blank, unlike in
            // DAQmxCreateCIPulseChanTicks, where leaving it out keeps the device's timebase.
            std::string source = trim(required(sourceTerminal, "sourceTerminal"));
            if (source.empty()) throw badArgument("DAQmx_CO_CtrTimebaseSrc", "\"\"");
            ch.set(DAQmx_CO_Pulse_IdleState, idleState);
            // Replaces the device timebase that defineCommon had set as the source.
            ch.define(DAQmx_CO_CtrTimebaseSrc, qualifiedTerminal(device, source));
            // A negative count becomes 0 before the cast: -5 is stored as 0, not as 4294967291.
            // The low ticks are treated the same way.
            ch.define(DAQmx_CO_Pulse_HighTicks, static_cast<uInt32>(std::max(highTicks, 0)));
            ch.define(DAQmx_CO_Pulse_LowTicks, static_cast<uInt32>(std::max(lowTicks, 0)));
            ch.define(DAQmx_CO_Pulse_Ticks_InitialDelay, static_cast<uInt32>(initialDelay));
            // Has to stay last, since it works from the channel, which by now holds the ticks, the
            // delay and the source. Its result is not used, so it matters only if it throws, in
            // which case the channel never reaches the task.
            pulseSpecOf(ch, device.model());
        });
}
