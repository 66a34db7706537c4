// The event log keeps each message and warning text once, counting its repeats, and every
// other event as it comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventLog.h"

namespace {

using daqengine::EngineEvent;
using daqengine::EventKind;
using daqengine::EventLog;

// One call to record, in the order the test makes it.
struct Posted {
    EventKind kind;
    std::int64_t sample;
    const char* message;
};

// One entry expected in the log. For a folded text, sample is that of its first posting and count
// includes that first one.
struct Kept {
    EventKind kind;
    std::int64_t sample;
    std::string message;
    std::uint64_t count;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct LogCase {
    const char* name;
    std::vector<Posted> posted;
    std::vector<Kept> kept;
};

class EventLogTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(EventLogTest, KeepsEachRepeatedTextOnceWithItsCount) {
    EventLog log;
    // Counts the calls that record answers with true. Folding three equal messages into one entry
    // must give one true and two false.
    std::size_t added = 0;
    for (const Posted& event : GetParam().posted)
        if (log.record(event.kind, event.sample, event.message)) ++added;

    const std::vector<EngineEvent> entries = log.entries();
    EXPECT_EQ(added, entries.size()) << "record answers only what it adds";
    // Stops the test when the sizes differ, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(entries.size(), GetParam().kept.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const Kept& kept = GetParam().kept[i];
        EXPECT_EQ(entries[i].kind, kept.kind);
        EXPECT_EQ(entries[i].sample, kept.sample) << "the first time's sample";
        EXPECT_EQ(entries[i].message, kept.message);
        EXPECT_EQ(entries[i].count, kept.count);
    }
}

constexpr auto Message = EventKind::Message;
constexpr auto Warning = EventKind::Warning;
constexpr auto Error = EventKind::Error;
constexpr auto Trigger = EventKind::Trigger;
const char* const noBuffers = "No buffers available for data. Check BufferingConfig property.";

// The cases fix what counts as a repeat: the same kind and the same text, and only for messages
// and warnings. Repeats need not be neighbours: the message at sample 30 is folded into the one at
// 10 although a trigger and another message lie between. An entry keeps the place of its first
// posting.
INSTANTIATE_TEST_SUITE_P(
    Events, EventLogTest,
    ::testing::Values(
        LogCase{"OneMessageRepeated",
                {{Message, 10, noBuffers}, {Message, 20, noBuffers}, {Message, 30, noBuffers}},
                {{Message, 10, noBuffers, 3}}},
        LogCase{"RepeatsBetweenOtherEvents",
                {{Message, 10, noBuffers},
                 {Trigger, 15, ""},
                 {Message, 20, "other"},
                 {Message, 30, noBuffers},
                 {Warning, 40, "rate rounded"},
                 {Warning, 50, "rate rounded"}},
                {{Message, 10, noBuffers, 2},
                 {Trigger, 15, "", 1},
                 {Message, 20, "other", 1},
                 {Warning, 40, "rate rounded", 2}}},
        LogCase{"AWarningAndAMessageOfOneTextAreTwoProblems",
                {{Message, 1, "same text"}, {Warning, 2, "same text"}, {Message, 3, "same text"}},
                {{Message, 1, "same text", 2}, {Warning, 2, "same text", 1}}},
        LogCase{"TriggersAndErrorsAreNeverFolded",
                {{Trigger, 0, ""}, {Trigger, 100, ""}, {Error, 150, "lost"}, {Error, 160, "lost"}},
                {{Trigger, 0, "", 1},
                 {Trigger, 100, "", 1},
                 {Error, 150, "lost", 1},
                 {Error, 160, "lost", 1}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(EventLogRestart, ARestartedLogCountsAfresh) {
    EventLog log;
    log.record(Message, 1, noBuffers);
    log.record(Message, 2, noBuffers);
    // Restarting must forget the known texts as well as the entries. If the texts stayed, the next
    // message would be taken for a repeat and record would answer false.
    log.restart();
    ASSERT_TRUE(log.record(Message, 3, noBuffers)) << "the first of the new run is logged";
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    // Sample 3 with a count of 1 shows that neither the first sample nor the count of 2 was
    // carried over.
    EXPECT_EQ(entries[0].sample, 3);
    EXPECT_EQ(entries[0].count, 1u);
}

}  // namespace
