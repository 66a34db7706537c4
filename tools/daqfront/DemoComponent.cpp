// The demo component's module: one class, an ordinary class factory and the four entry points.
#include <cmath>
#include <numbers>

#include "DemoInterfaces.h"
#include "com/Bstr.h"
#include "com/ClassFactory.h"
#include "com/ClassMap.h"
#include "com/ComObject.h"
#include "com/SafeArray.h"
#include "com/ServerExports.h"

namespace {

class CDemoSource : public CComObjectRoot, public IDemoSource {
  public:
    BEGIN_COM_MAP(CDemoSource)
    COM_INTERFACE_ENTRY(IDemoSource)
    END_COM_MAP()

    HRESULT STDMETHODCALLTYPE Describe(BSTR* text) override {
        if (!text) return E_POINTER;
        *text = SysAllocString(u"demo sine source, 1 V at 50 Hz, sampled at 1000 Hz");
        // SysAllocString returns null when memory runs out. On success the caller owns the string
        // and frees it with SysFreeString.
        return *text ? S_OK : E_OUTOFMEMORY;
    }

    // Each call starts at phase zero. One period is 1000 / 50 = 20 samples, so sample 5 is 1 V and
    // sample 15 is -1 V.
    HRESULT STDMETHODCALLTYPE Acquire(LONG count, VARIANT* samples) override {
        if (!samples) return E_POINTER;
        // A count of 0 is accepted and gives an empty array.
        if (count < 0) return E_INVALIDARG;
        SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(count));
        if (!array) return E_OUTOFMEMORY;
        double* data = nullptr;
        SafeArrayAccessData(array, reinterpret_cast<void**>(&data));
        for (LONG i = 0; i < count; ++i)
            data[i] = std::sin(2 * std::numbers::pi * 50.0 * i / 1000.0);
        // Ends the lock taken by SafeArrayAccessData; a locked array cannot be destroyed.
        SafeArrayUnaccessData(array);
        // Frees what the caller's variant held, so it must come in initialized. Clearing it this
        // late leaves it untouched when the allocation fails.
        VariantClear(samples);
        samples->vt = VT_ARRAY | VT_R8;
        // The variant now owns the array, and the caller's VariantClear destroys it.
        samples->parray = array;
        return S_OK;
    }
};

const daqcom::ClassEntry kClasses[] = {{{.clsid = CLSID_DemoSource,
                                         .description = u"Demo sine source",
                                         .progId = u"daqfront.DemoSource.1",
                                         .versionIndependentProgId = u"daqfront.DemoSource",
                                         .auxUserTypes = {{2, u"demo"}}},
                                        &daqcom::ClassFactory<CDemoSource>::createFactory}};

}  // namespace

DAQCOM_MODULE_EXPORTS(kClasses)
