// Property descriptions made by the factory, and the engine properties they become on a real
// engine object.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "bridge/ThunkPropFactory.h"
#include "bridge/ThunkPropInfo.h"
#include "bridge/ThunkValidChannelIDList.h"
#include "engine/AcqObject.h"
#include "kit/EngineException.h"

namespace {

using daqengine::AcqObject;
using daqengine::ObjectKind;
using daqengine::PropType;
using daqkit::IPropInfo;
using daqkit::PropertyValue;
using daqkitthunk::getPropFactory;
using daqkitthunk::ThunkPropInfo;

// Range expected of a double made without limits. The lower end is the smallest positive normal
// double, not the most negative one, so this range starts just above zero.
constexpr double kSmallestNormal = 2.2250738585072014e-308;
constexpr double kLargest = 1.7976931348623157e308;

// Each test gets an engine object of its own to publish on, while the factory is one shared by the
// whole process.
class PropertyFactoryTest : public ::testing::Test {
  protected:
    // The body of the destructor runs before the members are destroyed, so the pointer still holds
    // the object when it is closed.
    ~PropertyFactoryTest() override { object->close(); }

    // Publishes a description, which the test owns, on the engine object.
    CComPtr<daqengine::Property> publish(IPropInfo* made) {
        // Ownership is taken first, so the description is freed even when publishing throws. It is
        // gone when this method returns: callers read what they need from it beforehand, and the
        // returned property must stand on its own.
        std::unique_ptr<IPropInfo> owned(made);
        // The cast holds because the factory's descriptions are ThunkPropInfo objects; another
        // IPropInfo must not be passed in.
        static_cast<ThunkPropInfo*>(made)->createEngineProperty(&object->properties());
        return object->properties().property(
            daqcom::toWide(static_cast<ThunkPropInfo*>(made)->getName()));
    }
    static bool attribute(daqengine::Property& prop) {
        bool flag = false;
        prop.get_AttributeFlag(&flag);
        return flag;
    }

    CComPtr<AcqObject> object = AcqObject::create(ObjectKind::AnalogOutput);
    daqkit::IPropFactory& factory = getPropFactory();
};

// One row per kind of property. The expected value is a double for every kind, so that one
// comparison serves them all; range is empty for kinds that have none.
struct KindCase {
    const char* what;
    std::function<IPropInfo*(daqkit::IPropFactory&)> make;
    int kitType;
    PropType engineType;
    double value;
    std::optional<std::pair<double, double>> range;
};

TEST_F(PropertyFactoryTest, EveryKindBecomesAnEnginePropertyOfItsTypeDefaultAndRange) {
    // Where a range is given, the arguments run minimum, maximum, default: "Level" with -1, 9, 5
    // starts at 5 within -1 to 9. A long without a range gets the full 32-bit one, and a range of
    // a single value, 8 to 8, is allowed. The logical row expects -1 because a true VARIANT_BOOL
    // is -1.
    const std::vector<KindCase> cases = {
        {"double", [](auto& f) { return f.createDoubleProperty("Gain", 3, 2.5); }, 2,
         PropType::Double, 2.5, std::pair(kSmallestNormal, kLargest)},
        {"double with range", [](auto& f) { return f.createDoubleProperty("Level", 4, -1, 9, 5); },
         2, PropType::Double, 5, std::pair(-1.0, 9.0)},
        {"logical", [](auto& f) { return f.createBoolProperty("DriveAISenseToGround", 1, true); },
         4, PropType::Bool, -1, std::nullopt},
        {"long", [](auto& f) { return f.createIntProperty("Count", 6, -3); }, 5, PropType::Long, -3,
         std::pair(-2147483648.0, 2147483647.0)},
        {"long with range",
         [](auto& f) { return f.createIntProperty("MinAONumSamples", 25, 8, 8, 8); }, 5,
         PropType::Long, 8, std::pair(8.0, 8.0)},
        {"enumerated",
         [](auto& f) { return f.createEnumProperty("TransferMode", 6, "DualDMA", 1); }, 9,
         PropType::Enum, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        IPropInfo* made = c.make(factory);
        // The description is checked before it is published, because publish() deletes it.
        EXPECT_EQ(made->getType(), c.kitType) << c.what;
        EXPECT_EQ(made->getReadOnlyMode(), 1) << c.what;
        EXPECT_FALSE(made->getAttributeFlag()) << c.what;
        const auto prop = publish(made);
        ASSERT_TRUE(prop) << c.what;
        EXPECT_EQ(prop->type(), c.engineType) << c.what;
        // Value and default may come as a long, a boolean or a double; converting both to VT_R8
        // makes them comparable with the table's number.
        CComVariant value = prop->value(), initial = prop->defaultValue();
        value.ChangeType(VT_R8);
        initial.ChangeType(VT_R8);
        EXPECT_EQ(value.dblVal, c.value) << c.what;
        EXPECT_EQ(initial.dblVal, c.value) << c.what;
        // Compares two optionals: both must be empty, or both must hold exactly the same ends.
        EXPECT_EQ(prop->range(), c.range) << c.what;
        EXPECT_FALSE(prop->readOnly()) << c.what;
        EXPECT_FALSE(prop->readOnlyRunning()) << c.what;
    }
}

TEST_F(PropertyFactoryTest, EnumeratedValuesKeepTheirOrderAndTheFirstIsTheDefault) {
    // The value named at creation becomes the first entry and the default; addEnumValue appends
    // after it.
    IPropInfo* made = factory.createEnumProperty("OutOfDataMode", 7, "Hold", 0);
    factory.addEnumValue(made, "DefaultValue", 1);
    const auto prop = publish(made);
    const auto values = prop->enumValues();
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].value, 0);
    EXPECT_EQ(values[0].name, u"Hold");
    EXPECT_EQ(values[1].value, 1);
    EXPECT_EQ(values[1].name, u"DefaultValue");
    EXPECT_EQ(prop->value().lVal, 0);
    EXPECT_EQ(prop->defaultValue().lVal, 0);
}

TEST_F(PropertyFactoryTest, AttributeFlagAndReadOnlyModesReachTheEngineProperty) {
    struct ModeCase {
        int mode;
        bool readOnly;
        bool readOnlyRunning;
    };
    // The properties all go on the same engine object, so each pass uses its own name and ID:
    // HasCachedTask1 with 31, then 2 with 32 and 3 with 33.
    int id = 30;
    // Mode 1 sets neither flag, mode 2 only the one for a running object, and mode 3 both.
    for (const ModeCase c : {ModeCase{1, false, false}, {2, false, true}, {3, true, true}}) {
        IPropInfo* made = factory.createBoolProperty(
            ("HasCachedTask" + std::to_string(c.mode)).c_str(), ++id, false);
        factory.setReadOnlyMode(made, c.mode);
        // Only the last pass sets the flag, so the first two show that it stays off when not asked
        // for.
        factory.setAttributeFlag(made, c.mode == 3);
        EXPECT_EQ(made->getReadOnlyMode(), c.mode);
        const auto prop = publish(made);
        EXPECT_EQ(prop->readOnly(), c.readOnly) << "mode " << c.mode;
        EXPECT_EQ(prop->readOnlyRunning(), c.readOnlyRunning) << "mode " << c.mode;
        EXPECT_EQ(attribute(*prop), c.mode == 3) << "mode " << c.mode;
    }
}

TEST_F(PropertyFactoryTest, AnUnknownReadOnlyModeLeavesTheFlagsAlone) {
    auto existing = object->properties().addProperty(u"Sticky", PropType::Bool, CComVariant(false));
    // Both flags are on before the description of the same name is published. If mode 7 were
    // written as "not read-only", they would come back false.
    existing->setFlags(true, true);
    IPropInfo* made = factory.createBoolProperty("Sticky", 40, false);
    factory.setReadOnlyMode(made, 7);
    const auto prop = publish(made);
    EXPECT_TRUE(prop->readOnly());
    EXPECT_TRUE(prop->readOnlyRunning());
}

TEST_F(PropertyFactoryTest, ExtraFlagIsKeptButNotPublished) {
    // This description is not passed to publish(), so the test owns it; the factory's setters only
    // borrow the raw pointer.
    std::unique_ptr<IPropInfo> made(factory.createDoubleProperty("Extra", 9, 1.0));
    EXPECT_FALSE(made->getExtraFlag());
    factory.setExtraFlag(made.get(), true);
    EXPECT_TRUE(made->getExtraFlag());
    // ID and default are read back to show that setting the flag left them alone.
    EXPECT_EQ(made->getId(), 9);
    EXPECT_EQ(made->getDefaultValue().value.doubleValue, 1.0);
}

TEST_F(PropertyFactoryTest, EnumerationValuesOnlyGoToEnumeratedDescriptions) {
    std::unique_ptr<IPropInfo> made(factory.createDoubleProperty("Rate", 1, 1.0));
    try {
        factory.addEnumValue(made.get(), "Fast", 1);
        // Reached only if nothing was thrown; FAIL() then returns from the test.
        FAIL() << "added";
    } catch (const daqkit::EngineException& e) {
        EXPECT_EQ(e.getCode(), 11);
        EXPECT_EQ(e.getMessage(), "Attempt to add enumeration to non-enum property");
    }
    // A null description is refused with AdaptorException, unlike the wrong kind above, which
    // gives EngineException with code 11.
    EXPECT_THROW(factory.addEnumValue(nullptr, "Fast", 1), daqkit::AdaptorException);
}

TEST_F(PropertyFactoryTest, NamesLongerThanTheDescriptionTakesAreRefused) {
    // Tests both sides of the limit: a name of exactly maxNameLength characters comes back whole,
    // and one more character is refused with a message giving the limit and the name.
    const std::string longest(ThunkPropInfo::maxNameLength, 'N');
    std::unique_ptr<IPropInfo> fits(factory.createBoolProperty(longest.c_str(), 1, false));
    EXPECT_EQ(static_cast<ThunkPropInfo*>(fits.get())->getName(), longest);
    const std::string tooLong = longest + "X";
    try {
        factory.createBoolProperty(tooLong.c_str(), 2, false);
        FAIL() << "accepted";
    } catch (const daqkit::AdaptorException& e) {
        EXPECT_NE(e.getMessage().find("at most 51"), std::string::npos) << e.getMessage();
        EXPECT_NE(e.getMessage().find(tooLong), std::string::npos);
    }
    EXPECT_THROW(factory.createIntProperty(nullptr, 3, 0), daqkit::AdaptorException);
    // Names of enumerated values have a limit of their own, which holds both when a value is added
    // and when the property is created with its first one.
    const std::string longestValue(ThunkPropInfo::maxEnumNameLength, 'v');
    std::unique_ptr<IPropInfo> menu(factory.createEnumProperty("Menu", 4, longestValue.c_str(), 0));
    EXPECT_THROW(factory.addEnumValue(menu.get(), (longestValue + "w").c_str(), 1),
                 daqkit::AdaptorException);
    EXPECT_THROW(factory.createEnumProperty("Menu2", 5, (longestValue + "w").c_str(), 0),
                 daqkit::AdaptorException);
    // The refused value left no trace: only the one from creation is in the list.
    EXPECT_EQ(static_cast<ThunkPropInfo*>(menu.get())->getEnumValues().size(), 1u);
}

TEST_F(PropertyFactoryTest, AnUnknownTypeStopsPublishingWithCode13) {
    PropertyValue text;
    text.type = 8;
    // Built directly, because the factory calls in these tests give types 2, 4, 5 and 9, not 8.
    ThunkPropInfo info("Label", 1, text);
    try {
        info.createEngineProperty(&object->properties());
        FAIL() << "published";
    } catch (const daqkit::EngineException& e) {
        EXPECT_EQ(e.getCode(), 13);
    }
    // The failure must not leave a half-made property behind on the engine object.
    EXPECT_FALSE(object->properties().property(u"Label"));
}

TEST_F(PropertyFactoryTest, OneFactoryServesTheProcess) {
    EXPECT_EQ(&getPropFactory(), &getPropFactory());
}

TEST(ValidChannelIDList, SearchesAndComparesUnsigned) {
    // Read as signed numbers the list would be 5, -1, 2, with -1 smallest and 5 largest. Compared
    // unsigned, the smallest is 2 and the largest 0xFFFFFFFF, and a search for -1 finds that same
    // entry.
    daqkitthunk::ThunkValidChannelIDList ids({5, 0xFFFFFFFFu, 2});
    EXPECT_TRUE(ids.contains(2));
    EXPECT_TRUE(ids.contains(-1)) << "the ID 0xFFFFFFFF";
    EXPECT_FALSE(ids.contains(3));
    EXPECT_EQ(ids.getMinId(), 2u);
    EXPECT_EQ(ids.getMaxId(), 0xFFFFFFFFu);
    EXPECT_EQ(ids.size(), 3);
    EXPECT_FALSE(ids.isEmpty());
    // The IDs come back in the order given, not sorted.
    EXPECT_EQ(ids.getIds(), (std::vector<std::uint32_t>{5, 0xFFFFFFFFu, 2}));
}

TEST(ValidChannelIDList, AnEmptyListHasNoSmallestOrLargestID) {
    daqkitthunk::ThunkValidChannelIDList ids;
    EXPECT_TRUE(ids.isEmpty());
    // Any 32-bit number could be a real ID, so an empty list throws instead of returning a special
    // value.
    EXPECT_THROW(ids.getMinId(), daqkit::AdaptorException);
    EXPECT_THROW(ids.getMaxId(), daqkit::AdaptorException);
}

}  // namespace
