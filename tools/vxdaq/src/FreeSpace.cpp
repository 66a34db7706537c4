#include "FreeSpace.h"

#include <limits>
#include <system_error>

namespace vxdaq {
namespace {

// Below this the system is asked before every write: the count cannot see other writers.
constexpr std::uintmax_t kLowBytes = 256u << 20;

// A disk whose space cannot be told counts as having room; its writes say when it has none.
std::uintmax_t available(const std::filesystem::path& beside) {
    std::error_code ec;
    const auto space =
        std::filesystem::space(beside.parent_path().empty() ? "." : beside.parent_path(), ec);
    return ec ? std::numeric_limits<std::uintmax_t>::max() : space.available;
}

}  // namespace

bool FreeSpace::take(std::uintmax_t bytes) {
    if (!known_ || *known_ < bytes + kLowBytes) known_ = available(beside_);
    if (*known_ < bytes) return false;
    *known_ -= bytes;
    return true;
}

}  // namespace vxdaq
