// The preview-strategy pop-up over the real layout: the display in the
// pop-up's preview mode while it is open, no choice checked at opening,
// exactly the clicked choice checked afterwards, OK and Cancel closing alike
// (the quick menu's shown flag cleared, the live mode back), the keys by
// preview mode and its look in both languages.
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/preview_strategy.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "support/popup_steps.h"

namespace dialogs_test {
namespace {

class StrategyTest : public PopupScriptTest<previewstrategy_window> {
  protected:
    // The base fixture is set up first and torn down last, so the resets run inside its lifetime.
    // They run on both sides of a test because the preview mode, the quick menu's flag and the
    // registered pop-ups are kept outside the fixture and would carry over into the next test.
    void SetUp() override {
        PopupScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        reset_preview_popups();
    }
    void TearDown() override {
        reset_preview_popups();
        reset_live_view_state();
        reset_display_states();
        PopupScriptTest::TearDown();
    }
    // Collects every checked index instead of stopping at the first, so two choices left on
    // together show up as {1, 2} and none as an empty list.
    static std::vector<int> Checked() {
        std::vector<int> on;
        for (int i = 0; i < kStrategyCount; ++i)
            if (SendDlgItemMessage(previewstrategy_window(), kStrategyFirstId + i, BUTTON_GET_CHECK,
                                   0, 0) == 1)
                on.push_back(i);
        return on;
    }
    // The choice is captured by value because the step runs later, when this call's argument is
    // gone.
    static Step Click(int choice) {
        return [choice] {
            SendDlgItemMessage(previewstrategy_window(), kStrategyFirstId + choice, BUTTON_CLICK, 0,
                               0);
        };
    }
};

TEST_F(StrategyTest, OneChoiceStaysCheckedAndOkOrCancelClose) {
    struct Case {
        const char* what;
        std::vector<Step> clicks;
        std::vector<int> checked;
        intptr_t close;
    } const cases[] = {
        {"nothing clicked, OK", {}, {}, kStrategyOkId},
        {"balanced then fluency", {Click(1), Click(2)}, {2}, kStrategyOkId},
        {"fluency twice", {Click(2), Click(2)}, {2}, kStrategyCancelId},
        {"real time", {Click(0)}, {0}, kStrategyCancelId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Raised before each opening, so that the 0 expected at the end can only come from the
        // pop-up's run and not from the reset in SetUp.
        live_view_state_of(CurrentDisplayIndex).quick_menu_shown = 1;
        // The starting values are ones the checks below reject: if the first step never ran, {-1}
        // would not match the empty list expected at opening.
        std::vector<int> atOpening{-1}, afterClicks;
        int mode = -1;
        HWND registered = HWND_INVALID;
        bool cancelFocused = false;
        std::vector<Step> steps{[&] {
            atOpening = Checked();
            mode = get_preview_mode(CurrentDisplayIndex);
            registered = preview_popup_window(PREVIEW_MODE_STRATEGY);
            cancelFocused = GetFocusChild(previewstrategy_window()) ==
                            GetDlgItem(previewstrategy_window(), kStrategyCancelId);
        }};
        steps.insert(steps.end(), c.clicks.begin(), c.clicks.end());
        // Read before the closing command, while the buttons still exist to be asked. For
        // "balanced then fluency" the steps are the look at opening, Click(1), Click(2), this
        // reading, which gives {2}, and then OK.
        steps.push_back([&] { afterClicks = Checked(); });
        steps.push_back(Command(c.close));
        EXPECT_EQ(Run(steps, previewstrategy_open), 0);
        EXPECT_EQ(atOpening, std::vector<int>{}) << "none checked at opening";
        EXPECT_EQ(mode, PREVIEW_MODE_STRATEGY);
        EXPECT_NE(registered, HWND_INVALID);
        EXPECT_TRUE(cancelFocused);
        EXPECT_EQ(afterClicks, c.checked);
        EXPECT_EQ(get_preview_mode(CurrentDisplayIndex), PREVIEW_MODE_LIVE);
        EXPECT_EQ(preview_popup_window(PREVIEW_MODE_STRATEGY), HWND_INVALID);
        EXPECT_EQ(live_view_state_of(CurrentDisplayIndex).quick_menu_shown, 0);
    }
}

// Esc closes only while the display is in the pop-up's mode, and a right
// click anywhere becomes Esc through the default procedure.
TEST_F(StrategyTest, KeysCloseByPreviewMode) {
    struct Case {
        const char* what;
        int mode;
        int message;
        WPARAM key;
        bool closes;
    } const cases[] = {
        {"Esc", PREVIEW_MODE_STRATEGY, WMSG_KEY_DOWN, SCANCODE_ESCAPE, true},
        {"Esc in live mode", PREVIEW_MODE_LIVE, WMSG_KEY_DOWN, SCANCODE_ESCAPE, false},
        {"Esc in output-mode mode", PREVIEW_MODE_OUTPUT_MODE, WMSG_KEY_DOWN, SCANCODE_ESCAPE,
         false},
        {"Enter", PREVIEW_MODE_STRATEGY, WMSG_KEY_DOWN, SCANCODE_ENTER, false},
        {"right click", PREVIEW_MODE_STRATEGY, WMSG_RBUTTON_UP, 0, true},
        {"right click in live mode", PREVIEW_MODE_LIVE, WMSG_RBUTTON_UP, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as true, so a case that should close fails if the second step never gets to look.
        bool open = true;
        Run({[&] {
                 // The mode is set from inside the pop-up, since opening it puts the display into
                 // the strategy mode and would overwrite a mode set earlier.
                 set_preview_mode(CurrentDisplayIndex, c.mode);
                 SendMessage(previewstrategy_window(), c.message, c.key, 0);
             },
             [&] {
                 open = IsOpenDialog(previewstrategy_window());
                 // A case that leaves the pop-up open has to end it here, or its modal loop would
                 // keep Run from returning. The command is posted, so this step finishes before
                 // the pop-up handles it.
                 if (open)
                     PostMessage(previewstrategy_window(), WMSG_COMMAND, kStrategyCancelId, 0);
             }},
            previewstrategy_open);
        EXPECT_EQ(open, !c.closes);
    }
}

TEST_F(StrategyTest, LooksLikeARecordersPopUpInBothLanguages) {
    // Cancel is the only step, so the look compared is that of the pop-up as it opens, with no
    // choice clicked.
    ExpectGoldenInBothLanguages("previewstrategy", previewstrategy_open,
                                {Command(kStrategyCancelId)});
}

} // namespace
} // namespace dialogs_test
