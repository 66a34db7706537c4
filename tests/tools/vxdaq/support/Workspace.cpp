/*
 * Gives a test a fresh temporary folder and deletes it with the object. Each run gets its registry
 * path inside that folder through the environment, so what one test registers stays out of
 * another's runs.
 */
#include "Workspace.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>

namespace vxdaqtest {

Workspace::Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vxdaq-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
}

Workspace::~Workspace() {
    // With an error code, a failed deletion does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string> Workspace::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // Leaves out the registry and any entry whose name begins the same way, such as
        // registry.json.tmp.
        if (name.rfind("registry.json", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Environment Workspace::environment(const Environment& more) const {
    Environment env{{"DAQCOM_REGISTRY", path("registry.json")}};
    env.insert(env.end(), extra.begin(), extra.end());
    env.insert(env.end(), more.begin(), more.end());
    return env;
}

RunResult Workspace::run(const std::vector<std::string>& args, double timeLimitSeconds,
                         const std::string& input) const {
    return runVxdaq(args, environment(), timeLimitSeconds, input);
}

void Workspace::registerTestAdaptor() const {
    const RunResult r = run({"register", ENGINE_TEST_MODULE});
    if (r.exitCode != 0) throw std::runtime_error("registering the test adaptor: " + r.err);
}

}  // namespace vxdaqtest
