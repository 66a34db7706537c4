/*
 * Splits error messages into lines and finds hints that translate function names in them into
 * vxdaq commands. A command stores its adaptor name early on, and the error report fetches it
 * later, after the command itself has been left by an exception.
 */
#include "vxdaq/ErrorHints.h"

namespace vxdaq {
namespace {

std::string& adaptorForHints() {
    static std::string adaptor;
    return adaptor;
}

}  // namespace

std::vector<std::string> hintsFor(const std::string& message, const std::string& adaptor) {
    std::vector<std::string> hints;
    // The search is case-sensitive, and the tests are independent: one message can collect several
    // hints.
    if (message.find("DAQHWINFO") != std::string::npos)
        hints.push_back("DAQHWINFO(adaptorname) is `vxdaq hwinfo " +
                        (adaptor.empty() ? std::string("ADAPTOR") : adaptor) +
                        "` here: it lists the valid device IDs");
    if (message.find("PUTSAMPLE") != std::string::npos)
        hints.push_back("PUTSAMPLE is `vxdaq putsample` here: one value per channel at once");
    if (message.find("PUTDATA") != std::string::npos)
        hints.push_back("PUTDATA and START are `vxdaq generate` here: data queued and played");
    return hints;
}

std::vector<std::string> messageLines(const std::string& message) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < message.size(); ++i) {
        // compare stops at the end of the text, so a lone '%' there is kept as an ordinary
        // character.
        const bool stored = message.compare(i, 2, "%n") == 0;
        if (stored || message[i] == '\n') {
            i += stored ? 1 : 0;
            lines.emplace_back();
        } else if (message[i] != '\r') {
            lines.back() += message[i];
        }
    }
    // Blank lines go, so "a%n%nb\n" gives just "a" and "b", and a blank message gives an empty
    // list.
    std::erase_if(lines, [](const std::string& line) {
        return line.find_first_not_of(' ') == std::string::npos;
    });
    return lines;
}

void setHintAdaptor(const std::string& adaptor) {
    adaptorForHints() = adaptor;
}

const std::string& hintAdaptor() {
    return adaptorForHints();
}

}  // namespace vxdaq
