#include "nidaqmx/AdaptorSettings.h"

#include <SimpleIni.h>

#include "nidaqmx/AdaptorModule.h"

namespace nidaqmxadaptor {

std::string supportEmailAddress() {
    CSimpleIniA ini;
    const std::string path = adaptorIniPath();
    if (path.empty() || ini.LoadFile(path.c_str()) < 0) {
        return defaultSupportEmailAddress;
    }
    const char* value = ini.GetValue("Adaptor", "supportEmail", "");
    return value[0] != '\0' ? value : defaultSupportEmailAddress;
}

}  // namespace nidaqmxadaptor
