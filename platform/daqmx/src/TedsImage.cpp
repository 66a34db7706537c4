/*
 * Builds a TEDS image from raw bytes or from a file that spends one byte on each bit, and reads
 * fields out of it by bit offset. Both ways in run the same test of size, selector and template ID
 * before an image is handed out, so a returned image has a complete template ID. Field readers
 * share one routine that assembles bits, least significant first.
 */
#include "TedsImage.h"

#include <cstring>
#include <fstream>

#include "DaqError.h"

namespace daqmxsim {

namespace {

// The header every virtual TEDS file starts with, as its 0/1 bytes.
constexpr char kFileHeader[] = "1101101001101110000011001100110010111010";
// The terminating null of the literal is not part of the header.
constexpr size_t kHeaderBits = sizeof kFileHeader - 1;
constexpr size_t kMaxFileBytes = 1 << 16;

// The standard templates: accelerometers and force sensors to the voltage output sensors.
constexpr uInt32 kFirstTemplate = 25, kLastTemplate = 43;

}  // namespace

// Size is tested first because bits past the end read as 0. The template data starts at bit 74, so
// 9 bytes (72 bits) are too few and 10 are enough.
std::string TedsImage::problemOf(const std::vector<uint8_t>& bytes) {
    const TedsImage image(bytes);
    if (image.size() < kTemplateData)
        return "Bit Stream Size: " + std::to_string(bytes.size()) +
               " bytes, fewer than the basic fields and a template ID need";
    if (image.bits(64, 2) != 0) return "The data after the basic fields is no standard template.";
    const uInt32 id = image.templateId();
    if (id < kFirstTemplate || id > kLastTemplate)
        return "Template ID: " + std::to_string(id) + ", no standard template";
    return "";
}

TedsImage TedsImage::fromBitStream(std::vector<uint8_t> bytes) {
    const std::string why = problemOf(bytes);
    if (!why.empty()) throw DaqError(DAQmxErrorTEDSSensorDataError).hint(why);
    return TedsImage(std::move(bytes));
}

TedsImage TedsImage::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DaqError(DAQmxErrorVirtualTEDSFileNotFound).hint("File Path: " + path);
    // A byte per bit: far more than any sensor's memory holds is no TEDS file.
    std::string text(kMaxFileBytes + 1, '\0');
    // Asking for one byte over the limit reveals a larger file; a shorter one just ends early, and
    // gcount gives its real length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes)
        throw DaqError(DAQmxErrorVirtualTEDSDataFileError)
            .hint("File Path: " + path)
            .hint("The file is larger than a TEDS can be.");
    if (in.bad()) throw DaqError(DAQmxErrorVirtualTEDSFileNotFound).hint("File Path: " + path);
    bool header = text.size() > kHeaderBits;
    // The file holds the values 0 and 1, not the digits, hence the subtraction.
    for (size_t i = 0; header && i < kHeaderBits; ++i) header = text[i] == kFileHeader[i] - '0';
    if (!header)
        throw DaqError(DAQmxErrorVirtualTEDSDataFileError)
            .hint("File Path: " + path)
            .hint("The file does not start as a virtual TEDS file.");
    // Rounded up to whole bytes: 74 bits take 10 bytes, and the 6 unused bits stay 0.
    std::vector<uint8_t> bytes((text.size() - kHeaderBits + 7) / 8, 0);
    for (size_t i = kHeaderBits; i < text.size(); ++i) {
        // Unsigned, so a byte such as 0xFF compares as 255 and not as a negative number.
        const auto bit = static_cast<unsigned char>(text[i]);
        if (bit > 1)
            throw DaqError(DAQmxErrorVirtualTEDSDataFileError)
                .hint("File Path: " + path)
                .hint("Bit " + std::to_string(i - kHeaderBits) + " is neither 0 nor 1.");
        const size_t at = i - kHeaderBits;
        // Bit 10 lands in byte 1 as 0x04.
        bytes[at / 8] = static_cast<uint8_t>(bytes[at / 8] | bit << (at % 8));
    }
    const std::string why = problemOf(bytes);
    if (!why.empty())
        throw DaqError(DAQmxErrorVirtualTEDSDataFileError).hint("File Path: " + path).hint(why);
    return TedsImage(std::move(bytes));
}

// Five bits can hold 0 to 31; 0 and 27 to 31 have no letter and give an empty string.
std::string TedsImage::versionLetter() const {
    const uInt32 letter = bits(29, 5);
    return letter >= 1 && letter <= 26 ? std::string(1, static_cast<char>('A' + letter - 1)) : "";
}

// `count` must not exceed 32, the width of the result. For bytes 0x01 0x02, two bits from offset 8
// give 2.
uInt32 TedsImage::bits(size_t offset, size_t count) const {
    uInt32 value = 0;
    for (size_t i = 0; i < count && offset + i < size(); ++i) {
        const size_t at = offset + i;
        value |= static_cast<uInt32>((bytes_[at / 8] >> (at % 8)) & 1u) << i;
    }
    return value;
}

uInt32 TedsImage::templateBits(size_t offset, size_t count) const {
    return bits(kTemplateData + offset, count);
}

double TedsImage::templateSingle(size_t offset) const {
    const uInt32 word = templateBits(offset, 32);
    float value = 0;
    // Copies the bit pattern unchanged, so 0x3F800000 becomes 1.0.
    std::memcpy(&value, &word, sizeof value);
    return value;
}

}  // namespace daqmxsim
