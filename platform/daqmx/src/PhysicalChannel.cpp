#include "PhysicalChannel.h"

#include <cctype>
#include <regex>

#include "DaqError.h"

namespace daqmxsim {

namespace {

DaqError noSuchChannel(const std::string& text) {
    return DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(text);
}

int toInt(const std::string& digits, const std::string& text) {
    if (digits.size() > 6) throw noSuchChannel(text);
    return std::stoi(digits);
}

}  // namespace

std::string trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

std::string PhysicalChannel::name() const {
    std::string text = device + "/" + kind + std::to_string(index);
    if (line >= 0) {
        text.append("/line").append(std::to_string(line));
        if (lastLine != line) text.append(":").append(std::to_string(lastLine));
    }
    return text;
}

std::vector<PhysicalChannel> parseChannelList(const std::string& list) {
    static const std::regex analog(R"(^/?([^/\s]+)/(ai|ao)(\d+)(?::(\d+))?$)", std::regex::icase);
    static const std::regex port(R"(^/?([^/\s]+)/port(\d+)(?:/line(\d+)(?::(\d+))?)?$)",
                                 std::regex::icase);
    std::vector<PhysicalChannel> channels;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = trim(list.substr(start, comma - start));
        std::smatch m;
        if (std::regex_match(item, m, analog)) {
            int first = toInt(m[3], item), last = m[4].matched ? toInt(m[4], item) : first;
            std::string kind = m[2];
            for (auto& ch : kind) ch = static_cast<char>(std::tolower(ch));
            for (int i = first; first <= last ? i <= last : i >= last; i += first <= last ? 1 : -1)
                channels.push_back({m[1], kind, i, -1, -1});
        } else if (std::regex_match(item, m, port)) {
            PhysicalChannel ch{m[1], "port", toInt(m[2], item), -1, -1};
            if (m[3].matched) {
                ch.line = toInt(m[3], item);
                ch.lastLine = m[4].matched ? toInt(m[4], item) : ch.line;
                if (ch.lastLine < ch.line) std::swap(ch.line, ch.lastLine);
            }
            channels.push_back(ch);
        } else {
            throw noSuchChannel(item);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return channels;
}

bool parseTerminal(const std::string& text, Terminal& terminal) {
    static const std::regex pattern(R"(^(?:/([^/\s]+)/)?(PFI|RTSI)(\d{1,3})$)", std::regex::icase);
    std::smatch m;
    std::string t = trim(text);
    if (!std::regex_match(t, m, pattern)) return false;
    terminal.device = m[1];
    terminal.kind = m[2];
    for (auto& ch : terminal.kind) ch = static_cast<char>(std::toupper(ch));
    terminal.number = std::stoi(m[3]);
    return true;
}

}  // namespace daqmxsim
