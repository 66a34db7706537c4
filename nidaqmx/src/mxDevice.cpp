/*
 * Fills a device's fixed-size name and product type buffers, cutting text that is too long so that
 * each buffer ends in a null.
 */
#include "nidaqmx/mxDevice.h"

#include <cstring>

namespace nidaqmxadaptor {

namespace {

template <int size>
void copyText(char (&target)[size], const char* source) {
    if (source != nullptr) {
        std::strncpy(target, source, size - 1);
    }
    target[size - 1] = '\0';
}

}  // namespace

mxDevice::mxDevice(const char* deviceName, const char* deviceProductType) {
    copyText(name, deviceName);
    copyText(productType, deviceProductType);
}

}  // namespace nidaqmxadaptor
