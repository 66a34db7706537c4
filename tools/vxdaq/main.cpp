#include "vxdaq/CommandLine.h"

#if defined(__SANITIZE_ADDRESS__)
#define VXDAQ_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VXDAQ_LEAK_CHECKED 1
#endif
#endif

#ifdef VXDAQ_LEAK_CHECKED
// Font and driver-loader caches that PLplot's cairo driver keeps until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libltdl.so\n";
}
#endif

int main(int argc, char** argv) {
    return vxdaq::runCommandLine(argc, argv);
}
