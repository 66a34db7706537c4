// The storage behind a zyArray handle; internal to libzy.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "host/zy.h"

class ZyCallScope;

struct FreeDeleter {
    void operator()(double* p) const { std::free(p); }
};

// Owned by whoever holds the handle; `owner` is the call that will free it, if any.
struct zyArray {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::unique_ptr<double, FreeDeleter> data;
    ZyCallScope* owner = nullptr;
};
