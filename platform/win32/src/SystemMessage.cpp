/*
 * Turns an error code into its English text by looking it up in two fixed tables, one for plain
 * Win32 codes and one for COM result codes. FormatMessage picks the table from the upper half of
 * the code and the search runs through it in order. A code that is not listed gives an empty
 * string, so callers can tell it from a known one.
 */
#include "win32/SystemMessage.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace win32 {

namespace {

struct Message {
    DWORD id;
    std::u16string_view text;
};

// Ids here must fit in 16 bits, because FormatMessage looks up nothing larger in this table.
constexpr std::array win32Errors{
    Message{0, u"The operation completed successfully."},
    Message{1, u"Incorrect function."},
    Message{2, u"The system cannot find the file specified."},
    Message{3, u"The system cannot find the path specified."},
    Message{5, u"Access is denied."},
    Message{6, u"The handle is invalid."},
    Message{8, u"Not enough memory resources are available to process this command."},
    Message{14, u"Not enough memory resources are available to complete this operation."},
    Message{31, u"A device attached to the system is not functioning."},
    Message{87, u"The parameter is incorrect."},
    Message{122, u"The data area passed to a system call is too small."},
    Message{126, u"The specified module could not be found."},
    Message{127, u"The specified procedure could not be found."},
    Message{170, u"The requested resource is in use."},
    Message{1460, u"This operation returned because the timeout period expired."},
};

// Ids are whole 32-bit codes. One that starts with 0x8007 would not be found here, as
// FormatMessage sends those to win32Errors.
constexpr std::array comErrors{
    Message{0x8000000A, u"The data necessary to complete this operation is not yet available."},
    Message{0x8000FFFF, u"Catastrophic failure"},
    Message{0x80004001, u"Not implemented"},
    Message{0x80004002, u"No such interface supported"},
    Message{0x80004003, u"Invalid pointer"},
    Message{0x80004004, u"Operation aborted"},
    Message{0x80004005, u"Unspecified error"},
    Message{0x80020003, u"Member not found."},
    Message{0x80020004, u"Parameter not found."},
    Message{0x80020005, u"Type mismatch."},
    Message{0x80020006, u"Unknown name."},
    Message{0x80020008, u"Bad variable type."},
    Message{0x8002000A, u"Out of present range."},
    Message{0x8002000B, u"Invalid index."},
    Message{0x8002000D, u"Memory is locked."},
    Message{0x8002801D, u"Library not registered."},
    Message{0x80040110, u"Class does not support aggregation (or class object is remote)"},
    Message{0x80040111, u"ClassFactory cannot supply requested class"},
    Message{0x80040150, u"Could not read key from registry"},
    Message{0x80040151, u"Could not write key to registry"},
    Message{0x80040154, u"Class not registered"},
    Message{0x800401F0, u"CoInitialize has not been called."},
    Message{0x800401F3, u"Invalid class string"},
    Message{0x800401F8, u"DLL for class not found"},
    Message{0x800401F9, u"Error in the DLL"},
};

constexpr DWORD win32Facility = 0x80070000;  // failure severity, FACILITY_WIN32

// The table size is a template parameter because the two tables differ in length. The text is
// copied into a string the caller owns.
template <std::size_t N>
std::u16string find(const std::array<Message, N>& messages, DWORD id) {
    const auto found = std::find_if(messages.begin(), messages.end(),
                                    [id](const Message& message) { return message.id == id; });
    return found == messages.end() ? std::u16string() : std::u16string(found->text);
}

}  // namespace

std::u16string FormatMessage(DWORD messageId) {
    if (messageId <= 0xFFFF) {
        return find(win32Errors, messageId);
    }
    // A Win32 error wrapped as a COM result shares the plain code's text: 0x80070005 has the upper
    // half 0x8007, its lower half is 5, and the answer is "Access is denied."
    if ((messageId & 0xFFFF0000) == win32Facility) {
        return find(win32Errors, messageId & 0xFFFF);
    }
    // Searched with the code unchanged: 0x80040154 is neither small nor in the Win32 facility, and
    // gives "Class not registered".
    return find(comErrors, messageId);
}

}  // namespace win32
