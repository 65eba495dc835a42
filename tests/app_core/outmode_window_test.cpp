// The output-mode window over the real layout: the display in the window's
// preview mode while it is open, standard checked at every opening (the
// simulated recorder keeps no picture mode), one choice checked after clicks,
// OK writing the chosen mode into all four output slots (standard when none
// is checked), the keys by preview mode, the drag by the caption and its look
// in both languages.
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view_popups.h"
#include "app/core/outmode_window.h"
#include "app/core/window_drag.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "support/popup_steps.h"

namespace dialogs_test {
namespace {

class OutModeTest : public PopupScriptTest<outmodeset_window> {
  protected:
    void SetUp() override {
        PopupScriptTest::SetUp();
        reset_display_states();
        reset_preview_popups();
    }
    void TearDown() override {
        reset_preview_popups();
        reset_display_states();
        PopupScriptTest::TearDown();
    }
    static int Checked() {
        for (int i = 0; i < kOutModeCount; ++i)
            if (SendDlgItemMessage(outmodeset_window(), kOutModeFirstId + i, BUTTON_GET_CHECK, 0,
                                   0) == 1)
                return i;
        return -1;
    }
    static std::vector<int> CheckedAll() {
        std::vector<int> on;
        for (int i = 0; i < kOutModeCount; ++i)
            if (SendDlgItemMessage(outmodeset_window(), kOutModeFirstId + i, BUTTON_GET_CHECK, 0,
                                   0) == 1)
                on.push_back(i);
        return on;
    }
    static Step Click(int choice) {
        return [choice] {
            SendDlgItemMessage(outmodeset_window(), kOutModeFirstId + choice, BUTTON_CLICK, 0, 0);
        };
    }
    static std::vector<int> WrittenModes() {
        std::vector<int> modes;
        for (const auto& slot : outmodeset_record().outputs)
            modes.push_back(slot.video_output_mode);
        return modes;
    }
};

TEST_F(OutModeTest, OpensOnStandardAndOkWritesEveryOutput) {
    struct Case {
        const char* what;
        std::vector<Step> clicks;
        int written;
    } const cases[] = {
        {"bright", {Click(1)}, 1},
        {"soft after glaring", {Click(3), Click(2)}, 2},
        {"glaring clicked twice", {Click(3), Click(3)}, 3},
        {"none checked",
         {[] { SendDlgItemMessage(outmodeset_window(), kOutModeFirstId, BUTTON_SET_CHECK, 0, 0); }},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int atOpening = -1, mode = -1;
        HWND registered = HWND_INVALID;
        bool cancelFocused = false;
        std::vector<int> afterClicks;
        std::vector<Step> steps{[&] {
            atOpening = Checked();
            mode = get_preview_mode(CurrentDisplayIndex);
            registered = preview_popup_window(PREVIEW_MODE_OUTPUT_MODE);
            cancelFocused = GetFocusChild(outmodeset_window()) ==
                            GetDlgItem(outmodeset_window(), kOutModeCancelId);
        }};
        steps.insert(steps.end(), c.clicks.begin(), c.clicks.end());
        steps.push_back([&] { afterClicks = CheckedAll(); });
        steps.push_back(Command(kOutModeOkId));
        EXPECT_EQ(Run(steps, outmodeset_create), 0);
        EXPECT_EQ(atOpening, 0) << "standard at every opening";
        EXPECT_EQ(mode, PREVIEW_MODE_OUTPUT_MODE);
        EXPECT_NE(registered, HWND_INVALID);
        EXPECT_TRUE(cancelFocused);
        if (c.written > 0) EXPECT_EQ(afterClicks, std::vector<int>{c.written});
        EXPECT_EQ(WrittenModes(), std::vector<int>(4, c.written));
        EXPECT_EQ(get_preview_mode(CurrentDisplayIndex), PREVIEW_MODE_LIVE);
        EXPECT_EQ(preview_popup_window(PREVIEW_MODE_OUTPUT_MODE), HWND_INVALID);
    }
}

// Esc closes only while the display is in the window's mode, a right click
// becomes Esc through the default procedure, other keys do nothing; no key
// reaches the window's owner.
TEST_F(OutModeTest, KeysCloseByPreviewMode) {
    struct Case {
        const char* what;
        int mode;
        int message;
        WPARAM key;
        bool closes;
    } const cases[] = {
        {"Esc", PREVIEW_MODE_OUTPUT_MODE, WMSG_KEY_DOWN, SCANCODE_ESCAPE, true},
        {"Esc in live mode", PREVIEW_MODE_LIVE, WMSG_KEY_DOWN, SCANCODE_ESCAPE, false},
        {"Esc in strategy mode", PREVIEW_MODE_STRATEGY, WMSG_KEY_DOWN, SCANCODE_ESCAPE, false},
        {"Enter", PREVIEW_MODE_OUTPUT_MODE, WMSG_KEY_DOWN, SCANCODE_ENTER, false},
        {"right click", PREVIEW_MODE_OUTPUT_MODE, WMSG_RBUTTON_UP, 0, true},
        {"right click in live mode", PREVIEW_MODE_LIVE, WMSG_RBUTTON_UP, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool open = true;
        LRESULT answer = -1;
        Run({[&] {
                 set_preview_mode(CurrentDisplayIndex, c.mode);
                 answer = SendMessage(outmodeset_window(), c.message, c.key, 0);
             },
             [&] {
                 open = IsOpenDialog(outmodeset_window());
                 if (open) PostMessage(outmodeset_window(), WMSG_COMMAND, kOutModeCancelId, 0);
             }},
            outmodeset_create);
        EXPECT_EQ(open, !c.closes);
        if (c.message == WMSG_KEY_DOWN) EXPECT_EQ(answer, 0);
    }
}

// A drag by the caption moves the window within the display; a release
// within the snap distance of the press leaves it in place.
TEST_F(OutModeTest, DragsByTheCaption) {
    struct Case {
        int dx, dy;
        bool moves;
    } const cases[] = {{120, 60, true}, {kDragSnap, -kDragSnap, false}, {-200, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        RECT before{}, after{};
        Run({[&] {
                 const HWND w = outmodeset_window();
                 GetWindowRect(w, &before);
                 const int x = (before.left + before.right) / 2, y = before.top + 8;
                 SendMessage(w, WMSG_NC_LBUTTON_DOWN, 33, MAKELPARAM(x, y));
                 SendMessage(w, WMSG_MOUSE_MOVE, 0, MAKELPARAM(x + c.dx, y + c.dy));
                 SendMessage(w, WMSG_LBUTTON_UP, 0, MAKELPARAM(x + c.dx, y + c.dy));
                 GetWindowRect(w, &after);
             },
             Command(kOutModeCancelId)},
            outmodeset_create);
        const int dx = c.moves ? c.dx : 0, dy = c.moves ? c.dy : 0;
        // Overlays sit on even coordinates.
        EXPECT_EQ(after.left, (before.left + dx) & ~1);
        EXPECT_EQ(after.top, (before.top + dy) & ~1);
        EXPECT_EQ(drag_button_held(), 0);
    }
}

TEST_F(OutModeTest, LooksLikeARecordersWindowInBothLanguages) {
    ExpectGoldenInBothLanguages("outmodeset", outmodeset_create, {Command(kOutModeCancelId)});
}

} // namespace
} // namespace dialogs_test
