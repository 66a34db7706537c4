// The port wrapper of the kit's contract over a real engine digital I/O object. Its lines carry
// HwLine; the port reads a member "hwchannel", which this object's lines get as an extra
// channel property.
#include <gtest/gtest.h>

#include "bridge/ThunkEngineDIOPort.h"
#include "engine/AcqObject.h"
#include "kit/AdaptorException.h"

namespace {

TEST(EngineDIOPort, ReadsTheHwChannelOfTheChildAtItsIndex) {
    auto object = daqengine::AcqObject::create(daqengine::ObjectKind::DigitalIO);
    auto& lines = object->children();
    {
        daqkitthunk::ThunkEngineDIOPort port(0, object, &lines);
        lines.assign({lines.makeChild(0)});
        EXPECT_THROW(port.getHwChannel(), daqkit::AdaptorException);  // no such member
        lines.templates().addProperty(u"HwChannel", daqengine::PropType::Long, CComVariant(0));
        lines.assign({lines.makeChild(0), lines.makeChild(1)});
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
