/*
 * Writes real log files into a temporary folder named by an environment variable and reads them
 * back. Most tests keep the log in an inner block, because its destruction finishes the output;
 * only then are the files read with linesOf and split by parsePrefixed. The later fixtures add the
 * variable that limits the file size, and clear it again so that it does not reach other tests.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bravlog/TMDebugLog.h"

namespace bravlog {
namespace {

namespace fs = std::filesystem;

struct Prefixed {
    // Has a fixed width with the largest unit first, so comparing two times as text also orders
    // them in time.
    std::string time;
    std::string thread;
    std::string text;
};

// Splits "YYYY-MM-DD HH:MM:SS.uuuuuu [tid] text"; nullopt when the line lacks that prefix.
std::optional<Prefixed> parsePrefixed(const std::string& line) {
    // Each 'd' stands for one digit; all other characters must match exactly. The shape is 28
    // characters long, and without its final " [" the time is the first 26.
    static const std::string shape = "dddd-dd-dd dd:dd:dd.dddddd [";
    if (line.size() < shape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i]))
                            : line[i] != shape[i]) {
            return std::nullopt;
        }
    }
    // The search starts behind the opening bracket and takes the first match, so a "] " inside the
    // text does no harm. An empty thread id is refused, while an empty text is valid.
    const std::size_t close = line.find("] ", shape.size());
    if (close == std::string::npos || close == shape.size()) {
        return std::nullopt;
    }
    const std::string thread = line.substr(shape.size(), close - shape.size());
    if (thread.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return Prefixed{line.substr(0, shape.size() - 2), thread, line.substr(close + 2)};
}

// Gives each test an empty log folder named by the library's setting.
class TMDebugLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters within this string, so the folder's name is taken from
        // it only after the call.
        std::string pattern = (fs::temp_directory_path() / "bravlog-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ::setenv(TMDebugLog::directoryVariable, folder.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv(TMDebugLog::directoryVariable);
        fs::remove_all(folder);
    }

    // A file that does not exist gives an empty list, so tests check the number of lines before
    // they look at one.
    std::vector<std::string> linesOf(const std::string& name,
                                     const std::string& extension = ".log") const {
        std::ifstream file(folder / (name + extension));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    bool folderIsEmpty() const { return fs::is_empty(folder); }

    fs::path folder;
};

TEST_F(TMDebugLogTest, WritesEachCallAsOnePrefixedLineOfTheCallingThread) {
    {
        TMDebugLog log("dat", true, false, LoggingMode::file);
        EXPECT_TRUE(log.isWriting());
        EXPECT_EQ(log.getPath(), (folder / "dat.log").string());
        // 38 is the length of the formatted text alone, without the prefix or the line end added
        // by the log.
        EXPECT_EQ(log.writeString("DAQmxStartTask(taskHandle=%d); retVal=%d", 7, 0), 38);
        log.writeString("already ended\n");
        log.writeString("%s", "");
    }
    const auto lines = linesOf("dat");
    ASSERT_EQ(lines.size(), 3u);
    // A text that already ends in a newline gets no second one, and an empty text still makes a
    // line.
    const std::string texts[] = {"DAQmxStartTask(taskHandle=7); retVal=0", "already ended", ""};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto parsed = parsePrefixed(lines[i]);
        ASSERT_TRUE(parsed) << lines[i];
        EXPECT_EQ(parsed->thread, std::to_string(::gettid()));
        EXPECT_EQ(parsed->text, texts[i]);
    }
}

TEST_F(TMDebugLogTest, LinesFromManyThreadsArriveWholeAndInEachThreadsOrder) {
    constexpr int threads = 8;
    constexpr int perThread = 2000;
    TMDebugLog* shared = nullptr;
    {
        TMDebugLog log("dat", true, false, LoggingMode::file);
        shared = &log;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([shared, t] {
                // Length and letter both depend on the worker: worker 2 sends 102 times 'c'. Text
                // mixed in from another worker, or a cut line, therefore shows in the comparison
                // below.
                const std::string payload(100 + t, static_cast<char>('a' + t));
                for (int i = 0; i < perThread; ++i) {
                    shared->writeString("worker %d line %d %s", t, i, payload.c_str());
                }
            });
        }
        for (auto& worker : workers) {
            worker.join();
        }
        // Checked after all workers are joined. A dropped line would also upset the count and the
        // sequence tested below.
        EXPECT_EQ(log.droppedLines(), 0u);
    }
    const auto lines = linesOf("dat");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threads * perThread));
    std::map<int, int> nextLine;
    std::map<int, std::string> threadId;
    std::map<int, std::string> lastTime;
    for (const auto& line : lines) {
        const auto parsed = parsePrefixed(line);
        ASSERT_TRUE(parsed) << line;
        int t = -1, i = -1;
        char payload[256] = {};
        ASSERT_EQ(std::sscanf(parsed->text.c_str(), "worker %d line %d %255s", &t, &i, payload), 3);
        ASSERT_EQ(std::string(payload), std::string(100 + t, static_cast<char>('a' + t))) << line;
        ASSERT_EQ(i, nextLine[t]++) << line;
        if (threadId.count(t)) {
            ASSERT_EQ(threadId[t], parsed->thread);
        }
        threadId[t] = parsed->thread;
        // The first comparison is with an empty string, which no time precedes. Equal times are
        // allowed, as two lines may share a microsecond.
        ASSERT_GE(parsed->time, lastTime[t]);
        lastTime[t] = parsed->time;
    }
    // The map is keyed by worker number, so this shows that all eight workers appear in the file.
    EXPECT_EQ(threadId.size(), static_cast<std::size_t>(threads));
}

TEST_F(TMDebugLogTest, WithoutTheSettingOrInModeOffNothingIsWrittenOrCreated) {
    struct Case {
        std::optional<std::string> setting;
        LoggingMode mode;
    };
    // Two cases lack a folder although the mode asks for a file; the third has a usable folder but
    // the mode is off.
    const Case cases[] = {{std::nullopt, LoggingMode::file},
                          {"", LoggingMode::file},
                          {folder.string(), LoggingMode::off}};
    for (const Case& c : cases) {
        if (c.setting) {
            ::setenv(TMDebugLog::directoryVariable, c.setting->c_str(), 1);
        } else {
            ::unsetenv(TMDebugLog::directoryVariable);
        }
        {
            TMDebugLog log("dat", true, false, c.mode);
            EXPECT_FALSE(log.isWriting());
            EXPECT_EQ(log.getPath(), "");
            // The result is 0 and not the text's length, so a caller can tell that nothing was
            // logged.
            EXPECT_EQ(log.writeString("DAQmxStopTask(taskHandle=%d); retVal=%d", 1, 0), 0);
        }
        EXPECT_TRUE(folderIsEmpty());
    }
}

TEST_F(TMDebugLogTest, AFolderThatCannotTakeTheFileIsReportedAndNothingIsWritten) {
    std::ofstream(folder / "plain-file") << "not a folder";
    fs::create_directory(folder / "dat.log");
    // Three ways for opening to fail: the parent folder does not exist, the parent is a plain
    // file, and a folder already has the name dat.log.
    const fs::path unusable[] = {folder / "missing" / "deeper", folder / "plain-file", folder};
    for (const auto& target : unusable) {
        ::setenv(TMDebugLog::directoryVariable, target.c_str(), 1);
        ::testing::internal::CaptureStderr();
        {
            TMDebugLog log("dat", true, false, LoggingMode::file);
            EXPECT_FALSE(log.isWriting()) << target;
            EXPECT_EQ(log.writeString("line %d", 1), 0);
        }
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("bravlog: cannot open " + (target / "dat.log").string()),
                  std::string::npos)
            << report;
    }
    // The log must not create missing folders, nor replace the folder that stands in its way.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_TRUE(fs::is_directory(folder / "dat.log"));
}

TEST_F(TMDebugLogTest, AppendFlagKeepsOrReplacesTheLinesOfEarlierRuns) {
    for (const bool append : {true, false}) {
        // Opening the stream this way empties the file, so both rounds begin with exactly one
        // earlier line, whatever the round before left.
        std::ofstream(folder / "dat.log") << "earlier run\n";
        {
            TMDebugLog log("dat", append, false, LoggingMode::file);
            log.writeString("this run");
        }
        const auto lines = linesOf("dat");
        ASSERT_EQ(lines.size(), append ? 2u : 1u);
        EXPECT_EQ(lines.front() == "earlier run", append);
    }
}

TEST_F(TMDebugLogTest, EchoFlagCopiesLinesToStandardError) {
    ::testing::internal::CaptureStderr();
    {
        TMDebugLog log("dat", true, true, LoggingMode::file);
        log.writeString("echoed %d", 42);
    }
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(linesOf("dat").size(), 1u);
    // The echo carries the same prefix as the file, time included, so the two can be compared as
    // they are.
    EXPECT_EQ(echoed, linesOf("dat").front() + "\n");
}

TEST_F(TMDebugLogTest, LongLinesAreWrittenWhole) {
    const std::string text(20000, 'q');
    {
        TMDebugLog log("dat", true, false, LoggingMode::file);
        // 20000 letters, the bar and one digit make 20002.
        EXPECT_EQ(log.writeString("%s|%d", text.c_str(), 5), 20002);
    }
    const auto lines = linesOf("dat");
    ASSERT_EQ(lines.size(), 1u);
    const auto parsed = parsePrefixed(lines[0]);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->text, text + "|5");
}

// A log whose owner never destroys it, as a process-wide one: its last lines must not be lost
// with the writer thread when the process exits.
TEST_F(TMDebugLogTest, ALogAliveAtExitStillWritesItsLines) {
    // The child uses the folder made by the parent's SetUp, and the parent reads the file only
    // after waitpid has seen the child end.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* log = new TMDebugLog("dat", true, false, LoggingMode::file);
        for (int i = 0; i < 100; ++i) {
            log->writeString("line %d", i);
        }
        // std::exit runs the exit handlers but does not destroy the heap object, so the queued
        // lines have to be written without its destructor. It also keeps the child from returning
        // into the test and running TearDown, which would delete the folder before the parent
        // reads it.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto lines = linesOf("dat");
    ASSERT_EQ(lines.size(), 100u);
    const auto last = parsePrefixed(lines.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text, "line 99");
}

TEST_F(TMDebugLogTest, AnUnformattableLineShowsItsFormatInstead) {
    {
        TMDebugLog log("dat", true, false, LoggingMode::file);
        // A wide character that the C locale cannot convert.
        EXPECT_EQ(log.writeString("value %ls", L"\u00e9"), -1);
    }
    const auto lines = linesOf("dat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("] bravlog: cannot format: value %ls"), std::string::npos) << lines[0];
}

TEST_F(TMDebugLogTest, RejectsNamesLeadingOutOfTheFolderAndUnknownModes) {
    for (const char* name : {"", ".", "..", "../dat", "sub/dat"}) {
        EXPECT_THROW(TMDebugLog(name, true, false, LoggingMode::file), std::invalid_argument)
            << name;
    }
    // A scoped enumeration can hold a value that none of its names has, so the constructor must
    // check the mode itself. The empty folder shows that bad arguments are refused before a file
    // is created.
    EXPECT_THROW(TMDebugLog("dat", true, false, LoggingMode{7}), std::invalid_argument);
    EXPECT_TRUE(folderIsEmpty());
}

// The texts of the lines of a file, without their prefixes.
std::vector<std::string> textsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    for (const std::string& line : lines) {
        const auto parsed = parsePrefixed(line);
        // A line without a valid prefix is kept and marked, so it makes a comparison fail visibly
        // instead of vanishing from the list.
        texts.push_back(parsed ? parsed->text : "unprefixed: " + line);
    }
    return texts;
}

class LogSizeTest : public TMDebugLogTest {
  protected:
    void TearDown() override {
        ::unsetenv(TMDebugLog::maxSizeVariable);
        TMDebugLogTest::TearDown();
    }
};

// A log left on keeps the disk bounded: the current file and one older file, each within the
// limit, the newest lines last and none of the latest lost.
TEST_F(LogSizeTest, AFullLogMovesToAnOlderFileAndStartsAnewSayingSo) {
    ::setenv(TMDebugLog::maxSizeVariable, "4096", 1);
    {
        TMDebugLog log("dat", false, false, LoggingMode::file);
        // With a five-digit thread id a line takes 56 bytes, so 4096 bytes hold at most 73 of
        // them. A thousand lines fill the file many times over, and each older file has to give
        // way to the next.
        for (int line = 0; line < 1000; ++line) {
            log.writeString("line %04d of the log", line);
        }
    }
    EXPECT_LE(fs::file_size(folder / "dat.log"), 4096u);
    EXPECT_LE(fs::file_size(folder / "dat.log.1"), 4096u);
    EXPECT_FALSE(fs::exists(folder / "dat.log.2"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    const std::vector<std::string> older = textsOf(linesOf("dat", ".log.1"));
    const std::vector<std::string> current = textsOf(linesOf("dat"));
    // At least the notice and one line, so that front, back and the range starting at begin() + 1
    // are valid.
    ASSERT_GE(current.size(), 2u);
    const std::string notice = "bravlog: the log reached 4096 bytes; the lines before are in " +
                               (folder / "dat.log.1").string();
    EXPECT_EQ(current.front(), notice);
    EXPECT_EQ(current.back(), "line 0999 of the log");
    // The older file ends where the current one takes over.
    std::vector<std::string> lines(older.begin() + (older.front() == notice ? 1 : 0), older.end());
    // Joins both files without their notices. The older file may begin with one as well, since it
    // was itself started by an earlier move.
    lines.insert(lines.end(), current.begin() + 1, current.end());
    const int first = 1000 - static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "line %04d of the log",
                      first + static_cast<int>(i));
        ASSERT_EQ(lines[i], expected) << "line " << i;
    }
}

TEST_F(LogSizeTest, AnAppendedLogCountsWhatTheFileAlreadyHolds) {
    ::setenv(TMDebugLog::maxSizeVariable, "1000", 1);
    {
        std::ofstream earlier(folder / "dat.log");
        // 991 bytes with the newline. The new line needs at least 58 more and so passes the limit
        // of 1000, but only if the log counts the bytes that were there before it opened.
        earlier << std::string(990, 'x') << "\n";
    }
    {
        TMDebugLog log("dat", true, false, LoggingMode::file);
        log.writeString("the first line of this run");
    }
    EXPECT_EQ(linesOf("dat", ".log.1"), std::vector<std::string>{std::string(990, 'x')});
    EXPECT_EQ(textsOf(linesOf("dat")).back(), "the first line of this run");
}

struct SizeSetting {
    const char* value;
    // Whether the value takes effect as a limit, seen from whether an older file appears.
    bool accepted;
};

class LogSizeSettingTest : public LogSizeTest, public ::testing::WithParamInterface<SizeSetting> {};

// A size that is no positive number of bytes leaves the default; the log still writes.
TEST_P(LogSizeSettingTest, IsAPositiveNumberOfBytes) {
    ::setenv(TMDebugLog::maxSizeVariable, GetParam().value, 1);
    {
        TMDebugLog log("dat", false, false, LoggingMode::file);
        // 100 lines of at least 52 bytes make 5200, well over the accepted limit of 2000. The
        // default limit is not reached, so a refused value leaves no older file.
        for (int line = 0; line < 100; ++line) {
            log.writeString("line %04d of the log", line);
        }
    }
    EXPECT_EQ(fs::exists(folder / "dat.log.1"), GetParam().accepted);
    EXPECT_EQ(textsOf(linesOf("dat")).back(), "line 0099 of the log");
}

// Besides zero, a negative number and no text at all, the refused values include digits followed
// by letters and a number too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(Values, LogSizeSettingTest,
                         ::testing::Values(SizeSetting{"2000", true}, SizeSetting{"0", false},
                                           SizeSetting{"-5", false}, SizeSetting{"12kB", false},
                                           SizeSetting{"", false},
                                           SizeSetting{"99999999999999999999999", false}));

// A line longer than the limit still reaches the log whole.
TEST_F(LogSizeTest, ALineLongerThanTheLimitGoesIntoAFileOfItsOwn) {
    ::setenv(TMDebugLog::maxSizeVariable, "100", 1);
    const std::string longText(300, 'y');
    {
        TMDebugLog log("dat", false, false, LoggingMode::file);
        // The short line fits within 100 bytes. The 300 letters exceed the limit even in a new
        // file, so moving files cannot make room and they must be written regardless. The line
        // "after" then pushes them into the older file.
        log.writeString("short");
        log.writeString("%s", longText.c_str());
        log.writeString("after");
    }
    EXPECT_EQ(textsOf(linesOf("dat")).back(), "after");
    const std::vector<std::string> older = textsOf(linesOf("dat", ".log.1"));
    // Looks at the last line only, because a notice may stand before the long text.
    EXPECT_EQ(older.back(), longText);
}

}  // namespace
}  // namespace bravlog
