/*
 * Checks what the engine tells a device when channels are added, deleted or reordered, and that
 * the device can keep its own list in step from those calls alone. The rig's device logs each
 * ChildChange call; the tests compare the logged types and records with the engine's, or replay
 * the log through a mirror list and compare the result. Call types combine a kind (1 add, 2
 * re-index, 3 delete) with a start flag 0x100 and an end flag 0x200. Record pointers serve as
 * channel identity throughout, and a replay needs the log from the first add onwards.
 */
#include <gtest/gtest.h>

#include "TestRig.h"
#include "com/TaskMem.h"
#include "engine/AnalogInput.h"
#include "engine/EngineError.h"

namespace {

using daqengine::AnalogInput;
using daqengine::EngineError;
using enginetest::DeviceCall;
using enginetest::TestRig;

// Replays ChildChange calls the way an adaptor's channel list follows them: adds append at
// Index - 1, deletes remove position Index - 1, and a re-index rebuilds the list from the
// engine's records as they stood at its start, with the moved children reported in
// increasing order of their new position.
class ChannelListMirror {
  public:
    // Calls must be replayed from an empty list, in the order they were made. A failed ASSERT ends
    // the replay at that call, and the list then stays as it was.
    void replay(const std::vector<DeviceCall>& calls) {
        for (const auto& call : calls) {
            if (call.name != "ChildChange") continue;
            // The mask strips the start and end flags, so the first and last add of a batch count
            // as adds too. Deletes are compared with the whole type instead, because their flagged
            // calls only bracket the batch and remove no channel.
            const ULONG kind = call.type & CHILD_CHANGE_KIND_MASK;
            if (kind == ADD_CHILD) {
                ASSERT_EQ(static_cast<std::size_t>(call.index), list_.size() + 1);
                list_.push_back(call.record);
            } else if (kind == DELETE_CHILD && call.type == DELETE_CHILD) {
                ASSERT_LE(call.index, static_cast<LONG>(list_.size()));
                ASSERT_EQ(list_[static_cast<std::size_t>(call.index - 1)], call.record)
                    << "the reported position holds another channel";
                // Later positions move down by one, so the index of each further delete has to fit
                // the list as it is after this one.
                list_.erase(list_.begin() + (call.index - 1));
            } else if (kind == REINDEX_CHILD) {
                reindex(call);
            }
        }
    }
    const std::vector<tagNESTABLEPROP*>& list() const { return list_; }

  private:
    // Throughout the rebuild cursor_ equals the length of list_. For the order {0, 3, 2, 1} of
    // channels 10 to 13, the move to position 2 first copies 10 and then places 13; the move to
    // position 4 copies the unmoved 12 and then places 11.
    void reindex(const DeviceCall& call) {
        if (call.type & START_CHANGE) {
            snapshot_ = call.snapshot;
            previous_ = list_;
            list_.clear();
            cursor_ = 0;
        } else if (call.type & END_CHANGE) {
            while (cursor_ < previous_.size()) list_.push_back(previous_[cursor_++]);
        } else {
            // The old position comes from the engine's records at the start of the re-index, since
            // the channel's index already names its new place.
            const auto old = static_cast<std::size_t>(
                std::find(snapshot_.begin(), snapshot_.end(), call.record) - snapshot_.begin());
            // Channels that were not reported have kept their place, so the gap before this
            // position is filled from the previous list. This works only when moves arrive in
            // increasing order.
            const auto now = static_cast<std::size_t>(call.index - 1);
            while (cursor_ < now) list_.push_back(previous_[cursor_++]);
            list_.push_back(previous_[old]);
            // The channel that used to sit at this position has itself moved and is reported on
            // its own, so it is stepped over.
            ++cursor_;
        }
    }

    std::vector<tagNESTABLEPROP*> list_;
    std::vector<tagNESTABLEPROP*> snapshot_;
    std::vector<tagNESTABLEPROP*> previous_;
    // Next position of previous_ that is still to be copied or replaced.
    std::size_t cursor_ = 0;
};

class ChildChangeTest : public ::testing::Test {
  protected:
    TestRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};
    IAcqChildContainer& children() { return ai.engineObject().children(); }

    // Returns the engine's own record pointers, not copies. The container counts children from 0,
    // while Index in the records and in the calls counts from 1.
    std::vector<tagNESTABLEPROP*> records() {
        std::vector<tagNESTABLEPROP*> list;
        for (std::size_t i = 0; i < ai.childCount(); ++i) {
            tagNESTABLEPROP* record = nullptr;
            children().GetChildRecord(static_cast<LONG>(i), &record);
            list.push_back(record);
        }
        return list;
    }
    std::vector<LONG> hwChannels() {
        std::vector<LONG> ids;
        for (auto* record : records()) ids.push_back(record->HwChan);
        return ids;
    }
    // Types with their flags, in call order, since the log was last cleared.
    std::vector<ULONG> changeTypes() {
        std::vector<ULONG> types;
        for (const auto& call : rig.device().calls("ChildChange")) types.push_back(call.type);
        return types;
    }
};

TEST_F(ChildChangeTest, AddsAnnounceEachChildWithTheBatchFlags) {
    ai.addChannels({4, 5, 6});
    // The first add of a batch carries the start flag and the last the end flag; there are no
    // separate bracket calls as there are for deletes and re-indexes.
    EXPECT_EQ(changeTypes(), (std::vector<ULONG>{0x101, 0x001, 0x201}));
    const auto calls = rig.device().calls("ChildChange");
    const auto list = records();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].record, list[i]) << "the engine's own record";
        EXPECT_EQ(calls[i].index, static_cast<LONG>(i + 1));
        EXPECT_EQ(calls[i].hwChan, static_cast<LONG>(4 + i));
        EXPECT_EQ(list[i]->Type, NPAICHANNEL);
    }
    rig.device().clearCalls();
    ai.addChannels({7});
    // A batch of one is first and last at once, so both flags are set: 0x100 + 0x200 + 1.
    EXPECT_EQ(changeTypes(), (std::vector<ULONG>{0x301}));
    EXPECT_EQ(records()[0], list[0]) << "records stay put while their channel lives";
}

TEST_F(ChildChangeTest, DeletionsInTheReportedOrderRemoveTheRightChannels) {
    ai.addChannels({0, 1, 2, 3, 4});
    ai.deleteChildren({1, 3});
    EXPECT_EQ(hwChannels(), (std::vector<LONG>{0, 2, 4}));
    const auto types = changeTypes();
    // The first five calls are the adds. The two deletes then sit between a start call and an end
    // call of their own.
    EXPECT_EQ(std::vector<ULONG>(types.begin() + 5, types.end()),
              (std::vector<ULONG>{0x103, 0x003, 0x003, 0x203}));
    ChannelListMirror mirror;
    mirror.replay(rig.device().calls());
    EXPECT_EQ(mirror.list(), records());
}

// The parameter lists old positions in their new order: {3, 0, 1, 2} puts the last channel first.
class ReindexTest : public ChildChangeTest,
                    public ::testing::WithParamInterface<std::vector<std::size_t>> {};

TEST_P(ReindexTest, DeviceFollowsTheReportedMoves) {
    ai.addChannels({10, 11, 12, 13});
    const auto before = records();
    const auto& order = GetParam();
    ai.reorderChildren(order);
    const auto after = records();
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(after[i], before[order[i]]);
        EXPECT_EQ(after[i]->Index, static_cast<LONG>(i + 1));
    }
    ChannelListMirror mirror;
    mirror.replay(rig.device().calls());
    EXPECT_EQ(mirror.list(), after);
    // Indexes start at 1, so 0 lies below any valid first move.
    LONG previous = 0;
    for (const auto& call : rig.device().calls("ChildChange")) {
        // Flagged calls only open and close the re-index, so they take no part in the order check.
        if (call.type != REINDEX_CHILD) continue;
        EXPECT_GT(call.index, previous) << "moves come in increasing order of position";
        previous = call.index;
    }
}

// Covers a rotation, a swap at the front with an unmoved tail, a full reversal, no change at all,
// and a swap around an unmoved channel. The unmoved ones test the gap and tail filling of the
// mirror.
INSTANTIATE_TEST_SUITE_P(Orders, ReindexTest,
                         ::testing::Values(std::vector<std::size_t>{3, 0, 1, 2},
                                           std::vector<std::size_t>{1, 0, 2, 3},
                                           std::vector<std::size_t>{3, 2, 1, 0},
                                           std::vector<std::size_t>{0, 1, 2, 3},
                                           std::vector<std::size_t>{0, 3, 2, 1}));

TEST_F(ChildChangeTest, ReindexOnlyReportsMovedChannels) {
    ai.addChannels({10, 11, 12});
    rig.device().clearCalls();
    ai.reorderChildren({2, 1, 0});
    // Channel 11 stays in the middle, so only two moves are reported between the start and end
    // calls.
    EXPECT_EQ(changeTypes(), (std::vector<ULONG>{0x102, 0x002, 0x002, 0x202}));
    // An order must name each position exactly once; a repeated one and a missing one are both
    // refused.
    EXPECT_THROW(ai.reorderChildren({0, 0, 1}), EngineError);
    EXPECT_THROW(ai.reorderChildren({0, 1}), EngineError);
}

TEST_F(ChildChangeTest, RefusedAddUndoesTheWholeBatch) {
    ai.addChannels({0});
    rig.device().script.refuseChildChangeAt = 3;  // the third channel of the next batch
    rig.device().clearCalls();
    try {
        ai.addChannels({1, 2, 3, 4});
        FAIL() << "the add was refused";
    } catch (const EngineError& e) {
        // The device's own error text has to reach the caller.
        EXPECT_STREQ(e.what(), "The test device refuses this channel change.");
    }
    EXPECT_EQ(hwChannels(), (std::vector<LONG>{0}));
    // The two accepted channels are deleted again, highest position first.
    EXPECT_EQ(changeTypes(), (std::vector<ULONG>{0x101, 0x001, 0x001, 0x103, 0x003, 0x003, 0x203}));
    // Entries 0 to 2 are the adds, the third of them refused, and entry 3 opens the deletion. The
    // refused channel is not deleted, and channel 4 was never announced.
    const auto calls = rig.device().calls("ChildChange");
    EXPECT_EQ(calls[4].record, calls[1].record);
    EXPECT_EQ(calls[5].record, calls[0].record);
}

TEST_F(ChildChangeTest, RefusedReindexRestoresTheOrder) {
    ai.addChannels({0, 1, 2});
    const auto before = records();
    rig.device().script.refuseChildChangeAt = 4;  // the first move of the re-index
    EXPECT_THROW(ai.reorderChildren({2, 0, 1}), EngineError);
    EXPECT_EQ(records(), before);
    // In the requested order this channel would have had Index 2, so the numbering has to be
    // restored along with the order.
    EXPECT_EQ(before[0]->Index, 1);
}

TEST_F(ChildChangeTest, ChildStructIsACopyTheCallerFrees) {
    ai.addChannels({9});
    ai.setChild(0, "ChannelName", "Load");
    tagNESTABLEPROP* copy = nullptr;
    ASSERT_EQ(children().GetChildStruct(0, &copy), S_OK);
    EXPECT_NE(copy, records()[0]);
    EXPECT_EQ(copy->HwChan, 9);
    EXPECT_EQ(copy->Index, 1);
    EXPECT_EQ(CComBSTR(copy->Name).narrow(), "Load");
    // The name must be a separate string, because the caller frees it on its own.
    EXPECT_NE(copy->Name, records()[0]->Name);
    // The string goes first, since the pointer to it lives in the struct that is freed next.
    SysFreeString(copy->Name);
    CoTaskMemFree(copy);
    EXPECT_EQ(children().GetChildStruct(1, &copy), E_INVALIDARG);
}

TEST_F(ChildChangeTest, DeviceCanDeleteAllChildren) {
    ai.addChannels({0, 1, 2});
    ASSERT_EQ(children().DeleteAllChildren(), S_OK);
    EXPECT_EQ(ai.childCount(), 0u);
    // The deletion came in through the container, yet the device is still told of each channel;
    // otherwise the mirror would keep them.
    ChannelListMirror mirror;
    mirror.replay(rig.device().calls());
    EXPECT_TRUE(mirror.list().empty());
}

TEST_F(ChildChangeTest, ChildrenAnswerTheirMembersAndRecords) {
    ai.addChannels({6});
    CComPtr<IAcqChild> child;
    ASSERT_EQ(children().GetChildInterface(0, IID_IAcqChild, reinterpret_cast<void**>(&child)),
              S_OK);
    CComVariant hw;
    // Member names match without regard to case.
    child->get_MemberValue(CComBSTR(u"hwchannel"), &hw);
    EXPECT_EQ(hw.lVal, 6);
    CComVariant range = daqengine::Value{-1, 1}.toVariant();
    EXPECT_EQ(child->put_MemberValue(CComBSTR(u"inputrange"), &range), S_OK);
    EXPECT_EQ(ai.getChild(0, "InputRange"), (daqengine::Value{-1, 1}));
    CComPtr<IPropContainer> asContainer;
    EXPECT_EQ(child.QueryInterface(&asContainer), S_OK);
    LONG index = -1;
    // The child's container view is enough to find its position, counted from 0.
    EXPECT_EQ(children().GetChildIndex(asContainer, &index), S_OK);
    EXPECT_EQ(index, 0);
    CComPtr<IPropContainer> device;
    children().GetMemberInterface(nullptr, IID_IPropContainer, reinterpret_cast<void**>(&device));
    CComVariant rate;
    EXPECT_EQ(device->get_MemberValue(CComBSTR(u"SampleRate"), &rate), S_OK)
        << "a null name gives the device's own container";
}

TEST_F(ChildChangeTest, ChannelsCannotChangeWhileRunning) {
    ai.addChannels({0});
    // An endless run cannot finish by itself before the refusals are checked.
    ai.set("SamplesPerTrigger", std::numeric_limits<double>::infinity());
    ai.start();
    EXPECT_THROW(ai.addChannels({1}), EngineError);
    EXPECT_THROW(ai.deleteChildren({0}), EngineError);
    ai.stop();
    // The run is over here, so what is refused is the position: there is only one channel.
    EXPECT_THROW(ai.deleteChildren({4}), EngineError);
}

}  // namespace
