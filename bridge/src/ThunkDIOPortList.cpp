/*
 * Turns the port numbers of a request, with optional line masks, into port objects the list owns.
 */
#include "bridge/ThunkDIOPortList.h"

#include "kit/EngineException.h"

namespace daqkitthunk {

ThunkDIOPortList::ThunkDIOPortList(LONG count, const LONG* portNumbers)
    : ThunkDIOPortList(count, portNumbers, nullptr) {}

ThunkDIOPortList::ThunkDIOPortList(LONG count, const LONG* portNumbers,
                                   const std::uint32_t* outputLines) {
    // A null array is accepted when count is zero or less; the list is then empty.
    if (count > 0 && !portNumbers)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "The request names ports but gives no port numbers.");
    for (LONG i = 0; i < count; ++i) {
        const std::uint32_t lines = outputLines ? outputLines[i] : daqkit::IDIOPort::wholePort;
        owned.push_back(std::make_unique<ThunkDIOPort>(static_cast<int>(portNumbers[i]), lines));
        // These raw pointers stay valid when owned grows, because only the unique_ptrs move.
        ports.push_back(owned.back().get());
    }
}

}  // namespace daqkitthunk
