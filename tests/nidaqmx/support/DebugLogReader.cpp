/*
 * Gives the test process a log folder of its own and reads the adaptor's log back from it. The
 * folder variable is set during static initialisation, before the log is first opened. After that
 * each read writes a numbered marker, polls the file until the marker shows up and returns the
 * lines in between. The offset kept in the reader makes the next read go on behind that marker.
 */
#include "DebugLogReader.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "bravlog/TMDebugLog.h"
#include "nidaqmx/NidaqmxAdaptor.h"

namespace nidaqmxtest {

namespace {

// The log folder of this test process; set before any test makes the adaptor (and its log).
class LogFolder {
  public:
    LogFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nidaqmx-test-XXXXXX").string();
        // mkdtemp replaces the X characters inside `pattern`, so the path is taken from it
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a log folder");
        }
        path = pattern;
        setenv(bravlog::TMDebugLog::directoryVariable, path.c_str(), 1);
    }
    ~LogFolder() {
        // The error code overload keeps a failed removal from throwing out of a destructor at
        // exit.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

  private:
    std::string path;
};

const LogFolder logFolder;

const std::string& logPath() {
    const std::string& path = nidaqmxadaptor::debugLog().getPath();
    if (path.empty()) {
        throw std::runtime_error("the adaptor's debug log writes nothing");
    }
    return path;
}

std::string stripPrefix(const std::string& line) {
    const auto end = line.find("] ");
    return end == std::string::npos ? line : line.substr(end + 2);
}

}  // namespace

DebugLogReader::DebugLogReader(Start start) {
    if (start == Start::now) {
        newLines();
    }
}

std::vector<std::string> DebugLogReader::newLines() {
    // The count is shared by all readers, so no marker text repeats within the process.
    static int markers = 0;
    const std::string marker = "nidaqmxtest marker " + std::to_string(++markers);
    nidaqmxadaptor::debugLog().writeString("%s", marker.c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream file(logPath(), std::ios::binary);
        file.seekg(static_cast<std::streamoff>(offset));
        std::vector<std::string> lines;
        std::string line;
        std::uintmax_t consumed = offset;
        // A last line without its newline sets eof and is left for the next poll, since the writer
        // may still be in the middle of it.
        while (std::getline(file, line) && !file.eof()) {
            // One more than the text, for the newline that getline drops.
            consumed += line.size() + 1;
            line = stripPrefix(line);
            if (line == marker) {
                offset = consumed;
                return lines;
            }
            lines.push_back(line);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw std::runtime_error("the debug log did not receive the marker line");
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

}  // namespace nidaqmxtest
