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
