/*
 * Checks the texts given for error codes: a table of known codes, then Win32 errors against their
 * HRESULT forms, then codes without a text.
 */
#include "win32/SystemMessage.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

struct MessageCase {
    const char* name;
    DWORD code;
    std::u16string_view text;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemMessageText : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SystemMessageText, KnownCodeGivesTheSystemText) {
    EXPECT_EQ(FormatMessage(GetParam().code), GetParam().text);
}

// The last argument names each test after its case, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, SystemMessageText,
    ::testing::Values(
        MessageCase{"S_OK", 0x00000000, u"The operation completed successfully."},
        MessageCase{"E_FAIL", 0x80004005, u"Unspecified error"},
        MessageCase{"E_POINTER", 0x80004003, u"Invalid pointer"},
        MessageCase{"E_NOTIMPL", 0x80004001, u"Not implemented"},
        MessageCase{"E_NOINTERFACE", 0x80004002, u"No such interface supported"},
        MessageCase{"E_UNEXPECTED", 0x8000FFFF, u"Catastrophic failure"},
        MessageCase{"E_OUTOFMEMORY", 0x8007000E,
                    u"Not enough memory resources are available to complete this operation."},
        MessageCase{"E_INVALIDARG", 0x80070057, u"The parameter is incorrect."},
        MessageCase{"E_ACCESSDENIED", 0x80070005, u"Access is denied."},
        MessageCase{"CLASS_E_NOAGGREGATION", 0x80040110,
                    u"Class does not support aggregation (or class object is remote)"},
        MessageCase{"REGDB_E_CLASSNOTREG", 0x80040154, u"Class not registered"},
        MessageCase{"DISP_E_TYPEMISMATCH", 0x80020005, u"Type mismatch."},
        MessageCase{"Win32FileNotFound", 2, u"The system cannot find the file specified."}),
    [](const auto& test) { return test.param.name; });

TEST(SystemMessage, Win32ErrorAndItsHresultShareTheText) {
    for (const DWORD error : {2u, 5u, 87u, 126u, 1460u}) {
        // Without this check two missing texts would compare equal and the next line would pass.
        EXPECT_FALSE(FormatMessage(error).empty()) << error;
        // For error 5 this compares 0x80070005 with plain 5.
        EXPECT_EQ(FormatMessage(0x80070000 | error), FormatMessage(error)) << error;
    }
}

TEST(SystemMessage, UnknownCodesHaveNoText) {
    // Adaptor errors (interface facility), an unknown Win32 error, a code without failure bit.
    for (const DWORD code : {0x800403E9u, 0x800403EEu, 0x8007FFFFu, 0x0000FFFFu, 0x00040154u}) {
        // 0x00040154 is the known 0x80040154 without its top bit, so a lookup that ignored that
        // bit would wrongly find a text.
        EXPECT_EQ(FormatMessage(code), u"") << std::hex << code;
    }
}

}  // namespace
}  // namespace win32
