// The wizard's administrator password page: the tries left and the lock of
// a series of wrong passwords on the test's tick count, a locked
// administrator refused unchecked, a right password that logs the
// administrator in and goes on, the default-password question, and a new
// administrator password with its refusals.
#include <functional>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "app/core/start_guide.h"
#include "app/wizard/wizard.h"
#include "app_core/login_script.h"
#include "base/format_check.h"
#include "gui/kernel/timer.h"
#include "ov/ctrl/button.h"
#include "ov/preview.h"
#include "support/dialog_steps.h"
#include "support/golden.h"

namespace dialogs_test {
namespace {

// One second of the tick count (10 every 100 ms).
constexpr uint32_t kSecond = 100;
constexpr int kOperatorSlot = 1;
constexpr char kNewPassword[] = "Adm1nNew9";

int g_time_pages = 0;
int TimePage(HWND) {
    ++g_time_pages;
    finish_start_wizard(MainDisplayIndex);
    return CLOSE_ALL_CODE;
}

std::string CaptionOf(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

std::string TriesLeft(int tries) {
    char text[256] = {};
    FormatChecked(text, sizeof text, CaptionOf("startpasswd", "setpasswd_clue2").c_str(), "d",
                  tries);
    return text;
}

class StartPasswordTest : public DialogScriptTest<startpasswd_window> {
  protected:
    void SetUp() override {
        DialogScriptTest::SetUp();
        settings_ = std::make_unique<login_test::TestSettings>();
        reset_display_states();
        reset_live_view_state();
        reset_login_locks();
        user_record user{};
        std::strcpy(user.name, "operator");
        ASSERT_EQ(sim_set_user_record(kOperatorSlot, &user), 0);
        set_display_login(MainDisplayIndex, kOperatorSlot, 1);
        set_wizard_page_creator(wizard_page::time, TimePage);
        g_time_pages = 0;
        SetTickCountForTest(1000 * kSecond);
    }
    void TearDown() override {
        set_wizard_page_creator(wizard_page::time, nullptr);
        sim_set_user_record(kOperatorSlot, nullptr);
        reset_login_locks();
        reset_display_states();
        reset_live_view_state();
        settings_.reset();
        DialogScriptTest::TearDown();
    }
    int Open(std::vector<Step> steps) { return Run(std::move(steps), startpasswd_create); }
    static Step Next() { return Command(kStartPasswordNextId); }
    static Step Answer(char letter, std::string* text) {
        return [letter, text] { AnswerBoxOver(startpasswd_window(), letter, text); };
    }
    static Step At(uint32_t start, uint32_t seconds) {
        return [=] { SetTickCountForTest(start + seconds * kSecond); };
    }
    static std::string Text(intptr_t id) {
        char text[64] = {};
        GetDlgItemText(startpasswd_window(), id, text, sizeof text);
        return text;
    }

    std::unique_ptr<login_test::TestSettings> settings_;
};

// Wrong passwords say how many tries are left; one more than 180 s after
// the first starts a new series; the seventh of a series locks the
// administrator and ends the wizard on the live view.
TEST_F(StartPasswordTest, WrongPasswordsCountDownAndTheSeventhLocks) {
    struct Case {
        const char* name;
        std::vector<uint32_t> after; // seconds from the first
        std::vector<int> tries;      // tries left each box says; 0: the lock
    } const cases[] = {
        {"six", {0, 1, 2, 3, 4, 5}, {6, 5, 4, 3, 2, 1}},
        {"a new series after 180 s", {0, 1, 181}, {6, 5, 6}},
        {"seven within 180 s", {0, 10, 20, 30, 40, 50, 180}, {6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_login_locks();
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
        set_idle_close_allowed(MainDisplayIndex, 0);
        const uint32_t start = GetTickCount();
        std::vector<std::string> said(c.after.size());
        std::string emptied = "?";
        std::vector<Step> steps;
        for (size_t i = 0; i < c.after.size(); ++i) {
            steps.push_back(At(start, c.after[i]));
            steps.push_back(Type(kStartPasswordOldId, "wrong"));
            steps.push_back(Next());
            steps.push_back(Answer(0, &said[i]));
        }
        const bool locks = c.tries.back() == 0;
        if (!locks) {
            steps.push_back([&] { emptied = Text(kStartPasswordOldId); });
            steps.push_back(Command(DIALOG_ID_CANCEL));
            steps.push_back(Answer('y', nullptr));
        }
        const int code = Open(steps);
        for (size_t i = 0; i < c.tries.size(); ++i)
            EXPECT_EQ(said[i],
                      c.tries[i] ? TriesLeft(c.tries[i]) : CaptionOf("startpasswd", "userlocked"))
                << i;
        EXPECT_EQ(code, CLOSE_ALL_CODE);
        EXPECT_EQ(login_lock_is_locked(0), locks ? 1 : 0);
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
        EXPECT_EQ(g_time_pages, 0);
        if (!locks) {
            EXPECT_EQ(emptied, "");
            EXPECT_EQ(login_lock_of(0)->failures,
                      static_cast<int>(c.after.size()) - (c.tries.back() == 6 ? 2 : 0))
                << "Cancel keeps the series";
        }
    }
}

// A locked administrator is not checked: the right password is refused
// with the lock's countdown and the series stays as it is.
TEST_F(StartPasswordTest, ALockedAdministratorIsRefusedUnchecked) {
    for (int i = 0; i < kLoginLockFailures; ++i)
        login_lock_note_failure(0);
    ASSERT_EQ(login_lock_is_locked(0), 1);
    std::string said;
    Open({Type(kStartPasswordOldId, login_test::kTestPassword), Next(), Answer(0, &said),
          Command(DIALOG_ID_CANCEL), Answer('y', nullptr)});
    char countdown[128] = {};
    FormatChecked(countdown, sizeof countdown, CaptionOf("login", "lock_tipinfo").c_str(), "d",
                  kLoginLockSeconds);
    EXPECT_EQ(said, countdown);
    EXPECT_EQ(g_time_pages, 0);
    EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, kOperatorSlot);
}

// The right password logs the administrator in when nobody is; Yes to the
// default-password question opens the new-password fields instead of
// going on, anything else goes to the date page.
TEST_F(StartPasswordTest, TheRightPasswordGoesOnUnlessANewOneIsWanted) {
    set_display_login(MainDisplayIndex, kNoUser, kNoUser);
    login_lock_note_failure(0);
    std::string asked;
    bool checked = false, fieldsOn = false;
    intptr_t focus = 0;
    const int code = Open({
        Type(kStartPasswordOldId, login_test::kTestPassword),
        Next(),
        Answer('y', &asked),
        [&] {
            checked = SendDlgItemMessage(startpasswd_window(), kStartPasswordSetId,
                                         BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
            fieldsOn = IsWindowEnabled(GetDlgItem(startpasswd_window(), kStartPasswordNewId)) &&
                       IsWindowEnabled(GetDlgItem(startpasswd_window(), kStartPasswordConfirmId));
            focus = GetDlgCtrlID(GetFocusChild(startpasswd_window()));
        },
        // A right password again without a new one, and No goes on.
        [] {
            SendDlgItemMessage(startpasswd_window(), kStartPasswordSetId, BUTTON_SET_CHECK, 0, 0);
        },
        Next(),
        Answer('n', nullptr),
    });
    EXPECT_EQ(asked, CaptionOf("startpasswd", "defpasswd_tip"));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(fieldsOn);
    EXPECT_EQ(focus, kStartPasswordNewId);
    EXPECT_EQ(code, CLOSE_ALL_CODE);
    EXPECT_EQ(g_time_pages, 1);
    EXPECT_EQ(login_lock_of(0)->failures, 0);
    EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, 0) << "logged in";
}

// A new administrator password: its refusals in order, then the password in
// use and the next page.
TEST_F(StartPasswordTest, ANewPasswordIsCheckedAndSet) {
    struct Try {
        const char* fresh;
        const char* confirm;
        const char* key;
    } const tries[] = {
        {"", "", "passwdnull"},
        {"abc", "abc", "passwdinvalid"},
        {kNewPassword, "other", "setpasswd_clue"},
    };
    std::vector<std::string> said(std::size(tries));
    std::string confirmLeft = "?";
    std::vector<Step> steps{
        Type(kStartPasswordOldId, login_test::kTestPassword), [] {
            SendDlgItemMessage(startpasswd_window(), kStartPasswordSetId, BUTTON_SET_CHECK, 1, 0);
            SendMessage(startpasswd_window(), WMSG_COMMAND, kStartPasswordSetId, 0);
        }};
    for (size_t i = 0; i < std::size(tries); ++i) {
        steps.push_back(Type(kStartPasswordNewId, tries[i].fresh));
        steps.push_back(Type(kStartPasswordConfirmId, tries[i].confirm));
        steps.push_back(Next());
        steps.push_back(Answer(0, &said[i]));
    }
    steps.push_back([&] { confirmLeft = Text(kStartPasswordConfirmId); });
    steps.push_back(Type(kStartPasswordConfirmId, kNewPassword));
    steps.push_back(Next());
    // The new password is set: the page goes on without asking whether the
    // default one is still in use (a box left open is answered No).
    bool askedAgain = false;
    steps.push_back([&] {
        const HWND page = startpasswd_window();
        askedAgain = IsWindow(page) && IsOpenDialog(LastBox(page));
        if (askedAgain) AnswerBoxOver(page, 'n', nullptr);
    });
    EXPECT_EQ(Open(steps), CLOSE_ALL_CODE);
    EXPECT_FALSE(askedAgain) << "asked whether the default password is still in use";
    for (size_t i = 0; i < std::size(tries); ++i)
        EXPECT_EQ(said[i], CaptionOf("startpasswd", tries[i].key)) << i;
    EXPECT_EQ(confirmLeft, "");
    EXPECT_EQ(sim_check_user_password(0, kNewPassword), 1);
    EXPECT_EQ(sim_check_user_password(0, login_test::kTestPassword), 0);
    EXPECT_EQ(g_time_pages, 1);
}

TEST_F(StartPasswordTest, LooksLikeARecorderWizardPageInBothLanguages) {
    for (const auto& [language, name] :
         {std::pair{1, "startpasswd_en"}, std::pair{2, "startpasswd_zh"}}) {
        SCOPED_TRACE(name);
        RestartIn(language);
        set_display_login(MainDisplayIndex, kOperatorSlot, 1);
        ov_test::RgbImage picture;
        Open({[] { UpdateTree(startpasswd_window()); },
              [&] {
                  const HWND page = startpasswd_window();
                  UpdateTree(page);
                  RECT rc{};
                  GetWindowRect(page, &rc);
                  picture = CaptureScreen(rc);
              },
              Command(DIALOG_ID_CANCEL), Answer('y', nullptr)});
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
