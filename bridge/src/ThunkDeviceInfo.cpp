/*
 * Holds one device's identity, reads its settings from a section of the adaptor INI file and owns
 * the subsystem infos made for it. The typed getters go through iniValue and convert its text,
 * falling back to the caller's default when there is none. A subsystem info passes through three
 * steps: createSubsystemInfo makes and owns it, addSubsystemInfo registers it, and only then can
 * getSubsystemInfo find it.
 */
#include "bridge/ThunkDeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "AdaptorIniFile.h"
#include "bridge/EngineValues.h"
#include "bridge/ThunkAnalogInputInfo.h"
#include "bridge/ThunkAnalogOutputInfo.h"
#include "bridge/ThunkDigitalIOInfo.h"
#include "kit/AdaptorException.h"
#include "kit/EngineException.h"

namespace daqkitthunk {
namespace {

// Null becomes an empty string, and longer text is shortened to maxTextLength bytes without an
// error.
std::string cut(const char* text) {
    if (!text) return {};
    std::string kept(text);
    if (kept.size() > ThunkDeviceInfo::maxTextLength) kept.resize(ThunkDeviceInfo::maxTextLength);
    return kept;
}

// strtol in the base its prefix says (0x hexadecimal, 0 octal): the leading number of text, or
// nothing when text starts with none or it does not fit in an int.
std::optional<int> toInt(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 0);
    // end == begin means no digits were read. The INT_MIN and INT_MAX tests matter where long is
    // wider than int; where both have the same size, ERANGE catches the overflow. For example,
    // "0x1F" gives 31 and "010" gives 8.
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// strtod: the leading number of text, or nothing when text starts with none.
std::optional<double> toDouble(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    return value;
}

// Every comma-separated element converted as a single value is (the leading number, the rest
// ignored, so that a comment after the list does no harm); an element with no number at all
// refuses the key.
template <class T, class Convert>
std::vector<T> toList(const std::string& text, Convert convert, const std::string& section,
                      const char* key) {
    std::vector<T> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last element comma is npos, and npos - start is still larger than what remains,
        // so substr takes the rest of the text. With "1,25" the second pass starts at 2 and yields
        // "25".
        const std::string element = text.substr(start, comma - start);
        const auto value = convert(element);
        // An empty element has no number either, so "1,2," is refused at element 3.
        if (!value) {
            throw daqkit::AdaptorException(
                "daq:nidaq:invalidsetting",
                "Section [" + section + "] of the adaptor INI file " + AdaptorIniFile::path() +
                    " cannot be used: element " + std::to_string(values.size() + 1) + " of key \"" +
                    key + "\" (\"" + element + "\") is no number.");
        }
        values.push_back(*value);
        if (comma == std::string::npos) return values;
        start = comma + 1;
    }
}

// Tests a prefix without regard to case, so "FALSE ; off" matches. Only the characters of text are
// lowered, so word itself must stay in lower case.
bool startsWithFalse(const std::string& text) {
    static const std::string word = "false";
    if (text.size() < word.size()) return false;
    return std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

ThunkDeviceInfo::ThunkDeviceInfo(const char* deviceId, bool numeric)
    : id(cut(deviceId)), numericId(numeric) {}

ThunkDeviceInfo::~ThunkDeviceInfo() = default;

// The name also becomes the INI section. To read from a different section, call setIniSection
// after this method, or its choice is overwritten.
void ThunkDeviceInfo::setName(const char* deviceName) {
    name = cut(deviceName);
    setIniSection(deviceName);
}

void ThunkDeviceInfo::setIniSection(const char* section) {
    iniSection = cut(section);
}

bool ThunkDeviceInfo::hasIniSection() {
    return AdaptorIniFile::hasSection(iniSection);
}

// A missing key and a key with an empty value both come back as an empty string, so the getters
// treat them alike.
std::string ThunkDeviceInfo::iniValue(const char* key) {
    if (!key || !*key) return {};
    return AdaptorIniFile::value(iniSection, key).value_or(std::string());
}

// Only text that starts with "false" or with the character 0 counts as false. Everything else that
// is not empty is true, including "no".
bool ThunkDeviceInfo::getIniBool(const char* key, bool defaultValue) {
    const std::string text = iniValue(key);
    if (text.empty()) return defaultValue;
    return !(startsWithFalse(text) || text[0] == '0');
}

// The default also applies when the text starts with no number or the number does not fit in an
// int.
int ThunkDeviceInfo::getIniInt(const char* key, int defaultValue) {
    return toInt(iniValue(key)).value_or(defaultValue);
}

double ThunkDeviceInfo::getIniDouble(const char* key, double defaultValue) {
    return toDouble(iniValue(key)).value_or(defaultValue);
}

std::string ThunkDeviceInfo::getIniString(const char* key, const std::string& defaultValue) {
    const std::string text = iniValue(key);
    return text.empty() ? defaultValue : text;
}

// With no text, values keeps what the caller put there, which serves as the default. If toList
// throws, values is unchanged too, because it is assigned only after the whole list has converted.
void ThunkDeviceInfo::getIniIntList(const char* key, std::vector<int>& values) {
    const std::string text = iniValue(key);
    if (text.empty()) return;
    values = toList<int>(text, toInt, iniSection, key);
}

void ThunkDeviceInfo::getIniDoubleList(const char* key, std::vector<double>& values) {
    const std::string text = iniValue(key);
    if (text.empty()) return;
    values = toList<double>(text, toDouble, iniSection, key);
}

// The raw pointer returned stays owned by created, so the caller must not delete it. An unknown
// type gives null, not an exception.
daqkit::ISubsystemInfo* ThunkDeviceInfo::createSubsystemInfo(int subsystemType) {
    daqkit::ISubsystemInfo* made = nullptr;
    switch (subsystemType) {
        case 1: {
            auto info = std::make_unique<ThunkAnalogInputInfo>();
            // Taken before the move, which leaves info null.
            made = info.get();
            created.push_back(std::move(info));
            break;
        }
        case 2: {
            auto info = std::make_unique<ThunkAnalogOutputInfo>();
            made = info.get();
            created.push_back(std::move(info));
            break;
        }
        case 3: {
            auto info = std::make_unique<ThunkDigitalIOInfo>();
            made = info.get();
            created.push_back(std::move(info));
            break;
        }
        default:
            break;
    }
    return made;
}

void ThunkDeviceInfo::addSubsystemInfo(daqkit::ISubsystemInfo* info) {
    // The cast gives null for a null pointer or a foreign implementation. No entry of created is
    // null, so neither can match below.
    const auto* thunk = dynamic_cast<ThunkSubsystemInfo*>(info);
    const bool ours = std::any_of(created.begin(), created.end(),
                                  [&](const auto& made) { return made.get() == thunk; });
    if (!info || !ours)
        throw daqkit::AdaptorException(
            daqkit::EngineException::identifier,
            "A subsystem info can only be added to the device info that created it.");
    // Adding the same info twice has no further effect.
    if (std::find(subsystems.begin(), subsystems.end(), info) == subsystems.end())
        subsystems.push_back(info);
}

// Returns the first registered info of the type. One that was created but never added is not found
// and leads to the exception.
ThunkSubsystemInfo& ThunkDeviceInfo::getSubsystemInfo(int subsystemType) {
    for (auto* info : subsystems)
        if (info->getSubsystemType() == subsystemType)
            return *dynamic_cast<ThunkSubsystemInfo*>(info);
    throw daqkit::EngineException(daqkit::engineerror::subsystemNotSupported);
}

void ThunkDeviceInfo::applyIdentity(IPropContainer* hardwareInfo) const {
    engine::put(hardwareInfo, u"id", engine::text(id));
    engine::put(hardwareInfo, u"devicename", engine::text(name));
}

}  // namespace daqkitthunk
