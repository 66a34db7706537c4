#include "ManualTrigger.h"

#include <poll.h>
#include <unistd.h>

namespace vxdaq {
namespace {

// Enter on standard input, or its end.
bool enterPressed() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0) return false;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1)
        if (c == '\n') return true;
    return true;
}

}  // namespace

bool ManualTrigger::poll(daqengine::AnalogInput& ai) {
    if (!pending_ || !enterPressed()) return false;
    ai.trigger();
    pending_ = false;
    return true;
}

}  // namespace vxdaq
