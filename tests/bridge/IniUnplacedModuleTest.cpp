// The device info's INI accessors when the loader cannot say which file holds the bridge's code:
// this program stands in for the loader's answer with an empty path, so no INI file can be
// located. Each accessor must refuse with the engine's error rather than read some other file
// (".ini" in the working folder) or fall back to a default without a word.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bridge/ThunkDeviceInfo.h"
#include "kit/EngineException.h"
#include "win32/Module.h"

// Replaces the stand-in's own definition for the whole program.
std::string win32::GetModuleFileName(win32::HMODULE) {
    return {};
}

namespace {

using daqkitthunk::ThunkDeviceInfo;

TEST(IniUnplacedModule, EveryAccessorAnswersThatTheEntryCannotBeFound) {
    ThunkDeviceInfo device{"Dev1", false};
    device.setName("Probe Board");
    std::vector<int> ints{7};
    std::vector<double> doubles{7.5};
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"hasIniSection", [&] { device.hasIniSection(); }},
        {"getIniBool", [&] { device.getIniBool("yes", false); }},
        {"getIniInt", [&] { device.getIniInt("hex", -1); }},
        {"getIniDouble", [&] { device.getIniDouble("pi", -1); }},
        {"getIniString", [&] { device.getIniString("text", "default"); }},
        {"getIniIntList", [&] { device.getIniIntList("list", ints); }},
        {"getIniDoubleList", [&] { device.getIniDoubleList("list", doubles); }},
    };
    for (const auto& [name, call] : calls) {
        try {
            call();
            ADD_FAILURE() << name << " answered without an INI file";
        } catch (const daqkit::EngineException& e) {
            EXPECT_EQ(e.getCode(), 1003) << name;
            EXPECT_EQ(e.getMessage(), "The requested INI entry could not be found.") << name;
            EXPECT_EQ(e.getId(), "daq:adaptorkitv3error") << name;
        }
    }
    EXPECT_EQ(ints, std::vector<int>{7}) << "a refused list is left as it was";
    EXPECT_EQ(doubles, std::vector<double>{7.5});
}

}  // namespace
