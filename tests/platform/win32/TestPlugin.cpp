// A plug-in for the library tests: one export, and a string table that lives while it is loaded.
#include "win32/Module.h"
#include "win32/StringTable.h"

namespace {

const win32::StringTable strings(win32::GetModuleHandleFromAddress(&strings),
                                 {{100, u"TestPlugin"}, {1000, u"The plug-in's message.%n"}});

}  // namespace

extern "C" int pluginAnswer() {
    return 42;
}
