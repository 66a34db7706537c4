// Disk space held back for the end of a file: a hidden file of fixed size beside it, given up
// when the disk is full, so that the file can still be closed and marked incomplete with all
// it holds. A disk without that much space left holds no reserve.
//
// Thread-safety: one thread at a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vxdaq {

class SpaceReserve {
  public:
    SpaceReserve(const std::filesystem::path& beside, std::size_t bytes);
    ~SpaceReserve();
    SpaceReserve(const SpaceReserve&) = delete;
    SpaceReserve& operator=(const SpaceReserve&) = delete;

    // Frees the space now.
    void release();
    // ".NAME.PID.reserve", the reserve beside the final name's file written by process pid.
    static std::string reserveName(const std::filesystem::path& beside, long pid);

  private:
    std::filesystem::path path_;
    bool held_ = false;
};

}  // namespace vxdaq
