/*
 * Counts the entries of /proc/self/task, where Linux keeps one directory per thread, and polls
 * that count every 2 ms until it matches or the time is up. The caller compares the returned count
 * itself.
 */
#include "ThreadCount.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace daqtest {

int threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

int settledThreadCount(int expected) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int now = threadCount();
    while (now != expected && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        now = threadCount();
    }
    return now;
}

}  // namespace daqtest
