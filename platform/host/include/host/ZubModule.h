// An extension module loaded from a shared library, and calls of its entry point.
//
// Loading and calls may come from any thread; a call runs on the caller's thread, and the
// arrays it creates belong to that call until it returns.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/ZyArrayPtr.h"
#include "host/zub.h"

class ZubModule {
  public:
    // Opens the library and finds zubFunction; ZubLoadError when either fails.
    explicit ZubModule(const std::string& path);
    ~ZubModule();
    ZubModule(const ZubModule&) = delete;
    ZubModule& operator=(const ZubModule&) = delete;

    // Calls the entry with nlhs outputs requested and the inputs, which stay the caller's.
    // Returns max(nlhs, 1) slots, null where the module set no output. ZubCallError when the
    // module raised an error or returned an array that was not created during the call; every
    // array the call created is freed then. std::invalid_argument for a negative nlhs, a null
    // input or more inputs than an int counts.
    std::vector<ZyArrayPtr> call(int nlhs, std::span<const zyArray* const> inputs) const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    void* handle_;
    zubEntry entry_;
};
