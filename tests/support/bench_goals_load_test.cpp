// tools/bench_goals.sh judges the speed goals only on a quiet machine: with
// the load average above half the processors it prints the load and refuses
// at once, exit 2, before it builds or runs anything.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

const std::string kRoot = std::string(OV_TEST_DATA_DIR) + "/../..";

class BenchGoalsLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/bench_goals_load_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        unlink((dir_ + "/loadavg").c_str());
        rmdir(dir_.c_str());
    }
    // Runs the goal run over a machine whose one-minute load is load; its
    // exit status and what it printed. The build folder it is given is a
    // file: a run that went past its first look at the load fails there at
    // once, building nothing.
    int Run(double load, std::string* printed) {
        const std::string loadavg = dir_ + "/loadavg";
        std::ofstream(loadavg) << load << " 0.00 0.00 1/100 1\n";
        const std::string command =
            "GOAL_LOADAVG=" + loadavg + " " + kRoot + "/tools/bench_goals.sh " + loadavg + " 2>&1";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return -1;
        char buffer[512];
        printed->clear();
        while (fgets(buffer, sizeof buffer, out))
            *printed += buffer;
        const int status = pclose(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dir_;
};

TEST_F(BenchGoalsLoadTest, ABusyMachineIsRefusedBeforeAnythingRuns) {
    const unsigned cores = std::thread::hardware_concurrency();
    ASSERT_GT(cores, 0u);
    for (const double load : {cores / 2.0 + 0.01, double(cores), 4.0 * cores}) {
        SCOPED_TRACE(load);
        std::string printed;
        EXPECT_EQ(Run(load, &printed), 2) << printed;
        EXPECT_NE(printed.find("load average at the start"), std::string::npos) << printed;
        EXPECT_NE(printed.find("machine busy"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("met"), std::string::npos) << printed;
    }
}

} // namespace
