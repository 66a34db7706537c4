/*
 * Writes scans as CSV text to a temporary path: a commented header, one row of time and channel
 * values per scan, and closing trigger and status lines. The constructor opens the file and writes
 * the header, write may then be called repeatedly, and finish comes last, closing the file and
 * committing it.
 */
#include "CsvSink.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vxdaq {
namespace {

constexpr std::size_t kNumberChars = 32;

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

std::string number(double value) {
    char buffer[kNumberChars];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// out_ opens the path that file_ supplies, so file_ must be declared before out_ in the class.
CsvSink::CsvSink(const std::filesystem::path& path, const AcquisitionInfo& info)
    : file_(path),
      channels_(info.channels.size()),
      rate_(info.sampleRate),
      out_(std::fopen(file_.temporaryPath().c_str(), "wb")) {
    if (!out_)
        throw std::runtime_error("cannot create " + file_.temporaryPath().string() + ": " +
                                 std::strerror(errno));
    std::setvbuf(out_.get(), nullptr, _IOFBF, 1 << 20);
    // Room for the time and each channel at kNumberChars plus a separator: 2 channels take 3 * 33
    // + 1 = 100 bytes. write adds separators without a bounds test, so it relies on this size.
    line_.resize((channels_ + 1) * (kNumberChars + 1) + 1);
    writeHeader(info);
}

void CsvSink::writeHeader(const AcquisitionInfo& info) {
    std::vector<std::string> names, hw, ranges, units;
    for (const auto& channel : info.channels) {
        names.push_back(channel.name);
        hw.push_back(std::to_string(channel.hwChannel));
        ranges.push_back(number(channel.rangeLow) + ":" + number(channel.rangeHigh));
        units.push_back(channel.units);
    }
    put("# vxdaq acquisition\n");
    put("# adaptor: " + info.adaptor + "\n");
    put("# device: " + info.device + "\n");
    put("# product: " + info.product + "\n");
    put("# driver_version: " + info.driverVersion + "\n");
    put("# sample_rate: " + number(info.sampleRate) + "\n");
    put("# start_time: " + info.startTime + "\n");
    put("# input_type: " + info.inputType + "\n");
    put("# channel_names: " + joined(names) + "\n");
    put("# hw_channels: " + joined(hw) + "\n");
    put("# ranges: " + joined(ranges) + "\n");
    put("# units: " + joined(units) + "\n");
    put("time," + joined(names) + "\n");
    check();
}

void CsvSink::write(const double* scans, std::size_t count) {
    char* const begin = line_.data();
    char* const end = begin + line_.size();
    for (std::size_t scan = 0; scan < count; ++scan) {
        // At 1000 scans per second, the first scan after 500 written ones gets 500 / 1000 = 0.5 s;
        // hence written_ moves on only after the loop.
        char* at = std::to_chars(begin, end, static_cast<double>(written_ + scan) / rate_).ptr;
        for (std::size_t c = 0; c < channels_; ++c) {
            *at++ = ',';
            at = std::to_chars(at, end, scans[scan * channels_ + c]).ptr;
        }
        *at++ = '\n';
        std::fwrite(begin, 1, static_cast<std::size_t>(at - begin), out_.get());
    }
    // The stream's error flag stays set, so one test covers all the writes above.
    check();
    written_ += count;
}

void CsvSink::finish(const std::vector<TriggerMark>& triggers, const std::string& failure) {
    for (const auto& mark : triggers)
        put("# trigger: time=" + number(mark.time) + " sample=" + std::to_string(mark.sample) +
            "\n");
    put(failure.empty() ? "# complete: 1\n" : "# complete: 0\n# error: " + failure + "\n");
    check();
    // release stops out_ from closing the file a second time. Closing flushes the buffer, so a
    // late write error is caught before the commit.
    if (std::fclose(out_.release()) != 0)
        throw std::runtime_error("cannot write " + file_.temporaryPath().string() + ": " +
                                 std::strerror(errno));
    // A failed run is committed only if it has scans, and its text then says complete: 0.
    if (failure.empty() || written_ > 0) file_.commit();
}

void CsvSink::put(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out_.get());
}

void CsvSink::check() const {
    if (std::ferror(out_.get()))
        throw std::runtime_error("cannot write " + file_.temporaryPath().string() + ": " +
                                 std::strerror(errno));
}

}  // namespace vxdaq
