// The TDMS writer's file handling: each operation on a file that exists or not, files that are
// no TDMS file, and the segment layout a reader relies on (lead-in, offsets, append, segments
// of raw data only, the index file).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tdms/TdmsWriter.h"

namespace {

namespace fs = std::filesystem;
using tdms::Operation;
using tdms::TdmsError;
using tdms::TdmsLayout;
using tdms::TdmsWriter;
using Kind = TdmsError::Kind;

class TdmsWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tdms-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static TdmsLayout layout() {
        TdmsLayout l;
        l.group = "g";
        l.channels = {{"a", {{"unit_string", std::string("V")}}}, {"b", {}}};
        return l;
    }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // A segment's lead-in: its tag, table of contents, and the sizes after it.
    struct LeadIn {
        std::string tag;
        uint32_t toc = 0;
        uint64_t next = 0, meta = 0;
    };
    // The lead-ins of a file; in a data file each next-segment offset lands on the next one,
    // in an index file the metadata does ("TDSh", no data).
    static std::vector<LeadIn> leadIns(const std::string& bytes, bool index = false) {
        std::vector<LeadIn> found;
        size_t at = 0;
        while (at + 28 <= bytes.size()) {
            LeadIn l{bytes.substr(at, 4)};
            std::memcpy(&l.toc, bytes.data() + at + 4, 4);
            std::memcpy(&l.next, bytes.data() + at + 12, 8);
            std::memcpy(&l.meta, bytes.data() + at + 20, 8);
            EXPECT_EQ(l.tag, index ? "TDSh" : "TDSm") << "at " << at;
            at += 28 + (index ? l.meta : l.next);
            found.push_back(l);
        }
        EXPECT_EQ(at, bytes.size());
        return found;
    }
    static int segments(const std::string& bytes) {
        return static_cast<int>(leadIns(bytes).size());
    }

    fs::path dir_;
};

TEST_F(TdmsWriterTest, OperationsOnFilesThatExistOrNot) {
    const std::string file = path("run.tdms");
    struct Case {
        Operation operation;
        bool exists;
        std::optional<Kind> refused;
        int segmentsAfter;  // header plus one data segment, after any kept before
    } cases[] = {
        {Operation::Open, false, Kind::NotFound, 0},
        {Operation::Create, false, std::nullopt, 2},
        {Operation::Create, true, Kind::Exists, 2},
        {Operation::OpenOrCreate, true, std::nullopt, 4},
        {Operation::Open, true, std::nullopt, 6},
        {Operation::CreateOrReplace, true, std::nullopt, 2},
    };
    const double scan[] = {1.0, 2.0};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation));
        ASSERT_EQ(fs::exists(file), c.exists);
        const std::string before = c.exists ? contents(file) : "";
        if (c.refused) {
            try {
                TdmsWriter w(file, c.operation, layout());
                ADD_FAILURE() << "not refused";
            } catch (const TdmsError& e) {
                EXPECT_EQ(e.kind(), *c.refused);
                EXPECT_EQ(e.path(), file);
            }
            EXPECT_EQ(c.exists ? contents(file) : "", before);  // nothing touched
            continue;
        }
        TdmsWriter w(file, c.operation, layout());
        w.append(scan, 1);
        EXPECT_EQ(segments(contents(file)), c.segmentsAfter);
    }
}

TEST_F(TdmsWriterTest, RefusesWhatIsNoTdmsFileAndKeepsIt) {
    const std::string text = path("notes.tdms");
    write(text, "these are notes, not samples");
    try {
        TdmsWriter w(text, Operation::OpenOrCreate, layout());
        ADD_FAILURE() << "appended to a text file";
    } catch (const TdmsError& e) {
        EXPECT_EQ(e.kind(), Kind::NotTdms);
    }
    EXPECT_EQ(contents(text), "these are notes, not samples");
    for (const char* bad : {"", "missing/x.tdms"}) {
        SCOPED_TRACE(bad);
        const std::string where = *bad ? path(bad) : std::string();
        try {
            TdmsWriter w(where, Operation::CreateOrReplace, layout());
            ADD_FAILURE() << "opened";
        } catch (const TdmsError& e) {
            EXPECT_EQ(e.kind(), Kind::PathInvalid);
        }
    }
    try {
        TdmsWriter w(dir_.string(), Operation::CreateOrReplace, layout());
        ADD_FAILURE() << "opened a folder";
    } catch (const TdmsError& e) {
        EXPECT_EQ(e.kind(), Kind::PathInvalid);
    }
}

// Raw data: two channels of int16 codes interleaved, the scans in the segment as given.
TEST_F(TdmsWriterTest, RawSegmentsHoldTheScansAsGiven) {
    const std::string file = path("raw.tdms");
    TdmsLayout l = layout();
    l.sample = TdmsLayout::Sample::RawInt16;
    TdmsWriter w(file, Operation::CreateOrReplace, l);
    const int16_t scans[] = {-3, 7, 32767, -32768, 0, 1};
    w.append(scans, 3);
    w.addGroupProperties({{"complete", int32_t{1}}});
    EXPECT_EQ(w.scansWritten(), 3u);
    const std::string bytes = contents(file);
    EXPECT_EQ(segments(bytes), 3);
    const std::string data(reinterpret_cast<const char*>(scans), sizeof scans);
    EXPECT_NE(bytes.find(data), std::string::npos);
}

// Blocks of as many scans as the one before reuse its metadata: raw data only. The index holds
// every segment's lead-in and metadata, without the data.
TEST_F(TdmsWriterTest, EqualBlocksAreRawDataOnlyAndTheIndexFollowsTheFile) {
    const std::string file = path("run.tdms");
    TdmsWriter w(file, Operation::CreateOrReplace, layout());
    const std::vector<double> scans(2 * 10, 1.5);
    for (uint64_t count : {10, 10, 10, 4, 4}) w.append(scans.data(), count);
    const auto data = leadIns(contents(file));
    ASSERT_EQ(data.size(), 6u);
    const uint32_t metaData = 1u << 1;
    const bool metadata[] = {true, true, false, false, true, false};
    for (size_t i = 0; i < data.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((data[i].toc & metaData) != 0, metadata[i]);
        if (!metadata[i]) {
            EXPECT_EQ(data[i].meta, 0u);
        }
    }
    EXPECT_EQ(data[2].next, 10u * 2 * 8);
    const auto index = leadIns(contents(tdms::tdmsIndexPath(file)), true);
    ASSERT_EQ(index.size(), data.size());
    for (size_t i = 0; i < index.size(); ++i) {
        EXPECT_EQ(index[i].toc, data[i].toc);
        EXPECT_EQ(index[i].next, data[i].next);
        EXPECT_EQ(index[i].meta, data[i].meta);
    }
}

// Appending to a file whose index is gone, or stale, makes the index anew from the file.
TEST_F(TdmsWriterTest, AppendingMakesTheIndexAnewFromTheFile) {
    const std::string file = path("run.tdms");
    const std::vector<double> scans(2 * 3, 0.5);
    {
        TdmsWriter w(file, Operation::Create, layout());
        w.append(scans.data(), 3);
        w.append(scans.data(), 3);
    }
    write(tdms::tdmsIndexPath(file), "stale");
    {
        TdmsWriter w(file, Operation::Open, layout());
        w.append(scans.data(), 3);
    }
    const auto data = leadIns(contents(file));
    const auto index = leadIns(contents(tdms::tdmsIndexPath(file)), true);
    ASSERT_EQ(data.size(), 5u);
    ASSERT_EQ(index.size(), data.size());
    for (size_t i = 0; i < index.size(); ++i) EXPECT_EQ(index[i].next, data[i].next) << i;
    // The appended run's first block writes its metadata again: the segment before is the header.
    EXPECT_NE(data[4].meta, 0u);
}

}  // namespace
