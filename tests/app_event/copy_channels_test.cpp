// The copy-to-channels dialog: the boxes of each mode, the current channel's
// box disabled, what OK, Cancel and Esc leave in the result, the all boxes
// kept in step, the arrow keys it swallows, and how it looks.
#include "app/event/copy_channels.h"

#include <functional>
#include <vector>

#include "app/common/channel_checks.h"
#include "app/core/event_hooks.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/keyboard.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Repaints a window before its children, so that each child is drawn over its parent. The walk
// over the children ends on 0 as well as on HWND_INVALID.
void PaintAll(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

// Opens the dialog with a queue of steps and drives it by messages from inside its own loop. A
// test keeps what it reads in locals that the steps capture, and checks them once the dialog has
// closed.
class CopyChannelsTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        // Four analog channels and eight IP channels: IP channel n is channel 4 + n, so the IP
        // channels take bits 4 to 11 of the result.
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
    }
    void TearDown() override {
        // Steps hold references to the test's locals, so none may stay queued after the test.
        Steps().clear();
        reset_display_states();
        BoxScriptTest::TearDown();
    }

  public:
    // These helpers are public because the close functions in OnlyOkLeavesTheTickedChannels call
    // them through a CopyChannelsTest reference, which a derived test class may not do with
    // protected members.
    HWND Dialog() const { return LastBox(host_); }
    // The boxes are controls of the check group, not direct children of the dialog, so the group
    // is asked for them. A missing group and a missing box both give HWND_INVALID, which lets
    // IsWindow(Box(id)) tell whether a mode made the box.
    HWND Box(intptr_t id) const {
        const HWND group = GetDlgItem(Dialog(), kCheckGroupWindowId);
        if (!IsWindow(group)) return HWND_INVALID;
        const HWND box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
        return box ? box : HWND_INVALID;
    }
    void Click(intptr_t id) const {
        const HWND box = Box(id);
        // The check is flipped before the note is sent, so the new state is already in place when
        // the dialog handles the click.
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        SendMessage(Dialog(), WMSG_CONTAINER_CMD, MAKEWPARAM(id, BUTTON_NOTE_CLICKED),
                    static_cast<LPARAM>(box));
    }
    bool Checked(intptr_t id) const { return SendMessage(Box(id), BUTTON_GET_CHECK, 0, 0) == 1; }
    void Command(intptr_t id) const { SendMessage(Dialog(), WMSG_COMMAND, id, 0); }
    // Runs the dialog over the host; the steps run in its loop, the last closes it.
    void Run(int channel, int mode, std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Posted before the dialog is created, because copychan_create returns only after a step
        // has closed the dialog.
        PostNextStep(host_);
        copychan_create(host_, channel, mode);
        Steps().clear();
    }
};

// Which boxes each mode makes and which one the current channel disables.
TEST_F(CopyChannelsTest, BoxesByModeAndTheCurrentChannelsBoxDisabled) {
    // Channels count from 1, analog first. Channel 3 is the analog box at offset 2; channel 6 is
    // IP channel 6 - 4 = 2, at offset 1. In analog-only mode channel 6 has no box, so nothing is
    // disabled.
    struct Case {
        const char* name;
        int mode, channel;
        bool allIp;
        int ipBoxes;
        intptr_t disabled; // 0: none
    } const cases[] = {
        {"analog only", kCopyAnalogChannels, 2, false, 0, kCheckGroupFirstAnalogId + 1},
        {"analog only, an IP channel shown", kCopyAnalogChannels, 6, false, 0, 0},
        {"every channel", kCopyAllChannels, 3, true, 8, kCheckGroupFirstAnalogId + 2},
        {"every channel, an IP channel shown", kCopyAllChannels, 6, true, 8,
         kCheckGroupFirstIpId + 1},
        {"no channel", kCopyAllChannels, 0, true, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<intptr_t> disabled;
        bool allIp = false, anyChecked = false, focusOnCancel = false;
        int ipBoxes = 0;
        // Everything is read inside the step, since the boxes exist only until the Cancel at its
        // end.
        Run(c.channel, c.mode, {[&] {
                std::vector<intptr_t> ids;
                for (int i = 0; i < 4; ++i)
                    ids.push_back(kCheckGroupFirstAnalogId + i);
                for (int k = 0; k < 8; ++k) {
                    // Analog-only mode makes no IP boxes; skipping them keeps missing windows out
                    // of the disabled list.
                    if (!IsWindow(Box(kCheckGroupFirstIpId + k))) continue;
                    ids.push_back(kCheckGroupFirstIpId + k);
                    ++ipBoxes;
                }
                for (intptr_t id : ids) {
                    if (!IsWindowEnabled(Box(id))) disabled.push_back(id);
                    anyChecked = anyChecked || Checked(id);
                }
                allIp = IsWindow(Box(kCheckGroupAllIpId));
                focusOnCancel = GetFocusChild(Dialog()) == GetDlgItem(Dialog(), DIALOG_ID_CANCEL);
                Command(DIALOG_ID_CANCEL);
            }});
        EXPECT_EQ(allIp, c.allIp);
        EXPECT_EQ(ipBoxes, c.ipBoxes);
        // The whole list is compared, so a second disabled box fails as surely as a missing one.
        EXPECT_EQ(disabled,
                  c.disabled ? std::vector<intptr_t>{c.disabled} : std::vector<intptr_t>{});
        EXPECT_FALSE(anyChecked);
        EXPECT_TRUE(focusOnCancel);
    }
}

TEST_F(CopyChannelsTest, OnlyOkLeavesTheTickedChannels) {
    struct Case {
        const char* name;
        std::function<void(const CopyChannelsTest&)> close;
        // Zero-based bits: analog channel 1 is bit 0, and IP channel 8 is 4 + 7 = 11.
        std::vector<uint32_t> chosen;
    } const cases[] = {
        {"OK", [](const CopyChannelsTest& t) { t.Command(DIALOG_ID_OK); }, {0, 4, 11}},
        {"Cancel", [](const CopyChannelsTest& t) { t.Command(DIALOG_ID_CANCEL); }, {}},
        {"Esc",
         [](const CopyChannelsTest& t) {
             SendMessage(t.Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copychan_result = BitsOf({7}); // an earlier choice never shows through
        Run(2, kCopyAllChannels,
            {[this] {
                 Click(kCheckGroupFirstAnalogId);
                 Click(kCheckGroupFirstIpId);     // IP channel 1 is channel 5: bit 4
                 Click(kCheckGroupFirstIpId + 7); // IP channel 8 is channel 12
             },
             [this, &c] { c.close(*this); }});
        EXPECT_EQ(Bits(copychan_result), c.chosen);
    }
    // OK with nothing ticked gives an empty set: the current channel 2 is not added by itself.
    Run(2, kCopyAnalogChannels, {[this] { Command(DIALOG_ID_OK); }});
    EXPECT_TRUE(big_bit_empty(&copychan_result));
}

TEST_F(CopyChannelsTest, AllBoxesFollowTheChannelBoxesAndTheArrowsDoNothing) {
    // Each starts as the opposite of what is expected, or as -1, so a step that never ran fails
    // the test.
    bool all = false, allAfterUncheck = true, allIp = false;
    LRESULT left = -1, right = -1;
    Run(1, kCopyAllChannels,
        {[&] {
             Click(kCheckGroupAllAnalogId);
             // The all box stays checked although channel 1, the current one, has a disabled box
             // that is not ticked.
             all = Checked(kCheckGroupAllAnalogId);
             Click(kCheckGroupFirstAnalogId + 2);
             allAfterUncheck = Checked(kCheckGroupAllAnalogId);
             Click(kCheckGroupAllIpId);
             allIp = Checked(kCheckGroupFirstIpId + 5);
             // The arrows come after the ticks, so the final set of bits also shows that they
             // changed no box.
             left = SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
             right = SendMessage(Dialog(), WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
         },
         [this] { Command(DIALOG_ID_OK); }});
    EXPECT_TRUE(all);
    EXPECT_FALSE(allAfterUncheck);
    EXPECT_TRUE(allIp);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // The current channel's disabled box keeps its state: A1 is never chosen.
    EXPECT_EQ(Bits(copychan_result), (std::vector<uint32_t>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(CopyChannelsTest, TheEventAreasTableRunsTheDialog) {
    // Bit 9 is set beforehand to show that the choice replaces the caller's set instead of being
    // added to it.
    big_bit chosen = BitsOf({9});
    Steps().clear();
    // Queued by hand because Run calls copychan_create directly, while this test goes through the
    // table.
    Steps().push_back([this] {
        Click(kCheckGroupFirstAnalogId + 3);
        Command(DIALOG_ID_OK);
    });
    PostNextStep(host_);
    area_event().copy_to_channels(host_, 1, kCopyAnalogChannels, &chosen);
    EXPECT_EQ(Bits(chosen), (std::vector<uint32_t>{3}));
}

TEST_F(CopyChannelsTest, LooksLikeARecorderDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "copychan_en"}, {2, "copychan_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        // Set again after the restart, as in SetUp, so that both languages show the same boxes.
        UseChannels(4, 8);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage image;
        Run(2, kCopyAllChannels,
            {[this] { Click(kCheckGroupFirstIpId + 2); },
             [&] {
                 RECT rc{};
                 GetWindowRect(Dialog(), &rc);
                 // The capture reads the screen, so the dialog and its children must be painted
                 // first.
                 PaintAll(Dialog());
                 image = CaptureScreen(rc);
                 SaveScreenshot(c.name, image);
             },
             [this] { Command(DIALOG_ID_CANCEL); }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
