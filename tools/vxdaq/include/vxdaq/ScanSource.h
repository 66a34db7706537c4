// Scans read back from a file vxdaq acquire wrote (or one laid out the same way): the dataset
// "data" of an HDF5 file, or the rows of a CSV file without its '#' lines. A CSV file may be
// plain columns of numbers, one per channel, or have a header line first; a header whose first
// column is "time" marks that column as no channel.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace vxdaq {

struct Scans {
    std::size_t channels = 0;
    std::vector<double> values;  // interleaved by scan
};

// std::runtime_error (or UsageError for an unknown file type) naming the file and the fault.
Scans readScans(const std::filesystem::path& path);

}  // namespace vxdaq
