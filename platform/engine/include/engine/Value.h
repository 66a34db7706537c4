// A property or hardware-description value as the user API shows it: empty, a number, a text,
// or an array of numbers or texts. Arrays keep their shape: element (i, j) of a rows x cols
// array is at i + j x rows. Enumerated values are shown by name. A plain value type: one
// thread at a time.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "com/ComVariant.h"

namespace daqengine {

class Value {
  public:
    enum class Kind { Empty, Number, Text, Numbers, Texts };

    Value() = default;
    Value(double number) : kind_(Kind::Number), number_(number) {}  // NOLINT: a value is a value
    Value(int number) : Value(static_cast<double>(number)) {}       // NOLINT
    Value(long number) : Value(static_cast<double>(number)) {}      // NOLINT
    Value(const char* text) : kind_(Kind::Text), text_(text) {}     // NOLINT
    Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}  // NOLINT
    Value(std::initializer_list<double> numbers) : Value(std::vector<double>(numbers)) {}
    Value(std::vector<double> numbers, std::size_t rows = 1);  // NOLINT
    Value(std::vector<std::string> texts, std::size_t rows = 1);

    static Value fromVariant(const VARIANT& value);
    CComVariant toVariant() const;

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::Empty; }
    double number() const;
    const std::string& text() const;
    const std::vector<double>& numbers() const;
    const std::vector<std::string>& texts() const;
    std::size_t rows() const { return rows_; }
    std::size_t cols() const { return cols_; }
    // A readable form: 1000, 'Volts', [-10 10], {'a' 'b'}.
    std::string toString() const;

    friend bool operator==(const Value& a, const Value& b) = default;

  private:
    void shape(std::size_t count, std::size_t rows);

    Kind kind_ = Kind::Empty;
    double number_ = 0;
    std::string text_;
    std::vector<double> numbers_;
    std::vector<std::string> texts_;
    std::size_t rows_ = 0;
    std::size_t cols_ = 0;
};

}  // namespace daqengine
