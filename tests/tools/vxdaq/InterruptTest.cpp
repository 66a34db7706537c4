// Ctrl-C during a continuous acquisition, on a terminal: the progress line is shown there,
// and the file holds exactly the scans the last progress line counted, every one of them.
#include <gtest/gtest.h>

#include <signal.h>

#include <regex>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

TEST(InterruptTest, CtrlCLeavesAReadableFileWithWhatTheProgressCounted) {
    Workspace ws;
    ws.registerTestAdaptor();
    TerminalRun run({"acquire", "enginetest", "Dev1", "--channels", "0:1", "--rate", "10000",
                     "--continuous", "--out", ws.path("run.h5")},
                    ws.environment());
    ASSERT_TRUE(run.waitFor(" scans ", 20)) << run.output();
    run.signal(SIGINT);
    ASSERT_EQ(run.wait(20), 0) << run.output();

    // The last redraw of the progress line, then the summary.
    const std::string& out = run.output();
    const std::regex line(R"((\d+) scans  [0-9.]+ S/s  [0-9.]+ s  triggers 1  warnings 0)");
    std::string last;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it)
        last = (*it)[1];
    ASSERT_FALSE(last.empty()) << out;
    const std::size_t counted = std::stoull(last);
    EXPECT_NE(out.find(std::to_string(counted) + " scans of 2 channels written to " +
                       ws.path("run.h5") + " (interrupted)"),
              std::string::npos)
        << out;

    Hdf5Reader file(ws.path("run.h5"));
    ASSERT_EQ(file.scans(), counted);
    ASSERT_GT(counted, 0u);
    const auto data = file.data();
    for (std::size_t scan = 0; scan < counted; ++scan)
        ASSERT_EQ(data[scan * 2 + 1], static_cast<double>(scan) * 10 + 1) << scan;
    EXPECT_EQ(file.numbers("complete"), std::vector<double>{1});
}

TEST(InterruptTest, NoProgressLineWhenNotOnATerminal) {
    Workspace ws;
    ws.registerTestAdaptor();
    const RunResult r = ws.run({"acquire", "enginetest", "Dev1", "--channels", "0", "--rate",
                                "10000", "--samples", "2000", "--out", ws.path("run.csv")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace vxdaqtest
