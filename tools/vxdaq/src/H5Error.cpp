#include "H5Error.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace vxdaq {
namespace {

// The library's file drivers write "errno = N," into the text of a failed system call.
herr_t findErrno(unsigned, const H5E_error2_t* error, void* found) {
    const char* at = error->desc ? std::strstr(error->desc, "errno = ") : nullptr;
    if (!at) return 0;
    *static_cast<int*>(found) = std::atoi(at + std::strlen("errno = "));
    return 1;
}

}  // namespace

void quietHdf5() {
    static const bool quiet = [] {
        H5dont_atexit();
        H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
        return true;
    }();
    (void)quiet;
}

std::runtime_error h5Failure(const char* what) {
    int error = 0;
    H5Ewalk2(H5E_DEFAULT, H5E_WALK_UPWARD, findErrno, &error);
    std::string text = std::string("HDF5 could not ") + what;
    if (error > 0) text += std::string(": ") + std::strerror(error);
    return std::runtime_error(text);
}

}  // namespace vxdaq
