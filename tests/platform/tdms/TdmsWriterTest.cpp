// The TDMS writer's file handling: each operation on a file that exists or not, files that are
// no TDMS file, and the segment layout a reader relies on (lead-in, offsets, append).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    // The segments of a file: each lead-in's next-segment offset must land on the next one.
    static int segments(const std::string& bytes) {
        size_t at = 0;
        int count = 0;
        while (at < bytes.size()) {
            EXPECT_EQ(bytes.compare(at, 4, "TDSm"), 0) << "at " << at;
            uint64_t next = 0;
            std::memcpy(&next, bytes.data() + at + 12, 8);
            at += 28 + next;
            ++count;
        }
        EXPECT_EQ(at, bytes.size());
        return count;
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

}  // namespace
