/*
 * Packs 16-bit integers into a 1 x n SAFEARRAY held by a variant, for the tests' channel ID lists.
 */
#include "EngineObjectFixture.h"

#include "com/SafeArray.h"

namespace bridgetest {

CComVariant shortRow(const std::vector<std::int16_t>& values) {
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {static_cast<ULONG>(values.size()), 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_I2, 2, bounds);
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    std::copy(values.begin(), values.end(), static_cast<std::int16_t*>(data));
    SafeArrayUnaccessData(array);
    // The variant now owns the array and destroys it when cleared.
    CComVariant result;
    result.vt = VT_ARRAY | VT_I2;
    result.parray = array;
    return result;
}

}  // namespace bridgetest
