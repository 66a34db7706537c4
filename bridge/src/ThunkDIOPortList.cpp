#include "bridge/ThunkDIOPortList.h"

namespace daqkitthunk {

ThunkDIOPortList::ThunkDIOPortList(LONG count, const LONG* portNumbers) {
    for (LONG i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<ThunkDIOPort>(static_cast<int>(portNumbers[i])));
        ports.push_back(owned.back().get());
    }
}

}  // namespace daqkitthunk
