/*
 * Runs nm in a shell and turns its output into a list of symbol names. Both public functions share
 * one helper and differ only in the option that picks the dynamic or the full symbol table; a
 * command that fails ends in a runtime_error.
 */
#include "ExportedSymbols.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> nmSymbols(const std::string& options, const std::string& library) {
    // Error output is merged into the pipe so that the exception can quote it.
    const std::string command = std::string(NM_PROGRAM) + " " + options +
                                " --defined-only --format=posix '" + library + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        output.append(chunk, got);
    // release() comes first because the exit status is needed here, and the deleter must not close
    // the pipe again.
    if (pclose(pipe.release()) != 0) throw std::runtime_error(command + " failed: " + output);
    std::vector<std::string> symbols;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) symbols.push_back(line.substr(0, line.find(' ')));
    return symbols;
}

}  // namespace

std::vector<std::string> exportedSymbols(const std::string& library) {
    return nmSymbols("-D", library);
}

std::vector<std::string> definedSymbols(const std::string& library) {
    return nmSymbols("", library);
}
