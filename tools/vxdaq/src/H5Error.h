// HDF5's failures as exceptions: "HDF5 could not <what>", with the system's reason when the
// library's error stack holds one (": No space left on device").
//
// Thread-safety: any thread; the reason is read from the calling thread's error stack.
// quietHdf5 before the first other HDF5 call of the process, on one thread.
#pragma once

#include <hdf5.h>

#include <stdexcept>

namespace vxdaq {

// Errors as exceptions only, not printed; and no clean-up at exit, where this HDF5 version
// crashes on a file whose close failed (on a full disk).
void quietHdf5();

std::runtime_error h5Failure(const char* what);

inline void h5Check(herr_t status, const char* what) {
    if (status < 0) throw h5Failure(what);
}

}  // namespace vxdaq
