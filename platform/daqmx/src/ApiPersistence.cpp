// Entry points of saved tasks, global channels and scales, and their persisted attributes.
#include <cstdarg>

#include "ApiCall.h"
#include "ChannelNames.h"
#include "SavedConfig.h"
#include "SavedStore.h"

using namespace daqmxsim;

namespace {

constexpr uInt32 kOverwrite = 1;  // DAQmx_Val_Save_Overwrite

// Gives the label that error hints put before an item's name; a kind other than the task and
// channel kinds is labelled as a scale.
const char* kindName(const std::string& kind) {
    if (kind == "DAQmxTask") return "Task Name: ";
    if (kind == "DAQmxChannel") return "Global Channel Name: ";
    return "Scale Name: ";
}

// Trims before testing for emptiness, so a name of blanks is refused like an empty one, with the
// parameter named in the error.
std::string nameOf(const char* given, const char* what) {
    std::string name = trim(required(given, what));
    if (name.empty())
        throw DaqError(DAQmxErrorInvalidAttributeValue).property(what).requested("\"\"");
    return name;
}

// Looks up a section or throws the error that suits its kind. The result refers into `ini`, so
// callers keep their IniText alive for as long as they use the section; a temporary passed here
// would leave it dangling.
const IniText::Section& savedSection(const IniText& ini, const std::string& kind,
                                     const std::string& name) {
    const IniText::Section* s = ini.find(kind, name);
    if (!s)
        throw DaqError(kind == "DAQmxScale"  ? DAQmxErrorCustomScaleDoesNotExist
                       : kind == "DAQmxTask" ? DAQmxErrorTaskNotInDataNeighborhood
                                             : DAQmxErrorInvalidGlobalChan)
            .hint(kindName(kind) + name);
    return *s;
}

// Puts sections in place of the saved item `name` of `kind`, refusing to replace one without
// the overwrite option; all of them or none.
void save(const std::string& kind, const std::string& name, uInt32 options,
          const std::vector<IniText::Section>& sections) {
    SavedStore::instance().update([&](IniText& ini) {
        // The existence test runs inside the update, on the same contents that are then changed,
        // so no other update can slip in between test and replacement. Only the overwrite bit of
        // `options` is looked at here.
        if (!(options & kOverwrite) && ini.find(kind, name))
            throw DaqError(kind == "DAQmxScale" ? DAQmxErrorCustomScaleNameUsed
                                                : DAQmxErrorDuplicateTask)
                .hint(kindName(kind) + name)
                .hint("Save with DAQmx_Val_Save_Overwrite to replace it");
        // A task's own channels are stored as "task/channel". Those of the replaced task go first:
        // if "Scan" had two channels and is saved again with one, the other would otherwise stay
        // behind. The slash in the prefix keeps the channels of "Scan2" out of it.
        if (kind == "DAQmxTask")
            for (const auto& old : ini.names("DAQmxChannel"))
                if (old.rfind(name + "/", 0) == 0) ini.remove("DAQmxChannel", old);
        for (const auto& s : sections) ini.put(s);
    });
}

void removeSaved(const std::string& kind, const std::string& name) {
    SavedStore::instance().update([&](IniText& ini) {
        // savedSection is called here for its throw: it raises the "does not exist" error of the
        // kind, and nothing has been removed at that point.
        if (!ini.find(kind, name)) savedSection(ini, kind, name);
        ini.remove(kind, name);
        // Channels stored under the task's name go with it. Global channels have no such prefix
        // and stay, even if the task was built from them.
        if (kind == "DAQmxTask")
            for (const auto& old : ini.names("DAQmxChannel"))
                if (old.rfind(name + "/", 0) == 0) ini.remove("DAQmxChannel", old);
    });
}

// DAQmx_Persisted...: the author text, then the two flags.
int32 persistedAttribute(const char* function, const std::string& kind, const char* name,
                         int32 attribute, int32 authorId, void* value, va_list args) {
    // The buffer size is in the variable arguments for the author text alone; the flags are called
    // without it, and reading an argument that was not passed is undefined. It is fetched before
    // callDriver because the caller ends the va_list once this function returns.
    const uInt32 size = attribute == authorId ? va_arg(args, uInt32) : 0;
    return callDriver(function, [&](ApiCall&) {
        const IniText ini = SavedStore::instance().read();
        const IniText::Section& s = savedSection(ini, kind, nameOf(name, "name"));
        // A section without an author gives an empty text rather than an error. What copyString
        // returns becomes the result of the call.
        if (attribute == authorId)
            return copyString(s.value("Author").value_or(""), static_cast<char*>(value), size);
        // The two flags are recognised by their distance from the kind's author attribute, +1 for
        // editing and +2 for deletion, which lets one function serve tasks, channels and scales.
        // Another attribute leaves the key null and is refused.
        const char* key = attribute == authorId + 1   ? "AllowInteractiveEditing"
                          : attribute == authorId + 2 ? "AllowInteractiveDeletion"
                                                      : nullptr;
        if (!key) throw DaqError(DAQmxErrorAttrNotSupported).property(std::to_string(attribute));
        *static_cast<uInt32*>(required(value, "value")) =
            sameName(s.value(key).value_or("False"), "True") ? 1u : 0u;
        return 0;
    });
}

}  // namespace

// The local copy of the store has to live until scaleFrom is done, since the section it reads
// refers into that copy.
CustomScale Driver::savedScale(const std::string& name) const {
    const IniText ini = SavedStore::instance().read();
    return scaleFrom(savedSection(ini, "DAQmxScale", name));
}

std::vector<std::string> Driver::savedNames(const char* kind) const {
    auto names = SavedStore::instance().read().names(kind);
    if (std::string(kind) == "DAQmxChannel")  // a task's own channels are not global ones
        std::erase_if(names, [](const std::string& n) { return n.find('/') != std::string::npos; });
    return names;
}

// Without a `saveAs`, null or empty, the task is stored under its own name. taskSections builds
// the whole set of sections before save opens the store, so an error while describing the task
// leaves the stored items as they were.
DAQMX_API int32 DAQmxSaveTask(TaskHandle taskHandle, const char saveAs[], const char author[],
                              uInt32 options) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        const std::string name = saveAs && *saveAs ? trim(saveAs) : task.name();
        save("DAQmxTask", name, options, taskSections(task, name, {author ? author : "", options}));
        return 0;
    });
}

// Stores one channel of the task, under its own name unless `saveAs` gives another. The name in
// the task and the name in the store are separate arguments of channelSection, as they may differ.
DAQMX_API int32 DAQmxSaveGlobalChan(TaskHandle taskHandle, const char channelName[],
                                    const char saveAs[], const char author[], uInt32 options) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        const std::string channel = nameOf(channelName, "channelName");
        const std::string name = saveAs && *saveAs ? trim(saveAs) : channel;
        save("DAQmxChannel", name, options,
             {channelSection(task, channel, name, {author ? author : "", options})});
        return 0;
    });
}

// The scale is taken from the driver by its present name and written under the new one, so saving
// under another name leaves the driver's scale as it is.
DAQMX_API int32 DAQmxSaveScale(const char scaleName[], const char saveAs[], const char author[],
                               uInt32 options) {
    return callDriver(__func__, [&](ApiCall& call) {
        const std::string scale = nameOf(scaleName, "scaleName");
        const std::string name = saveAs && *saveAs ? trim(saveAs) : scale;
        save("DAQmxScale", name, options,
             {scaleSection(name, call.driver().scale(scale), {author ? author : "", options})});
        return 0;
    });
}

DAQMX_API int32 DAQmxDeleteSavedTask(const char taskName[]) {
    return callDriver(__func__, [&](ApiCall&) {
        removeSaved("DAQmxTask", nameOf(taskName, "taskName"));
        return 0;
    });
}

DAQMX_API int32 DAQmxDeleteSavedGlobalChan(const char channelName[]) {
    return callDriver(__func__, [&](ApiCall&) {
        removeSaved("DAQmxChannel", nameOf(channelName, "channelName"));
        return 0;
    });
}

DAQMX_API int32 DAQmxDeleteSavedScale(const char scaleName[]) {
    return callDriver(__func__, [&](ApiCall&) {
        removeSaved("DAQmxScale", nameOf(scaleName, "scaleName"));
        return 0;
    });
}

// The task comes back whole or not at all: a channel or timing it refuses clears it again.
DAQMX_API int32 DAQmxLoadTask(const char taskName[], TaskHandle* taskHandle) {
    // Timing and handle are declared out here because the work has two halves: the task is built
    // inside callDriver, and its sample clock is set afterwards through the public entry point,
    // which makes a driver call of its own.
    SavedTiming timing;
    TaskHandle handle = nullptr;
    int32 status = callDriver(__func__, [&](ApiCall& call) {
        // The pointer is tested first, then cleared, so that a later failure leaves the caller
        // with a null handle rather than an old value.
        required(taskHandle, "taskHandle");
        *taskHandle = nullptr;
        const std::string name = nameOf(taskName, "taskName");
        const IniText ini = SavedStore::instance().read();
        const IniText::Section& section = savedSection(ini, "DAQmxTask", name);
        // The task takes the name held in the section, not the caller's text.
        Task& task = call.driver().createTask(section.name);
        try {
            timing = addSavedTask(call, task, ini, section);
        } catch (...) {
            // Without this, a task half filled by addSavedTask would stay in the driver with no
            // handle given out to clear it.
            call.driver().clearTask(task);
            throw;
        }
        // The handle carries the task's id as a pointer-sized number; it is not an address and
        // must not be dereferenced.
        handle = reinterpret_cast<TaskHandle>(static_cast<uintptr_t>(task.id()));
        return 0;
    });
    if (status < 0) return status;
    // A task saved without a sample clock skips this. If the timing is refused, the finished task
    // is cleared again and the status of the timing call is returned, not that of the clearing;
    // the caller's handle is still null then.
    if (timing.clocked) {
        status = DAQmxCfgSampClkTiming(handle, timing.source.c_str(), timing.rate, timing.edge,
                                       timing.mode, timing.samples);
        if (status < 0) {
            DAQmxClearTask(handle);
            return status;
        }
    }
    *taskHandle = handle;
    return 0;
}

// Adds all of the named channels or none. If the third of three names is not in the store,
// savedSection throws after two were added, and the rollback to the mark takes those two off while
// channels the task had before stay. One snapshot of the store serves the whole list.
DAQMX_API int32 DAQmxAddGlobalChansToTask(TaskHandle taskHandle, const char channelNames[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        Task& task = call.task(taskHandle);
        const IniText ini = SavedStore::instance().read();
        const auto mark = task.channelMark();
        try {
            for (const std::string& name : expandNameList(required(channelNames, "channelNames")))
                addSavedChannel(call, task, savedSection(ini, "DAQmxChannel", name), name);
        } catch (...) {
            task.rollback(mark);
            throw;
        }
        return 0;
    });
}

// The variable arguments are passed on as a va_list, and va_end runs after the result is in hand.
// persistedAttribute turns its errors into a status within callDriver, so the usual path through
// here reaches va_end on failure too.
DAQMX_API int32 DAQmxGetPersistedTaskAttribute(const char taskName[], int32 attribute, void* value,
                                               ...) {
    va_list args;
    va_start(args, value);
    const int32 status = persistedAttribute(__func__, "DAQmxTask", taskName, attribute,
                                            DAQmx_PersistedTask_Author, value, args);
    va_end(args);
    return status;
}

// Differs from the task version in the section kind and in the author attribute from which the
// flags are counted.
DAQMX_API int32 DAQmxGetPersistedChanAttribute(const char channel[], int32 attribute, void* value,
                                               ...) {
    va_list args;
    va_start(args, value);
    const int32 status = persistedAttribute(__func__, "DAQmxChannel", channel, attribute,
                                            DAQmx_PersistedChan_Author, value, args);
    va_end(args);
    return status;
}

DAQMX_API int32 DAQmxGetPersistedScaleAttribute(const char scaleName[], int32 attribute,
                                                void* value, ...) {
    va_list args;
    va_start(args, value);
    const int32 status = persistedAttribute(__func__, "DAQmxScale", scaleName, attribute,
                                            DAQmx_PersistedScale_Author, value, args);
    va_end(args);
    return status;
}
