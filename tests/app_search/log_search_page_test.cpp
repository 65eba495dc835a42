// The log search page as Maintenance -> Log opens it: its lists on the
// simulated recorder, the refill on a major change, the boxes a search ends
// with, and its pictures in both languages.
#include <functional>
#include <string>

#include "app/common/time_range.h"
#include "app/search/export_dialog.h"
#include "app/search/log_search.h"
#include "app/search/log_types.h"
#include "app/system/system.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/input.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/wait.h"

namespace logs_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::Exists;
using frames_test::LastHosted;

// Each test opens the page with WithAreaPage and does its work on the tab window that TabOf finds
// inside it. What the controls show is compared with log_minor_list, and what the boxes say with
// the caption resource, so few expected values are spelled out here. A box is handled by a step in
// the shared Steps() queue: the step has to be queued, and PostNextStep called, before the action
// that opens the box. The queue is cleared afterwards, because its steps refer to the test's local
// variables.
constexpr int kLogEntry = 1; // of the maintenance frame

// The log controls are children of the property sheet's active page, not of the hosted page
// itself, so their ids have to be looked up on the window returned here.
HWND TabOf(HWND page) {
    return static_cast<HWND>(SendDlgItemMessage(page, kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
}

int RowCount(HWND tab) {
    return static_cast<int>(
        SendDlgItemMessage(tab, kLogMinorListId, LISTVIEW_GET_ITEM_COUNT, 0, 0));
}

// Asks the same table code that the page should follow, under the recorder abilities in force at
// the moment. The expected row count therefore moves with the tables and needs no number here.
int Listed(int major) {
    log_minor_row rows[kLogMinorMax];
    return log_minor_list(major, rows, kLogMinorMax);
}

// A failed lookup, a null resource and a null caption all give an empty string, so a caller that
// needs the caption to exist has to check for that itself.
std::string Caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r && r->caption ? r->caption : "";
}

// A std::string can't be built from a null pointer, so a window without a caption becomes an empty
// string.
std::string CaptionOf(HWND w) {
    const char* c = GetWindowCaption(w);
    return c ? c : "";
}

class LogSearchPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
    }
    // Runs fn on the open page; the box it opens over the page is read and
    // closed. The box's text, empty when none opened.
    std::string BoxText(HWND page, const std::function<void()>& fn) {
        std::string text;
        // Queued and posted before fn runs, so that the step is already waiting when the box
        // starts to handle messages. It gives up quietly when the last hosted window is not a
        // dialog, which leaves the text empty.
        Steps().push_back([&] {
            const HWND box = LastHosted(page);
            if (!box || !IsDialog(box)) return;
            // The walk starts at the first child and ends on null or HWND_INVALID. The message is
            // the child whose id is zero or below, as buttons have positive ids; if several match,
            // the last one wins.
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) text = CaptionOf(h);
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        fn();
        // Handles what fn left in the message queue, so that a step still waiting gets its turn
        // before the text is returned.
        Pump();
        // A step that never ran would still hold references to text and page, which end with this
        // call, so it must not stay in the queue.
        Steps().clear();
        return text;
    }
    // The order matters: the old live view goes before the restart, the login is repeated because
    // the restart follows the one in SetUp, and the new 1024 by 768 host replaces live_, which the
    // page helpers and PostNextStep are given.
    HWND StartIn(int languageId) {
        DropLiveView();
        RestartIn(languageId);
        LogIn(frames_test::kAdmin);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        return live_;
    }
};

TEST_F(LogSearchPageTest, OpensFromMaintenanceWithEveryAllowedMinorTicked) {
    // The checks sit in a callback. Without this flag the test would pass with nothing checked if
    // the page never opened and the callback never ran.
    bool seen = false;
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        ASSERT_TRUE(Exists(tab));
        seen = true;
        EXPECT_EQ(SendDlgItemMessage(tab, kLogMajorComboId, COMBO_GET_COUNT, 0, 0), kLogMajorRows);
        // The combo's index is the major code itself, which is why the refill test can pass a
        // major straight to COMBO_SET_CUR_INDEX.
        EXPECT_EQ(SendDlgItemMessage(tab, kLogMajorComboId, COMBO_GET_CUR_INDEX, 0, 0),
                  kLogMajorAll);
        const int rows = RowCount(tab);
        EXPECT_EQ(rows, Listed(kLogMajorAll));
        const HWND list = GetDlgItem(tab, kLogMinorListId);
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(SendMessage(list, LISTVIEW_GET_CHECK, i, 0), 1);
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0), LISTVIEW_HEAD_CHECKED);
        // A row's value holds the major in the upper 16 bits and the minor in the lower 16, so
        // 0x10001 is major 1, minor 1: the first alarm row leads the full list.
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, 0, 0), 0x10001);
    });
    EXPECT_TRUE(seen);
}

TEST_F(LogSearchPageTest, AMajorChangeRefillsTheMinorList) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        const HWND combo = GetDlgItem(tab, kLogMajorComboId);
        // All comes last, so the full list is also refilled from a narrower one and not only seen
        // as the page's first state.
        for (int major : {kLogMajorException, kLogMajorOperation, kLogMajorInformation,
                          kLogMajorAlarm, kLogMajorAll}) {
            SCOPED_TRACE(major);
            SendMessage(combo, COMBO_SET_CUR_INDEX, major, 0);
            // The test sends the change notice itself, with the combo's id and the notification
            // code packed in one parameter and the combo's handle in the other, so the refill
            // doesn't depend on the index message raising one.
            SendMessage(tab, WMSG_COMMAND, MAKELONG(kLogMajorComboId, COMBO_NOTE_CHANGED),
                        static_cast<LPARAM>(combo));
            EXPECT_EQ(RowCount(tab), Listed(major));
            // Shifting the first row's value right by 16 leaves its major: an exception row
            // 0x0002xxxx gives 2. Under All the alarm table comes first, so the alarm major is
            // expected there.
            EXPECT_EQ(static_cast<uint32_t>(SendDlgItemMessage(tab, kLogMinorListId,
                                                               LISTVIEW_GET_ITEM_VALUE, 0, 0)) >>
                          16,
                      static_cast<uint32_t>(major == kLogMajorAll ? kLogMajorAlarm : major));
        }
    });
}

TEST_F(LogSearchPageTest, SearchesEndInTheirBoxes) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        // Today's whole day: the recorder answers that it holds no log.
        EXPECT_EQ(BoxText(page, [&] { logsearch_run(MainDisplayIndex, tab); }),
                  Caption("logsearch", "nologfile"));
        // An end before the start is refused before any search.
        const HWND endTime = GetDlgItem(tab, kTimeRangeEndTimeId);
        ASSERT_TRUE(Exists(endTime));
        // The same field gets 0 in the end time and 1 in the start time, which is what puts the
        // end before the start. The date fields stay as the page set them.
        SendMessage(endTime, COMBO_SET_FIELD, 1, 0);
        SendMessage(GetDlgItem(tab, kTimeRangeStartTimeId), COMBO_SET_FIELD, 1, 1);
        EXPECT_EQ(BoxText(page, [&] { logsearch_run(MainDisplayIndex, tab); }),
                  Caption("logsearch", "search_err_time"));
    });
}

TEST_F(LogSearchPageTest, ExportAllOpensTheExportDialogForLogs) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        std::string caption;
        bool visible = false;
        // Caption and visibility are copied while the dialog is open, since they can't be asked of
        // it once WMSG_CLOSE has ended it. The checks follow after the queue is cleared.
        Steps().push_back([&] {
            const HWND dialog = LastHosted(page);
            if (!dialog || !IsDialog(dialog)) return;
            caption = CaptionOf(dialog);
            visible = IsWindowVisible(dialog);
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, kLogExportAllId, 0);
        Pump();
        Steps().clear();
        EXPECT_EQ(caption, Caption("logsearch", "export"));
        EXPECT_TRUE(visible);
        EXPECT_EQ(export_kind, kExportKindLogSearch);
        // The frame has to take input once the dialog is gone; a frame left disabled would ignore
        // the user.
        EXPECT_TRUE(IsWindowEnabled(kMaintenanceArea.state->frame));
    });
}

TEST_F(LogSearchPageTest, ReportsEveryAnswerInItsBox) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        // Codes 0 and -1 share one box. Only -2 answers 0, because its search did find logs and
        // the first 2000 can be listed; the other codes answer -1.
        struct Case {
            int code;
            int answer;
            std::string text;
        } const cases[] = {
            {0, -1, Caption("logsearch", "nologfile")},
            {-1, -1, Caption("logsearch", "nologfile")},
            {-3, -1, Caption("logsearch", "search_err_minor")},
            {101, -1, Caption("logsearch", "search_err_time")},
            {-2, 0, "More than 2000 logs were found; only the first 2000 are listed."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            // No case expects 99, so a call that never ran can't pass for one that answered.
            int answer = 99;
            EXPECT_EQ(
                BoxText(page,
                        [&] { answer = logsearch_report_error(MainDisplayIndex, tab, c.code); }),
                c.text);
            EXPECT_EQ(answer, c.answer);
        }
    });
}

// The date fields start on today's: the pictures are taken on a fixed day.
int64_t May20th2016() {
    // Seconds since 1970: 16941 days of 86400 seconds each, which is midnight UTC at the start of
    // that day.
    return 1463702400;
}

TEST_F(LogSearchPageTest, LooksAsItsGoldenPicturesInBothLanguages) {
    // The clock has to be fixed before the page opens and fills its date fields, and it is put
    // back with nullptr so that later tests don't run on this day.
    SetLocalClock(May20th2016);
    ov_test::ExpectPageGoldens(kMaintenanceArea, kLogEntry, "logsearch",
                               [&](int languageId) { return StartIn(languageId); });
    SetLocalClock(nullptr);
}

// The buttons sit on the sheet's page: a click that the desktop routes down
// through the sheet reaches them (the sheet keeps only presses on its tabs).
TEST_F(LogSearchPageTest, AClickOnSearchThroughTheDesktopEndsInItsBox) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND button = GetDlgItem(TabOf(page), kLogSearchId);
        ASSERT_TRUE(Exists(button));
        RECT rc;
        GetWindowRect(button, &rc);
        // The button's rectangle is relative to its parent, so its middle is converted through the
        // parent. With left 100 and right 180, x is 140 before the conversion.
        int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
        ClientToScreen(GetParent(button), &x, &y);
        // Looks for the box from the message loop until it opens, then reads
        // and closes it.
        std::string text;
        // A step runs once, so this one puts itself back in the queue until a dialog is there. It
        // refers to itself and to text by reference, so both must live until the queue is cleared.
        std::function<void()> look = [&] {
            const HWND box = LastHosted(page);
            if (!box || !IsDialog(box)) {
                Steps().push_back(look);
                return;
            }
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) text = CaptionOf(h);
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        };
        Steps().push_back(look);
        PostNextStep(live_);
        // The messages go to the desktop, not to the button, so that the routing between them is
        // tested too. Each carries x in the low word and y in the high word, and the release must
        // follow the press to make a click.
        PostMessage(__ov_hwnd_desktop, WMSG_MOUSE_MOVE, 0, MAKELONG(x, y));
        PostMessage(__ov_hwnd_desktop, WMSG_LBUTTON_DOWN, KS_LEFTBUTTON, MAKELONG(x, y));
        PostMessage(__ov_hwnd_desktop, WMSG_LBUTTON_UP, 0, MAKELONG(x, y));
        ov_test::WaitFor([&] {
            Pump();
            return !text.empty();
        });
        Steps().clear();
        Pump();
        EXPECT_EQ(text, Caption("logsearch", "nologfile"));
    });
}

// The box of a search stands over the minor list; when it closes, the list
// shows again exactly as before, beside the box's place as well as under it.
TEST_F(LogSearchPageTest, TheListIsWholeAgainAfterTheSearchsBox) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        const HWND list = GetDlgItem(tab, kLogMinorListId);
        ASSERT_TRUE(Exists(list));
        RECT pageRect{}, listRect{};
        GetWindowRect(page, &pageRect);
        GetWindowRect(list, &listRect);
        // The picture is indexed from the page's top left corner, so the list's corner goes from
        // the tab's coordinates to the screen's and then loses the page's origin. With the list at
        // 30 in a tab at screen 200 and the page at 150, left becomes 80.
        int left = listRect.left, top = listRect.top;
        ClientToScreen(tab, &left, &top);
        left -= pageRect.left;
        top -= pageRect.top;
        const int width = listRect.right - listRect.left, height = listRect.bottom - listRect.top;
        const ov_test::RgbImage before = ov_test::PagePicture(page);
        EXPECT_EQ(BoxText(page, [&] { logsearch_run(MainDisplayIndex, tab); }),
                  Caption("logsearch", "nologfile"));
        // Lets the repaint that follows the box's closing finish before the second picture is
        // taken.
        Pump();
        const ov_test::RgbImage after = ov_test::PagePicture(page);
        int changed = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (before.At(x, y) != after.At(x, y)) ++changed;
        EXPECT_EQ(changed, 0);
    });
}

// With the list focused, key 154 unticks or ticks the chosen row (an untick
// clears the header box) and key 155 ticks or unticks every row with it.
TEST_F(LogSearchPageTest, KeysTickTheChosenRowOrEveryRow) {
    ov_test::WithAreaPage(kMaintenanceArea, kLogEntry, live_, [&](HWND page) {
        const HWND tab = TabOf(page);
        const HWND list = GetDlgItem(tab, kLogMinorListId);
        ASSERT_TRUE(Exists(list));
        // The keys below are sent to the tab, and they act on the list only while it has the
        // focus.
        SetFocusChild(list);
        SendMessage(list, LISTVIEW_SELECT_ITEM, 2, 0);
        const int rows = RowCount(tab);
        ASSERT_GT(rows, 2);
        // One character per row, so a failed comparison shows which rows differ and not merely how
        // many.
        auto ticks = [&] {
            std::string s;
            for (int i = 0; i < rows; ++i)
                s += SendMessage(list, LISTVIEW_GET_CHECK, i, 0) == 1 ? '1' : '0';
            return s;
        };
        const std::string all(static_cast<size_t>(rows), '1');
        const std::string none(static_cast<size_t>(rows), '0');
        std::string allButThird = all;
        allButThird[2] = '0';
        // The cases run in order on one list, each starting from the state the last one left.
        // After the second, all rows are ticked but the header box is not, and the third key press
        // ticks the header instead of clearing the rows: 155 follows the header box, not the rows.
        struct Case {
            int key;
            std::string ticks;
            int header;
        } const cases[] = {
            {SCANCODE_NVR_SWITCH, allButThird, LISTVIEW_HEAD_UNCHECKED},
            {SCANCODE_NVR_SWITCH, all, LISTVIEW_HEAD_UNCHECKED},
            {SCANCODE_NVR_REVERSE, all, LISTVIEW_HEAD_CHECKED},
            {SCANCODE_NVR_REVERSE, none, LISTVIEW_HEAD_UNCHECKED},
        };
        for (const Case& c : cases) {
            SendMessage(tab, WMSG_KEY_DOWN, static_cast<WPARAM>(c.key), 0);
            EXPECT_EQ(ticks(), c.ticks) << c.key;
            EXPECT_EQ(SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0), c.header) << c.key;
        }
        // With no row chosen, 154 asks for one.
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        EXPECT_EQ(BoxText(page,
                          [&] {
                              SendMessage(tab, WMSG_KEY_DOWN,
                                          static_cast<WPARAM>(SCANCODE_NVR_SWITCH), 0);
                          }),
                  Caption("commons", "itemselect"));
        // Without this, a missing caption and a box that never opened would both be empty strings
        // and the comparison above would hold.
        EXPECT_FALSE(Caption("commons", "itemselect").empty());
    });
}

} // namespace
} // namespace logs_test
