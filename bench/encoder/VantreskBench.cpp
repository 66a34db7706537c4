// Input-bit rates of the K = 7, rate 1/2 code (generators 171 and 133) over 10^7 bits: the
// encoder's kernel, a plain lookup loop, a streaming loop that moves the same doubles without
// encoding, and the whole call through the host including the creation of the outputs.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "encoder/TrellisEncoder.h"
#include "host/ZubModule.h"

namespace {

constexpr std::size_t kBits = 10'000'000;
constexpr int kRuns = 15;
constexpr unsigned kStates = 64;

struct Tables {
    std::vector<double> outputs;
    std::vector<double> nextStates;
};

// Position u x 64 + s; the newest bit is the top tap of each generator.
Tables k7Tables() {
    Tables t;
    for (unsigned u = 0; u < 2; ++u) {
        for (unsigned s = 0; s < kStates; ++s) {
            const unsigned reg = (u << 6) | s;
            t.outputs.push_back(((std::popcount(reg & 0171u) & 1) << 1) |
                                (std::popcount(reg & 0133u) & 1));
            t.nextStates.push_back(reg >> 1);
        }
    }
    return t;
}

// Runs the loops in turn, kRuns rounds, so that all of them see the same machine; the best
// time of each, as input Mbit/s.
std::vector<double> rates(const std::vector<std::function<void()>>& loops) {
    std::vector<double> best(loops.size(), 1e30);
    for (int round = 0; round < kRuns; ++round) {
        for (std::size_t i = 0; i < loops.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            loops[i]();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best[i] = std::min(best[i], took.count());
        }
    }
    for (double& b : best) b = kBits / b / 1e6;
    return best;
}

double plainLoop(const Tables& t, const double* in, double* out) {
    double state = 0;
    for (std::size_t i = 0; i < kBits; ++i) {
        const int position =
            static_cast<int>(in[i]) * static_cast<int>(kStates) + static_cast<int>(state);
        const int value = static_cast<int>(t.outputs[position]);
        state = t.nextStates[position];
        out[2 * i] = (value >> 1) & 1;
        out[2 * i + 1] = value & 1;
    }
    return state;
}

void streamingLoop(const double* in, double* out) {
    for (std::size_t i = 0; i < kBits; ++i) {
        out[2 * i] = in[i];
        out[2 * i + 1] = in[i];
    }
}

ZyArrayPtr row(const std::vector<double>& values) {
    ZyArrayPtr array(zyCreateDoubleMatrix_700(1, values.size(), zyREAL));
    std::copy(values.begin(), values.end(), zyGetPr(array.get()));
    return array;
}

}  // namespace

int main() {
    const Tables t = k7Tables();
    std::vector<double> in(kBits);
    std::mt19937 random(1);
    for (double& b : in) b = static_cast<double>(random() & 1);
    std::vector<double> out(2 * kBits), reference(2 * kBits);

    const Trellis trellis(1, 2, kStates, t.outputs, t.nextStates);
    double kernelState = 0, plainState = 0;
    const std::vector<double> first = rates({
        [&] { kernelState = TrellisEncoder(trellis).encode(in, out, 0); },
        [&] { plainState = plainLoop(t, in.data(), reference.data()); },
        [&] { streamingLoop(in.data(), reference.data()); },
    });
    plainLoop(t, in.data(), reference.data());
    if (out != reference || kernelState != plainState) {
        std::fprintf(stderr, "kernel and plain loop disagree\n");
        return 1;
    }
    const double kernel = first[0], plain = first[1], streaming = first[2];

    const ZubModule module(VANTRESK_MODULE);
    std::vector<ZyArrayPtr> args;
    args.push_back(row(in));
    for (double v : {1.0, 2.0, double(kStates)}) args.push_back(row({v}));
    args.push_back(row(t.outputs));
    args.push_back(row(t.nextStates));
    args.push_back(row({0}));
    std::vector<const zyArray*> inputs;
    for (const ZyArrayPtr& a : args) inputs.push_back(a.get());
    const double call = rates({[&] { module.call(2, inputs); }})[0];

    std::printf("K=7 rate 1/2, %zu input bits, best of %d runs (input Mbit/s)\n", kBits, kRuns);
    std::printf("  kernel          %8.1f\n", kernel);
    std::printf("  plain lookup    %8.1f\n", plain);
    std::printf("  streaming       %8.1f\n", streaming);
    std::printf("  kernel / streaming  %.2f\n", kernel / streaming);
    std::printf("  whole host call %8.1f\n", call);
    return 0;
}
