// Ownership of a host array on the host side.
#pragma once

#include <memory>

#include "host/zy.h"

struct ZyArrayDeleter {
    void operator()(zyArray* array) const { zyDestroyArray(array); }
};

using ZyArrayPtr = std::unique_ptr<zyArray, ZyArrayDeleter>;
