// A continuous acquisition of 30 s at the simulated PCIe-6351's full single-channel rate keeps
// its resident memory flat: it streams to the file block by block.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "Hdf5Reader.h"
#include "Workspace.h"

namespace vxdaqtest {
namespace {

// VmRSS of a process in KiB, 0 once it has gone.
long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

TEST(FlatMemoryTest, ThirtySecondsOfContinuousAcquisitionKeepMemoryFlat) {
    Workspace ws;
    std::ofstream(ws.path("system.json"))
        << R"({"clock":{"mode":"realtime"},"devices":[{"name":"Dev1","productType":"PCIe-6351"}]})";
    ws.extra = {{"DAQMXSIM_SYSTEM", ws.path("system.json")}};
    ASSERT_EQ(ws.run({"register", ORVANDEL_MODULE}).exitCode, 0);

    const auto env = environmentWith(ws.environment());
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> argv{VXDAQ_PROGRAM,  "acquire", "nidaqmx",        "Dev1",
                                      "--channels",   "0",       "--rate",         "1250000",
                                      "--continuous", "--out",   ws.path("run.h5")};
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<std::string> e = env;
        for (auto& v : e) envp.push_back(v.data());
        envp.push_back(nullptr);
        execve(VXDAQ_PROGRAM, args.data(), envp.data());
        _exit(127);
    }
    long settled = 0, highest = 0;
    for (int second = 1; second <= 30; ++second) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long now = residentKiB(pid);
        ASSERT_GT(now, 0) << "vxdaq ended after " << second << " s";
        if (second == 5) settled = now;
        highest = std::max(highest, now);
    }
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 25 s more at 10 MB/s would be 250 MB if anything kept the samples.
    EXPECT_LT(highest - settled, 16 * 1024) << "settled " << settled << " KiB, highest " << highest;
    Hdf5Reader file(ws.path("run.h5"));
    EXPECT_GT(file.scans(), 1250000u * 20);
}

}  // namespace
}  // namespace vxdaqtest
