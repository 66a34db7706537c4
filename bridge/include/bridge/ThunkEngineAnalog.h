// What the analog input and analog output wrappers share, over the engine object of their
// device: SampleRate and its range, named property reads and writes, the buffer exchange,
// event and warning reports, and the valid channel IDs of "daqhwinfo". The engine references
// are held from construction to destruction; the SampleRate link is attached at construction
// (registered as the property's user value), and reads go to the engine property each time.
//
// Threads: getBuffer, putBuffer and the reports are called from the adaptor's worker thread
// while the engine's thread uses the rest; no state changes on any of these paths, and the
// engine accepts its calls from any thread. No lock.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "com/ComPtr.h"
#include "engine/EngineInterfaces.h"
#include "kit/IValidChannelIDList.h"
#include "kit/PropertyValue.h"
#include "legacy/CLocalProp.h"

namespace daqkitthunk {

template <class Interface>
class ThunkEngineAnalog : public Interface {
  public:
    ThunkEngineAnalog(const ThunkEngineAnalog&) = delete;
    ThunkEngineAnalog& operator=(const ThunkEngineAnalog&) = delete;

    double getSampleRate() override;
    void setSampleRate(double rate) override;
    // setSampleRateRange(current minimum, max).
    void setMaxSampleRate(double max) override;
    // setSampleRateRange(min, current maximum).
    void setMinSampleRate(double min) override;

    // Long, double and logical properties; other types and unknown names leave value as it is.
    void getPropertyValue(const char* name, daqkit::PropertyValue& value) override;
    // Converted to the property's current type; other types and unknown names are left alone.
    void setPropertyValue(const char* name, const daqkit::PropertyValue& value) override;
    int getBufferSize() override;
    tagBUFFER* getBuffer() override;
    void putBuffer(tagBUFFER* buffer) override;
    void reportStop(std::uint64_t samplesProcessed) override;
    void reportError(std::uint64_t sample, const std::string& message) override;
    void reportMessageEvent(std::uint64_t sample, const std::string& message) override;
    void reportTrigger(std::uint64_t sample) override;
    void reportWarning(const std::string& message) override;

  protected:
    // The device's property container is the engine object's own (IPropContainer of
    // engineObject); hardwareInfo is its "daqhwinfo".
    ThunkEngineAnalog(IAcqEngine* engineObject, IAcqChildContainer* channels,
                      IPropContainer* hardwareInfo);
    ~ThunkEngineAnalog() override = default;

    // SampleRate's allowed range: bounds passed as VT_R8; a reversed one is refused.
    std::pair<double, double> sampleRateRange();
    void setSampleRateBounds(double min, double max);

    // A new list (the caller deletes it) of the numbers in the daqhwinfo member; empty when the
    // member holds no numbers.
    daqkit::IValidChannelIDList* validChannelIds(const char16_t* member) const;

    CComPtr<IAcqEngine> acqEngine;
    CComQIPtr<IPropContainer> properties;
    CComPtr<IAcqChildContainer> children;
    CComPtr<IPropContainer> hardwareInfo;
    TCachedProp<double, IProp> sampleRate;
};

}  // namespace daqkitthunk
