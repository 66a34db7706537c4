// vxdaq on the NI-DAQmx adaptor and the simulated driver: every device kind acquires, ramps
// arrive whole in both file formats and after Ctrl-C, refusals leave no file, and a clock that
// does not move ends in a time-out error instead of a hang.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

// Every AI channel of every device a plain ramp: converter code n at sample-clock tick n.
std::string rampSystem(const std::string& clock) {
    // The clock is pasted in as raw JSON, so callers must pass a complete object such as
    // {"mode":"unpaced"}.
    std::ostringstream s;
    s << R"({"clock":)" << clock << R"(,"devices":[)";
    // Name and product type of each device. Tests refer to the names, and the chassis has to be in
    // the list for its module.
    const char* devices[][2] = {{"Dev1", "PCIe-6351"},  {"Dev2", "PCI-6221"},
                                {"Dev3", "USB-6008"},   {"Dev4", "PXI-4472"},
                                {"cDAQ1", "cDAQ-9178"}, {"cDAQ1Mod1", "NI 9215"}};
    for (std::size_t i = 0; i < std::size(devices); ++i) {
        // The comma goes before each entry but the first, which keeps the list valid JSON without
        // a trailing comma.
        s << (i ? "," : "") << R"({"name":")" << devices[i][0] << R"(","productType":")"
          << devices[i][1] << '"';
        // A chassis has no channels of its own.
        if (std::string(devices[i][0]) != "cDAQ1")
            s << R"(,"signals":{"ai0":{"type":"ramp"},"ai1":{"type":"ramp"},)"
              << R"("ai2":{"type":"ramp"},"ai3":{"type":"ramp"}})";
        s << "}";
    }
    s << "]}";
    return s.str();
}

// Each test gets a workspace of its own and calls useSystem() before any other command, because
// the runs find their devices through the environment it sets and the adaptor through the
// registration it makes.
class SimulatedDeviceTest : public ::testing::Test {
  protected:
    // Writes the description, points the environment at it and registers the adaptor. A test may
    // call it again: the file is overwritten, and registering a second time does no harm.
    void useSystem(const std::string& json) {
        std::ofstream(ws.path("system.json")) << json;
        // Assigned before the register command, so that this run already sees the simulated
        // system. The assignment replaces whatever extra variables were there.
        ws.extra = {{"DAQMXSIM_SYSTEM", ws.path("system.json")}};
        const RunResult r = ws.run({"register", ORVANDEL_MODULE});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    Workspace ws;
};

// A ramp rises one converter step per scan and wraps from the top of the range to its bottom,
// so a lost scan shows as a double step and a repeated one as no step.
void expectWholeRamp(const std::vector<double>& data, std::size_t channels, std::size_t channel,
                     const std::string& what) {
    // Data are interleaved by scan, so value s of a channel lies at s * channels + channel.
    const std::size_t scans = data.size() / channels;
    ASSERT_GE(scans, 3u) << what;
    auto at = [&](std::size_t s) { return data[s * channels + channel]; };
    // The first two scans set the expected step, so they must not straddle a wrap; the check that
    // the step is positive catches that.
    const double step = at(1) - at(0);
    ASSERT_GT(step, 0) << what;
    // The ends of the ramp are taken from the data, so the check needs no knowledge of the
    // device's range or resolution. If the ramp does not wrap, the top is its last scan and the
    // bottom its first.
    double top = at(0), bottom = at(0);
    for (std::size_t s = 0; s < scans; ++s) {
        top = std::max(top, at(s));
        bottom = std::min(bottom, at(s));
    }
    for (std::size_t s = 1; s < scans; ++s) {
        const double d = at(s) - at(s - 1);
        // Only a fall from the very top to the very bottom counts as a wrap. A scan lost at that
        // point would leave a value one step short of an end, but only if another wrap in the data
        // shows the true end.
        const bool wrap = at(s) == bottom && at(s - 1) == top;
        // The tolerance is a millionth of a step, enough for rounding in the conversion to volts
        // and far below the whole step that a lost or repeated scan would cause.
        ASSERT_TRUE(wrap || std::abs(d - step) <= step * 1e-6)
            << what << ": scan " << s << " steps by " << d << " instead of " << step;
    }
}

TEST_F(SimulatedDeviceTest, EveryDeviceKindAcquiresItsRampWhole) {
    // An unpaced clock does not hold the run to the sample rate, so thousands of scans need not
    // take their real time.
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    struct Case {
        const char* device;
        const char* rate;
    };
    // The rate differs by device because one rate does not suit them all: Dev3 is asked for 1000
    // per second where Dev1 gets 100000.
    const Case cases[] = {
        {"Dev1", "100000"}, {"Dev2", "100000"}, {"Dev3", "1000"}, {"Dev4", "10000"}};
    // Every device the adaptor lists with analog input is in the table (CompactDAQ chassis
    // and their modules are not listed).
    const auto listed = nlohmann::json::parse(ws.run({"hwinfo", "nidaqmx", "--json"}).out);
    // Guards the table itself: a device added to the system with analog input but not to the table
    // fails here instead of going untested.
    for (const auto& device : listed["devices"]) {
        bool inTable = false;
        for (const Case& c : cases) inTable |= device["id"] == c.device;
        // The emptiness check has to come before the [0], which needs an element to exist. Looking
        // at the first entry is enough as long as analog input is listed first.
        EXPECT_TRUE(inTable || device["subsystems"].empty() ||
                    device["subsystems"][0] != "analoginput")
            << device["id"];
    }
    for (const Case& c : cases) {
        const RunResult r = ws.run({"acquire", "nidaqmx", c.device, "--channels", "0:1", "--rate",
                                    c.rate, "--samples", "3000", "--out", ws.path("run.h5")},
                                   60);
        ASSERT_EQ(r.exitCode, 0) << c.device << ": " << r.err;
        Hdf5Reader file(ws.path("run.h5"));
        ASSERT_EQ(file.scans(), 3000u) << c.device;
        const auto data = file.data();
        // Both channels are checked, since a slip in the interleaving would mix their values.
        expectWholeRamp(data, 2, 0, c.device);
        expectWholeRamp(data, 2, 1, c.device);
        EXPECT_EQ(file.text("adaptor"), "nidaqmx");
        EXPECT_FALSE(file.text("product").empty()) << c.device;
        EXPECT_FALSE(file.text("driver_version").empty()) << c.device;
    }
}

// Every scan exactly once: the ramp starts at code 0, the bottom of the range, at the first
// tick and steps by one code per scan.
void expectRampFromTheStart(const std::vector<double>& data, std::size_t channels, double low,
                            const std::string& what) {
    for (std::size_t c = 0; c < channels; ++c) {
        // The first scan must be exactly the bottom of the range. This catches scans lost before
        // the first one stored, which the step check alone cannot see.
        EXPECT_EQ(data[c], low) << what << " channel " << c;
        expectWholeRamp(data, channels, c, what);
    }
}

TEST_F(SimulatedDeviceTest, Hdf5AndCsvHoldEveryRampScanOnceWithTheFacts) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    // The same request for both formats: the file name's extension is all that differs between the
    // two calls.
    const auto acquire = [&](const std::string& file) {
        return ws.run({"acquire", "nidaqmx", "Dev1", "--channels", "0:3", "--rate", "50000",
                       "--samples", "20000", "--range", "-10,10", "--out", ws.path(file)});
    };
    RunResult r = acquire("run.h5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Hdf5Reader file(ws.path("run.h5"));
    ASSERT_EQ(file.scans(), 20000u);
    ASSERT_EQ(file.channels(), 4u);
    expectRampFromTheStart(file.data(), 4, -10, "run.h5");
    EXPECT_EQ(file.numbers("sample_rate"), std::vector<double>{50000});
    EXPECT_EQ(file.texts("channel_names").size(), 4u);
    EXPECT_EQ(file.numbers("hw_channels"), (std::vector<double>{0, 1, 2, 3}));
    // One row per channel, each holding low and high, so four channels give a 4 by 2 table that
    // reads out flat as eight numbers.
    EXPECT_EQ(file.shape("ranges"), (std::vector<hsize_t>{4, 2}));
    EXPECT_EQ(file.numbers("ranges"), (std::vector<double>{-10, 10, -10, 10, -10, 10, -10, 10}));
    EXPECT_EQ(file.texts("units"), std::vector<std::string>(4, "Volts"));
    EXPECT_FALSE(file.text("input_type").empty());
    EXPECT_EQ(file.text("adaptor"), "nidaqmx");
    EXPECT_EQ(file.text("device"), "Dev1");
    EXPECT_EQ(file.text("product"), "PCIe-6351");
    EXPECT_FALSE(file.text("driver_version").empty());
    EXPECT_FALSE(file.text("start_time").empty());
    // Without a --trigger option the acquisition has one trigger, and its data begin at scan 0.
    EXPECT_EQ(file.numbers("trigger_samples"), std::vector<double>{0});
    EXPECT_EQ(file.numbers("trigger_times").size(), 1u);
    EXPECT_EQ(file.numbers("complete"), std::vector<double>{1});

    r = acquire("run.csv");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream csv(ws.path("run.csv"));
    std::vector<double> data;
    std::string line;
    std::size_t rows = 0;
    bool product = false;
    while (std::getline(csv, line)) {
        // The flag is sticky: it stays set once the product line has been seen among the facts.
        product |= line == "# product: PCIe-6351";
        // Leaves only data rows: facts and markers begin with '#', and the column heading begins
        // with the t of "time".
        if (line.empty() || line[0] == '#' || line[0] == 't') continue;
        std::stringstream row(line);
        std::string cell;
        std::getline(row, cell, ',');
        // The first cell is the time, counted from the row number: at 50000 per second row 1 is at
        // 0.00002 s. The cells after it are the channels.
        EXPECT_DOUBLE_EQ(std::stod(cell), static_cast<double>(rows) / 50000) << line;
        while (std::getline(row, cell, ',')) data.push_back(std::stod(cell));
        ++rows;
    }
    EXPECT_TRUE(product);
    ASSERT_EQ(rows, 20000u);
    // 20000 rows of four channels. Together with the row count, this rules out rows with too few
    // or too many cells before the data are read as interleaved.
    ASSERT_EQ(data.size(), 80000u);
    expectRampFromTheStart(data, 4, -10, "run.csv");
}

// Ctrl-C on a terminal during a continuous acquisition at the device's pace: the file holds
// exactly the scans the last progress line counted, the ramp whole from its start.
TEST_F(SimulatedDeviceTest, CtrlCLeavesTheScansTheProgressCounted) {
    // The clock has to run in real time here, so that the scans counted reflect the time that
    // passed before the interrupt.
    useSystem(rampSystem(R"({"mode":"realtime"})"));
    TerminalRun run({"acquire", "nidaqmx", "Dev1", "--channels", "0:1", "--rate", "20000",
                     "--continuous", "--out", ws.path("run.h5")},
                    ws.environment());
    // Waits for the first progress line, so the signal arrives while scans are coming in and not
    // during start-up.
    ASSERT_TRUE(run.waitFor(" scans ", 20)) << run.output();
    // Lets about 10000 more scans arrive at 20000 per second, so that the interrupt falls in the
    // middle of a steady run.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.signal(SIGINT);
    // An interrupt is the normal way to end a continuous run, hence exit code 0.
    ASSERT_EQ(run.wait(20), 0) << run.output();
    const std::string& out = run.output();
    const std::regex progress(R"((\d+) scans  [0-9.]+ S/s  [0-9.]+ s  triggers 1  warnings 0)");
    std::string last;
    // The progress line is redrawn in place, so the output holds many matches. The loop keeps the
    // count from the last one.
    for (auto it = std::sregex_iterator(out.begin(), out.end(), progress);
         it != std::sregex_iterator(); ++it)
        last = (*it)[1];
    // Must hold before the conversion, as stoull throws on an empty string.
    ASSERT_FALSE(last.empty()) << out;
    const std::size_t counted = std::stoull(last);
    // The closing message has to repeat the very count of the last progress line, and the file is
    // then held to the same number.
    EXPECT_NE(
        out.find(last + " scans of 2 channels written to " + ws.path("run.h5") + " (interrupted)"),
        std::string::npos)
        << out;
    Hdf5Reader file(ws.path("run.h5"));
    ASSERT_EQ(file.scans(), counted);
    expectRampFromTheStart(file.data(), 2, -10, "interrupted");
    // Interrupted still means complete: the mark tells that the file was finished properly, not
    // that a planned number of scans was reached.
    EXPECT_EQ(file.numbers("complete"), std::vector<double>{1});
}

TEST_F(SimulatedDeviceTest, RefusedRequestsAreOneLineAndNoFile) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Each request is wrong in one respect, and the second field is the word the error has to
    // contain: the device's name, or the option that must be changed.
    const Case cases[] = {
        {{"Dev9", "--channels", "0"}, "Dev9"},
        {{"Dev1", "--channels", "0:31"}, "--channels"},
        {{"Dev4", "--channels", "0", "--range", "-100,100"}, "--range"},
        {{"Dev1", "--channels", "0", "--input-type", "Sideways"}, "--input-type"},
        {{"Dev1", "--channels", "0", "--trigger", "digital:PFI99"}, "--trigger"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"acquire", "nidaqmx"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The rest of the command line is valid and the same for all cases, so that the refusal
        // can be blamed on the case's own arguments.
        for (const char* more : {"--rate", "1000", "--samples", "100", "--out"})
            args.push_back(more);
        args.push_back(ws.path("run.h5"));
        const RunResult r = ws.run(args);
        EXPECT_EQ(r.exitCode, 2) << c.named << "\n" << r.err;
        // One line end means one line: no usage text and no second message.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // The description is the one file left, so neither the output nor a temporary file remains
        // after the refusal.
        EXPECT_EQ(ws.entries(), std::vector<std::string>{"system.json"}) << c.named;
    }
}

TEST_F(SimulatedDeviceTest, AClockThatDoesNotMoveTimesOut) {
    // The first clock stands still unless something advances it. The second does move, but at a
    // millionth of real time 1000 scans per second become one in about 1000 s, far beyond the 1 s
    // time-out.
    for (const char* clock : {R"({"mode":"manual"})", R"({"mode":"realtime","speed":1e-6})"}) {
        useSystem(rampSystem(clock));
        const RunResult r =
            ws.run({"acquire", "nidaqmx", "Dev1", "--channels", "0:3", "--rate", "1000",
                    "--samples", "1000", "--timeout", "1", "--out", ws.path("run.h5")},
                   30);
        // Tells an end by the program's own time-out from a run that hung and had to be stopped by
        // the test.
        EXPECT_FALSE(r.timedOut) << clock;
        EXPECT_EQ(r.exitCode, 1) << clock << "\n" << r.err;
        EXPECT_NE(r.err.find("timed out"), std::string::npos) << clock << "\n" << r.err;
        for (const auto& entry : ws.entries())
            EXPECT_TRUE(entry == "system.json") << clock << " left " << entry;
    }
}

// A trigger that never comes, also when no trigger time can be written to the file.
TEST_F(SimulatedDeviceTest, ATriggerThatNeverComesTimesOut) {
    useSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
                               "triggers": {"PFI2": {"type": "never"}}}]})");
    // Both formats are tried because each has its own writer, and with no trigger there are no
    // scans and no trigger time to finish the file with.
    for (const char* file : {"run.h5", "run.csv"}) {
        const RunResult r =
            ws.run({"acquire", "nidaqmx", "Dev1", "--channels", "0", "--rate", "1000", "--samples",
                    "100", "--trigger", "digital:PFI2", "--timeout", "1", "--out", ws.path(file)},
                   30);
        EXPECT_EQ(r.exitCode, 1) << file;
        // The whole text is fixed, including the 1 s taken from --timeout and the two likely
        // causes offered to the user.
        EXPECT_EQ(r.err,
                  "vxdaq: error: timed out: no scan arrived for 1 s (is the device's clock "
                  "running, or the trigger coming?)\n")
            << file;
        EXPECT_EQ(r.out, "") << file;
        EXPECT_EQ(ws.entries(), std::vector<std::string>{"system.json"}) << file;
    }
}

// The input type decides which channels exist: single-ended doubles a board's channels.
TEST_F(SimulatedDeviceTest, TheInputTypeIsSetBeforeTheChannels) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    struct Case {
        const char* device;
        const char* channels;
        std::size_t count;
    };
    // The upper half of each list, such as channels 8 to 15 of Dev1, exists only with single-ended
    // inputs. Adding channels before setting the type would therefore refuse them.
    for (const Case& c :
         {Case{"Dev1", "0:15", 16}, Case{"Dev2", "0:15", 16}, Case{"Dev3", "0:7", 8}}) {
        const RunResult r =
            ws.run({"acquire", "nidaqmx", c.device, "--input-type", "SingleEnded", "--channels",
                    c.channels, "--rate", "1000", "--samples", "10", "--out", ws.path("run.h5")});
        ASSERT_EQ(r.exitCode, 0) << c.device << "\n" << r.err;
        Hdf5Reader file(ws.path("run.h5"));
        EXPECT_EQ(file.channels(), c.count) << c.device;
        // The file records the type the channels were really read with.
        EXPECT_EQ(file.text("input_type"), "SingleEnded") << c.device;
    }
}

TEST_F(SimulatedDeviceTest, WhatWasAskedForAndWhatWasGotAreBothKept) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    for (const char* file : {"run.h5", "run.csv"}) {
        const RunResult r =
            ws.run({"acquire", "nidaqmx", "Dev1", "--channels", "0", "--rate", "700000",
                    "--samples", "100", "--range", "-3,3", "--out", ws.path(file)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Adjusted settings are notes on the error stream and not errors: the exit code stays 0.
        // The range grows from 3 V to 5 V either way, so the span asked for is still covered.
        EXPECT_EQ(r.err,
                  "vxdaq: note: InputRange -3,3 became -5,5 (the device's nearest)\n"
                  "vxdaq: note: SampleRate 700000 became 704225.35 (the device's nearest)\n");
    }
    Hdf5Reader h5(ws.path("run.h5"));
    // The request is stored beside the value in force, so a reader of the file can tell that the
    // rate was changed and from what.
    EXPECT_EQ(h5.numbers("requested_sample_rate"), std::vector<double>{700000});
    // Compared with a tolerance because the file holds the full double, while 704225.35 is the
    // rounded form shown in the note.
    EXPECT_NEAR(h5.numbers("sample_rate").at(0), 704225.35, 0.01);
    EXPECT_EQ(h5.numbers("requested_range"), (std::vector<double>{-3, 3}));
    EXPECT_EQ(h5.numbers("ranges"), (std::vector<double>{-5, 5}));
    std::ifstream csv(ws.path("run.csv"));
    const std::string text((std::istreambuf_iterator<char>(csv)), {});
    // The line end in front ties the match to the start of a line, so a fact is found under its
    // own full name.
    EXPECT_NE(text.find("\n# requested_sample_rate: 700000\n"), std::string::npos);
    EXPECT_NE(text.find("\n# requested_range: -3:3\n"), std::string::npos);
    EXPECT_NE(text.find("\n# ranges: -5:5\n"), std::string::npos);
}

// --system names the description for one run, before the environment's.
TEST_F(SimulatedDeviceTest, TheSystemOptionChoosesTheDevicesOfOneRun) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    std::ofstream(ws.path("other.json"))
        << R"({"devices": [{"name": "Dev7", "productType": "USB-6008"}]})";
    // The environment still names the first description with its Dev1 to Dev4, so seeing Dev7
    // alone proves that the option wins.
    const RunResult r = ws.run({"--system", ws.path("other.json"), "hwinfo", "nidaqmx", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto devices = nlohmann::json::parse(r.out)["devices"];
    ASSERT_EQ(devices.size(), 1u) << r.out;
    EXPECT_EQ(devices[0]["id"], "Dev7");
    const RunResult missing =
        ws.run({"--system", ws.path("nosuch.json"), "hwinfo", "nidaqmx", "Dev1"});
    // A missing description is refused as a bad option with exit code 2, instead of falling back
    // to the environment's.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--system: File does not exist"), std::string::npos) << missing.err;
}

// A ramp of 0.01 V a tick from -1 V, wrapping every 200 ticks: it rises through 0 V once a
// period, and PFI0 pulses as often.
TEST_F(SimulatedDeviceTest, TriggerRowsAreRowsOfTheFileForEveryTriggerType) {
    // The ramp passes 0 V at tick 100 of each 200, and drops from 0.99 V to -1 V when it starts
    // again. A rising level and a falling one therefore each have one place per period to trigger.
    useSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351",
        "signals": {"ai0": {"type": "ramp", "start": -1, "step": 0.01, "period": 200}},
        "triggers": {"PFI0": {"type": "pulse", "delay": 0.01, "width": 0.001}}}]})");
    for (const char* trigger :
         {"software:0:0", "software:0:0:falling", "digital:PFI0", "analog:0:0"}) {
        for (const char* file : {"run.h5", "run.csv"}) {
            const RunResult r = ws.run(
                {"acquire", "nidaqmx", "Dev1", "--channels", "0", "--rate", "10000", "--samples",
                 "100", "--trigger", trigger, "--trigger-repeat", "2", "--out", ws.path(file)},
                60);
            ASSERT_EQ(r.exitCode, 0) << trigger << "\n" << r.err;
        }
        Hdf5Reader h5(ws.path("run.h5"));
        // One trigger and two repeats make three windows of 100 scans, stored one after another,
        // so the windows begin at rows 0, 100 and 200.
        ASSERT_EQ(h5.scans(), 300u) << trigger;
        EXPECT_EQ(h5.numbers("trigger_samples"), (std::vector<double>{0, 100, 200})) << trigger;
        const auto times = h5.numbers("trigger_times");
        ASSERT_EQ(times.size(), 3u) << trigger;
        // Times are checked for order only, as their exact values depend on when each trigger type
        // fires.
        EXPECT_TRUE(times[0] >= 0 && times[0] < times[1] && times[1] < times[2]) << trigger;
        // Each window's first row is a trigger's scan: where the ramp crosses 0 V (its top for
        // a falling edge, where it wraps), or any scan of the ramp for the pulse.
        const auto data = h5.data();
        const bool falling = std::string(trigger).ends_with("falling");
        const bool pulse = std::string(trigger).rfind("digital", 0) == 0;
        for (std::size_t row : {0u, 100u, 200u}) {
            if (!pulse) {
                // The margin is one and a half ramp steps of 0.01 V, so the first row may be one
                // scan off the crossing but not two. For the falling edge the expected value is -1
                // V, where the ramp lands after its drop.
                EXPECT_NEAR(data[row], falling ? -1.0 : 0.0, 0.015) << trigger << " row " << row;
            }
        }
        std::ifstream csv(ws.path("run.csv"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(csv, line);) lines.push_back(line);
        // Header, facts, then rows with a marker before each window after the first.
        std::vector<std::size_t> markers;
        std::size_t rows = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The blank after "trigger" separates the markers between windows from the facts,
            // which begin "# trigger: time=". Each marker is noted with the number of rows before
            // it, so 100 and 200 are the first rows of the second and third windows.
            if (lines[i].rfind("# trigger ", 0) == 0) markers.push_back(rows);
            if (!lines[i].empty() && lines[i][0] != '#') ++rows;
        }
        EXPECT_EQ(lines.at(0), "time,ai0") << trigger;
        EXPECT_EQ(rows, 300u) << trigger;
        EXPECT_EQ(markers, (std::vector<std::size_t>{100, 200})) << trigger;
        std::vector<std::string> ends;
        // Cuts the time off each trigger fact and keeps the sample part, which is the same for
        // every trigger type.
        for (const auto& line : lines)
            if (line.rfind("# trigger: time=", 0) == 0)
                ends.push_back(line.substr(line.find(" sample=")));
        EXPECT_EQ(ends, (std::vector<std::string>{" sample=0", " sample=100", " sample=200"}))
            << trigger;
    }
}

// The USB-6008's output is not clocked: the adaptor's text speaks of PUTSAMPLE and PUTDATA.
TEST_F(SimulatedDeviceTest, AnAdaptorsWordsForOtherCommandsGetHints) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    const RunResult r = ws.run({"generate", "nidaqmx", "Dev3", "--channels", "0", "--rate", "100",
                                "--wave", "dc", "--duration", "1"});
    EXPECT_NE(r.exitCode, 0);
    // The error itself comes first and the hints follow on lines of their own, as the line end in
    // front of each expected hint requires.
    EXPECT_EQ(r.err.rfind("vxdaq: error: ", 0), 0u) << r.err;
    // A single adaptor message that speaks of both commands must bring both hints.
    EXPECT_NE(r.err.find("\nvxdaq: hint: PUTSAMPLE is `vxdaq putsample` here"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\nvxdaq: hint: PUTDATA and START are `vxdaq generate` here"),
              std::string::npos)
        << r.err;
}

TEST_F(SimulatedDeviceTest, HwinfoJsonHasIntegersAndEveryRangeListAlike) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    for (const char* device : {"Dev1", "Dev4"}) {
        const RunResult r = ws.run({"hwinfo", "nidaqmx", device, "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto subsystem = nlohmann::json::parse(r.out)["subsystems"]["analoginput"];
        const auto& ai = subsystem["daqhwinfo"];
        // The terminals a digital trigger can come from.
        const auto& terminals = subsystem["terminals"];
        for (const char* terminal : {"PFI0", "RTSI0"})
            EXPECT_NE(std::find(terminals.begin(), terminals.end(), terminal), terminals.end())
                << device << ": " << terminals;
        // A value written as 16.0 would parse as a floating-point number and fail, so counts have
        // to be written without a decimal point.
        EXPECT_TRUE(ai["bits"].is_number_integer()) << device << ": " << ai["bits"];
        EXPECT_TRUE(ai["totalchannels"].is_number_integer()) << device;
        // One range or many: a list of [low, high].
        ASSERT_TRUE(ai["inputranges"].is_array()) << device;
        // A device with one range must give [[low, high]] and not a bare pair, so that scripts can
        // read each device the same way.
        for (const auto& range : ai["inputranges"])
            EXPECT_TRUE(range.is_array() && range.size() == 2) << device << ": " << range;
    }
    // A system of a chassis and its module only: nothing to list, and why.
    useSystem(R"({"devices": [{"name": "cDAQ1", "productType": "cDAQ-9178"},
                              {"name": "cDAQ1Mod1", "productType": "NI 9215"}]})");
    const RunResult r = ws.run({"hwinfo", "nidaqmx"});
    // An empty list alone would look like a fault of the installation, so the message has to say
    // why the chassis and module are missing.
    EXPECT_NE(r.out.find("No devices. (CompactDAQ chassis and their modules are not listed"),
              std::string::npos)
        << r.out;
}

// A product the adaptor's settings do not know is listed without subsystems; asked for, it says
// it has none, and that is no failure.
TEST_F(SimulatedDeviceTest, HwinfoOfADeviceWithoutSubsystemsSaysSo) {
    // Dev1 is there for contrast: the unknown product must not keep the known one from being
    // listed, nor be dropped itself.
    useSystem(R"({"devices": [{"name": "Dev1", "productType": "PCIe-6351"},
                              {"name": "Dev7", "productType": "Custom-9999"}]})");
    const auto listed = nlohmann::json::parse(ws.run({"hwinfo", "nidaqmx", "--json"}).out);
    ASSERT_EQ(listed["devices"].size(), 2u) << listed;
    EXPECT_EQ(listed["devices"][1]["id"], "Dev7");
    EXPECT_EQ(listed["devices"][1]["subsystems"], nlohmann::json::array());

    const RunResult text = ws.run({"hwinfo", "nidaqmx", "Dev7"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out,
              "Dev7 (Custom-9999) on adaptor nidaqmx\n"
              "\nno subsystem: the device has no analog input, analog output or digital I/O the "
              "adaptor can use\n");
    const RunResult json = ws.run({"hwinfo", "nidaqmx", "Dev7", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // Empty takes two shapes: the list of devices gives subsystems as an array of names, while the
    // description of one device gives an object keyed by name.
    EXPECT_EQ(nlohmann::json::parse(json.out)["subsystems"], nlohmann::json::object());
}

TEST_F(SimulatedDeviceTest, ARateTheDeviceCannotDoIsOneLineAndNoFile) {
    useSystem(rampSystem(R"({"mode":"unpaced"})"));
    const RunResult r = ws.run({"acquire", "nidaqmx", "Dev3", "--channels", "0", "--rate", "1e6",
                                "--samples", "100", "--out", ws.path("run.h5")});
    // Any failing code will do here. What is fixed is the single line, the name of the setting in
    // it, and that no output file is left.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("SampleRate"), std::string::npos) << r.err;
    EXPECT_EQ(ws.entries(), std::vector<std::string>{"system.json"});
}

}  // namespace
}  // namespace vxdaqtest
