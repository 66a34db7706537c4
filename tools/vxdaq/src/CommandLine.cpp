/*
 * Builds the command-line parser, lets every command object add its subcommand, and turns whatever
 * a run throws into an exit code. The chosen command runs inside app.parse, from a callback that
 * points back at its object, so the objects have to live until the parse returns. A command can
 * end the run by throwing, or, if it was handed exitCode, by setting that and returning.
 */
#include "vxdaq/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "AcquireCommand.h"
#include "CommandText.h"
#include "DioCommand.h"
#include "EncodeCommand.h"
#include "GenerateCommand.h"
#include "HwinfoCommand.h"
#include "PutSampleCommand.h"
#include "RegisterCommand.h"
#include "VersionReport.h"
#include "engine/EngineError.h"
#include "host/ZubError.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

// Options of every command: the simulated devices of one run, and the versions.
void addCommonOptions(CLI::App& app) {
    // trigger_on_parse sets the variable as soon as the option is read, ahead of the subcommand's
    // own callback. The final 1 lets the option replace a value already in the environment.
    app.add_option_function<std::string>(
           "--system", [](const std::string& file) { setenv("DAQMXSIM_SYSTEM", file.c_str(), 1); },
           "System description of the simulated NI-DAQmx devices for this run (sets "
           "DAQMXSIM_SYSTEM)")
        ->check(CLI::ExistingFile)
        ->trigger_on_parse();
    app.add_option_function<std::string>(
           "--parallel",
           [](const std::string& file) { setenv("WINIO_SIMULATION", file.c_str(), 1); },
           "Description of the simulated parallel ports for this run (sets WINIO_SIMULATION)")
        ->check(CLI::ExistingFile)
        ->trigger_on_parse();
    app.add_flag_callback(
           "--version",
           [] {
               // The exception leaves the parse at once, so --version works without the subcommand
               // that is otherwise required.
               std::fputs(versionReport().c_str(), stdout);
               throw CLI::Success();
           },
           "Print the versions of vxdaq, the engine and the registered adaptor modules")
        ->trigger_on_parse();
    app.footer(kExitCodeRule);
}

int fail(int code, const std::string& text) {
    showError(text);
    return code;
}

// The command-line library loops forever on an empty word, and none means anything to vxdaq.
void refuseEmptyArguments(int argc, char** argv) {
    // Word 0 is the program's name, so in `vxdaq dio ""` the empty word is argument 2.
    for (int i = 1; i < argc; ++i)
        if (*argv[i] == '\0')
            throw UsageError("argument " + std::to_string(i) +
                             " is empty; no command, option or value is an empty word");
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    CLI::App app("vxdaq: hardware information, acquisition, generation, digital I/O and encoding",
                 "vxdaq");
    app.require_subcommand(1);
    addCommonOptions(app);
    int exitCode = 0;
    RegisterCommand registration;
    HwinfoCommand hwinfo(exitCode);
    AcquireCommand acquire(exitCode);
    GenerateCommand generate(exitCode);
    PutSampleCommand putsample;
    DioCommand dio;
    EncodeCommand encode;
    registration.add(app);
    hwinfo.add(app);
    acquire.add(app);
    generate.add(app);
    putsample.add(app);
    dio.add(app);
    encode.add(app);
    try {
        refuseEmptyArguments(argc, argv);
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {  // help or the versions, printed
        // Success derives from ParseError and has to be caught first, or a request for help would
        // end with code 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(kUsageExit, e.what());
    } catch (const UsageError& e) {
        return fail(kUsageExit, e.what());
    } catch (const daqengine::EngineError& e) {
        return fail(kFailureExit, e.what());
    } catch (const ZubCallError& e) {
        return fail(kFailureExit, std::string(e.what()) + " (" + e.identifier() + ")");
    } catch (const std::exception& e) {
        // This handler stays last: ParseError, for one, derives from std::exception and would
        // otherwise end with code 1.
        return fail(kFailureExit, e.what());
    }
    return exitCode;
}

}  // namespace vxdaq
