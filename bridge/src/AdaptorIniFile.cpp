#include "AdaptorIniFile.h"

#include <SimpleIni.h>

#include <filesystem>

#include "kit/EngineException.h"
#include "win32/Module.h"

namespace daqkitthunk {
namespace {

// Case-insensitive names, not UTF-8, one value per key, single-line values. Only a regular file
// is parsed: the parser sizes its buffer by seeking to the end, which a folder or a pipe answers
// with nonsense.
struct IniParser : CSimpleIniA {
    IniParser() : CSimpleIniA(false, false, false) {
        const std::string file = AdaptorIniFile::path();
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) LoadFile(file.c_str());
    }
};

}  // namespace

std::string AdaptorIniFile::path() {
    const win32::HMODULE module =
        win32::GetModuleHandleFromAddress(reinterpret_cast<const void*>(&AdaptorIniFile::path));
    const std::string modulePath = win32::GetModuleFileName(module);
    if (modulePath.empty()) throw daqkit::EngineException(daqkit::engineerror::iniEntryNotFound);
    const auto slash = modulePath.rfind('/');
    const auto dot = modulePath.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? modulePath.substr(0, dot) : modulePath) + ".ini";
}

bool AdaptorIniFile::hasSection(const std::string& section) {
    return IniParser().SectionExists(section.c_str());
}

std::optional<std::string> AdaptorIniFile::value(const std::string& section,
                                                 const std::string& key) {
    // The text belongs to the parser: it must outlive the copy.
    const IniParser parser;
    const char* found = parser.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!found) return std::nullopt;
    return std::string(found);
}

}  // namespace daqkitthunk
