/*
 * Keeps each property link after its first lookup, so repeated writes by name skip the container.
 * The mutex guards the list only; the write itself runs after it is released.
 */
#include "bridge/PropertyLinks.h"

#include "EnginePropertyValue.h"

namespace daqkitthunk {

PropertyLinks::PropertyLinks(IPropContainer* properties) : container(properties) {}

void PropertyLinks::write(const char* name, const daqkit::PropertyValue& value) {
    engine::writePropertyValue(link(name), value);
}

CComPtr<IProp> PropertyLinks::link(const char* name) {
    const std::lock_guard guard(mutex);
    if (name != nullptr) {
        for (const auto& [known, prop] : links) {
            if (known == name) {
                return prop;
            }
        }
    }
    CComPtr<IProp> found = engine::propertyLink(container, name);
    // A missing property is not remembered, so it is looked up again next time.
    if (found) {
        links.emplace_back(name, found);
    }
    return found;
}

}  // namespace daqkitthunk
