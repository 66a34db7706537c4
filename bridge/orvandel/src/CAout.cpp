#include "CAout.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "SubsystemOpening.h"
#include "bridge/ChannelReorder.h"
#include "bridge/PropertyUserCodes.h"
#include "bridge/ThunkEngineAOChannel.h"
#include "bridge/ThunkExceptionManager.h"
#include "bridge/ThunkPropFactory.h"
#include "bridge/VariantReaders.h"
#include "com/ComVariant.h"
#include "com/SafeArray.h"
#include "engine/EngineRecords.h"
#include "kit/AdaptorException.h"
#include "kit/EngineException.h"
#include "nidaqmx/AdaptorEntry.h"

namespace daqkitthunk {

namespace {

using variant::elementCount;

constexpr int clockSourceNone = 2;

const char* const noClockedGeneration =
    "The analog output subsystem of this device does not support clocked generation. With this "
    "hardware you must output individual samples using PUTSAMPLE and can not use a combination "
    "of PUTDATA and START.";
const char* const noSafeArray = "Internal Error:  Could not create SAFEARRAY";

daqkit::AdaptorException bridgeFailure(const std::string& message) {
    return daqkit::AdaptorException(daqkit::EngineException::identifier, message);
}

double finiteNumber(const VARIANT* value, const char* property) {
    return variant::finiteNumber(value, std::string(property) + " must be a finite number.");
}

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A new [min max] array of doubles in value.
void putRange(VARIANT* value, const daqkit::Range& range) {
    SAFEARRAYBOUND bound{2, 0};
    SAFEARRAY* array = SafeArrayCreate(VT_R8, 1, &bound);
    if (array == nullptr) throw bridgeFailure(noSafeArray);
    double pair[2] = {range.getMin(), range.getMax()};
    for (LONG i = 0; i < 2; ++i) SafeArrayPutElement(array, &i, &pair[i]);
    VariantClear(value);
    value->vt = VT_ARRAY | VT_R8;
    value->parray = array;
}

// Unlocks the array on every path.
class ArrayAccess {
  public:
    explicit ArrayAccess(SAFEARRAY* locked) : array(locked) {}
    ArrayAccess(const ArrayAccess&) = delete;
    ArrayAccess& operator=(const ArrayAccess&) = delete;
    ~ArrayAccess() { SafeArrayUnaccessData(array); }

  private:
    SAFEARRAY* array;
};

}  // namespace

CAout::~CAout() {
    // A generation still running ends while the wrapper it reports to exists.
    if (opened) {
        guardedCall([this] {
            subsystem->stop();
            return S_OK;
        });
    }
    // Closed before the wrapper goes: until then another object of the device may, on another
    // thread, tell this one's engine object that its cached task was discarded.
    if (opened) {
        guardedCall([this] {
            subsystem->close();
            return S_OK;
        });
    }
    engineWrapper.reset();
    subsystem.reset();
}

HRESULT CAout::open(IUnknown* engineObject, ThunkDeviceInfo* device, ThunkAnalogOutputInfo* info) {
    const HRESULT hr = CswClockedDevice::open(engineObject);
    if (FAILED(hr)) return hr;
    return guardedCall([&] {
        openSubsystem(device, info);
        return S_OK;
    });
}

void CAout::openSubsystem(ThunkDeviceInfo* device, ThunkAnalogOutputInfo* info) {
    engineWrapper = std::make_unique<ThunkEngineAnalogOutput>(engine, children, hardwareInfo);
    deviceInfo = device;
    outputInfo = info;
    fillOnce(*info, [&] {
        nidaqmxadaptor::adaptorFillAnalogOutputInfo(*device, *info, getPropFactory());
    });
    subsystem.reset(nidaqmxadaptor::adaptorCreateAnalogOutput(engineWrapper.get(), device, info));
    publish(device, info);
    engineWrapper->setSampleRateRange(info->getMinSampleRate(), info->getMaxSampleRate());
    subsystem->open();
    opened = true;
}

void CAout::publish(ThunkDeviceInfo* device, ThunkAnalogOutputInfo* info) {
    device->applyIdentity(hardwareInfo);
    info->applyToEngine(hardwareInfo, deviceProperties, children);
    publishDriver(hardwareInfo, *subsystem);
}

void CAout::requireOpen() const {
    if (!opened)
        throw bridgeFailure("Internal Error: The analog output object has not been opened.");
}

STDMETHODIMP CAout::SetProperty(long user, VARIANT* value) {
    return guardedCall([&] {
        requireOpen();
        if (user == usercode::sampleRate) {
            setSampleRate(value);
        } else if (user == usercode::triggerType) {
            outputInfo->applyTriggerConditions(deviceProperties,
                                               static_cast<int>(variant::wholeNumber(
                                                   value, "TriggerType must be a whole number.")));
        }
        return S_OK;
    });
}

void CAout::setSampleRate(VARIANT* value) {
    if (engineWrapper->getClockSource() == clockSourceNone) return;
    const double requested = finiteNumber(value, "SampleRate");
    const double rate = subsystem->setSampleRate(requested);
    VariantClear(value);
    value->vt = VT_R8;
    value->dblVal = rate;
}

STDMETHODIMP CAout::SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) {
    return guardedCall([&] {
        requireOpen();
        if (user == usercode::hwChannel) {
            channelAt(channel);
            subsystem->hwChannelChanged();
        } else if (user == usercode::outputRange) {
            setOutputRange(channelAt(channel), value);
            subsystem->outputRangeChanged();
        } else if (user == usercode::defaultChannelValue) {
            checkDefaultValue(channelAt(channel), value);
            subsystem->defaultChannelValueChanged();
        }
        return S_OK;
    });
}

daqkit::IAOChannel& CAout::channelAt(const tagNESTABLEPROP* channel) {
    const auto& list = engineWrapper->getChannelList().getChannels();
    if (channel == nullptr || channel->Index < 1 ||
        static_cast<std::size_t>(channel->Index) > list.size()) {
        throw bridgeFailure(
            "Internal Error: The engine named a channel this device does not have.");
    }
    return *list[static_cast<std::size_t>(channel->Index - 1)];
}

// A range that leaves the channel's default outside would fail every later output; it is
// refused and the channel keeps its range.
void CAout::setOutputRange(daqkit::IAOChannel& channel, VARIANT* value) {
    const daqkit::Range requested =
        variant::range(value, "OutputRange must be an array of two finite numbers [min max].");
    const daqkit::Range chosen = channel.setOutputRange(requested);
    const double fallback = channel.getEngineChannel()->getDefaultChannelValue();
    if (!(fallback >= chosen.getMin() && fallback <= chosen.getMax())) {
        throw variant::refusal(
            "OutputRange [" + number(requested.getMin()) + " " + number(requested.getMax()) +
            "] is the hardware's [" + number(chosen.getMin()) + " " + number(chosen.getMax()) +
            "], which leaves the channel's DefaultChannelValue " + number(fallback) +
            " outside it: set DefaultChannelValue within the range first.");
    }
    putRange(value, chosen);
}

// A default the channel could not output would only fail at the next START or PUTSAMPLE.
void CAout::checkDefaultValue(daqkit::IAOChannel& channel, const VARIANT* value) {
    const double requested = finiteNumber(value, "DefaultChannelValue");
    const daqkit::Range range = channel.getEngineChannel()->getOutputRange();
    if (requested < range.getMin() || requested > range.getMax()) {
        throw variant::refusal("DefaultChannelValue " + number(requested) +
                               " lies outside the channel's OutputRange [" +
                               number(range.getMin()) + " " + number(range.getMax()) + "].");
    }
}

STDMETHODIMP CAout::ChildChange(ULONG typeOfChange, tagNESTABLEPROP* channel) {
    return guardedCall([&] {
        requireOpen();
        const ULONG kind = typeOfChange & CHILD_CHANGE_KIND_MASK;
        const bool begin = (typeOfChange & START_CHANGE) != 0;
        const bool end = (typeOfChange & END_CHANGE) != 0;
        if (kind == ADD_CHILD) {
            if (channel == nullptr) return E_POINTER;
            addChannel(*channel);
        } else if (kind == REINDEX_CHILD && begin) {
            beginReindex();
        } else if (kind == REINDEX_CHILD && end) {
            endReindex();
        } else if (kind == REINDEX_CHILD && channel != nullptr) {
            reindexChannel(*channel);
        } else if (kind == DELETE_CHILD && end) {
            subsystem->endChannelDelete();
        } else if (kind == DELETE_CHILD && !begin && channel != nullptr) {
            channelAt(channel);
            engineWrapper->getChannelList().remove(channel->Index - 1);
        }
        return S_OK;
    });
}

void CAout::addChannel(const tagNESTABLEPROP& channel) {
    auto engineChannel =
        std::make_unique<ThunkEngineAOChannel>(channel.Index - 1, engine, children);
    // createChannel owns the engine channel once it has returned; it goes with a failure.
    daqkit::IAOChannel* made = subsystem->createChannel(engineChannel.get());
    engineChannel.release();
    ThunkAOChannelList& list = engineWrapper->getChannelList();
    list.append(made);
    try {
        subsystem->addChannel(made);
    } catch (...) {
        list.remove(list.getNumberOfChannels() - 1);
        throw;
    }
}

void CAout::beginReindex() {
    subsystem->beginChannelReorder();
    const HRESULT hr = snapshot.take(children);
    if (FAILED(hr)) {
        throw bridgeFailure("Internal Error: The engine's channels could not be listed.");
    }
    engineWrapper->getChannelList().beginReindex();
}

// A channel the batch did not list has the old position past the list's end, which the list
// refuses.
void CAout::reindexChannel(const tagNESTABLEPROP& channel) {
    const auto from = static_cast<int>(snapshot.positionOf(&channel));
    const int to = channel.Index - 1;
    engineWrapper->getChannelList().move(from, to);
    tellReorder(*subsystem, from, to, channel.HwChan);
}

void CAout::endReindex() {
    snapshot.clear();
    engineWrapper->getChannelList().endReindex();
    subsystem->endChannelReorder();
}

STDMETHODIMP CAout::Start() {
    return guardedCall([&] {
        requireOpen();
        if (engineWrapper->getClockSource() == clockSourceNone) {
            throw bridgeFailure(noClockedGeneration);
        }
        subsystem->start();
        return S_OK;
    });
}

STDMETHODIMP CAout::Stop() {
    return guardedCall([&] {
        requireOpen();
        subsystem->stop();
        return S_OK;
    });
}

STDMETHODIMP CAout::Trigger() {
    return guardedCall([&] {
        requireOpen();
        subsystem->trigger();
        return S_OK;
    });
}

STDMETHODIMP CAout::GetStatus(LONGLONG* samplesProcessed, LONG* isRunning) {
    if (samplesProcessed == nullptr || isRunning == nullptr) return E_POINTER;
    return guardedCall([&] {
        requireOpen();
        std::uint64_t samples = 0;
        bool flag = false;
        subsystem->getStatus(&samples, &flag);
        *samplesProcessed = static_cast<LONGLONG>(samples);
        *isRunning = flag ? 1 : 0;
        return S_OK;
    });
}

STDMETHODIMP CAout::PutSingleValues(VARIANT* values) {
    return guardedCall([&] {
        requireOpen();
        putSingleValues(values);
        return S_OK;
    });
}

// Besides the array itself, its element type and count are checked: the adaptor reads one
// double per channel.
void CAout::putSingleValues(VARIANT* values) {
    void* data = nullptr;
    if (values == nullptr || (values->vt & VT_ARRAY) == 0 || values->parray == nullptr ||
        FAILED(SafeArrayAccessData(values->parray, &data))) {
        throw bridgeFailure(noSafeArray);
    }
    ArrayAccess access(values->parray);
    daqkit::IAOChannelList& list = engineWrapper->getChannelList();
    const auto channels = static_cast<std::size_t>(list.getNumberOfChannels());
    VARTYPE type = VT_EMPTY;
    SafeArrayGetVartype(values->parray, &type);
    if (type != VT_R8 || elementCount(values->parray) < channels) {
        throw variant::refusal(
            "PUTSAMPLE needs an array of doubles with a value for each channel; "
            "this object has " +
            std::to_string(channels) + ".");
    }
    subsystem->putSingleValues(&list, static_cast<const double*>(data));
}

}  // namespace daqkitthunk
