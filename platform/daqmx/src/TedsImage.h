// A transducer electronic data sheet (IEEE 1451.4): the bit stream a sensor's memory holds, or
// a virtual one from a .ted file, with its basic fields (manufacturer, model, version, serial
// number) and the template that describes the sensor. Bits run from the least significant bit
// of the first byte. A value type; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

class TedsImage {
  public:
    // From the bytes of a bit stream (DAQmxWriteToTEDSFromArray, a system description); one
    // too short for the basic fields and a template, or that names no standard template,
    // throws DAQmxErrorTEDSSensorDataError naming what is wrong.
    static TedsImage fromBitStream(std::vector<uint8_t> bytes);
    // From a virtual TEDS file: a 40-bit header, then one byte of 0 or 1 per bit.
    // DAQmxErrorVirtualTEDSFileNotFound when it cannot be read, DAQmxErrorVirtualTEDSDataFileError
    // when it is no such file; both name the file.
    static TedsImage fromFile(const std::string& path);

    // What makes a bit stream unusable, or "".
    static std::string problemOf(const std::vector<uint8_t>& bytes);

    // The bytes of the basic fields: manufacturer to serial number.
    static constexpr size_t kBasicBytes = 8;

    const std::vector<uint8_t>& bitStream() const { return bytes_; }
    uInt32 manufacturer() const { return bits(0, 14); }
    uInt32 model() const { return bits(14, 15); }
    // "A" for 1, ... as the sensor's data sheet letters it.
    std::string versionLetter() const;
    uInt32 versionNumber() const { return bits(34, 6); }
    uInt32 serialNumber() const { return bits(40, 24); }
    uInt32 templateId() const { return bits(kTemplateId, 8); }

    // `count` bits (at most 32) from `offset` within the template's data, after its ID.
    uInt32 templateBits(size_t offset, size_t count) const;
    // The IEEE 754 single at `offset` within the template's data.
    double templateSingle(size_t offset) const;

  private:
    static constexpr size_t kTemplateId = 66;  // after the basic fields and a 2-bit selector
    static constexpr size_t kTemplateData = kTemplateId + 8;

    explicit TedsImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uInt32 bits(size_t offset, size_t count) const;
    size_t size() const { return bytes_.size() * 8; }

    std::vector<uint8_t> bytes_;
};

}  // namespace daqmxsim
