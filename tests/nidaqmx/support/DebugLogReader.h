#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nidaqmxtest {

// Reads back the lines of the adaptor's debug log. Linking this file points the log of the test
// process at a fresh temporary folder (bravlog's folder variable), removed at exit. The log is
// written by a thread of its own, so the reader writes a marker line of its own and waits until
// the marker reaches the file: every line written before it is then in the file too.
class DebugLogReader {
  public:
    enum class Start { now, beginning };

    // Starts at the current end of the log, or at its first line.
    explicit DebugLogReader(Start start = Start::now);

    // The lines written since construction or the previous call, without bravlog's time and
    // thread prefix.
    std::vector<std::string> newLines();

  private:
    std::uintmax_t offset = 0;
};

// The lines among `lines` that begin with `prefix`.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);

}  // namespace nidaqmxtest
