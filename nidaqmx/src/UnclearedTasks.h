#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <NIDAQmx.h>

namespace nidaqmxadaptor {

// Tasks whose DAQmxClearTask failed. The driver keeps such a task and whatever it reserved, so
// every later task on its device would fail; the adaptor keeps the handle and clears it again
// before it makes the next task. Any thread may destroy a task, hence the lock.
class UnclearedTasks {
  public:
    static UnclearedTasks& instance();

    // Keeps the task for another clear, and says so in the debug log.
    void keep(TaskHandle handle, const std::string& name, int32 status);
    // Clears every kept task once more; those that fail again stay.
    void clearAgain();

  private:
    struct Uncleared {
        TaskHandle handle;
        std::string name;
    };

    std::mutex lock;
    std::vector<Uncleared> tasks;
};

}  // namespace nidaqmxadaptor
