/*
 * Writes formatted lines to a named log file in a folder taken from the environment. The
 * constructor validates its arguments, opens the file and hands the descriptor to an
 * AsyncFileWriter; with mode off, no folder or a failed open there is no writer, and later calls
 * return 0. Otherwise each line is built in a buffer of the calling thread, prefix first, and
 * passed to the writer. Bad arguments throw, whereas an unusable size setting or file is only
 * reported on standard error.
 */
#include "bravlog/TMDebugLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "bravlog/AsyncFileWriter.h"
#include "bravlog/LineFormatter.h"
#include "bravlog/LinePrefix.h"

namespace bravlog {
namespace {

// The name becomes a file name inside the log folder, so it must not lead out of it.
void checkName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        throw std::invalid_argument("bravlog: invalid log name '" + name + "'");
    }
}

void checkMode(LoggingMode mode) {
    if (mode != LoggingMode::off && mode != LoggingMode::file) {
        throw std::invalid_argument("bravlog: unknown logging mode " +
                                    std::to_string(static_cast<int>(mode)));
    }
}

// The folder of the log files, or empty when logging to files is not wanted.
std::string logFolder() {
    const char* folder = std::getenv(TMDebugLog::directoryVariable);
    return folder ? folder : "";
}

// BRAVLOG_MAX_SIZE in bytes; the default when unset, and a refusal on standard error when it is
// no positive number.
std::uint64_t maxFileSize() {
    const char* text = std::getenv(TMDebugLog::maxSizeVariable);
    if (text == nullptr || *text == '\0') {
        return TMDebugLog::defaultMaxSize;
    }
    char* end = nullptr;
    // strtoull sets errno only on failure, so a stale value must be cleared first.
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // Trailing text such as the k in "64k" leaves end short of the NUL. The minus test is there
    // because strtoull accepts "-1" and wraps it to a huge value.
    if (errno != 0 || *end != '\0' || value == 0 || text[0] == '-') {
        std::fprintf(stderr, "bravlog: %s=%s is no size in bytes, using %llu\n",
                     TMDebugLog::maxSizeVariable, text,
                     static_cast<unsigned long long>(TMDebugLog::defaultMaxSize));
        return TMDebugLog::defaultMaxSize;
    }
    return value;
}

int openLogFile(const std::string& path, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (append ? 0 : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "bravlog: cannot open %s, not logging: %s\n", path.c_str(),
                     std::strerror(errno));
    }
    return fd;
}

// Leaves a trace of a line that could not be formatted by queuing its format string unexpanded.
void queueUnformattable(AsyncFileWriter& writer, const char* format) {
    char prefix[linePrefixCapacity];
    std::string line(prefix, writeLinePrefix(prefix));
    line += "bravlog: cannot format: ";
    line += format ? format : "(null)";
    line += '\n';
    writer.append(line);
}

// Formats the prefix and the text into this thread's line buffer and queues the line.
int queueLine(AsyncFileWriter& writer, const char* format, va_list args) {
    thread_local std::vector<char> line(1024);
    const std::size_t prefix = writeLinePrefix(line.data());
    va_list attempt;
    // Formatting consumes a va_list, so the first pass works on a copy and args stays fresh for a
    // second.
    va_copy(attempt, args);
    const int length =
        format ? formatLine(line.data() + prefix, line.size() - prefix, format, attempt) : -1;
    va_end(attempt);
    if (length < 0) {
        queueUnformattable(writer, format);
        return -1;
    }
    std::size_t end = prefix + static_cast<std::size_t>(length);
    // Room for the newline and the terminating NUL.
    if (end + 2 > line.size()) {
        // With a 40-character prefix and 1000 characters of text, 1042 bytes are needed, so a
        // 1024-byte buffer grows and the text is formatted again. resize keeps the prefix already
        // written, and the thread keeps the larger buffer.
        line.resize(end + 2);
        formatLine(line.data() + prefix, line.size() - prefix, format, args);
    }
    if (line[end - 1] != '\n') {
        line[end++] = '\n';
    }
    writer.append(std::string_view(line.data(), end));
    // Counts the formatted text alone, without the prefix or an added newline.
    return length;
}

}  // namespace

TMDebugLog::TMDebugLog(const std::string& name, bool append, bool echoToStderr, LoggingMode mode) {
    // Both checks come before the early return, so a bad argument throws even when logging is off.
    checkName(name);
    checkMode(mode);
    const std::string folder = logFolder();
    if (mode == LoggingMode::off || folder.empty()) {
        return;
    }
    const std::string candidate = folder + "/" + name + ".log";
    const int fd = openLogFile(candidate, append);
    if (fd < 0) {
        return;
    }
    writer = std::make_unique<AsyncFileWriter>(fd, queueCapacity, echoToStderr ? STDERR_FILENO : -1,
                                               LogRotation{candidate, maxFileSize()});
    path = candidate;
}

TMDebugLog::~TMDebugLog() = default;

int TMDebugLog::writeString(const char* format, ...) {
    if (!writer) {
        return 0;
    }
    va_list args;
    va_start(args, format);
    const int length = queueLine(*writer, format, args);
    va_end(args);
    return length;
}

std::uint64_t TMDebugLog::droppedLines() const {
    return writer ? writer->droppedLines() : 0;
}

}  // namespace bravlog
