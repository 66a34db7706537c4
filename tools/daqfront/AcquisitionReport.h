#pragma once

namespace daqfront {

// Acquires a short finite block from the first analog input channels of one device through the
// adaptor's analog input task, and prints what each channel saw. Returns 0, or 1 after printing
// why the acquisition failed.
int printAcquisition(const char* deviceName);

}  // namespace daqfront
