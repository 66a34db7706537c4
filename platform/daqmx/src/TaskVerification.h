// Checks a task's settings as verifying it does: its channels' ranges, timing the device can
// run, and triggers that fit the channels. Throws the first problem found. Used under the
// simulator's lock for one call.
#pragma once

namespace daqmxsim {

class Task;

class TaskVerification {
  public:
    explicit TaskVerification(const Task& task) : task_(task) {}

    void check() const;

  private:
    void checkReferenceClock() const;
    void checkHandshake() const;
    void checkAi() const;
    void checkAiTiming() const;
    void checkReference() const;
    void checkTrigger() const;
    void checkAo() const;

    const Task& task_;
};

}  // namespace daqmxsim
