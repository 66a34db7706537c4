// The three kinds of engine object.
#pragma once

namespace daqengine {

enum class ObjectKind { AnalogInput, AnalogOutput, DigitalIO };

}  // namespace daqengine
