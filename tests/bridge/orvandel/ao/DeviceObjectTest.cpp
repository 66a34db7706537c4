// The analog output device object as the engine sees it: the interfaces it answers, what it
// publishes when it opens, its status, and the adaptor's constructor column for analog output.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NIDAQmx.h"
#include "daqmxsim/Simulator.h"

#include "OutputFixture.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "engine/AcqObject.h"
#include "engine/DaqObject.h"
#include "orvandel/OrvandelIds.h"

namespace orvandelaotest {
namespace {

using ::testing::HasSubstr;

class DeviceObjectTest : public OutputTest {};

TEST_F(DeviceObjectTest, AnswersTheDeviceAndOutputInterfacesOnly) {
    auto ao = output("Dev1", {0});
    IvxDevice* device = ao.engineObject().device().device();
    struct Case {
        const IID* iid;
        bool answered;
    };
    for (const Case& c : {Case{&IID_IvxDevice, true}, Case{&IID_IvxOutput, true},
                          Case{&IID_IUnknown, true}, Case{&orvandel::IID_IAout, false},
                          Case{&IID_IvxInput, false}, Case{&IID_ISupportErrorInfo, false}}) {
        CComPtr<IUnknown> found;
        const HRESULT hr = device->QueryInterface(*c.iid, reinterpret_cast<void**>(&found));
        EXPECT_EQ(SUCCEEDED(hr), c.answered);
        EXPECT_EQ(found != nullptr, c.answered);
    }
}

TEST_F(DeviceObjectTest, PublishesTheDeviceAndTheAdaptorWhenItOpens) {
    auto ao = output("Dev1", {});
    EXPECT_EQ(ao.hardwareInfo("id").text(), "Dev1");
    EXPECT_EQ(ao.hardwareInfo("devicename").text(), "PCIe-6351");
    EXPECT_EQ(ao.hardwareInfo("adaptorname").text(), "nidaqmx");
    EXPECT_FALSE(ao.hardwareInfo("vendordriverdescription").text().empty());
    EXPECT_FALSE(ao.hardwareInfo("vendordriverversion").text().empty());
    EXPECT_EQ(ao.get("MinAONumSamples").number(), 2);
}

TEST_F(DeviceObjectTest, GetStatusPassesTheAdaptorsCountThrough) {
    auto ao = output("Dev1", {0});
    IvxDevice* device = ao.engineObject().device().device();
    LONGLONG samples = -1;
    LONG running = -1;
    ASSERT_EQ(device->GetStatus(&samples, &running), S_OK);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(running, 0);

    useClock("manual");
    ao.set("BufferingConfig", {100, 30});
    ao.set("SampleRate", 1000);
    ao.putData(ramp(2000, 0.001, 0.001));
    ao.start();
    ASSERT_TRUE(advanceUntil(
        [&] {
            device->GetStatus(&samples, &running);
            return samples >= 500;
        },
        0.01));
    EXPECT_EQ(running, 1);
    EXPECT_LT(samples, 2000);
    ao.stop();
}

// The fill of a device's description runs at its first opening; one that fails halfway is
// taken back, so that the next opening does it afresh rather than on top.
TEST_F(DeviceObjectTest, AFillThatFailsHalfwayIsDoneAfreshAtTheNextOpening) {
    DAQmxSimInjectFault("DAQmxSetAODACRngHigh", unopenedDevice, 1, DAQmxErrorResourceReserved);
    EXPECT_THAT(engineErrorText([] { output(unopenedDevice, {}); }), HasSubstr("reserved"));

    auto ao = output(unopenedDevice, {});
    EXPECT_EQ(ao.hardwareInfo("channelids").numbers(), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(ao.hardwareInfo("outputranges").rows(), 2u);
    EXPECT_EQ(ao.propertyInfo("OutOfDataMode").values,
              (std::vector<std::string>{"Hold", "DefaultValue"}));
}

// Every device whose INI section has analog output gets its constructor; the others none.
TEST_F(DeviceObjectTest, TheAdaptorListsTheOutputConstructorOfEveryDeviceWithOutputs) {
    output("Dev1", {});  // the hardware is known once a device has been opened
    const auto info = daqengine::adaptorInfo("nidaqmx");
    daqengine::Value ids;
    daqengine::Value constructors;
    for (const auto& [name, value] : info) {
        if (name == "installedboardids") ids = value;
        if (name == "objectconstructorname") constructors = value;
    }
    const std::size_t devices = ids.texts().size();
    ASSERT_EQ(constructors.rows(), devices);
    ASSERT_EQ(constructors.cols(), 3u);
    for (std::size_t i = 0; i < devices; ++i) {
        const std::string& id = ids.texts()[i];
        const std::string& column = constructors.texts()[i + devices];
        if (id == inputOnlyDevice) {
            EXPECT_EQ(column, "") << id;
        } else {
            EXPECT_EQ(column, "analogoutput('nidaqmx','" + id + "')") << id;
        }
    }
}

}  // namespace
}  // namespace orvandelaotest
