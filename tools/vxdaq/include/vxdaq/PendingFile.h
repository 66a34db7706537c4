// A file written under a temporary name beside its final one, renamed into place by commit.
// Until then the final name is untouched; if never committed, the temporary file is removed.
//
// Thread-safety: one thread at a time.
#pragma once

#include <filesystem>

namespace vxdaq {

class PendingFile {
  public:
    explicit PendingFile(std::filesystem::path finalPath);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::filesystem::path& temporaryPath() const { return temporary_; }
    const std::filesystem::path& finalPath() const { return final_; }
    // Renames the temporary file to the final name; throws std::runtime_error when it cannot.
    void commit();

  private:
    std::filesystem::path final_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace vxdaq
