// The digital I/O device object's own COM face, as the engine meets it: the interfaces it
// answers, the calls it does not offer, and the write mask it does not need on a port of output
// lines only.
#include <string>

#include "DioFixture.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "orvandel/OrvandelIds.h"

namespace diotest {
namespace {

using DioDeviceObject = DioTest;

// The query must say no as well as yes: IvxInput is refused because the engine would otherwise be
// handed an interface that a digital device cannot serve.
TEST_F(DioDeviceObject, AnswersItsFourInterfacesAndErrorInfoForItsOwnOnly) {
    DigitalIO dio("nidaqmx", "Dev1");
    IvxDevice& device = deviceOf(dio);
    for (const IID* iid : {&orvandel::IID_IDio, &IID_ISupportErrorInfo, &IID_IvxDevice, &IID_IvxDIO,
                           &IID_IUnknown}) {
        // A fresh pointer in each pass gives back the reference of one answer before the next
        // interface is asked for.
        CComPtr<IUnknown> answer;
        EXPECT_EQ(device.QueryInterface(*iid, reinterpret_cast<void**>(&answer)), S_OK);
        EXPECT_NE(answer, nullptr);
    }
    CComPtr<IUnknown> input;
    EXPECT_EQ(device.QueryInterface(IID_IvxInput, reinterpret_cast<void**>(&input)), E_NOINTERFACE);
    CComPtr<ISupportErrorInfo> errorInfo;
    ASSERT_EQ(device.QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&errorInfo)),
              S_OK);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(orvandel::IID_IDio), S_OK);
    // S_FALSE is a success code, so the comparison is with the exact value: FAILED() would not
    // tell it from S_OK.
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IvxDIO), S_FALSE);
}

TEST_F(DioDeviceObject, HasNoRunToStartStopOrPoll) {
    DigitalIO dio("nidaqmx", "Dev1");
    IvxDevice& device = deviceOf(dio);
    LONGLONG samples = 0;
    LONG running = 0;
    EXPECT_EQ(device.Start(), E_NOTIMPL);
    EXPECT_EQ(device.Stop(), E_NOTIMPL);
    EXPECT_EQ(device.GetStatus(&samples, &running), E_NOTIMPL);
    // The three refusals above leave no message behind, so asking for the text of a failed call
    // gets the adaptor's own complaint that no error was reported. The check has to follow those
    // calls to show this.
    EXPECT_EQ(translated(dio, static_cast<HRESULT>(0x80040B37u)),
              "Internal Error: Request for error message without an reported error.")
        << "no text was left for the engine";
    EXPECT_NE(engineError([&] { dio.engineObject().start(); }), "");
}

// The port holds no input line, so the whole value goes out. Were the mask applied, 0xF0 & 0x0F
// would drive 0x00 instead of 0xF0.
TEST_F(DioDeviceObject, AMaskOnAPortOfOutputLinesOnlyChangesNothingWritten) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(lines(4), 1, Direction::Out);
    LONG port = 1;
    ULONG data = 0xF0;
    ULONG mask = 0x0F;
    EXPECT_EQ(dioOf(dio).WriteValues(1, &port, &data, &mask), S_OK);
    EXPECT_EQ(drivenPort("Dev1/port1"), 0xF0u);
    // The value is passed by pointer, and the caller's copy must come back unaltered.
    EXPECT_EQ(data, 0xF0u);
}

TEST_F(DioDeviceObject, ReadsEveryPortAskedInTheOrderAsked) {
    DigitalIO dio("nidaqmx", "Dev1");
    dio.addLines(lines(8), 1, Direction::Out);
    dio.putValue(bitsOf(0x81, 8));
    // The order is neither rising nor falling: port 2 shows port 1's 0x81 over the wire, port 0 is
    // undriven and port 1 reads back its own output. Answers sorted by port would start with 0x00.
    // The 7s make an entry that was not filled in fail its check.
    LONG ports[] = {2, 0, 1};
    ULONG data[] = {7, 7, 7};
    ASSERT_EQ(dioOf(dio).ReadValues(3, ports, data), S_OK);
    EXPECT_EQ(data[0], 0x81u);
    EXPECT_EQ(data[1], 0x00u);
    EXPECT_EQ(data[2], 0x81u);
}

}  // namespace
}  // namespace diotest
