/*
 * Finds an adaptor by name, creates its COM object and asks it to describe its hardware, giving
 * callers one shared object per name. Opening looks in a process-wide cache first and, on a miss,
 * goes from the registered list to a ProgID, a class and then the object. Wrapping an object the
 * caller already has bypasses both the cache and the list.
 */
#include "engine/Adaptor.h"

#include <map>
#include <mutex>

#include "com/Activation.h"
#include "engine/AdaptorRegistry.h"
#include "engine/DeviceLink.h"
#include "engine/EngineError.h"
#include "engine/Names.h"

namespace daqengine {
namespace {

std::mutex cacheMutex;
std::map<std::u16string, std::shared_ptr<Adaptor>>& cache() {
    static std::map<std::u16string, std::shared_ptr<Adaptor>> adaptors;
    return adaptors;
}

CComPtr<IvxAdaptor> activate(const std::string& name, const std::string& progId) {
    CLSID clsid{};
    CComPtr<IvxAdaptor> adaptor;
    // Both calls report through one hr, so an unknown ProgID and a failed creation end in the same
    // error.
    HRESULT hr = CLSIDFromProgID(wide(progId).c_str(), &clsid);
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IvxAdaptor,
                              reinterpret_cast<void**>(&adaptor));
    if (FAILED(hr)) {
        const std::string why = daqcom::activationLastError();
        throw EngineError("The adaptor '" + name + "' (" + progId + ") cannot be created" +
                          (why.empty() ? "." : ": " + why));
    }
    return adaptor;
}

}  // namespace

Adaptor::Adaptor(std::string name, CComPtr<IvxAdaptor> adaptor)
    : name_(std::move(name)), adaptor_(std::move(adaptor)) {
    const HRESULT hr = adaptor_->AdaptorInfo(info_);
    if (FAILED(hr))
        throw EngineError("The adaptor '" + name_ +
                          "' could not describe its hardware: " + errorText(hr));
}

std::shared_ptr<Adaptor> Adaptor::open(const std::string& name) {
    // The lock is held through activation, so two threads opening the same name cannot create two
    // objects.
    std::lock_guard lock(cacheMutex);
    auto& slot = cache()[foldName(wide(name))];
    // A lookup that throws leaves an empty slot behind, and the next open with that name tries
    // again.
    if (!slot) {
        const auto [listed, progId] = AdaptorRegistry::find(name);
        slot = std::make_shared<Adaptor>(listed, activate(listed, progId));
    }
    return slot;
}

std::shared_ptr<Adaptor> Adaptor::wrap(const std::string& name, IvxAdaptor* adaptor) {
    if (!adaptor) throw EngineError("No adaptor object was given.");
    return std::make_shared<Adaptor>(name, CComPtr<IvxAdaptor>(adaptor));
}

std::string Adaptor::errorText(HRESULT hr) const {
    return adaptorErrorText(adaptor_, hr);
}

}  // namespace daqengine
