/*
 * Forks one spinning child per core, and kills and reaps them on destruction or when a later fork
 * fails.
 */
#include "CoreLoad.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace vxdaqtest {
namespace {

[[noreturn]] void spin(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);  // the test died before the line above
    volatile unsigned long counter = 0;
    for (;;) counter = counter + 1;
}

}  // namespace

CoreLoad::CoreLoad() {
    // hardware_concurrency returns 0 when the count is unknown; one child is still started then.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const pid_t parent = getpid();
    for (unsigned i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid < 0) {
            // A constructor that throws runs no destructor, so the children already forked are
            // ended here.
            end();
            throw std::runtime_error("fork");
        }
        if (pid == 0) spin(parent);
        children_.push_back(pid);
    }
}

CoreLoad::~CoreLoad() {
    end();
}

void CoreLoad::end() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    // Without the wait the killed children would stay zombies of the test process.
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
    children_.clear();
}

}  // namespace vxdaqtest
