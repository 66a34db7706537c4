// A task that a read starts by itself is stopped again when the read is over. One per read
// call, on the calling thread, under the driver's lock.
#pragma once

#include "ApiCall.h"

namespace daqmxsim {

class AutoStart {
  public:
    AutoStart(ApiCall& call, TaskHandle handle) : call_(call), handle_(handle) {
        Task& task = call.task(handle);
        if (task.running()) return;
        task.start(call.driver());
        started_ = true;
    }
    ~AutoStart() {
        Task* task = started_ ? call_.driver().findTask(handle_) : nullptr;
        if (task) task->stop(call_.driver());
    }
    AutoStart(const AutoStart&) = delete;
    AutoStart& operator=(const AutoStart&) = delete;

  private:
    ApiCall& call_;
    TaskHandle handle_;
    bool started_ = false;
};

}  // namespace daqmxsim
