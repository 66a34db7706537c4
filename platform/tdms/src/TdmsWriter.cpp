#include "tdms/TdmsWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tdms {

namespace {

constexpr uint32_t kTocMetaData = 1u << 1;
constexpr uint32_t kTocNewObjList = 1u << 2;
constexpr uint32_t kTocRawData = 1u << 3;
constexpr uint32_t kTocInterleavedData = 1u << 5;
constexpr uint32_t kTocDaqmxRawData = 1u << 7;
constexpr uint32_t kVersion = 4713;
constexpr uint32_t kNoData = 0xFFFFFFFF;
constexpr uint32_t kFormatChangingScaler = 0x00001269;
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
    template <class T>
    void put(T value) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        text_.append(reinterpret_cast<const char*>(raw), sizeof(T));
    }
    void putString(const std::string& s) {
        put(static_cast<uint32_t>(s.size()));
        text_ += s;
    }
    void putValue(const TdmsValue& value) {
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
        put(v.fractions);
        put(v.seconds);
    }

    std::string text_;
};

void putProperties(Bytes& b, const std::vector<TdmsProperty>& properties) {
    b.put(static_cast<uint32_t>(properties.size()));
    for (const auto& p : properties) {
        b.putString(p.name);
        b.putValue(p.value);
    }
}

using Kind = TdmsError::Kind;

bool startsAsTdms(std::FILE* f) {
    char tag[4] = {};
    const bool tdms = std::fread(tag, 1, 4, f) == 4 && std::memcmp(tag, "TDSm", 4) == 0;
    std::fseek(f, 0, SEEK_END);
    return tdms || std::ftell(f) == 0;
}

}  // namespace

std::string tdmsPath(const std::string& group, const std::string* channel) {
    auto quoted = [](const std::string& name) {
        std::string q = "'";
        for (char c : name) q += c == '\'' ? std::string("''") : std::string(1, c);
        return q + "'";
    };
    std::string path = "/" + quoted(group);
    if (channel) path += "/" + quoted(*channel);
    return path;
}

TdmsWriter::TdmsWriter(const std::string& path, Operation operation, TdmsLayout layout)
    : path_(path), layout_(std::move(layout)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (path.empty() || (exists && fs::is_directory(path, ec)))
        throw TdmsError(Kind::PathInvalid, path, "not a file");
    if (operation == Operation::Open && !exists)
        throw TdmsError(Kind::NotFound, path, "the file does not exist");
    if (operation == Operation::Create && exists)
        throw TdmsError(Kind::Exists, path, "the file exists already");
    const bool append = exists && operation != Operation::CreateOrReplace;
    file_.reset(std::fopen(path.c_str(), append ? "r+b" : "wb"));
    if (!file_) {
        const int err = errno;
        throw TdmsError(err == EACCES || err == EROFS ? Kind::WriteProtected : Kind::PathInvalid,
                        path, std::strerror(err));
    }
    if (append && !startsAsTdms(file_.get()))
        throw TdmsError(Kind::NotTdms, path, "the file is no TDMS file");
    writeHeader();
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
}

void TdmsWriter::addGroupProperties(const std::vector<TdmsProperty>& properties) {
    Bytes meta;
    meta.put(uint32_t{1});
    meta.putString(tdmsPath(layout_.group));
    meta.put(kNoData);
    putProperties(meta, properties);
    writeSegment(kTocMetaData, meta.text(), nullptr, 0);
}

void TdmsWriter::append(const void* scans, uint64_t count) {
    if (count == 0) return;
    const size_t width = sampleBytes();
    const bool raw = layout_.sample != TdmsLayout::Sample::Float64;
    const auto n = static_cast<uint32_t>(layout_.channels.size());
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
            meta.put(static_cast<uint32_t>(c * width));
            meta.put(uint32_t{0});  // sample format bitmap
            meta.put(uint32_t{0});  // scale id
            meta.put(uint32_t{1});  // one raw buffer, one scan wide
            meta.put(static_cast<uint32_t>(n * width));
        } else {
            meta.put(uint32_t{20});
            meta.put(static_cast<uint32_t>(kDouble));
            meta.put(uint32_t{1});
            meta.put(count);
        }
        meta.put(uint32_t{0});  // no properties
    }
    uint32_t toc = kTocMetaData | kTocRawData | kTocInterleavedData;
    if (raw) toc |= kTocDaqmxRawData;
    writeSegment(toc, meta.text(), scans, count * n * width);
    written_ += count;
}

void TdmsWriter::writeSegment(uint32_t toc, const std::string& meta, const void* data,
                              uint64_t bytes) {
    Bytes lead;
    lead.put('T');
    lead.put('D');
    lead.put('S');
    lead.put('m');
    lead.put(toc);
    lead.put(kVersion);
    lead.put(static_cast<uint64_t>(meta.size() + bytes));
    lead.put(static_cast<uint64_t>(meta.size()));
    std::FILE* f = file_.get();
    const long start = std::ftell(f);
    bool ok = std::fwrite(lead.text().data(), 1, lead.text().size(), f) == lead.text().size() &&
              std::fwrite(meta.data(), 1, meta.size(), f) == meta.size() &&
              (bytes == 0 || std::fwrite(data, 1, bytes, f) == bytes) && std::fflush(f) == 0;
    if (ok) return;
    // A segment cut short would hide every later one from a reader: take it back.
    const int err = errno;
    std::clearerr(f);
    if (start >= 0 && ::ftruncate(fileno(f), start) == 0) std::fseek(f, start, SEEK_SET);
    throw TdmsError(err == ENOSPC ? Kind::DiskFull : Kind::Io, path_, std::strerror(err));
}

}  // namespace tdms
