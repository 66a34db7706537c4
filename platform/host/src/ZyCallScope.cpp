/*
 * Keeps a per-thread stack of call scopes, linked through previous_, and the arrays each one owns.
 * Scopes must end in reverse order of creation.
 */
#include "host/ZyCallScope.h"

#include "host/ZyArray.h"

namespace {

thread_local ZyCallScope* innermost = nullptr;

}  // namespace

ZyCallScope::ZyCallScope() : previous_(innermost) {
    innermost = this;
}

ZyCallScope::~ZyCallScope() {
    innermost = previous_;
    for (zyArray* array : arrays_) {
        array->owner = nullptr;
        zyDestroyArray(array);
    }
}

ZyArrayPtr ZyCallScope::adopt(zyArray* array) {
    // The pointer is looked up before it is dereferenced, so an untracked one is never touched.
    if (arrays_.erase(array) == 0) return nullptr;
    array->owner = nullptr;
    return ZyArrayPtr(array);
}

ZyCallScope* ZyCallScope::current() {
    return innermost;
}

void ZyCallScope::track(zyArray* array) {
    arrays_.insert(array);
    array->owner = this;
}

void ZyCallScope::untrack(zyArray* array) {
    arrays_.erase(array);
}
