#include "OrvandelTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "NIDAQmx.h"
#include "com/Registry.h"
#include "daqmxsim/Simulator.h"
#include "engine/AdaptorRegistry.h"

namespace orvandeltest {
namespace {

std::string makeFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder " + pattern);
    return pattern;
}

std::string& folder() {
    static std::string path;
    return path;
}

pid_t& folderOwner() {
    static pid_t owner = 0;
    return owner;
}

// Only the files go: the registry's own objects may already be destroyed at exit. A forked
// child leaves them to the process that made them.
void removeFolder() {
    if (::getpid() != folderOwner()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

std::string driverError() {
    char text[2048] = "";
    DAQmxGetExtendedErrorInfo(text, sizeof text);
    return text;
}

}  // namespace

std::string modulePath() {
    return ORVANDEL_MODULE;
}

void registerOrvandel() {
    if (!folder().empty()) return;
    folder() = makeFolder("orvandel-test");
    folderOwner() = ::getpid();
    const std::string registry = folder() + "/registry.json";
    daqcom::setRegistryPath(registry);
    std::atexit(removeFolder);
    setenv("DAQCOM_REGISTRY", registry.c_str(), 1);
    const std::string name = daqengine::AdaptorRegistry::registerModule(modulePath());
    if (name != "nidaqmx") throw std::runtime_error("orvandel.so registered as '" + name + "'");
}

const std::string& temporaryFolder() {
    return folder();
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) : folder(makeFolder(prefix)) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void useSystem(const std::string& json) {
    // ASSERT_EQ returns from this function alone; the caller goes on after a failed load.
    ASSERT_EQ(DAQmxSimLoadSystemJson(json.c_str()), 0) << driverError();
}

}  // namespace orvandeltest
