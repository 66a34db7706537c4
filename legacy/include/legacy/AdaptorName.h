// The name an adaptor object goes by: the short user-type name its class is registered with,
// in lower case, as the engine lists it. Any thread (the registry is).
#pragma once

#include <cstddef>
#include <string>

#include "com/Guid.h"

// At most capacity characters of the registered name; "Fix Me" when the registry has none.
std::u16string registeredAdaptorName(REFCLSID clsid, std::size_t capacity);
