// Hardware channel lists as users write them: "0:3", "0,2,5", "0:3,8:11".
#pragma once

#include <string_view>
#include <vector>

namespace vxdaq {

// The IDs in the order written; UsageError for an empty list, a descending range, a repeated
// ID or anything that is not a non-negative integer.
std::vector<long> parseChannelList(std::string_view text);

}  // namespace vxdaq
