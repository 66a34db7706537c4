// The pending-message protocol between a failing bridge call and the engine's TranslateError,
// and the guard that keeps every exception inside the bridge's COM methods.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "bridge/ThunkExceptionManager.h"
#include "kit/EngineException.h"

namespace {

using daqkitthunk::bridgeErrorResult;
using daqkitthunk::getExceptionManager;
using daqkitthunk::guardedCall;
using daqkitthunk::ThunkExceptionManager;

// Sets, takes and replaces the pending message, then throws one kind of exception after another
// through guardedCall to see which HRESULT and text come out. Reading the message also clears it,
// so the fixture's read leaves its thread in the state where this internal-error text is the
// answer. A message belongs to the thread that set it, so the thread test fetches the manager
// inside its workers instead of using the fixture's reference. The two halves meet in one number:
// setError returns 823, and the guard returns that code packed into bridgeErrorResult.
constexpr const char* kNoError = ThunkExceptionManager::noErrorText;

class ExceptionManagerTest : public ::testing::Test {
  protected:
    // Each test starts with nothing pending on its thread.
    void SetUp() override { getExceptionManager().getErrorMessage(); }
    // Bound on the thread that constructs the fixture, so it reads only that thread's message.
    ThunkExceptionManager& manager = getExceptionManager();
};

TEST_F(ExceptionManagerTest, WithoutAFailureTheInternalErrorTextIsAnswered) {
    EXPECT_EQ(manager.getErrorMessage(), kNoError);
    // The second read shows that asking with nothing pending leaves the state as it was.
    EXPECT_EQ(manager.getErrorMessage(), kNoError);
    EXPECT_EQ(kNoError, std::string("Internal Error: Request for error message without an "
                                    "reported error."));
}

TEST_F(ExceptionManagerTest, AMessageIsTakenOnceAndALaterFailureReplacesAnEarlierOne) {
    EXPECT_EQ(manager.setError("x"), 823);
    EXPECT_EQ(manager.getErrorMessage(), "x");
    EXPECT_EQ(manager.getErrorMessage(), kNoError);
    manager.setError("first");
    // Only one message is kept, so this one overwrites "first"; the exception's identifier does
    // not become part of the text.
    manager.setError(daqkit::AdaptorException("daq:nidaq:some", "second"));
    EXPECT_EQ(manager.getErrorMessage(), "second");
    EXPECT_EQ(manager.getErrorMessage(), kNoError);
}

TEST_F(ExceptionManagerTest, TheBridgesHResultCarriesCode823InTheInterfaceFacility) {
    // 0x8004 is the failure bit with the interface facility, and the low word 0x0B37 is 2871,
    // which is 0x800 + 823.
    EXPECT_EQ(bridgeErrorResult, static_cast<HRESULT>(0x80040B37u));
    EXPECT_EQ(ThunkExceptionManager::toResult(823), bridgeErrorResult);
    EXPECT_EQ(ThunkExceptionManager::codeOf(bridgeErrorResult), 823);
    EXPECT_EQ(ThunkExceptionManager::codeOf(E_FAIL), 0);
    EXPECT_EQ(ThunkExceptionManager::codeOf(S_OK), 0);
    // Same severity and facility, but 0x200 lies below the 0x800 offset, so it is not taken for a
    // bridge code.
    EXPECT_EQ(ThunkExceptionManager::codeOf(MAKE_HRESULT(1, FACILITY_ITF, 0x200)), 0);
}

TEST_F(ExceptionManagerTest, MessagesOfTwoThreadsAreNotMixed) {
    auto run = [](const std::string& name, int& mismatches) {
        for (int i = 0; i < 2000; ++i) {
            const std::string text = name + " " + std::to_string(i);
            // Set and take follow each other without a lock; a message shared between threads
            // would sooner or later return the other thread's text.
            getExceptionManager().setError(text);
            if (getExceptionManager().getErrorMessage() != text) ++mismatches;
        }
    };
    int mismatchesA = 0, mismatchesB = 0;
    std::thread a(run, "thread A", std::ref(mismatchesA));
    std::thread b(run, "thread B", std::ref(mismatchesB));
    a.join();
    b.join();
    EXPECT_EQ(mismatchesA, 0);
    EXPECT_EQ(mismatchesB, 0);
    EXPECT_EQ(manager.getErrorMessage(), kNoError) << "nothing leaks to the engine's thread";
}

struct GuardCase {
    const char* what;
    std::function<HRESULT()> work;
    HRESULT result;
    std::string text;
};

TEST_F(ExceptionManagerTest, EveryExceptionBecomesTheBridgesHResultWithItsText) {
    // Engine and adaptor exceptions keep their text unchanged, while the others get the "Internal
    // Error: " prefix. The last two rows return normally, so their HRESULT passes through and no
    // message is left pending.
    const std::vector<GuardCase> cases = {
        {"engine exception",
         []() -> HRESULT { throw daqkit::EngineException(5, "No buffers available."); },
         bridgeErrorResult, "No buffers available."},
        {"adaptor exception",
         []() -> HRESULT {
             throw daqkit::AdaptorException("daq:nidaq:devicereset", "Device reset.");
         },
         bridgeErrorResult, "Device reset."},
        {"standard exception", []() -> HRESULT { throw std::runtime_error("boom"); },
         bridgeErrorResult, "Internal Error: boom"},
        {"out of memory", []() -> HRESULT { throw std::bad_alloc(); }, bridgeErrorResult,
         "Internal Error: Out of memory"},
        {"anything else", []() -> HRESULT { throw 42; }, bridgeErrorResult,
         "Internal Error: The adaptor failed for a reason it could not name."},
        {"own HRESULT", [] { return E_POINTER; }, E_POINTER, kNoError},
        {"success", [] { return S_OK; }, S_OK, kNoError},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guardedCall(c.work), c.result) << c.what;
        // This read also clears the message, so a row that leaves none cannot pick up the text of
        // the row before.
        EXPECT_EQ(manager.getErrorMessage(), c.text) << c.what;
    }
}

}  // namespace
