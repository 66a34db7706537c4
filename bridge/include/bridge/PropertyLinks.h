// The properties of one engine container that an engine wrapper writes by name, each found the
// first time it is written and kept: finding one costs more than the write itself. A name the
// container does not have yet is looked for again next time.
//
// Threads: any; the table is guarded by its mutex, which is not held while the engine takes the
// value (the adaptor tells an object about its cached task from other objects' threads too).
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "engine/EngineInterfaces.h"
#include "kit/PropertyValue.h"

namespace daqkitthunk {

class PropertyLinks {
  public:
    explicit PropertyLinks(IPropContainer* properties);

    // As engine::writePropertyValue.
    void write(const char* name, const daqkit::PropertyValue& value);

  private:
    CComPtr<IProp> link(const char* name);

    CComPtr<IPropContainer> container;
    std::mutex mutex;
    std::vector<std::pair<std::string, CComPtr<IProp>>> links;
};

}  // namespace daqkitthunk
