// Runs the vxdaq program as a user would, with its output captured and a time limit after
// which it is killed (so a hang fails a test instead of stalling it), either on pipes or on
// a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vxdaqtest {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct RunResult {
    int exitCode = -1;  // -1 when killed
    std::string out;
    std::string err;
    bool timedOut = false;
};

RunResult runVxdaq(const std::vector<std::string>& args, const Environment& env,
                   double timeLimitSeconds = 60, const std::string& input = "");

// vxdaq on a pseudo-terminal (standard input, output and error), for what it shows only there.
class TerminalRun {
  public:
    TerminalRun(const std::vector<std::string>& args, const Environment& env);
    ~TerminalRun();
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // Reads until the output holds `text` (true) or seconds pass (false).
    bool waitFor(const std::string& text, double seconds);
    void signal(int number) const;
    // The exit code once the program ends; -1 when it had to be killed after seconds.
    int wait(double seconds);
    const std::string& output() const { return output_; }

  private:
    bool readSome(int timeoutMs);

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
};

// The program's environment with the given variables set.
std::vector<std::string> environmentWith(const Environment& env);

}  // namespace vxdaqtest
