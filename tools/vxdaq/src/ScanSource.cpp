#include "vxdaq/ScanSource.h"

#include <hdf5.h>

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string>

#include "H5Id.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

Scans readHdf5(const std::filesystem::path& path) {
    quietHdf5();
    const std::string name = path.string();
    H5Id file(H5Fopen(name.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT), H5Fclose,
              ("open " + name).c_str());
    H5Id dataset(H5Dopen2(file.get(), "data", H5P_DEFAULT), H5Dclose,
                 ("find the dataset 'data' in " + name).c_str());
    H5Id space(H5Dget_space(dataset.get()), H5Sclose, "read the dataset's shape");
    hsize_t dims[2] = {0, 0};
    if (H5Sget_simple_extent_ndims(space.get()) != 2)
        throw std::runtime_error(name + ": 'data' is not scans by channels");
    H5Sget_simple_extent_dims(space.get(), dims, nullptr);
    Scans scans;
    scans.channels = dims[1];
    scans.values.resize(dims[0] * dims[1]);
    if (!scans.values.empty())
        h5Check(H5Dread(dataset.get(), H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT,
                        scans.values.data()),
                ("read " + name).c_str());
    return scans;
}

// A row's values after the first column.
std::vector<double> rowValues(const std::string& line, const std::string& where) {
    std::vector<double> values;
    std::size_t at = line.find(',');
    while (at != std::string::npos) {
        const std::size_t next = line.find(',', at + 1);
        const char* first = line.data() + at + 1;
        const char* last = line.data() + (next == std::string::npos ? line.size() : next);
        double v = 0;
        const auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || end != last || first == last)
            throw std::runtime_error(where + ": '" + std::string(first, last) +
                                     "' is not a number");
        values.push_back(v);
        at = next;
    }
    return values;
}

Scans readCsv(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    Scans scans;
    std::string line;
    bool header = false;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        if (!header) {
            header = true;
            continue;
        }
        const std::string where = path.string() + " line " + std::to_string(number);
        const auto values = rowValues(line, where);
        if (scans.channels == 0) scans.channels = values.size();
        if (values.empty() || values.size() != scans.channels)
            throw std::runtime_error(where + ": " + std::to_string(values.size()) +
                                     " values where the rows before have " +
                                     std::to_string(scans.channels));
        scans.values.insert(scans.values.end(), values.begin(), values.end());
    }
    return scans;
}

}  // namespace

Scans readScans(const std::filesystem::path& path) {
    const auto extension = path.extension();
    if (extension == ".h5" || extension == ".hdf5") return readHdf5(path);
    if (extension == ".csv") return readCsv(path);
    throw UsageError("--from " + path.string() + ": the file name must end in .h5, .hdf5 or .csv");
}

}  // namespace vxdaq
