// Input-bit rates of the K = 7, rate 1/2 code (generators 171 and 133) over 10^7 bits: the
// encoder's kernel, a plain lookup loop, a streaming loop that moves the same doubles without
// encoding, and the whole call through the host including the creation of the outputs, each as
// min / median / max of runs taken in turn. The kernel's and the host call's outputs must equal
// the plain loop's. Then the host call against the kernel alone, side by side.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "SideBySide.h"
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

// Input Mbit/s of one run of `loop`.
double rateOf(const std::function<void()>& loop) {
    const auto start = std::chrono::steady_clock::now();
    loop();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return kBits / took.count() / 1e6;
}

// Runs the loops in turn, kRuns rounds, so that all of them see the same machine; the spread
// of each one's rates.
std::vector<benchsupport::Spread> rates(const std::vector<std::function<void()>>& loops) {
    std::vector<std::vector<double>> seen(loops.size());
    for (int round = 0; round < kRuns; ++round) {
        for (std::size_t i = 0; i < loops.size(); ++i) seen[i].push_back(rateOf(loops[i]));
    }
    std::vector<benchsupport::Spread> spreads;
    for (const auto& values : seen) spreads.push_back(benchsupport::spreadOf(values));
    return spreads;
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

// Throws unless the host call's two outputs are the reference's bits and final state.
void checkHostOutputs(const std::vector<ZyArrayPtr>& outputs, const std::vector<double>& reference,
                      double finalState) {
    if (outputs.size() != 2 || zyGetNumberOfElements(outputs[0].get()) != reference.size() ||
        !std::equal(reference.begin(), reference.end(), zyGetPr(outputs[0].get())) ||
        *zyGetPr(outputs[1].get()) != finalState) {
        throw std::runtime_error("the host call's outputs differ from the plain loop's");
    }
}

int measure() {
    const Tables t = k7Tables();
    std::vector<double> in(kBits);
    std::mt19937 random(1);
    for (double& b : in) b = static_cast<double>(random() & 1);
    std::vector<double> out(2 * kBits), reference(2 * kBits);

    const Trellis trellis(1, 2, kStates, t.outputs, t.nextStates);
    double kernelState = 0, plainState = 0;
    const auto first = rates({
        [&] { kernelState = TrellisEncoder(trellis).encode(in, out, 0); },
        [&] { plainState = plainLoop(t, in.data(), reference.data()); },
        [&] { streamingLoop(in.data(), reference.data()); },
    });
    plainLoop(t, in.data(), reference.data());
    if (out != reference || kernelState != plainState) {
        std::fprintf(stderr, "kernel and plain loop disagree\n");
        return 1;
    }

    const ZubModule module(VANTRESK_MODULE);
    std::vector<ZyArrayPtr> args;
    args.push_back(row(in));
    for (double v : {1.0, 2.0, double(kStates)}) args.push_back(row({v}));
    args.push_back(row(t.outputs));
    args.push_back(row(t.nextStates));
    args.push_back(row({0}));
    std::vector<const zyArray*> inputs;
    for (const ZyArrayPtr& a : args) inputs.push_back(a.get());
    // Only the call is timed: the last outputs are freed before and checked after it.
    std::vector<ZyArrayPtr> outputs;
    auto hostCall = [&] {
        outputs.clear();
        const double rate = rateOf([&] { outputs = module.call(2, inputs); });
        checkHostOutputs(outputs, reference, plainState);
        return rate;
    };
    std::vector<double> calls;
    for (int run = 0; run < kRuns; ++run) calls.push_back(hostCall());
    const auto call = std::vector{benchsupport::spreadOf(calls)};

    std::printf("K=7 rate 1/2, %zu input bits, %d runs, input Mbit/s min / median / max\n", kBits,
                kRuns);
    std::printf("  kernel           %s\n", benchsupport::describe(first[0]).c_str());
    std::printf("  plain lookup     %s\n", benchsupport::describe(first[1]).c_str());
    std::printf("  streaming        %s\n", benchsupport::describe(first[2]).c_str());
    std::printf("  whole host call  %s\n", benchsupport::describe(call[0]).c_str());
    benchsupport::SideBySide({"encoder host call / kernel, K=7 rate 1/2", "input Mbit/s", "≥ 0.9",
                              "host call", "kernel"})
        .run(kRuns, hostCall, [&] {
            return rateOf([&] { kernelState = TrellisEncoder(trellis).encode(in, out, 0); });
        });
    return 0;
}

}  // namespace

int main() {
    try {
        return measure();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_encoder: %s\n", error.what());
        return 1;
    }
}
