// The analog output wrapper and its channels over a real engine analog output object: property
// links, getters and setters, the sample rate range, valid channel IDs, named property values,
// the channel wrappers, and the engine's buffers carrying the queued data. What it shares with
// the analog input wrapper is in EngineAnalogCommonTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "EngineObjectFixture.h"
#include "kit/IValidChannelIDList.h"

namespace {

using bridgetest::shortRow;
using daqengine::AcqObject;
using daqengine::ObjectKind;
using daqkit::Range;
using daqkitthunk::ThunkEngineAnalogOutput;

// Gives each test its own output object, wrapper and device, closed again when the test ends.
class AnalogOutputThunk
    : public bridgetest::EngineObjectFixture<ThunkEngineAnalogOutput, ObjectKind::AnalogOutput> {};

// Three properties are linked here, and a user value of 0 on RepeatOutput shows that it is left
// unlinked.
TEST_F(AnalogOutputThunk, AttachesSampleRateClockSourceAndTriggerType) {
    for (const char16_t* name : {u"SampleRate", u"ClockSource", u"TriggerType"})
        EXPECT_NE(object->properties().property(name)->user(), 0);
    EXPECT_EQ(object->properties().property(u"RepeatOutput")->user(), 0);
}

TEST_F(AnalogOutputThunk, GettersReadAndSettersWriteTheEngineProperties) {
    store(u"ClockSource", 3);
    store(u"TriggerType", 1);
    store(u"SampleRate", 8000.0);
    EXPECT_EQ(thunk.getClockSource(), 3);
    EXPECT_EQ(thunk.getTriggerType(), 1);
    EXPECT_EQ(thunk.getSampleRate(), 8000);
    thunk.setSampleRate(96000);
    EXPECT_EQ(value(u"SampleRate").vt, VT_R8);
    EXPECT_EQ(value(u"SampleRate").dblVal, 96000);
    // RepeatOutput hasn't been touched, so this checks the answer for its default.
    EXPECT_FALSE(thunk.isInfiniteGeneration());
}

// Unlike the input wrapper, this one doesn't clamp: the rate of 5 stays below the new minimum of
// 10 and later of 100. The single-bound setters keep the other bound, so a minimum of 2000 against
// the maximum of 1000 makes a reversed pair, which is refused with the range unchanged.
TEST_F(AnalogOutputThunk, SampleRateRangeLeavesTheRateAsItIs) {
    store(u"SampleRate", 5.0);
    thunk.setSampleRateRange(10, 20);
    EXPECT_EQ(range(u"SampleRate"), std::pair(10.0, 20.0));
    EXPECT_EQ(value(u"SampleRate").dblVal, 5);
    thunk.setMaxSampleRate(1000);
    EXPECT_EQ(range(u"SampleRate"), std::pair(10.0, 1000.0));
    thunk.setMinSampleRate(100);
    EXPECT_EQ(range(u"SampleRate"), std::pair(100.0, 1000.0));
    EXPECT_EQ(value(u"SampleRate").dblVal, 5);
    EXPECT_THROW(thunk.setMinSampleRate(2000), daqkit::AdaptorException);
    EXPECT_EQ(range(u"SampleRate"), std::pair(100.0, 1000.0));
}

// Output channels have one ID list, so there is no input type to pass. Before the member is put,
// the list is empty and not an error. The caller owns each list.
TEST_F(AnalogOutputThunk, ValidChannelIdsAreTheChannelIdsOfDaqhwinfo) {
    std::unique_ptr<daqkit::IValidChannelIDList> ids(thunk.getValidChannelIds());
    EXPECT_TRUE(ids->isEmpty());
    putInfo(u"channelids", shortRow({0, 1, 3}));
    ids.reset(thunk.getValidChannelIds());
    EXPECT_EQ(ids->getIds(), (std::vector<std::uint32_t>{0, 1, 3}));
}

TEST_F(AnalogOutputThunk, NamedPropertiesCrossAsPropertyValues) {
    daqkit::PropertyValue written;
    written.type = daqkit::PropertyValue::typeLong;
    written.value.longValue = 3;
    thunk.setPropertyValue("RepeatOutput", written);
    // A long was written, but the property is a double and stays one, so the value is also read
    // back as a double.
    EXPECT_EQ(value(u"RepeatOutput").vt, VT_R8);
    daqkit::PropertyValue read;
    thunk.getPropertyValue("RepeatOutput", read);
    EXPECT_EQ(read.type, daqkit::PropertyValue::typeDouble);
    EXPECT_EQ(read.value.doubleValue, 3);
}

TEST_F(AnalogOutputThunk, ChannelWrappersReadAndWriteTheirOwnChild) {
    addChannels({0, 1});
    auto* second = thunk.getChannel(1)->getEngineChannel();
    EXPECT_EQ(second->getHwChannel(), 1);
    second->setOutputRange(Range(-5, 5));
    second->setUnitsRange(Range(0, 50));
    second->setDefaultChannelValue(1.25);
    EXPECT_EQ(*daqengine::toDoubles(object->childProperty(1, u"OutputRange")),
              (std::vector<double>{-5, 5}));
    EXPECT_EQ(*daqengine::toDoubles(object->childProperty(1, u"UnitsRange")),
              (std::vector<double>{0, 50}));
    EXPECT_EQ(object->childProperty(1, u"DefaultChannelValue").dblVal, 1.25);
    // The other channel still has 0, so the write reached one child alone.
    EXPECT_EQ(object->childProperty(0, u"DefaultChannelValue").dblVal, 0);
    EXPECT_EQ(second->getOutputRange().getMin(), -5);
    EXPECT_EQ(second->getUnitsRange().getMax(), 50);
    EXPECT_EQ(second->getDefaultChannelValue(), 1.25);
    // Two channels exist, at indices 0 and 1, so index 2 is the first one past the end. The
    // wrapper can be built, and the read throws.
    daqkitthunk::ThunkEngineAOChannel missing(2, object, &object->children());
    EXPECT_THROW(missing.getDefaultChannelValue(), daqkit::AdaptorException);
}

// Six scans of two channels make 12 values, 0 to 11. A buffer holds 4 scans, so the first carries
// 4 x 2 = 8 values and the second the 2 scans left, 4 values ending in 11.
TEST_F(AnalogOutputThunk, BuffersCarryTheQueuedDataInOrder) {
    addChannels({0, 1});
    std::vector<double> data(12);
    std::iota(data.begin(), data.end(), 0.0);
    // The data is queued before start, so it is there when the buffers are taken.
    object->output().queue(data.data(), 6, 2);
    store(u"BufferingConfig", daqengine::doublesVariant({4, 2}));
    store(u"TriggerType", 1);
    object->start();
    // Both buffers are held at once before either goes back, and they must come out in the order
    // of the data.
    tagBUFFER* first = thunk.getBuffer();
    tagBUFFER* second = thunk.getBuffer();
    const auto* values = static_cast<const double*>(first->ptr);
    EXPECT_EQ(std::vector<double>(values, values + first->ValidPoints),
              std::vector<double>(data.begin(), data.begin() + 8));
    // ValidPoints counts values over all channels, not scans: 2 scans x 2 channels = 4.
    EXPECT_EQ(second->ValidPoints, 4);
    EXPECT_EQ(static_cast<const double*>(second->ptr)[3], 11);
    thunk.putBuffer(first);
    thunk.putBuffer(second);
    // Counted in scans: 4 from the first buffer and 2 from the second, once both have been put
    // back.
    EXPECT_EQ(object->output().outputScans(), 6u);
    object->stop();
}

}  // namespace
