/*
 * Writes segments to a TDMS file and their lead-ins and metadata to its index. The constructor
 * opens both files, rebuilds the index when appending, and writes a header segment naming the
 * objects; append and addGroupProperties add segments after it. All of these segments go through
 * writeSegment, which starts at the current position of both descriptors and rolls both files back
 * when a write fails. reusableCount_ links the calls: it tells append when a block may go without
 * metadata.
 */
#include "tdms/TdmsWriter.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tdms {

namespace {

// Bits of the lead-in's second word; each segment combines those that describe its contents.
constexpr uint32_t kTocMetaData = 1u << 1;
constexpr uint32_t kTocNewObjList = 1u << 2;
constexpr uint32_t kTocRawData = 1u << 3;
constexpr uint32_t kTocInterleavedData = 1u << 5;
constexpr uint32_t kTocDaqmxRawData = 1u << 7;
constexpr uint32_t kVersion = 4713;
// Stands where an object's raw data description would be, for an object without data in the
// segment.
constexpr uint32_t kNoData = 0xFFFFFFFF;
constexpr uint32_t kFormatChangingScaler = 0x00001269;
// The same bits as kNoData, but written in the data type field, so the position tells them apart.
constexpr uint32_t kTypeDaqmxRaw = 0xFFFFFFFF;

enum TdsType : uint32_t {
    kI32 = 3,
    kU32 = 7,
    kU64 = 8,
    kDouble = 10,
    kString = 0x20,
    kTimestamp = 0x44,
};

// Little-endian, as the lead-in's byte-order flag (left clear) says.
class Bytes {
  public:
    // Copies the value as it lies in memory, so the machine itself must be little-endian. The size
    // of T decides how many bytes are written, which is why callers cast to the exact width.
    template <class T>
    void put(T value) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        text_.append(reinterpret_cast<const char*>(raw), sizeof(T));
    }
    void putString(const std::string& s) {
        // The length goes first, in bytes, and no terminator follows: "abc" takes 4 + 3 bytes.
        put(static_cast<uint32_t>(s.size()));
        text_ += s;
    }
    void putValue(const TdmsValue& value) {
        // The variant's alternative picks the putTyped overload, and each overload writes its type
        // code before the value.
        std::visit([this](const auto& v) { putTyped(v); }, value);
    }
    const std::string& text() const { return text_; }

  private:
    void putTyped(const std::string& v) {
        put(kString);
        putString(v);
    }
    void putTyped(double v) {
        put(kDouble);
        put(v);
    }
    void putTyped(int32_t v) {
        put(kI32);
        put(v);
    }
    void putTyped(uint32_t v) {
        put(kU32);
        put(v);
    }
    void putTyped(uint64_t v) {
        put(kU64);
        put(v);
    }
    void putTyped(const TdmsTimestamp& v) {
        put(kTimestamp);
        // Fractions go first: the pair forms one 128-bit little-endian number whose low half is
        // the fraction.
        put(v.fractions);
        put(v.seconds);
    }

    std::string text_;
};

void putProperties(Bytes& b, const std::vector<TdmsProperty>& properties) {
    // The count is written even when it is 0, since a reader expects it after each object.
    b.put(static_cast<uint32_t>(properties.size()));
    for (const auto& p : properties) {
        b.putString(p.name);
        b.putValue(p.value);
    }
}

using Kind = TdmsError::Kind;

constexpr size_t kLeadIn = 28;

bool startsAsTdms(int fd) {
    char tag[4] = {};
    const bool tdms = ::pread(fd, tag, 4, 0) == 4 && std::memcmp(tag, "TDSm", 4) == 0;
    // An empty file passes as well, since there is nothing in it to contradict the format.
    return tdms || ::lseek(fd, 0, SEEK_END) == 0;
}

// Writes every part, however the system splits the write; false with errno set when it fails.
bool writeFully(int fd, std::vector<iovec> parts) {
    size_t first = 0;
    while (first < parts.size()) {
        const ssize_t done =
            ::writev(fd, parts.data() + first, static_cast<int>(parts.size() - first));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the callers that report it.
            if (done == 0) errno = EIO;
            return false;
        }
        // Drops the parts written whole and shortens the one cut through: of 28, 100 and 800 bytes
        // with 150 written, the third part goes on 22 bytes in with 778 left. Empty parts are
        // skipped too, since 0 >= 0.
        auto left = static_cast<size_t>(done);
        while (first < parts.size() && left >= parts[first].iov_len) left -= parts[first++].iov_len;
        if (first < parts.size()) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
            parts[first].iov_len -= left;
        }
    }
    return true;
}

iovec part(const void* data, size_t bytes) {
    // iovec has no const pointer, but writev only reads through it.
    return {const_cast<void*>(data), bytes};
}

Kind openFailure(int err) {
    return err == EACCES || err == EROFS ? Kind::WriteProtected : Kind::PathInvalid;
}

}  // namespace

std::string tdmsPath(const std::string& group, const std::string* channel) {
    auto quoted = [](const std::string& name) {
        std::string q = "'";
        // Doubling keeps a quote inside a name from ending it: group A'B with channel x gives
        // /'A''B'/'x'.
        for (char c : name) q += c == '\'' ? std::string("''") : std::string(1, c);
        return q + "'";
    };
    std::string path = "/" + quoted(group);
    if (channel) path += "/" + quoted(*channel);
    return path;
}

std::string tdmsIndexPath(const std::string& path) {
    return path + "_index";
}

TdmsWriter::Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

TdmsWriter::Descriptor& TdmsWriter::Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        // The source gives up the descriptor, so its destructor does not close it a second time.
        other.fd_ = -1;
    }
    return *this;
}

TdmsWriter::TdmsWriter(const std::string& path, Operation operation, TdmsLayout layout,
                       const std::string& indexPath)
    : path_(path),
      indexPath_(indexPath.empty() ? tdmsIndexPath(path) : indexPath),
      layout_(std::move(layout)) {
    namespace fs = std::filesystem;
    // With an error code these checks do not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (path.empty() || (exists && fs::is_directory(path, ec)))
        throw TdmsError(Kind::PathInvalid, path, "not a file");
    if (operation == Operation::Open && !exists)
        throw TdmsError(Kind::NotFound, path, "the file does not exist");
    if (operation == Operation::Create && exists)
        throw TdmsError(Kind::Exists, path, "the file exists already");
    const bool append = exists && operation != Operation::CreateOrReplace;
    file_ = Descriptor(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (append ? 0 : O_TRUNC), 0666));
    if (file_.get() < 0) {
        const int err = errno;
        throw TdmsError(openFailure(err), path, std::strerror(err));
    }
    // Checked before the index is opened, because that open truncates: a refused file keeps the
    // index it had.
    if (append && !startsAsTdms(file_.get()))
        throw TdmsError(Kind::NotTdms, path, "the file is no TDMS file");
    index_ = Descriptor(::open(indexPath_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (index_.get() < 0) {
        const int err = errno;
        throw TdmsError(openFailure(err), indexPath_, std::strerror(err));
    }
    if (append) rebuildIndex();
    ::lseek(file_.get(), 0, SEEK_END);
    // Both descriptors must stand at the end of their files here, since writeSegment takes its
    // start offsets from them.
    writeHeader();
}

void TdmsWriter::fail(const std::string& file, int err) const {
    throw TdmsError(err == ENOSPC ? Kind::DiskFull : Kind::Io, file, std::strerror(err));
}

// The index of a file appended to: its whole segments' lead-ins and metadata, as "TDSh".
void TdmsWriter::rebuildIndex() {
    const off_t size = ::lseek(file_.get(), 0, SEEK_END);
    off_t at = 0;
    while (at + static_cast<off_t>(kLeadIn) <= size) {
        char lead[kLeadIn];
        if (::pread(file_.get(), lead, kLeadIn, at) != static_cast<ssize_t>(kLeadIn))
            fail(path_, errno);
        if (std::memcmp(lead, "TDSm", 4) != 0) break;
        // Offsets follow the lead-in that writeSegment builds: tag, flags and version take 12
        // bytes, then come two 8-byte sizes, 28 in all.
        uint64_t next = 0, metaSize = 0;
        std::memcpy(&next, lead + 12, 8);
        std::memcpy(&metaSize, lead + 20, 8);
        // Cannot go below zero, as the loop condition leaves room for a whole lead-in. Comparing
        // sizes with the remainder also avoids adding unchecked values from the file to an offset.
        const uint64_t left = static_cast<uint64_t>(size - at) - kLeadIn;
        if (next > left || metaSize > next) break;  // a segment cut short ends what is read
        std::string meta(metaSize, '\0');
        if (::pread(file_.get(), meta.data(), metaSize, at + static_cast<off_t>(kLeadIn)) !=
            static_cast<ssize_t>(metaSize))
            fail(path_, errno);
        std::memcpy(lead, "TDSh", 4);
        if (!writeFully(index_.get(), {part(lead, kLeadIn), part(meta.data(), meta.size())}))
            fail(indexPath_, errno);
        // next covers metadata and raw data: with 100 bytes of metadata and 800 of data the
        // following lead-in is 928 bytes on. The copied lead-in keeps this value, although the
        // index has no data.
        at += static_cast<off_t>(kLeadIn + next);
    }
}

size_t TdmsWriter::sampleBytes() const {
    switch (layout_.sample) {
        case TdmsLayout::Sample::RawInt16:
            return 2;
        case TdmsLayout::Sample::RawInt32:
            return 4;
        case TdmsLayout::Sample::Float64:
            break;
    }
    return 8;
}

void TdmsWriter::writeHeader() {
    Bytes meta;
    // The root and the group count as objects too, so two channels give 4.
    meta.put(static_cast<uint32_t>(2 + layout_.channels.size()));
    meta.putString("/");
    meta.put(kNoData);
    meta.put(uint32_t{0});
    meta.putString(tdmsPath(layout_.group));
    meta.put(kNoData);
    putProperties(meta, layout_.groupProperties);
    for (const auto& ch : layout_.channels) {
        meta.putString(tdmsPath(layout_.group, &ch.name));
        meta.put(kNoData);
        putProperties(meta, ch.properties);
    }
    writeSegment(kTocMetaData | kTocNewObjList, meta.text(), nullptr, 0);
    // The header describes no raw data, so the first block has to bring its own metadata.
    reusableCount_ = 0;
}

void TdmsWriter::addGroupProperties(const std::vector<TdmsProperty>& properties) {
    Bytes meta;
    meta.put(uint32_t{1});
    meta.putString(tdmsPath(layout_.group));
    meta.put(kNoData);
    putProperties(meta, properties);
    // Without kTocNewObjList the segment adds to the known objects instead of replacing the list.
    writeSegment(kTocMetaData, meta.text(), nullptr, 0);
    reusableCount_ = 0;
}

void TdmsWriter::append(const void* scans, uint64_t count) {
    if (count == 0) return;
    const size_t width = sampleBytes();
    const bool raw = layout_.sample != TdmsLayout::Sample::Float64;
    const auto n = static_cast<uint32_t>(layout_.channels.size());
    uint32_t toc = kTocRawData | kTocInterleavedData;
    if (raw) toc |= kTocDaqmxRawData;
    // Blocks of 1000, 1000 and 400 scans write metadata, raw data only, then metadata again. A
    // count of 0 has returned already, so a reusableCount_ of 0 never matches.
    if (count == reusableCount_) {
        writeSegment(toc, "", scans, count * n * width);
        written_ += count;
        return;
    }
    Bytes meta;
    meta.put(n);
    for (uint32_t c = 0; c < n; ++c) {
        meta.putString(tdmsPath(layout_.group, &layout_.channels[c].name));
        if (raw) {
            meta.put(kFormatChangingScaler);
            meta.put(kTypeDaqmxRaw);
            meta.put(uint32_t{1});  // dimension
            meta.put(count);
            meta.put(uint32_t{1});                     // one scaler
            meta.put(uint32_t{width == 2 ? 3u : 5u});  // the scaler's int16 or int32
            meta.put(uint32_t{0});                     // raw buffer
            // The channel's byte offset within one scan: the third int16 channel starts at 4. The
            // scan width below is the stride, 6 bytes for three such channels.
            meta.put(static_cast<uint32_t>(c * width));
            meta.put(uint32_t{0});  // sample format bitmap
            meta.put(uint32_t{0});  // scale id
            meta.put(uint32_t{1});  // one raw buffer, one scan wide
            meta.put(static_cast<uint32_t>(n * width));
        } else {
            // The length of this description, itself included: 4 for the length, 4 for the type, 4
            // for the dimension and 8 for the count.
            meta.put(uint32_t{20});
            meta.put(static_cast<uint32_t>(kDouble));
            meta.put(uint32_t{1});
            meta.put(count);
        }
        meta.put(uint32_t{0});  // no properties
    }
    writeSegment(toc | kTocMetaData, meta.text(), scans, count * n * width);
    // Reached only after a successful write, so after a throw both counters still describe the
    // earlier blocks.
    written_ += count;
    reusableCount_ = count;
}

void TdmsWriter::writeSegment(uint32_t toc, const std::string& meta, const void* data,
                              uint64_t bytes) {
    Bytes lead;
    // Single characters, because putString would put a length before the tag.
    lead.put('T');
    lead.put('D');
    lead.put('S');
    lead.put('m');
    lead.put(toc);
    lead.put(kVersion);
    // Distance from the end of the lead-in to the next segment, so the 28 bytes are not counted.
    lead.put(static_cast<uint64_t>(meta.size() + bytes));
    lead.put(static_cast<uint64_t>(meta.size()));
    // Taken before anything is written, as the points to return to if either write fails.
    const off_t start = ::lseek(file_.get(), 0, SEEK_CUR);
    const off_t indexStart = ::lseek(index_.get(), 0, SEEK_CUR);
    std::string indexLead = lead.text();
    indexLead.replace(0, 4, "TDSh");
    const size_t size = static_cast<size_t>(bytes);
    if (!writeFully(file_.get(), {part(lead.text().data(), kLeadIn), part(meta.data(), meta.size()),
                                  part(data, size)}))
        takeBack(start, indexStart, path_);
    // The index comes second; if it fails, the segment already in the data file is removed as
    // well, so the two keep the same segments.
    if (!writeFully(index_.get(),
                    {part(indexLead.data(), kLeadIn), part(meta.data(), meta.size())}))
        takeBack(start, indexStart, indexPath_);
}

// A segment cut short would hide every later one from a reader: both files go back to where
// they were.
void TdmsWriter::takeBack(off_t start, off_t indexStart, const std::string& file) const {
    // Saved first, since the calls below may overwrite errno and the report needs the original
    // cause.
    const int err = errno;
    // ftruncate does not move the position; without the seek the next write would leave a gap of
    // zeros. A negative start means the position was not known, so that file is left alone.
    if (start >= 0 && ::ftruncate(file_.get(), start) == 0) ::lseek(file_.get(), start, SEEK_SET);
    if (indexStart >= 0 && ::ftruncate(index_.get(), indexStart) == 0)
        ::lseek(index_.get(), indexStart, SEEK_SET);
    fail(file, err);
}

}  // namespace tdms
