// The real program on a resource tree without the list box's check-mark
// bitmap: the toolkit's control-class step fails, and the program must end at
// once with code 1 instead of running without its controls, leaving nothing
// behind (the leak checker stays on).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/wait.h"
#include "tests/app_core/linked_tree.h"

namespace {

namespace fs = std::filesystem;

// A folder removed with everything in it when the test ends.
struct TempDir {
    fs::path path;
    TempDir() {
        char pattern[] = "/tmp/ov_nocheckmark_XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

// Runs program with dir as its working folder on the headless driver; its
// standard output and error go to the file log. The exit status as waitpid
// reports it; a program still running after 30 s is killed.
int RunIn(const std::string& program, const fs::path& dir, const fs::path& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(log.c_str(), "w", stdout)) _exit(125);
        dup2(fileno(stdout), 2);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ov_test::WaitForChildEnd(pid, std::chrono::seconds(30), &status);
    return status;
}

std::string ReadAll(const fs::path& file) {
    std::string text;
    if (FILE* f = fopen(file.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        fclose(f);
    }
    return text;
}

TEST(NvrsimNoCheckmark, EndsWithCodeOneBeforeTheLiveView) {
    const std::string program = ov_test::BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    const fs::path built = fs::path(program).parent_path().parent_path() / "guiRes";
    ASSERT_TRUE(fs::is_directory(built)) << built;

    // The program reads ../guiRes/zaduvRes/ from its own folder, so a copy
    // beside a bin/ holding the program is a tree of its own (the fonts stay
    // links).
    TempDir tmp;
    ASSERT_FALSE(tmp.path.empty());
    fs::copy(built, tmp.path / "guiRes",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::create_directory(tmp.path / "bin");
    size_t removed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tmp.path / "guiRes"))
        if (entry.path().stem() == "checkmark") removed += fs::remove(entry.path());
    ASSERT_EQ(removed, 1u);

    const fs::path log = tmp.path / "output.txt";
    const int status = RunIn(nvrsim_test::PlaceProgram(tmp.path / "bin"), tmp.path / "bin", log);
    const std::string output = ReadAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("InitGUI Start!"), std::string::npos) << output;
    EXPECT_EQ(output.find("InitGUI End!"), std::string::npos) << output;
    EXPECT_EQ(output.find("pal_get_logo_pool"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
}

} // namespace
