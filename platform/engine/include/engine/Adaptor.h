// An activated adaptor and the hardware description it gave when the engine first used it.
// The engine keeps one per adaptor name for the life of the process.
//
// Thread-safety: any thread; the cache of opened adaptors is guarded by a mutex, and an
// adaptor's description does not change once read.
#pragma once

#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "engine/AdaptorInterfaces.h"
#include "engine/PropContainer.h"

namespace daqengine {

class Adaptor {
  public:
    // The listed adaptor of that name, activated by its ProgID on first use.
    static std::shared_ptr<Adaptor> open(const std::string& name);
    // An adaptor object that is already at hand (no registry involved).
    static std::shared_ptr<Adaptor> wrap(const std::string& name, IvxAdaptor* adaptor);

    const std::string& name() const { return name_; }
    IvxAdaptor* object() const { return adaptor_; }
    // The members AdaptorInfo filled in: "adaptorname", "adaptordllname", "installedboardids",
    // "boardnames", "objectconstructorname".
    const PropContainer& info() const { return *info_; }
    // The adaptor's text for one of its error codes.
    std::string errorText(HRESULT hr) const;

    Adaptor(std::string name, CComPtr<IvxAdaptor> adaptor);

  private:
    const std::string name_;
    const CComPtr<IvxAdaptor> adaptor_;
    const CComPtr<PropContainer> info_ = PropContainer::create();
};

}  // namespace daqengine
