#include "bravlog/AsyncFileWriter.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "bravlog/LinePrefix.h"

namespace bravlog {
namespace {

constexpr std::chrono::milliseconds gatherTime{1};

// The live writers, each with the process that made it, drained by an exit handler. Any thread;
// one mutex guards the list. Never destroyed, so that the handler and writers destroyed late in
// the exit find it intact.
class LiveWriters {
  public:
    static LiveWriters& instance() {
        static LiveWriters* const writers = new LiveWriters();
        return *writers;
    }

    void add(AsyncFileWriter* writer) {
        std::lock_guard lock(mutex_);
        writers_.emplace(writer, ::getpid());
    }

    void remove(AsyncFileWriter* writer) {
        std::lock_guard lock(mutex_);
        writers_.erase(writer);
    }

  private:
    LiveWriters() {
        std::atexit([] { instance().drainAll(); });
    }

    // A forked child has copies of its parent's writers but not their threads: it leaves those
    // alone.
    void drainAll() {
        std::lock_guard lock(mutex_);
        for (const auto& [writer, process] : writers_) {
            if (process == ::getpid()) {
                writer->drain();
            }
        }
    }

    std::mutex mutex_;
    std::map<AsyncFileWriter*, pid_t> writers_;
};

}  // namespace

AsyncFileWriter::AsyncFileWriter(int fd, std::size_t capacity, int echoFd)
    : fd_(fd), echoFd_(echoFd), capacity_(capacity) {
    try {
        pending_.reserve(capacity);
        LiveWriters::instance().add(this);
        thread_ = std::thread([this] { run(); });
    } catch (...) {
        LiveWriters::instance().remove(this);
        ::close(fd);
        throw;
    }
}

AsyncFileWriter::~AsyncFileWriter() {
    LiveWriters::instance().remove(this);
    drain();
    ::close(fd_);
}

void AsyncFileWriter::drain() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AsyncFileWriter::append(std::string_view line) {
    bool wasEmpty;
    {
        std::lock_guard lock(mutex_);
        if (direct_) {
            writeBatch(line, 0);
            return;
        }
        wasEmpty = pending_.empty();
        if (!wasEmpty && pending_.size() + line.size() > capacity_) {
            ++unreportedDrops_;
            ++totalDrops_;
            return;
        }
        pending_.append(line);
    }
    // Only the first line of a batch can find the writer asleep.
    if (wasEmpty) {
        wake_.notify_one();
    }
}

std::uint64_t AsyncFileWriter::droppedLines() const {
    std::lock_guard lock(mutex_);
    return totalDrops_;
}

void AsyncFileWriter::run() {
    std::string batch;
    batch.reserve(capacity_);
    for (;;) {
        std::uint64_t drops;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
            // Let a burst gather into one write; the callers' next lines then find the writer
            // busy rather than asleep, and need not wake it.
            wake_.wait_for(lock, gatherTime, [this] { return stopping_; });
            // Drops happen only while lines are pending, so an empty queue has none to report.
            if (pending_.empty()) {
                direct_ = true;
                return;
            }
            batch.swap(pending_);
            drops = std::exchange(unreportedDrops_, 0);
        }
        writeBatch(batch, drops);
        batch.clear();
    }
}

// The dropped lines came after the batch that filled the queue, so their count follows it.
void AsyncFileWriter::writeBatch(std::string_view batch, std::uint64_t drops) {
    std::string notice;
    if (drops > 0) {
        char prefix[linePrefixCapacity];
        notice.assign(prefix, writeLinePrefix(prefix));
        notice +=
            "bravlog: " + std::to_string(drops) + " lines dropped, the log writer fell behind\n";
    }
    for (const int target : {fd_, echoFd_}) {
        if (target >= 0) {
            writeAll(target, batch.data(), batch.size());
            writeAll(target, notice.data(), notice.size());
        }
    }
}

void AsyncFileWriter::writeAll(int target, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(target, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (!std::exchange(writeFailed_, true)) {
                std::fprintf(stderr, "bravlog: cannot write the log: %s\n", std::strerror(errno));
            }
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace bravlog
