// Acquires one second from channels 0 to 3 of Dev1 and prints each channel's mean.
//
//   vxdaq register && ./acquire
#include <cstdio>
#include <vector>

#include "engine/Engine.h"

int main() {
    constexpr int channels = 4;
    constexpr int rate = 1000;
    try {
        daqengine::AnalogInput ai("nidaqmx", "Dev1");
        ai.addChannels({0, 1, 2, 3});
        ai.set("SampleRate", rate);
        ai.set("SamplesPerTrigger", rate);
        // getData waits for the whole second: give it that and some to spare.
        ai.set("Timeout", 5.0);
        ai.start();
        const std::vector<double> data = ai.getData(rate);  // data[scan * channels + channel]
        for (int channel = 0; channel < channels; ++channel) {
            double sum = 0;
            for (int scan = 0; scan < rate; ++scan) sum += data[scan * channels + channel];
            std::printf("channel %d: mean %.4f V\n", channel, sum / rate);
        }
    } catch (const daqengine::EngineError& e) {
        std::fprintf(stderr, "acquire: %s\n", e.what());
        return 1;
    }
    return 0;
}
