// The properties every engine object of a kind has before its device adds its own.
#pragma once

#include "engine/ChildContainer.h"
#include "engine/ObjectKind.h"
#include "engine/PropContainer.h"

namespace daqengine {

// Trigger conditions of the engine's own triggers, restored when TriggerType returns to one.
std::vector<EnumEntry> engineTriggerConditions();

void addBaseProperties(ObjectKind kind, PropContainer& device, ChildContainer& children);

// Names of a kind's children and the record type they carry.
ChildNames childNames(ObjectKind kind);
LONG childType(ObjectKind kind);

}  // namespace daqengine
