/*
 * Keeps one string per thread; the returned reference shows whatever that thread records next.
 */
#include "ExtendedErrorInfo.h"

namespace daqmxsim {

namespace {

thread_local std::string lastError;

}  // namespace

void recordExtendedError(std::string text) {
    lastError = std::move(text);
}

const std::string& extendedError() {
    return lastError;
}

}  // namespace daqmxsim
