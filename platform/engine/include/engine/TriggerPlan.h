// The plan of an analog input run's triggers, as the object's trigger properties make it, and
// the trigger types it is made from. A plan is a plain value; making one reads the properties,
// which is safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "com/Types.h"
#include "engine/ObjectKind.h"

namespace daqengine {

class ChildContainer;
class PropContainer;

// TriggerType values of the engine's own triggers.
inline constexpr LONG kTriggerImmediate = 0;
inline constexpr LONG kTriggerManual = 1;
inline constexpr LONG kTriggerSoftware = 2;

enum class TriggerCondition : int { Rising = 0, Falling = 1, Leaving = 2, Entering = 3 };

struct TriggerPlan {
    enum class Mode {
        KeepAll,    // the device triggers and acquires exactly what is wanted
        Immediate,  // trigger at the first scan, repeats back to back
        Manual,     // trigger at the scan reached when the user triggers
        Software,   // trigger where the trigger channel meets the condition
    };
    Mode mode = Mode::KeepAll;
    std::int64_t samplesPerTrigger = 0;  // 0: unlimited
    std::int64_t triggers = 1;           // 0: unlimited
    std::int64_t delayScans = 0;         // negative: scans from before the trigger
    std::size_t channel = 0;             // position of the trigger channel in a scan
    TriggerCondition condition = TriggerCondition::Rising;
    double low = 0;
    double high = 0;
};

// The plan from TriggerType, SamplesPerTrigger, TriggerRepeat, TriggerDelay and SampleRate,
// and for Software triggers TriggerChannel, TriggerCondition and TriggerConditionValue;
// EngineError when they make no plan.
TriggerPlan planTriggers(const PropContainer& properties, const ChildContainer& children);

// Whether an analog input's Manual trigger is the engine's own, on the data of a device that
// acquires from the start: with a TriggerDelay (the window moves against the trigger) or with
// repeats of a finite window (each repeat waits for its own trigger()). Otherwise the device
// waits for trigger() and acquires the windows itself.
bool manualTriggerInEngine(const PropContainer& properties);

// Every trigger type but a Manual trigger the device carries out starts the device's trigger
// with the run.
bool triggersAtStart(ObjectKind kind, const PropContainer& properties);

}  // namespace daqengine
