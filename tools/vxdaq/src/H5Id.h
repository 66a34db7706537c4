// Ownership of one HDF5 identifier, closed with the function that fits its kind.
// Thread-safety: one thread at a time.
#pragma once

#include <hdf5.h>

#include <utility>

#include "H5Error.h"

namespace vxdaq {

class H5Id {
  public:
    using Closer = herr_t (*)(hid_t);

    H5Id() = default;
    // Throws std::runtime_error naming what failed when id is negative.
    H5Id(hid_t id, Closer closer, const char* what) : id_(id), closer_(closer) {
        if (id < 0) throw h5Failure(what);
    }
    ~H5Id() { reset(); }
    H5Id(H5Id&& other) noexcept
        : id_(std::exchange(other.id_, H5I_INVALID_HID)), closer_(other.closer_) {}
    H5Id& operator=(H5Id&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, H5I_INVALID_HID);
            closer_ = other.closer_;
        }
        return *this;
    }

    hid_t get() const { return id_; }
    // Closes now; throws when closing fails (for a file: its last data could not be written).
    void close(const char* what) {
        const herr_t status = closer_ && id_ >= 0 ? closer_(id_) : 0;
        id_ = H5I_INVALID_HID;
        if (status < 0) throw h5Failure(what);
    }

  private:
    void reset() {
        if (id_ >= 0 && closer_) closer_(id_);
        id_ = H5I_INVALID_HID;
    }

    hid_t id_ = H5I_INVALID_HID;
    Closer closer_ = nullptr;
};

}  // namespace vxdaq
