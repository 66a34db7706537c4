/*
 * Recycles large blocks through two lists. release puts a block on the dirty list and wakes the
 * detached thread, which zeroes it and moves it to the ready list; acquire searches that list
 * before it maps new memory.
 */
#include "ZyBlockCache.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

constexpr std::size_t kUnit = std::size_t{2} << 20;

void* mapZeroed(std::size_t bytes) {
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    // Only a hint: its result is ignored, because the mapping works with ordinary pages too.
    madvise(mapped, bytes, MADV_HUGEPAGE);
    return mapped;
}

}  // namespace

// Never destroyed: arrays may still be freed during static destruction, after a static cache
// would be gone. Its thread ends with the process.
ZyBlockCache& ZyBlockCache::instance() {
    static ZyBlockCache* cache = new ZyBlockCache;
    return *cache;
}

ZyBlockCache::ZyBlockCache() {
    std::thread([this] { zeroFreedBlocks(); }).detach();
}

std::size_t ZyBlockCache::blockBytes(std::size_t bytes) {
    // Rounds up to whole units: 3 MiB becomes 4 MiB, and 4 MiB stays as it is.
    return (bytes + kUnit - 1) / kUnit * kUnit;
}

void* ZyBlockCache::acquire(std::size_t bytes) {
    const std::size_t size = blockBytes(bytes);
    if (void* ready = takeReady(size)) return ready;
    return mapZeroed(size);
}

void* ZyBlockCache::takeReady(std::size_t size) {
    std::lock_guard lock(mutex_);
    // Only an exact size matches, so release can work out the same size again from the caller's
    // byte count.
    const auto found = std::find_if(ready_.begin(), ready_.end(),
                                    [&](const Block& block) { return block.bytes == size; });
    if (found == ready_.end()) return nullptr;
    void* memory = found->memory;
    ready_.erase(found);
    heldBytes_ -= size;
    return memory;
}

void ZyBlockCache::release(void* block, std::size_t bytes) {
    const std::size_t size = blockBytes(bytes);
    {
        std::lock_guard lock(mutex_);
        // heldBytes_ covers dirty and ready blocks, and a block being zeroed still counts.
        if (heldBytes_ + size <= keptBytes) {
            dirty_.push_back({block, size});
            heldBytes_ += size;
            freed_.notify_one();
            return;
        }
    }
    munmap(block, size);
}

void ZyBlockCache::zeroFreedBlocks() {
    std::unique_lock lock(mutex_);
    for (;;) {
        freed_.wait(lock, [this] { return !dirty_.empty(); });
        const Block block = dirty_.back();
        dirty_.pop_back();
        // Zeroing runs unlocked so that other threads can acquire and release meanwhile; the block
        // is on neither list by then.
        lock.unlock();
        std::memset(block.memory, 0, block.bytes);
        lock.lock();
        ready_.push_back(block);
    }
}
