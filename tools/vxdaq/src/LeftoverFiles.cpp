/*
 * Walks the folder of the coming output file once, without going into subfolders. parse() takes
 * the process number out of a name and ended() asks the system whether that process is gone; only
 * entries that pass both are reported or removed. The output's own name is not compared, so
 * leftovers of other outputs in the same folder count too.
 */
#include "LeftoverFiles.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

namespace vxdaq {
namespace {

struct Leftover {
    long pid = 0;
    bool part = false;  // a temporary file, else a reserve
};

// ".NAME.PID.part" or ".NAME.PID.reserve"; nothing else.
bool parse(std::string_view name, Leftover& found) {
    found.part = name.ends_with(".part");
    const std::string_view suffix = found.part ? ".part" : ".reserve";
    if (!name.starts_with('.') || !name.ends_with(suffix)) return false;
    name.remove_suffix(suffix.size());
    // The number follows the last dot left, so NAME may hold dots itself: ".a.h5.123.part" is cut
    // to ".a.h5.123" and gives 123. A last dot at position 0 means there is no NAME.
    const auto dot = name.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) return false;
    const std::string_view digits = name.substr(dot + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), found.pid);
    // from_chars reads a minus sign too, and kill() takes 0 or a negative number as a process
    // group, hence the test for a positive one.
    return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() &&
           found.pid > 0;
}

bool ended(long pid) {
    // Signal 0 delivers nothing and only checks the target. Failure with EPERM means the process
    // exists under another user, so ESRCH alone counts as ended.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void noteLeftoverFiles(const std::filesystem::path& beside, Console& console) {
    const auto folder = beside.parent_path().empty() ? "." : beside.parent_path();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        Leftover found;
        if (!parse(entry.path().filename().string(), found) || !ended(found.pid)) continue;
        if (found.part)
            console.message("note: " + entry.path().string() +
                            " was left by a run that did not finish (process " +
                            std::to_string(found.pid) +
                            "); it holds that run's scans up to its last flush");
        else
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace vxdaq
