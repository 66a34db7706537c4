/*
 * Stores the scans of a running acquisition in an HDF5 dataset, in a temporary file that finish()
 * commits. write() sends whole chunks straight to the file and keeps the remainder in staged_;
 * about once a second the remainder is written too, as a padded chunk that the whole one later
 * overwrites. written_ counts the scans in whole chunks and staged_ continues from there. When an
 * HDF5 write fails, the chunk before it is staged again and write() refuses further scans.
 * finish() then writes what is staged, releasing its reserve of disk space first if the run has
 * failed.
 */
#include "Hdf5Sink.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

namespace vxdaq {
namespace {

// Counted over all channels: with 4 channels a full chunk is 16,384 scans.
constexpr hsize_t kChunkValues = 64 * 1024;  // 512 KiB chunks
constexpr size_t kChunkCacheBytes = 8u << 20;
// Enough for the end of a run on a full disk: a chunk, the attributes and the metadata.
constexpr std::size_t kReserveBytes = 4u << 20;
// Looked at when write() is called; no timer runs, so nothing is flushed while no scans arrive.
constexpr auto kFlushInterval = std::chrono::seconds(1);
// Room kept for the metadata HDF5 writes along with a chunk.
constexpr std::uintmax_t kMetadataBytes = 64u << 10;

H5Id scalarSpace() {
    return H5Id(H5Screate(H5S_SCALAR), H5Sclose, "make a dataspace");
}

H5Id vectorSpace(std::size_t count) {
    const hsize_t dims[1] = {count};
    return H5Id(H5Screate_simple(1, dims, nullptr), H5Sclose, "make a dataspace");
}

// type describes both the stored attribute and the memory behind data, so the two must agree.
// Creating fails if the name exists already, which is why the end of the run opens "complete"
// instead.
void writeAttribute(hid_t target, const char* name, hid_t type, hid_t space, const void* data) {
    H5Id attribute(H5Acreate2(target, name, type, space, H5P_DEFAULT, H5P_DEFAULT), H5Aclose,
                   "create an attribute");
    h5Check(H5Awrite(attribute.get(), type, data), "write an attribute");
}

// An empty list is an attribute without elements, which HDF5 cannot write data to.
bool writeEmptyList(hid_t target, const char* name, hid_t type, std::size_t count) {
    // True tells the caller that the attribute is made and nothing may be written to it. The null
    // dataspace lets a reader tell an empty list from a missing attribute.
    if (count > 0) return false;
    H5Id space(H5Screate(H5S_NULL), H5Sclose, "make a dataspace");
    H5Id attribute(H5Acreate2(target, name, type, space.get(), H5P_DEFAULT, H5P_DEFAULT), H5Aclose,
                   "create an attribute");
    return true;
}

H5Id textType() {
    H5Id type(H5Tcopy(H5T_C_S1), H5Tclose, "make a string type");
    h5Check(H5Tset_size(type.get(), H5T_VARIABLE), "make a string type");
    h5Check(H5Tset_cset(type.get(), H5T_CSET_UTF8), "make a string type");
    return type;
}

void writeText(hid_t target, const char* name, const std::string& text) {
    // For a variable-length string HDF5 expects the address of a char pointer, not the characters,
    // hence &data below.
    const char* data = text.c_str();
    writeAttribute(target, name, textType().get(), scalarSpace().get(), &data);
}

void writeTexts(hid_t target, const char* name, const std::vector<std::string>& texts) {
    if (writeEmptyList(target, name, textType().get(), texts.size())) return;
    // These pointers refer into texts, which must stay unchanged until the attribute is written.
    std::vector<const char*> data;
    for (const auto& text : texts) data.push_back(text.c_str());
    writeAttribute(target, name, textType().get(), vectorSpace(texts.size()).get(), data.data());
}

// The values reach HDF5 as an untyped pointer, so type has to be the native type of T: double with
// H5T_NATIVE_DOUBLE, long long with H5T_NATIVE_LLONG.
template <class T>
void writeNumbers(hid_t target, const char* name, hid_t type, const std::vector<T>& values) {
    if (writeEmptyList(target, name, type, values.size())) return;
    writeAttribute(target, name, type, vectorSpace(values.size()).get(), values.data());
}

void writeNumber(hid_t target, const char* name, double value) {
    writeAttribute(target, name, H5T_NATIVE_DOUBLE, scalarSpace().get(), &value);
}

// A run of known length that fits one chunk gets a chunk of its size, so a short run makes a
// small file.
std::size_t chunkScans(std::size_t channels, std::uint64_t expected) {
    // channels must not be zero. The lower limit of 1 matters above 65,536 channels, where the
    // division gives 0.
    const std::size_t most = std::max<std::size_t>(1, kChunkValues / channels);
    // An expected count of 0 stands for an unknown length. With 2 channels the full size is 32,768
    // scans: a run of 1000 gets chunks of 1000, one of 50,000 gets the full size.
    return expected > 0 && expected < most ? static_cast<std::size_t>(expected) : most;
}

H5Id createDataset(hid_t file, std::size_t channels, std::size_t chunkScans) {
    // Starts without scans and grows along the first dimension; HDF5 allows an unlimited dimension
    // only in a chunked dataset.
    const hsize_t dims[2] = {0, channels};
    const hsize_t maxDims[2] = {H5S_UNLIMITED, channels};
    H5Id space(H5Screate_simple(2, dims, maxDims), H5Sclose, "make the data's dataspace");
    H5Id create(H5Pcreate(H5P_DATASET_CREATE), H5Pclose, "make dataset properties");
    const hsize_t chunk[2] = {chunkScans, channels};
    h5Check(H5Pset_chunk(create.get(), 2, chunk), "set the chunk size");
    H5Id access(H5Pcreate(H5P_DATASET_ACCESS), H5Pclose, "make dataset properties");
    h5Check(H5Pset_chunk_cache(access.get(), 521, kChunkCacheBytes, 1.0), "set the chunk cache");
    // The file type is fixed as little-endian doubles because H5Dwrite_chunk stores the bytes it
    // is given without converting them.
    return H5Id(H5Dcreate2(file, "data", H5T_IEEE_F64LE, space.get(), H5P_DEFAULT, create.get(),
                           access.get()),
                H5Dclose, "create the dataset");
}

}  // namespace

Hdf5Sink::Hdf5Sink(const std::filesystem::path& path, const AcquisitionInfo& info)
    : file_(path),
      reserve_(path, kReserveBytes),
      space_(file_.temporaryPath()),
      channels_(info.channels.size()),
      chunkScans_(chunkScans(channels_, info.expectedScans)),
      lastFlush_(std::chrono::steady_clock::now()) {
    // Has to come before H5Fcreate, the first HDF5 call made here.
    quietHdf5();
    h5file_ =
        H5Id(H5Fcreate(file_.temporaryPath().c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT),
             H5Fclose, ("create " + file_.temporaryPath().string()).c_str());
    dataset_ = createDataset(h5file_.get(), channels_, chunkScans_);
    writeStartAttributes(info);
    // Puts the description of the run in the file before the first scan arrives.
    h5Check(H5Fflush(h5file_.get(), H5F_SCOPE_LOCAL), "write the file's start");
}

void Hdf5Sink::writeStartAttributes(const AcquisitionInfo& info) {
    const hid_t d = dataset_.get();
    std::vector<std::string> names, units;
    std::vector<long long> hwChannels;
    std::vector<double> ranges;  // row-major: channels x 2
    for (const auto& channel : info.channels) {
        names.push_back(channel.name);
        units.push_back(channel.units);
        hwChannels.push_back(channel.hwChannel);
        ranges.push_back(channel.rangeLow);
        ranges.push_back(channel.rangeHigh);
    }
    writeNumber(d, "sample_rate", info.sampleRate);
    writeNumber(d, "requested_sample_rate", info.requestedRate);
    // The optional ranges are left out when not set, so a missing attribute means that no such
    // range was given.
    if (info.requestedRange)
        writeNumbers(d, "requested_range", H5T_NATIVE_DOUBLE,
                     std::vector<double>{info.requestedRange->first, info.requestedRange->second});
    if (info.outputRange)
        writeNumbers(d, "output_range", H5T_NATIVE_DOUBLE,
                     std::vector<double>{info.outputRange->first, info.outputRange->second});
    if (info.requestedOutputRange)
        writeNumbers(d, "requested_output_range", H5T_NATIVE_DOUBLE,
                     std::vector<double>{info.requestedOutputRange->first,
                                         info.requestedOutputRange->second});
    writeTexts(d, "channel_names", names);
    writeNumbers(d, "hw_channels", H5T_NATIVE_LLONG, hwChannels);
    const hsize_t rangeDims[2] = {info.channels.size(), 2};
    H5Id rangeSpace(H5Screate_simple(2, rangeDims, nullptr), H5Sclose, "make a dataspace");
    writeAttribute(d, "ranges", H5T_NATIVE_DOUBLE, rangeSpace.get(), ranges.data());
    writeTexts(d, "units", units);
    writeText(d, "input_type", info.inputType);
    writeText(d, "start_time", info.startTime);
    writeText(d, "adaptor", info.adaptor);
    writeText(d, "device", info.device);
    writeText(d, "product", info.product);
    writeText(d, "driver_version", info.driverVersion);
    // Stays 0 until writeEndAttributes() sets it, so a file whose run broke off reads as
    // incomplete.
    const unsigned char complete = 0;
    writeAttribute(d, "complete", H5T_NATIVE_UCHAR, scalarSpace().get(), &complete);
}

// Whole chunks go to the file as they are, without passing the chunk cache; the scans of a
// chunk not yet whole wait in staged_.
void Hdf5Sink::write(const double* scans, std::size_t count) {
    // Scans handed over after a failure are refused, not staged; what finish() can still save ends
    // with the call that failed.
    if (failed_) throw std::runtime_error("the file could not be written to before");
    try {
        writeThrough(scans, count);
        flushIfDue();
    } catch (const std::exception&) {
        // writeThrough() has moved scans and count past what it dealt with, so just the rest is
        // staged. If the flush failed instead, count is already 0 and nothing is added twice.
        staged_.insert(staged_.end(), scans, scans + count * channels_);
        failed_ = true;
        throw;
    }
}

// Leaves scans and count at the first scan not written when a write fails.
void Hdf5Sink::writeThrough(const double*& scans, std::size_t& count) {
    if (!staged_.empty()) {
        // Fills the waiting chunk first. With chunks of 1000 scans, 300 staged and 2500 arriving,
        // 700 complete the staged chunk, 1000 go to the file straight from the caller's buffer and
        // 800 are staged.
        const std::size_t taken = std::min(count, chunkScans_ - staged_.size() / channels_);
        staged_.insert(staged_.end(), scans, scans + taken * channels_);
        scans += taken * channels_;
        count -= taken;
        if (staged_.size() < chunkScans_ * channels_) return;
        writeChunk(staged_.data());
        // Must come before the clear, as lastWritten_ points into staged_. The swap in it leaves
        // the older chunk's values in staged_, which the clear then drops.
        keepLastChunk();
        staged_.clear();
    }
    for (; count >= chunkScans_; count -= chunkScans_, scans += chunkScans_ * channels_)
        writeChunk(scans);
    // Copies the last chunk while the caller's buffer is still valid; after write() returns, that
    // pointer could not be used.
    keepLastChunk();
    staged_.assign(scans, scans + count * channels_);
    // The staged scans are new ones. Without the reset, writeStaged() would take an equal count to
    // mean that they are in the file already.
    stagedInFile_ = 0;
    count = 0;
}

// A chunk's bytes are written as the file keeps them: little-endian doubles.
static_assert(std::endian::native == std::endian::little);

void Hdf5Sink::requireRoom(std::size_t chunks) {
    // Two chunks of 1000 scans on 4 channels need 64,000 bytes plus 65,536 for metadata, 129,536
    // in all. Too little room is thus noticed before HDF5 begins a write, and reported in the
    // words h5Failure() uses for a full disk.
    const std::uintmax_t bytes = chunks * chunkScans_ * channels_ * sizeof(double) + kMetadataBytes;
    if (!space_.take(bytes))
        throw std::runtime_error(std::string("HDF5 could not write scans: ") +
                                 std::strerror(ENOSPC));
}

// scans must hold a whole chunk and stay valid until keepLastChunk(), which copies it from there.
// written_ is a multiple of the chunk size during the run, as H5Dwrite_chunk needs an offset on a
// chunk boundary.
void Hdf5Sink::writeChunk(const double* scans) {
    requireRoom(1);
    const hsize_t dims[2] = {written_ + chunkScans_, channels_};
    h5Check(H5Dset_extent(dataset_.get(), dims), "grow the dataset");
    const hsize_t offset[2] = {written_, 0};
    if (H5Dwrite_chunk(dataset_.get(), H5P_DEFAULT, 0, offset,
                       chunkScans_ * channels_ * sizeof(double), scans) < 0)
        failWrite("write scans");
    written_ += chunkScans_;
    lastWritten_ = scans;
}

// Once per write rather than per chunk: until then the chunk is where it was written from.
void Hdf5Sink::keepLastChunk() {
    // Null when no chunk has been written since the last call; the copy kept then still holds the
    // latest one.
    if (!lastWritten_) return;
    if (lastWritten_ == staged_.data())
        lastChunk_.swap(staged_);
    else
        lastChunk_.assign(lastWritten_, lastWritten_ + chunkScans_ * channels_);
    lastWritten_ = nullptr;
}

// The staged scans into the file, the last chunk padded; they stay staged. Scans the file
// already has as they are are not written again.
void Hdf5Sink::writeStaged() {
    const std::size_t count = staged_.size() / channels_;
    if (count == stagedInFile_) return;
    // Rounded up, since a started chunk is written whole: 2500 staged scans in chunks of 1000 take
    // 3. More than one chunk can be staged after a failed write.
    requireRoom((count + chunkScans_ - 1) / chunkScans_);
    // The dataset ends at the last real scan, so the zeros that pad the chunk lie outside it and
    // are not read as data.
    const hsize_t dims[2] = {written_ + count, channels_};
    h5Check(H5Dset_extent(dataset_.get(), dims), "grow the dataset");
    padded_.resize(chunkScans_ * channels_);
    for (std::size_t first = 0; first < count; first += chunkScans_) {
        const std::size_t n = std::min(chunkScans_, count - first);
        // copy_n returns the place after the last value copied, and the fill goes on from there,
        // clearing what an earlier chunk left in padded_.
        std::fill(std::copy_n(staged_.begin() + static_cast<std::ptrdiff_t>(first * channels_),
                              n * channels_, padded_.begin()),
                  padded_.end(), 0.0);
        const hsize_t offset[2] = {written_ + first, 0};
        if (H5Dwrite_chunk(dataset_.get(), H5P_DEFAULT, 0, offset, padded_.size() * sizeof(double),
                           padded_.data()) < 0)
            failWrite("write scans");
    }
    stagedInFile_ = count;
}

// A write HDF5 failed can take the chunk written before it along (its place in the chunk index
// is lost, and it reads back as zeros): that chunk is staged again, to be written once more
// when the run ends and the reserve has made room.
void Hdf5Sink::failWrite(const char* what) {
    // Taken first, because the H5Dset_extent call below would clear the error stack the reason is
    // read from.
    const std::runtime_error failure = h5Failure(what);
    // A chunk written during the current write() is still where lastWritten_ points; otherwise the
    // copy from an earlier write() is used. Before the first chunk there is neither.
    const double* previous = lastWritten_         ? lastWritten_
                             : lastChunk_.empty() ? nullptr
                                                  : lastChunk_.data();
    if (previous) {
        // Goes in front, as these scans come before the staged ones, and written_ steps back to
        // match: from 3000 to 2000 with chunks of 1000.
        staged_.insert(staged_.begin(), previous, previous + chunkScans_ * channels_);
        written_ -= chunkScans_;
    }
    lastWritten_ = nullptr;
    // Emptied so that a second failure, for instance in finish(), does not stage the same chunk
    // again.
    lastChunk_ = {};
    stagedInFile_ = 0;
    const hsize_t before[2] = {written_, channels_};
    // Takes the size back to the chunks still counted as written. The result is not looked at,
    // since the first failure is thrown in any case.
    H5Dset_extent(dataset_.get(), before);
    throw failure;
}

void Hdf5Sink::flushIfDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ < kFlushInterval) return;
    lastFlush_ = now;
    space_.forget();
    // Comes before the flush so that the flush takes these scans along; on a slow input they may
    // be far from filling a chunk.
    writeStaged();
    if (H5Fflush(h5file_.get(), H5F_SCOPE_LOCAL) < 0) failWrite("flush the file");
}

void Hdf5Sink::finish(const std::vector<TriggerMark>& triggers, const std::string& failure) {
    // After a failed run the reserved space is given back at once, to make room for the staged
    // scans and the attributes; otherwise it is held until the file is closed.
    if (!failure.empty()) reserve_.release();
    // Each step is tried whatever failed before: the file keeps what it can.
    std::string error = failure;
    // Keeps the first error only, so a later one that merely follows from it does not replace it.
    const auto attempt = [&error](const auto& step) {
        try {
            step();
        } catch (const std::exception& e) {
            if (error.empty()) error = e.what();
        }
    };
    attempt([&] { writeStaged(); });
    staged_.clear();
    attempt([&] {
        // Read from the dataset, because the staged scans now in the file are not in written_ yet;
        // the commit below depends on this count.
        written_ = storedScans();
        // error also holds a failure of writeStaged(), so the file is then marked incomplete and
        // says why.
        writeEndAttributes(triggers, error);
    });
    // The dataset goes first: HDF5 puts off the real closing of a file while objects in it are
    // open, and a failed last write would go unnoticed.
    attempt([&] { dataset_.close("close the dataset"); });
    attempt([&] { h5file_.close(("write " + file_.temporaryPath().string()).c_str()); });
    reserve_.release();
    // A failed run is kept if it holds at least one scan; a run without failure is kept even when
    // empty.
    if (error.empty() || written_ > 0) file_.commit();
    // The failure passed in is known to the caller and is not thrown back; an exception means that
    // finish() itself met the first error.
    if (error != failure) throw std::runtime_error(error);
}

std::uint64_t Hdf5Sink::storedScans() const {
    H5Id space(H5Dget_space(dataset_.get()), H5Sclose, "get the dataset's dataspace");
    hsize_t dims[2] = {0, 0};
    h5Check(H5Sget_simple_extent_dims(space.get(), dims, nullptr), "get the dataset's size");
    return dims[0];
}

void Hdf5Sink::writeEndAttributes(const std::vector<TriggerMark>& triggers,
                                  const std::string& failure) {
    // The two lists run in parallel, one entry per trigger; without triggers both become empty
    // attributes.
    std::vector<double> times;
    std::vector<long long> samples;
    for (const auto& mark : triggers) {
        times.push_back(mark.time);
        samples.push_back(mark.sample);
    }
    const hid_t d = dataset_.get();
    writeNumbers(d, "trigger_times", H5T_NATIVE_DOUBLE, times);
    writeNumbers(d, "trigger_samples", H5T_NATIVE_LLONG, samples);
    const unsigned char complete = failure.empty() ? 1 : 0;
    // Opened, not created: writeStartAttributes() made it with the value 0.
    H5Id attribute(H5Aopen(d, "complete", H5P_DEFAULT), H5Aclose, "open an attribute");
    h5Check(H5Awrite(attribute.get(), H5T_NATIVE_UCHAR, &complete), "write an attribute");
    if (!failure.empty()) writeText(d, "error", failure);
}

}  // namespace vxdaq
