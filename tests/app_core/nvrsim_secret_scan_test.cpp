// The administrator's password is not left in the clear in the running
// program's memory: after start-up (its hash made) a scan of every writable
// private mapping of the real program finds no copy of the configured text.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/xvfb_support.h"
#include "support/program_run.h"
#include "support/wait.h"
#include "tests/app_core/linked_tree.h"

namespace {

using nvrsim_test::DamagedTree;

// Mappings larger than this are reservations (the sanitizers' shadow), not
// memory the program wrote its data into.
constexpr size_t kLargestScanned = size_t{1} << 30;
constexpr size_t kChunk = size_t{1} << 20;

// Copies of needle in the process's writable private memory (heap, stacks,
// anonymous mappings and the program's own data).
int CopiesIn(pid_t pid, const std::string& needle) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
    if (!maps || mem < 0) {
        if (mem >= 0) close(mem);
        return -1;
    }
    int copies = 0;
    std::vector<char> buf(kChunk + needle.size());
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        if (sscanf(line.c_str(), "%lx-%lx %4s", &begin, &end, perms) != 3) continue;
        if (perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p') continue;
        if (end - begin > kLargestScanned) continue;
        // Chunks overlap by the needle's length, so no copy falls between two.
        for (unsigned long at = begin; at < end; at += kChunk) {
            const size_t want = std::min<size_t>(end - at, kChunk + needle.size());
            const ssize_t got = pread(mem, buf.data(), want, off_t(at));
            if (got <= 0) break;
            const auto last = buf.begin() + got;
            for (auto it = std::search(buf.begin(), last, needle.begin(), needle.end()); it != last;
                 it = std::search(it + 1, last, needle.begin(), needle.end())) {
                if (size_t(it - buf.begin()) < kChunk) ++copies;
            }
        }
    }
    close(mem);
    return copies;
}

TEST(NvrsimSecretScan, NoCopyOfTheAdministratorsPasswordAfterStartUp) {
    const std::string program = ov_test::BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    // A text found nowhere else, of the longest length the setting takes.
    const std::string password = "Qv7#Lz2!Tm9@Wx4";
    DamagedTree tree("secret-scan");
    const std::string cfg = "conf/1024x768.cfg";
    ASSERT_NO_FATAL_FAILURE(tree.ReplaceLine(
        cfg, "simulator", "default_admin_password=", "default_admin_password=" + password));
    // The quickest hash: the scan waits for it.
    ASSERT_NO_FATAL_FAILURE(
        tree.ReplaceLine(cfg, "simulator", "password_hash_opslimit=", "password_hash_opslimit=1"));
    ASSERT_NO_FATAL_FAILURE(tree.ReplaceLine(
        cfg, "simulator", "password_hash_memlimit=", "password_hash_memlimit=8192"));
    xvfb_test::Child app;
    ASSERT_TRUE(xvfb_test::Spawn(
        {"/bin/sh", "-c", "cd '" + tree.Bin().string() + "' && exec '" + program + "'"},
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}, &app, 1));
    std::string said;
    for (std::string l; (l = xvfb_test::ReadLine(app.out, 60000)) != "";) {
        said += l + "\n";
        if (l.find("InitGUI End!") != std::string::npos) break;
    }
    ASSERT_NE(said.find("InitGUI End!"), std::string::npos) << said;
    // The hash is made beside the start-up, after the first screen; until
    // then the setting's text waits in one place.
    int copies = -1;
    EXPECT_TRUE(ov_test::WaitUntil([&] {
        copies = CopiesIn(app.pid, password);
        return copies == 0;
    })) << copies
        << " copies of the password in the program's memory";
}

} // namespace
