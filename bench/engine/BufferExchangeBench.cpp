// Cost of one buffer's round trip through the engine: a device's GetBuffer, its filling and
// PutBuffer, and the user's getData of its scans of 8 channels (1000 scans, and 1 scan for the
// fixed cost), against copying those scans alone (BM_CopyOnly). It is not the exchange alone:
// the getData is what frees the buffer again. The benchmark thread plays the device's worker;
// each buffer the user gets must begin and end with the values the device put. The fixed cost of
// getData and peekData alone ("call": one scan per call, from data already queued) should stay
// within 100 ns.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "com/ComObject.h"
#include "com/TaskMem.h"
#include "engine/AnalogInput.h"

namespace {

constexpr std::size_t kChannels = 8;

// A device that leaves the buffer traffic to the benchmark loop.
class IdleDevice : public CComObjectRoot, public IvxDevice, public IvxInput {
  public:
    BEGIN_COM_MAP(IdleDevice)
    COM_INTERFACE_ENTRY(IvxDevice)
    COM_INTERFACE_ENTRY(IvxInput)
    END_COM_MAP()

    STDMETHODIMP AllocBufferData(tagBUFFER* buffer) override {
        // Size is taken in bytes. The memory has to come from the task allocator because
        // FreeBufferData returns it there.
        buffer->ptr = CoTaskMemAlloc(static_cast<std::size_t>(buffer->Size));
        return buffer->ptr ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP FreeBufferData(tagBUFFER* buffer) override {
        CoTaskMemFree(buffer->ptr);
        // Cleared so that a repeated call frees nothing, since CoTaskMemFree ignores null.
        buffer->ptr = nullptr;
        return S_OK;
    }
    STDMETHODIMP SetChannelProperty(long, tagNESTABLEPROP*, VARIANT*) override { return S_OK; }
    STDMETHODIMP SetProperty(long, VARIANT*) override { return S_OK; }
    // Succeeds without starting a worker, which leaves the benchmark thread as the only producer
    // of data.
    STDMETHODIMP Start() override { return S_OK; }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP GetStatus(LONGLONG* samples, LONG* running) override {
        *samples = 0;
        *running = 0;
        return S_OK;
    }
    STDMETHODIMP ChildChange(ULONG, tagNESTABLEPROP*) override { return S_OK; }
    STDMETHODIMP GetSingleValues(VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP PeekData(tagBUFFER*) override { return E_NOTIMPL; }
    STDMETHODIMP Trigger() override { return S_OK; }
};

class IdleAdaptor : public CComObjectRoot, public IvxAdaptor {
  public:
    BEGIN_COM_MAP(IdleAdaptor)
    COM_INTERFACE_ENTRY(IvxAdaptor)
    END_COM_MAP()

    STDMETHODIMP AdaptorInfo(IPropContainer*) override { return S_OK; }
    // CreateInstance leaves the reference count at zero, so a temporary reference keeps the object
    // alive during the query. After the Release the caller's reference is the only one left; if
    // the interface was refused, the Release destroys the object instead.
    STDMETHODIMP OpenDevice(REFIID kind, LONG, VARIANT*, REFIID, IUnknown*,
                            void** device) override {
        CComObject<IdleDevice>* created = nullptr;
        CComObject<IdleDevice>::CreateInstance(&created);
        created->AddRef();
        const HRESULT hr = created->QueryInterface(kind, device);
        created->Release();
        return hr;
    }
    STDMETHODIMP TranslateError(HRESULT, BSTR*) override { return S_OK; }
};

std::shared_ptr<daqengine::Adaptor> idleAdaptor() {
    CComObject<IdleAdaptor>* adaptor = nullptr;
    CComObject<IdleAdaptor>::CreateInstance(&adaptor);
    return daqengine::Adaptor::wrap("idle", adaptor);
}

void BM_BufferRoundTrip(benchmark::State& state) {
    const auto kScans = static_cast<std::size_t>(state.range(0));
    daqengine::AnalogInput ai(idleAdaptor(), "Dev1");
    ai.addChannels({0, 1, 2, 3, 4, 5, 6, 7});
    ai.set("SamplesPerTrigger", std::numeric_limits<double>::infinity());
    ai.set("BufferingConfig", daqengine::Value{static_cast<double>(kScans), 4});
    ai.start();
    IAcqEngine& engine = ai.engineObject();
    std::vector<double> out(kScans * kChannels);
    double stamp = 0;
    for (auto _ : state) {
        tagBUFFER* buffer = nullptr;
        engine.GetBuffer(0, &buffer);
        auto* points = static_cast<double*>(buffer->ptr);
        points[0] = ++stamp;
        points[kScans * kChannels - 1] = stamp;
        buffer->ValidPoints = static_cast<std::int32_t>(kScans * kChannels);
        engine.PutBuffer(buffer);
        ai.getData(out.data(), kScans);
        if (out.front() != stamp || out.back() != stamp) {
            state.SkipWithError("getData returned other scans than were put");
            break;
        }
    }
    ai.stop();
}
BENCHMARK(BM_BufferRoundTrip)->Arg(1000)->Arg(1);

// Calls of one scan each, from a queued buffer of kQueued scans.
constexpr std::size_t kQueued = 1000;

// Queues 1000 scans, or 8000 points, whose values are left as they are because only the cost of
// the calls matters.
void queueOneBuffer(IAcqEngine& engine) {
    tagBUFFER* buffer = nullptr;
    engine.GetBuffer(0, &buffer);
    buffer->ValidPoints = static_cast<std::int32_t>(kQueued * kChannels);
    engine.PutBuffer(buffer);
}

// The rate divides the number of calls by the measured time, and the inversion turns that into
// seconds per call. An iteration of 50 us spread over its 1000 calls reads as 50 ns.
void countCalls(benchmark::State& state) {
    state.counters["call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kQueued),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetDataFixedCost(benchmark::State& state) {
    daqengine::AnalogInput ai(idleAdaptor(), "Dev1");
    ai.addChannels({0, 1, 2, 3, 4, 5, 6, 7});
    ai.set("SamplesPerTrigger", std::numeric_limits<double>::infinity());
    ai.set("BufferingConfig", daqengine::Value{static_cast<double>(kQueued), 4});
    ai.start();
    std::vector<double> out(kChannels);
    for (auto _ : state) {
        // Refilling is kept off the clock, so the time covers getData alone. The 1000 calls below
        // drain the buffer completely, and the next iteration starts from an empty queue again.
        state.PauseTiming();
        queueOneBuffer(ai.engineObject());
        state.ResumeTiming();
        for (std::size_t call = 0; call < kQueued; ++call) {
            ai.getData(out.data(), 1);
            benchmark::DoNotOptimize(out.data());
        }
    }
    countCalls(state);
    ai.stop();
}
BENCHMARK(BM_GetDataFixedCost);

void BM_PeekDataFixedCost(benchmark::State& state) {
    daqengine::AnalogInput ai(idleAdaptor(), "Dev1");
    ai.addChannels({0, 1, 2, 3, 4, 5, 6, 7});
    ai.set("SamplesPerTrigger", std::numeric_limits<double>::infinity());
    ai.set("BufferingConfig", daqengine::Value{static_cast<double>(kQueued), 4});
    ai.start();
    // Queued once for the whole run. Nothing in the loop adds data, so the benchmark relies on
    // peekData leaving the scans in the queue, whereas the getData benchmark must refill for every
    // iteration.
    queueOneBuffer(ai.engineObject());
    for (auto _ : state) {
        for (std::size_t call = 0; call < kQueued; ++call) {
            benchmark::DoNotOptimize(ai.peekData(1));
        }
    }
    countCalls(state);
    ai.stop();
}
BENCHMARK(BM_PeekDataFixedCost);

// The copy that retrieval cannot avoid.
void BM_CopyOnly(benchmark::State& state) {
    const auto kScans = static_cast<std::size_t>(state.range(0));
    std::vector<double> buffer(kScans * kChannels, 1.0);
    std::vector<double> out(kScans * kChannels);
    for (auto _ : state) {
        std::memcpy(out.data(), buffer.data(), buffer.size() * sizeof(double));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (out != buffer) std::abort();
}
BENCHMARK(BM_CopyOnly)->Arg(1000)->Arg(1);

}  // namespace
