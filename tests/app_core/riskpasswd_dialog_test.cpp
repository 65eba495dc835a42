// The risky-password dialog over the real layout: its modes (warning text,
// what the change button does, whose password changes), the error codes with
// the key each shows and where the focus goes, the login a right old
// password makes, the strength tip the new field never shows, the new
// password kept only as a hash, and how it looks in both languages. What a
// test does while the modal dialog runs is a script of steps
// (support/dialogs_fixture.h).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/core/login_lock.h"
#include "app/core/riskpasswd_dialog.h"
#include "login_script.h"
#include "ov/ctrl/edit.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "sim/camera_passwords.h"
#include "sim/device.h"
#include "support/dialog_steps.h"

namespace dialogs_test {
namespace {

HWND Dialog() {
    return riskpasswd_window();
}

class RiskPasswdTest : public DialogScriptTest<riskpasswd_window> {
  protected:
    void SetUp() override {
        DialogScriptTest::SetUp();
        reset_display_states();
        reset_login_locks();
        reset_login_dialog_state();
        settings_ = std::make_unique<login_test::TestSettings>();
    }
    void TearDown() override {
        sim::ForgetCameraPasswords();
        settings_.reset();
        for (int slot = 1; slot < SIM_USER_COUNT; ++slot)
            sim_set_user_record(slot, nullptr);
        reset_login_locks();
        reset_display_states();
        DialogScriptTest::TearDown();
    }
    // Opens the dialog in mode; the steps run inside its loop. Its close code.
    int Run(int mode, std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps),
                                     [mode](HWND host) { return riskpasswd_open(host, mode); });
    }
    // The change face filled in and OK pressed.
    static std::vector<Step> Change(const char* old, const char* fresh, const char* confirm) {
        return {Command(kRiskChangeId), Type(kRiskOldId, old), Type(kRiskNewId, fresh),
                Type(kRiskConfirmId, confirm), Command(kRiskOkId)};
    }
    static bool Shown(intptr_t id) { return IsWindowVisible(GetDlgItem(Dialog(), id)); }
    std::unique_ptr<login_test::TestSettings> settings_;
};

// Each mode shows its warning with the focus on the change button; the
// change button shows the change face (modes 0 and 2) or ends the dialog
// with 1 (mode 1); skip ends it with 0.
TEST_F(RiskPasswdTest, ModesShowTheirWarningAndTheChangeButtonLeadsOn) {
    struct Case {
        int mode;
        const char* warning; // key of section "login"
        bool changeFace;
    } const cases[] = {
        {kRiskDefaultPassword, "riskpasswd_tip", true},
        {kRiskCameraPasswords, "riskpasswd_ipc", false},
        {kRiskWeakUserPassword, "defpasswd_tip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        set_display_login(MainDisplayIndex, 0, 1);
        std::string warning, caption;
        bool warningFocused = false, changeShown = false, oldFocused = false;
        std::vector<Step> steps{
            [&] {
                caption = GetWindowCaption(Dialog());
                warning = GetWindowCaption(GetDlgItem(Dialog(), kRiskWarnTextId));
                warningFocused = GetFocusChild(Dialog()) == GetDlgItem(Dialog(), kRiskChangeId);
                EXPECT_TRUE(Shown(kRiskWarnIconId));
                EXPECT_FALSE(Shown(kRiskOldId));
            },
            Command(kRiskChangeId)};
        if (c.changeFace)
            steps.insert(steps.end(), {[&] {
                                           changeShown =
                                               Shown(kRiskOldId) && Shown(kRiskNewId) &&
                                               Shown(kRiskConfirmId) && Shown(kRiskRuleId) &&
                                               !Shown(kRiskWarnTextId) && !Shown(kRiskChangeId);
                                           oldFocused = GetFocusChild(Dialog()) ==
                                                        GetDlgItem(Dialog(), kRiskOldId);
                                       },
                                       Command(kRiskCancelId)});
        EXPECT_EQ(Run(c.mode, steps), c.changeFace ? 0 : 1);
        EXPECT_EQ(caption, LayoutText(kLoginSection, "riskpasswd"));
        EXPECT_EQ(warning, LayoutText(kLoginSection, c.warning));
        EXPECT_TRUE(warningFocused);
        EXPECT_EQ(changeShown, c.changeFace);
        EXPECT_EQ(oldFocused, c.changeFace);
        EXPECT_EQ(Run(c.mode, {Command(kRiskSkipId)}), 0);
    }
}

// Every refusal shows its box and leaves the dialog open, with the focus on
// the field to mend (emptied where its text was wrong).
TEST_F(RiskPasswdTest, RefusalsShowTheirKeyAndFocusTheirField) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirm;
        const char* key;
        intptr_t focus;
        bool emptied;
    } const cases[] = {
        {"wrong", "Abcd1234", "Abcd1234", "oldpasswderror", kRiskOldId, true},
        {login_test::kTestPassword, "", "", "passwdnull", kRiskNewId, true}, // it was empty
        {login_test::kTestPassword, "abcdefgh", "abcdefgh", "passwdinvalid", kRiskNewId, false},
        {login_test::kTestPassword, "Abcd1234", "Abcd1235", "passwdmismatch", kRiskConfirmId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        set_display_login(MainDisplayIndex, 0, 1);
        std::string said;
        bool focused = false, emptied = false;
        const std::vector<Step> after{Answer(&said),
                                      [&] {
                                          const HWND field = GetDlgItem(Dialog(), c.focus);
                                          focused = GetFocusChild(Dialog()) == field;
                                          emptied = GetWindowTextLength(field) == 0;
                                      },
                                      Command(kRiskCancelId)};
        EXPECT_EQ(Run(kRiskDefaultPassword, Join(Change(c.old, c.fresh, c.confirm), after)), 0);
        EXPECT_EQ(said, LayoutText(kLoginSection, c.key));
        EXPECT_TRUE(focused);
        EXPECT_EQ(emptied, c.emptied);
        EXPECT_EQ(sim_check_user_password(0, login_test::kTestPassword), 1) << "unchanged";
    }
}

// A good change says so, ends with 1 and keeps the new password only as a
// hash: the old one no longer opens the slot, the record holds no text.
TEST_F(RiskPasswdTest, AGoodChangeIsKeptAsAHash) {
    set_display_login(MainDisplayIndex, 0, 1);
    std::string said;
    EXPECT_EQ(Run(kRiskDefaultPassword,
                  Join(Change(login_test::kTestPassword, "Abcd1234", "Abcd1234"), {Answer(&said)})),
              1);
    EXPECT_EQ(said, LayoutText(kLoginSection, "passwd_success"));
    EXPECT_EQ(sim_check_user_password(0, "Abcd1234"), 1);
    EXPECT_EQ(sim_check_user_password(0, login_test::kTestPassword), 0);
    user_record users[SIM_USER_COUNT];
    sim_get_user_table(0, users);
    for (char b : users[0].password)
        EXPECT_EQ(b, 0);
}

// After the administrator's change, IP cameras still on the default password
// may take the new one: Yes has the recorder give it to them (it keeps the
// hash only), No does not; nothing is asked without such cameras, nor after
// a user's own change.
TEST_F(RiskPasswdTest, CamerasOnTheDefaultPasswordMayTakeTheNewOne) {
    set_display_login(MainDisplayIndex, 0, 1);
    big_bit cameras{};
    big_bit_set(&cameras, 8);
    big_bit_set(&cameras, 9);
    struct Case {
        const char* name;
        int mode;
        bool cameras;
        char answer; // 0: no question expected
        bool synced;
    } const cases[] = {
        {"cameras, Yes", kRiskDefaultPassword, true, 'y', true},
        {"cameras, No", kRiskDefaultPassword, true, 'n', false},
        {"no camera on the default", kRiskDefaultPassword, false, 0, false},
        {"a user's own password", kRiskWeakUserPassword, true, 0, false},
    };
    std::string current = login_test::kTestPassword;
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ForgetCameraPasswords();
        if (c.cameras) sim::SetDefaultPasswordCameras(cameras, 2);
        const std::string fresh = "Abcd123" + std::to_string(round++);
        std::string question;
        bool asked = false;
        const Step reply = [&] {
            const HWND box = LastBox(Dialog());
            if (!IsOpenDialog(box)) return;
            asked = true;
            AnswerBoxOver(Dialog(), c.answer ? c.answer : 'n', &question);
        };
        EXPECT_EQ(Run(c.mode, Join(Change(current.c_str(), fresh.c_str(), fresh.c_str()),
                                   {Answer(nullptr), reply})),
                  1);
        current = fresh;
        EXPECT_EQ(asked, c.answer != 0);
        if (c.answer) EXPECT_EQ(question, LayoutText("commons", "password_syn_tip"));
        sim::CameraPasswordSync kept{};
        EXPECT_EQ(sim::LastCameraPasswordSync(&kept), c.synced);
        if (!c.synced) continue;
        EXPECT_EQ(kept.request.login, 1);
        EXPECT_EQ(big_bit_cmp(&kept.request.channels, &cameras), 0);
        EXPECT_TRUE(sim::VerifyPassword(kept.hash, fresh.c_str(), fresh.size()));
        default_password_cameras left{};
        sim_get_default_password_cameras(&left);
        EXPECT_TRUE(big_bit_empty(&left.channels));
    }
}

// Mode 2 checks and changes the display's own user; a right old password on
// a logged-out display logs its user in even when the new one is refused.
TEST_F(RiskPasswdTest, WhoseLoginAndPasswordTheChangeTouches) {
    user_record guest{};
    strcpy(guest.name, "guest");
    strcpy(guest.password, "gu3st");
    ASSERT_EQ(sim_set_user_record(2, &guest), 0);
    set_display_login(MainDisplayIndex, 2, 1);
    std::string said;
    EXPECT_EQ(
        Run(kRiskWeakUserPassword, Join(Change(login_test::kTestPassword, "Abcd1234", "Abcd1234"),
                                        {Answer(&said), Command(kRiskCancelId)})),
        0);
    EXPECT_EQ(said, LayoutText(kLoginSection, "oldpasswderror")) << "not the administrator's";
    EXPECT_EQ(Run(kRiskWeakUserPassword,
                  Join(Change("gu3st", "Guest-2024", "Guest-2024"), {Answer(nullptr)})),
              1);
    EXPECT_EQ(sim_check_user_password(2, "Guest-2024"), 1);
    EXPECT_EQ(sim_check_user_password(0, login_test::kTestPassword), 1);
    EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, 2);

    set_display_login(MainDisplayIndex, kNoUser, kNoUser);
    EXPECT_EQ(Run(kRiskDefaultPassword, Join(Change(login_test::kTestPassword, "weak", "weak"),
                                             {Answer(&said), Command(kRiskCancelId)})),
              0);
    EXPECT_EQ(said, LayoutText(kLoginSection, "passwdinvalid"));
    EXPECT_EQ(display_state_of(MainDisplayIndex).user_slot, 0);
    EXPECT_EQ(display_state_of(MainDisplayIndex).user_handle, 1);
    EXPECT_EQ(display_state_of(MainDisplayIndex).login_succeeded, 1);
}

// Wrong old passwords count towards the login's lock-out: a locked user is
// not checked, so the dialog is no way around the lock.
TEST_F(RiskPasswdTest, WrongOldPasswordsLockTheUserOut) {
    set_display_login(MainDisplayIndex, kNoUser, kNoUser);
    std::vector<Step> steps{Command(kRiskChangeId)};
    for (int i = 0; i < kLoginLockFailures; ++i)
        steps.insert(steps.end(), {Type(kRiskOldId, "wrong"), Command(kRiskOkId), Answer(nullptr)});
    std::string said;
    steps.insert(steps.end(), {Type(kRiskOldId, login_test::kTestPassword),
                               Type(kRiskNewId, "Abcd1234"), Type(kRiskConfirmId, "Abcd1234"),
                               Command(kRiskOkId), Answer(&said), Command(kRiskCancelId)});
    EXPECT_EQ(Run(kRiskDefaultPassword, steps), 0);
    EXPECT_TRUE(login_lock_is_locked(0));
    EXPECT_NE(said.find("60"), std::string::npos) << said;
    EXPECT_EQ(sim_check_user_password(0, login_test::kTestPassword), 1) << "unchanged";
    EXPECT_EQ(display_state_of(MainDisplayIndex).user_handle, kNoUser);
}

// Typing into the new-password field never leaves a strength tip.
TEST_F(RiskPasswdTest, TheNewPasswordFieldShowsNoStrengthTip) {
    LRESULT value = -5;
    EXPECT_EQ(
        Run(kRiskDefaultPassword,
            {Command(kRiskChangeId),
             [] {
                 const HWND field = GetDlgItem(Dialog(), kRiskNewId);
                 SendMessage(field, EDIT_SET_TIP_VALUE, 0, 3);
                 SetFocusChild(field);
                 SendMessage(field, WMSG_CHAR, 'a', 0);
             },
             [&] { value = SendDlgItemMessage(Dialog(), kRiskNewId, EDIT_GET_TIP_VALUE, 0, 0); },
             Command(kRiskCancelId)}),
        0);
    EXPECT_EQ(value, 0);
}

// The shutdown request asks first; only Yes shows the hint, which a
// close-all ends with the dialog.
TEST_F(RiskPasswdTest, TheShutdownRequestAsks) {
    std::string asked;
    bool open = false;
    EXPECT_EQ(
        Run(kRiskDefaultPassword, {[] { PostMessage(Dialog(), WMSG_SHUTDOWN_REQUEST, 0, 0); },
                                   [&] { AnswerBoxOver(Dialog(), 'n', &asked); },
                                   [&] { open = IsOpenDialog(Dialog()); }, Command(kRiskSkipId)}),
        0);
    EXPECT_EQ(asked, LayoutText("activation", "shutdownhint"));
    EXPECT_TRUE(open);
    EXPECT_EQ(GetPowerKeyDownFlag(), 0);
}

TEST_F(RiskPasswdTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* warning;
        const char* change;
    } const cases[] = {{1, "riskpasswd_en", "riskpasswd_change_en"},
                       {2, "riskpasswd_zh", "riskpasswd_change_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        RestartIn(c.language);
        ov_test::RgbImage warning, change;
        auto capture = [](ov_test::RgbImage* image, const char* name) {
            return [image, name] {
                UpdateTree(Dialog());
                RECT rc{};
                GetWindowRect(Dialog(), &rc);
                *image = CaptureScreen(rc);
                SaveScreenshot(name, *image);
            };
        };
        Run(kRiskDefaultPassword, {[] {}, capture(&warning, c.warning), Command(kRiskChangeId),
                                   [] {}, capture(&change, c.change), Command(kRiskCancelId)});
        ov_test::ExpectMatchesGolden(c.warning, warning);
        ov_test::ExpectMatchesGolden(c.change, change);
    }
}

} // namespace
} // namespace dialogs_test
