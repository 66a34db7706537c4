// The text of the bridge's failures, kept between the failing COM call and the engine's
// TranslateError, and the guard that every engine-facing COM method of the bridge runs in.
//
// Threads: the pending message is kept per thread, so a failure and the translation that follows
// it on one thread are never mixed with another thread's. The engine asks for the text on the
// thread whose call failed.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "com/HResult.h"
#include "kit/AdaptorException.h"

namespace daqkitthunk {

// The code setError answers, and the HRESULT a failing bridge method returns for it.
inline constexpr int bridgeErrorCode = 823;
inline constexpr HRESULT bridgeErrorResult =
    MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, bridgeErrorCode + 2048);

class ThunkExceptionManager {
  public:
    virtual ~ThunkExceptionManager() = default;

    // Keeps message as this thread's pending text (replacing one not yet taken); answers 823.
    int setError(const std::string& message);
    // The exception's message; its id is not kept.
    int setError(const daqkit::AdaptorException& e);
    // The pending text, which is then gone; without one, the internal-error text.
    std::string getErrorMessage();

    // The HRESULT of a code setError answered; the code an HRESULT of the bridge names (0 for
    // any other HRESULT).
    static HRESULT toResult(int code) {
        return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, code + 2048);
    }
    static int codeOf(HRESULT hr);

    static constexpr const char* noErrorText =
        "Internal Error: Request for error message without an reported error.";
};

// The process-wide manager.
ThunkExceptionManager& getExceptionManager();

// Keeps message and answers bridgeErrorResult; E_OUTOFMEMORY when even that cannot be kept.
HRESULT reportError(std::string_view message) noexcept;
HRESULT reportError(const daqkit::AdaptorException& e) noexcept;
// "Internal Error: " and the exception's text.
HRESULT reportError(const std::exception& e) noexcept;

// Runs work (returning an HRESULT) so that no exception leaves it: an AdaptorException, a
// standard exception or anything else becomes bridgeErrorResult with its text kept.
template <class Work>
HRESULT guardedCall(Work&& work) noexcept {
    try {
        return work();
    } catch (const daqkit::AdaptorException& e) {
        return reportError(e);
    } catch (const std::bad_alloc&) {
        return reportError("Internal Error: Out of memory");
    } catch (const std::exception& e) {
        return reportError(e);
    } catch (...) {
        return reportError("Internal Error: The adaptor failed for a reason it could not name.");
    }
}

}  // namespace daqkitthunk
