// Plays half a second of a 1 V, 50 Hz sine on AO 0 of Dev1, then says how it ended.
//
//   vxdaq register && ./generate
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "engine/Engine.h"

int main() {
    constexpr int rate = 10000;
    constexpr int scans = rate / 2;
    try {
        daqengine::AnalogOutput ao("nidaqmx", "Dev1");
        ao.addChannels({0});
        ao.set("SampleRate", rate);
        std::vector<double> sine(scans);
        for (int i = 0; i < scans; ++i) sine[i] = std::sin(2 * std::numbers::pi * 50 * i / rate);
        ao.putData(sine);
        ao.start();
        if (!ao.wait(10)) {
            std::fprintf(stderr, "generate: the output did not end within 10 s\n");
            return 1;
        }
        for (const auto& event : ao.events())
            std::printf("%s at sample %lld\n", daqengine::eventKindName(event.kind),
                        static_cast<long long>(event.sample));
    } catch (const daqengine::EngineError& e) {
        std::fprintf(stderr, "generate: %s\n", e.what());
        return 1;
    }
    return 0;
}
