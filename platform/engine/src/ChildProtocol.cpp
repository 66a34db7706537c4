/*
 * Changes an object's list of children while telling the device of it through ChildChange. Each
 * add, remove or reorder is one change bracketed by START_CHANGE and END_CHANGE. The public
 * methods check their arguments and throw on a failed HRESULT, while the announce methods talk to
 * the device and keep children_ in step with what it accepted.
 */
#include "engine/ChildProtocol.h"

#include <algorithm>
#include <string>

#include "engine/EngineError.h"

namespace daqengine {

void ChildProtocol::add(const std::vector<CComPtr<Child>>& added) {
    if (added.empty()) return;
    auto list = children_.children();
    const std::size_t first = list.size();
    list.insert(list.end(), added.begin(), added.end());
    // announceAdd reads the new children back from children_, so they must be stored before it
    // runs.
    children_.assign(list);
    const HRESULT hr = announceAdd(first, added.size());
    device_.check(hr);
}

// On a refusal the refused child and the rest are dropped unannounced, and the ones the
// device accepted are deleted again.
HRESULT ChildProtocol::announceAdd(std::size_t first, std::size_t count) {
    auto list = children_.children();
    for (std::size_t i = 0; i < count; ++i) {
        // The brackets ride on the child calls themselves: of three children the first carries
        // START_CHANGE and the last END_CHANGE, and a single child carries both.
        ULONG type = ADD_CHILD;
        if (i == 0) type |= START_CHANGE;
        if (i + 1 == count) type |= END_CHANGE;
        const HRESULT hr = change(type, list[first + i]);
        if (FAILED(hr)) {
            list.resize(first + i);
            children_.assign(list);
            std::vector<std::size_t> accepted;
            for (std::size_t k = 0; k < i; ++k) accepted.push_back(first + k);
            // The result is dropped so that the caller gets the original refusal.
            announceRemove(accepted);
            return hr;
        }
    }
    return S_OK;
}

void ChildProtocol::remove(std::vector<std::size_t> positions) {
    const std::size_t count = children_.count();
    // All positions are checked before anything is announced, so a bad index changes nothing.
    for (const auto position : positions)
        if (position >= count)
            throw EngineError("Index " + std::to_string(position) +
                              " is out of range: the object has " + std::to_string(count) +
                              (count == 1 ? " child." : " children."));
    device_.check(announceRemove(std::move(positions)));
}

HRESULT ChildProtocol::announceRemove(std::vector<std::size_t> positions) {
    // Descending order keeps the remaining positions valid while entries are erased: for 1 and 3,
    // erasing 3 first leaves 1 in place. A duplicate would hit the wrong child, so it is dropped.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.empty()) return S_OK;
    HRESULT hr = change(DELETE_CHILD | START_CHANGE, nullptr);
    if (FAILED(hr)) return hr;
    for (const auto position : positions) {
        auto list = children_.children();
        hr = change(DELETE_CHILD, list[position]);
        if (FAILED(hr)) break;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
        children_.assign(list);
    }
    // Sent after a refusal too, so that an opened change is closed; the refusal still wins as the
    // result.
    const HRESULT end = change(DELETE_CHILD | END_CHANGE, nullptr);
    return FAILED(hr) ? hr : end;
}

void ChildProtocol::reorder(const std::vector<std::size_t>& order) {
    const std::size_t count = children_.count();
    std::vector<std::size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = sorted.size() == count;
    // A sorted permutation reads 0, 1, 2 and so on; {2, 0, 0} sorts to {0, 0, 2} and fails at
    // index 1.
    for (std::size_t i = 0; permutation && i < count; ++i) permutation = sorted[i] == i;
    if (!permutation)
        throw EngineError("The new order must name each of the " + std::to_string(count) +
                          " positions exactly once.");
    const auto before = children_.children();
    const HRESULT hr = announceOrder(order);
    if (FAILED(hr)) {
        const auto now = children_.children();
        const bool moved =
            !std::equal(before.begin(), before.end(), now.begin(), now.end(),
                        [](const auto& a, const auto& b) { return a.get() == b.get(); });
        // announceOrder can fail at its opening call, before it touches the list, and then there
        // is nothing to undo.
        if (moved) {
            std::vector<std::size_t> back(count);
            // Builds the inverse order: {2, 0, 1} gives {1, 2, 0}.
            for (std::size_t i = 0; i < count; ++i) back[order[i]] = i;
            announceOrder(back);
        }
        device_.check(hr);
    }
}

HRESULT ChildProtocol::announceOrder(const std::vector<std::size_t>& order) {
    const auto old = children_.children();
    HRESULT hr = change(REINDEX_CHILD | START_CHANGE, nullptr);
    if (FAILED(hr)) return hr;
    std::vector<CComPtr<Child>> reordered;
    for (const auto from : order) reordered.push_back(old[from]);
    children_.assign(reordered);
    // Children that keep their position are not announced.
    for (std::size_t i = 0; i < order.size() && SUCCEEDED(hr); ++i)
        if (order[i] != i) hr = change(REINDEX_CHILD, reordered[i]);
    const HRESULT end = change(REINDEX_CHILD | END_CHANGE, nullptr);
    return FAILED(hr) ? hr : end;
}

HRESULT ChildProtocol::change(ULONG type, Child* child) {
    return device_.device()->ChildChange(type, child ? child->record() : nullptr);
}

}  // namespace daqengine
