/*
 * Checks that constructing a StringTable registers its texts under a module address, that
 * LoadString finds them by module and id, and that they go when the object is destroyed. Tables
 * are locals, so tests can reuse moduleA one after another.
 */
#include "win32/StringTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace win32 {
namespace {

// Handles for modules that exist only in these tests.
const char moduleA = 0;
// Only the addresses serve as keys, so two objects with the same value still stand for two
// modules.
const char moduleB = 0;

TEST(StringTable, LooksUpByModuleAndId) {
    const StringTable a(&moduleA, {{100, u"ParallelAdaptor"}, {1006, u"Wrong subsystem."}});
    const StringTable b(&moduleB, {{100, u"Other module"}});
    EXPECT_EQ(LoadString(&moduleA, 100), u"ParallelAdaptor");
    EXPECT_EQ(LoadString(&moduleA, 1006), u"Wrong subsystem.");
    EXPECT_EQ(LoadString(&moduleB, 100), u"Other module");
    EXPECT_EQ(LoadString(&moduleB, 1006), u"");
    EXPECT_EQ(LoadString(nullptr, 100), u"");
}

TEST(StringTable, TextsAreKeptAsGiven) {
    const std::u16string withEscapes = u"PARALLEL: The specified device ID is invalid.%n";
    const std::u16string nonAscii = u"\u00b5s \u2264 10";
    const StringTable table(&moduleA, {{1000, withEscapes}, {0xFFFF, nonAscii}, {0, u""}});
    EXPECT_EQ(LoadString(&moduleA, 1000), withEscapes);
    EXPECT_EQ(LoadString(&moduleA, 0xFFFF), nonAscii);
    EXPECT_EQ(LoadString(&moduleA, 0), u"");
}

TEST(StringTable, TableGoesWithItsRegistration) {
    { const StringTable table(&moduleA, {{100, u"gone soon"}}); }
    EXPECT_EQ(LoadString(&moduleA, 100), u"");
    const StringTable again(&moduleA, {{100, u"registered again"}});
    EXPECT_EQ(LoadString(&moduleA, 100), u"registered again");
}

TEST(StringTable, BadRegistrationsAreRefusedAndLeaveTheRegisteredTableAlone) {
    EXPECT_THROW(StringTable(nullptr, {{1, u"x"}}), std::invalid_argument);
    EXPECT_THROW(StringTable(&moduleB, {{1, u"x"}, {1, u"y"}}), std::invalid_argument);
    // The constructor threw, so no destructor will clean up: an entry stored before the duplicate
    // was noticed would still be found here.
    EXPECT_EQ(LoadString(&moduleB, 1), u"");

    const StringTable first(&moduleA, {{1, u"first"}});
    // The arguments are fine by themselves; the refusal comes from moduleA already having a live
    // table.
    EXPECT_THROW(StringTable(&moduleA, {{1, u"second"}}), std::logic_error);
    EXPECT_EQ(LoadString(&moduleA, 1), u"first");
}

}  // namespace
}  // namespace win32
