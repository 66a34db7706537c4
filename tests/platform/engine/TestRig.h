// A test adaptor handed to the engine directly, and helpers the engine tests share.
#pragma once

#include <memory>
#include <string>

#include "TestAdaptor.h"
#include "engine/Adaptor.h"

namespace enginetest {

struct TestRig {
    CComPtr<TestAdaptor> adaptor = TestAdaptor::create();
    std::shared_ptr<daqengine::Adaptor> engineAdaptor =
        daqengine::Adaptor::wrap("enginetest", adaptor);

    TestDevice& device() const { return *adaptor->lastDevice(); }
};

// Waits up to two seconds for a condition that another thread makes true.
template <class Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 2000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

}  // namespace enginetest
