/*
 * Drives the writer through pipes, which let a test decide when its output is taken: not at all,
 * by a reader thread, or by single reads. The writer gets the write end and closes it when
 * destroyed, so the tests close only the read end, and readUntilEof returns once the writer is
 * gone. Where the output may exceed what the pipe holds, the reader thread has to run before the
 * writer is destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

#include "bravlog/AsyncFileWriter.h"

namespace bravlog {
namespace {

std::string readUntilEof(int fd) {
    std::string all;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
        all.append(chunk, static_cast<std::size_t>(n));
    }
    return all;
}

// A pipe that nobody reads stalls the writer, as a slow disk would.
TEST(AsyncFileWriter, StalledWriterDropsLinesAndWritesTheirCountWhereTheyWereLost) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Each line has 93 bytes, so 3000 lines make 279000, far more than the 1024 bytes of queue and
    // the usual 64 KiB of a Linux pipe together.
    constexpr int total = 3000;
    auto writer = std::make_unique<AsyncFileWriter>(fds[1], 1024);
    for (int i = 0; i < total; ++i) {
        char line[128];
        const int n =
            std::snprintf(line, sizeof line, "line %06d %s\n", i, std::string(80, 'x').c_str());
        writer->append(std::string_view(line, static_cast<std::size_t>(n)));
    }
    const std::uint64_t dropped = writer->droppedLines();
    ASSERT_GT(dropped, 0u);

    std::string output;
    // The reader starts before the writer is destroyed: the pipe is full, and finishing the
    // remaining output would otherwise block forever.
    std::thread reader([&] { output = readUntilEof(fds[0]); });
    writer.reset();
    reader.join();
    ::close(fds[0]);

    std::istringstream lines(output);
    std::string text;
    // The next index due and the loss announced by the latest notice. If 000699 is followed by a
    // notice of 50 lines, the next line must be 000750, as 750 - 700 = 50.
    int expected = 0;
    long gap = 0;
    std::uint64_t reported = 0;
    while (std::getline(lines, text)) {
        if (const auto at = text.find("] bravlog: "); at != std::string::npos) {
            ASSERT_EQ(std::sscanf(text.c_str() + at, "] bravlog: %ld lines dropped", &gap), 1);
            ASSERT_TRUE(text.ends_with(" lines dropped, the log writer fell behind")) << text;
            reported += static_cast<std::uint64_t>(gap);
            continue;
        }
        int index = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "line %d", &index), 1) << text;
        ASSERT_EQ(index - expected, gap) << "lines lost without notice before " << text;
        ASSERT_EQ(text.size(), 12u + 80u);
        expected = index + 1;
        gap = 0;
    }
    // Lines lost at the very end have a notice but no line after it, so the last gap is checked
    // against the total.
    EXPECT_EQ(total - expected, gap);
    EXPECT_EQ(reported, dropped);
}

TEST(AsyncFileWriter, TakesAnOversizedLineWhenNothingIsQueued) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string big(5000, 'b');
    big += '\n';
    std::string output;
    std::thread reader([&] { output = readUntilEof(fds[0]); });
    {
        AsyncFileWriter writer(fds[1], 100);
        // 5001 bytes against a limit of 100: waiting for room would never help such a line, so an
        // empty queue has to take it.
        writer.append(big);
        EXPECT_EQ(writer.droppedLines(), 0u);
    }
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(output, big);
}

TEST(AsyncFileWriter, AfterDrainingEveryLineIsWrittenBeforeAppendReturns) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string output;
    {
        AsyncFileWriter writer(fds[1], 1024);
        writer.append("queued\n");
        writer.drain();
        char queued[8] = {};
        ASSERT_EQ(::read(fds[0], queued, 7), 7);
        EXPECT_STREQ(queued, "queued\n");

        // Nothing would write a queued line any more: it must reach the pipe at once.
        writer.append("direct\n");
        // If the line were only queued, with nothing left to write it, this read would block.
        char direct[8] = {};
        ASSERT_EQ(::read(fds[0], direct, 7), 7);
        EXPECT_STREQ(direct, "direct\n");
    }
    output = readUntilEof(fds[0]);
    ::close(fds[0]);
    // Nothing may follow at destruction, so neither line was written twice.
    EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace bravlog
