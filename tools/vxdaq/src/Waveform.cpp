/*
 * Parses the text of a waveform and computes its samples. parseWaveform fills the shape and up to
 * three numbers, Waveform::at gives the value at one time, and sampleWaveform calls it once per
 * scan and repeats the value for each channel.
 */
#include "vxdaq/Waveform.h"

#include <cmath>
#include <numbers>
#include <string>

#include "vxdaq/NumberText.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

[[noreturn]] void refuse(std::string_view text, const std::string& why) {
    throw UsageError("--wave " + std::string(text) + ": " + why);
}

double parseNumber(std::string_view text, std::string_view part) {
    const auto value = readNumber(part);
    if (!value) refuse(text, "'" + std::string(part) + "' is not a number");
    return *value;
}

}  // namespace

double Waveform::at(double t) const {
    // Only the fraction of the cycle matters: 2 Hz at 0.75 s is 1.5 cycles, so `cycle` is 0.5.
    const double cycle = frequency * t - std::floor(frequency * t);  // 0 to 1
    switch (shape) {
        case Shape::Sine:
            return offset + amplitude * std::sin(2 * std::numbers::pi * cycle);
        case Shape::Square:
            // The upper half comes first, and the step down falls exactly at 0.5.
            return offset + (cycle < 0.5 ? amplitude : -amplitude);
        case Shape::Triangle:
            // Starts at the lowest point: the factor is -1 at cycle 0, 0 at 0.25, 1 at 0.5 and 0
            // again at 0.75.
            return offset + amplitude * (cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
        case Shape::Dc:
            // The level is the sum of both numbers, and the frequency has no effect.
            return offset + amplitude;
    }
    return offset;
}

Waveform parseWaveform(std::string_view text) {
    std::string_view rest = text;
    std::vector<std::string_view> parts;
    for (;;) {
        const auto colon = rest.find(':');
        // Empty parts are kept, so the numbers keep their positions.
        parts.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    Waveform wave;
    if (parts[0] == "sine")
        wave.shape = Waveform::Shape::Sine;
    else if (parts[0] == "square")
        wave.shape = Waveform::Shape::Square;
    else if (parts[0] == "triangle")
        wave.shape = Waveform::Shape::Triangle;
    else if (parts[0] == "dc")
        wave.shape = Waveform::Shape::Dc;
    else
        refuse(text, "the shape is sine, square, triangle or dc");
    if (parts.size() > 4) refuse(text, "write SHAPE[:AMPL[:FREQ[:OFFSET]]]");
    // The numbers are positional: "sine:2:50" sets amplitude 2 and frequency 50 and leaves the
    // offset at its default. To give an offset, the two before it must be given too.
    if (parts.size() > 1) wave.amplitude = parseNumber(text, parts[1]);
    if (parts.size() > 2) wave.frequency = parseNumber(text, parts[2]);
    if (parts.size() > 3) wave.offset = parseNumber(text, parts[3]);
    if (wave.frequency < 0) refuse(text, "the frequency must not be negative");
    return wave;
}

// The result is interleaved by scan: 3 scans on 2 channels give v0 v0 v1 v1 v2 v2.
std::vector<double> sampleWaveform(const Waveform& wave, double rate, std::size_t scans,
                                   std::size_t channels) {
    std::vector<double> data;
    data.reserve(scans * channels);
    for (std::size_t s = 0; s < scans; ++s) {
        // The time is computed from the index, not summed step by step, so rounding errors do not
        // build up over a long run. At rate 1000, scan 250 lies at 0.25 s.
        const double v = wave.at(static_cast<double>(s) / rate);
        data.insert(data.end(), channels, v);
    }
    return data;
}

}  // namespace vxdaq
