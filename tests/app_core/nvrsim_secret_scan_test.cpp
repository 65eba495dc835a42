// Passwords are not left in the clear in the running program's memory: a
// scan of every writable private mapping of the real program finds no copy
// of the configured administrator's password after start-up (its hash
// made), nor any part of a secret typed into a window once the window is
// gone: the login dialog's password, the SNMP community and the e-mail
// password of the network settings, and the restore-password code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/xvfb_support.h"
#include "support/program_run.h"
#include "support/wait.h"
#include "tests/app_core/program_xvfb.h"
#include "tests/app_core/tree_program_xvfb.h"

namespace {

using nvrsim_test::CopiesIn;
using nvrsim_test::DamagedTree;
using nvrsim_test::RunsOf;
using nvrsim_test::TreeProgramXvfb;
using xvfb_test::Screenshot;

// A part of a typed secret this long found anywhere is a copy left behind.
constexpr size_t kRun = 8;
// The main menu, centred, and its foot, below where the login dialog was.
constexpr RECT kMainMenu{112, 174, 912, 594};
constexpr RECT kMainMenuFoot{120, 560, 900, 620};
// The pointer stays drawn where it was last.
constexpr int kPointerPixels = 400;
// A box covers this many pixels of its place at least, the main menu as
// many of its foot.
constexpr int kBoxPixels = 5000;
constexpr int kMenuPixels = 5000;

// No run of kRun characters of text is left in the program's memory, once
// it has had the time to wipe what it held.
testing::AssertionResult NoPartLeft(pid_t pid, const std::string& text) {
    int copies = -1;
    if (ov_test::WaitUntil([&] {
            copies = CopiesIn(pid, RunsOf(text, kRun));
            return copies == 0;
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << copies << " parts of it in the program's memory";
}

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
    EXPECT_TRUE(NoPartLeft(p.Pid(), wrong)) << "the wrong password";

    ASSERT_TRUE(p.OpenLogin(&dialog));
    ASSERT_EQ(p.Type(password), 0);
    ASSERT_EQ(p.Keys("Return"), 0);
    // The main menu reaches below where the dialog was.
    ASSERT_TRUE(p.WaitFor(p.live, kMainMenuFoot, false, kMenuPixels, &menu))
        << "no main menu after the login";
    EXPECT_TRUE(NoPartLeft(p.Pid(), password)) << "the password";
}

// A secret of a System > Network tab: the tab, in the row along the page's
// top, and the fields typed on it, by their row, the secret last; the
// others let Apply reach the save, which the simulated recorder refuses.
struct TypedField {
    int y;
    const char* text;
};
struct NetworkTabSecret {
    const char* name;
    int tabX;
    TypedField fields[3];
};
// The page's first row switches the tab's secrets on (the SNMP agent, the
// mail server's authentication); the fields are clicked right of the soft
// keyboard a field opens below itself.
constexpr int kSwitchX = 497, kSwitchY = 147;
constexpr int kFieldX = 900, kFieldLeft = 483, kFieldRight = 970, kFieldHalf = 12;
constexpr int kFootButtonY = 692, kApplyX = 799, kExitX = 919;
// The system frame's Network entry, the exit button at its column's foot,
// the page right of the column and the tab row's height.
constexpr int kNetworkEntryX = 142, kNetworkEntryY = 168;
constexpr RECT kFrameExit{42, 680, 242, 710};
constexpr RECT kPageArea{254, 80, 988, 720};
constexpr int kTabY = 100;

// Typed into a network tab, applied, the page and the menus left: no part of
// the secret remains anywhere in the program's memory.
TEST(NvrsimTypedSecretScan, NoPartOfANetworkTabsTypedSecretOutlivesThePage) {
    const NetworkTabSecret cases[] = {
        {"snmp", 550, {{219, "161"}, {363, "162"}, {255, "Kc9Vm2Zr7Qw4Lx6Tb3Ny"}}},
        {"email", 498, {{291, "25"}, {219, "Rb8Wn3Jd6Yf2Hs5Pk4Gz"}}},
    };
    const std::string password = "Hx3$Rk8!Pq5@Zv7";
    for (const NetworkTabSecret& c : cases) {
        SCOPED_TRACE(c.name);
        TreeProgramXvfb p;
        if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
        DamagedTree tree(std::string("network-secret-scan-") + c.name);
        ASSERT_NO_FATAL_FAILURE(TreeProgramXvfb::Prepare(tree, password));
        ASSERT_TRUE(p.Start(tree, std::string("network_secret_") + c.name));
        Screenshot dialog, menu, frame, page, shot, box;
        ASSERT_TRUE(p.OpenLogin(&dialog));
        ASSERT_EQ(p.Type(password), 0);
        ASSERT_EQ(p.Keys("Return"), 0);
        ASSERT_TRUE(p.WaitFor(p.live, kMainMenuFoot, false, kMenuPixels, &menu)) << "no main menu";
        // Down to Record, Right twice to System, Enter: the system frame.
        ASSERT_EQ(p.Keys("Down Right Right Return"), 0);
        ASSERT_TRUE(p.WaitFor(p.live, kFrameExit, false, 2000, &frame)) << "no system frame";
        ASSERT_EQ(p.Click(kNetworkEntryX, kNetworkEntryY), 0);
        ASSERT_TRUE(p.WaitFor(frame, kPageArea, false, 2000, &page)) << "no network page";
        ASSERT_EQ(p.Click(c.tabX, kTabY), 0);
        ASSERT_TRUE(p.WaitFor(page, kPageArea, false, 2000, &shot)) << "no tab";
        page = shot;
        ASSERT_EQ(p.Click(kSwitchX, kSwitchY), 0);
        const RECT check{kSwitchX - 8, kSwitchY - 8, kSwitchX + 8, kSwitchY + 8};
        ASSERT_TRUE(p.WaitFor(page, check, false, 0, &shot)) << "the switch stayed off";
        std::string secret;
        for (const TypedField& f : c.fields) {
            if (!f.text) break;
            const RECT field{kFieldLeft, f.y - kFieldHalf, kFieldRight, f.y + kFieldHalf};
            // The field shows its focus before the keys come.
            Screenshot before = shot;
            ASSERT_EQ(p.Click(kFieldX, f.y), 0);
            ASSERT_TRUE(p.WaitFor(before, field, false, 0, &shot)) << f.y << ": no focus";
            before = shot;
            ASSERT_EQ(p.Type(f.text), 0);
            ASSERT_TRUE(p.WaitFor(before, field, false, 0, &shot)) << f.y << ": nothing typed";
            secret = f.text;
        }
        const Screenshot typed = shot;
        // The scan sees the secret while the field holds it.
        EXPECT_GT(CopiesIn(p.Pid(), RunsOf(secret, kRun)), 0) << "the scan is blind to it";
        ASSERT_EQ(p.Click(kApplyX, kFootButtonY), 0);
        ASSERT_TRUE(p.WaitFor(typed, TreeProgramXvfb::kBoxPlace, false, kBoxPixels, &box))
            << "no answer from the recorder";
        program_xvfb::Keep(box, std::string("network_secret_") + c.name + ".png");
        ASSERT_EQ(p.Keys("Return"), 0);
        ASSERT_TRUE(p.WaitFor(box, TreeProgramXvfb::kBoxPlace, false, kBoxPixels, &shot))
            << "the box stayed";
        // Exit: the frame goes and the main menu shows again.
        ASSERT_EQ(p.Click(kExitX, kFootButtonY), 0);
        ASSERT_TRUE(ov_test::WaitFor([&] {
            return p.Shoot(&shot) &&
                   program_xvfb::Changed(p.live, shot, kFrameExit) <= kPointerPixels &&
                   program_xvfb::Changed(p.live, shot, kMainMenuFoot) > kMenuPixels;
        })) << "Exit did not lead back to the main menu";
        ASSERT_EQ(p.Keys("Escape"), 0);
        ASSERT_TRUE(p.WaitFor(p.live, kMainMenu, true, kPointerPixels, &shot))
            << "the main menu stayed";
        EXPECT_TRUE(NoPartLeft(p.Pid(), secret)) << "the secret";
    }
}

// The restore-password dialog (a double click on the login dialog's
// bottom-left corner) refuses the typed code, and its Cancel closes both
// dialogs: no part of the code remains anywhere in the program's memory.
TEST(NvrsimTypedSecretScan, NoPartOfATypedRestoreCodeOutlivesItsDialog) {
    TreeProgramXvfb p;
    if (const std::string why = p.Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const std::string code = "Gp4Tc7Vx2Nk9Md3Qs8Wj";
    DamagedTree tree("restore-code-scan");
    ASSERT_NO_FATAL_FAILURE(TreeProgramXvfb::Prepare(tree, "Hx3$Rk8!Pq5@Zv7"));
    ASSERT_TRUE(p.Start(tree, "restore_code"));
    constexpr int kCornerX = 292, kCornerY = 522;
    constexpr RECT kRestoreArea{262, 234, 762, 534};
    constexpr RECT kCodeField{430, 352, 724, 382};
    constexpr int kOkX = 459, kCancelX = 567, kButtonY = 502;
    Screenshot dialog, restore, typed, box, shot;
    ASSERT_TRUE(p.OpenLogin(&dialog));
    ASSERT_EQ(p.Click(kCornerX, kCornerY, 2), 0);
    ASSERT_TRUE(p.WaitFor(dialog, kRestoreArea, false, kBoxPixels, &restore))
        << "no restore dialog";
    ASSERT_EQ(p.Type(code), 0);
    ASSERT_TRUE(p.WaitFor(restore, kCodeField, false, 0, &typed)) << "nothing typed";
    EXPECT_GT(CopiesIn(p.Pid(), RunsOf(code, kRun)), 0) << "the scan is blind to it";
    ASSERT_EQ(p.Click(kOkX, kButtonY), 0);
    ASSERT_TRUE(p.WaitFor(typed, TreeProgramXvfb::kBoxPlace, false, kBoxPixels, &box))
        << "the code was not refused";
    program_xvfb::Keep(box, "restore_code_refused.png");
    ASSERT_EQ(p.Keys("Return"), 0);
    ASSERT_TRUE(p.WaitFor(box, TreeProgramXvfb::kBoxPlace, false, kBoxPixels, &shot))
        << "the box stayed";
    ASSERT_EQ(p.Click(kCancelX, kButtonY), 0);
    ASSERT_TRUE(p.WaitFor(p.live, kRestoreArea, true, kPointerPixels, &shot))
        << "Cancel left a dialog open";
    EXPECT_TRUE(NoPartLeft(p.Pid(), code)) << "the code";
}

} // namespace
