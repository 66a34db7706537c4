/*
 * Builds one port object per requested port number, in request order; owned controls their
 * lifetime while ports holds plain pointers to the same objects.
 */
#include "bridge/ThunkDIOPortList.h"

#include "kit/EngineException.h"

namespace daqkitthunk {

ThunkDIOPortList::ThunkDIOPortList(LONG count, const LONG* portNumbers) {
    // A null array is accepted as long as count is zero or less, which gives an empty list.
    if (count > 0 && !portNumbers)
        throw daqkit::AdaptorException(daqkit::EngineException::identifier,
                                       "The request names ports but gives no port numbers.");
    for (LONG i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<ThunkDIOPort>(static_cast<int>(portNumbers[i])));
        ports.push_back(owned.back().get());
    }
}

}  // namespace daqkitthunk
