// The real program started on a damaged resource tree: it ends with code 1
// and says on standard error which start-up step failed, its code and the
// file or section at fault.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/app_core/linked_tree.h"
#include "host/xvfb_support.h"
#include "support/program_run.h"

namespace {

using nvrsim_test::DamagedTree;

// Walks a table of cases: each builds its own tree, damages one thing in it, runs the program
// there and compares how it ended and what it said with the case's expected text. An ASSERT that
// fails leaves the whole test, so the cases after it are not run, while a failed EXPECT lets the
// remaining cases go on.
TEST(NvrsimDamagedTree, SaysWhichStepFailedAndWhatIsAtFault) {
    const std::string program = ov_test::BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    const std::string cfg = "conf/1024x768.cfg";
    // Named once because two cases damage this picture in different ways and must be told apart by
    // the reason given: cut short it cannot be decoded, removed it is missing.
    const std::string arrows = "bmp/system/scroll_arrows.png";
    struct Case {
        // Serves twice: as the trace label in a failure and as the name handed to the case's tree.
        const char* name;
        std::function<void(DamagedTree&)> damage;
        // Matched as a substring, so a case may give only the part it can be sure of. The layout
        // cut at 60000 stops after "section ", leaving open which section is named.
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
        // The first window the cut left out is named with its file.
        {"layout-cut-short", [&](DamagedTree& t) { t.CutShort(cfg, 60000); },
         "(code 10): file ../guiRes/zaduvRes/conf/1024x768.cfg: section "},
        {"layout-without-a-page", [&](DamagedTree& t) { t.RemoveSection(cfg, "netda"); },
         "(code 10): file ../guiRes/zaduvRes/conf/1024x768.cfg: section netda: missing"},
        {"bitmap-cut-short", [&](DamagedTree& t) { t.CutShort(arrows, 100); },
         "(code 16): file ../guiRes/zaduvRes/bmp/system/scroll_arrows.png: cannot be decoded"},
        {"bitmap-missing", [&](DamagedTree& t) { t.Remove(arrows); },
         "(code 16): file ../guiRes/zaduvRes/bmp/system/scroll_arrows.png: missing"},
        {"cursor-missing", [&](DamagedTree& t) { t.Remove("cursor/arrow.cur"); },
         "step \"cursors\" (code 12): file ../guiRes/zaduvRes/cursor/arrow.cur: missing"},
        {"font-missing", [&](DamagedTree& t) { t.Remove("font/DejaVuSans.ttf"); },
         "step \"fonts\" (code 5): file ../guiRes/zaduvRes/font/DejaVuSans.ttf: no usable font"},
        {"background-missing", [&](DamagedTree& t) { t.Remove("bmp/startmenu/video.png"); },
         "step \"live view pictures\" (code 18): file "
         "../guiRes/zaduvRes/bmp/startmenu/video.png: missing"},
        // Decoded at its first use: what the failed decode allocated goes too.
        {"background-cut-short",
         [&](DamagedTree& t) { t.CutShort("bmp/startmenu/video.png", 1000); },
         "step \"live view pictures\" (code 18): file "
         "../guiRes/zaduvRes/bmp/startmenu/video.png: cannot be decoded"},
        {"background-directory",
         [&](DamagedTree& t) { t.DirectoryInstead("bmp/startmenu/video.png"); },
         "(code 18): file ../guiRes/zaduvRes/bmp/startmenu/video.png: a directory"},
        {"layout-huge-width",
         [&](DamagedTree& t) {
             // The largest 32-bit signed value still reads as a whole number, so this case reaches
             // the range check; 12abc in the next case is refused earlier, as no number at all.
             t.ReplaceLine(cfg, "login", "username_w=", "username_w=2147483647");
         },
         "(code 10): file ../guiRes/zaduvRes/conf/1024x768.cfg: section login: username_w "
         "2147483647 lies outside"},
        {"layout-not-a-number",
         [&](DamagedTree& t) { t.ReplaceLine(cfg, "login", "username_x=", "username_x=12abc"); },
         "(code 10): file ../guiRes/zaduvRes/conf/1024x768.cfg: section login: username_x "
         "12abc is not a whole number"},
        {"layout-huge-count",
         [&](DamagedTree& t) {
             t.ReplaceLine(cfg, "login", "controlnumber=", "controlnumber=2147483647");
         },
         "(code 10): file ../guiRes/zaduvRes/conf/1024x768.cfg: section login: controlnumber "
         "2147483647 is not a count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so that one case's damage cannot hide or cause the failure
        // expected of the next.
        DamagedTree tree(c.name);
        // A fatal failure inside a helper returns only from that helper; without this wrapper the
        // program would be run on a tree that was not damaged as intended.
        ASSERT_NO_FATAL_FAILURE(c.damage(tree));
        ov_test::ProgramRunOptions options;
        options.captureStdout = false;
        // A leak on the way out ends the run with an abort instead of 1.
        options.env = {{"SDL_VIDEODRIVER", "dummy"},
                       {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1"}};
        options.limitMs = 60000;
        // Starts the tree's own program, not the one looked up above: resources are found at
        // ../guiRes from the program's folder, so only this one meets the damage.
        const ov_test::ProgramRun run =
            ov_test::RunProgram(tree.Program(), tree.Bin().string(), options);
        ASSERT_TRUE(run.ended) << "still running after 60 s; said:\n" << run.output;
        // The exit code below has a meaning only after a normal exit. With abort_on_error set, a
        // sanitizer report ends the run by a signal and is caught here.
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status) << "\n"
                                           << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        EXPECT_NE(run.output.find(std::string("InitGUI failed in ")), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    }
}

// A start-up that fails while the window is still coming up on a real
// display ends cleanly every time: the host thread is not left inside the
// display's library as the process ends.
TEST(NvrsimDamagedTree, AFailureWhileTheWindowComesUpEndsCleanlyEveryTime) {
    const std::string program = ov_test::BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    if (!xvfb_test::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    xvfb_test::Child server;
    const std::string display = xvfb_test::StartXvfb(&server);
    // An Xvfb that is not installed skips the test, but one that is installed and does not come up
    // fails it.
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    DamagedTree tree("window-coming-up");
    ASSERT_NO_FATAL_FAILURE(tree.CutShort("conf/1024x768.cfg", 60000));
    // About four in ten runs crashed when the exit did not wait for the window.
    constexpr int kRuns = 10;
    // At four crashes in ten, a single run would miss the fault 60% of the time; ten clean runs in
    // a row would then happen with a chance of 0.6^10, about 0.6%.
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE(i);
        ov_test::ProgramRunOptions options;
        options.captureStdout = false;
        // A null value takes the variable out of the environment, so a headless driver set for the
        // test itself is not passed on and the window really opens on the Xvfb display.
        options.env = {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", display.c_str()}};
        options.limitMs = 60000;
        const ov_test::ProgramRun run =
            ov_test::RunProgram(tree.Program(), tree.Bin().string(), options);
        ASSERT_TRUE(run.ended) << "still running after 60 s; said:\n" << run.output;
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status) << "\n"
                                           << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        // The step is pinned because exit code 1 alone is not enough: a start-up that failed
        // earlier, say for want of a display, would also return 1 without ever reaching the moment
        // under test.
        EXPECT_NE(run.output.find("InitGUI failed in step \"window resources\" (code 10)"),
                  std::string::npos)
            << run.output;
        // AddressSanitizer's default exit code is also 1, and no option here changes it, so a
        // crash it reports could pass the status check; its text gives it away.
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("DEADLYSIGNAL"), std::string::npos) << run.output;
    }
}

} // namespace
