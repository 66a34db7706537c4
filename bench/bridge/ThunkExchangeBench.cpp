// Cost of the buffer exchange through the analog input engine wrapper against the engine's own,
// side by side in one run: a worker's GetBuffer and PutBuffer of one buffer of an engine analog
// input object of 8 channels, straight on the engine's IAcqEngine ("Engine") and through
// ThunkEngineAnalogInput's getBuffer and putBuffer ("Thunk"). The buffer goes back empty (0) or
// with 1 scan that the user then retrieves (1), so that the pool never runs dry. The wrapper
// should add at most 0.5 us to the engine's own exchange.
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "ChannelDevice.h"
#include "engine/VariantTools.h"

namespace {

using daqengine::AcqObject;

constexpr std::size_t kChannels = 8;

// A running engine analog input object with the wrapper over it.
class Run {
  public:
    Run() {
        object->addChildren(
            {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}});
        auto& properties = object->properties();
        properties.property(u"BufferingConfig")->store(daqengine::doublesVariant({1, 4}));
        properties.property(u"SamplesPerTrigger")
            ->store(CComVariant(std::numeric_limits<double>::infinity()));
        object->start();
    }
    ~Run() { object->close(); }

    // Takes the scans a returned buffer carried.
    void retrieve(std::size_t scans) {
        if (scans > 0) object->input().read(out.data(), scans, std::chrono::seconds(1));
    }

    CComPtr<AcqObject> object = AcqObject::create(daqengine::ObjectKind::AnalogInput);
    daqkitthunk::ThunkEngineAnalogInput thunk{object, &object->children(), object->hardwareInfo()};
    CComPtr<IvxDevice> device = bridgetest::attachChannelDevice(*object, thunk);
    std::vector<double> out = std::vector<double>(kChannels);
};

void BM_EngineExchange(benchmark::State& state) {
    const auto scans = static_cast<std::size_t>(state.range(0));
    Run run;
    IAcqEngine& engine = *run.object;
    for (auto _ : state) {
        tagBUFFER* buffer = nullptr;
        if (engine.GetBuffer(0, &buffer) != S_OK) {
            state.SkipWithError("no engine buffer");
            break;
        }
        buffer->ValidPoints = static_cast<std::int32_t>(scans * kChannels);
        engine.PutBuffer(buffer);
        run.retrieve(scans);
    }
}
BENCHMARK(BM_EngineExchange)->Arg(0)->Arg(1);

void BM_ThunkExchange(benchmark::State& state) {
    const auto scans = static_cast<std::size_t>(state.range(0));
    Run run;
    daqkit::IEngineAnalogInput& thunk = run.thunk;
    for (auto _ : state) {
        tagBUFFER* buffer = thunk.getBuffer();
        buffer->ValidPoints = static_cast<std::int32_t>(scans * kChannels);
        thunk.putBuffer(buffer);
        run.retrieve(scans);
    }
}
BENCHMARK(BM_ThunkExchange)->Arg(0)->Arg(1);

}  // namespace
