// Passwords are not left in the clear in the running program's memory: a
// scan of every writable private mapping of the real program finds no copy
// of the configured administrator's password after start-up (its hash
// made), nor any part of a password typed into the login dialog once the
// dialog is gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/xvfb_support.h"
#include "support/program_run.h"
#include "support/wait.h"
#include "tests/app_core/tree_program_xvfb.h"

namespace {

using nvrsim_test::CopiesIn;
using nvrsim_test::DamagedTree;
using nvrsim_test::RunsOf;
using nvrsim_test::TreeProgramXvfb;
using xvfb_test::Screenshot;

TEST(NvrsimSecretScan, NoCopyOfTheAdministratorsPasswordAfterStartUp) {
    const std::string program = ov_test::BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    // A text found nowhere else, of the longest length the setting takes.
    const std::string password = "Qv7#Lz2!Tm9@Wx4";
    DamagedTree tree("secret-scan");
    // The quickest hash: the scan waits for it.
    ASSERT_NO_FATAL_FAILURE(TreeProgramXvfb::Prepare(tree, password));
    xvfb_test::Child app;
    ASSERT_TRUE(xvfb_test::Spawn(
        {"/bin/sh", "-c", "cd '" + tree.Bin().string() + "' && exec '" + tree.Program() + "'"},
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
        copies = CopiesIn(app.pid, {password});
        return copies == 0;
    })) << copies
        << " copies of the password in the program's memory";
}

// Nothing typed into the login dialog outlives it: a wrong password (refused,
// then the dialog cancelled) and the right one (the main menu opens) leave
// no run of eight of their characters anywhere in the program's memory.
TEST(NvrsimTypedSecretScan, NoPartOfATypedPasswordOutlivesTheLoginDialog) {
    TreeProgramXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    // Texts found nowhere else; the wrong one as long as a field holds.
    const std::string password = "Hx3$Rk8!Pq5@Zv7";
    const std::string wrong = "Nw4%Jt6&Ub2*Ys9e";
    constexpr size_t kRun = 8;
    DamagedTree tree("typed-secret-scan");
    ASSERT_NO_FATAL_FAILURE(TreeProgramXvfb::Prepare(tree, password));
    ASSERT_TRUE(p.Start(tree, "typed_secret"));
    // Below the fields: the box's OK button while the box is up.
    const RECT belowFields{320, 395, 700, 450};
    Screenshot dialog, box, closed, gone, menu;

    ASSERT_TRUE(p.OpenLogin(&dialog));
    ASSERT_EQ(p.Type(wrong), 0);
    ASSERT_EQ(p.Keys("Return"), 0);
    ASSERT_TRUE(p.WaitFor(dialog, TreeProgramXvfb::kBoxPlace, false, 5000, &box))
        << "no box for the wrong password";
    ASSERT_EQ(p.Keys("Return"), 0);
    ASSERT_TRUE(p.WaitFor(dialog, belowFields, true, 0, &closed)) << "the box stayed";
    ASSERT_EQ(p.Keys("Escape"), 0);
    ASSERT_TRUE(p.WaitFor(p.live, TreeProgramXvfb::kLoginPlace, true, 0, &gone))
        << "the login dialog stayed";
    int copies = -1;
    EXPECT_TRUE(ov_test::WaitUntil([&] {
        copies = CopiesIn(p.Pid(), RunsOf(wrong, kRun));
        return copies == 0;
    })) << copies
        << " parts of the wrong password in the program's memory";

    ASSERT_TRUE(p.OpenLogin(&dialog));
    ASSERT_EQ(p.Type(password), 0);
    ASSERT_EQ(p.Keys("Return"), 0);
    // The main menu reaches below where the dialog was.
    ASSERT_TRUE(p.WaitFor(p.live, RECT{120, 560, 900, 620}, false, 5000, &menu))
        << "no main menu after the login";
    EXPECT_TRUE(ov_test::WaitUntil([&] {
        copies = CopiesIn(p.Pid(), RunsOf(password, kRun));
        return copies == 0;
    })) << copies
        << " parts of the password in the program's memory";
}

} // namespace
