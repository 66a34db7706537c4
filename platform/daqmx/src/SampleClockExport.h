// Routing a task's sample clock to a terminal from within an entry point that configures the
// clock too; called under the driver's lock.
#pragma once

namespace daqmxsim {

class Task;

// Routes the sample clock to `terminal` ("" routes it nowhere), or throws the route's error
// leaving the task as it was.
void exportSampleClock(Task& task, const char* terminal);

}  // namespace daqmxsim
