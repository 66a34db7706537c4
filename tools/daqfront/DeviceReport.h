#pragma once

namespace daqfront {

// Lists the NI-DAQmx devices the adaptor finds, with the driver it finds them through.
// Returns 0, or 1 after printing why the devices could not be listed.
int printDevices();

}  // namespace daqfront
