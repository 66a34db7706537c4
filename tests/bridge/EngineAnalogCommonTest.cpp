// What the analog input and analog output wrappers share, over real engine objects of both
// kinds: the channel list through the engine's ChildChange batches, the answers of the engine's
// buffer exchange, and event reports from a worker thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <thread>

#include "EngineObjectFixture.h"

namespace {

using bridgetest::engineCode;
using daqengine::AcqObject;
using daqengine::EventKind;
using daqengine::ObjectKind;

// The typed tests see the difference between input and output only through such a struct: the
// wrapper class, the engine's object kind and what an object needs before it can run.
struct InputKind {
    using Thunk = daqkitthunk::ThunkEngineAnalogInput;
    static constexpr ObjectKind kind = ObjectKind::AnalogInput;
    // With an infinite count there is no number of samples at which the run would end by itself.
    static void prepareRun(AcqObject& object) {
        object.properties()
            .property(u"SamplesPerTrigger")
            ->store(CComVariant(std::numeric_limits<double>::infinity()));
    }
};

struct OutputKind {
    using Thunk = daqkitthunk::ThunkEngineAnalogOutput;
    static constexpr ObjectKind kind = ObjectKind::AnalogOutput;
    // 16 scans: four buffers' worth.
    static void prepareRun(AcqObject& object) {
        // 16 scans of 2 channels make 32 values, so the last argument of queue() has to agree with
        // the two channels that startRun() adds.
        std::vector<double> data(32);
        std::iota(data.begin(), data.end(), 0.0);
        object.output().queue(data.data(), 16, 2);
    }
};

template <class Kind>
class AnalogThunk : public bridgetest::EngineObjectFixture<typename Kind::Thunk, Kind::kind> {
  protected:
    // Two channels, two buffers of 4 scans; a Manual trigger that is not given.
    void startRun() {
        // The base class depends on Kind, so its members are found only through this->, here and
        // in the typed tests.
        this->addChannels({0, 1});
        this->store(u"BufferingConfig", daqengine::doublesVariant({4, 2}));
        this->store(u"TriggerType", 1);
        // Comes before start() so that an output already has its data queued when the run begins.
        Kind::prepareRun(*this->object);
        this->object->start();
    }
};

using Kinds = ::testing::Types<InputKind, OutputKind>;
TYPED_TEST_SUITE(AnalogThunk, Kinds);

// Reorders and deletions name current positions, not channel ids. After {3, 0, 1, 2} the ids stand
// in that same order, so deleting position 1 removes id 0 and leaves 3, 1, 2. Deleting positions 0
// and 2 then leaves id 1; with 7 and 8 added, the order {2, 0, 1} turns 1, 7, 8 into 8, 1, 7.
TYPED_TEST(AnalogThunk, ChannelListFollowsWholeChildChangeBatches) {
    this->addChannels({0, 1, 2, 3});
    this->expectListFollowsEngine();
    this->object->reorderChildren({3, 0, 1, 2});
    EXPECT_EQ(this->listedOrder(), (std::vector<int>{3, 0, 1, 2}));
    this->expectListFollowsEngine();
    this->object->deleteChildren({1});
    EXPECT_EQ(this->listedOrder(), (std::vector<int>{3, 1, 2}));
    this->expectListFollowsEngine();
    this->object->deleteChildren({0, 2});
    EXPECT_EQ(this->listedOrder(), (std::vector<int>{1}));
    this->addChannels({7, 8});
    this->object->reorderChildren({2, 0, 1});
    EXPECT_EQ(this->listedOrder(), (std::vector<int>{8, 1, 7}));
    this->expectListFollowsEngine();
    EXPECT_EQ(this->thunk.getChannel(2), this->thunk.getChannelList().getChannels()[2]);
}

TYPED_TEST(AnalogThunk, ChannelListFollowsEveryReorderOfFourChannels) {
    this->addChannels({10, 11, 12, 13});
    std::vector<int> wanted{10, 11, 12, 13};
    int permutations = 0;
    // The engine is not set back between rounds: each reorder starts from the order the last one
    // left.
    do {
        // order[i]: the current position of the channel that is to come i-th.
        const auto before = this->engineOrder();
        // For example, going from 10, 11, 12, 13 to 10, 11, 13, 12 takes the order {0, 1, 3, 2}.
        std::vector<std::size_t> order;
        for (int id : wanted)
            order.push_back(static_cast<std::size_t>(std::find(before.begin(), before.end(), id) -
                                                     before.begin()));
        this->object->reorderChildren(order);
        EXPECT_EQ(this->engineOrder(), wanted);
        this->expectListFollowsEngine();
        ++permutations;
    } while (std::next_permutation(wanted.begin(), wanted.end()));
    // 4! = 24. The count is complete only because wanted starts out sorted; next_permutation stops
    // at the last order and does not go back for earlier ones.
    EXPECT_EQ(permutations, 24);
}

TYPED_TEST(AnalogThunk, BufferExchangeAnswersBecomeTheKitsEngineErrors) {
    std::string message;
    EXPECT_EQ(engineCode([&] { this->thunk.getBuffer(); }, &message), 4);
    EXPECT_EQ(message, "No acquisition in progress.");
    this->startRun();
    EXPECT_EQ(this->thunk.getBufferSize(), 4);
    // Both buffers are held at once, which uses up the two that startRun() configured, so the
    // third request must fail with code 5.
    tagBUFFER* first = this->thunk.getBuffer();
    tagBUFFER* second = this->thunk.getBuffer();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(engineCode([&] { this->thunk.getBuffer(); }, &message), 5);
    EXPECT_EQ(message, "No buffers available.");
    // A full buffer: 4 scans of 2 channels are 8 points.
    first->ValidPoints = 8;
    EXPECT_NO_THROW(this->thunk.putBuffer(first));
    // A buffer the engine never handed out; it is refused with the same code as a null pointer.
    tagBUFFER foreign{};
    EXPECT_EQ(engineCode([&] { this->thunk.putBuffer(&foreign); }, &message), 7);
    EXPECT_EQ(message, "Error putting buffer to engine");
    EXPECT_EQ(engineCode([&] { this->thunk.putBuffer(nullptr); }), 7);
    this->object->stop();
    // After the stop the answer is again that of an idle object, although the second buffer was
    // never put back.
    EXPECT_EQ(engineCode([&] { this->thunk.getBuffer(); }), 4);
}

TYPED_TEST(AnalogThunk, AnyOtherEngineAnswerIsAnUnknownEngineError) {
    auto digital = AcqObject::create(ObjectKind::DigitalIO);
    {
        // The wrapper is put over a digital object, whose answer to a buffer request is neither of
        // the two known ones. The inner scope destroys the wrapper before the object is closed.
        typename TypeParam::Thunk other(digital, &digital->children(), digital->hardwareInfo());
        std::string message;
        EXPECT_EQ(engineCode([&] { other.getBuffer(); }, &message), 6);
        EXPECT_EQ(message, "Unknown engine error.");
    }
    digital->close();
}

// The engine logs a device's trigger only while it does not count triggers itself, which an
// output object does once it has run; and a device's error stops the run at hand a little later,
// so the error comes last.
TYPED_TEST(AnalogThunk, ReportsFromAWorkerThreadReachTheEventLog) {
    struct Expected {
        EventKind kind;
        std::int64_t sample;
        std::string message;
    };
    const auto expectEvents = [&](const std::vector<Expected>& expected) {
        const auto events = this->object->events();
        // Ends only this lambda when the counts differ, which keeps the loop from indexing past
        // the end of expected.
        ASSERT_EQ(events.size(), expected.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, expected[i].kind) << i;
            EXPECT_EQ(events[i].sample, expected[i].sample) << i;
            EXPECT_EQ(events[i].message, expected[i].message) << i;
        }
    };
    // Joined before the log is read, so all three reports have been made by then. The warning
    // carries no sample and is logged with -1; its umlaut must come back unchanged.
    std::thread([&] {
        this->thunk.reportTrigger(3);
        this->thunk.reportMessageEvent(4, "No engine buffer was free.");
        this->thunk.reportWarning("Übersteuerung");
    }).join();
    expectEvents({{EventKind::Trigger, 3, ""},
                  {EventKind::Message, 4, "No engine buffer was free."},
                  {EventKind::Warning, -1, "Übersteuerung"}});

    // The new run begins with a fresh log: the three earlier events are not among those expected
    // below.
    this->startRun();
    std::thread([&] {
        this->thunk.reportStop(8);
        this->thunk.reportError(9, "The device stopped.");
    }).join();
    EXPECT_FALSE(this->object->running());
    expectEvents({{EventKind::Start, 0, ""},
                  {EventKind::Stop, 8, ""},
                  {EventKind::Error, 9, "The device stopped."}});
}

}  // namespace
