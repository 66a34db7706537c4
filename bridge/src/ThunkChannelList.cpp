/*
 * Keeps the adaptor's channels in the same order as the engine's and owns them through raw
 * pointers. A re-index runs as beginReindex, one move for each channel that changes place, then
 * endReindex. During it the old order sits in previous and the new one grows in live, while cursor
 * marks how far the new order has been settled. Engine channels of the bridge's own kind are told
 * their new index along the way.
 */
#include "bridge/ThunkChannelList.h"

#include <string>

#include "bridge/ThunkEngineChild.h"
#include "kit/EngineException.h"
#include "kit/IAIChannel.h"
#include "kit/IAIChannelList.h"
#include "kit/IAOChannel.h"
#include "kit/IAOChannelList.h"

namespace daqkitthunk {
namespace {

[[noreturn]] void badReindex(const std::string& why) {
    throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                   "The channel list cannot follow the engine: " + why);
}

// Channels whose engine channel is not the bridge's own carry no position to keep.
template <class Channel>
void renumber(Channel* channel, int position) {
    if (auto* engineChannel = dynamic_cast<ThunkEngineChild*>(channel->getEngineChannel()))
        engineChannel->setIndex(position);
}

}  // namespace

// Finishing an open re-index first brings channels still waiting in previous back into live, so
// the loop deletes them too.
template <class List, class Channel>
ThunkChannelList<List, Channel>::~ThunkChannelList() {
    endReindex();
    for (Channel* channel : live) delete channel;
}

// The list takes ownership: the channel is deleted by remove or by the destructor.
template <class List, class Channel>
void ThunkChannelList<List, Channel>::append(Channel* channel) {
    live.push_back(channel);
}

template <class List, class Channel>
void ThunkChannelList<List, Channel>::remove(int position) {
    if (position < 0 || position >= getNumberOfChannels())
        badReindex("there is no channel at position " + std::to_string(position) + " to remove.");
    Channel* removed = live[static_cast<std::size_t>(position)];
    live.erase(live.begin() + position);
    // Later channels slide down by one: removing position 1 from A, B, C gives C index 1. The
    // deletion comes last, when the list no longer holds the pointer.
    for (int i = position; i < getNumberOfChannels(); ++i)
        renumber(live[static_cast<std::size_t>(i)], i);
    delete removed;
}

template <class List, class Channel>
void ThunkChannelList<List, Channel>::beginReindex() {
    endReindex();
    previous = std::move(live);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    live.clear();
    cursor = 0;
    reindexing = true;
}

template <class List, class Channel>
void ThunkChannelList<List, Channel>::move(int oldPosition, int newPosition) {
    if (!reindexing) badReindex("a channel moved outside a re-index.");
    // A null slot marks a channel that already has its new place.
    if (oldPosition < 0 || oldPosition >= static_cast<int>(previous.size()) ||
        !previous[static_cast<std::size_t>(oldPosition)])
        badReindex("no channel left at position " + std::to_string(oldPosition) + " to move.");
    // Unmoved channels ahead of newPosition go in first. For A, B, C with moves 2 to 0 and 0 to 2,
    // C is placed, then B is filled in at 1, then A follows. Moves should come in rising
    // newPosition, because cursor never goes back.
    fillTo(newPosition);
    Channel* moved = previous[static_cast<std::size_t>(oldPosition)];
    previous[static_cast<std::size_t>(oldPosition)] = nullptr;
    ++cursor;
    live.push_back(moved);
    renumber(moved, newPosition);
}

template <class List, class Channel>
void ThunkChannelList<List, Channel>::endReindex() {
    if (!reindexing) return;
    fillTo(static_cast<int>(previous.size()));
    // Channels a faulty batch skipped over are kept rather than lost.
    for (Channel* left : previous)
        if (left) live.push_back(left);
    previous.clear();
    reindexing = false;
    // fillTo places channels without numbering them, so all indexes are set once the order is
    // final.
    for (int i = 0; i < getNumberOfChannels(); ++i) renumber(live[static_cast<std::size_t>(i)], i);
}

// The channels that keep their positions, up to position.
template <class List, class Channel>
void ThunkChannelList<List, Channel>::fillTo(int position) {
    for (; cursor < position && cursor < static_cast<int>(previous.size()); ++cursor) {
        // A reference to the slot, so that setting it to null below marks the channel as placed.
        Channel*& kept = previous[static_cast<std::size_t>(cursor)];
        if (!kept) continue;
        live.push_back(kept);
        kept = nullptr;
    }
}

// The member templates are defined in this source file, so a list of another channel type needs
// its own instantiation here to link.
template class ThunkChannelList<daqkit::IAIChannelList, daqkit::IAIChannel>;
template class ThunkChannelList<daqkit::IAOChannelList, daqkit::IAOChannel>;

}  // namespace daqkitthunk
