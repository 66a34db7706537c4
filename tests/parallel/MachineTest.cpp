// Machines with other LPT slots, each in a process of its own, where the adaptor meets the
// BIOS data area for the first time.
#include <string>
#include <thread>
#include <vector>

#include "ParallelFixture.h"
#include "com/Activation.h"
#include "com/ComPtr.h"
#include "engine/AcqObject.h"
#include "engine/DaqObject.h"

namespace paralleltest {
namespace {

using daqengine::DigitalIO;
using daqengine::Value;

// Takes the first member of that name from the adaptor's information. A missing name records a
// failure but does not stop the test: the caller goes on with an empty Value, so its own
// comparison normally fails too.
Value member(const std::string& name) {
    for (const auto& [key, value] : daqengine::adaptorInfo("parallel"))
        if (key == name) return value;
    ADD_FAILURE() << "no member " << name;
    return {};
}

using Machine = ParallelTest;

TEST_F(Machine, Lpt1AndLpt3WithoutLpt2) {
    inFreshProcess([] {
        winiosim::loadSimulation(R"({"lpt": {"LPT1": "0x378", "LPT3": "0x278"}})");
        EXPECT_EQ(member("installedboardids"), Value(std::vector<std::string>{"LPT1", "LPT3"}));
        EXPECT_EQ(member("boardnames"),
                  Value(std::vector<std::string>(2, "PC Parallel Port Hardware")));
        const Value constructors = member("objectconstructorname");
        EXPECT_EQ(constructors.rows(), 2u);
        EXPECT_EQ(constructors.cols(), 3u);
        // The texts are listed column by column. With 2 rows and 3 columns, entries 0 to 3 are the
        // two empty columns, and entries 4 and 5 are the third column, one constructor for each
        // board.
        EXPECT_EQ(constructors.texts(),
                  (std::vector<std::string>{"", "", "", "", "digitalio('parallel','LPT1')",
                                            "digitalio('parallel','LPT3')"}));
        // LPT3 keeps its own name and address although LPT2 is absent: the ports found are not
        // renumbered. The plain id "1" opens LPT1.
        EXPECT_EQ(DigitalIO("parallel", "LPT3").get("PortAddress"), Value("0x278"));
        EXPECT_EQ(DigitalIO("parallel", "1").get("PortAddress"), Value("0x378"));
        const std::string error = engineError([] { DigitalIO dio("parallel", "LPT2"); });
        EXPECT_NE(error.find("could not open device 'LPT2': Unspecified error"), std::string::npos)
            << error;
    });
}

TEST_F(Machine, NoPortAtAll) {
    inFreshProcess([] {
        winiosim::loadSimulation(R"({"lpt": {}})");
        for (const char* list : {"installedboardids", "boardnames", "objectconstructorname"}) {
            // A machine without ports must still give a list of texts, one with no elements,
            // rather than a value of another kind.
            const Value value = member(list);
            EXPECT_EQ(value.kind(), Value::Kind::Texts) << list;
            EXPECT_TRUE(value.texts().empty()) << list;
        }
        for (const char* id : {"LPT1", "LPT2", "LPT3", "1"}) {
            const std::string error = engineError([&] { DigitalIO dio("parallel", id); });
            EXPECT_NE(error.find("Unspecified error"), std::string::npos) << id << ": " << error;
        }
    });
}

TEST_F(Machine, ABiosWordReadsOnlyItsLow16Bits) {
    inFreshProcess([] {
        // LPT2's word is the high half of the long read for LPT1.
        winiosim::loadSimulation(R"({"lpt": {"LPT1": "0x3bc", "LPT2": "0x378"}})");
        // The two words lie side by side, so a 32-bit little-endian read at LPT1's slot gives
        // 0x037803bc. Only after cutting it to 16 bits is the address 0x3bc.
        EXPECT_EQ(member("installedboardids"), Value(std::vector<std::string>{"LPT1", "LPT2"}));
        EXPECT_EQ(DigitalIO("parallel", "LPT1").get("PortAddress"), Value("0x3bc"));
        EXPECT_EQ(DigitalIO("parallel", "LPT2").get("PortAddress"), Value("0x378"));
    });
}

// The first use of the adaptor from several threads at once starts the driver and reads the
// port table once, for all of them.
TEST_F(Machine, FirstUseFromSeveralThreads) {
    inFreshProcess([] {
        winiosim::loadSimulation(R"({"lpt": {"LPT2": "0x278"}})");
        CComPtr<IvxAdaptor> adaptor;
        // The object is created before the threads start, so what they compete for is the first
        // OpenDevice and not the creation.
        ASSERT_EQ(CoCreateInstance(pellmark::CLSID_ParallelAdapt, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IvxAdaptor, reinterpret_cast<void**>(&adaptor)),
                  S_OK);
        constexpr int kThreads = 4;
        // Starting from E_UNEXPECTED, a thread that never stores its result fails the check. The
        // vector has its full size beforehand and each thread writes only its own element, so no
        // lock is needed.
        std::vector<HRESULT> results(kThreads, E_UNEXPECTED);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                auto engine = daqengine::AcqObject::create(daqengine::ObjectKind::DigitalIO);
                CComVariant id(u"LPT2");
                CComPtr<IUnknown> device;
                results[static_cast<std::size_t>(t)] = adaptor->OpenDevice(
                    IID_IvxDIO, 1, &id, IID_IAcqEngine, static_cast<IAcqEngine*>(engine.get()),
                    reinterpret_cast<void**>(&device));
                // The device was opened with this engine, so it is let go before the engine is
                // closed.
                device.Release();
                engine->close();
            });
        // Joining comes before the results are read, since it makes the writes of the threads
        // visible here.
        for (auto& thread : threads) thread.join();
        for (const HRESULT hr : results) EXPECT_EQ(hr, S_OK);
    });
}

}  // namespace
}  // namespace paralleltest
