// The copy-to-days dialog: the caller's day disabled, the holiday never
// offered, the all-days box and the day boxes in step, what OK and Cancel
// leave in the result, and how it looks.
#include "app/common/copy_week.h"

#include <functional>
#include <vector>

#include "ov/ctrl/button.h"
#include "ov/keyboard.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Drives the copy-to-days dialog with scripted steps and checks what is left behind. Run queues
// the steps, posts the first and opens the dialog; the steps find the box through the host window,
// act on it by messages and store what they see in the test's locals. Most checks follow once Run
// has returned and read those locals or copyweek_result. The picture test paints the window tree
// from parent to child before it captures the screen.
void PaintAll(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

class CopyWeekTest : public BoxScriptTest {
  public:
    HWND Dialog() const { return LastBox(host_); }
    HWND Box(int day) const { return GetDlgItem(Dialog(), kCopyWeekDayBoxId + day); }
    void Click(intptr_t id) const {
        const HWND box = GetDlgItem(Dialog(), id);
        // The click notice is sent by hand, so the check mark has to be flipped first; the dialog
        // then finds the state a user's click would have left.
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        SendMessage(Dialog(), WMSG_COMMAND, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0);
    }
    bool Checked(intptr_t id) const {
        return SendDlgItemMessage(Dialog(), id, BUTTON_GET_CHECK, 0, 0) == 1;
    }
    void Command(intptr_t id) const { SendMessage(Dialog(), WMSG_COMMAND, id, 0); }
    // The last step has to close the dialog, as the tests read their results after copyweek_create
    // has returned.
    void Run(int day, std::vector<std::function<void()>> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Posted before the dialog exists, so that the step is handled once the box is up; run
        // directly here, it would find no dialog.
        PostNextStep(host_);
        copyweek_create(host_, day);
        Steps().clear();
    }
};

TEST_F(CopyWeekTest, TheCallersDayIsDisabledAndTheHolidayNeverOffered) {
    for (int day : {0, 6, 7}) {
        SCOPED_TRACE(day);
        std::vector<bool> enabled;
        // Starts as true so that a step that did not run fails the check below.
        bool holidayShown = true;
        Run(day, {[&] {
                for (int d = 0; d < kCopyWeekDays; ++d)
                    enabled.push_back(IsWindowEnabled(Box(d)) != 0);
                holidayShown = IsWindowVisible(Box(kCopyWeekHoliday)) != 0;
                SendMessage(Dialog(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            }});
        for (int d = 0; d < kCopyWeekHoliday; ++d)
            EXPECT_EQ(enabled[d], d != day) << d;
        EXPECT_FALSE(enabled[kCopyWeekHoliday]);
        EXPECT_FALSE(holidayShown);
    }
}

// What the dialog leaves: every day but the caller's for the all-days box,
// the all-days box cleared by a day unticked, nothing after Cancel or Esc.
TEST_F(CopyWeekTest, TheResultHoldsTheTickedDaysOnlyAfterOk) {
    // One bit stands for a day. Day 1 is the caller's, so all days give 0x7D, bits 0 and 2 to 6;
    // unticking day 3 takes away 0x08 and leaves 0x75.
    struct Case {
        const char* name;
        std::function<void(CopyWeekTest&)> act;
        uint32_t result;
    } const cases[] = {
        {"all days, OK",
         [](CopyWeekTest& t) {
             t.Click(kCopyWeekAllId);
             t.Command(DIALOG_ID_OK);
         },
         0x7Du},
        {"all days, one unticked, OK",
         [](CopyWeekTest& t) {
             t.Click(kCopyWeekAllId);
             t.Click(kCopyWeekDayBoxId + 3);
             EXPECT_FALSE(t.Checked(kCopyWeekAllId));
             EXPECT_TRUE(t.Checked(kCopyWeekDayBoxId + 4));
             t.Command(DIALOG_ID_OK);
         },
         0x75u},
        {"ticked, Cancel",
         [](CopyWeekTest& t) {
             t.Click(kCopyWeekDayBoxId + 2);
             t.Command(DIALOG_ID_CANCEL);
         },
         0u},
        {"ticked, Esc",
         [](CopyWeekTest& t) {
             t.Click(kCopyWeekDayBoxId + 2);
             SendMessage(t.Dialog(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
         },
         0u},
        {"nothing, OK", [](CopyWeekTest& t) { t.Command(DIALOG_ID_OK); }, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with set bits beforehand, so a zero after Cancel or Esc shows that the dialog
        // cleared the result itself.
        copyweek_result[0] = 0xFFu;
        Run(1, {[&] { c.act(*this); }});
        EXPECT_EQ(copyweek_result[0], c.result);
        EXPECT_EQ(copyweek_result[1], 0u);
        EXPECT_EQ(copyweek_chosen(1), false);
        EXPECT_EQ(copyweek_chosen(kCopyWeekHoliday), false);
    }
}

TEST_F(CopyWeekTest, LooksLikeARecorderDialogInBothLanguages) {
    for (int language : {1, 2}) {
        const char* name = language == 1 ? "copyweek_en" : "copyweek_zh";
        SCOPED_TRACE(name);
        RestartIn(language);
        ov_test::RgbImage image;
        // Tick, capture and cancel are separate steps, so the picture is taken after the tick has
        // been handled and while the dialog is still open.
        Run(2, {[&] { Click(kCopyWeekDayBoxId + 4); },
                [&] {
                    RECT rc{};
                    GetWindowRect(Dialog(), &rc);
                    PaintAll(Dialog());
                    image = CaptureScreen(rc);
                    SaveScreenshot(name, image);
                },
                [this] { Command(DIALOG_ID_CANCEL); }});
        // Compared after the dialog has closed; the screenshot was saved before, so it exists even
        // when the comparison fails.
        ov_test::ExpectMatchesGolden(name, image);
    }
}

} // namespace
} // namespace dialogs_test
