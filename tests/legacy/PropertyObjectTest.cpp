// Property objects linked to, and created on, a real engine analog input object, with the user's
// sets arriving through the engine and the device base's SetProperty.
#include <gtest/gtest.h>

#include <limits>

#include "ProbeDevices.h"
#include "com/ComBstr.h"
#include "com/SafeArray.h"
#include "engine/AnalogInput.h"
#include "engine/EngineError.h"

namespace {

using daqengine::AnalogInput;
using daqengine::EngineError;
using daqengine::Value;
using legacytest::ProbeRig;

// Builds a variant holding a safe array of doubles. Only the first dimension takes the length of
// the list and the others keep one element, so the total stays values.size() for any dims: {4, 5}
// with dims 2 is a 2 by 1 array.
CComVariant doubles(std::initializer_list<double> values, UINT dims = 1) {
    std::vector<SAFEARRAYBOUND> bounds(dims, SAFEARRAYBOUND{1, 0});
    bounds[0].cElements = static_cast<ULONG>(values.size());
    CComVariant result;
    result.vt = VT_ARRAY | VT_R8;
    result.parray = SafeArrayCreate(VT_R8, dims, bounds.data());
    void* data = nullptr;
    // The elements may be written only between the access and unaccess calls, which lock and
    // unlock the array.
    SafeArrayAccessData(result.parray, &data);
    std::copy(values.begin(), values.end(), static_cast<double*>(data));
    SafeArrayUnaccessData(result.parray);
    return result;
}

// Copies the kept elements out, so the result can be compared as a whole and does not change with
// a later SetLocal.
std::vector<double> held(const TArrayProp<double, VT_R8>& prop) {
    return {prop.data(), prop.data() + prop.size()};
}

// Member order matters: the rig supplies the adaptor, constructing ai makes the engine open the
// device, and only then does rig.adaptor->input point at an object the reference can bind to.
class PropertyObjectTest : public ::testing::Test {
  protected:
    ProbeRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};
    legacytest::ProbeInput& device = *rig.adaptor->input;
};

TEST_F(PropertyObjectTest, AttachedObjectsStartFromTheEngineValueAndFollowTheUsersSets) {
    EXPECT_EQ(device.cachedSampleRate(), 1000.0);
    EXPECT_EQ(device.skewMode.value(), 0);
    EXPECT_EQ(held(device.levels), std::vector<double>{0});

    ai.set("SampleRate", 5000);
    ai.set("ChannelSkewMode", "Equisample");
    ai.set("TriggerConditionValue", Value{1.5, 2.5});
    EXPECT_EQ(device.cachedSampleRate(), 5000.0);
    // The engine takes the text Equisample, but the property object keeps the number behind it,
    // here 1.
    EXPECT_EQ(device.skewMode.value(), 1);
    EXPECT_EQ(held(device.levels), (std::vector<double>{1.5, 2.5}));
}

TEST_F(PropertyObjectTest, ObjectsAreRegisteredAsTheirPropertiesUserValue) {
    CComPtr<IProp> rate;
    device.properties()->GetMemberInterface(CComBSTR(u"SampleRate"), IID_IProp,
                                            reinterpret_cast<void**>(&rate));
    long user = 0;
    rate->get_User(&user);
    CComPtr<IProp> timeout;
    device.properties()->GetMemberInterface(CComBSTR(u"Timeout"), IID_IProp,
                                            reinterpret_cast<void**>(&timeout));
    // Starts at -1 so that the expected 0 must have come from get_User.
    long timeoutUser = -1;
    timeout->get_User(&timeoutUser);
    EXPECT_NE(user, 0);
    EXPECT_EQ(timeoutUser, 0) << "a CRemoteProp attached without a user leaves the user alone";
    EXPECT_EQ(device.timeout.property(), timeout.get());
}

TEST_F(PropertyObjectTest, CreatedPropertiesCarryTheObjectsValue) {
    const auto bit = ai.propertyInfo("BiDirectionalBit");
    // The 5 comes from the initialiser of bidirectionalBit, so creation passes the object's own
    // value to the engine.
    EXPECT_EQ(ai.get("BiDirectionalBit"), Value(5));
    EXPECT_EQ(bit.type, "long");
    const auto address = ai.propertyInfo("PortAddress");
    EXPECT_EQ(address.type, "enum");
    EXPECT_EQ(address.values, std::vector<std::string>{"0x378"});
    EXPECT_EQ(ai.get("PortAddress"), Value("0x378"));

    // The user's double ends up in an object that keeps a short.
    ai.set("BiDirectionalBit", 7.0);
    EXPECT_EQ(device.bidirectionalBit.value(), 7);
}

TEST_F(PropertyObjectTest, UnconvertibleValueIsAFailedSetWithAClearMessage) {
    try {
        ai.set("Label", "abc");
        FAIL() << "the set went through";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be converted"), std::string::npos) << e.what();
    }
    // A refused set changes nothing, so the text given at creation is still there.
    EXPECT_EQ(ai.get("Label"), Value("none")) << "the engine keeps the old value";
    // Text with blanks around the number still converts.
    ai.set("Label", " 42 ");
    EXPECT_EQ(device.labelAsNumber.value(), 42.0);
}

TEST_F(PropertyObjectTest, ValueOutOfTheKeptRangeIsAFailedSet) {
    try {
        // The property is a long for the engine, but the object keeps a short, whose largest value
        // is 32767, so 70000 is refused by the object's range check.
        ai.set("BiDirectionalBit", 70000);
        FAIL() << "the set went through";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("out of the range"), std::string::npos) << e.what();
    }
    EXPECT_EQ(device.bidirectionalBit.value(), 5);
}

// SetLocal directly, with the values the engine itself never sends.
TEST(PropertyObjectValues, CachedLongTakesNumericText) {
    TCachedProp<long, IPropEnumerated> prop;
    CComVariant text(u"12");
    EXPECT_EQ(prop.SetLocal(&text), S_OK);
    EXPECT_EQ(prop.value(), 12);
    CComVariant word(u"twelve");
    // Text that is not a number gives a type mismatch and leaves the earlier 12 in place.
    EXPECT_EQ(prop.SetLocal(&word), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(prop.value(), 12);
}

TEST(PropertyObjectValues, ArrayTakesScalarsAndArraysOfUpToTwoDimensions) {
    TArrayProp<double, VT_R8> prop;
    EXPECT_EQ(prop.size(), 0);
    CComVariant scalar(2.5);
    // A scalar becomes an array of one element.
    prop.SetLocal(&scalar);
    EXPECT_EQ(held(prop), std::vector<double>{2.5});
    CComVariant row = doubles({1, 2, 3});
    prop.SetLocal(&row);
    EXPECT_EQ(held(prop), (std::vector<double>{1, 2, 3}));
    CComVariant matrix = doubles({4, 5}, 2);
    prop.SetLocal(&matrix);
    EXPECT_EQ(held(prop), (std::vector<double>{4, 5}));
    // Three dimensions are not an error: the call succeeds, yet the elements from the matrix stay.
    CComVariant cube = doubles({7, 8}, 3);
    EXPECT_TRUE(SUCCEEDED(prop.SetLocal(&cube)));
    EXPECT_EQ(held(prop), (std::vector<double>{4, 5})) << "three dimensions keep what it had";
}

TEST(PropertyObjectValues, ArrayRefusesElementsThatAreNotDoubles) {
    TArrayProp<double, VT_R8> prop;
    CComVariant scalar(1.0);
    prop.SetLocal(&scalar);
    CComVariant longs;
    longs.vt = VT_ARRAY | VT_I4;
    longs.parray = SafeArrayCreateVector(VT_I4, 0, 4);
    // The element type is checked, so longs are refused rather than converted.
    EXPECT_EQ(prop.SetLocal(&longs), DISP_E_TYPEMISMATCH);
    CComVariant missing;
    // Typed as an array of doubles but with a null pointer: the call succeeds and the 1.0 set
    // earlier stays.
    missing.vt = VT_ARRAY | VT_R8;
    missing.parray = nullptr;
    EXPECT_TRUE(SUCCEEDED(prop.SetLocal(&missing)));
    EXPECT_EQ(held(prop), std::vector<double>{1.0});
}

TEST(PropertyObjectValues, RemoteObjectIgnoresValues) {
    CRemoteProp prop;
    CComVariant anything(u"x");
    EXPECT_EQ(prop.SetLocal(&anything), S_OK);
    EXPECT_EQ(prop.property(), nullptr);
}

TEST(PropertyObjectValues, AttachToAMissingPropertyLeavesTheObjectUnlinked) {
    ProbeRig rig;
    AnalogInput ai{rig.engineAdaptor, "Dev1"};
    TCachedProp<double, IProp> prop(3.0);
    // The failed link must also leave the initial 3.0 alone, as the last check shows.
    EXPECT_TRUE(FAILED(prop.Attach(rig.adaptor->input->properties(), u"NoSuchProperty")));
    EXPECT_EQ(prop.property(), nullptr);
    EXPECT_EQ(prop.value(), 3.0);
}

}  // namespace
