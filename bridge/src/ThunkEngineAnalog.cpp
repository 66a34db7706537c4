/*
 * Implements what analog input and analog output share when an adaptor talks to the engine: sample
 * rate, properties by name, buffers and event reports. Rate calls go through one property link
 * attached in the constructor, while named properties go through the container. Failures to get or
 * return a buffer become EngineException, so callers do not check status codes. The class is a
 * template over the adaptor-facing interface, and the two versions needed are instantiated at the
 * end.
 */
#include "bridge/ThunkEngineAnalog.h"

#include <vector>

#include "EngineLinks.h"
#include "EnginePropertyValue.h"
#include "EngineReports.h"
#include "bridge/EngineValues.h"
#include "bridge/ThunkValidChannelIDList.h"
#include "kit/EngineException.h"
#include "kit/IEngineAnalogInput.h"
#include "kit/IEngineAnalogOutput.h"
#include "numeric/SaturatingCast.h"

namespace daqkitthunk {

template <class Interface>
ThunkEngineAnalog<Interface>::ThunkEngineAnalog(IAcqEngine* engineObject,
                                                IAcqChildContainer* channels, IPropContainer* info)
    : acqEngine(engineObject), properties(engineObject), children(channels), hardwareInfo(info) {
    sampleRate.Attach(properties, u"SampleRate");
}

template <class Interface>
double ThunkEngineAnalog<Interface>::getSampleRate() {
    return engine::doubleOf(sampleRate.property(), "SampleRate");
}

template <class Interface>
void ThunkEngineAnalog<Interface>::setSampleRate(double rate) {
    engine::putDouble(sampleRate.property(), "SampleRate", rate);
}

// Replaces one end of the range and passes the current other end along. Going through
// setSampleRateRange, not setSampleRateBounds, lets analog input adjust its channel skew and
// current rate as well.
template <class Interface>
void ThunkEngineAnalog<Interface>::setMaxSampleRate(double max) {
    // The this-> defers the lookup of the name until the template is instantiated.
    this->setSampleRateRange(sampleRateRange().first, max);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::setMinSampleRate(double min) {
    this->setSampleRateRange(min, sampleRateRange().second);
}

template <class Interface>
std::pair<double, double> ThunkEngineAnalog<Interface>::sampleRateRange() {
    return engine::rangeOf(sampleRate.property(), "SampleRate");
}

// Changes the limits of the property only. The current rate is left alone, so a caller that
// narrows the range must bring the rate inside it, as ThunkEngineAnalogInput::setSampleRateRange
// does.
template <class Interface>
void ThunkEngineAnalog<Interface>::setSampleRateBounds(double min, double max) {
    engine::setDoubleRange(sampleRate.property(), "SampleRate", min, max);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::getPropertyValue(const char* name,
                                                    daqkit::PropertyValue& value) {
    engine::readPropertyValue(properties, name, value);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::setPropertyValue(const char* name,
                                                    const daqkit::PropertyValue& value) {
    engine::writePropertyValue(properties, name, value);
}

template <class Interface>
int ThunkEngineAnalog<Interface>::getBufferSize() {
    LONG samples = 0, count = 0;
    // The call reports both numbers, but only the samples are returned; count is there because the
    // call needs somewhere to put it.
    acqEngine->GetBufferingConfig(&samples, &count);
    return static_cast<int>(samples);
}

// Returns a buffer only on S_OK. A stopped engine and a lack of free buffers raise different
// errors, so an adaptor can tell them apart; all other codes are reported as unknown. A buffer
// obtained here goes back through putBuffer.
template <class Interface>
tagBUFFER* ThunkEngineAnalog<Interface>::getBuffer() {
    tagBUFFER* buffer = nullptr;
    switch (acqEngine->GetBuffer(0, &buffer)) {
        case S_OK:
            return buffer;
        case ENGINE_NOT_RUNNING:
            throw daqkit::EngineException(daqkit::engineerror::noAcquisitionInProgress);
        case ENGINE_NO_FREE_BUFFER:
            throw daqkit::EngineException(daqkit::engineerror::noBuffersAvailable);
        default:
            throw daqkit::EngineException(daqkit::engineerror::unknownEngineError);
    }
}

template <class Interface>
void ThunkEngineAnalog<Interface>::putBuffer(tagBUFFER* buffer) {
    // Compared with S_OK and not tested with FAILED, so other success codes count as failure too.
    if (acqEngine->PutBuffer(buffer) != S_OK)
        throw daqkit::EngineException(daqkit::engineerror::putBufferFailed);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::reportStop(std::uint64_t samplesProcessed) {
    engine::postEvent(acqEngine, EVENT_STOP, samplesProcessed);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::reportError(std::uint64_t sample, const std::string& message) {
    engine::postEvent(acqEngine, EVENT_ERROR, sample, message);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::reportMessageEvent(std::uint64_t sample,
                                                      const std::string& message) {
    engine::postEvent(acqEngine, EVENT_MESSAGE, sample, message);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::reportTrigger(std::uint64_t sample) {
    engine::postEvent(acqEngine, EVENT_TRIGGER, sample);
}

template <class Interface>
void ThunkEngineAnalog<Interface>::reportWarning(const std::string& message) {
    engine::postWarning(acqEngine, message);
}

// Reads the array stored under member in the hardware info and copies it into a new list. The
// result is an empty list, not null, when there is no hardware info or the member holds no array.
template <class Interface>
daqkit::IValidChannelIDList* ThunkEngineAnalog<Interface>::validChannelIds(
    const char16_t* member) const {
    CComVariant listed;
    if (hardwareInfo) hardwareInfo->get_MemberValue(CComBSTR(member), &listed);
    std::vector<std::uint32_t> ids;
    // listed starts out as VT_EMPTY and stays so if nothing is read, which this test filters out
    // before the elements are converted.
    if (listed.vt & VT_ARRAY)
        for (const double id : engine::numbers(listed))
            ids.push_back(static_cast<std::uint32_t>(numeric::saturatingCast<std::int32_t>(id)));
    return new ThunkValidChannelIDList(std::move(ids));
}

// The member definitions are visible only in this source file, so each interface in use must be
// instantiated here. Another one would fail at link time without its own line.
template class ThunkEngineAnalog<daqkit::IEngineAnalogInput>;
template class ThunkEngineAnalog<daqkit::IEngineAnalogOutput>;

}  // namespace daqkitthunk
