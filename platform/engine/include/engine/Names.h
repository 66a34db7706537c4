// Text helpers of the engine: engine names are case-insensitive wide strings.
#pragma once

#include <string>
#include <string_view>

#include "com/Types.h"

namespace daqengine {

// The name folded to lower case (ASCII letters), the key under which names are compared.
std::u16string foldName(std::u16string_view name);
bool sameName(std::u16string_view a, std::u16string_view b);

std::u16string wide(std::string_view text);
std::string narrow(std::u16string_view text);
// The text of a BSTR; a null BSTR is the empty text.
std::u16string_view bstrView(BSTR text);

// A new BSTR of the text (the caller frees it).
BSTR newBstr(std::u16string_view text);

}  // namespace daqengine
