// The acquisition engine's user API in one header: analog input, analog output and digital I/O
// objects made from an adaptor name and a device ID, their properties and events, the list of
// registered adaptors, and the errors every call throws.
//
//   #include "engine/Engine.h"
//
//   daqengine::AdaptorRegistry::registerModule("/usr/lib/daqstack/orvandel.so");  // once
//   daqengine::AnalogInput ai("nidaqmx", "Dev1");
//   ai.addChannels({0, 1});
//   ai.set("SampleRate", 1000);
//   ai.start();
//   std::vector<double> data = ai.getData(1000);  // data[scan * 2 + channel]
//
// Thread-safety: as each class says.
#pragma once

#include "engine/AdaptorRegistry.h"
#include "engine/AnalogInput.h"
#include "engine/AnalogOutput.h"
#include "engine/DaqObject.h"
#include "engine/DigitalIO.h"
#include "engine/EngineError.h"
#include "engine/EventLog.h"
#include "engine/Value.h"
