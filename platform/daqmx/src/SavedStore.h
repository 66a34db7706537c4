// Where saved tasks, global channels and scales live: the file DAQMXSIM_STORAGE names, shared
// by every process that names it, or without one this process's memory. Each change reads the
// file, changes it and puts the whole new text in place by rename under an exclusive lock on a
// lock file beside it, so a reader sees the old file or the new one, never half of one. Used
// under the driver's lock; the file lock orders processes.
#pragma once

#include <functional>
#include <string>

#include "IniText.h"

namespace daqmxsim {

class SavedStore {
  public:
    // The store DAQMXSIM_STORAGE names when the driver first needs it.
    static SavedStore& instance();

    // What is saved now; a file that cannot be parsed throws its status naming file and line.
    IniText read() const;
    // Applies `change` to what is saved and saves the result; a change that throws, or a file
    // that cannot be written, leaves what was saved untouched.
    void update(const std::function<void(IniText&)>& change);
    const std::string& path() const { return path_; }

  private:
    explicit SavedStore(std::string path) : path_(std::move(path)) {}
    IniText readUnlocked() const;

    std::string path_;  // empty: in memory
    std::string memory_;
};

}  // namespace daqmxsim
