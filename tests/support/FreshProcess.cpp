/*
 * Forks, runs the body in the child and passes the outcome back as the exit status, which the
 * parent waits for and checks.
 */
#include "FreshProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace daqtest {

void inFreshProcess(const std::function<void()>& body) {
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "uncaught exception: " << e.what();
        }
        // Exiting here keeps the child from returning into the remaining tests.
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the case in the child process failed (see its messages above)";
}

}  // namespace daqtest
