/*
 * Loads recorded scans into one flat array, scan after scan, with the channel count beside it. The
 * file extension selects the HDF5 or the CSV reader. The HDF5 reader takes the shape from the
 * dataset, while the CSV reader finds it from the first rows and holds every later row to it.
 */
#include "vxdaq/ScanSource.h"

#include <hdf5.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "H5Id.h"
#include "TextSplit.h"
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
    // The rank is checked before the extents are read, because `dims` has room for two only and
    // HDF5 writes one per dimension.
    if (H5Sget_simple_extent_ndims(space.get()) != 2)
        throw std::runtime_error(name + ": 'data' is not scans by channels");
    H5Sget_simple_extent_dims(space.get(), dims, nullptr);
    Scans scans;
    // Rows are scans and columns are channels, so a 10 by 2 dataset gives 2 channels and 20
    // values.
    scans.channels = dims[1];
    scans.values.resize(dims[0] * dims[1]);
    if (!scans.values.empty())
        h5Check(H5Dread(dataset.get(), H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT,
                        scans.values.data()),
                ("read " + name).c_str());
    return scans;
}

// The whole cell must be consumed: "1.5" passes, while "1.5 V", " 1.5" and "+1.5" do not, as
// from_chars takes neither leading blanks nor a plus sign. "nan" and "inf" do pass here.
bool isNumber(std::string_view cell) {
    double v = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    return !cell.empty() && ec == std::errc() && end == cell.data() + cell.size();
}

// The row's values from column `first` on.
std::vector<double> rowValues(const std::string& line, std::size_t first,
                              const std::string& where) {
    std::vector<double> values;
    const auto parts = splitAt(line, ',');
    for (std::size_t i = first; i < parts.size(); ++i) {
        double v = 0;
        std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), v);
        // isNumber lets infinities and NaN through, so they are refused separately; a scan value
        // has to be finite.
        if (!isNumber(parts[i]) || !std::isfinite(v))
            throw std::runtime_error(where + ": '" + std::string(parts[i]) + "' is not a number");
        values.push_back(v);
    }
    return values;
}

// A first line that is not all numbers is a header; a header's first column named "time" is
// not a channel.
std::size_t firstChannelColumn(const std::string& line, bool& header) {
    const auto parts = splitAt(line, ',');
    // "time,ai0" is a header and channels start at column 1; "0,1.5" is data and both columns are
    // channels. A first line with "nan" in it counts as data too, and rowValues then refuses it.
    header = !std::all_of(parts.begin(), parts.end(), isNumber);
    return header && parts[0] == "time" ? 1 : 0;
}

Scans readCsv(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    Scans scans;
    std::string line;
    // Stays empty until the first line that is neither blank nor a comment, so just that line can
    // be the header.
    std::optional<std::size_t> first;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        // getline leaves the carriage return of a CRLF line, which would make the last cell no
        // number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        bool header = false;
        if (!first) {
            first = firstChannelColumn(line, header);
            if (header) continue;
        }
        // `number` also counts blank, comment and header lines, so it matches what an editor
        // shows.
        const std::string where = path.string() + " line " + std::to_string(number);
        const auto values = rowValues(line, *first, where);
        // The first data row sets the width. A row can still be empty: under the header
        // "time,ai0", the row "5" has nothing from column 1 on.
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
