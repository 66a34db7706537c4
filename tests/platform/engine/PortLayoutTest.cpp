// Which lines a digital I/O object may add, from the ports its device describes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "com/ComBstr.h"
#include "com/SafeArray.h"
#include "engine/EngineError.h"
#include "engine/PortLayout.h"

namespace {

using daqengine::EngineError;
using daqengine::PortLayout;
using daqengine::PropContainer;

// Stores a list the way a device describes itself, as a SAFEARRAY of doubles under a member name.
void put(PropContainer& info, const char16_t* name, const std::vector<double>& values) {
    CComVariant array;
    array.vt = VT_ARRAY | VT_R8;
    array.parray = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(values.size()));
    // An empty list still becomes an array of length zero, which PortLayout tells apart from a
    // member that was never set.
    if (!values.empty()) {
        void* data = nullptr;
        SafeArrayAccessData(array.parray, &data);
        std::copy(values.begin(), values.end(), static_cast<double*>(data));
        SafeArrayUnaccessData(array.parray);
    }
    CComBSTR member(name);
    ASSERT_EQ(info.put_MemberValue(member, &array), S_OK);
}

// The reason a line is refused, or nothing when it is taken.
std::optional<std::string> refusal(const PortLayout& layout, long port, long line, bool output) {
    // Turns the throwing check into a value, so that a table row can state either outcome.
    try {
        layout.checkLine(port, line, output);
        return std::nullopt;
    } catch (const EngineError& e) {
        return std::string(e.what());
    }
}

TEST(PortLayoutTest, LinesAreCheckedAgainstTheDescribedPorts) {
    auto info = PropContainer::create();
    put(*info, u"portids", {0, 1});
    put(*info, u"portlinemasks", {255, 15});
    put(*info, u"portdirections", {2, 0});
    const PortLayout layout(info.get());
    struct Case {
        long port, line;
        bool output;
        std::optional<std::string> refused;
    };
    const Case cases[] = {
        {0, 7, true, std::nullopt},
        {0, 0, false, std::nullopt},
        {1, 3, false, std::nullopt},
        {0, 8, true, "Port 0 has no line 8."},
        {1, 0, true, "Port 1 cannot be used for output."},
        {2, 0, false, "The device has no port 2."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(layout, c.port, c.line, c.output), c.refused)
            << "port " << c.port << " line " << c.line;
    }
}

TEST(PortLayoutTest, ADeviceThatDescribesNoPortsTakesAnyLineOfAWord) {
    // Without a port list the port number goes unchecked and the line must fit a 32-bit word, 0 to
    // 31.
    const PortLayout layout(PropContainer::create().get());
    EXPECT_EQ(refusal(layout, 5, 31, true), std::nullopt);
    EXPECT_EQ(refusal(layout, 5, 32, true), "Port 5 has no line 32.");
}

TEST(PortLayoutTest, ADeviceWhosePortListIsEmptyHasNoLines) {
    auto info = PropContainer::create();
    put(*info, u"portids", {});
    put(*info, u"portlinemasks", {});
    put(*info, u"portdirections", {});
    const PortLayout layout(info.get());
    for (const bool output : {true, false}) {
        EXPECT_EQ(refusal(layout, 0, 0, output), "The device has no digital ports.");
    }
}

}  // namespace
