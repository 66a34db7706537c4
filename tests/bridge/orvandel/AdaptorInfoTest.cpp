/*
 * Reads what the engine reports about the nidaqmx adaptor and compares it with the devices of the
 * default simulated system. The info helper gathers the members into a map for lookup by name; the
 * order test walks the engine's list directly, because a map would sort it. The ids, names and
 * constructor rows run in parallel, so one index means the same device in all three.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "OrvandelTestSupport.h"
#include "engine/DaqObject.h"

namespace {

using daqengine::Value;

class AdaptorInfoTest : public orvandeltest::OrvandelTest {
  protected:
    static std::map<std::string, Value> info() {
        std::map<std::string, Value> members;
        // Should a name occur twice, the later value wins here; the order test would show the
        // duplicate.
        for (auto& [name, value] : daqengine::adaptorInfo("nidaqmx")) members[name] = value;
        return members;
    }
};

TEST_F(AdaptorInfoTest, NamesTheAdaptorAndItsModule) {
    const auto members = info();
    EXPECT_EQ(members.at("adaptorname").text(), "nidaqmx");
    // Both sides are made canonical so that a symbolic link or a relative part in either path
    // makes no difference.
    EXPECT_EQ(std::filesystem::canonical(members.at("adaptordllname").text()),
              std::filesystem::canonical(orvandeltest::modulePath()));
}

// The default simulated system: the CompactDAQ chassis and its module are left out, the unknown
// PCI-6999 is listed with no constructors.
TEST_F(AdaptorInfoTest, ListsEveryUsableDeviceWithItsConstructors) {
    struct Row {
        std::string id, name, ai, ao, dio;
    };
    const Row rows[] = {
        {"Dev1", "PCIe-6351", "analoginput('nidaqmx','Dev1')", "analogoutput('nidaqmx','Dev1')",
         "digitalio('nidaqmx','Dev1')"},
        {"Dev2", "PCI-6221", "analoginput('nidaqmx','Dev2')", "analogoutput('nidaqmx','Dev2')",
         "digitalio('nidaqmx','Dev2')"},
        {"Dev3", "USB-6008", "analoginput('nidaqmx','Dev3')", "analogoutput('nidaqmx','Dev3')",
         "digitalio('nidaqmx','Dev3')"},
        {"Dev4", "PXI-4472", "analoginput('nidaqmx','Dev4')", "", ""},
        {"Dev5", "PCI-6999", "", "", ""},
    };
    const std::size_t n = std::size(rows);
    const auto members = info();
    const Value& ids = members.at("installedboardids");
    const Value& names = members.at("boardnames");
    const Value& constructors = members.at("objectconstructorname");
    // These sizes are asserted, not just expected, because the loop indexes the lists up to them.
    ASSERT_EQ(ids.texts().size(), n);
    ASSERT_EQ(names.texts().size(), n);
    ASSERT_EQ(constructors.rows(), n);
    ASSERT_EQ(constructors.cols(), 3u);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(ids.texts()[i], rows[i].id);
        EXPECT_EQ(names.texts()[i], rows[i].name);
        EXPECT_EQ(constructors.texts()[i], rows[i].ai);
        // The constructors are stored column by column: all analog inputs, then all outputs, then
        // all digital I/O. With n = 5, Dev2 (i = 1) has its three entries at 1, 6 and 11.
        EXPECT_EQ(constructors.texts()[i + n], rows[i].ao);
        EXPECT_EQ(constructors.texts()[i + 2 * n], rows[i].dio);
    }
}

TEST_F(AdaptorInfoTest, PublishesTheMembersInOrder) {
    std::vector<std::string> order;
    for (auto& [name, value] : daqengine::adaptorInfo("nidaqmx")) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"adaptorname", "adaptordllname", "installedboardids",
                                               "boardnames", "objectconstructorname"}));
}

}  // namespace
