// A device object for the bridge's data-path tests and benchmarks, on the legacy device base: it
// keeps the channel list of an engine wrapper in step with the engine's ChildChange batches, the
// way the bridge's device objects do (adds appended, deletes removed by position, a re-index
// rebuilt from a snapshot of the engine's records taken at its begin). Runs start and stop at
// once; buffers are left to the caller. Used on the engine's thread.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/ThunkEngineAIChannel.h"
#include "bridge/ThunkEngineAOChannel.h"
#include "bridge/ThunkEngineAnalogInput.h"
#include "bridge/ThunkEngineAnalogOutput.h"
#include "com/ComObject.h"
#include "engine/AcqObject.h"
#include "kit/AdaptorException.h"
#include "kit/IAIChannel.h"
#include "kit/IAOChannel.h"
#include "legacy/CvxDevice.h"

namespace bridgetest {

class TestAIChannel : public daqkit::IAIChannel {
  public:
    using IAIChannel::IAIChannel;
    daqkit::Range setInputRange(const daqkit::Range& requested) override { return requested; }
};

class TestAOChannel : public daqkit::IAOChannel {
  public:
    using IAOChannel::IAOChannel;
    daqkit::Range setOutputRange(const daqkit::Range& requested) override { return requested; }
};

// The adaptor channel over a new engine channel wrapper at position index.
inline daqkit::IAIChannel* makeChannel(daqkitthunk::ThunkEngineAnalogInput&, IAcqEngine* engine,
                                       IAcqChildContainer* children, int index) {
    return new TestAIChannel(new daqkitthunk::ThunkEngineAIChannel(index, 1, engine, children));
}
inline daqkit::IAOChannel* makeChannel(daqkitthunk::ThunkEngineAnalogOutput&, IAcqEngine* engine,
                                       IAcqChildContainer* children, int index) {
    return new TestAOChannel(new daqkitthunk::ThunkEngineAOChannel(index, engine, children));
}

template <class Thunk>
class ChannelDevice : public CComObjectRoot, public CvxDevice, public IvxInput, public IvxOutput {
  public:
    BEGIN_COM_MAP(ChannelDevice)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxInput)
    COM_INTERFACE_ENTRY(IvxOutput)
    END_COM_MAP()

    // Opens the device base against the engine object and follows the wrapper's channel list.
    HRESULT openFor(IUnknown* engineObject, Thunk* followed) {
        thunk = followed;
        const HRESULT hr = open(engineObject);
        opened = SUCCEEDED(hr);
        return hr;
    }

    STDMETHODIMP Start() override { return S_OK; }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP GetStatus(LONGLONG* samples, LONG* isRunning) override {
        *samples = 0;
        *isRunning = 0;
        return S_OK;
    }
    STDMETHODIMP ChildChange(ULONG type, tagNESTABLEPROP* channel) override {
        try {
            change(type, channel);
        } catch (const daqkit::AdaptorException&) {
            return E_FAIL;
        }
        return S_OK;
    }
    STDMETHODIMP GetSingleValues(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP PeekData(tagBUFFER*) override { return E_NOTIMPL; }
    STDMETHODIMP PutSingleValues(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP Trigger() override { return S_OK; }

  protected:
    HRESULT reportError(const std::string&) override { return E_FAIL; }

  private:
    void change(ULONG type, tagNESTABLEPROP* channel) {
        auto& list = thunk->getChannelList();
        const bool edge = (type & (START_CHANGE | END_CHANGE)) != 0;
        switch (type & CHILD_CHANGE_KIND_MASK) {
            case ADD_CHILD:
                list.append(makeChannel(*thunk, engine, children, channel->Index - 1));
                break;
            case REINDEX_CHILD:
                if (type & START_CHANGE) {
                    takeSnapshot();
                    list.beginReindex();
                } else if (type & END_CHANGE) {
                    snapshot.clear();
                    list.endReindex();
                } else if (channel) {
                    const auto old = std::find(snapshot.begin(), snapshot.end(), channel);
                    list.move(static_cast<int>(old - snapshot.begin()), channel->Index - 1);
                }
                break;
            case DELETE_CHILD:
                if (!edge && channel) list.remove(channel->Index - 1);
                break;
            default:
                break;
        }
    }

    void takeSnapshot() {
        LONG count = 0;
        children->GetChildCount(&count);
        snapshot.assign(static_cast<std::size_t>(count), nullptr);
        for (LONG i = 0; i < count; ++i)
            children->GetChildRecord(i, &snapshot[static_cast<std::size_t>(i)]);
    }

    Thunk* thunk = nullptr;
    std::vector<tagNESTABLEPROP*> snapshot;
};

// A new device following thunk, opened against object and attached to it.
template <class Thunk>
CComPtr<IvxDevice> attachChannelDevice(daqengine::AcqObject& object, Thunk& thunk) {
    CComObject<ChannelDevice<Thunk>>* created = nullptr;
    CComObject<ChannelDevice<Thunk>>::CreateInstance(&created);
    CComPtr<IvxDevice> device(static_cast<IvxDevice*>(created));
    if (FAILED(created->openFor(static_cast<IAcqEngine*>(&object), &thunk))) return nullptr;
    object.attach(nullptr, device);
    return device;
}

}  // namespace bridgetest
