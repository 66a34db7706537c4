// What a vxdaq user can do about an adaptor's message that speaks of another environment's
// commands: "Use DAQHWINFO(adaptorname)" becomes a hint to run `vxdaq hwinfo ADAPTOR`,
// PUTSAMPLE and PUTDATA become `vxdaq putsample` and `vxdaq generate`. The adaptors' texts stay
// as they are; a "%n" stored in one stands for a line end.
//
// Thread-safety: plain functions, except that the adaptor named for hints is one per process,
// set on the command-line thread before the command runs.
#pragma once

#include <string>
#include <vector>

namespace vxdaq {

// The hint lines for the message; adaptor is the command's adaptor ("" when none).
std::vector<std::string> hintsFor(const std::string& message, const std::string& adaptor);

// The message's lines, "%n" and line ends being where one ends.
std::vector<std::string> messageLines(const std::string& message);

// The adaptor the running command uses, for the hints of its errors.
void setHintAdaptor(const std::string& adaptor);
const std::string& hintAdaptor();

}  // namespace vxdaq
