// Acquisitions through the engine's test adaptor, whose channel c reads 10 x scan + c: the
// files hold every scan exactly once, in order, with the documented facts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

class AcquireFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ws.registerTestAdaptor(); }

    // The arguments in more come after the shared ones, so a test adds its length and output
    // options to three channels at 20000 S/s.
    RunResult acquire(std::vector<std::string> more) {
        std::vector<std::string> args{"acquire", "enginetest", "Dev1", "--channels",
                                      "0,3,5",   "--rate",     "20000"};
        args.insert(args.end(), more.begin(), more.end());
        return ws.run(args);
    }

    // Scan s of the test signal, as the engine delivers it for channels 0, 3 and 5.
    static double expected(std::size_t scan, std::size_t position) {
        // position is the column in the scan, not the hardware number: channel 3 is column 1, so
        // scan 2 gives 21 there rather than 23.
        return static_cast<double>(scan) * 10 + static_cast<double>(position);
    }

    // A CSV file of channels 0, 3 and 5: the header first, then rows of every scan once, in
    // order, at the rate's times. Answers the comment lines.
    static std::vector<std::string> expectCsvRows(std::istream& in, double rate,
                                                  std::size_t scans) {
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "time,ai0,ai3,ai5");
        std::vector<std::string> comments;
        std::size_t scan = 0;
        while (std::getline(in, line)) {
            if (line.rfind("# ", 0) == 0) {
                comments.push_back(line);
                continue;
            }
            std::stringstream row(line);
            std::string cell;
            std::getline(row, cell, ',');
            EXPECT_EQ(std::stod(cell), static_cast<double>(scan) / rate) << line;
            for (std::size_t c = 0; c < 3 && std::getline(row, cell, ','); ++c)
                EXPECT_EQ(std::stod(cell), expected(scan, c)) << line;
            if (::testing::Test::HasFailure()) break;
            ++scan;
        }
        EXPECT_EQ(scan, scans);
        return comments;
    }

    Workspace ws;
};

TEST_F(AcquireFileTest, Hdf5HoldsEveryScanOnceAndTheFacts) {
    const RunResult r = acquire({"--samples", "7000", "--out", ws.path("run.h5")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "7000 scans of 3 channels written to " + ws.path("run.h5") + "\n");
    // The output must be the one entry in the workspace, so a leftover temporary file fails here
    // too.
    EXPECT_EQ(ws.entries(), std::vector<std::string>{"run.h5"});

    Hdf5Reader file(ws.path("run.h5"));
    ASSERT_EQ(file.scans(), 7000u);
    ASSERT_EQ(file.channels(), 3u);
    const auto data = file.data();
    // Values lie scan by scan, so a lost, doubled or swapped scan puts a wrong value at some
    // index; the last one, scan 6999 in column 2, must be 69992.
    for (std::size_t scan = 0; scan < 7000; ++scan)
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_EQ(data[scan * 3 + c], expected(scan, c)) << "scan " << scan << " channel " << c;

    EXPECT_EQ(file.numbers("sample_rate"), std::vector<double>{20000});
    EXPECT_EQ(file.texts("channel_names"), (std::vector<std::string>{"ai0", "ai3", "ai5"}));
    EXPECT_EQ(file.numbers("hw_channels"), (std::vector<double>{0, 3, 5}));
    EXPECT_EQ(file.shape("ranges"), (std::vector<hsize_t>{3, 2}));
    // One low and high pair per channel, flattened row by row from the 3 x 2 shape.
    EXPECT_EQ(file.numbers("ranges"), (std::vector<double>{-10, 10, -10, 10, -10, 10}));
    EXPECT_EQ(file.texts("units"), (std::vector<std::string>{"Volts", "Volts", "Volts"}));
    EXPECT_EQ(file.text("adaptor"), "enginetest");
    EXPECT_EQ(file.text("device"), "Dev1");
    EXPECT_EQ(file.text("product"), "Test Board");
    EXPECT_TRUE(file.hasAttribute("driver_version"));
    EXPECT_TRUE(file.hasAttribute("input_type"));
    // The time differs from run to run, so the format is checked by its length alone, 24
    // characters.
    EXPECT_EQ(file.text("start_time").size(), std::string("2026-12-18T19:40:00.000Z").size());
    EXPECT_EQ(file.numbers("trigger_samples"), std::vector<double>{0});
    EXPECT_EQ(file.numbers("trigger_times").size(), 1u);
    EXPECT_EQ(file.numbers("complete"), std::vector<double>{1});
    EXPECT_FALSE(file.hasAttribute("error"));
}

// The file's chunks follow the run's length: ten scans make a small file.
TEST_F(AcquireFileTest, ASmallRunMakesASmallFile) {
    const RunResult r = acquire({"--samples", "10", "--out", ws.path("run.h5")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_LT(std::filesystem::file_size(ws.file("run.h5")), 64u * 1024);
    Hdf5Reader file(ws.path("run.h5"));
    ASSERT_EQ(file.scans(), 10u);
    const auto data = file.data();
    for (std::size_t scan = 0; scan < 10; ++scan)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(data[scan * 3 + c], expected(scan, c));
}

TEST_F(AcquireFileTest, RepeatedTriggersFollowEachOtherInTheFile) {
    const RunResult r =
        acquire({"--samples", "500", "--trigger-repeat", "2", "--out", ws.path("run.h5")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Hdf5Reader file(ws.path("run.h5"));
    // The repeat count is on top of the first trigger: 3 windows of 500 scans.
    ASSERT_EQ(file.scans(), 1500u);
    EXPECT_EQ(file.numbers("trigger_samples").size(), 3u);
    // Each trigger's window starts at the scan the trigger names.
    const auto data = file.data();
    const auto triggers = file.numbers("trigger_samples");
    // Window k starts at file row k * 500, three values to a row: window 2 begins at index 3000
    // and must hold ten times its trigger's scan number.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(data[k * 500 * 3], expected(static_cast<std::size_t>(triggers[k]), 0));
}

// Read back by nptdms, the reader of the vendor's logging files.
TEST_F(AcquireFileTest, TdmsHoldsEveryScanOnceAndTheFacts) {
    if (!std::filesystem::is_directory(NPTDMS_DIR)) GTEST_SKIP() << "no nptdms in " NPTDMS_DIR;
    const RunResult r = acquire({"--samples", "7000", "--out", ws.path("run.tdms")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "7000 scans of 3 channels written to " + ws.path("run.tdms") + "\n");
    EXPECT_EQ(ws.entries(), (std::vector<std::string>{"run.tdms", "run.tdms_index"}));
    const std::string check = "PYTHONPATH=" CLIENTS_SITE ":" NPTDMS_DIR " " CLIENT_PYTHON
                              " " TDMS_CHECK " " +
                              ws.path("run.tdms") + " 7000 ai0 ai3 ai5";
    EXPECT_EQ(std::system(check.c_str()), 0) << check;
}

TEST_F(AcquireFileTest, CsvHoldsEveryScanOnceAndTheFacts) {
    const RunResult r = acquire({"--duration", "0.25", "--out", ws.path("run.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(ws.path("run.csv"));
    const auto comments = expectCsvRows(in, 20000, 5000);
    for (const char* fact : {"# adaptor: enginetest", "# device: Dev1", "# product: Test Board",
                             "# sample_rate: 20000", "# channel_names: ai0,ai3,ai5",
                             "# hw_channels: 0,3,5", "# ranges: -10:10,-10:10,-10:10",
                             "# units: Volts,Volts,Volts", "# trigger: time=", "# complete: 1"}) {
        bool found = false;
        for (const auto& c : comments) found |= c.rfind(fact, 0) == 0;
        EXPECT_TRUE(found) << fact;
    }
}

// "--out -" pipes CSV to a reader, with the summary on standard error; numbers take SI prefixes.
TEST_F(AcquireFileTest, CsvOnStandardOutput) {
    const RunResult r = ws.run({"acquire", "enginetest", "Dev1", "--channels", "0,3,5", "--rate",
                                "10k", "--samples", "2k", "--out", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "2000 scans of 3 channels written to standard output\n");
    EXPECT_TRUE(ws.entries().empty());
    std::istringstream in(r.out);
    const auto comments = expectCsvRows(in, 10000, 2000);
    EXPECT_NE(std::find(comments.begin(), comments.end(), "# sample_rate: 10000"), comments.end());
}

// Width and height from the PNG header (big-endian, after the signature and IHDR tag).
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Zeroed, so a missing or empty file fails the tag test below and gives {0, 0}.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (std::string(reinterpret_cast<char*>(head + 1), 3) != "PNG") return {0, 0};
    // The bytes are unsigned, so no sign bit spreads into the result: 0, 0, 4, 176 gives 4 * 256 +
    // 176 = 1200.
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {be(16), be(20)};
}

TEST_F(AcquireFileTest, PlotIsAPngOfTheStatedSize) {
    struct Case {
        std::vector<std::string> sizeOption;
        std::pair<int, int> size;
    };
    // Both cases write the same two paths, so the second run also has to replace existing files.
    for (const Case& c : {Case{{}, {1200, 800}}, Case{{"--plot-size", "640x360"}, {640, 360}}}) {
        std::vector<std::string> args{"--samples",       "3000",   "--out",
                                      ws.path("run.h5"), "--plot", ws.path("run.png")};
        args.insert(args.end(), c.sizeOption.begin(), c.sizeOption.end());
        const RunResult r = acquire(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(pngSize(ws.path("run.png")), c.size);
    }
}

}  // namespace
}  // namespace vxdaqtest
