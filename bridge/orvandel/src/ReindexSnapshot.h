// The engine's child records as they stood when a re-index batch began: a channel's old
// position is where its record stood then. Held by one device object from the batch's begin to
// its end; engine's thread.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/EngineInterfaces.h"

namespace daqkitthunk {

class ReindexSnapshot {
  public:
    // Takes the record of every child of the container; a failing engine call answers its
    // HRESULT and leaves the snapshot empty.
    HRESULT take(IAcqChildContainer* children);
    // The position the record had when the batch began; the child count then when it is not
    // one of the batch's records.
    std::size_t positionOf(const tagNESTABLEPROP* record) const;
    std::size_t size() const { return records.size(); }
    void clear() { records.clear(); }

  private:
    std::vector<const tagNESTABLEPROP*> records;
};

}  // namespace daqkitthunk
