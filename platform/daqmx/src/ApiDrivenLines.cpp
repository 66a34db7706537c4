// Which lines of a port the digital output tasks hold (those of a reset device hold none): what
// a test asks to know that a line meant as an input is never driven.
#include "ApiCall.h"
#include "Driver.h"
#include "PhysicalChannel.h"
#include "Task.h"
#include "daqmxsim/Simulator.h"

using namespace daqmxsim;

DAQMX_API int32 DAQmxSimGetDOLinesDriven(const char port[], uInt32* lines) {
    return callSimulator([&](ApiCall& call) {
        const auto parsed = parseChannelList(required(port, "port"));
        Device* device = parsed.size() == 1 ? call.driver().findDevice(parsed[0].device) : nullptr;
        if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).channel(port);
        const PhysicalChannel& named = parsed[0];
        if (named.kind != "port" || named.line >= 0 ||
            named.index >= static_cast<int>(device->model().portLines.size()))
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(port);
        uInt32 driven = 0;
        for (const auto& [id, task] : call.driver().tasks()) {
            // A reset gave the lines of the tasks it left behind back as inputs.
            if (task->kind() != TaskKind::DigitalOutput || task->device() != device ||
                task->deviceReset())
                continue;
            for (const DigitalChannel& channel : task->digitalChannels())
                for (const PortLines& part : channel.parts())
                    if (part.port == named.index) driven |= part.mask;
        }
        *required(lines, "lines") = driven;
        return 0;
    });
}
