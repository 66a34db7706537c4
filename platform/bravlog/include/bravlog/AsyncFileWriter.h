#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace bravlog {

// Keeps a log file within a size: before a line would take the file at `path` past `maxBytes`,
// the file becomes `path` + ".1" (replacing an older one) and a new file is started, whose first
// line says so. A line longer than `maxBytes` still goes whole into a file of its own. An empty
// path means no rotation.
struct LogRotation {
    std::string path;
    std::uint64_t maxBytes = 0;
};

// Writes whole lines to a file descriptor on a thread of its own, so that callers never wait on
// the disk. Lines queue in one buffer while the writer thread writes the previous one; a line
// reaches the file about a millisecond after it was queued. When the
// writer falls behind and `capacity` bytes are already waiting, a new line is dropped rather
// than stalling its caller (an acquisition thread must not miss its hardware deadline for a log
// line); the drops are counted and the writer then writes the count as a line of its own.
// append may be called from any number of threads at once; one mutex guards the queue, and
// each line is appended whole, so lines never interleave.
// A writer that is still alive when the process exits (a log that its owner never destroys)
// writes its queue from the exiting thread's exit handlers, and every later line directly, so
// that the last lines of a process are not lost with the writer thread.
class AsyncFileWriter {
  public:
    // Takes ownership of fd. echoFd, when not negative, receives a copy of everything written.
    // With a rotation, fd is the file at its path, opened for appending.
    AsyncFileWriter(int fd, std::size_t capacity, int echoFd = -1, LogRotation rotation = {});
    // Writes what is still queued, then closes fd.
    ~AsyncFileWriter();
    AsyncFileWriter(const AsyncFileWriter&) = delete;
    AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

    // line must end with a newline. A line longer than capacity is still taken when the queue
    // is empty.
    void append(std::string_view line);
    // Lines dropped so far because the writer was behind.
    std::uint64_t droppedLines() const;

    // Writes what is queued and stops the writer thread; later lines are written by their
    // callers, under the mutex. Called at process exit for every live writer.
    void drain();

  private:
    void run();
    void writeBatch(std::string_view batch, std::uint64_t drops);
    // Writes to the file, rotating it at line boundaries.
    void writeToFile(std::string_view lines);
    void rotate();
    void writeAll(int target, const char* data, std::size_t size);

    int fd;
    const int echoFd;
    const std::size_t capacity;
    const LogRotation rotation;
    // Bytes in the current file; written by the thread that writes (the writer, or a caller
    // under the mutex once the writer has stopped).
    std::uint64_t fileBytes = 0;
    // The current file holds a line of the log (not only a rotation notice).
    bool fileHasLines = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::string pending;
    std::uint64_t unreportedDrops = 0;
    std::uint64_t totalDrops = 0;
    bool stopping = false;
    // Set once the writer thread has written its last batch: append then writes itself.
    bool direct = false;
    bool writeFailed = false;
    std::thread thread;
};

}  // namespace bravlog
