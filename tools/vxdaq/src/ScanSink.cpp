/*
 * Picks the writer for a scan file from its name. checkSinkName and openSink both go through
 * formatOf, so a name accepted by the check gets a sink of that same format when it is opened.
 */
#include "vxdaq/ScanSink.h"

#include "CsvSink.h"
#include "Hdf5Sink.h"
#include "TdmsSink.h"
#include "vxdaq/UsageError.h"

namespace vxdaq {
namespace {

enum class Format { Hdf5, Csv, Tdms };

Format formatOf(const std::filesystem::path& path) {
    if (path == "-") return Format::Csv;
    // The comparison is case-sensitive: "run.csv" is accepted, "run.CSV" is refused.
    const auto extension = path.extension();
    if (extension == ".h5" || extension == ".hdf5") return Format::Hdf5;
    if (extension == ".csv") return Format::Csv;
    if (extension == ".tdms") return Format::Tdms;
    throw UsageError("--out " + path.string() +
                     ": the file name must end in .h5, .hdf5, .csv or .tdms (or - for CSV on "
                     "standard output)");
}

}  // namespace

void checkSinkName(const std::filesystem::path& path) {
    // Called only for its exception on an unknown ending; the format itself is not needed here.
    formatOf(path);
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw UsageError("--out " + path.string() + " is a folder; name a file to write");
}

std::unique_ptr<ScanSink> openSink(const std::filesystem::path& path, const AcquisitionInfo& info) {
    switch (formatOf(path)) {
        case Format::Hdf5:
            return std::make_unique<Hdf5Sink>(path, info);
        case Format::Tdms:
            return std::make_unique<TdmsSink>(path, info);
        case Format::Csv:
            break;
    }
    return std::make_unique<CsvSink>(path, info);
}

}  // namespace vxdaq
