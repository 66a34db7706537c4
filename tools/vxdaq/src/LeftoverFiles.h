// What runs that were killed left beside a file about to be written: their temporary files
// (".NAME.PID.part", readable up to their last flush) are named on the console so that their
// scans are not lost from sight, and their space reserves (".NAME.PID.reserve") are removed.
// Files of processes that still run are left alone.
//
// Thread-safety: any thread; the console keeps lines whole.
#pragma once

#include <filesystem>

#include "vxdaq/Console.h"

namespace vxdaq {

void noteLeftoverFiles(const std::filesystem::path& beside, Console& console);

}  // namespace vxdaq
