// A real engine object of one kind with an engine wrapper over it and a device object that keeps
// the wrapper's channel list in step with the engine, for the data-path tests; and the small
// helpers those tests share. Used on the test's thread, as the engine's thread.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "ChannelDevice.h"
#include "engine/AcqObject.h"
#include "engine/VariantTools.h"
#include "kit/EngineException.h"

namespace bridgetest {

// The code of the EngineException call throws (its message into message), or 0.
inline int engineCode(const std::function<void()>& call, std::string* message = nullptr) {
    try {
        call();
    } catch (const daqkit::EngineException& e) {
        if (message) *message = e.getMessage();
        return e.getCode();
    }
    return 0;
}

inline double number(const CComVariant& value) {
    return daqengine::toDouble(value).value_or(std::nan(""));
}

// A 1 x n array of 16-bit integers, as daqhwinfo lists channel IDs.
CComVariant shortRow(const std::vector<std::int16_t>& values);

template <class Thunk, daqengine::ObjectKind kind>
class EngineObjectFixture : public ::testing::Test {
  protected:
    EngineObjectFixture() { EXPECT_TRUE(device); }
    ~EngineObjectFixture() override { object->close(); }

    void store(const char16_t* name, const CComVariant& value) {
        ASSERT_EQ(object->properties().property(name)->store(value), S_OK);
    }
    CComVariant value(const char16_t* name) { return object->property(name); }
    std::pair<double, double> range(const char16_t* name) {
        return object->properties().property(name)->range().value_or(std::pair(0.0, 0.0));
    }
    void putInfo(const char16_t* name, CComVariant member) {
        object->hardwareInfo()->put_MemberValue(CComBSTR(name), &member);
    }
    void addChannels(const std::vector<LONG>& ids) {
        std::vector<daqengine::ChildSpec> specs;
        for (LONG id : ids) specs.push_back({id, {}});
        object->addChildren(specs);
    }
    std::vector<int> engineOrder() {
        std::vector<int> ids;
        for (std::size_t i = 0; i < object->children().count(); ++i)
            ids.push_back(static_cast<int>(number(object->childProperty(i, u"HwChannel"))));
        return ids;
    }
    std::vector<int> listedOrder() {
        std::vector<int> ids;
        for (auto* channel : thunk.getChannelList().getChannels())
            ids.push_back(channel->getEngineChannel()->getHwChannel());
        return ids;
    }
    std::vector<int> listedIndices() {
        std::vector<int> indices;
        for (auto* channel : thunk.getChannelList().getChannels())
            indices.push_back(
                dynamic_cast<daqkitthunk::ThunkEngineChild*>(channel->getEngineChannel())
                    ->getIndex());
        return indices;
    }
    void expectListFollowsEngine() {
        EXPECT_EQ(listedOrder(), engineOrder());
        std::vector<int> positions(engineOrder().size());
        std::iota(positions.begin(), positions.end(), 0);
        EXPECT_EQ(listedIndices(), positions);
        EXPECT_EQ(thunk.getNumberOfChannels(), static_cast<int>(positions.size()));
    }

    CComPtr<daqengine::AcqObject> object = daqengine::AcqObject::create(kind);
    Thunk thunk{object, &object->children(), object->hardwareInfo()};
    CComPtr<IvxDevice> device = attachChannelDevice(*object, thunk);
};

}  // namespace bridgetest
