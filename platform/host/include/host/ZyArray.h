// The storage behind a zyArray handle; internal to libzy.
#pragma once

#include <cstddef>

#include "host/ZyBuffer.h"
#include "host/zy.h"

class ZyCallScope;

// Owned by whoever holds the handle; `owner` is the call that will free it, if any.
struct zyArray {
    std::size_t rows = 0;
    std::size_t columns = 0;
    ZyBuffer data;
    ZyCallScope* owner = nullptr;
};
