/*
 * Answers whether a channel ID is valid and gives the lowest and highest valid ID.
 */
#include "bridge/ThunkValidChannelIDList.h"

#include <algorithm>

#include "kit/EngineException.h"

namespace daqkitthunk {

// The cast makes -1 into 4294967295, so a negative number matches only an ID with the same 32
// bits.
bool ThunkValidChannelIDList::contains(int id) {
    return std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) != ids.end();
}

namespace {

// For an empty list min_element and max_element return end(), which must not be dereferenced, so
// both callers check here first.
void requireIds(const std::vector<std::uint32_t>& ids) {
    if (ids.empty())
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "The list of valid channel IDs is empty.");
}

}  // namespace

std::uint32_t ThunkValidChannelIDList::getMinId() {
    requireIds(ids);
    return *std::min_element(ids.begin(), ids.end());
}

std::uint32_t ThunkValidChannelIDList::getMaxId() {
    requireIds(ids);
    return *std::max_element(ids.begin(), ids.end());
}

}  // namespace daqkitthunk
