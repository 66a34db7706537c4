// The adaptor's channel objects of one analog engine object, in engine channel order, kept in
// step with the engine's ChildChange batches by the device object: appends, removals, and the
// re-index that rebuilds the order from the moves the engine reports. The list owns the channel
// objects and deletes them when they leave it or when it goes.
//
// A re-index report that does not fit (a position outside the old order, or a channel already
// moved in this batch) is refused with an AdaptorException and changes nothing; whatever the
// reports, the end of the batch leaves every channel in the list exactly once, numbered by its
// position.
//
// Threads: changed on the engine's thread only; readers on other threads must not overlap a
// change (see IAIChannelList).
#pragma once

#include <vector>

namespace daqkitthunk {

template <class List, class Channel>
class ThunkChannelList : public List {
  public:
    ThunkChannelList() = default;
    ThunkChannelList(const ThunkChannelList&) = delete;
    ThunkChannelList& operator=(const ThunkChannelList&) = delete;
    ~ThunkChannelList() override;

    const std::vector<Channel*>& getChannels() override { return live; }
    int getNumberOfChannels() override { return static_cast<int>(live.size()); }

    // Takes ownership of channel and puts it last.
    void append(Channel* channel);
    // Deletes the channel at position; those after it move up one.
    void remove(int position);
    void beginReindex();
    // The channel at oldPosition of the order before the batch goes to newPosition.
    void move(int oldPosition, int newPosition);
    void endReindex();

  private:
    void fillTo(int position);

    std::vector<Channel*> live;
    // The order before the re-index; an entry is emptied once its channel is back in live.
    std::vector<Channel*> previous;
    int cursor = 0;
    bool reindexing = false;
};

}  // namespace daqkitthunk
