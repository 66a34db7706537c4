/*
 * Reads and writes the members of one engine channel, which is known only by its index in the
 * child container. Each access goes through child, which looks the channel up again, so no channel
 * pointer is kept between calls. The typed readers build on member and convert its result, and
 * failures are reported with the name of the member.
 */
#include "bridge/ThunkEngineChild.h"

#include <string>

#include "EngineLinks.h"
#include "bridge/EngineValues.h"
#include "com/Text.h"

namespace daqkitthunk {
namespace {

std::string memberName(const char16_t* name) {
    return "the channel member " + daqcom::toNarrow(name);
}

}  // namespace

ThunkEngineChild::ThunkEngineChild(int position, IAcqEngine* engine, IAcqChildContainer* lines)
    : index(position), acqEngine(engine), children(lines) {}

CComPtr<IAcqChild> ThunkEngineChild::child() const {
    CComPtr<IAcqChild> found;
    if (children)
        children->GetChildInterface(index, IID_IAcqChild, reinterpret_cast<void**>(&found));
    // found is still null both when there is no container and when the lookup fails, so one test
    // covers the two.
    if (!found)
        engine::fail("The engine object has no channel at index " + std::to_string(index) + ".");
    return found;
}

CComVariant ThunkEngineChild::member(const char16_t* name) const {
    CComVariant value;
    if (FAILED(child()->get_MemberValue(CComBSTR(name), &value)))
        engine::refused("a read of " + memberName(name));
    return value;
}

// Taking value by copy provides a variant of its own whose address can be passed on.
void ThunkEngineChild::putMember(const char16_t* name, CComVariant value) const {
    if (FAILED(child()->put_MemberValue(CComBSTR(name), &value)))
        engine::refused("a new value of " + memberName(name));
}

std::int32_t ThunkEngineChild::longMember(const char16_t* name) const {
    CComVariant value = member(name);
    if (FAILED(value.ChangeType(VT_I4))) engine::refused("the value of " + memberName(name));
    return value.lVal;
}

double ThunkEngineChild::doubleMember(const char16_t* name) const {
    CComVariant value = member(name);
    if (FAILED(value.ChangeType(VT_R8))) engine::refused("the value of " + memberName(name));
    return value.dblVal;
}

daqkit::Range ThunkEngineChild::rangeMember(const char16_t* name) const {
    const std::vector<double> bounds = engine::numbers(member(name));
    // Two elements are required because both are read below; further ones are ignored.
    if (bounds.size() < 2) engine::refused("the value of " + memberName(name) + " as a range");
    return daqkit::Range(bounds[0], bounds[1]);
}

void ThunkEngineChild::putRangeMember(const char16_t* name, const daqkit::Range& range) const {
    // Writes the minimum first, the order in which rangeMember reads the pair.
    putMember(name, engine::doubles({range.getMin(), range.getMax()}));
}

}  // namespace daqkitthunk
