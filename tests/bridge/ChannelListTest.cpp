// The channel list's maintenance on its own: removal and the re-index from reported moves, and
// what a report that does not fit the old order does (refused, nothing lost or doubled).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/ChannelReorder.h"
#include "bridge/ThunkAIChannelList.h"
#include "bridge/ThunkEngineAIChannel.h"
#include "kit/AdaptorException.h"

namespace {

using daqkitthunk::ThunkEngineChild;

// A channel named by a letter that counts its deletions.
class NamedChannel : public daqkit::IAIChannel {
  public:
    // The position becomes the index of the engine channel, which indices() reads back later. The
    // vector is held by reference and must outlive the channel, whose destructor writes to it.
    NamedChannel(char letter, int position, std::vector<char>& deleted)
        : IAIChannel(new daqkitthunk::ThunkEngineAIChannel(position, 1, nullptr, nullptr)),
          name(letter),
          deletions(deleted) {}
    ~NamedChannel() override { deletions.push_back(name); }
    daqkit::Range setInputRange(const daqkit::Range& requested) override { return requested; }

    char name;

  private:
    std::vector<char>& deletions;
};

class ChannelList : public ::testing::Test {
  protected:
    void fill(const std::string& letters) {
        // The count before the append is the new channel's position, so "ABC" gets the indices 0,
        // 1 and 2.
        for (char letter : letters)
            list.append(new NamedChannel(letter, list.getNumberOfChannels(), deleted));
    }
    std::string names() {
        std::string out;
        for (auto* channel : list.getChannels()) out += static_cast<NamedChannel*>(channel)->name;
        return out;
    }
    std::vector<int> indices() {
        std::vector<int> out;
        for (auto* channel : list.getChannels())
            out.push_back(dynamic_cast<ThunkEngineChild*>(channel->getEngineChannel())->getIndex());
        return out;
    }
    // The numbering without gaps that indices() has to equal after any change to the list: 0 up to
    // the count less one.
    std::vector<int> positions() {
        std::vector<int> out(static_cast<std::size_t>(list.getNumberOfChannels()));
        std::iota(out.begin(), out.end(), 0);
        return out;
    }

    // Must stay declared before the list: members are destroyed in reverse order, and the dying
    // channels still write their letters here.
    std::vector<char> deleted;
    daqkitthunk::ThunkAIChannelList list;
};

TEST_F(ChannelList, RemovingRenumbersTheChannelsAfterIt) {
    fill("ABC");
    list.remove(1);
    EXPECT_EQ(names(), "AC");
    // C had index 2 and must now have 1, its new position.
    EXPECT_EQ(indices(), positions());
    EXPECT_EQ(deleted, std::vector<char>{'B'});
    // Two channels are left, so 2 is the first position past the end. A refused removal must leave
    // the list as it was.
    EXPECT_THROW(list.remove(2), daqkit::AdaptorException);
    EXPECT_THROW(list.remove(-1), daqkit::AdaptorException);
    EXPECT_EQ(names(), "AC");
}

TEST_F(ChannelList, ReindexRebuildsTheOrderFromTheReportedMoves) {
    struct Case {
        std::vector<std::pair<int, int>> moves;
        std::string order;
    };
    // A move is {old position, new position}. In the fifth case B goes to 0, D to 1 and A to 3; C
    // is not mentioned and keeps position 2, which gives "BDCA".
    const Case cases[] = {
        {{{3, 0}, {0, 1}, {1, 2}, {2, 3}}, "DABC"},
        {{{1, 0}, {0, 1}}, "BACD"},
        {{{2, 1}, {1, 2}}, "ACBD"},
        {{{3, 0}, {0, 3}}, "DBCA"},
        {{{1, 0}, {3, 1}, {0, 3}}, "BDCA"},
        {{}, "ABCD"},
    };
    for (const auto& c : cases) {
        // Declared ahead of the list for the same reason as in the fixture. A fresh pair for each
        // case keeps one order from influencing the next.
        std::vector<char> gone;
        daqkitthunk::ThunkAIChannelList fresh;
        for (char letter : std::string("ABCD"))
            fresh.append(new NamedChannel(letter, fresh.getNumberOfChannels(), gone));
        fresh.beginReindex();
        for (const auto& [from, to] : c.moves) fresh.move(from, to);
        fresh.endReindex();
        std::string order;
        std::vector<int> numbers;
        for (auto* channel : fresh.getChannels()) {
            order += static_cast<NamedChannel*>(channel)->name;
            numbers.push_back(
                dynamic_cast<ThunkEngineChild*>(channel->getEngineChannel())->getIndex());
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
        // Looked at while the list still lives, so a letter here would mean that the re-index
        // itself deleted a channel.
        EXPECT_TRUE(gone.empty());
    }
}

TEST_F(ChannelList, MovesThatDoNotFitAreRefusedAndNothingIsLostOrDoubled) {
    fill("ABCD");
    EXPECT_THROW(list.move(0, 1), daqkit::AdaptorException);  // no re-index begun
    list.beginReindex();
    list.move(3, 0);
    EXPECT_THROW(list.move(3, 1), daqkit::AdaptorException);  // D has moved already
    EXPECT_THROW(list.move(4, 1), daqkit::AdaptorException);
    EXPECT_THROW(list.move(-1, 1), daqkit::AdaptorException);
    list.endReindex();  // A's move was never reported
    // D was moved to 0 and A, which stood there, has no new place. The test does not fix the order
    // that results; it sorts the letters to ask only that each is there once, with the indices
    // matching the positions.
    std::string order = names();
    EXPECT_EQ(order.size(), 4u);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, "ABCD");
    EXPECT_EQ(indices(), positions());
    EXPECT_TRUE(deleted.empty());
}

TEST_F(ChannelList, EveryChannelIsDeletedOnceWhenTheListGoesMidReindex) {
    {
        // The list dies with C moved and A and B not yet, so channels in both states have to be
        // deleted, and none twice. The letters are sorted afterwards because the order of deletion
        // does not matter.
        daqkitthunk::ThunkAIChannelList doomed;
        for (char letter : std::string("ABC"))
            doomed.append(new NamedChannel(letter, doomed.getNumberOfChannels(), deleted));
        doomed.beginReindex();
        doomed.move(2, 0);
    }
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<char>{'A', 'B', 'C'}));
}

TEST_F(ChannelList, AnEndWithoutABeginChangesNothing) {
    fill("AB");
    // An end with no begin must not be taken for a re-index that reported no channels and so empty
    // the list.
    list.endReindex();
    EXPECT_EQ(names(), "AB");
}

// Whatever the adaptor throws about one re-indexed channel stays in the bridge: the engine's
// move has been made, and the next channel of the batch must still be told.
TEST(ChannelReorder, NoExceptionOfTheAdaptorLeaves) {
    struct Subsystem {
        void reorderChannel(int oldIndex, int newIndex, int hwChannel) {
            told.push_back({oldIndex, newIndex, hwChannel});
            if (hwChannel == 1) throw daqkit::AdaptorException("daq:test", "refused");
            if (hwChannel == 2) throw std::runtime_error("broken");
            if (hwChannel == 3) throw 42;
        }
        std::vector<std::vector<int>> told;
    } subsystem;
    for (int hw = 0; hw < 4; ++hw) daqkitthunk::tellReorder(subsystem, hw, 3 - hw, hw);
    EXPECT_EQ(subsystem.told,
              (std::vector<std::vector<int>>{{0, 3, 0}, {1, 2, 1}, {2, 1, 2}, {3, 0, 3}}));
}

}  // namespace
