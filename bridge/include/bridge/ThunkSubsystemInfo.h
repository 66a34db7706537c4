// What the three kinds of subsystem information share on the bridge's side: whether the
// adaptor's fill has completed (it runs at most once per device and subsystem). Engine's thread.
#pragma once

namespace daqkitthunk {

class ThunkSubsystemInfo {
  public:
    virtual ~ThunkSubsystemInfo() = default;

    bool isComplete() const { return complete; }
    void setComplete() { complete = true; }

  private:
    bool complete = false;
};

}  // namespace daqkitthunk
