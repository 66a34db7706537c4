#include "vxdaq/CommandLine.h"

#include <CLI/CLI.hpp>

#include "AcquireCommand.h"
#include "CommandText.h"
#include "DioCommand.h"
#include "EncodeCommand.h"
#include "GenerateCommand.h"
#include "HwinfoCommand.h"
#include "PutSampleCommand.h"
#include "RegisterCommand.h"
#include "engine/EngineError.h"
#include "host/ZubError.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

int fail(int code, const std::string& text) {
    showError(text);
    return code;
}

// The command-line library loops forever on an empty word, and none means anything to vxdaq.
void refuseEmptyArguments(int argc, char** argv) {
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
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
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
        return fail(kFailureExit, e.what());
    }
    return exitCode;
}

}  // namespace vxdaq
