// Narrow/wide conversion with the system code page, which is UTF-8 here. Wide text is UTF-16.
// Malformed input (invalid UTF-8 bytes, unpaired surrogates) becomes U+FFFD; nothing is
// dropped silently.
#pragma once

#include <string>
#include <string_view>

#include "com/Types.h"

namespace daqcom {

std::u16string toWide(std::string_view narrow);
std::string toNarrow(std::u16string_view wide);

// A new BSTR (empty text gives an empty, non-null BSTR); null only when memory runs out.
// The caller frees it with SysFreeString.
BSTR bstrFromNarrow(std::string_view narrow);
// A null BSTR gives the empty text.
std::string narrowFromBstr(BSTR bstr);

}  // namespace daqcom
