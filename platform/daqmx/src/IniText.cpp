#include "IniText.h"

#include <algorithm>
#include <sstream>

#include "DaqError.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

// Values may be quoted; the quotes are not part of them.
std::string unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

bool needsQuotes(const std::string& value) {
    return !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '"' ||
                              value.find('=') != std::string::npos);
}

}  // namespace

std::optional<std::string> IniText::Section::value(const std::string& key) const {
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return std::nullopt;
}

const std::string& IniText::Section::required(const std::string& key) const {
    for (const auto& [k, v] : values)
        if (k == key) return v;
    throw DaqError(DAQmxErrorInvalidIniFileSyntax)
        .hint("Section: [" + kind + " " + name + "]")
        .hint("Missing Key: " + key);
}

void IniText::Section::set(const std::string& key, std::string value) {
    for (auto& [k, v] : values)
        if (k == key) {
            v = std::move(value);
            return;
        }
    values.emplace_back(key, std::move(value));
}

IniText IniText::parse(const std::string& text, const std::string& origin) {
    IniText ini;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto refuse = [&](const char* why) {
        return DaqError(DAQmxErrorInvalidIniFileSyntax)
            .hint("File Path: " + origin)
            .hint("Line: " + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[') {
            const auto space = t.find(' ');
            if (t.back() != ']' || space == std::string::npos)
                throw refuse("a section is [Kind Name]");
            ini.sections_.push_back(
                {t.substr(1, space - 1), trim(t.substr(space + 1, t.size() - space - 2)), {}});
            continue;
        }
        const auto equals = t.find('=');
        if (equals == std::string::npos || ini.sections_.empty())
            throw refuse("a line is Key = Value, inside a section");
        ini.sections_.back().values.emplace_back(trim(t.substr(0, equals)),
                                                 unquoted(trim(t.substr(equals + 1))));
    }
    return ini;
}

std::string IniText::text() const {
    std::string out;
    for (const auto& s : sections_) {
        out += "[" + s.kind + " " + s.name + "]\n";
        for (const auto& [k, v] : s.values)
            out += k + " = " + (needsQuotes(v) ? "\"" + v + "\"" : v) + "\n";
        out += "\n";
    }
    return out;
}

const IniText::Section* IniText::find(const std::string& kind, const std::string& name) const {
    for (const auto& s : sections_)
        if (s.kind == kind && sameName(s.name, name)) return &s;
    return nullptr;
}

void IniText::put(Section section) {
    for (auto& s : sections_)
        if (s.kind == section.kind && sameName(s.name, section.name)) {
            s = std::move(section);
            return;
        }
    sections_.push_back(std::move(section));
}

bool IniText::remove(const std::string& kind, const std::string& name) {
    const auto before = sections_.size();
    std::erase_if(sections_,
                  [&](const Section& s) { return s.kind == kind && sameName(s.name, name); });
    return sections_.size() != before;
}

std::vector<std::string> IniText::names(const std::string& kind) const {
    std::vector<std::string> list;
    for (const auto& s : sections_)
        if (s.kind == kind) list.push_back(s.name);
    return list;
}

}  // namespace daqmxsim
