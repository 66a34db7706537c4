/*
 * Keeps one HDF5 file and its dataset open for the object's lifetime and answers queries from
 * those two handles. The constructor stores the dataset's two extents, which later size the buffer
 * that data() fills. Attribute queries open an attribute of the dataset by name, let the library
 * convert it to the memory type asked for, and close it again; a missing name throws.
 */
#include "Hdf5Reader.h"

#include <stdexcept>

namespace vxdaqtest {
namespace {

// With this memory type H5Aread stores one char pointer per element and allocates the strings
// itself. The caller closes the returned type.
hid_t stringType() {
    hid_t type = H5Tcopy(H5T_C_S1);
    H5Tset_size(type, H5T_VARIABLE);
    H5Tset_cset(type, H5T_CSET_UTF8);
    return type;
}

// A scalar dataspace counts as 1 element and a null one as 0; the library's negative error value
// also becomes 0.
std::size_t elements(hid_t space) {
    const hssize_t n = H5Sget_simple_extent_npoints(space);
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

}  // namespace

Hdf5Reader::Hdf5Reader(const std::string& path) {
    // Stops the library from printing its error stack, so failures show only in return values.
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    file_ = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    if (file_ < 0) throw std::runtime_error("cannot open " + path);
    dataset_ = H5Dopen2(file_, "data", H5P_DEFAULT);
    if (dataset_ < 0) throw std::runtime_error(path + " has no dataset 'data'");
    const hid_t space = H5Dget_space(dataset_);
    // dims_ has room for two extents, so the rank is checked before they are copied.
    if (H5Sget_simple_extent_ndims(space) != 2) throw std::runtime_error("'data' is not 2-D");
    H5Sget_simple_extent_dims(space, dims_, nullptr);
    H5Sclose(space);
}

Hdf5Reader::~Hdf5Reader() {
    if (dataset_ >= 0) H5Dclose(dataset_);
    if (file_ >= 0) H5Fclose(file_);
}

std::vector<double> Hdf5Reader::data() const {
    // With 3 scans of 2 channels this holds 6 values, and scan 2, channel 1 is at 2 * 2 + 1 = 5.
    std::vector<double> values(dims_[0] * dims_[1]);
    if (!values.empty())
        H5Dread(dataset_, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data());
    return values;
}

bool Hdf5Reader::hasAttribute(const std::string& name) const {
    return H5Aexists(dataset_, name.c_str()) > 0;
}

std::vector<std::string> Hdf5Reader::texts(const std::string& name) const {
    const hid_t attribute = H5Aopen(dataset_, name.c_str(), H5P_DEFAULT);
    if (attribute < 0) throw std::runtime_error("no attribute " + name);
    const hid_t space = H5Aget_space(attribute);
    const hid_t type = stringType();
    // One slot is kept even for an empty attribute, so the read gets a real pointer; the loop
    // below still adds nothing then.
    std::vector<char*> raw(std::max<std::size_t>(1, elements(space)));
    H5Aread(attribute, type, raw.data());
    std::vector<std::string> out;
    // A null pointer becomes an empty text, because std::string cannot be built from null.
    for (std::size_t i = 0; i < elements(space); ++i) out.emplace_back(raw[i] ? raw[i] : "");
    // Frees the strings the library allocated, after they were copied; it needs the type and space
    // still open.
    H5Dvlen_reclaim(type, space, H5P_DEFAULT, raw.data());
    H5Tclose(type);
    H5Sclose(space);
    H5Aclose(attribute);
    return out;
}

std::string Hdf5Reader::text(const std::string& name) const {
    const auto all = texts(name);
    if (all.size() != 1) throw std::runtime_error(name + " is not one text");
    return all[0];
}

std::vector<double> Hdf5Reader::numbers(const std::string& name) const {
    const hid_t attribute = H5Aopen(dataset_, name.c_str(), H5P_DEFAULT);
    if (attribute < 0) throw std::runtime_error("no attribute " + name);
    const hid_t space = H5Aget_space(attribute);
    std::vector<double> values(elements(space));
    if (!values.empty()) H5Aread(attribute, H5T_NATIVE_DOUBLE, values.data());
    H5Sclose(space);
    H5Aclose(attribute);
    return values;
}

std::vector<hsize_t> Hdf5Reader::shape(const std::string& name) const {
    const hid_t attribute = H5Aopen(dataset_, name.c_str(), H5P_DEFAULT);
    if (attribute < 0) throw std::runtime_error("no attribute " + name);
    const hid_t space = H5Aget_space(attribute);
    // A scalar attribute has rank 0 and yields an empty vector, as does a failed rank query.
    std::vector<hsize_t> dims(
        static_cast<std::size_t>(std::max(0, H5Sget_simple_extent_ndims(space))));
    H5Sget_simple_extent_dims(space, dims.data(), nullptr);
    H5Sclose(space);
    H5Aclose(attribute);
    return dims;
}

}  // namespace vxdaqtest
