// The frame of the entry points that get or set an attribute of a task's AI or AO channels:
// the channels a name list selects, the settable check, and the value written or read. Used
// inside a driver call, under the driver's lock.
#pragma once

#include <type_traits>

#include "ApiCall.h"

namespace daqmxsim {

template <class Channel>
std::vector<Channel*> channelsNamed(Task& task, const char* names) {
    if constexpr (std::is_same_v<Channel, AiChannel>) {
        return task.aiChannels(names);
    } else {
        return task.aoChannels(names);
    }
}

// Reads the attribute of the first selected channel; `get` takes the channel, and the device
// model as well where the value is the model's.
template <class Channel, class T, class Get>
int32 getChannelAttribute(const char* function, TaskHandle handle, const char* names, T* data,
                          Get get) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        auto channels = channelsNamed<Channel>(task, names);
        const Channel& first = *channels.front();
        if constexpr (std::is_invocable_v<Get, const Channel&>) {
            *required(data, "data") = get(first);
        } else {
            *required(data, "data") = get(first, task.device()->model());
        }
        return 0;
    });
}

// Sets the attribute on every selected channel, once the task allows `property` to change.
template <class Channel, class Set>
int32 setChannelAttribute(const char* function, const char* property, TaskHandle handle,
                          const char* names, Set set) {
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        auto channels = channelsNamed<Channel>(task, names);
        task.checkSettable(property);
        for (Channel* channel : channels) set(*channel);
        return 0;
    });
}

}  // namespace daqmxsim
