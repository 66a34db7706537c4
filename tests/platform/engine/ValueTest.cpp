/*
 * Converts values to variants and back and checks that shape, numbers and texts survive. Matrices
 * are stored column by column, which the expected strings make visible, and shapes or type
 * requests that do not fit must throw EngineError.
 */
#include <gtest/gtest.h>

#include "com/SafeArray.h"
#include "engine/EngineError.h"
#include "engine/Value.h"

namespace {

using daqengine::Value;

// A rows x cols VT_I2 array holding 0, 1, 2, ... in storage order, as adaptors publish IDs.
CComVariant shortMatrix(ULONG rows, ULONG cols) {
    // The first bound is the dimension that varies fastest in memory, so rows come first for
    // column order.
    SAFEARRAYBOUND bounds[2] = {{rows, 0}, {cols, 0}};
    CComVariant result;
    // Setting the type and the pointer hands the array to the variant, which destroys it when
    // cleared.
    result.vt = VT_ARRAY | VT_I2;
    result.parray = SafeArrayCreate(VT_I2, 2, bounds);
    void* data = nullptr;
    SafeArrayAccessData(result.parray, &data);
    for (ULONG i = 0; i < rows * cols; ++i) static_cast<SHORT*>(data)[i] = static_cast<SHORT>(i);
    SafeArrayUnaccessData(result.parray);
    return result;
}

TEST(Value, ArraysKeepTheirShapeBothWays) {
    const Value ids = Value::fromVariant(shortMatrix(1, 3));
    EXPECT_EQ(ids, (Value{0, 1, 2}));
    const Value matrix = Value::fromVariant(shortMatrix(2, 3));
    EXPECT_EQ(matrix.rows(), 2u);
    EXPECT_EQ(matrix.cols(), 3u);
    // Storage order 0..5 runs down the columns: (0,1), (2,3), (4,5).
    EXPECT_EQ(matrix.toString(), "[0 2 4; 1 3 5]");
    EXPECT_EQ(Value::fromVariant(matrix.toVariant()), matrix);
    const Value texts(std::vector<std::string>{"a", "b", "c", "d"}, 2);
    EXPECT_EQ(Value::fromVariant(texts.toVariant()), texts);
    EXPECT_EQ(texts.cols(), 2u);
    // Texts print as one flat list, though the shape is 2 x 2.
    EXPECT_EQ(texts.toString(), "{'a' 'b' 'c' 'd'}");
}

TEST(Value, ArraysMustFillTheirRows) {
    using Texts = std::vector<std::string>;
    EXPECT_THROW(Value(std::vector<double>{1, 2, 3}, 2), daqengine::EngineError);
    // Zero rows are accepted for an empty array, as below, but not when there are values to place.
    EXPECT_THROW(Value(std::vector<double>{1, 2}, 0), daqengine::EngineError);
    EXPECT_THROW(Value(Texts{"a", "b", "c"}, 2), daqengine::EngineError);
    EXPECT_EQ(Value(std::vector<double>{}, 0).toString(), "[]");
    EXPECT_EQ(Value(std::vector<double>{1, 2, 3, 4}, 2).toString(), "[1 3; 2 4]");
}

TEST(Value, ScalarsAndTexts) {
    const Value cases[] = {Value(), Value(2.5), Value(-3), Value("Volts")};
    for (const auto& value : cases) EXPECT_EQ(Value::fromVariant(value.toVariant()), value);
    // A variant stores true as -1, yet the value must be 1.
    CComVariant flag(true);
    EXPECT_EQ(Value::fromVariant(flag), Value(1.0));
    EXPECT_EQ(Value("x").toString(), "'x'");
    EXPECT_EQ(Value().toString(), "[]");
    EXPECT_THROW(Value("x").number(), daqengine::EngineError);
    EXPECT_THROW(Value(1).text(), daqengine::EngineError);
}

}  // namespace
