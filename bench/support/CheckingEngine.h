// The test engine, with every returned buffer checked against the ramp before it is counted.
// Threads as daqtest::TestEngine; the check runs on the thread that returns the buffer.
#pragma once

#include "RampCheck.h"
#include "TestEngine.h"

namespace benchramp {

class CheckingEngine : public daqtest::TestEngine {
  public:
    explicit CheckingEngine(int channels) : ramp(channels) {}
    void putBuffer(tagBUFFER* buffer) override {
        ramp.check(*buffer);
        TestEngine::putBuffer(buffer);
    }
    RampCheck ramp;
};

}  // namespace benchramp
