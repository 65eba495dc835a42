// The start guide over the real layout: its controls and focus, Exit asked
// and answered, Next into the wizard's first page (by who is logged in) with
// the guide hidden meanwhile and back after the wizard's Previous, the
// wizard's stand-in, the setting that skips it, the live view's start-up
// opening it, and the guide as it looks in both languages. What a test does
// while the modal guide runs is a script of steps (support/dialogs_fixture.h).
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/stand_in.h"
#include "app/core/start_guide.h"
#include "app/core/wizard_hooks.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "sim/board_ability.h"
#include "sim/device.h"
#include "support/dialog_steps.h"
#include "support/wait.h"

namespace dialogs_test {
namespace {

HWND Guide() {
    return startguide_window();
}

// What the test's wizard saw and answers.
struct WizardRun {
    int timePages = 0;
    int passwordPages = 0;
    bool guideHidden = false;
    int answer = 0; // CLOSE_ALL_CODE ends the road as the wizard's finish does
};
WizardRun g_wizard;

int WizardPage(HWND guide, int* count) {
    ++*count;
    g_wizard.guideHidden = !IsWindowVisible(guide);
    if (g_wizard.answer == CLOSE_ALL_CODE) end_start_guide_road();
    return g_wizard.answer;
}
const wizard_hooks kTestWizard{
    [](HWND guide) { return WizardPage(guide, &g_wizard.timePages); },
    [](HWND guide) { return WizardPage(guide, &g_wizard.passwordPages); },
};

class StartGuideTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        set_start_guide_override(1);
        g_wizard = WizardRun{};
    }
    void TearDown() override {
        sim::SetBoardAbility(nullptr);
        set_wizard_hooks(nullptr);
        set_start_guide_override(-1);
        OutputSwitchReady = 0;
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    // Opens the guide over the host; the steps run inside its loop. The
    // guide's close code.
    int Run(std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        const int code = startguide_create(host_);
        Pump();
        Steps().clear();
        EXPECT_EQ(Guide(), HWND_INVALID);
        return code;
    }
    static std::function<void()> Command(intptr_t id) {
        return [id] { PostMessage(Guide(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    static std::function<void()> Answer(char letter, std::string* text) {
        return [letter, text] { AnswerBoxOver(Guide(), letter, text); };
    }
    // Ends the guide as the operator does: Exit, Yes.
    static std::vector<std::function<void()>> ExitYes() {
        return {Command(kStartGuideExitId), Answer('y', nullptr)};
    }
};

TEST_F(StartGuideTest, OpensTickedWithTheFocusOnNextAndTheButtonsInTheBand) {
    std::vector<std::function<void()>> steps{[] {
        EXPECT_STREQ(GetWindowCaption(Guide()),
                     LayoutText(kStartGuideSection, "win_startguide").c_str());
        EXPECT_EQ(SendDlgItemMessage(Guide(), kStartGuideCheckId, BUTTON_GET_CHECK, 0, 0), 1);
        EXPECT_EQ(GetFocusChild(Guide()), GetDlgItem(Guide(), kStartGuideNextId));
        RECT client{};
        GetClientRect(Guide(), &client);
        for (intptr_t id : {kStartGuideNextId, kStartGuideExitId}) {
            RECT rc{};
            // A control's rectangle is in its parent's client area.
            GetWindowRect(GetDlgItem(Guide(), id), &rc);
            EXPECT_EQ(rc.top, client.bottom - 45) << id;
        }
        RECT rc{};
        GetWindowRect(Guide(), &rc);
        EXPECT_EQ(rc.left, (1024 - (rc.right - rc.left)) / 2);
        EXPECT_EQ(rc.top, (768 - (rc.bottom - rc.top)) / 2);
    }};
    for (auto& s : ExitYes())
        steps.push_back(s);
    EXPECT_EQ(Run(steps), CLOSE_ALL_CODE);
}

// The guide opens the start-up road: from then on the output switch and the
// output key may act (SwitchDispDev refuses before).
TEST_F(StartGuideTest, OpeningArmsTheOutputSwitch) {
    OutputSwitchReady = 0;
    int armed = -1;
    std::vector<std::function<void()>> steps{[&] { armed = OutputSwitchReady.load(); }};
    for (auto& s : ExitYes())
        steps.push_back(s);
    EXPECT_EQ(Run(steps), CLOSE_ALL_CODE);
    EXPECT_EQ(armed, 1);
}

// A guide the simulator leaves out arms them too: nothing else would.
TEST_F(StartGuideTest, AGuideLeftOutStillArmsTheOutputSwitch) {
    OutputSwitchReady = 0;
    set_start_guide_override(0);
    EXPECT_EQ(startguide_create(host_), 0);
    EXPECT_EQ(OutputSwitchReady.load(), 1);
}

// Exit asks; No keeps the guide as it was, Yes ends the start-up road: the
// main display back in the live view with the idle time-out allowed.
TEST_F(StartGuideTest, ExitAsksAndOnlyYesEndsTheRoad) {
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
    set_idle_close_allowed(MainDisplayIndex, 0);
    std::string asked;
    bool open = false;
    std::vector<std::function<void()>> steps{
        Command(kStartGuideExitId), Answer('n', &asked), [&] {
            open = IsOpenDialog(Guide());
            EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_START_UP);
            EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 0);
        }};
    for (auto& s : ExitYes())
        steps.push_back(s);
    EXPECT_EQ(Run(steps), CLOSE_ALL_CODE);
    EXPECT_EQ(asked, LayoutText("commons", "guideexit"));
    EXPECT_TRUE(open);
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
}

// Next runs the wizard's first page by who is logged in, with the guide
// hidden; the wizard's Previous brings the guide back, its finish ends it.
TEST_F(StartGuideTest, NextRunsTheWizardsFirstPageAndTheGuideComesBack) {
    set_wizard_hooks(&kTestWizard);
    struct Case {
        int slot;
        int timePages;
        int passwordPages;
    } const cases[] = {{0, 1, 0}, {3, 0, 1}, {kNoUser, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        g_wizard = WizardRun{};
        set_display_login(MainDisplayIndex, c.slot, c.slot);
        bool back = false;
        std::vector<std::function<void()>> steps{Command(kStartGuideNextId),
                                                 [&] { back = IsWindowVisible(Guide()); }};
        for (auto& s : ExitYes())
            steps.push_back(s);
        EXPECT_EQ(Run(steps), CLOSE_ALL_CODE);
        EXPECT_EQ(g_wizard.timePages, c.timePages);
        EXPECT_EQ(g_wizard.passwordPages, c.passwordPages);
        EXPECT_TRUE(g_wizard.guideHidden);
        EXPECT_TRUE(back) << "Previous on the first page shows the guide again";
    }
    g_wizard = WizardRun{};
    g_wizard.answer = CLOSE_ALL_CODE;
    set_display_login(MainDisplayIndex, 0, 1);
    EXPECT_EQ(Run({Command(kStartGuideNextId)}), CLOSE_ALL_CODE);
    EXPECT_EQ(g_wizard.timePages, 1);
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
}

// Until the wizard exists, Next says so and ends the road.
TEST_F(StartGuideTest, TheWizardsStandInSaysSoAndEndsTheRoad) {
    std::string said;
    EXPECT_EQ(Run({Command(kStartGuideNextId), Answer(0, &said)}), CLOSE_ALL_CODE);
    EXPECT_EQ(said, LayoutText(kStandInSection, "unavailable"));
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
}

// The guide shows unless the override or the simulator's setting says 0.
TEST_F(StartGuideTest, TheSettingAndTheOverrideDecideWhetherItShows) {
    struct Case {
        const char* setting; // null: no such line
        int override;
        bool shown;
    } const cases[] = {
        {nullptr, -1, true}, {"1", -1, true}, {"0", -1, false}, {"0", 1, true}, {"1", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "-") + "/" + std::to_string(c.override));
        const char* base = getenv("TMPDIR");
        std::string path = std::string(base && *base ? base : "/tmp") + "/guide_XXXXXX";
        const int fd = mkstemp(path.data());
        ASSERT_GE(fd, 0);
        const std::string text =
            std::string("[simulator]\n") +
            (c.setting ? std::string(kStartGuideSetting) + "=" + c.setting : std::string()) + "\n";
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
        sim_set_settings_file(path.c_str());
        set_start_guide_override(c.override);
        EXPECT_EQ(start_guide_wanted(), c.shown);
        sim_set_settings_file(nullptr);
        unlink(path.c_str());
    }
    set_start_guide_override(0);
    EXPECT_EQ(startguide_create(host_), 0) << "not shown: nothing to close";
}

// The cloud picture shows on the main outputs (display indexes 2 and 3) of a
// board whose capability asks for it, at its layout place.
TEST_F(StartGuideTest, TheCloudShowsOnTheMainOutputsOfABoardThatAsksForIt) {
    ControlResource* place = nullptr;
    ASSERT_EQ(GetControlResource(kStartGuideSection, "guide_nubra", &place), 1);
    struct Case {
        int display;
        int32_t board; // the board record's word at byte 52
        bool cloud;
    } const cases[] = {{2, 1, true}, {3, 1, true}, {2, 0, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.display) + "/" + std::to_string(c.board));
        uint8_t board[SIM_BSP_ABILITY_SIZE] = {};
        memcpy(board + sim::kBoardAnswerOffset, &c.board, sizeof c.board);
        sim::SetBoardAbility(board);
        MainDisplayIndex = CurrentDisplayIndex = c.display;
        int drawn = -1;
        std::vector<std::function<void()>> steps{
            [] {},
            [&] {
                UpdateTree(Guide());
                int x = place->x, y = place->y;
                ClientToScreen(Guide(), &x, &y);
                uint8_t br = 0, bg = 0, bb = 0;
                GetPixelRGB(HDC_SCREEN, x - 1, y - 1, &br, &bg, &bb);
                drawn = 0;
                for (int dy = 0; dy < place->h; ++dy)
                    for (int dx = 0; dx < place->w; ++dx) {
                        uint8_t r = 0, g = 0, b = 0;
                        GetPixelRGB(HDC_SCREEN, x + dx, y + dy, &r, &g, &b);
                        drawn += r != br || g != bg || b != bb;
                    }
            }};
        for (auto& s : ExitYes())
            steps.push_back(s);
        EXPECT_EQ(Run(steps), CLOSE_ALL_CODE);
        EXPECT_EQ(drawn > 0, c.cloud) << drawn;
    }
    sim::SetBoardAbility(nullptr);
    MainDisplayIndex = CurrentDisplayIndex = 2;
}

TEST_F(StartGuideTest, LooksLikeARecorderStartGuideInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "startguide_en"}, {2, "startguide_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        ov_test::RgbImage image;
        std::vector<std::function<void()>> steps{[] {}, [] { UpdateTree(Guide()); },
                                                 [&] {
                                                     RECT rc{};
                                                     GetWindowRect(Guide(), &rc);
                                                     image = CaptureScreen(rc);
                                                     SaveScreenshot(c.name, image);
                                                 }};
        for (auto& s : ExitYes())
            steps.push_back(s);
        Run(steps);
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test

#include "live_view_fixture.h"

namespace live_view_test {
namespace {

bool IsOpenDialog(HWND window) {
    return IsDialog(window) == 1;
}

// What a closer thread saw when the start guide came up over the live view.
struct GuideSeen {
    std::atomic<bool> stop{false};
    std::atomic<int> opened{0};
    std::atomic<int> mode{-1};
    std::atomic<int> idleClose{-1};
    std::atomic<uint32_t> liveViewPixel{0};
};

// Waits until the guide is open, notes what it came up over and closes it as
// a close-all does. A thread of its own: a window of the test's thread that
// posted itself again and again to look would hold off the live view's paint.
void CloseGuideOnceOpen(GuideSeen* seen) {
    if (!ov_test::WaitUntil([&] { return seen->stop || IsOpenDialog(startguide_window()); }) ||
        seen->stop)
        return;
    seen->mode = get_preview_mode(2);
    seen->idleClose = get_idle_close_flag(2);
    // A corner the guide leaves free.
    seen->liveViewPixel = FramePixel(900, 700);
    ++seen->opened;
    PostMessage(startguide_window(), WMSG_CLOSE, 0, CLOSE_ALL_CODE);
}

// The live view's start-up opens the guide (the model skips the resolution
// selection) over the painted live view, and goes on to the ready message
// once it closed.
TEST_F(LiveViewTest, TheStartUpOpensTheGuideOverThePaintedLiveViewAndEndsWhenItCloses) {
    set_start_guide_override(1);
    GuideSeen seen;
    std::thread closer(CloseGuideOnceOpen, &seen);
    Create();
    seen.stop = true;
    closer.join();
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.mode, PREVIEW_MODE_START_UP);
    EXPECT_EQ(seen.idleClose, 0);
    constexpr uint32_t kVideoBackground = 0x121518;
    EXPECT_EQ(seen.liveViewPixel, kVideoBackground)
        << "the guide came before the live view's paint";
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(2), 1);
    Close();
}

} // namespace
} // namespace live_view_test
