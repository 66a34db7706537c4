#pragma once

#include <new>

#include "com/HResult.h"

namespace daqcom {

// The frame of a COM method: nothing but an HRESULT may leave a method, since its caller may be
// C or another module, so an exception becomes E_OUTOFMEMORY when memory ran out and E_FAIL
// otherwise. Any thread; keeps no state.
template <class Body>
HRESULT comFrame(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace daqcom
