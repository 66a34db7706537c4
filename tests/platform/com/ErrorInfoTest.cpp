/*
 * Covers the per-thread error information that a failing COM method leaves for its caller. An
 * error object is filled, placed in the thread's slot with SetErrorInfo and taken out once with
 * GetErrorInfo. AtlReportError does the filling and placing in one call and looks up the class's
 * ProgID for the source.
 */
#include "com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "TempRegistry.h"
#include "TestInterfaces.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/Registration.h"

namespace {

constexpr IID kInterface = daqcom::makeGuid("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
constexpr HRESULT kDeviceIdInvalid = daqcom::hr(0x800403E8);

struct Reported {
    GUID guid{};
    std::u16string source, description;
};

// Takes the calling thread's error information; fails the test when there is none.
Reported takeErrorInfo() {
    CComPtr<IErrorInfo> info;
    Reported got;
    // This empties the thread's slot, so call it once per reported error. The check is not fatal
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(GetErrorInfo(0, &info), S_OK);
    if (!info) return got;
    CComBSTR source, description;
    EXPECT_EQ(info->GetGUID(&got.guid), S_OK);
    EXPECT_EQ(info->GetSource(&source), S_OK);
    EXPECT_EQ(info->GetDescription(&description), S_OK);
    got.source = source.view();
    got.description = description.view();
    return got;
}

TEST(ErrorInfo, TheCallerTakesWhatTheFailingMethodLeft) {
    CComPtr<ICreateErrorInfo> created;
    ASSERT_EQ(CreateErrorInfo(&created), S_OK);
    created->SetGUID(kInterface);
    created->SetSource(const_cast<LPOLESTR>(u"Test.Source"));
    created->SetDescription(const_cast<LPOLESTR>(u"PARALLEL: Device is already in use."));
    CComPtr<IErrorInfo> info;
    ASSERT_EQ(created->QueryInterface(&info), S_OK);
    // Only now does the error become visible to GetErrorInfo; filling the object does not publish
    // it.
    ASSERT_EQ(SetErrorInfo(0, info), S_OK);

    const Reported got = takeErrorInfo();
    EXPECT_EQ(got.guid, kInterface);
    EXPECT_EQ(got.source, u"Test.Source");
    EXPECT_EQ(got.description, u"PARALLEL: Device is already in use.");

    CComPtr<IErrorInfo> again;
    EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE);  // taking it left none behind
    EXPECT_EQ(again.get(), nullptr);
}

TEST(ErrorInfo, EachThreadHasItsOwn) {
    CComPtr<ICreateErrorInfo> created;
    ASSERT_EQ(CreateErrorInfo(&created), S_OK);
    CComPtr<IErrorInfo> info;
    ASSERT_EQ(created->QueryInterface(&info), S_OK);
    SetErrorInfo(0, info);
    HRESULT other = S_OK;
    std::thread([&other] {
        CComPtr<IErrorInfo> seen;
        // Runs on a new thread, whose slot is empty although the main thread's is filled.
        other = GetErrorInfo(0, &seen);
    }).join();
    EXPECT_EQ(other, S_FALSE);
    // A null pointer clears the slot, which also keeps this error from leaking into later tests on
    // the same thread.
    SetErrorInfo(0, nullptr);
    CComPtr<IErrorInfo> cleared;
    EXPECT_EQ(GetErrorInfo(0, &cleared), S_FALSE);
}

TEST(ErrorInfo, AtlReportErrorNamesTheClassByItsProgId) {
    TempRegistry registry;
    ASSERT_EQ(daqcom::registerClass({.clsid = CLSID_Counter,
                                     .description = u"Test Counter",
                                     .progId = u"daqcomtest.Counter.1"},
                                    u"/opt/daq/test.so"),
              S_OK);
    // The message ends in %n to show that it is stored as plain text and not used as a format. The
    // HRESULT passed in comes back, so a method can return the call directly.
    EXPECT_EQ(AtlReportError(CLSID_Counter, u"PARALLEL: The specified device ID is invalid.%n",
                             GUID_NULL, kDeviceIdInvalid),
              kDeviceIdInvalid);
    Reported got = takeErrorInfo();
    EXPECT_EQ(got.guid, GUID_NULL);
    EXPECT_EQ(got.source, u"daqcomtest.Counter.1");
    EXPECT_EQ(got.description, u"PARALLEL: The specified device ID is invalid.%n");

    // A class without a ProgID leaves the source empty.
    EXPECT_EQ(AtlReportError(CLSID_FailingCounter, nullptr, kInterface, E_FAIL), E_FAIL);
    got = takeErrorInfo();
    EXPECT_EQ(got.guid, kInterface);
    EXPECT_EQ(got.source, u"");
    EXPECT_EQ(got.description, u"");
}

}  // namespace
