#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <random>
#include <vector>

namespace soak {

// One of the choices, drawn from the soak's generator.
template <class T>
T pick(std::mt19937& random, std::initializer_list<T> choices) {
    std::uniform_int_distribution<std::size_t> index(0, choices.size() - 1);
    return choices.begin()[index(random)];
}

// A generation session's channels, rate per channel and buffer size (scans): at most 400 kS/s
// in all, and buffers of 5 ms or 50 ms.
struct OutputShape {
    int channels;
    double rate;
    int bufferSize;
};

inline OutputShape randomOutputShape(std::mt19937& random) {
    OutputShape shape{};
    shape.channels = pick(random, {1, 2});
    shape.rate = pick(random, {1e4, 1e5, 4e5}) / shape.channels;
    shape.bufferSize = std::max(2, static_cast<int>(shape.rate * pick(random, {0.005, 0.05})));
    return shape;
}

// A ramp within the outputs' range, interleaved by scan.
inline std::vector<double> outputRamp(std::size_t points) {
    std::vector<double> data(points);
    for (std::size_t i = 0; i < points; ++i) {
        data[i] = static_cast<double>(i % 2000) / 200.0 - 5.0;
    }
    return data;
}

}  // namespace soak
