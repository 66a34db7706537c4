/*
 * Looks up a class's short user type, lower-cases its ASCII letters and cuts the result to the
 * caller's capacity.
 */
#include "legacy/AdaptorName.h"

#include "com/Activation.h"
#include "com/TaskMem.h"

namespace {

std::u16string lowerCase(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

}  // namespace

std::u16string registeredAdaptorName(REFCLSID clsid, std::size_t capacity) {
    LPOLESTR text = nullptr;
    if (FAILED(OleRegGetUserType(clsid, USERCLASSTYPE_SHORT, &text)) || !text) return u"Fix Me";
    const std::u16string name = lowerCase(text);
    // OLE allocated text for its caller, so it is freed once copied.
    CoTaskMemFree(text);
    return name.substr(0, capacity);
}
