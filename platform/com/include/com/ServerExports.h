// The entry points an in-process server module exports (found by activation with dlsym).
#pragma once

#include "com/Guid.h"
#include "com/HResult.h"

extern "C" {
HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

// Marks a function the module exports; everything else a module builds stays hidden.
#define DAQCOM_EXPORT extern "C" __attribute__((visibility("default")))

// The exported data <name>_version and <name>_build_date: the module's version text and the day
// it was built, for whoever inspects the file.
#define DAQCOM_VERSION_DATA(name, version, buildDate)                                 \
    extern "C" {                                                                      \
    __attribute__((visibility("default"))) const char* name##_version = version;      \
    __attribute__((visibility("default"))) const char* name##_build_date = buildDate; \
    }
