// The free space of a file's disk, as the system last said, counted down by what the file has
// been given since: the system is asked again only when the count runs low or is forgotten, so
// a file that writes often does not ask before every write.
//
// Thread-safety: one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vxdaq {

class FreeSpace {
  public:
    explicit FreeSpace(std::filesystem::path beside) : beside_(std::move(beside)) {}

    // Whether the disk has bytes free beyond any space reserve; when so, they count as taken.
    bool take(std::uintmax_t bytes);
    // The next take asks the system again (another program may have written meanwhile).
    void forget() { known_.reset(); }

  private:
    std::filesystem::path beside_;
    std::optional<std::uintmax_t> known_;
};

}  // namespace vxdaq
