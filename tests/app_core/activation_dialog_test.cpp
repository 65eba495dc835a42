// The activation dialog over the real layout: the two modes' controls and
// focus, mode 0 that nothing but an activation, its poll, a closing failure
// or shutting down ends, the error codes with their keys and focus, the
// device password box of mode 1, the administrator's new password kept as a
// hash, and how the dialog looks in both languages. What a test does while
// the modal dialog runs is a script of steps (support/dialogs_fixture.h).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/core/activation_dialog.h"
#include "app/core/display_state.h"
#include "login_script.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "sim/activation.h"
#include "sim/camera_passwords.h"
#include "sim/device.h"
#include "support/dialog_steps.h"

namespace dialogs_test {
namespace {

HWND Dialog() {
    return activation_window();
}

class ActivationTest : public DialogScriptTest<activation_window> {
  protected:
    void SetUp() override {
        DialogScriptTest::SetUp();
        reset_display_states();
        settings_ = std::make_unique<login_test::TestSettings>();
        sim::ForgetActivation();
        set_activation_device_mode();
    }
    void TearDown() override {
        set_activation_device_mode();
        sim::ForgetActivation();
        sim::ForgetCameraPasswords();
        settings_.reset();
        reset_display_states();
        DialogScriptTest::TearDown();
    }
    int Run(std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps), activation_create);
    }
    static std::vector<Step> Activate(const char* fresh, const char* confirm) {
        return {Type(kActivationPasswordId, fresh), Type(kActivationConfirmId, confirm),
                Command(kActivationOkId)};
    }
    // Ends a mode-0 dialog from outside, as a close-all does.
    static Step CloseAll() {
        return [] { PostMessage(Dialog(), WMSG_CLOSE, 0, CLOSE_ALL_CODE); };
    }
    std::unique_ptr<login_test::TestSettings> settings_;
};

// Mode 0 names the administrator, has the shutdown button, a disabled Cancel
// and the focus on OK; Esc, a right click and Cancel leave it open.
TEST_F(ActivationTest, DeviceModeCannotBeLeft) {
    std::string name;
    bool shutdown = false, cancelEnabled = true, okFocused = false, open = false;
    EXPECT_EQ(Run({[&] {
                       name = GetWindowCaption(GetDlgItem(Dialog(), kActivationNameId));
                       shutdown = IsWindow(GetDlgItem(Dialog(), kActivationShutdownId));
                       cancelEnabled = IsWindowEnabled(GetDlgItem(Dialog(), kActivationCancelId));
                       okFocused = GetFocusChild(Dialog()) == GetDlgItem(Dialog(), kActivationOkId);
                       SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                       SendMessage(Dialog(), WMSG_RBUTTON_UP, 0, 0);
                       SendMessage(Dialog(), WMSG_COMMAND, kActivationCancelId, 0);
                   },
                   [&] { open = IsOpenDialog(Dialog()); }, CloseAll()}),
              CLOSE_ALL_CODE);
    EXPECT_EQ(name, "admin");
    EXPECT_TRUE(shutdown);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(open);
}

// Each refusal shows its key of the activation section and focuses its
// field; the dialog stays.
TEST_F(ActivationTest, RefusalsShowTheirKeyAndFocusTheirField) {
    struct Case {
        const char* fresh;
        const char* confirm;
        const char* key;
        intptr_t focus;
        int left; // characters in the focused field afterwards
    } const cases[] = {
        {"", "", "passwdnull", kActivationPasswordId, 0},
        {"abcdefgh", "abcdefgh", "passwdinvalid", kActivationPasswordId, 8},
        {"Abcd1234", "Abcd4321", "passwdmismatch", kActivationConfirmId, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string said;
        int left = -1;
        bool focused = false;
        const std::vector<Step> after{Answer(&said),
                                      [&] {
                                          const HWND field = GetDlgItem(Dialog(), c.focus);
                                          focused = GetFocusChild(Dialog()) == field;
                                          left = GetWindowTextLength(field);
                                      },
                                      CloseAll()};
        EXPECT_EQ(Run(Join(Activate(c.fresh, c.confirm), after)), CLOSE_ALL_CODE);
        EXPECT_EQ(said, LayoutText(kActivationSection, c.key));
        EXPECT_TRUE(focused);
        EXPECT_EQ(left, c.left);
    }
}

// A good password activates the device: the box says so, the dialog ends
// with 1 and the administrator's password is the new one, kept as a hash.
TEST_F(ActivationTest, AGoodPasswordActivatesTheDevice) {
    std::string said;
    bool hidden = false;
    EXPECT_EQ(Run(Join(Activate("Abcd1234", "Abcd1234"),
                       {[&] { hidden = !IsWindowVisible(Dialog()); }, Answer(&said)})),
              1);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(said, LayoutText(kActivationSection, "activate_success"));
    EXPECT_EQ(sim_check_user_password(0, "Abcd1234"), 1);
    EXPECT_EQ(sim_check_user_password(0, login_test::kTestPassword), 0);
}

// After the activation the IP cameras still on a default password may take
// the new one, asked only when there are more of them than the recorder's
// limit (capability u16 at byte 1152) plus one; a count the record's set
// cannot hold counts as a full set.
TEST_F(ActivationTest, CamerasOnADefaultPasswordMayTakeTheNewOne) {
    big_bit cameras{};
    for (uint32_t bit : {0u, 1u, 2u})
        big_bit_set(&cameras, bit);
    struct Case {
        const char* name;
        uint16_t limit;
        int32_t count;
        char answer; // 0: no question expected
        bool synced;
    } const cases[] = {
        {"more than the limit, Yes", 0, 3, 'y', true},
        {"more than the limit, No", 0, 3, 'n', false},
        {"just the limit plus one", 2, 3, 0, false},
        {"the model's limit", 128, 3, 0, false},
        {"a count beyond the set", 300, 100000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::ForgetActivation();
        sim::ForgetCameraPasswords();
        sim::SetDefaultPasswordCameras(cameras, c.count);
        custom_.setup1152 = (custom_.setup1152 & ~0xFFFFu) | c.limit;
        g_dev_ability = &custom_;
        std::string question;
        bool asked = false;
        const Step reply = [&] {
            const HWND box = LastBox(Dialog());
            if (!IsOpenDialog(box)) return;
            asked = true;
            AnswerBoxOver(Dialog(), c.answer ? c.answer : 'n', &question);
        };
        EXPECT_EQ(Run(Join(Activate("Abcd1234", "Abcd1234"), {Answer(nullptr), reply})), 1);
        EXPECT_EQ(asked, c.answer != 0);
        if (c.answer) EXPECT_EQ(question, LayoutText("commons", "password_syn_tip"));
        sim::CameraPasswordSync kept{};
        EXPECT_EQ(sim::LastCameraPasswordSync(&kept), c.synced);
        if (!c.synced) continue;
        EXPECT_EQ(big_bit_cmp(&kept.request.channels, &cameras), 0);
        const char zero[SIM_USER_PASSWORD_SIZE] = {};
        EXPECT_EQ(memcmp(kept.request.password, zero, sizeof zero), 0);
        EXPECT_TRUE(sim::VerifyPassword(kept.hash, "Abcd1234", 8));
    }
}

// The poll ends the dialog with 1 once the device reads as activated.
TEST_F(ActivationTest, ThePollClosesOnceTheDeviceIsActivated) {
    bool open = false;
    EXPECT_EQ(Run({[&] {
                       Advance(2000);
                       open = IsOpenDialog(Dialog());
                       ASSERT_EQ(sim_activate_device("admin", "Abcd1234"), 0);
                       Advance(1000);
                   },
                   [] {}}),
              1);
    EXPECT_TRUE(open) << "not activated: the poll leaves it";
}

// The shutdown button and the shutdown request ask; No keeps the dialog.
TEST_F(ActivationTest, TheShutdownButtonAsks) {
    std::string asked, requested;
    EXPECT_EQ(Run({Command(kActivationShutdownId), [&] { AnswerBoxOver(Dialog(), 'n', &asked); },
                   [] { PostMessage(Dialog(), WMSG_SHUTDOWN_REQUEST, 0, 0); },
                   [&] { AnswerBoxOver(Dialog(), 'n', &requested); }, CloseAll()}),
              CLOSE_ALL_CODE);
    EXPECT_EQ(asked, LayoutText(kActivationSection, "shutdownhint"));
    EXPECT_EQ(requested, asked);
    EXPECT_EQ(GetPowerKeyDownFlag(), 0);
}

// Mode 1: the device-password box greys the password rows while ticked;
// the recorder activates no camera (it has none), so nothing is said and
// the dialog stays until Cancel.
TEST_F(ActivationTest, CameraModeTheDevicePasswordBox) {
    big_bit channels{};
    big_bit_set(&channels, 0);
    set_activation_camera_mode(channels, "admin");
    bool shutdown = true, cancelEnabled = false, ticked = true, greyed = false, back = false;
    EXPECT_EQ(Run({[&] {
                       shutdown = IsWindow(GetDlgItem(Dialog(), kActivationShutdownId));
                       cancelEnabled = IsWindowEnabled(GetDlgItem(Dialog(), kActivationCancelId));
                       ticked = SendDlgItemMessage(Dialog(), kActivationNameId, BUTTON_GET_CHECK, 0,
                                                   0) != 0;
                       SendDlgItemMessage(Dialog(), kActivationNameId, BUTTON_SET_CHECK, 1, 0);
                       SendMessage(Dialog(), WMSG_COMMAND, kActivationNameId, 0);
                       greyed = !IsWindowEnabled(GetDlgItem(Dialog(), kActivationPasswordId)) &&
                                !IsWindowEnabled(GetDlgItem(Dialog(), kActivationConfirmId));
                       SendMessage(Dialog(), WMSG_COMMAND, kActivationOkId, 0);
                       SendDlgItemMessage(Dialog(), kActivationNameId, BUTTON_SET_CHECK, 0, 0);
                       SendMessage(Dialog(), WMSG_COMMAND, kActivationNameId, 0);
                       back = IsWindowEnabled(GetDlgItem(Dialog(), kActivationPasswordId));
                   },
                   Command(kActivationCancelId)}),
              0);
    EXPECT_FALSE(shutdown);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_FALSE(ticked);
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(back);
}

TEST_F(ActivationTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "activation_en"}, {2, "activation_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        ov_test::RgbImage image;
        Run({[] {},
             [&] {
                 UpdateTree(Dialog());
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 image = CaptureScreen(rc);
                 SaveScreenshot(c.name, image);
             },
             CloseAll()});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
