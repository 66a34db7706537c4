/*
 * Checks the SAFEARRAY functions for shape and bounds, refused requests, element order, locking
 * and the ownership of elements. Elements are addressed by an array of indices, one for each
 * dimension. Ownership is observed from outside: strings by comparing pointers, interfaces by the
 * reference count of a CountedUnknown. An array must be unlocked before SafeArrayDestroy accepts
 * it.
 */
#include "com/SafeArray.h"

#include <gtest/gtest.h>

#include "CountedUnknown.h"
#include "com/Bstr.h"
#include "com/ComBstr.h"
#include "com/Variant.h"

namespace {

// Both dimensions start at the same lower bound. The caller has to destroy the array and to expect
// null if it cannot be created.
SAFEARRAY* matrix(VARTYPE vt, ULONG rows, ULONG columns, LONG lower = 0) {
    SAFEARRAYBOUND bounds[2] = {{rows, lower}, {columns, lower}};
    return SafeArrayCreate(vt, 2, bounds);
}

TEST(SafeArray, ReportsDimensionsAndBounds) {
    // Each entry is an element count followed by the lower bound, so the upper bound is lower +
    // count - 1. For the second dimension that is -2 + 3 - 1 = 0.
    SAFEARRAYBOUND bounds[3] = {{4, 1}, {3, -2}, {2, 10}};
    SAFEARRAY* psa = SafeArrayCreate(VT_R8, 3, bounds);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 3u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), sizeof(double));
    const LONG lower[] = {1, -2, 10}, upper[] = {4, 0, 11};
    // Dimensions are numbered from 1, hence the d - 1 into the expected values; 0 and 4 are
    // refused below.
    for (UINT d = 1; d <= 3; ++d) {
        LONG lb = 0, ub = 0;
        EXPECT_EQ(SafeArrayGetLBound(psa, d, &lb), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(psa, d, &ub), S_OK);
        EXPECT_EQ(lb, lower[d - 1]) << d;
        EXPECT_EQ(ub, upper[d - 1]) << d;
    }
    LONG bound = 0;
    EXPECT_EQ(SafeArrayGetLBound(psa, 0, &bound), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(psa, 4, &bound), DISP_E_BADINDEX);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_R8);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, RefusesWhatCannotBeMade) {
    SAFEARRAYBOUND bound{3, 0};
    EXPECT_EQ(SafeArrayCreate(VT_R8, 0, &bound), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &bound), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_DATE, 1, &bound), nullptr);
    // The element count alone nearly fills 64 bits; multiplied by the size of a VARIANT it
    // overflows, so the size must be checked instead of wrapping to a small allocation.
    SAFEARRAYBOUND huge[2] = {{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, huge), nullptr);
}

TEST(SafeArray, TwoDimensionalElementsAreColumnMajor) {
    SAFEARRAY* psa = matrix(VT_I4, 3, 2);
    ASSERT_NE(psa, nullptr);
    for (LONG j = 0; j < 2; ++j)
        for (LONG i = 0; i < 3; ++i) {
            LONG index[2] = {i, j};
            LONG value = 10 * i + j;
            ASSERT_EQ(SafeArrayPutElement(psa, index, &value), S_OK);
        }
    LONG* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
    // The first index runs fastest: element (2, 1) lies at 2 + 1 * 3 = 5 and holds 21.
    for (LONG j = 0; j < 2; ++j)
        for (LONG i = 0; i < 3; ++i) EXPECT_EQ(data[i + j * 3], 10 * i + j) << i << "," << j;
    // SafeArrayAccessData holds a lock until SafeArrayUnaccessData. After that the count is 0, so
    // one more unlock is an error.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(psa), S_OK);
    EXPECT_EQ(SafeArrayUnlock(psa), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, IndicesOutsideTheBoundsAreRefused) {
    SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 1, 3);
    ASSERT_NE(psa, nullptr);
    double value = 2.5;
    // Three elements from lower bound 1 give the valid indices 1 to 3, so 0 and 4 lie just
    // outside.
    for (LONG bad : {0, 4, -1}) {
        LONG index[1] = {bad};
        EXPECT_EQ(SafeArrayPutElement(psa, index, &value), DISP_E_BADINDEX) << bad;
        EXPECT_EQ(SafeArrayGetElement(psa, index, &value), DISP_E_BADINDEX) << bad;
    }
    LONG last[1] = {3};
    EXPECT_EQ(SafeArrayPutElement(psa, last, &value), S_OK);
    double read = 0;
    EXPECT_EQ(SafeArrayGetElement(psa, last, &read), S_OK);
    EXPECT_EQ(read, 2.5);
    EXPECT_EQ(psa->cLocks, 0u);
    SafeArrayDestroy(psa);
}

TEST(SafeArray, BstrElementsAreCopiedInAndOut) {
    SAFEARRAY* psa = matrix(VT_BSTR, 2, 3);
    ASSERT_NE(psa, nullptr);
    CComBSTR id(u"Dev1");
    LONG index[2] = {1, 2};
    // A BSTR is passed in as the pointer itself, whereas reading it back takes the address of a
    // BSTR variable. The copy read out belongs to the caller, who must free it.
    ASSERT_EQ(SafeArrayPutElement(psa, index, static_cast<BSTR>(id)), S_OK);
    BSTR out = nullptr;
    ASSERT_EQ(SafeArrayGetElement(psa, index, &out), S_OK);
    EXPECT_NE(out, static_cast<BSTR>(id));
    EXPECT_EQ(std::u16string_view(out), u"Dev1");
    SysFreeString(out);
    LONG empty[2] = {0, 0};
    ASSERT_EQ(SafeArrayGetElement(psa, empty, &out), S_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);  // frees the stored copy (checked by ASan)
}

TEST(SafeArray, InterfaceElementsHoldReferencesUntilDestroyed) {
    CountedUnknown object;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UNKNOWN, 0, 2);
    ASSERT_NE(psa, nullptr);
    LONG index[1] = {1};
    ASSERT_EQ(SafeArrayPutElement(psa, index, static_cast<IUnknown*>(&object)), S_OK);
    EXPECT_EQ(object.refs, 2u);
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    EXPECT_EQ(object.refs, 3u);
    SafeArrayDestroy(psa);
    SafeArrayDestroy(copy);
    EXPECT_EQ(object.refs, 1u);
}

TEST(SafeArray, VariantElementsAreCleared) {
    CountedUnknown object;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    // The variant borrows the pointer without adding a reference, so it must not be cleared here.
    // The array's copy takes a reference of its own.
    v.punkVal = &object;
    LONG index[1] = {0};
    ASSERT_EQ(SafeArrayPutElement(psa, index, &v), S_OK);
    EXPECT_EQ(object.refs, 2u);
    SafeArrayDestroy(psa);
    EXPECT_EQ(object.refs, 1u);
}

}  // namespace
