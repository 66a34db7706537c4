#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxadaptor {

NidaqmxAdaptor::NidaqmxAdaptor() : log("dat", true, false, bravlog::LoggingMode::file) {}

NidaqmxAdaptor* getAdaptor() {
    // Deliberately never deleted: background threads and the process's last NI-DAQmx calls may
    // log until the very end.
    static NidaqmxAdaptor* const instance = new NidaqmxAdaptor();
    return instance;
}

}  // namespace nidaqmxadaptor
