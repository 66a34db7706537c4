#include "CommandText.h"

#include "vxdaq/Console.h"

namespace vxdaq {

std::string helpFooter(const std::string& example) {
    return "Example:\n  " + example + "\n\n" + kExitCodeRule;
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string channelCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

void showError(const std::string& text) {
    Console::standard().message("error: " + oneLine(text));
}

}  // namespace vxdaq
