/*
 * Runs two threads at once, one on each simulated device, writing random analog and digital values
 * through the engine and reading them back over the loop wiring described here. The threads meet
 * twice at a barrier: its completion step turns random faults on at the first meeting and off at
 * the second, and takes a fault count each time. Once both threads are done, the difference
 * between the counts is set against the errors they caught, and their own tallies are added to the
 * shared one.
 */
#include "TwoDeviceSoak.h"

#include <barrier>
#include <cmath>
#include <functional>
#include <thread>

#include "OrvandelTestSupport.h"
#include "RunFaults.h"
#include "daqmxsim/Simulator.h"
#include "engine/AnalogInput.h"
#include "engine/AnalogOutput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"

namespace soak {

namespace {

constexpr const char* devices[] = {"Dev2", "Dev3"};
// One code of the 16-bit converters over +-10 V is 0.3 mV.
constexpr double tolerance = 0.005;

// The printf format %llu needs exactly unsigned long long, while std::uint64_t is unsigned long on
// some platforms.
unsigned long long u(std::uint64_t value) {
    return static_cast<unsigned long long>(value);
}

// Eight consecutive positions in the order the lines were added: positions(0) is 0 to 7, the port1
// lines, and positions(8) is 8 to 15, the port2 lines.
std::vector<std::size_t> positions(std::size_t first) {
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < 8; ++i) all.push_back(first + i);
    return all;
}

// One thread's objects on one device; what it saw, added to the tally when it is done.
class LoopedDevice {
  public:
    explicit LoopedDevice(const char* device)
        : ai("nidaqmx", device), ao("nidaqmx", device), dio("nidaqmx", device) {
        ai.addChannels({0});
        ao.addChannels({0});
        // The output lines must be added before the input lines, because round() addresses them by
        // position.
        dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 1, daqengine::DigitalIO::Direction::Out);
        dio.addLines({0, 1, 2, 3, 4, 5, 6, 7}, 2, daqengine::DigitalIO::Direction::In);
    }

    // Throws the engine's error of a failed call.
    void round(std::mt19937& random, ValueTally& seen) {
        // Half a volt inside the +-10 V range, so that clipping at the ends cannot pass for a
        // wrong value.
        const double volts = std::uniform_real_distribution<double>(-9.5, 9.5)(random);
        // The write comes first because ai0 shows what ao0 drives. An error thrown by any call
        // here ends the round, which may then have checked one value or none.
        ao.putSample({volts});
        const double read = ai.getSample().at(0);
        check(std::fabs(read - volts) <= tolerance, seen,
              "ao0 " + std::to_string(volts) + " V, ai0 " + std::to_string(read) + " V");
        std::vector<bool> bits(8);
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = (random() & 1u) != 0;
        dio.putValue(bits, positions(0));
        check(dio.getValue(positions(8)) == bits, seen, "port2 differs from what port1 drives");
    }

  private:
    // Counts each wrong value but keeps the text of the first five, so a long run of failures
    // cannot fill the memory.
    static void check(bool right, ValueTally& seen, const std::string& what) {
        ++seen.valuesChecked;
        if (!right) {
            ++seen.wrongValues;
            if (seen.firstWrongValues.size() < 5) seen.firstWrongValues.push_back(what);
        }
    }

    daqengine::AnalogInput ai;
    daqengine::AnalogOutput ao;
    daqengine::DigitalIO dio;
};

using Meeting = std::barrier<std::function<void()>>;

// A thread's session: opens its objects, meets the other thread (the faults start), plays the
// rounds, meets it again (the faults stop), closes. It meets the other thread even when its
// objects could not be opened.
void play(const char* device, int rounds, unsigned seed, ValueTally& seen, Meeting& meeting) {
    std::mt19937 random(seed);
    bool met = false;
    try {
        LoopedDevice looped(device);
        meeting.arrive_and_wait();
        met = true;
        for (int i = 0; i < rounds; ++i) {
            // A failed call costs its own round, which is left out of the count of rounds; the
            // objects stay open and the next round goes on with them.
            try {
                looped.round(random, seen);
                ++seen.rounds;
            } catch (const daqengine::EngineError& e) {
                ++seen.errorsReported;
                seen.errors.push_back(e.what());
            }
        }
        // The objects are still open at this meeting and close when the block ends, so closing
        // runs with the faults already off.
        meeting.arrive_and_wait();
    } catch (const daqengine::EngineError& e) {
        ++seen.errorsReported;
        seen.errors.push_back(std::string("opening or closing: ") + e.what());
        // A thread whose objects would not open still owes both arrivals; without them the other
        // thread would wait at the barrier for ever.
        if (!met) meeting.arrive_and_wait();
        meeting.arrive_and_wait();
    }
}

}  // namespace

void ValueTally::print(const char* kind) const {
    std::printf("%s: %llu sessions, %llu rounds, %llu values read back, %llu of them wrong\n", kind,
                u(sessions), u(rounds), u(valuesChecked), u(wrongValues));
    std::printf(
        "  faults injected %llu to report and %llu unreported by design; errors reported %llu\n",
        u(reportableFaults), u(faultsUnreportedByDesign), u(errorsReported));
    std::printf("  sessions with faults unreported %llu, with errors but no fault %llu\n",
                u(sessionsWithUnreportedFaults), u(sessionsWithUnexplainedErrors));
    for (const auto& [function, count] : functionsOfUnreportedFaults) {
        std::printf("  UNREPORTED in those sessions: %llu faults of %s\n", u(count),
                    function.c_str());
    }
    for (const std::string& error : unexplainedErrors) {
        std::printf("  error in a session with fewer faults: %s\n", error.c_str());
    }
    for (const std::string& wrong : firstWrongValues) {
        std::printf("  WRONG: %s\n", wrong.c_str());
    }
}

bool ValueTally::sound() const {
    // A tally without sessions passes too; the printed counts tell whether anything ran.
    return wrongValues == 0 && sessionsWithUnreportedFaults == 0 &&
           sessionsWithUnexplainedErrors == 0;
}

std::string TwoDeviceSoak::loopDevices() {
    std::string json;
    for (const char* device : devices) {
        json += std::string(json.empty() ? "" : ",") + R"({"name":")" + device +
                R"(","productType":"PCIe-6351"})";
    }
    return json;
}

std::string TwoDeviceSoak::loopWiring() {
    std::string json;
    // Each device gives two entries, for example Dev2/ao0 to Dev2/ai0 and Dev2/port1 to
    // Dev2/port2, separated by commas and without enclosing brackets.
    for (const std::string device : devices) {
        json += std::string(json.empty() ? "" : ",") + R"({"from":")" + device + R"(/ao0","to":")" +
                device + R"(/ai0"},{"from":")" + device + R"(/port1","to":")" + device +
                R"(/port2"})";
    }
    return json;
}

void TwoDeviceSoak::describeDevices() {
    orvandeltest::registerOrvandel();
    for (const char* device : devices) {
        LoopedDevice opened(device);
    }
}

void TwoDeviceSoak::session(int rounds, double faultRate, std::int32_t status) {
    // Each thread fills a tally of its own, so the counting needs no lock; the two are read after
    // the join.
    ValueTally seen[2];
    const auto seed = static_cast<uInt32>(random());
    FaultCounts before;
    FaultCounts after;
    bool faulting = false;
    // The barrier runs this once per meeting, while both threads are held there. The count is
    // taken before faults are switched on and again after they are switched off, so none injected
    // during the rounds falls outside the difference.
    Meeting meeting(2, std::function<void()>([&] {
                        faulting = !faulting;
                        if (faulting) {
                            before = FaultCounts::now();
                            DAQmxSimSetRandomFaults(faultRate, seed, status);
                        } else {
                            DAQmxSimSetRandomFaults(0.0, 0, 0);
                            after = FaultCounts::now();
                        }
                    }));
    // Both threads open their objects before the first meeting, so a rate left over from earlier
    // must be cleared here.
    DAQmxSimSetRandomFaults(0.0, 0, 0);
    // The draws from the shared generator all happen on the calling thread: these arguments are
    // evaluated before the new thread starts.
    std::thread first(play, devices[0], rounds, static_cast<unsigned>(random()), std::ref(seen[0]),
                      std::ref(meeting));
    play(devices[1], rounds, static_cast<unsigned>(random()), seen[1], meeting);
    first.join();
    const FaultCounts faults = after - before;
    ++tally.sessions;
    tally.reportableFaults += faults.reportable();
    tally.faultsUnreportedByDesign += faults.all - faults.reportable();
    const std::uint64_t errors = seen[0].errorsReported + seen[1].errorsReported;
    // Faults and errors are matched by number alone. With 3 reportable faults and 2 errors the
    // session counts as having unreported faults, with 2 and 3 as having unexplained errors, and
    // equal numbers count as neither.
    if (faults.reportable() > errors) {
        ++tally.sessionsWithUnreportedFaults;
        // Which fault went unreported cannot be told from the numbers, so each reportable function
        // that failed in this session is listed with all its faults.
        for (std::size_t i = 0; i < faults.perFunction.size(); ++i) {
            const char* function = FaultCounts::functions()[i];
            if (faults.perFunction[i] > 0 && !FaultCounts::unreportedByDesign(function)) {
                tally.functionsOfUnreportedFaults[function] += faults.perFunction[i];
            }
        }
    }
    if (errors > faults.reportable()) {
        ++tally.sessionsWithUnexplainedErrors;
        for (const ValueTally& thread : seen) {
            for (const std::string& error : thread.errors) {
                // The limit of five holds for the whole phase, not for each session.
                if (tally.unexplainedErrors.size() < 5) tally.unexplainedErrors.push_back(error);
            }
        }
    }
    for (const ValueTally& thread : seen) {
        tally.rounds += thread.rounds;
        tally.valuesChecked += thread.valuesChecked;
        tally.wrongValues += thread.wrongValues;
        tally.errorsReported += thread.errorsReported;
        for (const std::string& wrong : thread.firstWrongValues) {
            if (tally.firstWrongValues.size() < 5) tally.firstWrongValues.push_back(wrong);
        }
    }
}

}  // namespace soak
