// Points the registry at a fresh file in a temporary folder for the lifetime of the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "com/RegKey.h"
#include "com/Registry.h"

class TempRegistry {
  public:
    TempRegistry() {
        char pattern[] = "/tmp/daqcom-registry-XXXXXX";
        dir_ = mkdtemp(pattern);
        file_ = dir_ + "/registry.json";
        daqcom::setRegistryPath(file_);
    }
    ~TempRegistry() {
        daqcom::setRegistryPath("");
        std::filesystem::remove_all(dir_);
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    const std::string& file() const { return file_; }
    const std::string& dir() const { return dir_; }
    std::string contents() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string& text) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    }

  private:
    std::string dir_;
    std::string file_;
};

// The value name (default value when null) of HKEY_CLASSES_ROOT\path, or "<no key>" /
// "<no value>".
inline std::u16string readClassesRoot(const std::u16string& path, LPCWSTR name = nullptr) {
    CRegKey key;
    std::u16string value;
    if (key.Open(HKEY_CLASSES_ROOT, path.c_str(), KEY_READ) != ERROR_SUCCESS) return u"<no key>";
    if (key.QueryStringValue(name, value) != ERROR_SUCCESS) return u"<no value>";
    return value;
}
