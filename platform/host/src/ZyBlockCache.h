// The memory of large arrays, kept as a numeric host's memory manager keeps it: a freed block is
// zeroed again on the cache's own thread and handed to the next array of its size, so that
// creating a large array costs neither the page faults of a fresh mapping nor, on the thread
// that creates it, the zeroing. At most keptBytes are kept; beyond that, freed blocks are
// unmapped. Internal to libzy.
//
// Thread-safety: any thread; one mutex guards both lists. The zeroing thread writes only a block
// that neither list holds.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

class ZyBlockCache {
  public:
    static constexpr std::size_t keptBytes = std::size_t{512} << 20;

    static ZyBlockCache& instance();
    ZyBlockCache(const ZyBlockCache&) = delete;
    ZyBlockCache& operator=(const ZyBlockCache&) = delete;

    // The bytes of the block that holds bytes: whole 2 MiB units, the huge-page size, so that
    // arrays of near sizes share blocks.
    static std::size_t blockBytes(std::size_t bytes);
    // A zero-filled block of blockBytes(bytes), or null when no memory is left.
    void* acquire(std::size_t bytes);
    // Takes back a block acquire gave for the same bytes.
    void release(void* block, std::size_t bytes);

  private:
    struct Block {
        void* memory;
        std::size_t bytes;
    };

    ZyBlockCache();
    void* takeReady(std::size_t bytes);
    void zeroFreedBlocks();

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<Block> dirty_;  // freed, not zeroed yet
    std::vector<Block> ready_;  // zeroed
    std::size_t heldBytes_ = 0;
};
