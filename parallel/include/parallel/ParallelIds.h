// What the pellmark module (pellmark.so) shows the outside: its classes, its type library and the
// ids of its messages, whose texts TranslateError gives for the HRESULTs the adaptor answers
// (0x80040000 plus the id, as 0x800403EA for 1002).
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"

namespace pellmark {

inline constexpr CLSID CLSID_ParallelAdapt =
    daqcom::makeGuid("{890C55F6-1DEF-4719-B1A6-5C3726DC054F}");
inline constexpr CLSID CLSID_ParallelDio =
    daqcom::makeGuid("{42B1047E-5A2D-4BB1-9646-361C6A53D9F1}");
inline constexpr GUID LIBID_PARALLELADAPTORLib =
    daqcom::makeGuid("{87708F04-48EA-4C25-8D71-27F3E29FB83D}");

// String ids of the module's string table.
enum MessageId : unsigned {
    IDS_PROJNAME = 100,
    IDS_INVALID_DEVICE_ID = 1000,
    IDS_DRIVER_NOT_STARTED = 1001,
    IDS_DRIVER_NOT_FOUND = 1002,
    IDS_DRIVER_NOT_COPIED = 1003,
    IDS_DRIVER_START_UNEXPECTED = 1004,
    IDS_DRIVER_NO_CONNECTION = 1005,
    IDS_WRONG_SUBSYSTEM = 1006,
    IDS_DEVICE_IN_USE = 1007,
};

// The HRESULT that reports message id.
constexpr HRESULT messageResult(MessageId id) {
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, id);
}

}  // namespace pellmark
