// Records and codes exchanged between the acquisition engine and device objects.
//
// tagBUFFER carries one block of samples; tagNESTABLEPROP is the engine's record of one
// channel or line. On a 32-bit build both have the exact layout the adaptor modules were built
// against; on 64-bit builds the fields keep their order with the natural layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "com/Types.h"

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
using BUFFER_ST = tagBUFFER;

struct tagNESTABLEPROP {
    std::int32_t StructSize;
    std::int32_t Index;  // 1-based position among the object's channels or lines
    std::int32_t Type;   // NPAICHANNEL, NPAOCHANNEL or NPDIGITALLINE
    std::int32_t HwChan;
    BSTR Name;
    void* extra;
};
using NESTABLEPROP = tagNESTABLEPROP;

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(tagBUFFER) == 48);
static_assert(offsetof(tagBUFFER, Size) == 0);
static_assert(offsetof(tagBUFFER, ValidPoints) == 4);
static_assert(offsetof(tagBUFFER, ptr) == 8);
static_assert(offsetof(tagBUFFER, dwAdaptorData) == 12);
static_assert(offsetof(tagBUFFER, Flags) == 16);
static_assert(offsetof(tagBUFFER, Reserved) == 20);
static_assert(offsetof(tagBUFFER, StartPoint) == 24);
static_assert(offsetof(tagBUFFER, StartTime) == 32);
static_assert(offsetof(tagBUFFER, EndTime) == 40);
static_assert(sizeof(tagNESTABLEPROP) == 24);
static_assert(offsetof(tagNESTABLEPROP, StructSize) == 0);
static_assert(offsetof(tagNESTABLEPROP, Index) == 4);
static_assert(offsetof(tagNESTABLEPROP, Type) == 8);
static_assert(offsetof(tagNESTABLEPROP, HwChan) == 12);
static_assert(offsetof(tagNESTABLEPROP, Name) == 16);
static_assert(offsetof(tagNESTABLEPROP, extra) == 20);
#endif

// tagNESTABLEPROP::Type
inline constexpr std::int32_t NPAICHANNEL = 0;
inline constexpr std::int32_t NPAOCHANNEL = 1;
inline constexpr std::int32_t NPDIGITALLINE = 2;

// ChildChange: the low byte is the kind, the flags mark the first and last call of a batch.
inline constexpr ULONG ADD_CHILD = 1;
inline constexpr ULONG REINDEX_CHILD = 2;
inline constexpr ULONG DELETE_CHILD = 3;
inline constexpr ULONG START_CHANGE = 0x100;
inline constexpr ULONG END_CHANGE = 0x200;
inline constexpr ULONG CHILD_CHANGE_KIND_MASK = 0xff;

// IAcqEngine::DaqEvent types.
inline constexpr LONG EVENT_STOP = 1;
inline constexpr LONG EVENT_TRIGGER = 2;
inline constexpr LONG EVENT_ERROR = 3;
inline constexpr LONG EVENT_MESSAGE = 5;

// tagBUFFER::Flags: the engine has what it needs once this buffer is back; the device ends.
inline constexpr std::uint32_t BUFFER_IS_LAST = 8;

// IAcqEngine::GetBuffer answers besides S_OK.
inline constexpr HRESULT ENGINE_NO_FREE_BUFFER = 1;
inline constexpr HRESULT ENGINE_NOT_RUNNING = static_cast<HRESULT>(0x80040403u);
