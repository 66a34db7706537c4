// Test-only stand-in for the acquisition engine's buffer record, used while the engine is not
// part of the tree: the same fields, in the same order.
#pragma once

#include <cstdint>

struct tagBUFFER {
    std::int32_t Size;         // bytes at ptr
    std::int32_t ValidPoints;  // data points (scans x channels) held
    void* ptr;
    std::uint32_t dwAdaptorData;
    std::uint32_t Flags;
    std::uint32_t Reserved;
    std::int64_t StartPoint;  // data point index of the first point
    double StartTime;
    double EndTime;
};
