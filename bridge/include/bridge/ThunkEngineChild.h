// What the wrappers of one engine channel or line share: the child's 0-based position, which
// the channel list keeps up to date, and reads and writes of the child's members, looked up
// anew at each call so that they follow the engine's re-indexing. The engine references are
// held from construction to destruction. Used on the engine's thread; the position is changed
// only by the channel list.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "engine/EngineInterfaces.h"
#include "kit/Range.h"

namespace daqkitthunk {

class ThunkEngineChild {
  public:
    ThunkEngineChild(int index, IAcqEngine* engine, IAcqChildContainer* children);
    ThunkEngineChild(const ThunkEngineChild&) = delete;
    ThunkEngineChild& operator=(const ThunkEngineChild&) = delete;
    virtual ~ThunkEngineChild() = default;

    int getIndex() const { return index; }
    void setIndex(int position) { index = position; }

  protected:
    // A member of the child at this position; an AdaptorException when there is no such child
    // or member.
    CComVariant member(const char16_t* name) const;
    void putMember(const char16_t* name, CComVariant value) const;
    std::int32_t longMember(const char16_t* name) const;
    double doubleMember(const char16_t* name) const;
    // Two doubles [min, max].
    daqkit::Range rangeMember(const char16_t* name) const;
    void putRangeMember(const char16_t* name, const daqkit::Range& range) const;

  private:
    CComPtr<IAcqChild> child() const;

    int index;
    CComPtr<IAcqEngine> acqEngine;
    CComPtr<IAcqChildContainer> children;
};

}  // namespace daqkitthunk
