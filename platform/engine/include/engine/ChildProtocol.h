// Adds, deletes and re-indexes the children of an object and tells the device with
// ChildChange: adds one call per child (the first flagged START_CHANGE, the last END_CHANGE);
// deletions and re-indexes as a batch between a START_CHANGE and an END_CHANGE call without a
// record. Deletions go from the highest position down, so that removing position Index - 1
// in the order reported removes the right children; a re-index reports each moved child, with
// its new Index, in increasing order of that position. A step the device refuses is undone.
//
// Thread-safety: the caller holds the device link's mutex.
#pragma once

#include <vector>

#include "engine/ChildContainer.h"
#include "engine/DeviceLink.h"

namespace daqengine {

class ChildProtocol {
  public:
    ChildProtocol(ChildContainer& children, DeviceLink& device)
        : children_(children), device_(device) {}

    // Appends the children; throws EngineError (with none of them kept) when refused.
    void add(const std::vector<CComPtr<Child>>& added);
    // Deletes the children at the 0-based positions; throws when the device refuses one (that
    // child and those not yet deleted stay).
    void remove(std::vector<std::size_t> positions);
    // order[i] is the current position of the child that moves to position i.
    void reorder(const std::vector<std::size_t>& order);

  private:
    HRESULT announceAdd(std::size_t first, std::size_t count);
    HRESULT announceRemove(std::vector<std::size_t> positions);
    HRESULT announceOrder(const std::vector<std::size_t>& order);
    HRESULT change(ULONG type, Child* child);

    ChildContainer& children_;
    DeviceLink& device_;
};

}  // namespace daqengine
