#include "PhysicalChannel.h"

#include <cstring>

#include <algorithm>
#include <cctype>

#include "DaqError.h"

namespace daqmxsim {

namespace {

DaqError noSuchChannel(const std::string& text) {
    return DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(text);
}

}  // namespace

std::string trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

bool sameName(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "ai1" and "ai10" differ. The unsigned char
    // casts matter because tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    // Folds case just as sameName does, so two names are equivalent in a set exactly when sameName
    // holds.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string PhysicalChannel::name() const {
    if (kind == kAoLoopbackKind) return device + "/_ao" + std::to_string(index) + "_vs_aognd";
    if (kind == kBoardTemperatureKind) return device + "/" + kBoardTemperatureKind;
    if (kind == kDmmKind) return device + "/" + kDmmKind;
    std::string text = device + "/" + kind + std::to_string(index);
    if (line >= 0) {
        text.append("/line").append(std::to_string(line));
        if (lastLine != line) text.append(":").append(std::to_string(lastLine));
    }
    return text;
}

namespace {

bool startsWithNoCase(const std::string& text, size_t at, const char* word) {
    // The word must be given in lower case, since just the text is folded.
    for (size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// Reads a decimal number of at most six digits at `at`; false when there is none.
bool readNumber(const std::string& text, size_t& at, int& value) {
    size_t begin = at;
    value = 0;
    // Six digits keep the value within int. A seventh makes the return below false, so a long
    // number is rejected, not cut short.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - begin < 6)
        value = value * 10 + (text[at++] - '0');
    return at > begin && (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at])));
}

// "Dev1/" (with an optional leading slash): the device and the position after its slash.
bool readDevice(const std::string& text, size_t& at, std::string& device) {
    // For "/Dev1/ai0" the name starts at 1 and the slash is at 5, giving "Dev1" and position 6. An
    // empty name is refused.
    at = !text.empty() && text[0] == '/' ? 1 : 0;
    size_t slash = text.find('/', at);
    if (slash == std::string::npos || slash == at) return false;
    device = text.substr(at, slash - at);
    at = slash + 1;
    return true;
}

// ":N" when present; `last` keeps `first` otherwise.
bool readRangeEnd(const std::string& text, size_t& at, int first, int& last) {
    last = first;
    if (at == text.size() || text[at] != ':') return true;
    ++at;
    return readNumber(text, at, last);
}

bool parseItem(const std::string& item, std::vector<PhysicalChannel>& channels) {
    size_t at = 0;
    std::string device;
    if (!readDevice(item, at, device)) return false;
    int first = 0, last = 0;
    if (startsWithNoCase(item, at, "_boardtempsensor_vs_aignd")) {
        if (at + std::strlen(kBoardTemperatureKind) != item.size()) return false;
        channels.push_back({device, kBoardTemperatureKind, 0, -1, -1});
        return true;
    }
    if (startsWithNoCase(item, at, kDmmKind)) {
        if (at + std::strlen(kDmmKind) != item.size()) return false;
        channels.push_back({device, kDmmKind, 0, -1, -1});
        return true;
    }
    if (startsWithNoCase(item, at, "_ao")) {
        at += 3;
        if (!readNumber(item, at, first) || !startsWithNoCase(item, at, "_vs_aognd")) return false;
        if (at + 9 != item.size()) return false;
        channels.push_back({device, kAoLoopbackKind, first, -1, -1});
        return true;
    }
    const bool counter = startsWithNoCase(item, at, "ctr");
    if (counter || startsWithNoCase(item, at, "ai") || startsWithNoCase(item, at, "ao")) {
        std::string kind = item.substr(at, counter ? 3 : 2);
        for (auto& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        at += kind.size();
        if (!readNumber(item, at, first) || !readRangeEnd(item, at, first, last)) return false;
        if (at != item.size()) return false;
        int step = first <= last ? 1 : -1;
        for (int i = first;; i += step) {
            channels.push_back({device, kind, i, -1, -1});
            if (i == last) break;
        }
        return true;
    }
    if (!startsWithNoCase(item, at, "port")) return false;
    at += 4;
    PhysicalChannel ch{device, "port", 0, -1, -1};
    if (!readNumber(item, at, ch.index)) return false;
    // A range of whole ports, as "Dev1/port1:2".
    if (at < item.size() && item[at] == ':') {
        if (!readRangeEnd(item, at, ch.index, last) || at != item.size()) return false;
        const int step = ch.index <= last ? 1 : -1;
        for (int p = ch.index;; p += step) {
            channels.push_back({device, "port", p, -1, -1});
            if (p == last) break;
        }
        return true;
    }
    if (at < item.size()) {
        if (!startsWithNoCase(item, at, "/line")) return false;
        at += 5;
        if (!readNumber(item, at, first) || !readRangeEnd(item, at, first, last)) return false;
        if (at != item.size()) return false;
        ch.line = std::min(first, last);
        ch.lastLine = std::max(first, last);
    }
    channels.push_back(ch);
    return true;
}

}  // namespace

std::vector<PhysicalChannel> parseChannelList(const std::string& list) {
    std::vector<PhysicalChannel> channels;
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        // Without a further comma the length is huge and substr stops at the end of the text.
        std::string item = trim(list.substr(start, comma - start));
        // An empty item fails to parse, so an empty list or a trailing comma throws too. Blanks
        // around an item are fine, but not inside it.
        if (item.find_first_of(" \t") != std::string::npos || !parseItem(item, channels))
            throw noSuchChannel(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return channels;
}

// A device is read just after a leading slash, so "Dev1/PFI0" is refused. On false the terminal
// may already be partly overwritten.
bool parseTerminal(const std::string& text, Terminal& terminal) {
    std::string t = trim(text);
    size_t at = 0;
    terminal.device.clear();
    if (!t.empty() && t[0] == '/') {
        if (!readDevice(t, at, terminal.device)) return false;
    }
    if (startsWithNoCase(t, at, "pfi")) {
        // Stored in capitals however it was typed, so "pfi3" and "PFI3" give the same name.
        terminal.kind = "PFI";
        at += 3;
    } else if (startsWithNoCase(t, at, "rtsi")) {
        terminal.kind = "RTSI";
        at += 4;
    } else {
        return false;
    }
    size_t digits = at;
    // At most three digits, leading zeros included.
    if (!readNumber(t, at, terminal.number) || at - digits > 3) return false;
    return at == t.size();
}

}  // namespace daqmxsim
