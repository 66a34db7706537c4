/*
 * Answers ID lookups by linear search, so the IDs may stand in any order; minimum and maximum need
 * a non-empty list.
 */
#include "TestChannels.h"

#include <algorithm>

namespace daqtest {

bool TestIdList::contains(int id) {
    return std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) != ids.end();
}

std::uint32_t TestIdList::getMinId() {
    return *std::min_element(ids.begin(), ids.end());
}

std::uint32_t TestIdList::getMaxId() {
    return *std::max_element(ids.begin(), ids.end());
}

}  // namespace daqtest
