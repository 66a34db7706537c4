/*
 * Converts between VARIANTs and a value that is empty, a number, a text, or an array of either.
 * Array elements stay in one flat list in column order, the same order a SAFEARRAY uses, with the
 * row and column counts beside it. The constructors refuse counts that do not fill the rows, so
 * the output code can rely on rows times columns matching the list. Reading a value as the wrong
 * kind throws an error that quotes it.
 */
#include "engine/Value.h"

#include <algorithm>
#include <cstdio>

#include "com/SafeArray.h"
#include "engine/EngineError.h"
#include "engine/Names.h"
#include "engine/VariantTools.h"

namespace daqengine {
namespace {

std::string formatNumber(double value) {
    char text[32];
    // Fifteen significant digits keep 0.1 as 0.1 instead of showing its binary rounding error.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// rows x cols of an array VARIANT (a vector is one row).
std::pair<std::size_t, std::size_t> shapeOf(const VARIANT& value) {
    const auto shape = arrayShape(value);
    if (shape.size() == 1) return {1, shape[0]};
    std::size_t rest = 1;
    // Further dimensions are folded into the columns: a 2 x 3 x 4 array becomes 2 rows of 12.
    for (std::size_t d = 1; d < shape.size(); ++d) rest *= shape[d];
    return {shape.empty() ? 0 : shape[0], rest};
}

std::vector<std::string> textsOf(SAFEARRAY* array, std::size_t count) {
    std::vector<std::string> texts;
    void* data = nullptr;
    // An array that cannot be locked yields no texts, which the caller turns into an empty text
    // array.
    if (FAILED(SafeArrayAccessData(array, &data))) return texts;
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(narrow(bstrView(static_cast<BSTR*>(data)[i])));
    SafeArrayUnaccessData(array);
    return texts;
}

// A vector (one row) or a rows x cols array of type vt, its elements written by fill.
template <class Fill>
CComVariant arrayVariant(VARTYPE vt, std::size_t rows, std::size_t cols, Fill fill) {
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows), 0}, {static_cast<ULONG>(cols), 0}};
    // Up to one row becomes a one-dimensional vector, so 1 x 5 comes back as a plain list of 5.
    if (rows <= 1) bounds[0] = {static_cast<ULONG>(rows * cols), 0};
    CComVariant result;
    SAFEARRAY* array = SafeArrayCreate(vt, rows <= 1 ? 1 : 2, bounds);
    void* data = nullptr;
    if (!array || FAILED(SafeArrayAccessData(array, &data))) {
        // On failure the result stays an empty VARIANT, and an array that was created but could
        // not be locked is freed.
        SafeArrayDestroy(array);
        return result;
    }
    fill(data);
    SafeArrayUnaccessData(array);
    // Setting the type and pointer directly hands the array to result, which frees it from then
    // on.
    result.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
    result.parray = array;
    return result;
}

}  // namespace

Value::Value(std::vector<double> numbers, std::size_t rows)
    : kind_(Kind::Numbers), numbers_(std::move(numbers)) {
    // The count must come from the member, because the parameter has been moved from by now.
    shape(numbers_.size(), rows);
}

Value::Value(std::vector<std::string> texts, std::size_t rows)
    : kind_(Kind::Texts), texts_(std::move(texts)) {
    shape(texts_.size(), rows);
}

// The array a value becomes has rows x cols elements: they must be all there is.
void Value::shape(std::size_t count, std::size_t rows) {
    // Six elements in 2 rows give 3 columns, while 6 in 4 rows throw. No elements are accepted
    // with any row count and become 0 x 0.
    if (count != 0 && (rows == 0 || count % rows != 0))
        throw EngineError(std::to_string(count) + " elements do not fill " + std::to_string(rows) +
                          (rows == 1 ? " row." : " rows."));
    rows_ = count == 0 ? 0 : rows;
    cols_ = rows_ ? count / rows_ : 0;
}

Value Value::fromVariant(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return {};
    if (value.vt == (VT_ARRAY | VT_BSTR)) {
        const auto [rows, cols] = shapeOf(value);
        return Value(textsOf(value.parray, rows * cols), rows);
    }
    if (value.vt & VT_ARRAY) {
        const auto [rows, cols] = shapeOf(value);
        // An array whose elements do not convert becomes an empty numeric array, not an empty
        // value.
        return Value(toDoubles(value).value_or(std::vector<double>{}), rows);
    }
    if (const auto text = toText(value)) return Value(narrow(*text));
    if (const auto number = toDouble(value)) return Value(*number);
    return {};
}

CComVariant Value::toVariant() const {
    switch (kind_) {
        case Kind::Empty:
            return CComVariant();
        case Kind::Number:
            return CComVariant(number_);
        case Kind::Text:
            return textVariant(wide(text_));
        case Kind::Numbers:
            return arrayVariant(VT_R8, rows_, cols_, [&](void* data) {
                std::copy(numbers_.begin(), numbers_.end(), static_cast<double*>(data));
            });
        case Kind::Texts:
            return arrayVariant(VT_BSTR, rows_, cols_, [&](void* data) {
                // Each element gets a newly made string that the array then owns and frees when it
                // is destroyed.
                for (std::size_t i = 0; i < texts_.size(); ++i)
                    static_cast<BSTR*>(data)[i] = newBstr(wide(texts_[i]));
            });
    }
    return CComVariant();
}

double Value::number() const {
    // Kinds are not converted on access: the text '5' is refused here.
    if (kind_ != Kind::Number) throw EngineError("The value " + toString() + " is not a number.");
    return number_;
}

const std::string& Value::text() const {
    if (kind_ != Kind::Text) throw EngineError("The value " + toString() + " is not a text.");
    return text_;
}

const std::vector<double>& Value::numbers() const {
    if (kind_ != Kind::Numbers)
        throw EngineError("The value " + toString() + " is not a numeric array.");
    return numbers_;
}

const std::vector<std::string>& Value::texts() const {
    if (kind_ != Kind::Texts)
        throw EngineError("The value " + toString() + " is not a text array.");
    return texts_;
}

std::string Value::toString() const {
    std::string out;
    switch (kind_) {
        case Kind::Empty:
            return "[]";
        case Kind::Number:
            return formatNumber(number_);
        case Kind::Text:
            return "'" + text_ + "'";
        case Kind::Numbers:
            // Rows are printed from column-ordered storage: 1 to 6 in 2 rows appear as [1 3 5; 2 4
            // 6].
            for (std::size_t r = 0; r < rows_; ++r)
                for (std::size_t c = 0; c < cols_; ++c)
                    out += (c ? " " : (r ? "; " : "")) + formatNumber(numbers_[r + c * rows_]);
            return "[" + out + "]";
        case Kind::Texts:
            // Texts are listed in storage order, without marking the rows.
            for (std::size_t i = 0; i < texts_.size(); ++i)
                out += (i ? " '" : "'") + texts_[i] + "'";
            return "{" + out + "}";
    }
    return out;
}

}  // namespace daqengine
