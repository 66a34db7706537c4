/*
 * Starts vxdaq in a child process and collects its output and exit code. runVxdaq() feeds the
 * input through a pipe, gathers both output streams until they close or time runs out, then reaps
 * the child. TerminalRun keeps the child on a pseudo-terminal between calls, and waitFor() and
 * wait() both add what they read to the same output. Both ways share execVxdaq() for the child's
 * side and exitCodeOf() for the result.
 */
#include "VxdaqRun.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace vxdaqtest {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers refer into texts, which must stay alive and unchanged while they are used. The
// closing null is the end mark execve needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

[[noreturn]] void execVxdaq(const std::vector<std::string>& args, const Environment& env) {
    std::vector<std::string> argv{VXDAQ_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = environmentWith(env);
    auto argp = pointers(argv);
    auto envpp = pointers(envp);
    execve(VXDAQ_PROGRAM, argp.data(), envpp.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers that fork
    // copied from the test process.
    _exit(127);
}

// A child ended by a signal has no exit code and gives -1.
int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for the child; kills it when seconds pass first.
int reap(pid_t pid, double seconds, bool& killed) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The blocking wait collects the killed child, so no zombie stays behind.
            waitpid(pid, &status, 0);
            killed = true;
            return -1;
        }
        usleep(2000);
    }
    return exitCodeOf(status);
}

}  // namespace

std::vector<std::string> environmentWith(const Environment& env) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The "=" is part of the comparison, so setting PATH does not drop an inherited
        // PATH_EXTRA.
        for (const auto& [name, value] : env) replaced |= entry.rfind(name + "=", 0) == 0;
        if (!replaced) out.push_back(entry);
    }
    for (const auto& [name, value] : env) out.push_back(name + "=" + value);
    return out;
}

RunResult runVxdaq(const std::vector<std::string>& args, const Environment& env,
                   double timeLimitSeconds, const std::string& input) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The copies on 0, 1 and 2 stay open. If the child kept in[1], it would hold its own input
        // open and never see the end of it.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        execVxdaq(args, env);
    }
    // The parent gives up the child's ends; with out[1] or err[1] still open here, the reads below
    // would never reach end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);  // the program may end before reading all its input
    // A write may take only part of the input, so the next one goes on from done. A failed write
    // ends the feeding but not the run.
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = write(in[1], input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Tells the program that its input has ended.
    close(in[1]);
    RunResult result;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && Clock::now() < deadline) {
        if (poll(fds, 2, 50) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe can report POLLHUP alone; the read then returns 0, which is how the
            // end is noticed.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished stream drops out while the
                // other goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    // Reading and reaping share one limit: if the output ends 12 s into a limit of 60 s, the child
    // gets another 48 s to exit.
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    result.exitCode = reap(pid, std::max(left, 0.0), result.timedOut);
    return result;
}

TerminalRun::TerminalRun(const std::vector<std::string>& args, const Environment& env) {
    // The child continues from here with the terminal as its standard input, output and error; the
    // parent keeps the master side.
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) execVxdaq(args, env);
}

TerminalRun::~TerminalRun() {
    // wait() sets pid_ to -1 once the child is collected, so a number the system may have reused
    // is not killed here.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

bool TerminalRun::readSome(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    // On Linux, reading the master fails once the program's side is closed, so an error counts as
    // the end of output.
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool TerminalRun::waitFor(const std::string& text, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // The whole output is searched each time, which finds a text split over two reads and one that
    // arrived before this call.
    while (output_.find(text) == std::string::npos) {
        if (Clock::now() > deadline) return false;
        readSome(20);
    }
    return true;
}

void TerminalRun::signal(int number) const {
    kill(pid_, number);
}

int TerminalRun::wait(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        // Reading goes on while waiting, since a program blocked on a full terminal buffer would
        // never exit.
        readSome(20);
        if (Clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
    }
    pid_ = -1;
    // Picks up what the program wrote just before it ended, without waiting for more.
    while (readSome(0)) {
    }
    return exitCodeOf(status);
}

}  // namespace vxdaqtest
