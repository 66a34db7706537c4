// One port of an engine digital I/O object, for the kit's contract: the member "hwchannel" of
// the engine child at the port's index. No device object makes one. Used on the engine's thread.
#pragma once

#include "bridge/ThunkEngineChild.h"
#include "kit/IEngineDIOPort.h"

namespace daqkitthunk {

class ThunkEngineDIOPort : public daqkit::IEngineDIOPort, public ThunkEngineChild {
  public:
    ThunkEngineDIOPort(int position, IAcqEngine* engine, IAcqChildContainer* lines)
        : ThunkEngineChild(position, engine, lines) {}

    int getHwChannel() override { return longMember(u"hwchannel"); }
};

}  // namespace daqkitthunk
