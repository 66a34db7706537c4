#include "CAin.h"

#include <cmath>
#include <string>

#include "SubsystemOpening.h"
#include "bridge/ChannelReorder.h"
#include "bridge/PropertyUserCodes.h"
#include "bridge/ThunkEngineAIChannel.h"
#include "bridge/ThunkExceptionManager.h"
#include "bridge/ThunkPropFactory.h"
#include "bridge/VariantReaders.h"
#include "com/SafeArray.h"
#include "engine/EngineRecords.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/AdaptorEntry.h"

namespace daqkitthunk {
namespace {

using variant::finiteNumber;
using variant::refusal;

// Enumerated and integer properties arrive as whole numbers.
int wholeNumber(const VARIANT* value, const char* property) {
    return static_cast<int>(variant::wholeNumber(
        value, std::string("Invalid ") + property + ": the value must be a whole number."));
}

// Engine values the device object checks requests against.
constexpr int clockSourceNone = 2;
constexpr int skewModeManual = 2;
constexpr int skewModeNone = 3;
constexpr int triggerHwDigital = 3;
constexpr int triggerHwAnalogChannel = 4;

[[noreturn]] void refuse(const std::string& message) {
    throw daqkit::AdaptorException("daq:adaptorkitv3error", message);
}

// The elements of an array, held in place while the object lives.
class ArrayData {
  public:
    explicit ArrayData(SAFEARRAY* locked) : array(locked) {
        if (FAILED(SafeArrayAccessData(array, &data))) data = nullptr;
    }
    ArrayData(const ArrayData&) = delete;
    ArrayData& operator=(const ArrayData&) = delete;
    ~ArrayData() {
        if (data) SafeArrayUnaccessData(array);
    }
    double* doubles() const { return static_cast<double*>(data); }

  private:
    SAFEARRAY* array;
    void* data = nullptr;
};

// A one-dimensional VT_R8 array of n doubles with lower bound 0, owned by the VARIANT.
CComVariant doubleVector(ULONG n) {
    CComVariant result;
    result.parray = SafeArrayCreateVector(VT_R8, 0, n);
    if (!result.parray) throw std::bad_alloc();
    result.vt = VT_ARRAY | VT_R8;
    return result;
}

void putDouble(VARIANT* value, double number) {
    VariantClear(value);
    value->vt = VT_R8;
    value->dblVal = number;
}

void putRange(VARIANT* value, const daqkit::Range& range) {
    CComVariant pair = doubleVector(2);
    {
        const ArrayData data(pair.parray);
        data.doubles()[0] = range.getMin();
        data.doubles()[1] = range.getMax();
    }
    pair.Detach(value);
}

// A channel record the engine hands over must name a position.
const tagNESTABLEPROP& requireRecord(const tagNESTABLEPROP* channel) {
    if (!channel) refuse("Internal Error: The engine reported a channel change without a channel.");
    return *channel;
}

}  // namespace

CAin::CAin() = default;

CAin::~CAin() {
    closeSubsystem();
    engineWrapper.reset();
}

// Nobody is left to tell of a failure here: the engine has let go of this object.
void CAin::closeSubsystem() {
    if (!subsystem) return;
    if (opened) {
        try {
            subsystem->stop();
        } catch (const daqkit::AdaptorException&) {
        }
        try {
            subsystem->close();
        } catch (const daqkit::AdaptorException&) {
        }
    }
    subsystem.reset();
}

HRESULT CAin::open(IUnknown* engineObject, ThunkDeviceInfo* device, ThunkAnalogInputInfo* info) {
    const HRESULT hr = CswClockedDevice::open(engineObject);
    if (FAILED(hr)) return hr;
    if (!device || !info) return E_POINTER;
    return guardedCall([&] {
        openSubsystem(device, info);
        return S_OK;
    });
}

void CAin::openSubsystem(ThunkDeviceInfo* device, ThunkAnalogInputInfo* info) {
    engineWrapper = std::make_unique<ThunkEngineAnalogInput>(engine, children, hardwareInfo);
    deviceInfo = device;
    analogInputInfo = info;
    fillOnce(*info,
             [&] { nidaqmxadaptor::adaptorFillAnalogInputInfo(*device, *info, getPropFactory()); });
    subsystem.reset(nidaqmxadaptor::adaptorCreateAnalogInput(engineWrapper.get(), device, info));
    device->applyIdentity(hardwareInfo);
    info->applyToEngine(hardwareInfo, deviceProperties, children);
    publishDriver(hardwareInfo, *subsystem);
    engineWrapper->setSampleRateRange(info->getMinSampleRate(), info->getMaxSampleRate());
    subsystem->open();
    opened = true;
}

void CAin::requireOpen() const {
    if (!opened) refuse("Internal Error: The analog input object has not been opened.");
}

STDMETHODIMP CAin::SetProperty(long user, VARIANT* value) {
    return guardedCall([&] {
        requireOpen();
        switch (user) {
            case usercode::sampleRate:
                setSampleRate(value);
                break;
            case usercode::triggerType:
                analogInputInfo->applyTriggerConditions(deviceProperties,
                                                        wholeNumber(value, "TriggerType"));
                break;
            case usercode::channelSkewMode:
                subsystem->setChannelSkewMode(wholeNumber(value, "ChannelSkewMode"));
                break;
            case usercode::channelSkew:
                setChannelSkew(value);
                break;
            case usercode::triggerDelay:
                setTriggerDelay(value);
                break;
            case usercode::inputType:
                setInputType(value);
                break;
            default:
                break;
        }
        return S_OK;
    });
}

void CAin::setSampleRate(VARIANT* value) {
    if (engineWrapper->getClockSource() == clockSourceNone) return;
    const double requested =
        finiteNumber(value, "Invalid SampleRate: the rate must be a finite number above 0.");
    if (requested <= 0)
        throw refusal("Invalid SampleRate: the rate must be a finite number above 0.");
    if (engineWrapper->getChannelSkewMode() == skewModeManual &&
        requested > 1 / (engineWrapper->getChannelSkew() * engineWrapper->getNumberOfChannels()))
        refuse("The sample rate requested cannot be achieved with the current skew settings.");
    putDouble(value, subsystem->setSampleRate(requested));
    sampleRate.SetLocal(value);
}

void CAin::setChannelSkew(VARIANT* value) {
    const double skew = finiteNumber(
        value, "Invalid ChannelSkew: the skew must be a finite number of seconds, 0 or more.");
    if (skew < 0)
        throw refusal(
            "Invalid ChannelSkew: the skew must be a finite number of seconds, 0 or more.");
    const int mode = engineWrapper->getChannelSkewMode();
    if (mode == skewModeNone)
        refuse("Simultaneous acquisition devices do not support skew configuration.");
    if (!analogInputInfo->isManualSkewSupported())
        refuse("The device does not support manual skew configuration.");
    if (mode == skewModeManual) return;
    engineWrapper->setChannelSkewMode(skewModeManual);
    subsystem->setChannelSkewMode(skewModeManual);
}

void CAin::setTriggerDelay(VARIANT* value) {
    const double delay =
        finiteNumber(value, "Invalid TriggerDelay: the delay must be a finite number of seconds.");
    const int type = engineWrapper->getTriggerType();
    if (delay != 0 && (type == triggerHwDigital || type == triggerHwAnalogChannel))
        refuse("TriggerDelay on hardware triggered acquisitions is currently unsupported.");
}

void CAin::setInputType(VARIANT* value) {
    if (!subsystem->setInputType(wholeNumber(value, "InputType"))) return;
    engineWrapper->reportWarning("Deleting existing channels because of input type change.");
    children->DeleteAllChildren();
}

STDMETHODIMP CAin::SetChannelProperty(long user, tagNESTABLEPROP* channel, VARIANT* value) {
    return guardedCall([&] {
        requireOpen();
        switch (user) {
            case usercode::hwChannel:
                channelAt(channel);
                subsystem->hwChannelChanged();
                break;
            case usercode::coupling:
                channelAt(channel);
                subsystem->couplingChanged();
                break;
            case usercode::inputRange:
                setInputRange(channelAt(channel), value);
                break;
            default:
                break;
        }
        return S_OK;
    });
}

daqkit::IAIChannel& CAin::channelAt(const tagNESTABLEPROP* channel) {
    const int position = requireRecord(channel).Index - 1;
    const auto& channels = engineWrapper->getChannelList().getChannels();
    if (position < 0 || position >= static_cast<int>(channels.size()))
        refuse("Internal Error: The engine named channel " + std::to_string(position + 1) +
               ", which the device does not have.");
    return *channels[static_cast<std::size_t>(position)];
}

void CAin::setInputRange(daqkit::IAIChannel& channel, VARIANT* value) {
    const auto requested = variant::range(
        value,
        "Invalid InputRange: the range must be two finite numbers [min max] with min below max.");
    putRange(value, channel.setInputRange(requested));
    subsystem->inputRangeChanged();
}

STDMETHODIMP CAin::ChildChange(ULONG typeOfChange, tagNESTABLEPROP* channel) {
    return guardedCall([&] {
        requireOpen();
        const ULONG kind = typeOfChange & CHILD_CHANGE_KIND_MASK;
        const bool begins = typeOfChange & START_CHANGE;
        const bool ends = typeOfChange & END_CHANGE;
        if (kind == ADD_CHILD) {
            addChannel(channel);
        } else if (kind == REINDEX_CHILD) {
            if (begins) beginReindex();
            if (!begins && !ends && channel) reindexChannel(channel);
            if (ends) endReindex();
        } else if (kind == DELETE_CHILD) {
            if (!begins && !ends && channel) deleteChannel(channel);
            if (ends) subsystem->endChannelDelete();
        }
        return S_OK;
    });
}

void CAin::addChannel(tagNESTABLEPROP* channel) {
    const int index = requireRecord(channel).Index - 1;
    const int count = engineWrapper->getNumberOfChannels();
    if (engineWrapper->getChannelSkewMode() == skewModeManual &&
        engineWrapper->getSampleRate() > 1 / (engineWrapper->getChannelSkew() * (count + 1)))
        refuse("A channel cannot be added with the current skew settings.");
    auto engineChannel = std::make_unique<ThunkEngineAIChannel>(
        index, analogInputInfo->getCoupling(), engine, children);
    // From here the adaptor's channel owns the engine channel.
    daqkit::IAIChannel* created = subsystem->createChannel(engineChannel.get());
    engineChannel.release();
    auto& list = engineWrapper->getChannelList();
    list.append(created);
    try {
        subsystem->addChannel(created);
    } catch (...) {
        list.remove(list.getNumberOfChannels() - 1);
        throw;
    }
}

void CAin::beginReindex() {
    subsystem->beginChannelReorder();
    if (FAILED(reindexSnapshot.take(children)))
        refuse("Internal Error: The engine's channels could not be listed for the re-index.");
    engineWrapper->getChannelList().beginReindex();
}

void CAin::reindexChannel(const tagNESTABLEPROP* channel) {
    const std::size_t position = reindexSnapshot.positionOf(channel);
    if (position >= reindexSnapshot.size())
        refuse(
            "Internal Error: The engine moved a channel that was not there when the batch "
            "began.");
    const int oldIndex = static_cast<int>(position);
    const int newIndex = channel->Index - 1;
    engineWrapper->getChannelList().move(oldIndex, newIndex);
    tellReorder(*subsystem, oldIndex, newIndex, channel->HwChan);
}

void CAin::endReindex() {
    reindexSnapshot.clear();
    engineWrapper->getChannelList().endReindex();
    subsystem->endChannelReorder();
}

void CAin::deleteChannel(const tagNESTABLEPROP* channel) {
    const int position = channel->Index - 1;
    auto& list = engineWrapper->getChannelList();
    if (position < 0 || position >= list.getNumberOfChannels())
        refuse("Internal Error: The engine deleted channel " + std::to_string(position + 1) +
               ", which the device does not have.");
    list.remove(position);
}

STDMETHODIMP CAin::Start() {
    return guardedCall([&] {
        requireOpen();
        if (engineWrapper->getClockSource() == clockSourceNone)
            refuse(
                "The analog input subsystem of this device does not support clocked acquisition. "
                "With this hardware you must input individual samples using GETSAMPLE and can not "
                "use a combination of START and GETDATA.");
        subsystem->start();
        return S_OK;
    });
}

STDMETHODIMP CAin::Stop() {
    return guardedCall([&] {
        requireOpen();
        subsystem->stop();
        return S_OK;
    });
}

STDMETHODIMP CAin::Trigger() {
    return guardedCall([&] {
        requireOpen();
        subsystem->trigger();
        return S_OK;
    });
}

STDMETHODIMP CAin::GetSingleValues(VARIANT* values) {
    return guardedCall([&]() -> HRESULT {
        requireOpen();
        auto& list = engineWrapper->getChannelList();
        const int count = list.getNumberOfChannels();
        CComVariant read = doubleVector(static_cast<ULONG>(count));
        {
            const ArrayData data(read.parray);
            subsystem->getSingleValues(&list, data.doubles(), count);
        }
        if (!values) return E_POINTER;
        read.Detach(values);
        return S_OK;
    });
}

STDMETHODIMP CAin::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CAin::InterfaceSupportsErrorInfo(REFIID riid) {
    return riid == orvandel::IID_IAin ? S_OK : S_FALSE;
}

}  // namespace daqkitthunk
