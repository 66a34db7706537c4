/*
 * Turns scans into CSV text in memory and passes it to a file descriptor in large pieces. write
 * appends rows to buffer_, flushRows asks for disk space, and flush makes the system calls; finish
 * writes what is left, adds the closing lines, closes the descriptor and commits the file, so it
 * has to be the last call. flush also records where the last whole line ends, which lets
 * cutToWholeRows remove a torn one after a failure.
 */
#include "CsvSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

#include "vxdaq/NumberText.h"

namespace vxdaq {
namespace {

// The shortest text of a double takes at most 24 characters, as in -1.7976931348623157e+308.
constexpr std::size_t kNumberChars = 32;
constexpr std::size_t kBufferBytes = 1 << 20;
// The end of a run on a full disk: the rows of a buffer and the trigger lines.
constexpr std::size_t kReserveBytes = 4u << 20;
// Room kept free for the end lines, whatever the reserve could hold.
constexpr std::size_t kEndBytes = 64u << 10;

// How many of the whole lines from text to end are rows, not comments.
std::uint64_t rowsIn(const char* text, const char* end) {
    std::uint64_t rows = 0;
    for (const char* line = text; line < end;) {
        const char* next =
            static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        // Only the first character decides, so the column header would count as a row too;
        // countingRows_ keeps it out.
        rows += *line != '#';
        line = next ? next + 1 : end;
    }
    return rows;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

}  // namespace

CsvSink::CsvSink(const std::filesystem::path& path, const AcquisitionInfo& info)
    : channels_(info.channels.size()), rate_(info.sampleRate), windowScans_(info.scansPerTrigger) {
    if (path == "-") {
        // A duplicate, so that closing fd_ leaves the process's own standard output open.
        fd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    } else {
        file_.emplace(path);
        reserve_.emplace(path, kReserveBytes);
        space_.emplace(file_->temporaryPath());
        // There is no O_CREAT, so the temporary file has to exist by now.
        fd_ = ::open(file_->temporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    if (fd_ < 0) fail("create");
    // Room for the time and each channel with a separator after each, plus one spare: 4 channels
    // give 5 * 33 + 1 = 166 characters. write relies on this and does not check to_chars for lack
    // of room.
    line_.resize((channels_ + 1) * (kNumberChars + 1) + 1);
    writeHeader(info);
}

CsvSink::~CsvSink() {
    if (fd_ >= 0) ::close(fd_);
}

void CsvSink::writeHeader(const AcquisitionInfo& info) {
    std::vector<std::string> names, hw, ranges, units;
    for (const auto& channel : info.channels) {
        names.push_back(channel.name);
        hw.push_back(std::to_string(channel.hwChannel));
        ranges.push_back(plainNumber(channel.rangeLow) + ":" + plainNumber(channel.rangeHigh));
        units.push_back(channel.units);
    }
    buffer_ += "time," + joined(names) + "\n";
    buffer_ += "# vxdaq acquisition\n";
    buffer_ += "# adaptor: " + info.adaptor + "\n";
    buffer_ += "# device: " + info.device + "\n";
    buffer_ += "# product: " + info.product + "\n";
    buffer_ += "# driver_version: " + info.driverVersion + "\n";
    buffer_ += "# sample_rate: " + plainNumber(info.sampleRate) + "\n";
    buffer_ += "# requested_sample_rate: " + plainNumber(info.requestedRate) + "\n";
    if (info.requestedRange)
        buffer_ += "# requested_range: " + plainNumber(info.requestedRange->first) + ":" +
                   plainNumber(info.requestedRange->second) + "\n";
    if (info.outputRange)
        buffer_ += "# output_range: " + plainNumber(info.outputRange->first) + ":" +
                   plainNumber(info.outputRange->second) + "\n";
    if (info.requestedOutputRange)
        buffer_ += "# requested_output_range: " + plainNumber(info.requestedOutputRange->first) +
                   ":" + plainNumber(info.requestedOutputRange->second) + "\n";
    buffer_ += "# start_time: " + info.startTime + "\n";
    buffer_ += "# input_type: " + info.inputType + "\n";
    buffer_ += "# channel_names: " + joined(names) + "\n";
    buffer_ += "# hw_channels: " + joined(hw) + "\n";
    buffer_ += "# ranges: " + joined(ranges) + "\n";
    buffer_ += "# units: " + joined(units) + "\n";
    flush();
    // Set only after the header has been flushed, because its "time,..." line does not start with
    // '#' and would be counted in written_.
    countingRows_ = true;
}

void CsvSink::write(const double* scans, std::size_t count) {
    char* const begin = line_.data();
    char* const end = begin + line_.size();
    for (std::size_t scan = 0; scan < count; ++scan) {
        const std::uint64_t row = rows_ + scan;
        // rows_ runs on across calls, so a window may span several of them. With 1000 scans per
        // window, "# trigger 1" goes before row 1000 and "# trigger 2" before row 2000; row 0 gets
        // no line.
        if (windowScans_ > 0 && row > 0 && row % windowScans_ == 0)
            buffer_ += "# trigger " + std::to_string(row / windowScans_) + "\n";
        // The time comes from the row number rather than from adding up steps, so rounding errors
        // do not build up: row 500 at 1000 scans per second is 0.5.
        char* at = std::to_chars(begin, end, static_cast<double>(rows_ + scan) / rate_).ptr;
        for (std::size_t c = 0; c < channels_; ++c) {
            *at++ = ',';
            at = std::to_chars(at, end, scans[scan * channels_ + c]).ptr;
        }
        *at++ = '\n';
        buffer_.append(begin, at);
    }
    rows_ += count;
    // Checked once per call, so the buffer can pass the limit by the rows of one call. rows_ is
    // already raised: if the flush throws, these rows are still in buffer_ and must not be given
    // again.
    if (buffer_.size() >= kBufferBytes) flushRows();
}

void CsvSink::flushRows() {
    // Standard output has no space_ and skips the check. A refusal leaves the buffer untouched for
    // finish to try again.
    if (space_ && !space_->take(buffer_.size() + kEndBytes)) {
        // fail takes its reason from errno, and no system call has set it here.
        errno = ENOSPC;
        fail("write");
    }
    flush();
}

// Writes the buffer; what a failure leaves unwritten stays in it.
void CsvSink::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        // A signal that interrupts the call before it writes anything is no failure, so the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const auto written = buffer_.begin() + static_cast<std::ptrdiff_t>(done);
    // Looks back from the last byte written for a line end. If 7 bytes of "0,1\n0.1,2\n" go out,
    // the last whole line ends after 4: one row is counted, wholeEnd_ moves on by 4, and ",2\n"
    // stays in the buffer. That row is counted when its line end is written.
    const auto lastLine = std::find(std::make_reverse_iterator(written), buffer_.rend(), '\n');
    if (lastLine != buffer_.rend()) {
        if (countingRows_)
            written_ +=
                rowsIn(buffer_.data(), buffer_.data() + (lastLine.base() - buffer_.begin()));
        wholeEnd_ = fileSize_ + static_cast<std::uint64_t>(lastLine.base() - buffer_.begin());
    }
    fileSize_ += done;
    // Kept across the erase, so that fail reports the reason write gave.
    const int error = errno;
    buffer_.erase(buffer_.begin(), written);
    errno = error;
    if (!buffer_.empty()) fail("write");
}

void CsvSink::finish(const std::vector<TriggerMark>& triggers, const std::string& failure) {
    // After a failure the reserve is given up first, which frees its space for the rows still in
    // the buffer and for the end lines.
    if (!failure.empty() && reserve_) reserve_->release();
    std::string error = failure;
    try {
        flushRows();
    } catch (const std::exception& e) {
        // The first error wins; a later one is often just its consequence.
        if (error.empty()) error = e.what();
        cutToWholeRows();
    }
    countingRows_ = false;
    for (const auto& mark : triggers)
        buffer_ += "# trigger: time=" + plainNumber(mark.time) +
                   " sample=" + std::to_string(mark.sample) + "\n";
    // The complete line is composed after the rows have been tried, so it also tells of a failure
    // in that last flush.
    buffer_ += error.empty() ? "# complete: 1\n" : "# complete: 0\n# error: " + error + "\n";
    try {
        // Calls flush directly, without the space check: flushRows has kept kEndBytes free for
        // these lines.
        flush();
        close();
    } catch (const std::exception& e) {
        if (error.empty()) error = e.what();
        cutToWholeRows();
    }
    if (reserve_) reserve_->release();
    // A failed run is committed only if at least one whole row reached the file; a successful one
    // is committed even without rows.
    if (file_ && (error.empty() || written_ > 0)) file_->commit();
    // The caller already knows the failure it passed in, so only an error that arose here is
    // thrown.
    if (error != failure) throw std::runtime_error(error);
}

// Drops what a failed write left of a line, and what is still to be written.
void CsvSink::cutToWholeRows() {
    // Cleared even if the truncation fails, so that the end lines do not follow the rest of a
    // broken row.
    buffer_.clear();
    // fd_ is -1 once close has begun, and a pipe cannot be truncated; in both cases the output
    // stays as it is.
    if (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(wholeEnd_)) == 0) {
        // Truncating does not move the write position; without the seek, the next write would
        // leave a gap of zero bytes.
        fileSize_ = wholeEnd_;
        ::lseek(fd_, static_cast<off_t>(wholeEnd_), SEEK_SET);
    }
}

void CsvSink::close() {
    const int fd = fd_;
    // Cleared before anything can throw, so the destructor does not close the same descriptor
    // again.
    fd_ = -1;
    // fsync gives EINVAL for a pipe or terminal, which cannot be synchronized; that is no write
    // error.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        errno = error;
        fail("write");
    }
    if (::close(fd) != 0) fail("write");
}

// Reads errno, so nothing that could change it may run between the failed call and this one.
void CsvSink::fail(const char* action) const {
    throw std::runtime_error(std::string("cannot ") + action + " " +
                             (file_ ? file_->finalPath().string() : "standard output") + ": " +
                             std::strerror(errno));
}

}  // namespace vxdaq
