/*
 * Creates an empty file beside the final path, under a hidden name that carries the process
 * number, and renames it on commit(); without a commit the destructor deletes it. Being in the
 * same folder lets the rename replace an earlier file in one step.
 */
#include "vxdaq/PendingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vxdaq {

std::string PendingFile::temporaryName(const std::filesystem::path& finalPath, long pid) {
    return "." + finalPath.filename().string() + "." + std::to_string(pid) + ".part";
}

PendingFile::PendingFile(std::filesystem::path finalPath)
    : final_(std::move(finalPath)),
      temporary_(final_.parent_path() / temporaryName(final_, getpid())) {
    // Opened only to create or empty the file, so that a folder that cannot be written fails here,
    // before there are data to lose.
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw std::runtime_error("cannot create " + final_.string() + ": " + std::strerror(errno));
    ::close(fd);
}

PendingFile::~PendingFile() {
    if (keep_) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void PendingFile::commit() {
    std::error_code ec;
    std::filesystem::rename(temporary_, final_, ec);
    // Set before the throw: after a failed rename the temporary file holds the only copy of the
    // data, and the destructor must not delete it.
    keep_ = true;
    if (ec)
        throw std::runtime_error("cannot rename " + temporary_.string() + " to " + final_.string() +
                                 ": " + ec.message() + "; the data are kept in " +
                                 temporary_.string());
}

}  // namespace vxdaq
