// What every command shares in how it ends and reports: the exit codes and the text of its
// lines on standard error.
#pragma once

#include <cstddef>
#include <string>

namespace vxdaq {

// A command line that cannot work.
constexpr int kUsageExit = 2;
// A failure while running.
constexpr int kFailureExit = 1;

// How every command ends, as --help states it.
constexpr const char* kExitCodeRule =
    "Exit codes: 0 done; 2 the command line cannot work (unknown adaptor, device, option or "
    "value, or a setting the device refuses); 1 a failure while running.";

// A command's help footer: the example, then the exit codes.
std::string helpFooter(const std::string& example);

// The text on one line: line ends become spaces, trailing spaces go.
std::string oneLine(std::string text);
// "1 channel", "4 channels".
std::string channelCount(std::size_t count);
// "vxdaq: error: <text>", a line of its own for each "%n" line of the text, then the hints.
void showError(const std::string& text);

}  // namespace vxdaq
