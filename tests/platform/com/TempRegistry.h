// Points the registry at a fresh file in a temporary folder for the lifetime of the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
