/*
 * Copies the container's child record pointers in index order and later finds a record by pointer
 * identity, so an answered position does not depend on how the container is ordered by then.
 */
#include "ReindexSnapshot.h"

#include <algorithm>

namespace daqkitthunk {

HRESULT ReindexSnapshot::take(IAcqChildContainer* children) {
    records.clear();
    LONG count = 0;
    HRESULT hr = children->GetChildCount(&count);
    if (FAILED(hr)) return hr;
    // Filled aside, so a failure midway leaves records cleared instead of partly filled.
    std::vector<const tagNESTABLEPROP*> taken;
    for (LONG i = 0; i < count; ++i) {
        tagNESTABLEPROP* record = nullptr;
        hr = children->GetChildRecord(i, &record);
        if (FAILED(hr)) return hr;
        taken.push_back(record);
    }
    records = std::move(taken);
    return S_OK;
}

std::size_t ReindexSnapshot::positionOf(const tagNESTABLEPROP* record) const {
    return static_cast<std::size_t>(std::find(records.begin(), records.end(), record) -
                                    records.begin());
}

}  // namespace daqkitthunk
