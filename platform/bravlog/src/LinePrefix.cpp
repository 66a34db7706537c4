/*
 * Builds the text that opens a log line, "YYYY-MM-DD HH:MM:SS.uuuuuu [tid] ", from a per-thread
 * cache, so the calendar conversion runs only when the second has changed.
 */
#include "bravlog/LinePrefix.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace bravlog {
namespace {

// The part of the prefix that changes at most once a second, and the thread's id part.
struct PrefixCache {
    time_t second = -1;
    char calendar[32] = {};
    std::size_t calendarLength = 0;
    char thread[24] = {};
    std::size_t threadLength = 0;

    PrefixCache() {
        threadLength = static_cast<std::size_t>(
            std::snprintf(thread, sizeof thread, " [%ld] ", static_cast<long>(gettid())));
    }

    void update(time_t now) {
        struct tm local;
        localtime_r(&now, &local);
        calendarLength = std::strftime(calendar, sizeof calendar, "%Y-%m-%d %H:%M:%S.", &local);
        second = now;
    }
};

}  // namespace

std::size_t writeLinePrefix(char* out) {
    thread_local PrefixCache cache;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // Testing for inequality also refreshes the text when the clock is set back.
    if (now.tv_sec != cache.second) {
        cache.update(now.tv_sec);
    }
    char* p = out;
    std::memcpy(p, cache.calendar, cache.calendarLength);
    p += cache.calendarLength;
    long micros = now.tv_nsec / 1000;
    // Fills six digits from the right, which keeps leading zeros: 1234 microseconds becomes
    // "001234". No NUL is written, so callers must use the returned length.
    for (int digit = 5; digit >= 0; --digit) {
        p[digit] = static_cast<char>('0' + micros % 10);
        micros /= 10;
    }
    p += 6;
    std::memcpy(p, cache.thread, cache.threadLength);
    p += cache.threadLength;
    return static_cast<std::size_t>(p - out);
}

}  // namespace bravlog
