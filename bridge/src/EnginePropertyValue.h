// Named engine properties read and written as the kit's PropertyValue, through a short-lived link
// to the property (GetMemberInterface), or through a link the caller keeps. Used on the calling
// thread.
#pragma once

#include "com/ComPtr.h"
#include "engine/EngineInterfaces.h"
#include "kit/PropertyValue.h"

namespace daqkitthunk::engine {

// A null name is an AdaptorException.
// A long, double or logical property becomes type 5, 2 or 4 (any non-zero logical is true); a
// property of another type, or a name the container does not have, leaves value unchanged.
void readPropertyValue(IPropContainer* container, const char* name, daqkit::PropertyValue& value);
// The value converted to the property's current type: VT_I4 (saturating), VT_R8, or VT_BOOL
// holding 1 or 0. A property of another type, or a missing one, is left alone.
void writePropertyValue(IPropContainer* container, const char* name,
                        const daqkit::PropertyValue& value);
// The same through the property's own interface; a null one is left alone.
void writePropertyValue(IProp* prop, const daqkit::PropertyValue& value);
// The property of that name (null when the container has none); a null name is an
// AdaptorException.
CComPtr<IProp> propertyLink(IPropContainer* container, const char* name);

}  // namespace daqkitthunk::engine
