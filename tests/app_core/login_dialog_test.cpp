// The login dialog over the real live view: the user list, a login, a wrong
// password, the lock-out after seven wrong passwords within 180 seconds and
// its countdown on the live view's timers (driven step by step), the ways
// out, and the dialog as it looks in both languages. What a test does while
// the modal dialog runs is a script of steps (support/dialogs_fixture.h).

#include <cstring>
#include <string>
#include <vector>

#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/login_lock.h"
#include "app/core/start_guide.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/timer.h"
#include "login_script.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "sim/user_table.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using login_test::kTestPassword;
using Items = std::vector<std::pair<int, std::string>>;

constexpr int kGuestSlot = 3;
constexpr char kGuestPassword[] = "gu3st";
// One second of the tick count (10 every 100 ms).
constexpr uint32_t kSecond = 100;

std::string TextOf(HWND window, intptr_t id) {
    char text[128] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
}

std::string Caption(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kLoginSection, key, &r) == 1 ? r->caption : "";
}

std::string Countdown(int seconds) {
    char text[128];
    snprintf(text, sizeof text, Caption("lock_tipinfo").c_str(), seconds);
    return text;
}

// Paints a window and every window inside it now.
void UpdateTree(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        UpdateTree(h);
}

// One 100-ms cycle of the stopped clock: the desktop has fired the due
// timers when it returns. It leaves this thread's queue alone, so a step
// inside the dialog's loop may call it.
void ClockStep() {
    AdvanceToolkitClock(kTickMs);
}

class LoginDialogTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The clock moves only when a test drives it (GuiTest); the tick
        // starts well away from zero.
        SetTickCountForTest(1000 * kSecond);
        reset_display_states();
        reset_live_view_state();
        reset_login_locks();
        reset_login_dialog_state();
        set_start_guide_override(0);
        CreateLiveView();
        user_record guest{};
        strcpy(guest.name, "guest");
        memcpy(guest.password, kGuestPassword, sizeof kGuestPassword - 1);
        ASSERT_EQ(sim_set_user_record(kGuestSlot, &guest), 0);
    }
    void TearDown() override {
        Steps().clear();
        sim_set_user_record(kGuestSlot, nullptr);
        DropLiveView();
        set_start_guide_override(-1);
        reset_login_locks();
        reset_login_dialog_state();
        reset_display_states();
        reset_live_view_state();
        DialogsTest::TearDown();
    }
    void CreateLiveView() {
        MainWindowCreateInfo info;
        init_preview_create_info(&info);
        testing::internal::CaptureStdout();
        live_ = CreateMainWindow(&info);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(live_, HWND_INVALID);
        ASSERT_TRUE(WaitFor([] { return !preview_guide_thread_running(); },
                            "the live view's start-up to end"));
        Pump();
    }
    void DropLiveView() {
        if (!IsMainWindow(live_)) return;
        PostMessage(live_, WMSG_CLOSE, 0, 0);
        MessageRecord msg;
        while (PeekMessageEx(&msg, live_, 0, 0, 1, 1))
            DispatchMessage(&msg);
        MainWindowThreadCleanup(live_);
        live_ = HWND_INVALID;
    }
    // Runs the dialog over the live view with these steps; whether a user
    // logged in.
    bool Run(std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        EXPECT_EQ(login_open(live_), 0);
        Pump(); // steps left after the dialog closed
        Steps().clear();
        return display_state_of(2).login_succeeded == 1;
    }
    static HWND Dialog() { return get_login_dialog_window(2); }
    static HWND Item(intptr_t id) { return GetDlgItem(Dialog(), id); }
    static bool Enabled(intptr_t id) { return IsWindowEnabled(Item(id)); }
    static bool Shown(intptr_t id) { return IsWindowVisible(Item(id)); }
    // The step that picks the user of slot (the list reports the change).
    static std::function<void()> Choose(int slot) {
        return [slot] {
            SendMessage(Item(kLoginUserId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(slot), 0);
            SendMessage(Dialog(), WMSG_COMMAND, MAKELONG(kLoginUserId, COMBO_NOTE_CHANGED),
                        static_cast<LPARAM>(Item(kLoginUserId)));
        };
    }
    // The step that types password and presses OK; a box it opens runs the
    // next step inside its own loop.
    static std::function<void()> Submit(const char* password) {
        return [password] {
            SetDlgItemText(Dialog(), kLoginPasswordId, password);
            PostMessage(Dialog(), WMSG_COMMAND, kPageOkId, 0);
        };
    }
    // The step inside a box: keeps its text and closes it.
    std::function<void()> CloseBox(std::string* text) {
        return [text] {
            const HWND box = LastBox(Dialog());
            ASSERT_TRUE(IsDialog(box)) << "no box";
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            if (text) *text = last ? GetWindowCaption(last) : "";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        };
    }
    static std::function<void()> Cancel() {
        return [] { PostMessage(Dialog(), WMSG_COMMAND, kLoginCancelId, 0); };
    }
    static HWND LastBox(HWND owner) {
        HWND box = 0;
        for (HWND h = GetFirstHosted(owner); h && h != HWND_INVALID; h = GetNextHosted(owner, h))
            box = h;
        return box;
    }
    // Seconds of the clock, with the live view taking its timers each second
    // (a timer due twice before its window reads the queue fires once).
    void Seconds(int n) {
        for (int s = 0; s < n; ++s) {
            for (int i = 0; i < 10; ++i)
                ClockStep();
            MessageRecord msg;
            while (PeekMessage(&msg, live_, 0, 0, 1)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }

    login_test::TestSettings settings_;
    HWND live_ = HWND_INVALID;
};

TEST_F(LoginDialogTest, ListsTheNamedUsersWithTheLastSlotChosen) {
    sim_set_user_record(5, nullptr); // an empty slot after the guest
    Items items;
    bool run =
        Run({[&] {
                 EXPECT_EQ(Dialog(), preview_popup_window(kPopupLoginMain));
                 const HWND list = Item(kLoginUserId);
                 EXPECT_EQ(SendMessage(list, COMBO_GET_CUR_INDEX, 0, 0), 0);
                 // (value, text) of each item: the value is the user's slot.
                 const int n = static_cast<int>(SendMessage(list, COMBO_GET_COUNT, 0, 0));
                 for (int i = 0; i < n; ++i) {
                     char text[64] = {};
                     SendMessage(list, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(text));
                     SendMessage(list, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
                     items.emplace_back(
                         static_cast<int>(SendMessage(list, COMBO_GET_CUR_INDEX, 0, 0)), text);
                 }
                 EXPECT_EQ(GetFocusChild(Dialog()), Item(kLoginCancelId));
                 EXPECT_EQ(SendMessage(Item(kLoginPasswordId), EDIT_GET_LIMIT, 0, 0),
                           kLoginPasswordMax);
                 EXPECT_FALSE(Shown(kLoginLockIconId));
                 EXPECT_FALSE(Shown(kLoginLockTextId));
                 EXPECT_TRUE(Enabled(kPageOkId));
                 EXPECT_STREQ(GetWindowCaption(Dialog()), Caption("loginmenu_rect").c_str());
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 EXPECT_EQ(rc.left, (1024 - (rc.right - rc.left)) / 2);
                 EXPECT_EQ(rc.top, (768 - (rc.bottom - rc.top)) / 2);
             },
             Cancel()});
    EXPECT_FALSE(run);
    EXPECT_EQ(items, (Items{{0, "admin"}, {kGuestSlot, "guest"}}));
    EXPECT_EQ(Dialog(), HWND_INVALID);
}

// A login sets the display's user and is remembered as its last slot, which
// the next dialog chooses; the slot is the item's value, not its position.
TEST_F(LoginDialogTest, TheRightPasswordLogsTheChosenUserIn) {
    struct Case {
        int slot;
        const char* password;
    } const cases[] = {{kGuestSlot, kGuestPassword}, {0, kTestPassword}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        set_display_login(2, kNoUser, kNoUser);
        EXPECT_TRUE(Run({Choose(c.slot), Submit(c.password)}));
        const display_state& s = display_state_of(2);
        EXPECT_EQ(s.user_slot, c.slot);
        EXPECT_EQ(s.user_handle, 1);
        EXPECT_EQ(login_last_user_slot(2), c.slot);
        EXPECT_EQ(Dialog(), HWND_INVALID);
    }
    set_display_login(2, kNoUser, kNoUser);
    int chosen = -1;
    EXPECT_FALSE(Run({[&] { chosen = login_selected_user(); }, Cancel()}));
    EXPECT_EQ(chosen, 0) << "the last login's slot";
}

TEST_F(LoginDialogTest, AWrongPasswordShowsItsBoxAndEmptiesAndFocusesTheField) {
    std::string box;
    bool emptied = false, focused = false;
    EXPECT_FALSE(Run({Choose(kGuestSlot), Submit(kTestPassword), CloseBox(&box),
                      [&] {
                          emptied = TextOf(Dialog(), kLoginPasswordId).empty();
                          focused = GetFocusChild(Dialog()) == Item(kLoginPasswordId);
                      },
                      Cancel()}));
    EXPECT_EQ(box, Caption("login_err_passwd"));
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(focused);
    EXPECT_EQ(display_state_of(2).user_slot, kNoUser);
    EXPECT_EQ(login_lock_of(kGuestSlot)->failures, 1);
}

// Seven wrong passwords lock the user when they fall within 180 seconds of
// the series' first; a later one starts a new series.
TEST_F(LoginDialogTest, SevenWrongPasswordsWithin180SecondsLockTheUser) {
    struct Case {
        const char* name;
        std::vector<uint32_t> after; // seconds from the first failure
        bool locked;
    } const cases[] = {
        {"six", {0, 1, 2, 3, 4, 5}, false},
        {"seven within 180 s", {0, 10, 20, 30, 40, 50, 180}, true},
        {"the seventh too late", {0, 10, 20, 30, 40, 50, 181}, false},
        {"a new series after 180 s", {0, 200, 201, 202, 203, 204, 205}, false},
        {"seven of a new series", {0, 200, 201, 202, 203, 204, 205, 206}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_login_locks();
        KillTimer(live_, kLoginLockoutTimerFirst + kGuestSlot);
        const uint32_t start = GetTickCount();
        std::vector<std::function<void()>> steps{Choose(kGuestSlot)};
        std::string last;
        for (uint32_t at : c.after) {
            steps.push_back([=] {
                SetTickCountForTest(start + at * kSecond);
                SetDlgItemText(Dialog(), kLoginPasswordId, "wrong");
                PostMessage(Dialog(), WMSG_COMMAND, kPageOkId, 0);
            });
            steps.push_back(CloseBox(&last));
        }
        bool barred = false, shown = false, timer = false;
        std::string countdown;
        steps.push_back([&] {
            barred = !Enabled(kLoginPasswordId) && !Enabled(kLoginPasswordId + kLabelIdOffset) &&
                     !Enabled(kPageOkId);
            shown = Shown(kLoginLockIconId) && Shown(kLoginLockTextId);
            countdown = TextOf(Dialog(), kLoginLockTextId);
            timer = IsTimerInstalled(live_, kLoginLockoutTimerFirst + kGuestSlot);
        });
        steps.push_back(Cancel());
        EXPECT_FALSE(Run(std::move(steps)));
        EXPECT_EQ(last, Caption("login_err_passwd"));
        EXPECT_EQ(login_lock_is_locked(kGuestSlot), c.locked ? 1 : 0);
        EXPECT_EQ(barred, c.locked);
        EXPECT_EQ(shown, c.locked);
        EXPECT_EQ(timer, c.locked);
        if (c.locked) {
            EXPECT_EQ(countdown, Countdown(60));
        }
    }
}

// The countdown runs on the live view's timer: 60 at the lock, one less each
// second, and the 60th second unlocks the user.
TEST_F(LoginDialogTest, TheCountdownEndsTheLockAfterSixtySeconds) {
    std::vector<std::function<void()>> steps{Choose(kGuestSlot)};
    for (int i = 0; i < kLoginLockFailures; ++i) {
        steps.push_back(Submit("wrong"));
        steps.push_back(CloseBox(nullptr));
    }
    std::vector<std::string> texts;
    const auto read = [&] { texts.push_back(TextOf(Dialog(), kLoginLockTextId)); };
    steps.push_back(read);
    steps.push_back([&] { Seconds(1); });
    steps.push_back(read);
    steps.push_back([&] { Seconds(58); });
    steps.push_back(read);
    bool lockedBefore = false, open = false, timer = true;
    steps.push_back([&] {
        lockedBefore = login_lock_is_locked(kGuestSlot) && !Enabled(kPageOkId);
        Seconds(1);
        open = Enabled(kPageOkId) && Enabled(kLoginPasswordId) && !Shown(kLoginLockTextId) &&
               !Shown(kLoginLockIconId);
        timer = IsTimerInstalled(live_, kLoginLockoutTimerFirst + kGuestSlot);
    });
    steps.push_back(Submit(kGuestPassword));
    EXPECT_TRUE(Run(std::move(steps)));
    EXPECT_EQ(texts, (std::vector<std::string>{Countdown(60), Countdown(59), Countdown(1)}));
    EXPECT_TRUE(lockedBefore);
    EXPECT_TRUE(open);
    EXPECT_FALSE(timer);
    EXPECT_EQ(display_state_of(2).user_slot, kGuestSlot);
    EXPECT_EQ(login_lock_of(kGuestSlot)->failures, 0);
}

// While locked, even the right password logs nobody in; choosing another
// user frees the entry, choosing the locked one again shows its count. The
// lock of a user not chosen counts down all the same, also without a dialog.
TEST_F(LoginDialogTest, ALockHoldsPerUserWhoeverIsChosen) {
    login_lock_row* row = login_lock_of(kGuestSlot);
    row->locked = 1;
    row->elapsed = 15;
    ASSERT_TRUE(SetTimer(live_, kLoginLockoutTimerFirst + kGuestSlot, kLoginLockTimerSteps));
    std::string locked, again;
    bool adminOpen = false;
    EXPECT_FALSE(
        Run({Choose(kGuestSlot),
             [&] {
                 locked = TextOf(Dialog(), kLoginLockTextId);
                 // OK reaches the dialog although the button is disabled.
                 SetDlgItemText(Dialog(), kLoginPasswordId, kGuestPassword);
                 SendMessage(Dialog(), WMSG_COMMAND, kPageOkId, 0);
             },
             Choose(0),
             [&] {
                 adminOpen = Enabled(kPageOkId) && !Shown(kLoginLockTextId);
                 Seconds(2);
             },
             Choose(kGuestSlot), [&] { again = TextOf(Dialog(), kLoginLockTextId); }, Cancel()}));
    EXPECT_EQ(locked, Countdown(45));
    EXPECT_TRUE(adminOpen);
    EXPECT_EQ(again, Countdown(43));
    EXPECT_EQ(display_state_of(2).user_slot, kNoUser);
    Seconds(42);
    EXPECT_EQ(login_lock_is_locked(kGuestSlot), 1);
    Seconds(1);
    EXPECT_EQ(login_lock_is_locked(kGuestSlot), 0);
    EXPECT_FALSE(IsTimerInstalled(live_, kLoginLockoutTimerFirst + kGuestSlot));
}

TEST_F(LoginDialogTest, ACloseAllLeavesNobodyLoggedIn) {
    display_state_of(2).login_succeeded = 1; // from an earlier login
    EXPECT_FALSE(Run({[] { PostMessage(Dialog(), WMSG_CLOSE, 0, 10); }}));
    EXPECT_EQ(Dialog(), HWND_INVALID);
    Steps().push_back([] { PostMessage(Dialog(), WMSG_CLOSE, 0, 10); });
    PostNextStep(host_);
    EXPECT_EQ(ensure_login(live_), 0);
}

int g_restore_opened = 0;
int OpenRestore(HWND) {
    return ++g_restore_opened;
}

// A double click in the 40 x 40 corner at the bottom left opens the
// restore-default-password dialog and then closes the login.
TEST_F(LoginDialogTest, TheHiddenCornerOpensTheRestoreDialog) {
    struct Case {
        const char* name;
        int dx, dy; // from the corner's inside edge
        bool registered;
        bool opens;
    } const cases[] = {
        {"inside", 0, 0, true, true},
        {"one pixel right", 1, 0, true, false},
        {"one pixel up", 0, -1, true, false},
        {"nothing registered", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_restore_opened = 0;
        set_login_restore_dialog(c.registered ? OpenRestore : nullptr);
        bool stillOpen = false;
        Run({[&] {
                 RECT client{};
                 GetClientRect(Dialog(), &client);
                 const int x = client.left + kLoginRestoreCorner - 1 + c.dx;
                 const int y = client.bottom - kLoginRestoreCorner + c.dy;
                 SendMessage(Dialog(), WMSG_LBUTTON_DBLCLK, 0, MAKELONG(x, y));
             },
             [&] {
                 stillOpen = IsWindow(Dialog());
                 if (stillOpen) PostMessage(Dialog(), WMSG_COMMAND, kLoginCancelId, 0);
             }});
        EXPECT_EQ(g_restore_opened, c.opens ? 1 : 0);
        EXPECT_EQ(stillOpen, !c.opens);
    }
}

// The dialog as a person sees it, in both languages (the Chinese fonts load
// only when the recorder starts in Chinese).
TEST_F(LoginDialogTest, LooksLikeARecorderLoginInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "login_en"}, {2, "login_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropLiveView();
        RestartIn(c.language);
        reset_live_view_state(); // its pictures went with the toolkit
        CreateLiveView();
        ov_test::RgbImage image;
        Run({[] {},
             [] {
                 // Paints wait behind posted steps: the dialog and its controls now.
                 UpdateTree(Dialog());
             },
             [&] {
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 image = CaptureScreen(rc);
                 SaveScreenshot(c.name, image);
             },
             Cancel()});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
