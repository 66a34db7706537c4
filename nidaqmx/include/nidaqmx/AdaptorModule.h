#pragma once

#include <string>

namespace nidaqmxadaptor {

// Where the adaptor's own code was loaded from: the shared library that links this code, or the
// program itself when it is linked in statically. Files that belong to the adaptor (its INI file,
// the custom-channel plug-in) sit next to it. Any thread.

// Full path of the module; empty when it cannot be determined.
std::string adaptorModulePath();

// The folder of the module, ending in '/'; empty when unknown.
std::string adaptorModuleFolder();

// The module's path with its extension replaced by "ini" ("orvandel.so" gives "orvandel.ini";
// a name without extension gets ".ini"); empty when the module path is unknown.
std::string adaptorIniPath();

}  // namespace nidaqmxadaptor
