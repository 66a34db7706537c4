/*
 * Builds the wording commands share and reports errors as one console message per line, followed
 * by hints looked up from the whole, unsplit text.
 */
#include "CommandText.h"

#include "vxdaq/Console.h"
#include "vxdaq/ErrorHints.h"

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
    Console& console = Console::standard();
    const auto lines = messageLines(text);
    // An empty or blank text yields no lines at all; the raw text then stands in, so an error line
    // still appears.
    console.message("error: " + oneLine(lines.empty() ? text : lines.front()));
    for (std::size_t i = 1; i < lines.size(); ++i) console.message("  " + oneLine(lines[i]));
    for (const auto& hint : hintsFor(text, hintAdaptor())) console.message("hint: " + hint);
}

}  // namespace vxdaq
