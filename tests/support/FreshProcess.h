// Running one test case in a child process of its own, for behaviour that happens once per
// process (singletons, a module's first load, the engine's cache of activated adaptors).
#pragma once

#include <functional>

namespace daqtest {

// Runs body in a child process and fails the test when anything in it failed; the child's
// messages appear in the test's output. The child ends through exit, so that a sanitizer's
// findings at exit fail it too. Call from the test's main thread.
void inFreshProcess(const std::function<void()>& body);

}  // namespace daqtest
