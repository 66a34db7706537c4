/*
 * Converts between the string forms used here and compares names with only A to Z folded, so a
 * letter such as Ä keeps its case and differs from ä.
 */
#include "engine/Names.h"

#include "com/Bstr.h"
#include "com/Text.h"

namespace daqengine {

std::u16string foldName(std::u16string_view name) {
    std::u16string key(name);
    for (auto& c : key)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return key;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && foldName(a) == foldName(b);
}

std::u16string wide(std::string_view text) {
    return daqcom::toWide(text);
}

std::string narrow(std::u16string_view text) {
    return daqcom::toNarrow(text);
}

// A null BSTR gives an empty view. The view borrows the text, so the BSTR must outlive it.
std::u16string_view bstrView(BSTR text) {
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

BSTR newBstr(std::u16string_view text) {
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace daqengine
