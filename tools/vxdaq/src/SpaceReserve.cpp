/*
 * Keeps disk space by creating a file of the wanted size and gives it back by deleting that file.
 * `held_` says whether there is a file to delete; failing to reserve is no error and merely leaves
 * it false.
 */
#include "SpaceReserve.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace vxdaq {

std::string SpaceReserve::reserveName(const std::filesystem::path& beside, long pid) {
    return "." + beside.filename().string() + "." + std::to_string(pid) + ".reserve";
}

SpaceReserve::SpaceReserve(const std::filesystem::path& beside, std::size_t bytes)
    : path_(beside.parent_path() / reserveName(beside, getpid())) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    held_ = true;
    // posix_fallocate claims real blocks, where merely setting the length could leave a sparse
    // file that holds nothing back.
    const bool allocated = posix_fallocate(fd, 0, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
    if (!allocated) release();
}

SpaceReserve::~SpaceReserve() {
    release();
}

void SpaceReserve::release() {
    if (!held_) return;
    // Cleared first, so the destructor does nothing after an early release.
    held_ = false;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace vxdaq
