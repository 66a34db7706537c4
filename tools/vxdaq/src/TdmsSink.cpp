/*
 * Writes scans through a TDMS writer into temporary files for data and index, which finish commits
 * under their final names. The constructor opens the writer with the facts known at the start,
 * write appends blocks, and finish adds the triggers and the outcome. finish destroys the writer,
 * so it comes last and is called once. Writer errors leave here as runtime_error with the path in
 * the text.
 */
#include "TdmsSink.h"

#include <stdexcept>

namespace vxdaq {
namespace {

using tdms::TdmsProperty;

tdms::TdmsLayout layoutOf(const AcquisitionInfo& info) {
    tdms::TdmsLayout layout;
    layout.group = info.device;
    layout.sample = tdms::TdmsLayout::Sample::Float64;
    layout.groupProperties = {
        {"adaptor", info.adaptor},        {"device", info.device},
        {"product", info.product},        {"driver_version", info.driverVersion},
        {"input_type", info.inputType},   {"start_time", info.startTime},
        {"sample_rate", info.sampleRate}, {"requested_sample_rate", info.requestedRate}};
    // The optional ranges become properties only when set, so a reader can tell an absent range
    // from one of zero.
    if (info.requestedRange) {
        layout.groupProperties.push_back({"requested_range_low", info.requestedRange->first});
        layout.groupProperties.push_back({"requested_range_high", info.requestedRange->second});
    }
    if (info.outputRange) {
        layout.groupProperties.push_back({"output_range_low", info.outputRange->first});
        layout.groupProperties.push_back({"output_range_high", info.outputRange->second});
    }
    if (info.requestedOutputRange) {
        layout.groupProperties.push_back(
            {"requested_output_range_low", info.requestedOutputRange->first});
        layout.groupProperties.push_back(
            {"requested_output_range_high", info.requestedOutputRange->second});
    }
    // `wf_increment` is the time between samples in seconds: 1000 scans per second give 0.001. A
    // rate of zero gives 0 instead of a division by zero.
    for (const auto& channel : info.channels)
        layout.channels.push_back(
            {channel.name,
             {{"NI_ChannelName", channel.name},
              {"unit_string", channel.units},
              {"hw_channel", static_cast<int32_t>(channel.hwChannel)},
              {"range_low", channel.rangeLow},
              {"range_high", channel.rangeHigh},
              {"wf_start_offset", 0.0},
              {"wf_increment", info.sampleRate > 0 ? 1.0 / info.sampleRate : 0.0}}});
    return layout;
}

std::string describe(const tdms::TdmsError& e) {
    return "cannot write " + e.path() + ": " + e.what();
}

}  // namespace

TdmsSink::TdmsSink(const std::filesystem::path& path, const AcquisitionInfo& info)
    : file_(path), index_(tdms::tdmsIndexPath(path.string())) {
    try {
        // Built here and not in the initializer list, so that the try block can translate the
        // writer's errors.
        writer_.emplace(file_.temporaryPath().string(), tdms::Operation::CreateOrReplace,
                        layoutOf(info), index_.temporaryPath().string());
    } catch (const tdms::TdmsError& e) {
        throw std::runtime_error(describe(e));
    }
}

void TdmsSink::write(const double* scans, std::size_t count) {
    try {
        writer_->append(scans, count);
        // Counted only after append returns, so a failed block is not included in scansWritten.
        written_ += count;
    } catch (const tdms::TdmsError& e) {
        throw std::runtime_error(describe(e));
    }
}

void TdmsSink::finish(const std::vector<TriggerMark>& triggers, const std::string& failure) {
    std::vector<TdmsProperty> end{{"trigger_count", static_cast<uint32_t>(triggers.size())}};
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        // Numbered from zero: the first trigger gives "trigger[0]_time" and "trigger[0]_sample".
        const std::string prefix = "trigger[" + std::to_string(i) + "]_";
        end.push_back({prefix + "time", triggers[i].time});
        end.push_back({prefix + "sample", static_cast<uint64_t>(triggers[i].sample)});
    }
    end.push_back({"complete", static_cast<int32_t>(failure.empty() ? 1 : 0)});
    if (!failure.empty()) end.push_back({"error", failure});
    // The caller's failure takes precedence; an error from adding the properties is kept only if
    // there was none before.
    std::string error = failure;
    try {
        writer_->addGroupProperties(end);
    } catch (const tdms::TdmsError& e) {
        if (error.empty()) error = describe(e);
    }
    // The writer must be gone before the commits, so that both files are closed when they get
    // their final names.
    writer_.reset();
    // A failed run is kept if it holds at least one scan. A run without failure is kept even with
    // no scans.
    if (error.empty() || written_ > 0) {
        file_.commit();
        index_.commit();
    }
    // Throws just for an error that arose here; the caller already knows the failure it passed in.
    if (error != failure) throw std::runtime_error(error);
}

}  // namespace vxdaq
