#include "nidaqmx/AdaptorSettings.h"

#include <SimpleIni.h>

#include <filesystem>

#include "nidaqmx/AdaptorModule.h"

namespace nidaqmxadaptor {

namespace {

std::string adaptorSetting(const char* key, const char* defaultValue) {
    CSimpleIniA ini;
    const std::string path = adaptorIniPath();
    // Only a regular file: the parser sizes its buffer by seeking to the end, which a folder or
    // a pipe answers with nonsense.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored) || ini.LoadFile(path.c_str()) < 0) {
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
