#include "vxdaq/ScanSink.h"

#include "CsvSink.h"
#include "Hdf5Sink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

enum class Format { Hdf5, Csv };

Format formatOf(const std::filesystem::path& path) {
    if (path == "-") return Format::Csv;
    const auto extension = path.extension();
    if (extension == ".h5" || extension == ".hdf5") return Format::Hdf5;
    if (extension == ".csv") return Format::Csv;
    throw UsageError("--out " + path.string() +
                     ": the file name must end in .h5, .hdf5 or .csv (or - for CSV on standard "
                     "output)");
}

}  // namespace

void checkSinkName(const std::filesystem::path& path) {
    formatOf(path);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw UsageError("--out " + path.string() + " is a folder; name a file to write");
}

std::unique_ptr<ScanSink> openSink(const std::filesystem::path& path, const AcquisitionInfo& info) {
    if (formatOf(path) == Format::Hdf5) return std::make_unique<Hdf5Sink>(path, info);
    return std::make_unique<CsvSink>(path, info);
}

}  // namespace vxdaq
