/*
 * Checks the VARIANT functions and the CComVariant wrapper: clearing, deep copying, conversion to
 * and from text, range checks and moves of ownership. Two parameterised suites run conversion
 * tables, one from values to text and one from text to typed values, while the remaining tests
 * cover single rules. Ownership is made visible by comparing pointers and by the reference count
 * of a CountedUnknown, which starts at 1. Failed conversions are also checked for leaving the
 * destination as it was.
 */
#include "com/Variant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CountedUnknown.h"
#include "com/ComVariant.h"
#include "com/Dispatch.h"
#include "com/SafeArray.h"

namespace {

// Takes the length from the BSTR itself, so a null BSTR reads as empty text. The variant must hold
// a VT_BSTR, since the type is not checked here.
std::u16string textOf(const VARIANT& v) {
    return {v.bstrVal, SysStringLen(v.bstrVal)};
}

// A variant that owns a fresh vector of doubles.
CComVariant doubles(ULONG count) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_R8;
    v.parray = SafeArrayCreateVector(VT_R8, 0, count);
    CComVariant owner;
    // Attach empties the raw variant, so the array has one owner and is freed once.
    owner.Attach(&v);
    return owner;
}

TEST(Variant, ClearFreesWhatItOwns) {
    CountedUnknown object;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = &object;
    // This is the reference the variant will own: the count goes from 1 to 2, and VariantClear
    // brings it back to 1.
    object.AddRef();
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(object.refs, 1u);
    // The variant owns nothing by now, so overwriting the type tag leaks nothing.
    v.vt = 0x7ff;
    EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
}

TEST(Variant, CopyIsDeep) {
    CComVariant text(u"12");
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
    // Equal text would also pass with a shared pointer; only different pointers prove that the
    // string was duplicated.
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(textOf(copy), u"12");
    // A plain VARIANT has no destructor, so the copy is freed by hand, unlike the CComVariants
    // below.
    VariantClear(&copy);

    CComVariant array = doubles(2);
    CComVariant arrayCopy(array);
    EXPECT_EQ(arrayCopy.vt, VT_ARRAY | VT_R8);
    EXPECT_NE(arrayCopy.parray, array.parray);
}

struct ToText {
    CComVariant source;
    const char16_t* text;
};

class ChangeTypeToText : public testing::TestWithParam<ToText> {};

TEST_P(ChangeTypeToText, GivesDecimalText) {
    // The parameter is const and the conversion works in place, so it needs a copy.
    CComVariant v(GetParam().source);
    // Source and destination are the same variant, so the old value must be read before it is
    // replaced.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(textOf(v), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ChangeTypeToText,
    testing::Values(ToText{CComVariant(1), u"1"}, ToText{CComVariant(std::int16_t{-7}), u"-7"},
                    ToText{CComVariant(1.0), u"1"}, ToText{CComVariant(2.5), u"2.5"},
                    ToText{CComVariant(0.1), u"0.1"}, ToText{CComVariant(1e20), u"1E+20"},
                    ToText{CComVariant(1.0 / 3), u"0.333333333333333"},
                    ToText{CComVariant(0.1f), u"0.1"}, ToText{CComVariant(true), u"-1"},
                    ToText{CComVariant(false), u"0"}, ToText{CComVariant(), u""},
                    ToText{CComVariant(std::int64_t{-9223372036854775807 - 1}),
                           u"-9223372036854775808"}));

TEST(Variant, AlphaBoolGivesWords) {
    CComVariant v(true), out;
    ASSERT_EQ(VariantChangeType(&out, &v, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(textOf(out), u"True");
}

// For a refused conversion the value is not looked at, so those rows carry 0.
struct FromText {
    const char16_t* text;
    VARTYPE vt;
    HRESULT hr;
    double value;  // compared after conversion to VT_R8
};

class ChangeTypeFromText : public testing::TestWithParam<FromText> {};

TEST_P(ChangeTypeFromText, ParsesOrRefuses) {
    const auto& c = GetParam();
    CComVariant source(c.text);
    // A known value of another type than the source shows whether a failed conversion touched the
    // destination.
    CComVariant out(42);
    ASSERT_EQ(VariantChangeType(&out, &source, 0, c.vt), c.hr);
    if (FAILED(c.hr)) {
        EXPECT_EQ(out.vt, VT_I4);  // untouched
        EXPECT_EQ(out.lVal, 42);
        EXPECT_EQ(source.vt, VT_BSTR);
        return;
    }
    ASSERT_EQ(out.vt, c.vt);
    // Going through double lets one expected column serve each target type; a VT_BOOL that is true
    // arrives here as -1.
    ASSERT_EQ(out.ChangeType(VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, c.value);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that is no number is a
// type mismatch, while a number too large for the target is an overflow, such as 40000 for VT_I2,
// which ends at 32767. The words True and False count only for VT_BOOL. The VT_R4 row widens a
// float, since -1.5e-3 is not exact in either type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeTypeFromText,
    testing::Values(FromText{u"12", VT_I4, S_OK, 12}, FromText{u" -12 ", VT_I2, S_OK, -12},
                    FromText{u"+3", VT_UI1, S_OK, 3}, FromText{u"2.5", VT_I4, S_OK, 2},
                    FromText{u"3.5", VT_I4, S_OK, 4}, FromText{u"1e3", VT_I4, S_OK, 1000},
                    FromText{u"1000.25", VT_R8, S_OK, 1000.25},
                    FromText{u"-1.5e-3", VT_R4, S_OK, static_cast<double>(-1.5e-3f)},
                    FromText{u"True", VT_BOOL, S_OK, -1}, FromText{u"false", VT_BOOL, S_OK, 0},
                    FromText{u"2", VT_BOOL, S_OK, -1},
                    FromText{u"abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
                    FromText{u"", VT_I4, DISP_E_TYPEMISMATCH, 0},
                    FromText{u"12abc", VT_R8, DISP_E_TYPEMISMATCH, 0},
                    FromText{u"nan", VT_R8, DISP_E_TYPEMISMATCH, 0},
                    FromText{u"True", VT_I4, DISP_E_TYPEMISMATCH, 0},
                    FromText{u"40000", VT_I2, DISP_E_OVERFLOW, 0},
                    FromText{u"-1", VT_UI4, DISP_E_OVERFLOW, 0},
                    FromText{u"99999999999999999999999", VT_I8, DISP_E_OVERFLOW, 0},
                    FromText{u"1e400", VT_R8, DISP_E_OVERFLOW, 0},
                    FromText{u"1e39", VT_R4, DISP_E_OVERFLOW, 0}));

TEST(Variant, NumbersConvertWithRangeChecks) {
    // 3e9 lies above the signed 32-bit limit of 2147483647 but below the unsigned one of
    // 4294967295.
    CComVariant big(3e9), out;
    EXPECT_EQ(VariantChangeType(&out, &big, 0, VT_I4), DISP_E_OVERFLOW);
    EXPECT_EQ(VariantChangeType(&out, &big, 0, VT_UI4), S_OK);
    EXPECT_EQ(out.ulVal, 3000000000u);
    CComVariant nan(std::nan(""));
    // NaN fits no integer and is reported as an overflow, not as a type mismatch.
    EXPECT_EQ(VariantChangeType(&out, &nan, 0, VT_I4), DISP_E_OVERFLOW);
    CComVariant truth(true);
    ASSERT_EQ(VariantChangeType(&out, &truth, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, -1);
    CComVariant seven(7.0);
    ASSERT_EQ(VariantChangeType(&out, &seven, 0, VT_I2), S_OK);
    EXPECT_EQ(out.iVal, 7);
    CComVariant one(1);
    ASSERT_EQ(VariantChangeType(&out, &one, 0, VT_BOOL), S_OK);
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    CComVariant empty;
    ASSERT_EQ(VariantChangeType(&out, &empty, 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 0.0);
}

TEST(Variant, ImpossibleConversionsAnswerErrors) {
    CountedUnknown object;
    CComVariant unknown(static_cast<IUnknown*>(&object));
    CComVariant array = doubles(1);
    CComVariant null;
    // VT_NULL carries no data, so setting the tag alone makes a complete variant.
    null.vt = VT_NULL;
    CComVariant out;
    EXPECT_EQ(VariantChangeType(&out, &unknown, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &unknown, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &unknown, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &array, 0, VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &array, 0, VT_ARRAY | VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_I4), DISP_E_TYPEMISMATCH);
    // The target type itself is refused here, hence a different code from the mismatches above.
    EXPECT_EQ(VariantChangeType(&out, &unknown, 0, VT_DATE), DISP_E_BADVARTYPE);
    EXPECT_EQ(out.vt, VT_EMPTY);
    // One reference is the object's own and one belongs to the variant; the failed conversions
    // left none behind.
    EXPECT_EQ(object.refs, 2u);
}

TEST(Variant, InterfaceConversionQueries) {
    CountedUnknown object;
    CComVariant unknown(static_cast<IUnknown*>(&object)), out;
    ASSERT_EQ(VariantChangeType(&out, &unknown, 0, VT_UNKNOWN), S_OK);
    EXPECT_EQ(out.punkVal, &object);
    // The result holds a reference of its own beside those of the object and the source, and Clear
    // gives it back.
    EXPECT_EQ(object.refs, 3u);
    out.Clear();
    EXPECT_EQ(object.refs, 2u);
}

TEST(ComVariant, DetachAndAttachMoveOwnership) {
    CComVariant v(u"Dev1");
    VARIANT raw;
    VariantInit(&raw);
    // Between Detach and Attach the raw variant is the sole owner of the string. Attach empties it
    // again, so it needs no VariantClear.
    ASSERT_EQ(v.Detach(&raw), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(raw.vt, VT_BSTR);
    CComVariant back;
    ASSERT_EQ(back.Attach(&raw), S_OK);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(textOf(back), u"Dev1");
}

TEST(ComVariant, ArrayThatCannotBeCopiedGivesTheErrorNotAnEmptyValue) {
    // The temporary frees its array at the end of this statement, so the value can stay valid only
    // with a copy of its own.
    CComVariant copied(doubles(3).parray);
    EXPECT_EQ(copied.vt, VT_ARRAY | VT_R8);
    // A constructor has no HRESULT to return, so the failure is kept in the value as VT_ERROR with
    // the code in scode. The cast selects the array overload.
    const CComVariant failed(static_cast<const SAFEARRAY*>(nullptr));
    EXPECT_EQ(failed.vt, VT_ERROR);
    EXPECT_EQ(failed.scode, E_INVALIDARG);
}

}  // namespace
