/*
 * Writes an AI task's volts to TDMS files. append() puts the samples in scan order, opens a file
 * when none is open and splits the data where a file is full; write() then turns each part into
 * the sample format of the open file. logLayout() chooses that format at each opening: raw codes
 * with TDMS scales where they can say the readings, doubles otherwise. inFile_ and fileNumber_
 * carry the spanning from one append() to the next, and the file's name and operation follow from
 * fileNumber_. TDMS errors leave open() and write() as DaqError.
 */
#include "TaskLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "DaqError.h"

namespace daqmxsim {

namespace {

using tdms::TdmsLayout;
using tdms::TdmsProperty;
using tdms::TdmsTimestamp;
using Kind = tdms::TdmsError::Kind;

// The driver's file statuses, with the path and the reason in the extended text.
DaqError fileError(const tdms::TdmsError& e) {
    // The generic status stands for Exists and Io, the two kinds that get no status of their own.
    int32 status = DAQmxErrorGenericFileIO;
    switch (e.kind()) {
        case Kind::PathInvalid:
            status = DAQmxErrorFilePathInvalid;
            break;
        case Kind::NotFound:
            status = DAQmxErrorTDMSNotFound;
            break;
        case Kind::WriteProtected:
            status = DAQmxErrorFileWriteProtected;
            break;
        case Kind::NotTdms:
            status = DAQmxErrorFileVersionMismatch;
            break;
        case Kind::DiskFull:
            status = DAQmxErrorDiskFull;
            break;
        case Kind::Exists:
        case Kind::Io:
            break;
    }
    return DaqError(status).hint("File Path: " + e.path()).hint(std::string("Reason: ") + e.what());
}

// configure() lets in only the four known operations, so the default stands for
// DAQmx_Val_OpenOrCreate; another value put straight into the settings would end there too.
tdms::Operation operationOf(int32 operation) {
    switch (operation) {
        case DAQmx_Val_Open:
            return tdms::Operation::Open;
        case DAQmx_Val_Create:
            return tdms::Operation::Create;
        case DAQmx_Val_CreateOrReplace:
            return tdms::Operation::CreateOrReplace;
        default:
            return tdms::Operation::OpenOrCreate;
    }
}

// Now as TDMS counts time: seconds since 1904-01-01 UTC and 2^-64 fractions.
TdmsTimestamp tdmsNow() {
    constexpr int64_t kEpochOffset = 2082844800;  // 1904 to 1970
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Whole seconds move to the 1904 epoch; the rest, 0 to 999999999 ns, is multiplied by 2^64 /
    // 10^9. Half a second, 500000000 ns, becomes 2^63, and the largest rest still gives less than
    // 2^64, so the cast does not overflow.
    const int64_t seconds = ns / 1000000000;
    const auto fraction = static_cast<uint64_t>(ns % 1000000000);
    return {seconds + kEpochOffset,
            static_cast<uint64_t>(static_cast<long double>(fraction) * 18446744073.709551616L)};
}

void addScale(std::vector<TdmsProperty>& p, int index, const std::string& type) {
    p.push_back({"NI_Scale[" + std::to_string(index) + "]_Scale_Type", type});
}

// `input` is the index of the scale that feeds this one: 0 where volts are made from the raw code,
// 1 where a custom scale works on the volts.
void addPolynomial(std::vector<TdmsProperty>& p, int index, const std::vector<double>& c,
                   uint32_t input) {
    const std::string prefix = "NI_Scale[" + std::to_string(index) + "]_Polynomial_";
    addScale(p, index, "Polynomial");
    p.push_back({prefix + "Coefficients_Size", static_cast<int32_t>(c.size())});
    for (size_t i = 0; i < c.size(); ++i)
        p.push_back({prefix + "Coefficients[" + std::to_string(i) + "]", c[i]});
    p.push_back({prefix + "Input_Source", input});
}

// The custom scale as a TDMS scale fed by scale 1; false for one the format cannot say.
bool addCustomScale(std::vector<TdmsProperty>& p, const CustomScale& s) {
    const std::string prefix = "NI_Scale[2]_Linear_";
    switch (s.type()) {
        case DAQmx_Val_Linear:
        case DAQmx_Val_MapRanges: {
            // Two points fix a line, so both types are read through toScaled() alike. For scaled =
            // 2x + 3, toScaled(0) gives the intercept 3, and toScaled(1) - 3 gives the slope 2.
            const double intercept = s.toScaled(0.0);
            addScale(p, 2, "Linear");
            p.push_back({prefix + "Slope", s.toScaled(1.0) - intercept});
            p.push_back({prefix + "Y_Intercept", intercept});
            p.push_back({prefix + "Input_Source", uint32_t{1}});
            return true;
        }
        case DAQmx_Val_Polynomial:
            addPolynomial(p, 2, s.list(DAQmx_Scale_Poly_ForwardCoeff), 1);
            return true;
        default:
            return false;
    }
}

// Scale 0 is the raw code (the format-changing scaler), scale 1 the volts.
bool addScales(std::vector<TdmsProperty>& p, const AiConversion& conversion, size_t c) {
    const AiReading& r = conversion.reading(c);
    // False here, or for a custom scale that addCustomScale() cannot write, makes logLayout()
    // store doubles for the whole file.
    if (r.sensor) return false;
    addPolynomial(p, 1, conversion.coefficients(c), 0);
    if (r.scale && !addCustomScale(p, *r.scale)) return false;
    // The count takes in scale 0: 2 for code and volts, 3 with a custom scale on top. Count and
    // status are added only when the scales before them could be written.
    p.insert(p.begin(), {"NI_Number_Of_Scales", static_cast<uint32_t>(r.scale ? 3 : 2)});
    p.insert(p.begin(), {"NI_Scaling_Status", std::string("unscaled")});
    return true;
}

// A custom scale's units win even over a sensor; a sensor without one gets an empty unit.
std::string unitsOf(const AiReading& r) {
    if (r.scale) return r.scale->scaledUnits;
    return r.sensor ? std::string() : std::string("Volts");
}

}  // namespace

TdmsLayout logLayout(const LogSource& source, const std::string& group,
                     const AiConversion& conversion) {
    TdmsLayout layout;
    layout.group = group.empty() ? source.taskName : group;
    layout.sample =
        conversion.resolution() > 16 ? TdmsLayout::Sample::RawInt32 : TdmsLayout::Sample::RawInt16;
    // Taken once, so the channels of a file share one start time. It is the moment of the layout,
    // so each later file of a spanned log gets its own.
    const TdmsTimestamp start = tdmsNow();
    // Names and channels are paired by index without a check: source.channelNames must have a name
    // for each channel of `conversion`, in the same order.
    for (size_t c = 0; c < conversion.channels(); ++c) {
        tdms::TdmsChannel ch{source.channelNames[c], {}};
        const std::string units = unitsOf(conversion.reading(c));
        ch.properties = {{"NI_ChannelName", source.channelNames[c]},
                         {"NI_UnitDescription", units},
                         {"unit_string", units},
                         {"wf_start_time", start},
                         {"wf_start_offset", 0.0},
                         {"wf_increment", source.rate > 0 ? 1.0 / source.rate : 0.0}};
        std::vector<TdmsProperty> scales;
        // A layout has one sample type for all its channels, so a single channel that fails here
        // turns the whole file to doubles, and a later channel does not turn it back.
        if (!addScales(scales, conversion, c)) layout.sample = TdmsLayout::Sample::Float64;
        ch.properties.insert(ch.properties.end(), scales.begin(), scales.end());
        layout.channels.push_back(std::move(ch));
    }
    if (layout.sample == TdmsLayout::Sample::Float64)
        for (auto& ch : layout.channels)
            std::erase_if(ch.properties,
                          [](const TdmsProperty& p) { return p.name.starts_with("NI_Scal"); });
    return layout;
}

void TaskLog::configure(const char* path, int32 mode, const char* group, int32 operation) {
    checkChoice("DAQmx_Logging_Mode", mode, {DAQmx_Val_Off, DAQmx_Val_Log, DAQmx_Val_LogAndRead});
    checkChoice(
        "DAQmx_Logging_TDMS_Operation", operation,
        {DAQmx_Val_Open, DAQmx_Val_OpenOrCreate, DAQmx_Val_CreateOrReplace, DAQmx_Val_Create});
    // A null path or group becomes empty: without a path logging() is false, without a group the
    // task's name is used.
    settings.path = path ? path : "";
    settings.mode = mode;
    settings.group = group ? group : "";
    settings.operation = operation;
}

std::string TaskLog::filePath() const {
    if (fileNumber_ == 0) return settings.path;
    // Later files of a spanned log: "run.tdms", "run_0001.tdms", "run_0002.tdms", ...
    const auto dot = settings.path.rfind('.');
    const auto slash = settings.path.find_last_of("/\\");
    // A dot counts as an extension only after the last slash: "logs.d/run" becomes
    // "logs.d/run_0001", not "logs_0001.d/run".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    char number[16];
    std::snprintf(number, sizeof number, "_%04u", fileNumber_);
    if (!hasExtension) return settings.path + number;
    return settings.path.substr(0, dot) + number + settings.path.substr(dot);
}

void TaskLog::open(const LogSource& source, const AiConversion& conversion) {
    // Later files of one run are new files whatever the operation asked for the first.
    const int32 operation = fileNumber_ == 0 ? settings.operation : DAQmx_Val_CreateOrReplace;
    try {
        // If the writer cannot be made, writer_ stays empty, so the next append() tries to open
        // the file again.
        writer_.emplace(filePath(), operationOf(operation),
                        logLayout(source, settings.group, conversion));
    } catch (const tdms::TdmsError& e) {
        throw fileError(e);
    }
    inFile_ = 0;
}

void TaskLog::append(const LogSource& source, const AiConversion& conversion, const double* volts,
                     uint64_t count, bool byScan) {
    // Samples that come during a pause are dropped, not kept for later.
    if (!logging() || settings.pause || count == 0) return;
    const size_t n = conversion.channels();
    std::vector<double> scans;
    // write() needs scans, so channel-after-channel data is turned round first. With 2 channels of
    // 3 samples, the first sample of channel 1 moves from index 3 to index 1. `scans` is declared
    // outside this block because `volts` points into it until the end.
    if (!byScan) {
        scans.resize(count * n);
        for (uint64_t i = 0; i < count; ++i)
            for (size_t c = 0; c < n; ++c) scans[i * n + c] = volts[c * count + i];
        volts = scans.data();
    }
    for (uint64_t done = 0; done < count;) {
        if (!writer_) open(source, conversion);
        uint64_t part = count - done;
        // With 1000 samples per file and 600 already in the first, 2500 new ones are split into
        // 400, 1000, 1000 and 100, the last part going to the file numbered 3.
        if (settings.sampsPerFile) part = std::min<uint64_t>(part, settings.sampsPerFile - inFile_);
        write(conversion, volts + done * n, part);
        done += part;
        inFile_ += part;
        if (settings.sampsPerFile && inFile_ == settings.sampsPerFile) {
            // A full file is closed at once, but the next is opened only when more samples come,
            // so a log that ends on the boundary leaves no empty file.
            writer_.reset();
            ++fileNumber_;
        }
    }
}

void TaskLog::write(const AiConversion& conversion, const double* volts, uint64_t count) {
    const size_t n = conversion.channels();
    // The writer must be open, which append() sees to. Its sample width picks the format: 8 bytes
    // take the finished reading, 4 and 2 take the raw code that the file's scales turn into the
    // reading.
    const size_t width = writer_->sampleBytes();
    std::vector<unsigned char> scans(count * n * width);
    for (uint64_t i = 0; i < count * n; ++i) {
        const size_t c = i % n;
        unsigned char* dest = scans.data() + i * width;
        if (width == 8) {
            const double reading = conversion.reading(c).fromVolts(volts[i]);
            std::memcpy(dest, &reading, 8);
        } else if (width == 4) {
            const auto code = static_cast<int32_t>(conversion.code(c, volts[i]));
            std::memcpy(dest, &code, 4);
        } else {
            const auto code = static_cast<int16_t>(conversion.code(c, volts[i]));
            std::memcpy(dest, &code, 2);
        }
    }
    try {
        writer_->append(scans.data(), count);
    } catch (const tdms::TdmsError& e) {
        throw fileError(e);
    }
}

void TaskLog::close() {
    writer_.reset();
    // Back to 0, so the next run writes to the plain path with the configured operation. inFile_
    // needs no reset, as open() does it.
    fileNumber_ = 0;
}

void TaskLog::startNewFile(const char* path) {
    if (path && *path) settings.path = path;
    // Also works in the middle of a run: the old file is let go now, and the next append() opens
    // one at the path set by then.
    writer_.reset();
    fileNumber_ = 0;
}

}  // namespace daqmxsim
