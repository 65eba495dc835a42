// The shutdown dialog and the shutdown hint over the real layout: the
// buttons and the focus, the ways out, the question of shut down and reboot
// answered yes, no or not asked at all, the right they need, lock on one and
// two outputs, the hint's texts over its five seconds (driven by the test
// clock) and both as they look in English and Chinese. What a test does
// while a modal dialog runs is a script of steps (support/dialogs_fixture.h).
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/rights.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/shutdown_dialog.h"
#include "app/core/shutdown_hint.h"
#include "gui/kernel/timer.h"
#include "ov/ctrl/button.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "support/dialog_steps.h"

namespace dialogs_test {
namespace {

constexpr int kUserSlot = 1;

std::string HintText() {
    char text[128] = {};
    GetDlgItemText(shutdownhint_window(), kShutdownHintTextId, text, sizeof text);
    return text;
}

HWND Dialog() {
    return shutdown_dialog_window();
}

class ShutdownDialogTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        SetPowerKeyDownFlag(0);
    }
    void TearDown() override {
        sim_set_user_record(kUserSlot, nullptr);
        SetPowerKeyDownFlag(0);
        OutputSwitchAllowed = 1;
        EnableSwitchDispDev(1);
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    // Opens the dialog over the host; once it is initialised the steps run
    // inside its loop, one a message. The last step must close it.
    void Run(std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        EXPECT_EQ(shutdown_open(host_), 0);
        Pump();
        Steps().clear();
        EXPECT_EQ(Dialog(), HWND_INVALID);
    }
    static std::function<void()> Command(intptr_t id) {
        return [id] { PostMessage(Dialog(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    static std::function<void()> Cancel() { return Command(kShutdownCancelId); }
    // The step inside the box over the dialog: keeps its text and answers
    // with the letter ('y' or 'n'; 0 presses Esc).
    static std::function<void()> Answer(char letter, std::string* text) {
        return [letter, text] { AnswerBoxOver(Dialog(), letter, text); };
    }
    // n 100-ms cycles of the stopped clock, then the window takes the
    // timers they fired (a posted step would otherwise always come first).
    static void Ticks(HWND window, int n) {
        for (int i = 0; i < n; ++i)
            AdvanceToolkitClock(kTickMs);
        MessageRecord msg;
        while (PeekMessage(&msg, window, 0, 0, 1))
            DispatchMessage(&msg);
    }
};

TEST_F(ShutdownDialogTest, ShowsThreePicturesAndCancelWithTheFocusOnCancel) {
    Run({[] {
             EXPECT_STREQ(GetWindowCaption(Dialog()),
                          LayoutText(kShutdownSection, "win_shutdown").c_str());
             for (const auto& [id, key] :
                  {std::pair{kShutdownLockId, "lock"}, std::pair{kShutdownPowerOffId, "shutdown"},
                   std::pair{kShutdownRebootId, "reboot"},
                   std::pair{kShutdownCancelId, "cancel"}}) {
                 const HWND button = GetDlgItem(Dialog(), id);
                 ASSERT_TRUE(IsWindow(button)) << key;
                 EXPECT_STREQ(GetWindowCaption(button), LayoutText(kShutdownSection, key).c_str());
             }
             EXPECT_EQ(GetFocusChild(Dialog()), GetDlgItem(Dialog(), kShutdownCancelId));
             RECT rc{}, client{}, cancel{};
             GetWindowRect(Dialog(), &rc);
             EXPECT_EQ(rc.left, (1024 - (rc.right - rc.left)) / 2);
             EXPECT_EQ(rc.top, (768 - (rc.bottom - rc.top)) / 2);
             GetClientRect(Dialog(), &client);
             // A control's rectangle is in its parent's client area.
             GetWindowRect(GetDlgItem(Dialog(), kShutdownCancelId), &cancel);
             EXPECT_EQ(cancel.top, client.bottom - 45);
         },
         // The arrows walk the buttons: Up from Cancel to reboot.
         [] { SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP, 0); },
         [] { EXPECT_EQ(GetFocusChild(Dialog()), GetDlgItem(Dialog(), kShutdownRebootId)); },
         Cancel()});
}

// Cancel, Esc and a close end the dialog and change nothing.
TEST_F(ShutdownDialogTest, CancelEscAndCloseEndItAndChangeNothing) {
    const std::function<void()> ways[] = {
        Cancel(),
        [] { SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); },
        [] { PostMessage(Dialog(), WMSG_CLOSE, 0, 0); },
    };
    for (const auto& way : ways) {
        Run({way});
        EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, 0);
        EXPECT_EQ(shutdownhint_window(), HWND_INVALID);
    }
}

// Shut down and reboot ask first: only Yes shows the hint (of its kind); No
// keeps the dialog open with the message-box flag down again.
TEST_F(ShutdownDialogTest, OnlyAYesToTheQuestionShowsTheHint) {
    struct Case {
        intptr_t button;
        char answer;
        const char* question;
        const char* hintKey; // null: no hint
    } const cases[] = {
        {kShutdownPowerOffId, 'y', "shutdownhint", "shutdowning"},
        {kShutdownRebootId, 'y', "reboothint", "rebooting"},
        {kShutdownPowerOffId, 'n', "shutdownhint", nullptr},
        {kShutdownRebootId, 'n', "reboothint", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question + std::string(1, c.answer));
        std::string asked, hint;
        bool hinted = false, open = false, flag = false;
        std::vector<std::function<void()>> steps{Command(c.button), Answer(c.answer, &asked)};
        if (c.hintKey) {
            steps.push_back([&] {
                hinted = IsOpenDialog(shutdownhint_window());
                hint = HintText();
                flag = GetPowerKeyDownFlag() != 0;
                PostMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
            });
        }
        steps.push_back([&] {
            open = IsOpenDialog(Dialog());
            if (!c.hintKey) flag = GetPowerKeyDownFlag() != 0;
        });
        steps.push_back(Cancel());
        Run(steps);
        EXPECT_EQ(asked, LayoutText(kShutdownSection, c.question));
        EXPECT_EQ(hinted, c.hintKey != nullptr);
        if (c.hintKey) EXPECT_EQ(hint, LayoutText(kShutdownHintSection, c.hintKey));
        EXPECT_TRUE(open) << "the dialog stays under the hint and after a No";
        EXPECT_EQ(flag, c.hintKey != nullptr) << "the flag stays up only for the hint";
        SetPowerKeyDownFlag(0);
    }
}

// A question whose text is missing shows no box: that is a No, never a Yes.
TEST_F(ShutdownDialogTest, AMissingQuestionTextIsANo) {
    CaptionSwap gone(kShutdownSection, "shutdownhint", nullptr);
    bool open = false;
    Run({Command(kShutdownPowerOffId),
         [&] {
             open = IsOpenDialog(Dialog());
             EXPECT_EQ(shutdownhint_window(), HWND_INVALID);
             EXPECT_EQ(GetPowerKeyDownFlag(), 0);
         },
         Cancel()});
    EXPECT_TRUE(open);
    EXPECT_FALSE(confirm_shutdown_question(host_, kShutdownSection, "no_such_question"));
    EXPECT_EQ(GetPowerKeyDownFlag(), 0);
}

// Without the local shutdown right the permission box answers instead of the
// question, for both buttons.
TEST_F(ShutdownDialogTest, ShutDownAndRebootNeedTheShutdownRight) {
    user_record user{};
    std::strcpy(user.name, "operator");
    user.rights = kRightLocalRecord;
    ASSERT_EQ(sim_set_user_record(kUserSlot, &user), 0);
    set_display_login(MainDisplayIndex, kUserSlot, 1);
    for (intptr_t button : {kShutdownPowerOffId, kShutdownRebootId}) {
        std::string said;
        Run({Command(button), Answer(0, &said), Cancel()});
        EXPECT_EQ(said, LayoutText("commons", "permission"));
        EXPECT_EQ(shutdownhint_window(), HWND_INVALID);
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
    }
}

// Lock logs the main display out and closes everything; with two GUI outputs
// the auxiliary display is logged out too while it shows the live view.
TEST_F(ShutdownDialogTest, LockLogsOutAndClosesEverything) {
    struct Case {
        int outputs;
        int auxMode;
        bool auxOut;
    } const cases[] = {
        {1, PREVIEW_MODE_LIVE, false},
        {2, PREVIEW_MODE_LIVE, true},
        {2, PREVIEW_MODE_PLAYBACK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputs * 100 + c.auxMode);
        custom_.gui_on = static_cast<uint8_t>(c.outputs);
        g_dev_ability = &custom_;
        set_display_login(MainDisplayIndex, 0, 1);
        set_display_login(AuxDisplayIndex, 0, 1);
        set_preview_mode(AuxDisplayIndex, c.auxMode);
        Run({Command(kShutdownLockId)});
        EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, kNoUser);
        EXPECT_EQ(display_state_of(MainDisplayIndex).user_handle, kNoUser);
        EXPECT_EQ(display_state_of(AuxDisplayIndex).user_handle, c.auxOut ? kNoUser : 1);
        set_preview_mode(AuxDisplayIndex, PREVIEW_MODE_LIVE);
    }
}

// The hint swallows keys, holds both displays, and five seconds into a shut
// down says the power may go off, unless the recorder switches itself off;
// the reboot kinds keep their text. Only a close ends it.
TEST_F(ShutdownDialogTest, TheHintTextsOverItsFiveSeconds) {
    struct Case {
        int kind;
        uint32_t powerFlags;
        const char* first;
        const char* after;
    } const cases[] = {
        {kShutdownPowerOff, 0, "shutdowning", "poweroff"},
        {kShutdownPowerOff, SIM_POWER_SELF_OFF, "shutdowning", "shutdowning"},
        {kShutdownReboot, 0, "rebooting", "rebooting"},
        {kShutdownUpgradeReboot, 0, "uprebooting", "uprebooting"},
        {7, 0, "uprebooting", "uprebooting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + (c.powerFlags != 0));
        custom_.power_flags = c.powerFlags;
        g_dev_ability = &custom_;
        std::string first, before, after;
        bool open = false;
        Steps().clear();
        Steps().push_back([&] {
            first = HintText();
            EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_SHUTDOWN);
            EXPECT_EQ(get_preview_mode(AuxDisplayIndex), PREVIEW_MODE_SHUTDOWN);
            EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 0);
            EXPECT_EQ(OutputSwitchAllowed.load(), 0);
            SendMessage(shutdownhint_window(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            Ticks(shutdownhint_window(), kShutdownHintPowerOffTicks - 1);
            before = HintText();
            Ticks(shutdownhint_window(), 1);
        });
        Steps().push_back([&] {
            after = HintText();
            open = IsOpenDialog(shutdownhint_window()) != 0;
            PostMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(shutdownhint_create(host_, c.kind), 0);
        Pump();
        EXPECT_EQ(first, LayoutText(kShutdownHintSection, c.first));
        EXPECT_EQ(before, first) << "the text holds until the fifth second";
        EXPECT_EQ(after, LayoutText(kShutdownHintSection, c.after));
        EXPECT_TRUE(open) << "keys and time do not end the hint";
        EXPECT_EQ(shutdownhint_window(), HWND_INVALID);
    }
}

// Display settings waiting for a restart give the screen the hint is centred
// on (an auxiliary output of the other video standard here); its first timer
// tick clears them, so a later hint is centred on the display as it is.
TEST_F(ShutdownDialogTest, PendingDisplaySettingsCentreTheHintUntilItsFirstTick) {
    ControlResource* size = nullptr;
    ASSERT_EQ(GetControlResource(kShutdownHintSection, "win_shutdownhint", &size), 1);
    const int savedMain = MainDisplayIndex;
    MainDisplayIndex = 1;
    int width = 0, height = 0;
    GetScreenExtentEx(MainDisplayIndex, &width, &height);
    ASSERT_EQ(height, 576);
    PendingDisplaySettings = DisplaySettingsRecord{};
    PendingDisplaySettings.bytes[kSettingsDisplayEntry + 32 * 1 + kSettingsVideoStandard] = 1;
    PendingDisplaySettingsFlag = 1;
    struct Seen {
        RECT rc{};
        int flagAfterTick = -1;
        bool recordZero = false;
    };
    const auto open = [&](Seen* seen) {
        Steps().clear();
        Steps().push_back([seen] {
            GetWindowRect(shutdownhint_window(), &seen->rc);
            Ticks(shutdownhint_window(), kShutdownHintPowerOffTicks);
            seen->flagAfterTick = PendingDisplaySettingsFlag;
            const DisplaySettingsRecord zero{};
            seen->recordZero = memcmp(&PendingDisplaySettings, &zero, sizeof zero) == 0;
            PostMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(shutdownhint_create(host_, kShutdownReboot), 0);
        Pump();
    };
    Seen pending, later;
    open(&pending);
    open(&later);
    MainDisplayIndex = savedMain;
    EXPECT_EQ(pending.rc.left, (704 - size->w) / 2);
    EXPECT_EQ(pending.rc.top, (480 - size->h) / 2) << "the pending standard's height";
    EXPECT_EQ(pending.flagAfterTick, 0);
    EXPECT_TRUE(pending.recordZero);
    EXPECT_EQ(later.rc.left, (width - size->w) / 2);
    EXPECT_EQ(later.rc.top, (height - size->h) / 2);
}

// Both as a person sees them, in both languages (the Chinese fonts load only
// when the recorder starts in Chinese).
TEST_F(ShutdownDialogTest, LookLikeARecorderShutdownInBothLanguages) {
    struct Case {
        int language;
        const char* dialog;
        const char* hint;
    } const cases[] = {{1, "shutdown_en", "shutdownhint_en"},
                       {2, "shutdown_zh", "shutdownhint_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage dialog, hint;
        const auto shoot = [](HWND window, ov_test::RgbImage* image, const char* name) {
            RECT rc{};
            GetWindowRect(window, &rc);
            *image = CaptureScreen(rc);
            SaveScreenshot(name, *image);
        };
        Run({[] {},
             // Paints wait behind posted steps: the dialog and its controls now.
             [] { UpdateTree(Dialog()); }, [&] { shoot(Dialog(), &dialog, c.dialog); },
             Command(kShutdownPowerOffId), Answer('y', nullptr),
             [] { UpdateTree(shutdownhint_window()); },
             [&] {
                 shoot(shutdownhint_window(), &hint, c.hint);
                 PostMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
             },
             Cancel()});
        ov_test::ExpectMatchesGolden(c.dialog, dialog);
        ov_test::ExpectMatchesGolden(c.hint, hint);
        SetPowerKeyDownFlag(0);
    }
}

} // namespace
} // namespace dialogs_test
