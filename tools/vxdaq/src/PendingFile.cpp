/*
 * Lets a file be written under a temporary name and moved to its final name by commit; without a
 * successful commit the destructor deletes it.
 */
#include "vxdaq/PendingFile.h"

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace vxdaq {

// The temporary file lies in the final file's directory, because a rename cannot cross file
// systems.
PendingFile::PendingFile(std::filesystem::path finalPath)
    : final_(std::move(finalPath)),
      temporary_(final_.parent_path() /
                 ("." + final_.filename().string() + "." + std::to_string(getpid()) + ".part")) {}

PendingFile::~PendingFile() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void PendingFile::commit() {
    std::error_code ec;
    std::filesystem::rename(temporary_, final_, ec);
    if (ec)
        throw std::runtime_error("cannot rename " + temporary_.string() + " to " + final_.string() +
                                 ": " + ec.message());
    committed_ = true;
}

}  // namespace vxdaq
