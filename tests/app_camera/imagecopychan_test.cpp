// The colour panel's copy dialog: its boxes (the current channel's disabled,
// no all-IP box), what OK, Cancel and the desktop's close-all leave in the
// result, the live view's mode while it is open, the arrow keys it swallows,
// the all-analog box kept in step, and how it looks in both languages.
#include "app/camera/imagecopychan.h"

#include <functional>
#include <string>
#include <vector>

#include "app/common/channel_checks.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/live_view_popups.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "support/page_check.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

class ImageCopyTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_preview_popups();
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        // The panel the dialog lies over.
        panel_ = MakeHost(RECT{644, 258, 1004, 708}, host_);
        // The mode is set before any dialog opens, so a test can tell that closing the dialog
        // brings the colour panel's mode back.
        set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_COLOR_PANEL);
        Pump();
    }
    void TearDown() override {
        // Steps capture a test's locals by reference, so none may stay queued once the test body
        // has ended.
        Steps().clear();
        // The panel was created on host_, so it goes before the base class tears down. The check
        // skips a handle that is no longer a window, and the cleanup follows only a successful
        // destroy.
        if (IsMainWindow(panel_) && DestroyMainWindow(panel_)) MainWindowThreadCleanup(panel_);
        reset_preview_popups();
        reset_display_states();
        BoxScriptTest::TearDown();
    }
    // Looked up afresh on each call; gives HWND_INVALID once the dialog has closed.
    static HWND Dialog() { return preview_popup_window(PREVIEW_MODE_COPY_DIALOG); }
    // The boxes sit inside the group's scroll window, not directly in the dialog, so the group is
    // asked for them by id.
    static HWND Box(intptr_t id) {
        const HWND group = GetDlgItem(Dialog(), kCheckGroupWindowId);
        return static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
    }
    // Setting the check by message does not notify the parent, so the click notification is sent
    // by hand. The new state goes in first, because a handler reading the box must see it already
    // toggled.
    static void Click(intptr_t id) {
        const HWND box = Box(id);
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        SendMessage(Dialog(), WMSG_CONTAINER_CMD, MAKEWPARAM(id, BUTTON_NOTE_CLICKED),
                    static_cast<LPARAM>(box));
    }
    static bool Checked(intptr_t id) { return SendMessage(Box(id), BUTTON_GET_CHECK, 0, 0) == 1; }
    // Runs the dialog over the panel for channel; the steps run in its loop,
    // the last one closes it. The dialog's rectangle when it closed.
    RECT Run(int channel, std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Must come before imagecopychan_run, which does not return until the dialog closes; a
        // step posted after it would come too late.
        PostNextStep(host_);
        RECT last{0, 0, 0, 0};
        imagecopychan_run(panel_, channel, &last);
        Steps().clear();
        return last;
    }
    HWND panel_ = HWND_INVALID;
};

TEST_F(ImageCopyTest, TheCurrentChannelsBoxIsDisabledAndThereIsNoAllIpBox) {
    // Channels count from 1 and box ids from the first analog box, so channel 2 disables the first
    // id + 1 and channel 4 the first id + 3.
    struct Case {
        int channel;
        intptr_t disabled;
    } const cases[] = {{2, kCheckGroupFirstAnalogId + 1}, {4, kCheckGroupFirstAnalogId + 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        std::vector<bool> enabled;
        // Each flag starts at the opposite of what is expected, so a value that was never set
        // fails the checks below.
        bool allAnalog = false, allIp = true, ipBox = true;
        int mode = -1;
        Run(c.channel, {[&] {
                mode = get_preview_mode(CurrentDisplayIndex);
                for (int i = 0; i < 4; ++i) {
                    enabled.push_back(IsWindowEnabled(Box(kCheckGroupFirstAnalogId + i)) != 0);
                    EXPECT_FALSE(Checked(kCheckGroupFirstAnalogId + i));
                }
                allAnalog = IsWindow(Box(kCheckGroupAllAnalogId));
                allIp = IsWindow(Box(kCheckGroupAllIpId));
                // No IP channel holds a camera: no IP box either.
                ipBox = IsWindow(Box(kCheckGroupFirstIpId));
                // The dialog opens with the focus on Cancel.
                EXPECT_EQ(GetFocusChild(Dialog()), GetDlgItem(Dialog(), DIALOG_ID_CANCEL));
                SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            }});
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(enabled[i], kCheckGroupFirstAnalogId + i != c.disabled) << i;
        EXPECT_TRUE(allAnalog);
        EXPECT_FALSE(allIp);
        EXPECT_FALSE(ipBox);
        EXPECT_EQ(mode, PREVIEW_MODE_COPY_DIALOG);
        EXPECT_EQ(get_preview_mode(CurrentDisplayIndex), PREVIEW_MODE_COLOR_PANEL);
        EXPECT_EQ(Dialog(), HWND_INVALID);
    }
}

// The expected sets hold channel bits counted from 0: ticking the first and third boxes gives {0,
// 2}. Channel 2 is the current one, so its disabled box, bit 1, is left alone.
TEST_F(ImageCopyTest, OnlyOkLeavesTheChosenChannels) {
    struct Case {
        const char* name;
        std::function<void()> close;
        std::vector<uint32_t> chosen;
    } const cases[] = {
        {"OK", [] { SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_OK, 0); }, {0, 2}},
        {"Cancel", [] { SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0); }, {}},
        {"Esc", [] { SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); }, {}},
        {"the desktop's close-all",
         [] { SendMessage(Dialog(), WMSG_CLOSE, 0, CLOSE_ALL_CODE); },
         {}},
    };
    // OK comes first and leaves {0, 2} in the shared result, so the Cancel case after it also
    // shows that an earlier choice does not survive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(2, {[] {
                    Click(kCheckGroupFirstAnalogId);
                    Click(kCheckGroupFirstAnalogId + 2);
                },
                c.close});
        EXPECT_EQ(Bits(imagecopychan_result), c.chosen);
    }
    // OK with nothing checked: an empty set.
    Run(2, {[] { SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_OK, 0); }});
    EXPECT_TRUE(big_bit_empty(&imagecopychan_result));
}

// With channel 1 current, the all-analog box ticks A2 to A4, bits 1 to 3. Unticking A2 then clears
// the all-analog box and leaves bits 2 and 3 for OK.
TEST_F(ImageCopyTest, TheAllAnalogBoxFollowsTheChannelBoxes) {
    bool allAfterAll = false, otherAfterAll = false, allAfterUncheck = true;
    Run(1, {[&] {
                Click(kCheckGroupAllAnalogId);
                allAfterAll = Checked(kCheckGroupAllAnalogId);
                otherAfterAll = Checked(kCheckGroupFirstAnalogId + 3);
                Click(kCheckGroupFirstAnalogId + 1);
                allAfterUncheck = Checked(kCheckGroupAllAnalogId);
            },
            [] { SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_OK, 0); }});
    EXPECT_TRUE(allAfterAll);
    EXPECT_TRUE(otherAfterAll);
    EXPECT_FALSE(allAfterUncheck);
    // The current channel's box (A1) is never checked.
    EXPECT_EQ(Bits(imagecopychan_result), (std::vector<uint32_t>{2, 3}));
}

TEST_F(ImageCopyTest, LiesOverThePanelAndSwallowsLeftAndRight) {
    // Starting at -1 means a 0 afterwards can only be the dialog's own answer to the key.
    LRESULT left = -1, right = -1;
    HWND focusBefore = HWND_INVALID, focusAfter = HWND_INVALID;
    RECT at{0, 0, 0, 0};
    // The rectangle is taken twice, from the open window and from what the dialog reports on
    // closing; both must match the panel's.
    const RECT last =
        Run(1, {[&] {
                    GetWindowRect(Dialog(), &at);
                    focusBefore = GetFocusChild(Dialog());
                    left = SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
                    right = SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
                    focusAfter = GetFocusChild(Dialog());
                },
                [] { SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0); }});
    EXPECT_EQ(at.left, 644);
    EXPECT_EQ(at.top, 258);
    EXPECT_EQ(at.right, 1004);
    EXPECT_EQ(at.bottom, 708);
    EXPECT_EQ(last.left, 644);
    EXPECT_EQ(last.bottom, 708);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(focusBefore, focusAfter);
}

TEST_F(ImageCopyTest, LooksLikeARecorderCopyDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "imagecopychan_en"}, {2, "imagecopychan_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel from SetUp or the previous language has to go before the restart; a new one is
        // made on host_ afterwards, once channels and login are set again.
        if (IsMainWindow(panel_) && DestroyMainWindow(panel_)) MainWindowThreadCleanup(panel_);
        RestartIn(c.language);
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1);
        panel_ = MakeHost(RECT{644, 258, 1004, 708}, host_);
        Pump();
        ov_test::RgbImage image;
        Run(3, {[] { Click(kCheckGroupFirstAnalogId); },
                [&] {
                    RECT rc{};
                    GetWindowRect(Dialog(), &rc);
                    // The picture is read from the screen, so the dialog is painted first and must
                    // still be open; closing it is left to the next step.
                    ov_test::PaintPage(Dialog());
                    image = CaptureScreen(rc);
                    SaveScreenshot(c.name, image);
                },
                [] { SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0); }});
        // Compared after the screenshot was saved, so a mismatch still leaves a picture to look
        // at.
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
