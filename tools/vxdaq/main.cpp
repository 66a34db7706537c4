#include "vxdaq/CommandLine.h"

int main(int argc, char** argv) {
    return vxdaq::runCommandLine(argc, argv);
}
