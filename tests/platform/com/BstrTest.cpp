/*
 * Checks the length-counted BSTR functions, the conversions between UTF-8 and UTF-16, and the
 * owning CComBSTR wrapper. A BSTR carries its length, so the tests compare counted text and do not
 * stop at the first NUL. Raw strings are freed by the test that received them.
 */
#include "com/Bstr.h"

#include <gtest/gtest.h>

#include "com/ComBstr.h"
#include "com/Text.h"

namespace {

TEST(Bstr, KeepsLengthAndEmbeddedNuls) {
    const OLECHAR text[] = {u'a', 0, u'b'};
    BSTR b = SysAllocStringLen(text, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(SysStringByteLen(b), 6u);
    EXPECT_EQ(std::u16string_view(b, 3), std::u16string_view(text, 3));
    // A terminator follows the 3 counted characters and is not part of the length.
    EXPECT_EQ(b[3], 0);
    SysFreeString(b);
}

TEST(Bstr, NullIsTheEmptyString) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    // A null source with a length still allocates, unlike SysAllocString(nullptr).
    BSTR zeroed = SysAllocStringLen(nullptr, 2);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(SysStringLen(zeroed), 2u);
    EXPECT_EQ(zeroed[0], 0);
    SysFreeString(zeroed);
}

TEST(Bstr, ReAllocReplacesEvenFromItsOwnText) {
    BSTR b = SysAllocString(u"hello");
    // The source lies inside the string being replaced, so its text must be copied before the old
    // block is freed.
    ASSERT_TRUE(SysReAllocStringLen(&b, b + 1, 3));
    EXPECT_EQ(std::u16string_view(b, SysStringLen(b)), u"ell");
    ASSERT_TRUE(SysReAllocString(&b, u"x"));
    EXPECT_EQ(SysStringLen(b), 1u);
    SysFreeString(b);
}

TEST(Text, ConvertsWithUtf8) {
    EXPECT_EQ(daqcom::toWide("Dev1 \xC2\xB5V \xF0\x9F\x98\x80"), u"Dev1 \u00B5V \U0001F600");
    EXPECT_EQ(daqcom::toNarrow(u"Dev1 \u00B5V \U0001F600"), "Dev1 \xC2\xB5V \xF0\x9F\x98\x80");
}

TEST(Text, MalformedInputBecomesReplacementCharacters) {
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(daqcom::toWide("a\xFF"
                             "b"),
              u"a\uFFFDb");
    EXPECT_EQ(daqcom::toWide("a\xE2\x82"), u"a\uFFFD");      // truncated sequence
    EXPECT_EQ(daqcom::toWide("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong NUL
    // A high surrogate without its partner has no UTF-8 form, so U+FFFD is written as EF BF BD.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    EXPECT_EQ(daqcom::toNarrow(lone), "x\xEF\xBF\xBDy");
}

TEST(Text, BstrRoundTrip) {
    BSTR b = daqcom::bstrFromNarrow(std::string_view("a\0b", 3));
    EXPECT_EQ(SysStringLen(b), 3u);
    EXPECT_EQ(daqcom::narrowFromBstr(b), std::string("a\0b", 3));
    SysFreeString(b);
    EXPECT_EQ(daqcom::narrowFromBstr(nullptr), "");
}

TEST(ComBstr, OwnsCopiesAndMoves) {
    CComBSTR a("nidaqmx");
    CComBSTR b = a;
    // Compares addresses: the copy must own a separate allocation, or both destructors would free
    // the same string.
    EXPECT_NE(static_cast<BSTR>(a), static_cast<BSTR>(b));
    EXPECT_EQ(a, b);
    CComBSTR c = std::move(a);
    EXPECT_TRUE(!a);
    EXPECT_EQ(c.narrow(), "nidaqmx");
    ASSERT_EQ(c.Append(u".adaptor"), S_OK);
    EXPECT_EQ(c.view(), u"nidaqmx.adaptor");
    BSTR out = nullptr;
    ASSERT_EQ(c.CopyTo(&out), S_OK);
    EXPECT_EQ(SysStringLen(out), c.Length());
    SysFreeString(out);
}

}  // namespace
