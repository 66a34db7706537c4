/*
 * Turns SIGINT and SIGTERM into a flag that code can poll with raised, for as long as an
 * InterruptFlag object lives.
 */
#include "vxdaq/InterruptFlag.h"

#include <atomic>

namespace vxdaq {
namespace {

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
    interrupted = true;
}

}  // namespace

InterruptFlag::InterruptFlag() {
    interrupted = false;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
}

// Puts back the handlers that the constructor saved.
InterruptFlag::~InterruptFlag() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

bool InterruptFlag::raised() const {
    return interrupted;
}

}  // namespace vxdaq
