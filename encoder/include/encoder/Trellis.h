// A caller's trellis, checked so that every lookup stays inside its tables.
//
// Holds views of the caller's tables; immutable after construction, so any thread may read it
// while the tables live. Every failure is a VantreskError; symbols are numbered from 1 in the
// messages, table positions from 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Truncates toward zero; false when x is not a number or its integer part is outside int32.
inline bool truncateToInt32(double x, std::int32_t& result) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return false;
    result = static_cast<std::int32_t>(x);
    return true;
}

class Trellis {
  public:
    // k, n and S as the caller gave them (truncated here); both tables hold S x 2^k elements
    // or more, the value for state s and input value u at position u x S + s.
    Trellis(double k, double n, double states, std::span<const double> outputs,
            std::span<const double> nextStates);

    int inputBits() const { return k_; }
    int outputBits() const { return n_; }
    std::int32_t states() const { return states_; }

    // The input value of the k bits at `bits`, the first one most significant; shift counts
    // act modulo 32.
    std::int32_t inputValue(const double* bits, std::size_t symbol) const {
        std::uint32_t u = 0;
        for (int i = 0; i < k_; ++i) {
            std::int32_t bit = 0;
            if (!truncateToInt32(bits[i], bit)) [[unlikely]]
                failInputBit(symbol * k_ + i, bits[i]);
            u += static_cast<std::uint32_t>(bit) << ((k_ - 1 - i) & 31);
        }
        return static_cast<std::int32_t>(u);
    }

    // u x S + trunc(state), when it lies inside both tables.
    std::size_t position(std::int32_t u, double state, std::size_t symbol) const {
        std::int32_t index = 0;
        if (!truncateToInt32(state, index)) [[unlikely]]
            failState(state, symbol);
        const std::int64_t position = static_cast<std::int64_t>(u) * states_ + index;
        if (position < 0 || static_cast<std::uint64_t>(position) >= length_) [[unlikely]]
            failPosition(u, state, position, symbol);
        return static_cast<std::size_t>(position);
    }

    // The output symbol at a position.
    std::int32_t output(std::size_t position, std::size_t symbol) const {
        std::int32_t value = 0;
        if (!outputIfValid(position, value)) [[unlikely]]
            failOutput(position, symbol);
        return value;
    }

    double nextState(std::size_t position) const { return nextStates_[position]; }

    // The output value at a position when it truncates to an int32.
    bool outputIfValid(std::size_t position, std::int32_t& value) const {
        return truncateToInt32(outputs_[position], value);
    }

  private:
    int k_ = 0;
    int n_ = 0;
    std::int32_t states_ = 0;
    [[noreturn]] void failInputBit(std::size_t bit, double value) const;
    [[noreturn]] void failState(double state, std::size_t symbol) const;
    [[noreturn]] void failPosition(std::int32_t u, double state, std::int64_t position,
                                   std::size_t symbol) const;
    [[noreturn]] void failOutput(std::size_t position, std::size_t symbol) const;

    std::span<const double> outputs_;
    std::span<const double> nextStates_;
    std::size_t length_ = 0;
};
