#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace bravlog {

class AsyncFileWriter;

// Where a debug log's lines go.
enum class LoggingMode : int {
    // Nothing is written.
    off = 0,
    // Each line goes to "<name>.log" in the folder named by the environment variable
    // BRAVLOG_DIR, prefixed with the local time (microseconds) and the kernel thread id:
    // "2026-12-18 10:40:12.123456 [4711] text". Without that variable nothing is written.
    // The file holds at most BRAVLOG_MAX_SIZE bytes (default 64 MiB): when it is full it
    // becomes "<name>.log.1", replacing the one before, and "<name>.log" starts anew with a line
    // that says so. At most twice that size stays on disk.
    file = 1,
};

// A debug log of printf-style lines. writeString may be called from any number of threads at
// once: each line reaches the file whole, never interleaved with another. When the log writes
// nothing, writeString returns before formatting. When it writes, the caller only formats and
// queues the line; a writer thread of the log does the file I/O. If that writer falls behind by
// more than 4 MiB, further lines are dropped instead of stalling their callers, and the writer
// notes "bravlog: N lines dropped, the log writer fell behind" in the log. Destruction writes
// everything still queued; no other thread may use the log by then. A log that is never
// destroyed writes its queue when the process exits, and from then on each line at once.
class TMDebugLog {
  public:
    static constexpr const char* directoryVariable = "BRAVLOG_DIR";
    static constexpr const char* maxSizeVariable = "BRAVLOG_MAX_SIZE";
    static constexpr std::uint64_t defaultMaxSize = 64 * 1024 * 1024;
    static constexpr std::size_t queueCapacity = 4 * 1024 * 1024;

    // name: the log's file name without ".log"; neither empty, "." nor "..", and without '/'
    // (std::invalid_argument otherwise, as for an unknown mode).
    // append: true adds to the lines of earlier runs, false starts the file anew.
    // echoToStderr: true also copies every line to standard error.
    // A folder that cannot take the file is reported once on standard error; the log then
    // writes nothing.
    TMDebugLog(const std::string& name, bool append, bool echoToStderr, LoggingMode mode);
    ~TMDebugLog();
    TMDebugLog(const TMDebugLog&) = delete;
    TMDebugLog& operator=(const TMDebugLog&) = delete;

    // Writes one line (a newline is added unless the text ends with one). Returns the length
    // of the formatted text, 0 when the log writes nothing, -1 when the format cannot be
    // applied (the line then says so and shows the format).
    int writeString(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool isWriting() const { return writer != nullptr; }
    // The file the lines go to; empty when the log writes nothing.
    const std::string& getPath() const { return path; }
    // Lines lost because the writer fell behind.
    std::uint64_t droppedLines() const;

  private:
    std::string path;
    std::unique_ptr<AsyncFileWriter> writer;
};

}  // namespace bravlog
