// Tasks, channels and scales as the sections of a saved configuration, and back: the text names
// of the vendor's exports for voltage channels, timing and scales (a sensor's settings by
// attribute ID). Used inside a driver call, under the driver's lock.
#pragma once

#include <string>

#include "ApiCall.h"
#include "IniText.h"

namespace daqmxsim {

// DAQmxSave... options and the author, as a section records them.
struct SaveMark {
    std::string author;
    uInt32 options = 0;
};

IniText::Section scaleSection(const std::string& name, const CustomScale& scale,
                              const SaveMark& mark);
// The scale a section describes; DAQmxErrorInvalidIniFileSyntax (or the scale's own status)
// naming the section when it does not describe one.
CustomScale scaleFrom(const IniText::Section& section);

// The sections of one channel of a task ("Task/Chan" for a task's, the name for a global one);
// DAQmxErrorInvalidAttributeValue for a kind of channel that is not saved, before anything is.
IniText::Section channelSection(Task& task, const std::string& channel,
                                const std::string& sectionName, const SaveMark& mark);
// Every section of a task: its channels', then its own with the timing.
std::vector<IniText::Section> taskSections(Task& task, const std::string& name,
                                           const SaveMark& mark);

// Adds the channel a section describes to the task, named `name`.
void addSavedChannel(ApiCall& call, Task& task, const IniText::Section& section,
                     const std::string& name);
// The saved task's channels added to `task`; its timing for DAQmxCfgSampClkTiming, if clocked.
struct SavedTiming {
    bool clocked = false;
    std::string source;
    double rate = 0;
    int32 edge = DAQmx_Val_Rising, mode = DAQmx_Val_FiniteSamps;
    uInt64 samples = 0;
};
SavedTiming addSavedTask(ApiCall& call, Task& task, const IniText& ini,
                         const IniText::Section& section);

}  // namespace daqmxsim
