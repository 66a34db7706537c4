// The adaptor INI file: next to the module that holds the bridge's code, named like it with the
// extension "ini" (orvandel.so gives orvandel.ini). Every query loads and parses the file anew,
// so an edited file takes effect at once; a missing or unreadable file reads as an empty one.
// Any thread (each query has its own parser).
#pragma once

#include <optional>
#include <string>

namespace daqkitthunk {

class AdaptorIniFile {
  public:
    // The file's path; EngineException 1003 when the module's own path cannot be determined.
    static std::string path();
    // Whether the file has the section, even an empty one.
    static bool hasSection(const std::string& section);
    // The value of key in section; nothing when either is absent.
    static std::optional<std::string> value(const std::string& section, const std::string& key);
};

}  // namespace daqkitthunk
