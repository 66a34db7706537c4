// The vxdaq program: its commands and options, parsed with CLI11, and what each command runs.
// Errors end as one line on standard error, "vxdaq: error: ...", with exit code 2 for a
// command line that cannot work and 1 for a failure while working.
//
// Thread-safety: one call at a time per process.
#pragma once

namespace vxdaq {

int runCommandLine(int argc, char** argv);

}  // namespace vxdaq
