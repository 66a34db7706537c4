/*
 * Gathers the per-area attribute lists into one map, looks entries up by group and ID, and builds
 * the accessors for settings that are simply stored. Those accessors share the task's
 * keptSettings: the setter writes an entry, the resetter erases it, and the getter falls back to
 * the initial value when there is none.
 */
#include "Attribute.h"

#include <cstdio>
#include <map>

namespace daqmxsim {

namespace {

using Key = std::pair<AttributeGroup, int32>;

const std::map<Key, Attribute>& table() {
    // Built on the first lookup and constant afterwards, so the pointers findAttribute returns
    // stay valid. emplace keeps the first entry for a group and ID; a later duplicate is dropped.
    static const std::map<Key, Attribute> attributes = [] {
        std::map<Key, Attribute> all;
        for (auto list : {systemAttributes, taskAttributes, channelAttributes, counterAttributes,
                          timingAttributes, convertClockAttributes, triggerAttributes,
                          streamAttributes, positionAttributes, loggingAttributes})
            for (Attribute& a : list()) all.emplace(Key{a.group, a.id}, std::move(a));
        return all;
    }();
    return attributes;
}

std::string hexId(int32 id) {
    char text[16];
    // The cast makes a negative ID print as its 32-bit pattern; at most ten characters and the
    // terminator fit.
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return text;
}

}  // namespace

const Attribute* findAttribute(AttributeGroup group, int32 id) {
    auto it = table().find({group, id});
    return it != table().end() ? &it->second : nullptr;
}

DaqError notSupported(AttributeGroup group, int32 id, const char* name) {
    bool deviceGroup = group == AttributeGroup::SystemInfo || group == AttributeGroup::Device ||
                       group == AttributeGroup::PhysicalChan;
    DaqError e(deviceGroup ? DAQmxErrorAttrNotSupported
                           : DAQmxErrorAttributeNotSupportedInTaskContext);
    e.property(name ? name : hexId(id));
    return e;
}

Attribute keptSetting(AttributeGroup group, int32 id, const char* name, AttributeType type,
                      AttributeValue initial, std::function<bool(const Task&)> applies) {
    // Captures by copy, because the accessors outlive this call; `name` is copied only as a
    // pointer, so its text must outlive them too.
    auto task = [=](AttributeContext& c) -> Task& {
        c.task->requireDevice();
        if (!applies(*c.task)) throw notSupported(group, id, name);
        return *c.task;
    };
    return Attribute(
        group, id, name, type,
        [=](AttributeContext& c) {
            const auto& kept = task(c).keptSettings;
            // The key is the ID without its group, so kept settings of different groups must not
            // share an ID.
            auto it = kept.find(id);
            return it != kept.end() ? it->second : initial;
        },
        [=](AttributeContext& c, const AttributeValue& v) {
            Task& t = task(c);
            t.checkSettable(name);
            t.keptSettings[id] = v;
        },
        [=](AttributeContext& c) {
            Task& t = task(c);
            t.checkSettable(name);
            t.keptSettings.erase(id);
        });
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace daqmxsim
