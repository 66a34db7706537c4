// The TDMS logging of an AI task: its settings (the Logging attributes), the file of the run,
// and the spanning of the data over files of `sampsPerFile` samples each. A file is opened at
// the first samples of a run, as the operation says, and closed when the run ends. Owned by its
// task, used under the driver's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "AiConversion.h"
#include "tdms/TdmsWriter.h"

namespace daqmxsim {

struct LoggingSettings {
    std::string path;
    int32 mode = DAQmx_Val_Off;
    std::string group;  // empty: the task's name
    int32 operation = DAQmx_Val_OpenOrCreate;
    bool pause = false;
    uInt64 sampsPerFile = 0;  // 0: one file
    uInt32 fileWriteSize = 0;
    uInt64 preallocationSize = 0;
};

// What the file's channels are called and how their samples read.
struct LogSource {
    std::string taskName;
    std::vector<std::string> channelNames;
    double rate = 0;
};

class TaskLog {
  public:
    LoggingSettings settings;

    bool logging() const { return settings.mode != DAQmx_Val_Off && !settings.path.empty(); }
    bool readable() const { return settings.mode != DAQmx_Val_Log; }
    // Checks and takes a new configuration; nothing changes when it is refused.
    void configure(const char* path, int32 mode, const char* group, int32 operation);
    // Appends `count` samples per channel of volts (by scan or channel after channel).
    void append(const LogSource& source, const AiConversion& conversion, const double* volts,
                uint64_t count, bool byScan);
    // The run ended; the next one opens its file again.
    void close();
    // The next samples go to `path` (empty: the current path), from a new file.
    void startNewFile(const char* path);

  private:
    void open(const LogSource& source, const AiConversion& conversion);
    std::string filePath() const;
    // Scans of volts, as the layout's samples.
    void write(const AiConversion& conversion, const double* volts, uint64_t count);

    std::optional<tdms::TdmsWriter> writer_;
    uint64_t inFile_ = 0;
    unsigned fileNumber_ = 0;
};

// The TDMS layout of the samples: raw codes with the scales that give the readings where every
// channel's reading is a polynomial of its code, the readings as doubles otherwise.
tdms::TdmsLayout logLayout(const LogSource& source, const std::string& group,
                           const AiConversion& conversion);

}  // namespace daqmxsim
