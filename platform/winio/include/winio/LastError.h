// Why the last failing call of the port-access library on this thread failed, in words fit to
// show a user ("0x3bc is not a port of this machine"). The library's calls answer only a code
// or a flag; this is where the reason is kept. Empty before the first failure.
#pragma once

#include <string>

#include "winio/WinIo.h"

namespace winio {

WINIO_API std::string lastError();

}  // namespace winio
