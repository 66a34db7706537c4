#include "nidaqmx/AdaptorSettings.h"

#include <SimpleIni.h>

#include "nidaqmx/AdaptorModule.h"

namespace nidaqmxadaptor {

namespace {

std::string adaptorSetting(const char* key, const char* defaultValue) {
    CSimpleIniA ini;
    const std::string path = adaptorIniPath();
    if (path.empty() || ini.LoadFile(path.c_str()) < 0) {
        return defaultValue;
    }
    const char* value = ini.GetValue("Adaptor", key, "");
    return value[0] != '\0' ? value : defaultValue;
}

}  // namespace

std::string supportEmailAddress() {
    return adaptorSetting("supportEmail", defaultSupportEmailAddress);
}

std::string supportedHardwareAddress() {
    return adaptorSetting("supportedHardwarePage", defaultSupportedHardwareAddress);
}

}  // namespace nidaqmxadaptor
