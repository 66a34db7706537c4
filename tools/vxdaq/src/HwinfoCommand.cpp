/*
 * Registers a subcommand whose callback builds one report, prints it as text or JSON and, for a
 * single device, turns the report's errors into a failing exit code. The positional arguments
 * choose the depth: none lists the adaptors, one lists that adaptor's devices, two describe the
 * device. Parsing fills the members before run() reads them.
 */
#include "HwinfoCommand.h"

#include <cstdio>

#include "CommandText.h"
#include "vxdaq/ErrorHints.h"
#include "vxdaq/HardwareReport.h"

namespace vxdaq {

void HwinfoCommand::add(CLI::App& app) {
    auto* cmd = app.add_subcommand(
        "hwinfo", "Show the registered adaptors, an adaptor's devices, or a device");
    cmd->add_option("adaptor", adaptor_, "Adaptor name (nidaqmx, parallel, ...)");
    cmd->add_option("device", device_, "Device ID (Dev1, LPT1, ...)");
    cmd->add_flag("--json", json_, "Print JSON for scripts");
    cmd->footer(helpFooter("vxdaq hwinfo nidaqmx Dev1 --json"));
    // The callback keeps this object's address, so the command must outlive the parse of app.
    cmd->callback([this] { run(); });
}

void HwinfoCommand::run() const {
    setHintAdaptor(adaptor_);
    const auto report = adaptor_.empty()  ? adaptorsReport()
                        : device_.empty() ? devicesReport(adaptor_)
                                          : deviceReport(adaptor_, device_);
    const std::string text = json_              ? report.dump(2) + "\n"
                             : adaptor_.empty() ? renderAdaptors(report)
                             : device_.empty()  ? renderDevices(report)
                                                : renderDevice(report);
    std::fputs(text.c_str(), stdout);
    if (device_.empty()) return;
    for (const auto& error : reportErrors(report)) {
        showError(error);
        // A const method may set this: the member is a reference, and constness does not reach
        // what it refers to.
        exitCode_ = kFailureExit;
    }
}

}  // namespace vxdaq
