/*
 * Hands each wait to the object's own waitFor and returns its answer.
 */
#include "win32/Wait.h"

namespace win32 {

DWORD WaitForSingleObject(Waitable& object, DWORD milliseconds) {
    return object.waitFor(milliseconds);
}

}  // namespace win32
