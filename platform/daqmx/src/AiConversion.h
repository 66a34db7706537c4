// How the samples of a task's AI channels go from what the stream renders to the volts at the
// device's input, the converter's codes and what a read answers. A sensor channel's stream
// renders its quantity; its volts are rounded to the device's codes here. Built once per read
// from the channels, under the driver's lock; the read then uses it on the calling thread, also
// while it renders without that lock.
#pragma once

#include <cstdint>
#include <vector>

#include "AiChannel.h"
#include "Quantizer.h"

namespace daqmxsim {

class AiConversion {
  public:
    explicit AiConversion(const std::vector<AiChannel>& channels);

    // No sensor and no scale: what the stream renders is already the reading.
    bool plainVolts() const { return plain_; }
    // `count` samples per channel, by scan or channel after channel, in place.
    void toVolts(double* values, uint64_t count, bool byScan) const;
    // A multimeter's RMS channel answers, for each sample of a read, the RMS of its readings over
    // the whole read.
    void toReadings(double* values, uint64_t count, bool byScan) const;
    // Both at once, for a read that logs nothing.
    void renderedToReadings(double* values, uint64_t count, bool byScan) const;
    // A rendered sample of a channel as volts.
    double volts(size_t channel, double rendered) const {
        const Channel& ch = channels_[channel];
        if (!ch.reading.sensor) return rendered;
        return ch.quantizer.apply(ch.reading.sensor->toVolts(rendered));
    }
    // The signed code of a channel's volts: 0 at the middle of its range.
    int64_t code(size_t channel, double volts) const {
        const Quantizer& q = channels_[channel].quantizer;
        return std::llround((volts - q.low()) / q.lsb()) - channels_[channel].middle;
    }
    // volts = c[0] + c[1] * code: the raw-to-volts polynomial, DAQmx_AI_DevScalingCoeff.
    std::vector<double> coefficients(size_t channel) const;
    size_t channels() const { return channels_.size(); }
    const AiReading& reading(size_t channel) const { return channels_[channel].reading; }
    // The widest channel's bits.
    int resolution() const { return bits_; }

  private:
    struct Channel {
        Quantizer quantizer;
        int64_t middle;
        AiReading reading;
        bool rms;
    };
    template <class F>
    void each(double* values, uint64_t count, bool byScan, F f) const;
    void toRms(double* values, uint64_t count, bool byScan) const;

    std::vector<Channel> channels_;
    bool plain_ = true;
    bool rms_ = false;
    int bits_ = 0;
};

// What the stream renders a channel with: its converter, or for a sensor channel a rounding far
// below any sensor's resolution (2^-30), since its volts are rounded afterwards.
Quantizer signalQuantizer(const AiChannel& channel);
// The limits a full-scale signal stays within: volts, or a sensor's quantity.
VoltageRange signalLimits(const AiChannel& channel);

// The raw-to-volts polynomial of a channel's range and resolution.
std::vector<double> rawToVolts(const Quantizer& q);

}  // namespace daqmxsim
