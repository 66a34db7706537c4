/*
 * Keeps the process-wide array count and element limit as independent atomics. The default limit
 * is the largest count whose size in bytes still fits in size_t.
 */
#include "host/ZyHeap.h"

#include <atomic>
#include <limits>

namespace zyhost {
namespace {

std::atomic<std::size_t> liveArrays{0};
std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max() / sizeof(double)};

}  // namespace

std::size_t liveArrayCount() {
    return liveArrays.load();
}

void setElementLimit(std::size_t value) {
    limit.store(value);
}

std::size_t elementLimit() {
    return limit.load();
}

void countCreated() {
    liveArrays.fetch_add(1);
}

void countDestroyed() {
    liveArrays.fetch_sub(1);
}

}  // namespace zyhost
