// The digital I/O wrappers over a real engine digital I/O object: the engine wrapper's reports
// and property writes, the port list of one request, and the port wrapper of the kit's contract.
#include <gtest/gtest.h>

#include <thread>

#include "bridge/ThunkDIOPortList.h"
#include "bridge/ThunkEngineDIOPort.h"
#include "bridge/ThunkEngineDigitalIO.h"
#include "engine/AcqObject.h"
#include "kit/AdaptorException.h"

namespace {

using daqengine::AcqObject;
using daqengine::EventKind;
using daqengine::ObjectKind;
using daqengine::PropType;

// The digital wrapper takes no hardware info and needs no channel device, so this small fixture
// stands in for the shared one. The object is closed in the destructor body, while the wrapper is
// still alive.
class DigitalIOThunk : public ::testing::Test {
  protected:
    ~DigitalIOThunk() override { object->close(); }

    // Must stay above thunk: members are built in this order, and the wrapper is made from the
    // object and its children.
    CComPtr<AcqObject> object = AcqObject::create(ObjectKind::DigitalIO);
    daqkitthunk::ThunkEngineDigitalIO thunk{object, &object->children()};
};

TEST_F(DigitalIOThunk, ReportsFromAnotherThreadReachTheEventLog) {
    std::thread([&] {
        thunk.reportWarning("Port 1 is read only.");
        // Joining before the log is read makes both reports complete and fixes their order, the
        // warning first.
        thunk.reportError(12, "Line 3 failed.");
    }).join();
    const auto events = object->events();
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventKind::Warning);
    EXPECT_EQ(events[0].message, "Port 1 is read only.");
    EXPECT_EQ(events[1].kind, EventKind::Error);
    // The sample position is the first argument of reportError.
    EXPECT_EQ(events[1].sample, 12);
    EXPECT_EQ(events[1].message, "Line 3 failed.");
}

// The property decides the type: the double 3.0 is stored in PortCount as the long 3. A number
// written to a string property and a write to an unknown name are ignored without an error, but a
// null name throws.
TEST_F(DigitalIOThunk, NamedPropertiesAreWrittenInTheirOwnType) {
    object->properties().addProperty(u"HasCachedTask", PropType::Bool, CComVariant(false));
    object->properties().addProperty(u"PortCount", PropType::Long, CComVariant(1));
    object->properties().addProperty(u"Label", PropType::String, CComVariant(u"text"));
    daqkit::PropertyValue value;
    value.type = daqkit::PropertyValue::typeLogical;
    value.value.boolValue = true;
    thunk.setPropertyValue("HasCachedTask", value);
    EXPECT_NE(object->property(u"HasCachedTask").boolVal, VARIANT_FALSE);
    value.type = daqkit::PropertyValue::typeDouble;
    value.value.doubleValue = 3.0;
    thunk.setPropertyValue("PortCount", value);
    EXPECT_EQ(object->property(u"PortCount").vt, VT_I4);
    EXPECT_EQ(object->property(u"PortCount").lVal, 3);
    thunk.setPropertyValue("Label", value);
    EXPECT_EQ(object->property(u"Label").vt, VT_BSTR);
    EXPECT_NO_THROW(thunk.setPropertyValue("NoSuchProperty", value));
    EXPECT_THROW(thunk.setPropertyValue(nullptr, value), daqkit::AdaptorException);
}

// The wrapper keeps what it found by name: a property missing at the first write must still take
// later ones once it exists, and every later write must reach it, from any thread.
TEST_F(DigitalIOThunk, APropertyMadeAfterAFirstWriteTakesTheLaterOnes) {
    daqkit::PropertyValue value;
    value.type = daqkit::PropertyValue::typeLogical;
    value.value.boolValue = true;
    thunk.setPropertyValue("HasCachedTask", value);
    object->properties().addProperty(u"HasCachedTask", PropType::Bool, CComVariant(false));
    EXPECT_EQ(object->property(u"HasCachedTask").boolVal, VARIANT_FALSE);

    for (const bool cached : {true, false, true}) {
        value.value.boolValue = cached;
        std::thread([&] { thunk.setPropertyValue("HasCachedTask", value); }).join();
        EXPECT_EQ(object->property(u"HasCachedTask").boolVal != VARIANT_FALSE, cached);
    }
}

// The list mirrors the request, with neither sorting nor removal of duplicates, so port 2 appears
// twice. A count of 0 or below gives an empty list, and 0 is accepted even with a null array. A
// positive count with a null array throws.
TEST(DIOPortList, NamesThePortsOfOneRequestInItsOrder) {
    const LONG requested[] = {2, 0, 2};
    daqkitthunk::ThunkDIOPortList ports(3, requested);
    ASSERT_EQ(ports.getNumberOfPorts(), 3);
    std::vector<int> ids;
    for (auto* port : ports.getPorts()) ids.push_back(port->getPortId());
    EXPECT_EQ(ids, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(daqkitthunk::ThunkDIOPortList(0, nullptr).getNumberOfPorts(), 0);
    EXPECT_EQ(daqkitthunk::ThunkDIOPortList(-1, requested).getNumberOfPorts(), 0);
    EXPECT_THROW(daqkitthunk::ThunkDIOPortList(2, nullptr), daqkit::AdaptorException);
}

TEST(EngineDIOPort, ReadsTheHwChannelOfTheChildAtItsIndex) {
    auto object = daqengine::AcqObject::create(daqengine::ObjectKind::DigitalIO);
    auto& lines = object->children();
    {
        // The port is made before any line exists, as it looks up its child when asked and not
        // when built. The inner scope destroys it before the object is closed.
        daqkitthunk::ThunkEngineDIOPort port(0, object, &lines);
        lines.assign({lines.makeChild(0)});
        EXPECT_THROW(port.getHwChannel(), daqkit::AdaptorException);  // no such member
        lines.templates().addProperty(u"HwChannel", daqengine::PropType::Long, CComVariant(0));
        // The lines are made anew because the first one was created before the template had
        // HwChannel.
        lines.assign({lines.makeChild(0), lines.makeChild(1)});
        // 4 and 9 differ from the line indices 0 and 1, so a port that returned its index by
        // mistake would be caught.
        lines.child(0)->store(u"HwChannel", CComVariant(4));
        lines.child(1)->store(u"HwChannel", CComVariant(9));
        port.setIndex(1);
        EXPECT_EQ(port.getHwChannel(), 9);
        port.setIndex(0);
        EXPECT_EQ(port.getHwChannel(), 4);
        port.setIndex(2);
        EXPECT_THROW(port.getHwChannel(), daqkit::AdaptorException);  // no such line
    }
    object->close();
}

}  // namespace
