/*
 * Keeps a process-wide table of class objects under the cookies that add hands out and remove
 * takes back, so that find can look one up by CLSID.
 */
#include "ClassObjectTable.h"

namespace daqcom {

ClassObjectTable& ClassObjectTable::instance() {
    static ClassObjectTable table;
    return table;
}

DWORD ClassObjectTable::add(REFCLSID clsid, IUnknown* object) {
    std::lock_guard lock(mutex_);
    const DWORD cookie = next_++;
    entries_.emplace(cookie, Entry{clsid, object});
    return cookie;
}

bool ClassObjectTable::remove(DWORD cookie) {
    // Must stay above the lock: locals are destroyed in reverse order, so a Release that calls
    // back into this table finds the mutex free.
    CComPtr<IUnknown> released;  // released after the lock is dropped
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(cookie);
    if (it == entries_.end()) return false;
    released = std::move(it->second.object);
    entries_.erase(it);
    return true;
}

CComPtr<IUnknown> ClassObjectTable::find(REFCLSID clsid) {
    std::lock_guard lock(mutex_);
    // With several entries for one CLSID, the lowest cookie wins.
    for (const auto& [cookie, entry] : entries_)
        if (entry.clsid == clsid) return entry.object;
    return {};
}

}  // namespace daqcom
