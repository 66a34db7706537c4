// libzy's C interface.
#include "host/zy.h"

#include <memory>
#include <new>

#include "host/ZyArray.h"
#include "host/ZyCallScope.h"
#include "host/ZyHeap.h"

namespace {

bool elementCount(std::size_t m, std::size_t n, std::size_t& count) {
    // Dividing avoids overflow in m * n: with a limit of 10 and m = 3, n may be at most 3.
    if (m != 0 && n > zyhost::elementLimit() / m) return false;
    count = m * n;
    return count <= zyhost::elementLimit();
}

}  // namespace

extern "C" {

zyArray* zyCreateDoubleMatrix_700(size_t m, size_t n, zyComplexity complexity) {
    std::size_t count = 0;
    if (complexity != zyREAL || !elementCount(m, n, count)) return nullptr;
    auto array = std::unique_ptr<zyArray>(new (std::nothrow) zyArray);
    if (!array) return nullptr;
    // An empty array skips allocation but keeps its dimensions, so a 0 x 5 matrix still reports 5
    // columns.
    if (count > 0 && !array->data.allocate(count)) return nullptr;
    array->rows = m;
    array->columns = n;
    // Inside a module call the innermost scope takes charge of the array; outside one, the caller
    // must free it.
    if (ZyCallScope* scope = ZyCallScope::current()) {
        try {
            scope->track(array.get());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // Counted only once nothing can fail, because the early returns delete the array without
    // calling countDestroyed.
    zyhost::countCreated();
    return array.release();
}

void zyDestroyArray(zyArray* array) {
    if (!array) return;
    // The scope must forget the array first, or it would free it again when the call ends.
    if (array->owner) array->owner->untrack(array);
    zyhost::countDestroyed();
    delete array;
}

double* zyGetPr(const zyArray* array) {
    return array ? array->data.data() : nullptr;
}

size_t zyGetM(const zyArray* array) {
    return array ? array->rows : 0;
}

size_t zyGetN(const zyArray* array) {
    return array ? array->columns : 0;
}

size_t zyGetNumberOfElements(const zyArray* array) {
    return array ? array->rows * array->columns : 0;
}

double zyGetScalar(const zyArray* array) {
    const double* data = zyGetPr(array);
    return data ? data[0] : 0.0;
}
}
