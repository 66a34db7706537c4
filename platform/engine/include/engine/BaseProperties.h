// The properties every engine object of a kind has before its device adds its own, and the rules
// their values keep beyond type and range.
#pragma once

#include "engine/ChildContainer.h"
#include "engine/ObjectKind.h"
#include "engine/PropContainer.h"
#include "engine/PropertyRules.h"

namespace daqengine {

// Trigger conditions of the engine's own triggers, restored when TriggerType returns to one.
std::vector<EnumEntry> engineTriggerConditions();

// The rules of the object's own properties and of its channels' or lines' properties.
struct BaseRules {
    PropertyRules properties;
    PropertyRules children;
};

BaseRules addBaseProperties(ObjectKind kind, PropContainer& device, ChildContainer& children);

// Names of a kind's children and the record type they carry.
ChildNames childNames(ObjectKind kind);
LONG childType(ObjectKind kind);

}  // namespace daqengine
