/*
 * Checks the readers that turn a VARIANT into a number, a whole number or a range. Two forms are
 * covered: numberOf, wholeNumberOf and rangeOf answer a value they do not take with an empty
 * optional, while finiteNumber, wholeNumber and range throw an AdaptorException carrying the
 * caller's text. Tables of cases drive the optional forms, and doubleArray builds the arrays whose
 * shape decides the outcome. The element count is tested on bounds alone.
 */
#include "bridge/VariantReaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bridge/EngineValues.h"

namespace {

using namespace daqkitthunk;

// A VT_R8 array of the given bounds, filled in storage order.
CComVariant doubleArray(std::vector<ULONG> bounds, const std::vector<double>& elements) {
    // The elements must not outnumber the product of the bounds, since the copy below has no check
    // of its own. Fewer are fine: the count test passes none.
    std::vector<SAFEARRAYBOUND> dims;
    for (const ULONG count : bounds) dims.push_back({count, 0});
    CComVariant value;
    value.parray = SafeArrayCreate(VT_R8, static_cast<UINT>(dims.size()), dims.data());
    // The type tag makes the variant the owner of the array, so its destructor frees it.
    value.vt = VT_ARRAY | VT_R8;
    void* data = nullptr;
    SafeArrayAccessData(value.parray, &data);
    for (std::size_t i = 0; i < elements.size(); ++i) static_cast<double*>(data)[i] = elements[i];
    SafeArrayUnaccessData(value.parray);
    return value;
}

struct ScalarCase {
    const char* what;
    CComVariant value;
    // An empty optional here means that the reader has to refuse the value.
    std::optional<double> number;
    std::optional<LONG> whole;
};

TEST(VariantReaders, ScalarsAreNumbersAndWholeNumbersOnlyWhenNumeric) {
    const double inf = std::numeric_limits<double>::infinity();
    // A value can be a number without being a whole one: 4294967296.0 is 2^32, above the LONG
    // maximum of 2147483647, so only numberOf takes it. Infinity passes numberOf too. Text is not
    // converted, even when it spells a number.
    const ScalarCase cases[] = {
        {"double", CComVariant(2.5), 2.5, std::nullopt},
        {"whole double", CComVariant(3.0), 3.0, 3},
        {"negative whole", CComVariant(-7.0), -7.0, -7},
        {"32-bit integer", engine::longValue(42), 42.0, 42},
        {"infinity", CComVariant(inf), inf, std::nullopt},
        {"beyond 32 bits", CComVariant(4294967296.0), 4294967296.0, std::nullopt},
        {"text of a number", engine::text("3"), std::nullopt, std::nullopt},
        {"text", engine::text("fast"), std::nullopt, std::nullopt},
        {"empty", CComVariant(), std::nullopt, std::nullopt},
        {"array", engine::doubles({1.0}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(variant::numberOf(&c.value), c.number);
        EXPECT_EQ(variant::wholeNumberOf(&c.value), c.whole);
    }
    EXPECT_EQ(variant::numberOf(nullptr), std::nullopt);
}

struct RangeCase {
    const char* what;
    CComVariant value;
    // Each row marked true must hold the limits -5 and 5, because the loop compares every range
    // taken with these two.
    bool taken;
};

TEST(VariantReaders, RangesAreTwoRisingFiniteDoublesInARowOrAColumn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RangeCase cases[] = {
        {"vector", doubleArray({2}, {-5, 5}), true},
        {"1 x 2 row", doubleArray({1, 2}, {-5, 5}), true},
        {"2 x 1 column", doubleArray({2, 1}, {-5, 5}), true},
        {"falling", doubleArray({2}, {5, -5}), false},
        {"equal limits", doubleArray({2}, {1, 1}), false},
        {"not a number", doubleArray({2}, {nan, 5}), false},
        {"three elements", doubleArray({3}, {-5, 0, 5}), false},
        {"2 x 2", doubleArray({2, 2}, {-5, 5, -1, 1}), false},
        {"three dimensions", doubleArray({1, 1, 2}, {-5, 5}), false},
        {"integers", engine::longs({-5, 5}), false},
        {"scalar", CComVariant(5.0), false},
        {"text", engine::text("[-5 5]"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto range = variant::rangeOf(&c.value);
        ASSERT_EQ(range.has_value(), c.taken);
        if (range) {
            EXPECT_EQ(range->getMin(), -5);
            EXPECT_EQ(range->getMax(), 5);
        }
    }
}

TEST(VariantReaders, ElementCountMultipliesEveryDimension) {
    // The temporary variant lives until the end of the full expression, so the raw array pointer
    // stays valid during the call. The bounds {2, 3} give 2 * 3 = 6, and one zero bound makes the
    // count 0.
    EXPECT_EQ(variant::elementCount(doubleArray({3}, {}).parray), 3u);
    EXPECT_EQ(variant::elementCount(doubleArray({2, 3}, {}).parray), 6u);
    EXPECT_EQ(variant::elementCount(doubleArray({0}, {}).parray), 0u);
}

// Every refusal carries one identifier and the caller's message, whatever the reader.
TEST(VariantReaders, RefusalsCarryOneIdentifierAndTheCallersMessage) {
    const CComVariant text = engine::text("3");
    const CComVariant half(0.5);
    const CComVariant falling = doubleArray({2}, {5, -5});
    // Folds the outcome into one string, so that a single comparison covers identifier and
    // message. A read that does not throw gives "taken", which matches no expected refusal.
    const auto refused = [](auto read) {
        try {
            read();
        } catch (const daqkit::AdaptorException& e) {
            return e.getId() + " | " + e.getMessage();
        }
        return std::string("taken");
    };
    EXPECT_EQ(refused([&] { variant::finiteNumber(&text, "no number"); }),
              "daq:nidaq:invalidvalue | no number");
    EXPECT_EQ(refused([&] { variant::wholeNumber(&half, "no whole number"); }),
              "daq:nidaq:invalidvalue | no whole number");
    EXPECT_EQ(refused([&] { variant::range(&falling, "no range"); }),
              "daq:nidaq:invalidvalue | no range");
    // The same 0.5 that wholeNumber refuses above is a valid finite number, and the message then
    // plays no part.
    EXPECT_EQ(variant::finiteNumber(&half, "unused"), 0.5);
}

}  // namespace
