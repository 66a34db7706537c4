// The adaptor's part in the re-index of one channel. The device object has moved the channel in
// its list already and the engine's order stands whatever the adaptor makes of it, so nothing
// the adaptor throws here reaches the engine. Engine's thread.
#pragma once

namespace daqkitthunk {

template <class Subsystem>
void tellReorder(Subsystem& subsystem, int oldIndex, int newIndex, int hwChannel) noexcept {
    try {
        subsystem.reorderChannel(oldIndex, newIndex, hwChannel);
    } catch (...) {
        // Advisory bookkeeping only: the move is done.
    }
}

}  // namespace daqkitthunk
