// The adaptor's start of the port driver: a failed start is tried once more a second later, and
// the start codes become the module's messages. Each case runs in a process of its own and
// waits out that second.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <tuple>

#include "ParallelFixture.h"
#include "com/Activation.h"
#include "com/ComBstr.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "engine/DaqObject.h"
#include "engine/PropContainer.h"

namespace paralleltest {
namespace {

using Clock = std::chrono::steady_clock;

// Gets the adaptor through COM rather than through the engine, so that a test sees the bare
// HRESULT of each call. A failed creation is recorded and a null pointer returned.
CComPtr<IvxAdaptor> adaptorObject() {
    CComPtr<IvxAdaptor> adaptor;
    EXPECT_EQ(CoCreateInstance(pellmark::CLSID_ParallelAdapt, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IvxAdaptor, reinterpret_cast<void**>(&adaptor)),
              S_OK);
    return adaptor;
}

std::string errorDescription() {
    CComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, &info) != S_OK) return "<none>";
    CComBSTR description;
    info->GetDescription(&description);
    return description.narrow();
}

using DriverStart = ParallelTest;

TEST_F(DriverStart, AFirstFailureIsRetriedASecondLater) {
    inFreshProcess([] {
        // One failure uses up the first attempt only; the retry succeeds and the port opens as
        // usual.
        winiosim::loadSimulation(R"({"startFailure": {"code": 6, "times": 1}})");
        const auto begin = Clock::now();
        EXPECT_EQ(daqengine::DigitalIO("parallel", "LPT1").get("PortAddress"),
                  daqengine::Value("0x378"));
        // The limit lies a little under the full second to allow for timer tolerance. The steady
        // clock keeps changes of the system time out of the measurement.
        EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(950));
    });
}

TEST_F(DriverStart, TwoFailuresReachTheEngineAsTheModulesMessage) {
    inFreshProcess([] {
        // Two failures cover the first attempt and its retry, so the first call fails for good.
        // The second call finds no failure left and succeeds, which shows that a failed start is
        // not remembered.
        winiosim::loadSimulation(R"({"startFailure": {"code": 3, "times": 2}})");
        const std::string error = engineError([] { daqengine::adaptorInfo("parallel"); });
        EXPECT_NE(error.find("PARALLEL: Could not locate WINIO.SYS device driver."),
                  std::string::npos)
            << error;
        EXPECT_EQ(daqengine::adaptorInfo("parallel").size(), 5u) << "the next use starts again";
    });
}

TEST_F(DriverStart, StartCodesBecomeMessages) {
    inFreshProcess([] {
        // Start code, expected result and expected description. Codes 2 to 6 map to consecutive
        // results from 0x800403E9 to 0x800403ED, while code 7 skips one value to 0x800403EF. Codes
        // 1 and 12 have no message: they give a plain E_FAIL and leave no error object.
        const std::tuple<int, HRESULT, std::string> cases[] = {
            {1, E_FAIL, "<none>"},
            {2, static_cast<HRESULT>(0x800403E9),
             "PARALLEL: Could not start the WINIO.SYS device driver."},
            {3, static_cast<HRESULT>(0x800403EA),
             "PARALLEL: Could not locate WINIO.SYS device driver."},
            {4, static_cast<HRESULT>(0x800403EB),
             "PARALLEL: Could not copy the WINIO.SYS device driver to the System32 directory."},
            {5, static_cast<HRESULT>(0x800403EC),
             "PARALLEL: The WINIO.SYS device driver did not start as expected."},
            {6, static_cast<HRESULT>(0x800403ED),
             "PARALLEL: Could not connect to the WINIO.SYS device driver."},
            {7, static_cast<HRESULT>(0x800403EF), "PARALLEL: Device is already in use."},
            {12, E_FAIL, "<none>"},
        };
        const CComPtr<IvxAdaptor> adaptor = adaptorObject();
        const auto container = daqengine::PropContainer::create();
        for (const auto& [code, result, description] : cases) {
            // Loading again replaces the failure of the previous round, and "always" makes the
            // retry fail with the same code.
            winiosim::loadSimulation(R"({"startFailure": {"code": )" + std::to_string(code) +
                                     R"(, "times": "always"}})");
            // Clears the thread's error object, so that a description found after the call can
            // only come from that call.
            SetErrorInfo(0, nullptr);
            EXPECT_EQ(adaptor->AdaptorInfo(container), result) << code;
            EXPECT_EQ(errorDescription(), description) << code;
        }
        // The machine loaded last still fails every start with code 12, hence the E_FAIL here.
        CComPtr<IUnknown> device;
        EXPECT_EQ(adaptor->OpenDevice(IID_IvxDIO, 0, nullptr, IID_IAcqEngine, nullptr,
                                      reinterpret_cast<void**>(&device)),
                  E_FAIL)
            << "OpenDevice starts the driver first";
    });
}

class DriverSettings : public ParallelTest {
  protected:
    // Writes a file into the test's folder, which TearDown removes. The temporary stream is closed
    // at the end of its statement, so the text is complete before the mode is set, even when that
    // mode forbids all access.
    std::string file(const std::string& name, const std::string& text, mode_t mode) const {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
        return path;
    }
};

TEST_F(DriverSettings, AMalformedMachineDescriptionMeansTheDriverCannotStart) {
    // 0x1fff8 needs 17 bits and lies above the highest port address, 0xffff. The engine sees only
    // the general start message; the reason is found in winio::lastError().
    const std::string path = file("machine.json", R"({"lpt": {"LPT1": "0x1fff8"}})", 0644);
    inFreshProcess([&] {
        setenv("WINIO_SIMULATION", path.c_str(), 1);
        const std::string error = engineError([] { daqengine::adaptorInfo("parallel"); });
        EXPECT_NE(error.find("PARALLEL: Could not start the WINIO.SYS device driver."),
                  std::string::npos)
            << error;
        EXPECT_NE(winio::lastError().find("16-bit I/O space"), std::string::npos)
            << winio::lastError();
    });
}

// The real ports without the right to reach them: a device only root may open, as /dev/port,
// and a process that is not root.
TEST_F(DriverSettings, RealPortsWithoutTheRightCannotConnect) {
    ::chmod(folder.c_str(), 0755);
    const std::string ioports = file("ioports", "  0378-037a : parport0\n", 0644);
    // Root passes over file modes, so under root the file stays 0600 and the child gives up its
    // rights later. Any other user owns the file, and mode 0 shuts out even the owner. The 0x400
    // bytes reach past the port at 0x378.
    const std::string device = file("port", std::string(0x400, '\0'), ::geteuid() == 0 ? 0600 : 0);
    inFreshProcess([&] {
        setenv("WINIO_BACKEND", "hardware", 1);
        setenv("WINIO_IOPORTS", ioports.c_str(), 1);
        setenv("WINIO_PORT_DEVICE", device.c_str(), 1);
        const CComPtr<IvxAdaptor> adaptor = adaptorObject();
        if (::geteuid() == 0) {
            // The group must change first, because after setuid the process no longer has the
            // right to change it. The new user can enter the test's folder only because it was
            // opened to 0755 above; mkdtemp makes it 0700.
            ASSERT_EQ(::setgid(65534), 0);
            ASSERT_EQ(::setuid(65534), 0);
        }
        EXPECT_EQ(adaptor->AdaptorInfo(daqengine::PropContainer::create()),
                  pellmark::messageResult(pellmark::IDS_DRIVER_NO_CONNECTION));
        EXPECT_EQ(errorDescription(),
                  "PARALLEL: Could not connect to the WINIO.SYS device driver.");
    });
}

}  // namespace
}  // namespace paralleltest
