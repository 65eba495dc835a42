// The real program started on a damaged resource tree: it ends with code 1
// and says on standard error which start-up step failed, its code and the
// file or section at fault.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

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
    // The file up to the first line that starts with the marker, so the cut
    // stays at the same place however the sections before it grow.
    void CutBefore(const std::string& relative, const std::string& marker) {
        std::ifstream in(fs::canonical(File(relative)), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const size_t at = bytes.find("\n" + marker);
        ASSERT_NE(at, std::string::npos) << marker << " not in " << relative;
        CutShort(relative, at + 1);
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

TEST(NvrsimDamagedTree, SaysWhichStepFailedAndWhatIsAtFault) {
    const std::string program = ov_test::BesideThisTest("nvrsim");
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
        {"config-cut-short", [&](DamagedTree& t) { t.CutBefore(cfg, "[windowelementcolors]"); },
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
        ov_test::ProgramRunOptions options;
        options.captureStdout = false;
        options.env = {{"SDL_VIDEODRIVER", "dummy"}};
        options.limitMs = 60000;
        const ov_test::ProgramRun run = ov_test::RunProgram(program, tree.Bin().string(), options);
        ASSERT_TRUE(run.ended) << "still running after 60 s; said:\n" << run.output;
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        EXPECT_NE(run.output.find(std::string("InitGUI failed in ")), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    }
}

} // namespace
