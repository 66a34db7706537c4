// Files under faults: a disk that fills during the run, a run killed without warning, and an
// output path that cannot work. Whatever happens, every scan the file claims is there, in
// order, and the file says whether it is complete.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

// Runs acquisitions into files under conditions that make them fail, then reads back what is left.
// The expected values follow from the scan number and channel, so a lost, repeated or misplaced
// scan shows up as a wrong value. The three tests cover a disk that fills during the run, a
// process killed outright, and paths that are refused at the start. The full-disk and killed runs
// ask for channels 0:3, and this count has to match that range, because the readers and the order
// check below divide the data by it.
constexpr std::size_t kChannels = 4;

// What a CSV file of vxdaq holds: its values row by row, and its comment lines.
struct CsvContent {
    std::vector<double> data;
    std::vector<std::string> comments;
    bool rowsWhole = true;  // every row has a time and kChannels values
};

// A file that cannot be opened gives empty data with rowsWhole still true, so callers must also
// compare the amount of data with what they expect.
CsvContent readCsv(const std::string& path) {
    CsvContent content;
    std::ifstream in(path);
    std::string line;
    bool header = false;
    while (std::getline(in, line)) {
        // Tested before the header is looked for, so comment lines may stand above the header,
        // between rows or at the end.
        if (line.rfind("# ", 0) == 0) {
            content.comments.push_back(line);
            continue;
        }
        // The exchange returns the old value, false for the first line that is not a comment; that
        // line is the header and is skipped, and later lines are read as rows.
        if (!std::exchange(header, true)) continue;
        std::stringstream row(line);
        std::string cell;
        std::size_t cells = 0;
        // Cell 0 is the time: it is counted but not stored, so data holds channel values only.
        for (; std::getline(row, cell, ','); ++cells)
            if (cells > 0) content.data.push_back(std::stod(cell));
        // One short or long row makes this false for good; with four channels each row needs five
        // cells.
        content.rowsWhole &= cells == kChannels + 1;
    }
    return content;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& start) {
    for (const auto& line : lines)
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

// The test adaptor's channel c reads 10 x scan + c: the scans must be 0, 1, 2, ... in order.
void expectScansInOrder(const std::vector<double>& data, const std::string& where) {
    // An ASSERT in a helper leaves only the helper, so the calling test carries on with its own
    // checks. As an example of the values, index 6 is scan 1, channel 2, and must be 12.
    ASSERT_EQ(data.size() % kChannels, 0u) << where;
    for (std::size_t i = 0; i < data.size(); ++i)
        ASSERT_EQ(data[i], static_cast<double>(i / kChannels * 10 + i % kChannels))
            << where << ": value " << i;
}

// Reads the number the summary starts with and ignores the words after it. Empty output counts as
// 0, since stoull would throw on it and end the test without the tool's error text.
std::size_t reportedScans(const std::string& out) {
    return out.empty() ? 0 : std::stoull(out);
}

TEST(FullDiskTest, TheScansWrittenAreKeptAndMarkedIncomplete) {
    struct Case {
        const char* file;
        const char* diskBytes;  // 3 MB leaves no room for the space reserve
        bool spaceHidden;       // the disk fills after vxdaq looked at its free space
    };
    // A million scans of four channels take 32000000 bytes as doubles, more than even the largest
    // disk here, so every case must run out of space.
    for (const Case& c : {Case{"run.h5", "8000000", false}, Case{"run.csv", "8000000", false},
                          Case{"run.h5", "3000000", false}, Case{"run.csv", "3000000", false},
                          Case{"run.csv", "8000000", true}, Case{"run.h5", "8000000", true},
                          Case{"run.h5", "20000000", true}}) {
        const std::string name = std::string(c.file) + " on " + c.diskBytes + " bytes" +
                                 (c.spaceHidden ? ", its space hidden" : "");
        Workspace ws;
        ws.registerTestAdaptor();
        std::filesystem::create_directory(ws.file("disk"));
        const std::string out = (ws.file("disk") / c.file).string();
        // Set after the adaptor is registered, so that step runs without the simulated disk.
        // AddressSanitizer normally refuses to start when another library is loaded ahead of its
        // runtime, which preloading causes; the last option turns that check off.
        ws.extra = {{"LD_PRELOAD", FULL_DISK_SHIM},
                    {"FULL_DISK_DIR", ws.path("disk")},
                    {"FULL_DISK_BYTES", c.diskBytes},
                    {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
        if (c.spaceHidden) ws.extra.emplace_back("FULL_DISK_HIDDEN", "1");
        const RunResult r = ws.run({"acquire", "enginetest", "Dev1", "--channels", "0:3", "--rate",
                                    "100000", "--samples", "1000000", "--out", out});
        EXPECT_EQ(r.exitCode, 1) << name << "\n" << r.err;
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << name << r.err;
        EXPECT_NE(r.err.find("(the file is marked incomplete)"), std::string::npos) << name;
        // A failed run still prints its scan count on standard output. The file is compared with
        // that number, so the tool may not claim more than it saved.
        const std::size_t reported = reportedScans(r.out);
        EXPECT_GT(reported, 0u) << name << "\n" << r.out;
        EXPECT_LT(reported, 1000000u) << name;
        // Neither the temporary file nor the space reserve is left.
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(ws.file("disk")))
            left.push_back(e.path().filename().string());
        // The file must stand under its final name, with nothing beside it, although the run
        // failed.
        EXPECT_EQ(left, std::vector<std::string>{c.file}) << name;

        if (std::string(c.file).ends_with(".h5")) {
            Hdf5Reader file(out);
            EXPECT_EQ(file.scans(), reported) << name;
            expectScansInOrder(file.data(), name);
            EXPECT_EQ(file.numbers("complete"), std::vector<double>{0}) << name;
            EXPECT_NE(file.text("error").find("No space left on device"), std::string::npos);
        } else {
            const CsvContent file = readCsv(out);
            EXPECT_TRUE(file.rowsWhole) << name;
            EXPECT_EQ(file.data.size(), reported * kChannels) << name;
            expectScansInOrder(file.data, name);
            EXPECT_TRUE(hasLine(file.comments, "# complete: 0")) << name;
            EXPECT_TRUE(hasLine(file.comments,
                                "# error: cannot write " + out + ": No space left on device"))
                << name;
        }
    }
}

TEST(KilledRunTest, LeavesAReadableFileThatTheNextRunNames) {
    Workspace ws;
    ws.registerTestAdaptor();
    TerminalRun run({"acquire", "enginetest", "Dev1", "--channels", "0:3", "--rate", "20000",
                     "--continuous", "--out", ws.path("run.h5")},
                    ws.environment());
    // The progress text shows that the acquisition is really under way, so the pause that follows
    // is not spent on start-up.
    ASSERT_TRUE(run.waitFor(" scans ", 20)) << run.output();
    // Past the first flushes.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // SIGKILL cannot be caught, so the tool gets no chance to finish or rename its file; what is
    // read below is what it had already put on disk.
    run.signal(SIGKILL);
    run.wait(20);

    std::filesystem::path part;
    // The unfinished file is found by its extension, so the test does not depend on how the rest
    // of its name is formed.
    for (const auto& e : std::filesystem::directory_iterator(ws.dir()))
        if (e.path().extension() == ".part") part = e.path();
    ASSERT_FALSE(part.empty());
    {
        // The inner block destroys the reader before the next run starts, so this test does not
        // hold the file open meanwhile.
        Hdf5Reader file(part.string());
        EXPECT_GT(file.scans(), 0u);
        expectScansInOrder(file.data(), part.string());
        EXPECT_EQ(file.numbers("complete"), std::vector<double>{0});
    }

    // Writes to another name in the same folder. The leftover must be mentioned, yet the new run
    // has to succeed.
    const RunResult next = ws.run({"acquire", "enginetest", "Dev1", "--channels", "0:3", "--rate",
                                   "20000", "--samples", "10", "--out", ws.path("next.h5")});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.err.find("note: " + part.string() + " was left by a run that did not finish"),
              std::string::npos)
        << next.err;
    // The data are the user's to keep; the dead run's space reserve goes.
    EXPECT_EQ(ws.entries(), (std::vector<std::string>{part.filename().string(), "next.h5"}));
}

TEST(WrongPathTest, RefusedBeforeTheRunSayingWhy) {
    struct Case {
        std::string out;  // below the workspace
        int exitCode;
        std::string error;
    };
    Workspace ws;
    ws.registerTestAdaptor();
    std::filesystem::create_directory(ws.file("folder.h5"));
    std::ofstream(ws.file("plain")) << "x";
    // A folder given as the output is a mistake in the command, hence 2; the others fail when the
    // system refuses to create the file, hence 1. The system's message is matched by its beginning
    // only.
    const Case cases[] = {
        {"folder.h5", 2, "folder.h5 is a folder; name a file to write"},
        {"nosuch/run.h5", 1, "cannot create " + ws.path("nosuch/run.h5") + ": No such file"},
        {"nosuch/run.csv", 1, "cannot create " + ws.path("nosuch/run.csv") + ": No such file"},
        {"plain/run.h5", 1, "cannot create " + ws.path("plain/run.h5") + ": Not a directory"},
        {"plain/run.csv", 1, "cannot create " + ws.path("plain/run.csv") + ": Not a directory"},
    };
    for (const Case& c : cases) {
        const RunResult r = ws.run({"acquire", "enginetest", "Dev1", "--channels", "0", "--rate",
                                    "1000", "--samples", "100000", "--out", ws.path(c.out)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.out << "\n" << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.out << "\n" << r.err;
        // No scan count is printed, which shows that the run was refused before it acquired
        // anything.
        EXPECT_EQ(r.out, "") << c.out;
        EXPECT_EQ(ws.entries(), (std::vector<std::string>{"folder.h5", "plain"})) << c.out;
        // Checked separately so that a temporary file placed inside the folder is noticed too.
        EXPECT_TRUE(std::filesystem::is_empty(ws.file("folder.h5"))) << c.out;
    }
}

}  // namespace
}  // namespace vxdaqtest
