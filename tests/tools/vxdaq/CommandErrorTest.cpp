// Command lines that cannot work: one line on standard error naming the problem, a non-zero
// exit code, and no file left behind.
#include <gtest/gtest.h>

#include "Workspace.h"

namespace vxdaqtest {
namespace {

// Runs the command-line tool as a child process and judges it by exit code, output text and the
// files it leaves. The first test feeds each row of a table of unworkable command lines through
// one shared workspace, turning the placeholder word for the output into a real path just before
// the run. Each run must end with the row's exit code, print exactly one prefixed error line that
// names the culprit, and leave the workspace empty. The second test asks a fixed list of
// subcommands for their help and checks the parts a user relies on.
struct BadCommand {
    std::vector<std::string> args;  // "OUT" stands for the output file's path
    // In these rows 2 goes with a command line refused for what it says, and 1 with a file that
    // turns out to be unusable: an adaptor library that does not exist, or a missing run.h5 given
    // to --from.
    int exitCode;
    // Searched as a plain substring anywhere in the error text, so a row can pin a whole phrase or
    // only the offending word.
    std::string named;  // what the error line must mention
};

// Some rows differ only in which check refuses them. A rate of -5 is refused under the option's
// name, while 1e9 is a valid positive number and is refused under the property name SampleRate.
// Generators are octal: 139 fails on its digit 9, and 17 is 1111 in binary, four bits where a
// constraint of 3 allows three. The value 16 needs a fifth bit, but port0/line0:3 has four lines,
// so 15 is the largest that fits. The row reading --from OUT relies on no earlier row having
// created run.h5.
const BadCommand kBadCommands[] = {
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--out", "OUT"},
     2,
     "--samples,--duration,--continuous"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--duration", "1", "--out", "OUT"},
     2,
     "--samples,--duration,--continuous"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "-5", "--samples", "10",
      "--out", "OUT"},
     2,
     "--rate"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "1e9", "--samples", "10",
      "--out", "OUT"},
     2,
     "SampleRate"},
    {{"acquire", "nosuch", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10", "--out",
      "OUT"},
     2,
     "nosuch"},
    {{"acquire", "enginetest", "Dev9", "--channels", "0", "--rate", "100", "--samples", "10",
      "--out", "OUT"},
     2,
     "Dev9"},
    {{"acquire", "enginetest", "Dev1", "--channels", "99", "--rate", "100", "--samples", "10",
      "--out", "OUT"},
     2,
     "--channels"},
    {{"acquire", "enginetest", "Dev1", "--channels", "3:1", "--rate", "100", "--samples", "10",
      "--out", "OUT"},
     2,
     "3:1"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--range", "10,-10", "--out", "OUT"},
     2,
     "--range"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--trigger", "analog:4:0.5", "--out", "OUT"},
     2,
     "channel 4"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--trigger", "sometimes", "--out", "OUT"},
     2,
     "sometimes"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--input-type", "Sideways", "--out", "OUT"},
     2,
     "--input-type"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--out", "OUT.txt"},
     2,
     ".txt"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--out", "OUT", "--plot-size", "20"},
     2,
     "--plot-size"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--out", "OUT", "--colour", "red"},
     2,
     "--colour"},
    // Numbers that are not finite, not whole where a count is asked, or outside their range
    // (stated in plain digits).
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--duration", "nan",
      "--out", "OUT"},
     2,
     "--duration: nan is not a finite number"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "inf", "--samples", "10",
      "--out", "OUT"},
     2,
     "--rate: inf is not a finite number"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "nan",
      "--out", "OUT"},
     2,
     "--samples: nan is not a finite number"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "2.5",
      "--out", "OUT"},
     2,
     "--samples: 2.5 is not a whole number from 1 to 9000000000000000"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--timeout", "-nan", "--out", "OUT"},
     2,
     "--timeout: -nan is not a finite number"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--trigger-repeat", "1e999", "--out", "OUT"},
     2,
     "--trigger-repeat: 1e999 is not a finite number"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "0", "--samples", "10", "--out",
      "OUT"},
     2,
     "--rate: 0 is not a number above 0"},
    {{"acquire", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--samples", "10",
      "--range", "-inf,inf", "--out", "OUT"},
     2,
     "--range"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "nan", "--wave", "dc",
      "--duration", "1"},
     2,
     "--rate: nan is not a finite number"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "dc",
      "--duration", "inf"},
     2,
     "--duration: inf is not a finite number"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "dc",
      "--duration", "1", "--repeat", "nan"},
     2,
     "--repeat: nan is not a finite number"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "dc",
      "--duration", "1", "--timeout", "nan"},
     2,
     "--timeout: nan is not a finite number"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "sine:nan",
      "--duration", "1"},
     2,
     "nan"},
    {{"putsample", "enginetest", "Dev1", "--channels", "0", "nan"},
     2,
     "nan is not a finite number"},
    // The command-line library spins forever on an empty word.
    {{"acquire", "enginetest", "Dev1", "", "--rate", "1"}, 2, "argument 4 is empty"},
    {{"hwinfo", ""}, 2, "argument 2 is empty"},
    {{""}, 2, "argument 1 is empty"},
    // Only a device hwinfo lists, by its whole name.
    {{"acquire", "enginetest", "D", "--channels", "0", "--rate", "100", "--samples", "10", "--out",
      "OUT"},
     2,
     "has no device 'D' (it lists Dev1, Dev2)"},
    {{"putsample", "enginetest", "Dev", "--channels", "0", "1"}, 2, "has no device 'Dev'"},
    {{"hwinfo", "enginetest", "Dev7"}, 2, "Dev7"},
    {{"hwinfo", "nosuch"}, 2, "nosuch"},
    {{"encode", "--constraint", "7", "--generators", "171,139"}, 2, "139"},
    {{"encode", "--constraint", "3", "--generators", "17"}, 2, "17"},
    {{"encode", "--constraint", "0", "--generators", "1"}, 2, "--constraint"},
    {{"register", "/nonexistent/adaptor.so"}, 1, "/nonexistent/adaptor.so"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100"}, 2, "--wave,--from"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "sine"},
     2,
     "--duration"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "saw",
      "--duration", "1"},
     2,
     "saw"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--from", "OUT.txt"},
     2,
     ".txt"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--from", "OUT"},
     1,
     "run.h5"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "1e9", "--wave", "dc",
      "--duration", "1"},
     2,
     "SampleRate"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "dc",
      "--duration", "1", "--out", "OUT"},
     2,
     "--record"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "dc",
      "--duration", "1", "--record", "0"},
     2,
     "--out"},
    {{"generate", "enginetest", "Dev1", "--channels", "0", "--rate", "100", "--wave", "dc",
      "--duration", "1", "--record", "0", "--out", "OUT.txt"},
     2,
     ".txt"},
    {{"putsample", "enginetest", "Dev1", "--channels", "0:1", "1"}, 2, "one per channel"},
    {{"dio", "enginetest", "Dev1", "toggle", "port0"}, 2, "toggle"},
    {{"dio", "enginetest", "Dev1", "write", "port0/line0:3"}, 2, "value"},
    {{"dio", "enginetest", "Dev1", "write", "port0/line0:3", "16"}, 2, "4 lines"},
    {{"dio", "enginetest", "Dev1", "write", "port1/line0", "1"}, 2, "output"},
    {{"dio", "enginetest", "Dev1", "read", "port0/line9"}, 2, "line 9"},
    {{"dio", "enginetest", "Dev1", "read", "port7"}, 2, "port 7"},
    {{"dio", "enginetest", "Dev1", "read"}, 2, "read needs the lines"},
    {{"dio", "enginetest", "Dev1", "write", "port0", "read", "port1"}, 2, "write port0 needs"},
    {{"dio", "enginetest", "Dev1", "write", "port0", "1", "read", "port0/pin2"}, 2, "pin2"},
    {{"dio", "enginetest", "Dev1", "write", "port0", "1", "frob"}, 2, "frob"},
    {{"frobnicate"}, 2, ""},
};

// The checks are EXPECT, not ASSERT, so one bad row does not hide the results of the rows after
// it.
TEST(CommandErrorTest, OneLineNamingTheProblemAndNoFile) {
    Workspace ws;
    // Done once for all rows. Whatever registering stores must not show up in entries(), because
    // the list is expected to be empty after the very first row.
    ws.registerTestAdaptor();
    // Nothing in the loop clears the workspace, so a file left by one row also fails the rows that
    // follow; look at the first failure reported.
    for (const BadCommand& c : kBadCommands) {
        std::vector<std::string> args;
        // Collects the words as the table has them, with OUT unexpanded, so that a failure message
        // can be matched to its row.
        std::string shown;
        for (const auto& a : c.args) {
            // Only the first three letters are replaced and the rest is kept: OUT becomes the path
            // of run.h5, and OUT.txt becomes that path followed by .txt, which gives the rows
            // about a wrong extension their file name. Any word starting with OUT is treated this
            // way, whichever option it follows.
            args.push_back(a.rfind("OUT", 0) == 0 ? ws.path("run.h5") + a.substr(3) : a);
            shown += a + " ";
        }
        const RunResult r = ws.run(args, 20);
        EXPECT_EQ(r.exitCode, c.exitCode) << shown << "\n" << r.err;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix; text printed before it fails the row.
        EXPECT_EQ(r.err.rfind("vxdaq: error: ", 0), 0u) << shown << "\n" << r.err;
        // Exactly one newline means that the message is ended properly and that no usage text or
        // second message follows it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << "\n" << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << "\n" << r.err;
        // Looks at the whole workspace rather than at run.h5 alone, so a leftover temporary file
        // under another name is caught too.
        EXPECT_TRUE(ws.entries().empty()) << shown;
    }
}

// No adaptor is registered here: help has to work before the user has set anything up.
TEST(CommandErrorTest, EveryCommandHasHelp) {
    Workspace ws;
    // The list is kept by hand, so a new subcommand is covered only once its name is added here.
    for (const char* command : {"register", "unregister", "hwinfo", "acquire", "generate",
                                "putsample", "dio", "encode"}) {
        const RunResult r = ws.run({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << command << "\n" << r.out;
        // If the heading is missing this is npos, and the search below, starting there, finds
        // nothing and fails as well; no separate check is needed.
        const auto example = r.out.find("Example:\n  ");
        // The search starts at the example, so a mention of the command earlier in the help, such
        // as in a usage line, does not count.
        EXPECT_NE(r.out.find("vxdaq " + std::string(command), example), std::string::npos)
            << command << "\n"
            << r.out;
        // Fixes the start of the exit code line up to the meaning of 2; the wording after that is
        // free to differ between commands.
        EXPECT_NE(r.out.find("Exit codes: 0 done; 2 "), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace vxdaqtest
