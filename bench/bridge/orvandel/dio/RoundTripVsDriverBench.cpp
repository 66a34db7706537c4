// One putValue + getValue round trip of a port through the whole stack (the engine's user API,
// orvandel.so's device object, the adaptor's cached tasks and the simulated driver) against the
// bare driver write + read on two committed tasks, side by side in one process: microseconds
// per round trip. Port1 of Dev1 is wired to port2; every value read must be the one written.
// On a port that mixes input and output lines a write reads the port first, so that the input
// lines keep their level. A read drops the output task of such a port and a write its input
// task, so the same round trip is also set against the bare calls that make, commit and clear
// those two tasks each time: how much of it is the driver's own task set-up. Then writes alone,
// of an output port and of a port that mixes input and output lines, against a bare write:
// port0 must drive what was written last. The first argument is the number of rounds (default
// 15).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "DigitalPorts.h"
#include "OrvandelTestSupport.h"
#include "SideBySide.h"
#include "daqmxsim/Simulator.h"
#include "engine/DigitalIO.h"

namespace {

using Clock = std::chrono::steady_clock;
using daqengine::DigitalIO;
using Direction = daqengine::DigitalIO::Direction;

constexpr int tripsPerRound = 10000;

std::vector<bool> bitsOf(std::uint32_t value, std::size_t count) {
    std::vector<bool> bits;
    for (std::size_t i = 0; i < count; ++i) bits.push_back(((value >> i) & 1u) != 0);
    return bits;
}

std::vector<std::size_t> positions(std::size_t first, std::size_t count) {
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < count; ++i) all.push_back(first + i);
    return all;
}

struct PortLines {
    long port;
    std::vector<long> lines;
};

// Microseconds per round trip of `trip(value)`, which returns what it read back: `expected(value)`.
template <typename Trip, typename Expected>
double microsecondsPerTrip(Trip trip, Expected expected) {
    const auto begin = Clock::now();
    for (int i = 0; i < tripsPerRound; ++i) {
        const auto value = static_cast<std::uint32_t>(i * 37 + 1) & 0xff;
        if (trip(value) != expected(value)) {
            throw std::runtime_error("a round trip read another value");
        }
    }
    const std::chrono::duration<double, std::micro> took = Clock::now() - begin;
    return took.count() / tripsPerRound;
}

// Writes the output lines and reads the input lines of one object on Dev1.
class EngineRoundTrip {
  public:
    EngineRoundTrip(const PortLines& out, const PortLines& in)
        : dio("nidaqmx", "Dev1"),
          outputs(positions(0, out.lines.size())),
          inputs(positions(out.lines.size(), in.lines.size())) {
        dio.addLines(out.lines, out.port, Direction::Out);
        dio.addLines(in.lines, in.port, Direction::In);
    }

    std::uint32_t writeAndRead(std::uint32_t value) {
        const auto masked = value & ((1u << outputs.size()) - 1);
        dio.putValue(bitsOf(masked, outputs.size()), outputs);
        const std::vector<bool> bits = dio.getValue(inputs);
        std::uint32_t read = 0;
        for (std::size_t i = 0; i < bits.size(); ++i) read |= (bits[i] ? 1u : 0u) << i;
        return read;
    }

  private:
    DigitalIO dio;
    std::vector<std::size_t> outputs;
    std::vector<std::size_t> inputs;
};

// The object of output lines `out` (and input lines `in`) of port0, written once per trip; what
// port0 drives on the output lines afterwards is what the trip returns.
class EngineWrite {
  public:
    EngineWrite(const std::vector<long>& out, const std::vector<long>& in)
        : dio("nidaqmx", "Dev1"), outputs(positions(0, out.size())) {
        dio.addLines(out, 0, Direction::Out);
        if (!in.empty()) dio.addLines(in, 0, Direction::In);
    }

    void write(std::uint32_t value) { dio.putValue(bitsOf(value, outputs.size()), outputs); }
    std::uint32_t mask() const { return (1u << outputs.size()) - 1; }

  private:
    DigitalIO dio;
    std::vector<std::size_t> outputs;
};

std::uint32_t drivenByPort0() {
    std::uint32_t driven = 0;
    benchdigital::check(DAQmxSimGetDOPort("Dev1/port0", &driven));
    return driven;
}

// Microseconds per write of `write(value)`; port0 must then drive the last value on `mask`.
template <typename Write>
double microsecondsPerWrite(Write write, std::uint32_t mask) {
    std::uint32_t value = 0;
    const double perTrip = microsecondsPerTrip(
        [&](std::uint32_t v) {
            write(value = v);
            return v;
        },
        [](std::uint32_t v) { return v; });
    if ((drivenByPort0() & mask) != (value & mask)) {
        throw std::runtime_error("port0 does not drive what was written last");
    }
    return perTrip;
}

void compareWrites(const char* figure, const std::vector<long>& out, const std::vector<long>& in,
                   int rounds) {
    benchsupport::SideBySide({figure, "us per write", "-", "engine", "driver"})
        .run(
            rounds,
            [&] {
                EngineWrite engine(out, in);
                return microsecondsPerWrite([&](std::uint32_t v) { engine.write(v); },
                                            engine.mask());
            },
            [&] {
                benchdigital::PortTask output("Dev1/port0", true);
                return microsecondsPerWrite(
                    [&](std::uint32_t v) {
                        int32 done = 0;
                        benchdigital::check(DAQmxWriteDigitalU32(output.get(), 1, true, 1.0,
                                                                 DAQmx_Val_GroupByScanNumber, &v,
                                                                 &done, nullptr));
                    },
                    0xffu);
            });
}

// `engineReads(value)` is what the object's input lines show after it wrote `value`; `bare` is
// one round of the driver side. Each round makes its object or tasks anew: both reserve the
// lines they use.
template <typename Expected>
void compare(const char* figure, const char* goal, const PortLines& out, const PortLines& in,
             Expected engineReads, const benchsupport::SideBySide::Round& bare, int rounds) {
    benchsupport::SideBySide({figure, "us per round trip", goal, "engine", "driver"})
        .run(
            rounds,
            [&] {
                EngineRoundTrip engine(out, in);
                return microsecondsPerTrip([&](std::uint32_t v) { return engine.writeAndRead(v); },
                                           engineReads);
            },
            bare);
}

// Port1 written and port2, wired to it, read on two committed tasks.
double bareRoundTrips() {
    benchdigital::BareRoundTrip bare;
    return microsecondsPerTrip([&](std::uint32_t v) { return bare.writeAndRead(v); },
                               [](std::uint32_t value) { return value; });
}

// The driver calls of one round trip on port0 as the subsystem makes them: an output task over
// lines 0:3, committed, written and cleared, then an input task over the whole port, committed,
// read and cleared. What the input lines 4:7 show.
std::uint32_t bareRoundTripWithNewTasks(std::uint32_t value) {
    {
        benchdigital::PortTask output("Dev1/port0/line0:3", true);
        int32 written = 0;
        benchdigital::check(DAQmxWriteDigitalU32(
            output.get(), 1, true, 1.0, DAQmx_Val_GroupByScanNumber, &value, &written, nullptr));
    }
    benchdigital::PortTask input("Dev1/port0", false);
    std::uint32_t read = 0;
    int32 done = 0;
    benchdigital::check(DAQmxReadDigitalU32(input.get(), 1, 1.0, DAQmx_Val_GroupByScanNumber, &read,
                                            1, &done, nullptr));
    if ((read & 0xFu) != (value & 0xFu)) {
        throw std::runtime_error("port0's output lines do not show what was written");
    }
    return read >> 4 & 0xFu;
}

constexpr std::uint32_t highInputs = 0x5;

double bareRoundTripsWithNewTasks() {
    return microsecondsPerTrip(&bareRoundTripWithNewTasks,
                               [](std::uint32_t) { return highInputs; });
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    try {
        benchdigital::loadWiredSystem();
        orvandeltest::registerOrvandel();
        compare(
            "DIO engine / driver round trip, port1 out, port2 in", "≤ 8",
            {1, {0, 1, 2, 3, 4, 5, 6, 7}}, {2, {0, 1, 2, 3, 4, 5, 6, 7}},
            [](std::uint32_t value) { return value; }, &bareRoundTrips, rounds);
        // Port0's lines 4 to 7 are driven from outside to 1, 0, 1, 0.
        for (const char* line : {"Dev1/port0/line4", "Dev1/port0/line6"}) {
            if (DAQmxSimSetDOLine(line, 1) < 0) throw std::runtime_error("the line refused");
        }
        const PortLines lowOut{0, {0, 1, 2, 3}};
        const PortLines highIn{0, {4, 5, 6, 7}};
        auto inputs = [](std::uint32_t) { return highInputs; };
        compare("DIO engine / driver round trip, port0 lines 0:3 out, 4:7 in", "≤ 8", lowOut,
                highIn, inputs, &bareRoundTrips, rounds);
        compare("DIO engine / driver with new tasks, round trip, port0 lines 0:3 out, 4:7 in", "-",
                lowOut, highIn, inputs, &bareRoundTripsWithNewTasks, rounds);
        compareWrites("DIO engine / driver write, port0 out", {0, 1, 2, 3, 4, 5, 6, 7}, {}, rounds);
        compareWrites("DIO engine / driver write, port0 lines 0:3 out, 4:7 in", {0, 1, 2, 3},
                      {4, 5, 6, 7}, rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_orvandel_dio: %s\n", error.what());
        return 1;
    }
    return 0;
}
