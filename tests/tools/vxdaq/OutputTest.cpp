// Waveforms, files read back for generation, digital lines, and the output commands run
// against the engine's test adaptor.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "Workspace.h"
#include "vxdaq/DigitalLines.h"
#include "vxdaq/ScanSink.h"
#include "vxdaq/ScanSource.h"
#include "vxdaq/UsageError.h"
#include "vxdaq/Waveform.h"

namespace vxdaq {
namespace {

// Tests the output side, first through the library functions and then through the tool. Waveform
// text is parsed and sampled, acquisition files are written through a sink and read back as scans,
// and line and value texts are parsed. The last tests run the generate, putsample and dio commands
// against the test adaptor, with files written by one command read by another or by the library.
// Throughout, scans are held interleaved: all channels of one scan, then the next.
TEST(WaveformTest, ShapesAtTheirCorners) {
    struct Case {
        const char* text;
        double t;
        // With 2 V, 5 Hz and 0.5 V offset the extremes are 2.5 and -1.5. The sine peaks after a
        // quarter period, at 0.05 s; the triangle starts at its lowest point, crosses the offset
        // at 0.05 s and peaks at 0.1 s.
        double value;
    };
    // 2 V, 5 Hz, 0.5 V offset: a period of 0.2 s.
    const Case cases[] = {
        {"sine:2:5:0.5", 0.05, 2.5},
        {"sine:2:5:0.5", 0.15, -1.5},
        {"square:2:5:0.5", 0.01, 2.5},
        {"square:2:5:0.5", 0.11, -1.5},
        {"triangle:2:5:0.5", 0.0, -1.5},
        {"triangle:2:5:0.5", 0.1, 2.5},
        {"triangle:2:5:0.5", 0.05, 0.5},
        {"dc:1.25", 0.3, 1.25},
        {"sine", 0.025, 1.0},
        {"dc", 7.0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(parseWaveform(c.text).at(c.t), c.value, 1e-12) << c.text << " at " << c.t;
    for (const char* bad : {"", "saw", "sine:", "sine:x", "sine:1:-5", "sine:1:2:3:4", "dc:nan"})
        EXPECT_THROW(parseWaveform(bad), UsageError) << bad;
    // At 1000 S/s a 250 Hz wave has four scans per period, two high and two low, and each value is
    // repeated for both channels. The third scan falls exactly on the half period and already
    // counts as low.
    const auto data = sampleWaveform(parseWaveform("square:1:250"), 1000, 4, 2);
    EXPECT_EQ(data, (std::vector<double>{1, 1, 1, 1, -1, -1, -1, -1}));
}

TEST(ScanSourceTest, AcquisitionFilesReadBackExactly) {
    vxdaqtest::Workspace ws;
    AcquisitionInfo info;
    info.sampleRate = 3;
    info.channels = {{"a", 0, -1, 1, "Volts"}, {"b", 2, -1, 1, "Volts"}};
    // Values that show any loss of digits: 1/3 has no exact decimal form, so the CSV file must
    // carry enough digits to restore the same double, and the exponents reach far beyond usual
    // readings.
    const std::vector<double> scans = {0.1, -2e-300, 1.0 / 3, 12345.678901234567, -0.0, 5e300};
    for (const char* name : {"scans.h5", "scans.csv"}) {
        auto sink = openSink(ws.file(name), info);
        sink->write(scans.data(), 1);
        // The count is in scans but the pointer moves in values: one scan of two channels is
        // already written, so the rest starts at value 2.
        sink->write(scans.data() + 2, 2);
        // The file has to be finished before it is read. The entry passed here must not turn up
        // among the values read back.
        sink->finish({{0.5, 0}}, "");
        const Scans back = readScans(ws.file(name));
        EXPECT_EQ(back.channels, 2u) << name;
        EXPECT_EQ(back.values, scans) << name;
    }
    EXPECT_THROW(readScans(ws.file("scans.txt")), UsageError);
    EXPECT_THROW(readScans(ws.file("missing.h5")), std::runtime_error);
}

// CSV files of other programs: plain columns, with or without a header, with or without a
// time column (named "time" in the header), with Windows line ends.
TEST(ScanSourceTest, PlainCsvColumns) {
    struct Case {
        const char* text;
        std::size_t channels;
        // Row by row, without the time column. Only the header name time marks such a column;
        // under the header a,b both columns are data.
        std::vector<double> values;
    };
    const Case cases[] = {
        {"1,2\n3,4\n", 2, {1, 2, 3, 4}},
        {"0.5\n-1e-3\n", 1, {0.5, -1e-3}},
        {"a,b\n1,2\n3,4\n", 2, {1, 2, 3, 4}},
        {"time,a\n0,5\n0.1,6\n", 1, {5, 6}},
        {"time,a,b\r\n0,5,7\r\n# trigger 1\r\n0.1,6,8\r\n", 2, {5, 7, 6, 8}},
    };
    vxdaqtest::Workspace ws;
    for (const Case& c : cases) {
        // Binary mode keeps the line ends exactly as the case spells them. The temporary stream
        // closes at the end of the statement, so the text is on disk before it is read.
        std::ofstream(ws.file("plain.csv"), std::ios::binary) << c.text;
        const Scans back = readScans(ws.file("plain.csv"));
        EXPECT_EQ(back.channels, c.channels) << c.text;
        EXPECT_EQ(back.values, c.values) << c.text;
    }
    // A row shorter than the first, a value that is not finite, an empty cell and a word among the
    // numbers each refuse the whole file rather than being skipped.
    for (const char* bad : {"1,2\n3\n", "1,nan\n", "time,a\n0,\n", "1,2\n3,x\n"}) {
        std::ofstream(ws.file("plain.csv"), std::ios::binary) << bad;
        EXPECT_THROW(readScans(ws.file("plain.csv")), std::runtime_error) << bad;
    }
}

// Blocks of every size around the file's chunks (21845 scans of three channels): whole chunks
// and the pieces between them land in order, each scan once.
TEST(ScanSourceTest, BlocksOfAnySizeLandInOrderAcrossChunks) {
    vxdaqtest::Workspace ws;
    AcquisitionInfo info;
    info.sampleRate = 1000;
    info.channels = {{"a", 0, -1, 1, "Volts"}, {"b", 1, -1, 1, "Volts"}, {"c", 2, -1, 1, "Volts"}};
    // The first two blocks fill one chunk exactly and the third is a whole chunk on its own. After
    // 50000 and 7 more scans the position is 6317 scans into a chunk, so the block of 43690, two
    // chunks long, starts and ends inside chunks. The 0 checks that an empty write changes
    // nothing.
    const std::size_t blocks[] = {1, 21844, 21845, 50000, 0, 7, 43690, 21845, 3};
    std::size_t total = 0;
    for (const std::size_t n : blocks) total += n;
    std::vector<double> scans(total * 3);
    // Each value is its own index, so a block that lands in the wrong place is seen at once.
    for (std::size_t i = 0; i < scans.size(); ++i) scans[i] = static_cast<double>(i);
    auto sink = openSink(ws.file("chunks.h5"), info);
    std::size_t done = 0;
    for (const std::size_t n : blocks) {
        sink->write(scans.data() + done * 3, n);
        done += n;
        // The count must be right after each write, not only once a chunk is full or the file is
        // finished.
        EXPECT_EQ(sink->scansWritten(), done);
    }
    sink->finish({}, "");
    const Scans back = readScans(ws.file("chunks.h5"));
    // Stops here if the size is wrong, because the loop below indexes both vectors up to the same
    // length.
    ASSERT_EQ(back.values.size(), scans.size());
    for (std::size_t i = 0; i < scans.size(); ++i)
        ASSERT_EQ(back.values[i], scans[i]) << "value " << i;
}

TEST(DigitalLinesTest, LinesAndValues) {
    struct Case {
        const char* text;
        long port;
        // Stays empty when the text names a whole port, as port2 does. Listed lines keep the order
        // given, so 4,1 is not sorted.
        std::vector<long> lines;
    };
    for (const Case& c :
         {Case{"port0/line0:7", 0, {0, 1, 2, 3, 4, 5, 6, 7}}, Case{"port1/line3", 1, {3}},
          Case{"port2", 2, {}}, Case{"port0/line4,1", 0, {4, 1}}}) {
        const LineSelection s = parseLines(c.text);
        EXPECT_EQ(s.port, c.port) << c.text;
        EXPECT_EQ(s.lines, c.lines) << c.text;
    }
    // A descending range such as 7:0 is refused rather than reversed or read as empty.
    for (const char* bad : {"", "line0", "port", "portx/line0", "port0/", "port0/line",
                            "port0/line7:0", "port0/pin3", "port-1"})
        EXPECT_THROW(parseLines(bad), UsageError) << bad;
    // The same number in three notations: 0x5A is 5 x 16 + 10, and 0b1011010 is 64 + 16 + 8 + 2,
    // both 90.
    EXPECT_EQ(parseLineValue("90"), 90u);
    EXPECT_EQ(parseLineValue("0x5A"), 90u);
    EXPECT_EQ(parseLineValue("0b1011010"), 90u);
    for (const char* bad : {"", "0x", "0b2", "12a", "-1"})
        EXPECT_THROW(parseLineValue(bad), UsageError) << bad;
}

TEST(OutputCommandTest, GenerateAWaveAndAnAcquisitionsScans) {
    vxdaqtest::Workspace ws;
    ws.registerTestAdaptor();
    // The repeat count is in addition to the first playing: 0.25 s at 2000 S/s is 500 scans,
    // played twice makes 1000.
    auto r = ws.run({"generate", "enginetest", "Dev1", "--channels", "0:1", "--rate", "2000",
                     "--wave", "sine:1:50", "--duration", "0.25", "--repeat", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // What was put out: the wave twice.
    EXPECT_EQ(r.out, "1000 scans of 2 channels generated at 2000 S/s\n");

    ASSERT_EQ(ws.run({"acquire", "enginetest", "Dev1", "--channels", "0:2", "--rate", "1000",
                      "--samples", "300", "--out", ws.path("three.csv")})
                  .exitCode,
              0);
    // The file's columns are matched to output channels by position, so the data of inputs 0 to 2
    // go out on channels 1, 3 and 5.
    r = ws.run({"generate", "enginetest", "Dev2", "--channels", "1,3,5", "--rate", "1000", "--from",
                ws.path("three.csv")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "300 scans of 3 channels generated at 1000 S/s\n");
    // Three columns for one channel must be refused as a usage error; the tool may not quietly
    // pick one of them.
    r = ws.run({"generate", "enginetest", "Dev2", "--channels", "1", "--rate", "1000", "--from",
                ws.path("three.csv")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("holds 3 channels"), std::string::npos) << r.err;
}

TEST(OutputCommandTest, RecordingWhileGeneratingAcquiresAsManyScansAsArePlayed) {
    vxdaqtest::Workspace ws;
    ws.registerTestAdaptor();
    // 0.1 s at 4000 S/s is 400 scans; with two repeats the wave is played three times, which gives
    // the 1200 scans expected for both output and recording.
    const auto r = ws.run({"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "4000",
                           "--wave", "triangle", "--duration", "0.1", "--repeat", "2", "--record",
                           "1:2", "--out", ws.path("loop.h5")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "1200 scans of 1 channel generated at 4000 S/s\n"
              "1200 scans of 2 channels recorded to " +
                  ws.path("loop.h5") + "\n");
    // The test adaptor's output drives no trigger line.
    EXPECT_NE(r.err.find("the recording starts just before the output"), std::string::npos)
        << r.err;
    const Scans recorded = readScans(ws.file("loop.h5"));
    ASSERT_EQ(recorded.values.size(), 2400u);
    // The second value of the last scan, 1199: 10 x 1199 + 1. The adaptor numbers its channels by
    // their place in the list, so hardware channel 2, recorded second, adds 1 and not 2.
    EXPECT_EQ(recorded.values[2 * 1199 + 1], 11991);
}

TEST(OutputCommandTest, PutSampleAndDigitalLines) {
    vxdaqtest::Workspace ws;
    ws.registerTestAdaptor();
    EXPECT_EQ(
        ws.run({"putsample", "enginetest", "Dev1", "--channels", "0:1", "1.5", "-2"}).exitCode, 0);
    // Written lines read back what was written; the test board's port 1 is input only.
    auto r = ws.run({"dio", "enginetest", "Dev1", "write", "port0/line0:7", "0x5a"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "port0/line0:7 90 (0x5a)\n");
    r = ws.run({"dio", "enginetest", "Dev1", "read", "port1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "port1 0 (0x0)\n");
}

}  // namespace
}  // namespace vxdaq
