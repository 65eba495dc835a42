// The real program started on a damaged resource tree: it ends with code 1
// and says on standard error which start-up step failed, its code and the
// file or section at fault.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/wait.h"

namespace {

namespace fs = std::filesystem;

std::string BesideThisTest(const char* name) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + name;
}

// <dir>/bin beside <dir>/guiRes/zaduvRes, a tree of links to the build's
// resource tree that the damage then changes in place.
class DamagedTree {
  public:
    explicit DamagedTree(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("nvrsim-damaged-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "bin");
        const fs::path source = fs::canonical(OV_RES_ROOT);
        const fs::path root = dir_ / "guiRes" / "zaduvRes";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path to = root / entry.path().lexically_relative(source);
            if (entry.is_directory() && !entry.is_symlink())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
    }
    ~DamagedTree() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path File(const std::string& relative) const {
        return dir_ / "guiRes" / "zaduvRes" / relative;
    }
    fs::path Bin() const { return dir_ / "bin"; }

    // The file's first bytes only, as a copy of its own.
    void CutShort(const std::string& relative, size_t keep) {
        std::ifstream in(fs::canonical(File(relative)), std::ios::binary);
        std::string bytes(keep, '\0');
        in.read(bytes.data(), std::streamsize(keep));
        bytes.resize(size_t(in.gcount()));
        fs::remove(File(relative));
        std::ofstream(File(relative), std::ios::binary) << bytes;
    }
    void Remove(const std::string& relative) { fs::remove(File(relative)); }
    void DirectoryInstead(const std::string& relative) {
        Remove(relative);
        fs::create_directory(File(relative));
    }
    void PipeInstead(const std::string& relative) {
        Remove(relative);
        ASSERT_EQ(mkfifo(File(relative).c_str(), 0600), 0);
    }

  private:
    fs::path dir_;
};

struct Outcome {
    bool ended = false;
    int status = 0;
    std::string errors; // standard error
};

// Runs program headless in dir; killed once the time limit has passed.
Outcome RunIn(const std::string& program, const fs::path& dir, int limitMs) {
    Outcome run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        close(fds[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    char buf[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        run.errors.append(buf, size_t(n));
    }
    close(fds[0]);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    run.ended =
        ov_test::WaitForChildEnd(pid, std::max(left, std::chrono::milliseconds(0)), &run.status);
    return run;
}

TEST(NvrsimDamagedTree, SaysWhichStepFailedAndWhatIsAtFault) {
    const std::string program = BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    const std::string cfg = "conf/1024x768.cfg";
    const std::string arrows = "bmp/system/scroll_arrows.png";
    struct Case {
        const char* name;
        std::function<void(DamagedTree&)> damage;
        const char* said; // expected on standard error
    } const cases[] = {
        {"config-missing", [&](DamagedTree& t) { t.Remove(cfg); },
         "step \"configuration\" (code 3): file ../guiRes/zaduvRes/conf/1024x768.cfg: missing"},
        {"config-directory", [&](DamagedTree& t) { t.DirectoryInstead(cfg); },
         "(code 3): file ../guiRes/zaduvRes/conf/1024x768.cfg: a directory"},
        {"config-pipe", [&](DamagedTree& t) { t.PipeInstead(cfg); },
         "(code 3): file ../guiRes/zaduvRes/conf/1024x768.cfg: not a regular file"},
        {"config-cut-short", [&](DamagedTree& t) { t.CutShort(cfg, 3000); },
         "(code 7): section windowelementcolors: missing"},
        {"layout-cut-short", [&](DamagedTree& t) { t.CutShort(cfg, 60000); },
         "(code 10): section menuinfo: win_number does not match the window sections"},
        {"bitmap-cut-short", [&](DamagedTree& t) { t.CutShort(arrows, 100); },
         "(code 16): file ../guiRes/zaduvRes/bmp/system/scroll_arrows.png: cannot be decoded"},
        {"bitmap-missing", [&](DamagedTree& t) { t.Remove(arrows); },
         "(code 16): file ../guiRes/zaduvRes/bmp/system/scroll_arrows.png: missing"},
        {"cursor-missing", [&](DamagedTree& t) { t.Remove("cursor/arrow.cur"); },
         "step \"cursors\" (code 12): file ../guiRes/zaduvRes/cursor/arrow.cur: missing"},
        {"font-missing", [&](DamagedTree& t) { t.Remove("font/DejaVuSans.ttf"); },
         "step \"fonts\" (code 5): file ../guiRes/zaduvRes/font/DejaVuSans.ttf: no usable font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamagedTree tree(c.name);
        ASSERT_NO_FATAL_FAILURE(c.damage(tree));
        const Outcome run = RunIn(program, tree.Bin(), 60000);
        ASSERT_TRUE(run.ended) << "still running after 60 s; said:\n" << run.errors;
        ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.errors;
        EXPECT_NE(run.errors.find(std::string("InitGUI failed in ")), std::string::npos)
            << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    }
}

} // namespace
