/*
 * Offers two subcommands that share one module list, filled from the command line and read by
 * whichever callback runs. An empty list stands for the built modules, a choice made in one place
 * for both.
 */
#include "RegisterCommand.h"

#include "CommandText.h"

#include <cstdio>

#include "vxdaq/Registration.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {

void RegisterCommand::add(CLI::App& app) {
    auto* on = app.add_subcommand(
        "register", "Register the built adaptor modules (or those named) in your registry");
    on->add_option("modules", modules_, "Adaptor modules to register instead of the built ones");
    on->footer(helpFooter("vxdaq register"));
    on->callback([this] { registerAll(); });
    auto* off = app.add_subcommand(
        "unregister", "Remove the built adaptor modules (or those named) from your registry");
    off->add_option("modules", modules_, "Adaptor modules to unregister instead of the built ones");
    off->footer(helpFooter("vxdaq unregister"));
    off->callback([this] { unregisterAll(); });
}

std::vector<std::string> RegisterCommand::chosen() const {
    auto list = modules_.empty() ? builtModules() : modules_;
    if (list.empty()) throw UsageError("no adaptor module is built; name one to register");
    return list;
}

// The whole list goes to registerModules before anything is printed, so a refused module leaves no
// line claiming success.
void RegisterCommand::registerAll() const {
    for (const auto& [path, name] : registerModules(chosen()))
        std::printf("registered adaptor %s (%s)\n", name.c_str(), path.c_str());
}

// Modules go one at a time, so when one fails, those before it are already removed and reported.
void RegisterCommand::unregisterAll() const {
    for (const auto& path : chosen()) {
        unregisterModules({path});
        std::printf("unregistered %s\n", path.c_str());
    }
}

}  // namespace vxdaq
