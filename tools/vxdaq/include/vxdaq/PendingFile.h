// A file written under a temporary name beside its final one, renamed into place by commit.
// Until then the final name is untouched; if never committed, the temporary file is removed,
// unless it holds what a failed commit could not put in place.
//
// Thread-safety: one thread at a time.
#pragma once

#include <filesystem>

namespace vxdaq {

class PendingFile {
  public:
    // Creates the temporary file, empty; std::runtime_error saying why when it cannot.
    explicit PendingFile(std::filesystem::path finalPath);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& temporaryPath() const { return temporary_; }
    const std::filesystem::path& finalPath() const { return final_; }
    // Renames the temporary file to the final name; when it cannot, keeps the temporary file
    // and throws std::runtime_error naming both.
    void commit();

    // ".NAME.PID.part", the temporary name of the final name's file written by process pid.
    static std::string temporaryName(const std::filesystem::path& finalPath, long pid);

  private:
    std::filesystem::path final_;
    std::filesystem::path temporary_;
    bool keep_ = false;
};

}  // namespace vxdaq
