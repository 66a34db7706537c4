// Reads back what vxdaq wrote to an HDF5 file, with the HDF5 library itself.
#pragma once

#include <hdf5.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vxdaqtest {

class Hdf5Reader {
  public:
    // Opens the file's dataset "data"; std::runtime_error when either is missing.
    explicit Hdf5Reader(const std::string& path);
    ~Hdf5Reader();
    Hdf5Reader(const Hdf5Reader&) = delete;
    Hdf5Reader& operator=(const Hdf5Reader&) = delete;

    std::size_t scans() const { return dims_[0]; }
    std::size_t channels() const { return dims_[1]; }
    // scans x channels, row by row.
    std::vector<double> data() const;

    bool hasAttribute(const std::string& name) const;
    std::string text(const std::string& name) const;
    std::vector<std::string> texts(const std::string& name) const;
    std::vector<double> numbers(const std::string& name) const;
    // The attribute's dimensions.
    std::vector<hsize_t> shape(const std::string& name) const;

  private:
    hid_t file_ = -1;
    hid_t dataset_ = -1;
    hsize_t dims_[2] = {0, 0};
};

}  // namespace vxdaqtest
