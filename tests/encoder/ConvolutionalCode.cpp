/*
 * Produces one convolutional code in two ways, as trellis tables and by running a shift register
 * bit by bit, so that each can check the other. Both work from the generators parsed at
 * construction. They also number states alike, newest bit highest, so a final state from encode()
 * can be compared with one reached through the tables.
 */
#include "ConvolutionalCode.h"

#include <bit>
#include <deque>

ConvolutionalCode::ConvolutionalCode(int constraintLength,
                                     const std::vector<std::string>& octalGenerators)
    : constraintLength_(constraintLength) {
    // Read in base 8, "171" becomes binary 1111001.
    for (const std::string& g : octalGenerators)
        generators_.push_back(static_cast<unsigned>(std::stoul(g, nullptr, 8)));
}

TrellisTables ConvolutionalCode::trellis() const {
    TrellisTables t;
    t.n = static_cast<int>(generators_.size());
    t.states = 1 << (constraintLength_ - 1);
    for (unsigned u = 0; u < 2; ++u) {
        for (unsigned s = 0; s < static_cast<unsigned>(t.states); ++s) {
            // With constraint length 7, u = 1 and s = 0 give reg = 64. For "171" and "133" the
            // symbol is then binary 11 and the next state 32.
            const unsigned reg = (u << (constraintLength_ - 1)) | s;
            unsigned symbol = 0;
            for (unsigned g : generators_) symbol = (symbol << 1) | (std::popcount(reg & g) & 1);
            t.outputs.push_back(symbol);
            t.nextStates.push_back(reg >> 1);
        }
    }
    return t;
}

// Age 0 is the newest bit, which meets the generator's highest tap.
int ConvolutionalCode::tap(std::size_t generator, int age) const {
    return (generators_[generator] >> (constraintLength_ - 1 - age)) & 1;
}

std::vector<double> ConvolutionalCode::encode(const std::vector<double>& bits,
                                              double& finalState) const {
    std::deque<int> reg(static_cast<std::size_t>(constraintLength_), 0);  // reg[0] newest
    std::vector<double> out;
    for (double bit : bits) {
        reg.pop_back();
        reg.push_front(static_cast<int>(bit));
        for (std::size_t g = 0; g < generators_.size(); ++g) {
            int parity = 0;
            for (int age = 0; age < constraintLength_; ++age) parity ^= reg[age] & tap(g, age);
            out.push_back(parity);
        }
    }
    finalState = 0;
    for (int age = 0; age + 1 < constraintLength_; ++age)
        finalState += reg[age] * static_cast<double>(1 << (constraintLength_ - 2 - age));
    return out;
}
