// What a read of an AI channel answers when it is not volts: the quantity of a sensor, then a
// custom scale, with the channel's limits as given in those units. A value type, kept by its
// channel under the driver's lock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "AiSensor.h"
#include "CustomScale.h"

namespace daqmxsim {

struct AiReading {
    std::shared_ptr<const AiSensor> sensor;  // null: the channel measures volts
    std::optional<CustomScale> scale;
    std::string scaleName;
    double min = 0, max = 0;  // as given, in the units a read answers
    bool teds = false;        // the sensor's settings and `scale` came from its TEDS
    std::string tedsUnits;    // the TEDS's name of the units a read answers

    bool volts() const { return !sensor && !scale; }
    // The quantity the sensor gives for what a read answers, and the reverse.
    double toQuantity(double reading) const {
        return scale ? scale->toPreScaled(reading) : reading;
    }
    double fromQuantity(double quantity) const {
        return scale ? scale->toScaled(quantity) : quantity;
    }
    double toVolts(double reading) const {
        const double q = toQuantity(reading);
        return sensor ? sensor->toVolts(q) : q;
    }
    double fromVolts(double volts) const {
        return fromQuantity(sensor ? sensor->fromVolts(volts) : volts);
    }
};

}  // namespace daqmxsim
