/*
 * Checks GUID parsing and printing, the flat COM functions built on them, and the macros that
 * build HRESULTs and take them apart. One GUID parsed at compile time serves as the reference for
 * the field and text comparisons. The flat functions are tested for their distinct failure codes
 * as well as their results.
 */
#include "com/Guid.h"

#include <gtest/gtest.h>

#include "com/TaskMem.h"

namespace {

constexpr GUID kAdaptor = daqcom::makeGuid("{A92DF5EC-8123-4F9A-B116-64790880F82F}");

TEST(Guid, ParsesFieldsInRegistryOrder) {
    EXPECT_EQ(kAdaptor.Data1, 0xA92DF5ECu);
    EXPECT_EQ(kAdaptor.Data2, 0x8123u);
    EXPECT_EQ(kAdaptor.Data3, 0x4F9Au);
    // Data4 holds the fourth group, B1 16, and then the six bytes of the last group, in the order
    // they are written.
    const std::uint8_t tail[8] = {0xB1, 0x16, 0x64, 0x79, 0x08, 0x80, 0xF8, 0x2F};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(kAdaptor.Data4[i], tail[i]) << i;
}

TEST(Guid, TextFormRoundTripsInUpperCase) {
    const auto g = daqcom::guidFromString("{0ce170c6-2c5c-4590-a3dc-26b3bb85da59}");
    ASSERT_TRUE(g);
    EXPECT_EQ(daqcom::guidToString(*g), "{0CE170C6-2C5C-4590-A3DC-26B3BB85DA59}");
    EXPECT_EQ(daqcom::guidFromString(daqcom::guidToWideString(*g)), g);
}

TEST(Guid, RejectsMalformedText) {
    // In turn: empty, no braces, one digit short, one digit too many, a wrong separator, a non-hex
    // letter and the wrong brackets.
    for (const char* text :
         {"", "A92DF5EC-8123-4F9A-B116-64790880F82F", "{A92DF5EC-8123-4F9A-B116-64790880F82}",
          "{A92DF5EC-8123-4F9A-B116-64790880F82FF}", "{A92DF5EC+8123-4F9A-B116-64790880F82F}",
          "{A92DF5EC-8123-4F9A-B116-64790880F8G2}", "(A92DF5EC-8123-4F9A-B116-64790880F82F)"})
        EXPECT_FALSE(daqcom::guidFromString(text)) << text;
}

TEST(Guid, FlatFunctionsAnswerTheirCodes) {
    OLECHAR buffer[CHARS_IN_GUID];
    // The text is 38 characters plus a terminator. A buffer one short must give 0, not a truncated
    // string.
    EXPECT_EQ(StringFromGUID2(kAdaptor, buffer, CHARS_IN_GUID - 1), 0);
    ASSERT_EQ(StringFromGUID2(kAdaptor, buffer, CHARS_IN_GUID), CHARS_IN_GUID);
    EXPECT_EQ(std::u16string(buffer), u"{A92DF5EC-8123-4F9A-B116-64790880F82F}");

    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(buffer, &parsed), S_OK);
    EXPECT_EQ(parsed, kAdaptor);
    EXPECT_EQ(CLSIDFromString(u"{nonsense}", &parsed), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString(nullptr, &parsed), CO_E_CLASSSTRING);
    IID iid{};
    // The same kind of bad text gives E_INVALIDARG here, but CO_E_CLASSSTRING from
    // CLSIDFromString.
    EXPECT_EQ(IIDFromString(u"nonsense", &iid), E_INVALIDARG);

    LPOLESTR text = nullptr;
    ASSERT_EQ(StringFromCLSID(kAdaptor, &text), S_OK);
    EXPECT_EQ(std::u16string(text), buffer);
    // StringFromCLSID allocates the text and the caller must free it with this allocator.
    CoTaskMemFree(text);
}

TEST(HResult, MacrosTakeCodesApart) {
    // 823 + 2048 is 2871, or 0xB37. The severity sets the top bit and facility 4 fills the upper
    // word, giving 0x80040B37.
    const HRESULT itf = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 823 + 2048);
    EXPECT_EQ(static_cast<ULONG>(itf), 0x80040B37u);
    EXPECT_TRUE(FAILED(itf));
    EXPECT_EQ(HRESULT_SEVERITY(itf), SEVERITY_ERROR);
    EXPECT_EQ(HRESULT_FACILITY(itf), FACILITY_ITF);
    EXPECT_EQ(HRESULT_CODE(itf), 823u + 2048u);
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_EQ(static_cast<ULONG>(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER)), 0x8007007Au);
    // Zero must stay S_OK; adding the Win32 facility to it would turn success into a failure code.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
    EXPECT_EQ(static_cast<ULONG>(DISP_E_TYPEMISMATCH), 0x80020005u);
    EXPECT_EQ(static_cast<ULONG>(CLASS_E_NOAGGREGATION), 0x80040110u);
}

}  // namespace
