/*
 * Checks how the adaptor turns a device ID into an open device, and how a refusal becomes the text
 * the user reads. Some tests build engine objects, whose constructors throw an EngineError; others
 * call OpenDevice directly and then fetch the text with TranslateError. Both routes share one
 * piece of adaptor state, the pending error text: a refusal with bridgeError sets it and fetching
 * it uses it up. The order of calls within a test therefore matters, and an extra fetch changes
 * what the next one returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "OrvandelTestSupport.h"
#include "com/Activation.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "engine/Adaptor.h"
#include "engine/AnalogInput.h"
#include "engine/AnalogOutput.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "engine/EngineRecords.h"
#include "orvandel/OrvandelIds.h"

namespace {

// Several different refusals answer with this one code, so the tests tell them apart by the text
// fetched afterwards.
constexpr HRESULT bridgeError = static_cast<HRESULT>(0x80040B37u);
// The answer to bridgeError when no text is pending. It is compared as a whole string, so it has
// to match the adaptor's wording letter for letter.
constexpr const char* noPendingError =
    "Internal Error: Request for error message without an reported error.";
constexpr const char* constructorMessage =
    "Constructors require a device ID, e.g. analoginput('nidaq','Dev1').";
constexpr const char* invalidIdMessage =
    "The specified device ID is invalid. Use DAQHWINFO(adaptorname) to determine valid device "
    "IDs.";
constexpr const char* noSubsystemMessage =
    "This device does not support the subsystem requested.  Use DAQHWINFO(adaptorname) to "
    "determine valid constructors.";

class OpenDeviceTest : public orvandeltest::OrvandelTest {
  protected:
    // Gives direct access to the adaptor, so a test can pass arguments such as a parameter count
    // of -1 and see the raw HRESULT.
    static IvxAdaptor* adaptor() { return daqengine::Adaptor::open("nidaqmx")->object(); }

    // The adaptor's text of hr, as the engine fetches it.
    static std::string translated(HRESULT hr) {
        // Starts empty, so a code the adaptor leaves alone yields "". The check below is an EXPECT
        // because a gtest ASSERT cannot be used in a function that returns a value.
        CComBSTR text;
        EXPECT_EQ(adaptor()->TranslateError(hr, &text), S_OK);
        return text.narrow();
    }

    // What the engine says when the user's constructor fails, or "" when it succeeds.
    template <class Object>
    static std::string openFailure(const std::string& id) {
        // An object that does open is destroyed again before the function returns, so the device
        // is not held. Exceptions other than EngineError pass through and fail the test.
        try {
            Object object("nidaqmx", id);
        } catch (const daqengine::EngineError& e) {
            return e.what();
        }
        // A successful open ends here, and "" then fails the EndsWith check of a test that
        // expected a refusal.
        return "";
    }
};

// The engine's message ends with the adaptor's text.
MATCHER_P(EndsWith, tail, "") {
    const std::string text = arg;
    // The length has to be compared first: with a text of 3 characters and a tail of 10, the
    // unsigned subtraction would wrap around and compare would throw std::out_of_range.
    return text.size() >= std::string(tail).size() &&
           text.compare(text.size() - std::string(tail).size(), std::string::npos, tail) == 0;
}

// The first device, in the order listed, whose ID begins with the text, case ignored.
TEST_F(OpenDeviceTest, FindsTheDeviceByThePrefixOfItsId) {
    // "Dev" and "d" fit both Dev1 and Dev2 and must give Dev1, the earlier one; "DEV2" shows that
    // a later device is still reachable by a longer prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"Dev1", "Dev1"}, {"dev1", "Dev1"}, {"Dev", "Dev1"}, {"DEV2", "Dev2"}, {"d", "Dev1"}};
    for (const auto& [requested, found] : cases) {
        daqengine::DigitalIO dio("nidaqmx", requested);
        // The object reports the full ID of the device it found, not the text it was asked for:
        // "d" reads back as "Dev1".
        EXPECT_EQ(dio.hardwareInfo("id").text(), found) << requested;
    }
}

TEST_F(OpenDeviceTest, UnknownIdsAreInvalid) {
    // "1" occurs in Dev1 but not at its start, and "dev1x" is longer than the ID it resembles;
    // neither counts as a prefix match.
    for (const char* id : {"Dev9", "1", "", "dev1x", "cDAQ1Mod1"}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(openFailure<daqengine::AnalogInput>(id), EndsWith(invalidIdMessage));
    }
}

TEST_F(OpenDeviceTest, ANumberLooksForAnIdThatBeginsWithIt) {
    CComVariant number(1);
    void* device = nullptr;
    EXPECT_EQ(adaptor()->OpenDevice(IID_IvxInput, 1, &number, IID_IAcqEngine, nullptr, &device),
              bridgeError);
    EXPECT_EQ(translated(bridgeError), invalidIdMessage);
    // The adaptor converts the caller's own VARIANT in place, so the number 1 has become a string
    // after the call.
    EXPECT_EQ(number.vt, VT_BSTR);
    EXPECT_EQ(device, nullptr);
}

TEST_F(OpenDeviceTest, ADeviceWithoutTheSubsystemRefusesIt) {
    // Dev4 gets past the ID lookup, otherwise the invalid-ID text would come back; the refusal is
    // about the subsystem alone.
    EXPECT_THAT(openFailure<daqengine::AnalogOutput>("Dev4"), EndsWith(noSubsystemMessage));
    EXPECT_THAT(openFailure<daqengine::DigitalIO>("Dev4"), EndsWith(noSubsystemMessage));
}

TEST_F(OpenDeviceTest, AnUnrecognizedDeviceIsListedButNotOpened) {
    const std::string message = openFailure<daqengine::AnalogInput>("Dev5");
    EXPECT_NE(message.find("This device is not recognized by the toolbox. Visit the Velmora Suite "
                           "Supported Hardware page at "
                           "https://www.quorvane.com/velmora/supported-hardware for a list of "
                           "supported devices. Use the hardware request form to request "
                           "additional support."),
              std::string::npos)
        << message;
}

TEST_F(OpenDeviceTest, WrongParameterCountsNeedADeviceId) {
    // The ID is a good one, so the parameter count is the only thing that can be refused.
    CComVariant id("Dev1");
    for (LONG count : {0, 2, -1}) {
        SCOPED_TRACE(count);
        void* device = nullptr;
        EXPECT_EQ(adaptor()->OpenDevice(IID_IvxInput, count, &id, IID_IAcqEngine, nullptr, &device),
                  bridgeError);
        EXPECT_EQ(translated(bridgeError), constructorMessage);
        // The second fetch shows that the first used the text up. It also leaves nothing pending,
        // so the next count in the loop has to produce its own text.
        EXPECT_EQ(translated(bridgeError), noPendingError);
    }
}

TEST_F(OpenDeviceTest, TheEngineTakesTheTextOnce) {
    EXPECT_THAT(openFailure<daqengine::AnalogInput>("Dev9"), EndsWith(invalidIdMessage));
    // The engine fetched the text while building its exception, so a direct request afterwards
    // finds nothing.
    EXPECT_EQ(translated(bridgeError), noPendingError);
}

TEST_F(OpenDeviceTest, OnlyTheLastOfTwoFailuresIsTranslated) {
    CComVariant id("Dev9");
    void* device = nullptr;
    // A count of 0 makes the constructor text pending. The next call fails on the ID and replaces
    // it: there is room for one text, not a queue.
    EXPECT_EQ(adaptor()->OpenDevice(IID_IvxInput, 0, &id, IID_IAcqEngine, nullptr, &device),
              bridgeError);
    EXPECT_EQ(adaptor()->OpenDevice(IID_IvxInput, 1, &id, IID_IAcqEngine, nullptr, &device),
              bridgeError);
    EXPECT_EQ(translated(bridgeError), invalidIdMessage);
    EXPECT_EQ(translated(bridgeError), noPendingError);
}

TEST_F(OpenDeviceTest, AnIdThatIsNoTextNorNumberIsRefusedAsTheConversionSays) {
    SAFEARRAY* numbers = SafeArrayCreateVector(VT_R8, 0, 3);
    CComVariant id(numbers);
    // The original array is destroyed before the call, so the call depends on the copy held by id.
    SafeArrayDestroy(numbers);
    void* device = nullptr;
    const HRESULT hr =
        adaptor()->OpenDevice(IID_IvxInput, 1, &id, IID_IAcqEngine, nullptr, &device);
    EXPECT_TRUE(FAILED(hr));
    // The failure comes from the conversion to text, so it must not carry bridgeError, which would
    // send the engine looking for a pending text. The exact code is left open.
    EXPECT_NE(hr, bridgeError);
    EXPECT_EQ(device, nullptr);
}

TEST_F(OpenDeviceTest, OtherCodesLeaveTheTextAlone) {
    CComVariant id("Dev9");
    void* device = nullptr;
    // An ASSERT, because the loop below proves something only while a text is pending.
    ASSERT_EQ(adaptor()->OpenDevice(IID_IvxInput, 1, &id, IID_IAcqEngine, nullptr, &device),
              bridgeError);
    // Includes the direct neighbours of the two codes that do fetch the text: one below
    // bridgeError and one above 823.
    for (HRESULT other : {E_FAIL, static_cast<HRESULT>(0x80040B36u), static_cast<HRESULT>(823 + 1),
                          static_cast<HRESULT>(0x800403EAu)}) {
        // Filled beforehand so that any write to the output would show, even one that only empties
        // it.
        CComBSTR text("untouched");
        EXPECT_EQ(adaptor()->TranslateError(other, &text), S_OK);
        EXPECT_EQ(text.narrow(), "untouched");
    }
    // The text has survived all four foreign codes, and 823 fetches it just as bridgeError does.
    EXPECT_EQ(translated(823), invalidIdMessage);
}

TEST_F(OpenDeviceTest, OnlyDeviceInterfacesAreOpened) {
    CComVariant id("Dev1");
    void* device = nullptr;
    // The ID is valid in both calls, so only the requested interface and then the missing output
    // pointer are at fault. Both answers differ from bridgeError.
    EXPECT_EQ(adaptor()->OpenDevice(IID_IUnknown, 1, &id, IID_IAcqEngine, nullptr, &device),
              E_FAIL);
    EXPECT_EQ(adaptor()->OpenDevice(IID_IvxInput, 1, &id, IID_IAcqEngine, nullptr, nullptr),
              E_POINTER);
}

// Objects made by the module's class factory and never opened: every call that needs the engine
// or the device is refused, none crashes.
TEST_F(OpenDeviceTest, ObjectsNeverOpenedRefuseEveryCallThatNeedsTheDevice) {
    daqengine::DigitalIO opened("nidaqmx", "Dev1");  // the module is loaded
    struct Class {
        const char* name;
        const CLSID* clsid;
        // Null where only a failure is required, without a particular code or text.
        const char* message;
    };
    for (const Class& c : {Class{"Ain", &orvandel::CLSID_Ain,
                                 "Internal Error: The analog input object has not been opened."},
                           Class{"Aout", &orvandel::CLSID_Aout,
                                 "Internal Error: The analog output object has not been opened."},
                           Class{"Dio", &orvandel::CLSID_Dio, nullptr}}) {
        // Created anew for each class, so no state carries over from the class before.
        CComPtr<IvxDevice> device;
        ASSERT_EQ(CoCreateInstance(*c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IvxDevice,
                                   reinterpret_cast<void**>(&device)),
                  S_OK);
        tagNESTABLEPROP channel{};
        channel.Index = 1;
        CComVariant value(1.0);
        LONGLONG samples = 0;
        LONG running = 0;
        LONG ports[] = {0};
        ULONG data[] = {1};
        CComPtr<IvxDIO> dio;
        // The result is not checked because the pointer is the answer: dio stays null for a class
        // without this interface, and that decides which calls are added below.
        device->QueryInterface(IID_IvxDIO, reinterpret_cast<void**>(&dio));
        // The lambdas capture by reference, so they have to run within this iteration, while the
        // device and the argument variables exist.
        std::vector<std::pair<const char*, std::function<HRESULT()>>> calls = {
            {"SetProperty", [&] { return device->SetProperty(101, &value); }},
            {"SetChannelProperty",
             [&] { return device->SetChannelProperty(801, &channel, &value); }},
            {"ChildChange add", [&] { return device->ChildChange(ADD_CHILD, &channel); }},
            {"ChildChange delete",
             [&] { return device->ChildChange(DELETE_CHILD | END_CHANGE, &channel); }},
        };
        if (!dio) {
            calls.emplace_back("Start", [&] { return device->Start(); });
            calls.emplace_back("Stop", [&] { return device->Stop(); });
        }
        if (c.clsid == &orvandel::CLSID_Aout) {
            calls.emplace_back("GetStatus", [&] { return device->GetStatus(&samples, &running); });
        }
        if (dio) {
            calls.emplace_back("ReadValues", [&] { return dio->ReadValues(1, ports, data); });
            calls.emplace_back("WriteValues",
                               [&] { return dio->WriteValues(1, ports, data, nullptr); });
            calls.emplace_back("SetPortDirection", [&] { return dio->SetPortDirection(0, 1); });
        }
        // The calls run one after another on the same object. Fetching the text after each failure
        // keeps it from being taken for that of the next call.
        for (const auto& [call, made] : calls) {
            const HRESULT hr = made();
            EXPECT_TRUE(FAILED(hr)) << c.name << " " << call;
            if (c.message) {
                EXPECT_EQ(hr, bridgeError) << c.name << " " << call;
                EXPECT_EQ(translated(hr), c.message) << c.name << " " << call;
            }
        }
    }
}

}  // namespace
