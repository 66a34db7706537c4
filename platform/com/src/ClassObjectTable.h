// Class objects registered by this process with CoRegisterClassObject. Thread-safe (one mutex).
#pragma once

#include <map>
#include <mutex>

#include "com/ComPtr.h"
#include "com/Guid.h"

namespace daqcom {

class ClassObjectTable {
  public:
    static ClassObjectTable& instance();

    DWORD add(REFCLSID clsid, IUnknown* object);
    bool remove(DWORD cookie);
    // The class object registered for clsid (a reference for the caller), or null.
    CComPtr<IUnknown> find(REFCLSID clsid);

  private:
    struct Entry {
        CLSID clsid;
        CComPtr<IUnknown> object;
    };

    std::mutex mutex_;
    DWORD next_ = 1;
    std::map<DWORD, Entry> entries_;
};

}  // namespace daqcom
