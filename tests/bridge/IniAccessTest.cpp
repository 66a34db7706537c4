// The device info's INI accessors over the fixture file next to this test program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "bridge/ThunkDeviceInfo.h"
#include "kit/AdaptorException.h"

namespace {

using daqkitthunk::ThunkDeviceInfo;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The tests share one device whose name selects the section to read. The member is built before
// the constructor body runs, and setName then also sets the INI section, so lookups go to [Probe
// Board] until a test picks another one.
class IniAccessTest : public ::testing::Test {
  protected:
    IniAccessTest() { device.setName("Probe Board"); }
    ThunkDeviceInfo device{"Dev1", false};
};

TEST_F(IniAccessTest, SectionsAreFoundWhateverTheirCaseAndEvenWhenEmpty) {
    EXPECT_TRUE(device.hasIniSection());
    device.setIniSection("PROBE board");
    EXPECT_TRUE(device.hasIniSection());
    // A section without keys still counts as present, so hasIniSection cannot be decided by
    // whether any key is found.
    device.setIniSection("Empty Section");
    EXPECT_TRUE(device.hasIniSection());
    device.setIniSection("PCI-6999");
    EXPECT_FALSE(device.hasIniSection());
    // The key exists in [Probe Board], where it reads as 16, so getting the default shows that the
    // lookup stays within the chosen section.
    EXPECT_EQ(device.getIniInt("hex", -1), -1) << "keys of another section are not seen";
}

TEST_F(IniAccessTest, LogicalValues) {
    struct Case {
        const char* key;
        bool defaultValue;
        bool expected;
    };
    // Keys with a usable value are given the default opposite to the expected result, so a default
    // returned by mistake would fail. The empty and absent keys run with both defaults, because
    // they must return whichever one is passed.
    for (const Case c : {Case{"falseUpper", true, false},
                         {"falsehood", true, false},
                         {"zero", true, false},
                         {"zeros", true, false},
                         {"no", false, true},
                         {"yes", false, true},
                         {"empty", true, true},
                         {"empty", false, false},
                         {"absent", true, true},
                         {"absent", false, false}})
        EXPECT_EQ(device.getIniBool(c.key, c.defaultValue), c.expected) << c.key;
}

TEST_F(IniAccessTest, IntegersInDecimalHexadecimalAndOctal) {
    struct Case {
        const char* key;
        int expected;
    };
    // The default -1 marks a value that could not be used: text, a number too large for an int, an
    // empty value or a missing key. The valid negative is -42, so it cannot be mistaken for it.
    // The last two rows show that the case of a key does not matter.
    for (const Case c : {Case{"hex", 16},
                         {"octal", 8},
                         {"negative", -42},
                         {"leadingNumber", 12},
                         {"word", -1},
                         {"tooLarge", -1},
                         {"empty", -1},
                         {"absent", -1},
                         {"mixedcase", 7},
                         {"MIXEDCASE", 7}})
        EXPECT_EQ(device.getIniInt(c.key, -1), c.expected) << c.key;
    EXPECT_EQ(device.getIniInt(nullptr, -1), -1);
    EXPECT_EQ(device.getIniInt("", -1), -1);
}

TEST_F(IniAccessTest, FloatingValuesAndTexts) {
    EXPECT_EQ(device.getIniDouble("rate", 0.6), 1000.5);
    EXPECT_EQ(device.getIniDouble("negative", 0.6), -42.0);
    EXPECT_EQ(device.getIniDouble("rateWord", 0.6), 0.6) << "text where a number is wanted";
    EXPECT_EQ(device.getIniDouble("empty", 0.6), 0.6);
    EXPECT_EQ(device.getIniDouble("absent", 0.6), 0.6);
    EXPECT_EQ(device.getIniString("name", "x"), "PCI-6221 (OEM)");
    // A key with an empty value gives the default, just as a missing one does, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(device.getIniString("empty", "x"), "x");
    EXPECT_EQ(device.getIniString("absent", "x"), "x");
}

// Each element is read as a single value is: a comment after the list does no harm, and 0x and 0
// prefixes mean what they mean for getIniInt.
TEST_F(IniAccessTest, ListElementsAreReadAsSingleValuesAre) {
    struct Case {
        const char* key;
        std::vector<int> expected;
    };
    // This content differs from every list in the file that can be read, so finding it afterwards
    // means that the call left the list untouched.
    const std::vector<int> before{5, 6};
    for (const Case& c : {Case{"eights", {8, 8, 8}},
                          {"blanks", {8, 9, 10}},
                          {"commented", {8, 8, 8}},
                          {"negative", {-42}},
                          {"octal", {8}},
                          {"hexItem", {16, 2}},
                          {"absent", before},
                          {"empty", before}}) {
        std::vector<int> values = before;
        device.getIniIntList(c.key, values);
        EXPECT_EQ(values, c.expected) << c.key;
    }
    std::vector<double> rates{1.0};
    device.getIniDoubleList("rates", rates);
    EXPECT_EQ(rates, (std::vector<double>{1000, 500.5}));
    // The vector still holds the two rates read before. The result has two elements and not four,
    // so a successful read replaces the contents instead of appending to them.
    device.getIniDoubleList("commentedRates", rates);
    EXPECT_EQ(rates, (std::vector<double>{2860000, 2000000}));
    device.getIniDoubleList("absent", rates);
    EXPECT_EQ(rates, (std::vector<double>{2860000, 2000000}));
}

// An element with no number makes the key unusable, never a silent default.
TEST_F(IniAccessTest, AListElementWithNoNumberIsRefusedNamingIt) {
    struct Case {
        const char* key;
        const char* named;
    };
    // Positions in the message count from 1, and a trailing comma makes one more, empty element. A
    // list is stricter than a single value here: a number that is too large is an error, while
    // getIniInt returns its default for one.
    for (const Case& c :
         {Case{"emptyItem", "element 2 of key \"emptyItem\" (\"\")"},
          {"trailingComma", "element 3 of key \"trailingComma\" (\"\")"},
          {"wordItem", "element 2 of key \"wordItem\" (\"x\")"},
          {"tooLargeItem", "element 2 of key \"tooLargeItem\" (\"99999999999\")"}}) {
        std::vector<int> values{5, 6};
        try {
            device.getIniIntList(c.key, values);
            ADD_FAILURE() << c.key << " was read";
        } catch (const daqkit::AdaptorException& e) {
            EXPECT_EQ(e.getId(), "daq:nidaq:invalidsetting");
            // The path of the INI file depends on where the program runs, so only the text before
            // it, the file extension and the ending are compared.
            EXPECT_THAT(e.getMessage(),
                        StartsWith("Section [Probe Board] of the adaptor INI file "));
            EXPECT_THAT(e.getMessage(), HasSubstr(".ini cannot be used: "));
            EXPECT_THAT(e.getMessage(), EndsWith(std::string(c.named) + " is no number."));
        }
        // Where element 2 is refused, element 1 has already been passed. The old contents must
        // still be there, so a list is stored only once all of it has been read.
        EXPECT_EQ(values, (std::vector<int>{5, 6})) << c.key;
    }
    std::vector<double> kept{1.0};
    EXPECT_THROW(device.getIniDoubleList("wordItem", kept), daqkit::AdaptorException);
    EXPECT_EQ(kept, std::vector<double>{1.0});
}

}  // namespace
