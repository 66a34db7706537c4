/*
 * Keeps the last adaptor error of each thread and turns exceptions into HRESULTs for callers that
 * cannot receive them. setError fills the thread's slot and returns a code, and getErrorMessage
 * empties it again, so a message must be fetched on the thread that set it.
 */
#include "bridge/ThunkExceptionManager.h"

#include <utility>

namespace daqkitthunk {
namespace {

struct PendingError {
    std::string message;
    // Kept apart from the text so that an error with an empty message still counts as pending.
    bool pending = false;
};

PendingError& pendingError() {
    thread_local PendingError slot;
    return slot;
}

}  // namespace

// A later error replaces one not yet fetched. The text is copied before the flag is set, so a
// failed copy into an empty slot leaves nothing pending.
int ThunkExceptionManager::setError(const std::string& message) {
    PendingError& slot = pendingError();
    slot.message = message;
    slot.pending = true;
    return bridgeErrorCode;
}

int ThunkExceptionManager::setError(const daqkit::AdaptorException& e) {
    return setError(e.getMessage());
}

// Hands the message out once; a second call without a new error returns noErrorText.
std::string ThunkExceptionManager::getErrorMessage() {
    PendingError& slot = pendingError();
    if (!slot.pending) return noErrorText;
    slot.pending = false;
    return std::exchange(slot.message, std::string());
}

// Extracts the number from a failed FACILITY_ITF result whose code is 2048 or more: 0x80040805 has
// code 2053 and gives 5. Other results give 0, as does a code of exactly 2048.
int ThunkExceptionManager::codeOf(HRESULT hr) {
    if (!FAILED(hr) || HRESULT_FACILITY(hr) != FACILITY_ITF || HRESULT_CODE(hr) < 2048) return 0;
    return static_cast<int>(HRESULT_CODE(hr)) - 2048;
}

ThunkExceptionManager& getExceptionManager() {
    // Never deleted, so it can still be used while other static objects are being destroyed.
    static ThunkExceptionManager* const manager = new ThunkExceptionManager;
    return *manager;
}

HRESULT reportError(std::string_view message) noexcept {
    try {
        return ThunkExceptionManager::toResult(
            getExceptionManager().setError(std::string(message)));
    } catch (...) {
        // Building or storing the message can itself throw, and an exception leaving a noexcept
        // function would end the process.
        return E_OUTOFMEMORY;
    }
}

HRESULT reportError(const daqkit::AdaptorException& e) noexcept {
    try {
        return ThunkExceptionManager::toResult(getExceptionManager().setError(e));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT reportError(const std::exception& e) noexcept {
    try {
        return reportError(std::string("Internal Error: ") + e.what());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace daqkitthunk
