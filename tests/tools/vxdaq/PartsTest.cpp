// The min/max summary the plot is drawn from, aligned tables, and files that only get their
// name when complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "Workspace.h"
#include "vxdaq/ErrorHints.h"
#include "vxdaq/MinMaxDecimator.h"
#include "vxdaq/PendingFile.h"
#include "vxdaq/TextTable.h"

namespace vxdaq {
namespace {

// Two channels: a sawtooth with single-scan spikes, and its negation.
std::vector<double> signal(std::size_t scans) {
    std::vector<double> data;
    for (std::size_t s = 0; s < scans; ++s) {
        // The sawtooth climbs from 0 to 96/97 and starts again every 97 scans.
        double v = static_cast<double>(s % 97) / 97.0;
        // Spikes fall on scans 500, 1513, 2526 and so on, with heights 550, 1563, 2576. As no two
        // are alike, a spike that is lost or put in the wrong bin changes an extreme.
        if (s % 1013 == 500) v = 50.0 + static_cast<double>(s);
        // Samples are interleaved by scan: channel 0 first, then its negation as channel 1, so a
        // high of one channel is a low of the other.
        data.push_back(v);
        data.push_back(-v);
    }
    return data;
}

TEST(MinMaxDecimatorTest, EveryBinHoldsTheExtremesOfItsScans) {
    constexpr std::size_t bins = 16;
    // The counts sit around the number of bins: 1, 15, 16, 17 and 53 scans, then 100000. With 17
    // scans one scan per bin no longer fits, so bins have to widen.
    for (std::size_t scans :
         {std::size_t{1}, bins - 1, bins, bins + 1, 3 * bins + 5, std::size_t{100000}}) {
        const auto data = signal(scans);
        MinMaxDecimator summary(2, bins);
        // Blocks of odd sizes, as the acquisition hands them over.
        for (std::size_t at = 0; at < scans;) {
            // Block sizes run from 7 to 11 depending on the position: 7 scans at 0, 9 at 7, 8 at
            // 16. Block edges thus drift against bin edges, and the last block is cut to what
            // remains.
            const std::size_t n = std::min<std::size_t>(scans - at, 7 + at % 5);
            summary.add(data.data() + at * 2, n);
            at += n;
        }
        ASSERT_EQ(summary.scans(), scans);
        const std::uint64_t width = summary.binWidth();
        // The summary picks its own bin width, and the test only asks that the count is the scans
        // divided by it, rounded up: 17 scans at width 2 would be 9 bins.
        EXPECT_EQ(summary.binCount(), (scans + width - 1) / width) << scans;
        EXPECT_LE(summary.binCount(), bins);
        for (std::size_t bin = 0; bin < summary.binCount(); ++bin) {
            const auto first = data.begin() + static_cast<long>(bin * width * 2);
            // The last bin may be partly filled, so its end is clipped to the scans that exist.
            const auto last =
                data.begin() + static_cast<long>(std::min(scans, (bin + 1) * width) * 2);
            for (std::size_t c = 0; c < 2; ++c) {
                double low = INFINITY, high = -INFINITY;
                for (auto it = first + static_cast<long>(c); it < last; it += 2) {
                    low = std::min(low, *it);
                    high = std::max(high, *it);
                }
                // Exact equality holds because an extreme is one of the samples, not a computed
                // value.
                ASSERT_EQ(summary.low(bin, c), low) << scans << " bin " << bin;
                ASSERT_EQ(summary.high(bin, c), high) << scans << " bin " << bin;
            }
        }
    }
}

TEST(TextTableTest, ColumnsAlignWithoutTrailingBlanks) {
    TextTable table({"DEVICE", "PRODUCT", "SUBSYSTEMS"});
    table.addRow({"Dev1", "PCIe-6351", "analoginput"});
    // A row may have fewer cells than there are headings. Its line then ends after the last cell
    // instead of being padded to the third column.
    table.addRow({"cDAQ1Mod1", "NI 9215"});
    EXPECT_EQ(table.render(),
              "DEVICE     PRODUCT    SUBSYSTEMS\n"
              "Dev1       PCIe-6351  analoginput\n"
              "cDAQ1Mod1  NI 9215\n");
}

TEST(PendingFileTest, TheFinalNameChangesOnlyOnCommit) {
    vxdaqtest::Workspace ws;
    const auto target = ws.file("out.h5");
    std::ofstream(target) << "old";
    {
        // Leaving this scope without commit() stands for a run that fails: the temporary file goes
        // away and the old contents stay.
        PendingFile file(target);
        std::ofstream(file.temporaryPath()) << "new";
        // While pending, the old file and the temporary one exist side by side in the folder.
        EXPECT_EQ(ws.entries().size(), 2u);
    }
    EXPECT_EQ(ws.entries(), std::vector<std::string>{"out.h5"});
    std::string text;
    std::ifstream(target) >> text;
    EXPECT_EQ(text, "old");
    {
        PendingFile file(target);
        std::ofstream(file.temporaryPath()) << "new";
        // The commit puts the new contents under the final name and leaves no temporary behind, as
        // the folder listing below confirms.
        file.commit();
    }
    std::ifstream(target) >> text;
    EXPECT_EQ(text, "new");
    EXPECT_EQ(ws.entries(), std::vector<std::string>{"out.h5"});
}

TEST(PendingFileTest, AFailedCommitKeepsTheDataAndSaysWhere) {
    vxdaqtest::Workspace ws;
    // A folder that is not empty under the final name makes the rename fail, while the temporary
    // file can still be created and written.
    std::filesystem::create_directories(ws.file("out.h5") / "inside");
    std::filesystem::path kept;
    {
        PendingFile file(ws.file("out.h5"));
        // The path is copied out because it is needed after the object is gone.
        kept = file.temporaryPath();
        std::ofstream(kept) << "scans";
        try {
            file.commit();
            ADD_FAILURE() << "renamed onto a folder";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("the data are kept in " + kept.string()),
                      std::string::npos)
                << e.what();
        }
    }
    std::string text;
    // Read after the destructor has run: unlike a file that was not committed, one whose commit
    // failed is kept, since it holds the user's only copy of the scans.
    std::ifstream(kept) >> text;
    EXPECT_EQ(text, "scans");
}

TEST(PendingFileTest, ACreationThatFailsSaysWhy) {
    vxdaqtest::Workspace ws;
    try {
        // The constructor itself throws, so an output path that cannot work is found before any
        // data exist. The message names the final path the user gave, not the temporary one.
        PendingFile file(ws.file("nosuch") / "out.h5");
        ADD_FAILURE() << "created in a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot create " +
                                             (ws.file("nosuch") / "out.h5").string() +
                                             ": No such file or directory");
    }
}

TEST(ErrorHintsTest, OtherEnvironmentsCommandsGetTheirVxdaqCounterparts) {
    struct Case {
        const char* message;
        std::vector<std::string> hints;
    };
    // A hint is given for each foreign command found in the message, with the adaptor name passed
    // to hintsFor put into it. PUTDATA alone brings the hint that covers START too, and a message
    // without such commands gives an empty list.
    const Case cases[] = {
        {"The specified device ID is invalid. Use DAQHWINFO(adaptorname) to determine valid "
         "device IDs.",
         {"DAQHWINFO(adaptorname) is `vxdaq hwinfo nidaqmx` here: it lists the valid device IDs"}},
        {"This hardware does not support PUTSAMPLE. Use PUTDATA instead.",
         {"PUTSAMPLE is `vxdaq putsample` here: one value per channel at once",
          "PUTDATA and START are `vxdaq generate` here: data queued and played"}},
        {"Unspecified error", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hintsFor(c.message, "nidaqmx"), c.hints) << c.message;
}

TEST(ErrorHintsTest, AStoredLineEndEndsALine) {
    EXPECT_EQ(messageLines("first%nsecond"), (std::vector<std::string>{"first", "second"}));
    // A line end at the very end of the message does not add an empty last line.
    EXPECT_EQ(messageLines("one\r\ntwo%n"), (std::vector<std::string>{"one", "two"}));
    // The two characters %n are taken as a line end wherever they stand, even inside "100%no".
    EXPECT_EQ(messageLines("100%no"), (std::vector<std::string>{"100", "o"}));
    EXPECT_EQ(messageLines("plain"), std::vector<std::string>{"plain"});
}

}  // namespace
}  // namespace vxdaq
