// The IP camera list in its management dialog: the columns a board asks
// for, the rows and the free bandwidth, the list's clicks and keys, and the
// delete, upgrade and activate commands with their questions and boxes.
#include "app/camera/ipcmanage.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/camera/ipc_dialogs.h"
#include "app/camera/ipc_upgrade.h"
#include "app/camera/ipcadvset.h"
#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/list_columns.h"
#include "ipc_dialog_script.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ime.h"
#include "sim/board_ability.h"

namespace dialogs_test {
namespace {

using ov_test::MakeIpcRecord;

// Looks the page up on each call, since every Run creates a new dialog and an old handle would be
// stale. The list and buttons are children of this page inside the property sheet, not of the
// dialog itself.
HWND Page() {
    return static_cast<HWND>(
        SendMessage(GetDlgItem(ipcmanage_window(), kPageSheetId), SHEET_GET_ACTIVE_PAGE, 0, 0));
}
HWND List() {
    return GetDlgItem(Page(), kIpcListId);
}

// The board's compact-list word set for the life of the object.
struct CompactBoard {
    // All bytes are zero except the one that holds the compact answer. The object has to be built
    // before Run, so that the dialog finds the answer when it creates its columns.
    explicit CompactBoard(bool on) {
        uint8_t record[SIM_BSP_ABILITY_SIZE] = {};
        record[sim::kBoardAnswerOffset] = on ? 1 : 0;
        sim::SetBoardAbility(record);
    }
    // Takes the test's record away again, so the choice of one case does not reach the next.
    ~CompactBoard() { sim::SetBoardAbility(nullptr); }
};

// Runs the camera list on a fake recorder with cameras on channels 1 and 3. The helpers build
// steps; most of them post their message, so that the step returns before a box or the closing of
// the dialog takes over.
class IpcManageTest : public IpcDialogTest<ipcmanage_window> {
  protected:
    void SetUp() override {
        IpcDialogTest::SetUp();
        // The gap at channel 2 keeps row and channel apart: row 0 is camera 1 and row 1 is camera
        // 3, so code that mistakes a row index for a channel fails.
        device_.used = {1, 3};
        device_.records[1] = MakeIpcRecord("192.168.1.64", 1, 8000, "admin", 1, 0);
        device_.records[3] = MakeIpcRecord("192.168.1.66", 1, 8001, "admin", 1, 0);
    }
    int Run(std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps),
                                     [](HWND host) { return ipcmanage_create(host); });
    }
    // Leaves through the page's exit command. Every script has to end with it or with another
    // close, or Run would not come back.
    static Step Close() {
        return [] { PostMessage(Page(), WMSG_COMMAND, kIpcExitId, 0); };
    }
    // Posted because the command may open a box that runs its own message loop. A sent message
    // would keep this step waiting for an answer that only the next step gives.
    static Step Press(intptr_t id) {
        return [id] { PostMessage(Page(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
    }
    // Selects row and reports a click with code; the box it opens is
    // answered by the next step.
    Step Notify(int row, int code) {
        return [this, row, code] {
            // The list's actions work on the selected row, so the selection has to be in place
            // before the click is reported.
            SendMessage(List(), LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
            // Queued before the callback is called: if the callback opens a box it does not return
            // until the box is answered, and the box's own message loop then delivers the next
            // step.
            PostNextStep(host_);
            // Calls the page's handler directly with the code, without pointer positions; the real
            // pointer path has its own test further down.
            GetNotificationCallback(List())(List(), kIpcListId, code, 0);
        };
    }
    // A row of -1 selects nothing. The key goes to the page whichever child has the focus, so the
    // page itself must decide whether the list's keys apply.
    static Step Key(int row, int key, bool listFocused) {
        return [row, key, listFocused] {
            if (row >= 0) SendMessage(List(), LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
            SetFocusChild(listFocused ? List() : GetDlgItem(Page(), kIpcRefreshId));
            PostMessage(Page(), WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
        };
    }
    // The letter picks the answer, and 0 dismisses the box as Esc does. The text is written
    // through the pointer when the step runs, so the string has to outlive Run.
    static Step AnswerBox(char letter, std::string* text) {
        return [letter, text] { AnswerBoxOver(ipcmanage_window(), letter, text); };
    }
    static Step CloseAdvanced() {
        return [] {
            if (IsWindow(ipcadvset_window())) SendMessage(ipcadvset_window(), WMSG_CLOSE, 0, 0);
        };
    }
};

// Opens the list once for each kind of board and compares the column count, the row count and the
// value stored with each row.
TEST_F(IpcManageTest, TheBoardChoosesTwelveOrFourteenColumns) {
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        CompactBoard board(compact);
        int columns = 0, rows = 0;
        std::vector<int> values;
        Run({[&] {
                 columns = static_cast<int>(SendMessage(List(), LISTVIEW_GET_COLUMN_COUNT, 0, 0));
                 rows = static_cast<int>(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
                 for (int i = 0; i < rows; ++i)
                     values.push_back(static_cast<int>(
                         SendMessage(List(), LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(i), 0)));
             },
             Close()});
        EXPECT_EQ(columns, compact ? kIpcCompactColumns : kIpcColumns);
        EXPECT_EQ(rows, 2);
        // A row's value is its channel less one, so cameras 1 and 3 give 0 and 2.
        EXPECT_EQ(values, (std::vector<int>{0, 2}));
    }
}

TEST_F(IpcManageTest, ACameraThatCannotBeReadGetsNoRow) {
    device_.unreadable = {1};
    // Starts at -1 so that a step that never ran cannot pass for a count.
    int rows = -1;
    // Camera 1 is still in use but cannot be read, so only camera 3 is left as a row.
    Run({[&] { rows = static_cast<int>(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0)); },
         Close()});
    EXPECT_EQ(rows, 1);
}

// Checks the formatting function by itself, then one value through the open dialog.
TEST_F(IpcManageTest, TheFreeBandwidthIsItsRoundedKilobitsInBits) {
    struct Case {
        uint32_t kbps;
        const char* text;
    } const cases[] = {
        {0, "Free: 0bps"},
        {1023, "Free: 0bps"},      // the low 10 bits are cleared
        {1024, "Free: 1,024Kbps"}, // 1,048,576 bit/s in kilobits of 1,024
        {3 * 1024 + 5, "Free: 3,072Kbps"},
    };
    // 3 * 1024 + 5 is 3077; clearing the low 10 bits leaves 3072, shown as 3,072Kbps. For 1023
    // nothing is left, so the text falls back to 0bps.
    for (const Case& c : cases) {
        char text[128] = {};
        format_free_bandwidth(text, sizeof text, "Free", c.kbps);
        EXPECT_STREQ(text, c.text) << c.kbps;
    }
    device_.free_kbps = 0;
    std::string shown;
    Run({[&] { shown = GetWindowCaption(GetDlgItem(Page(), kIpcBandwidthId)); }, Close()});
    // The expected text uses the loaded caption rather than a fixed word, so it follows the
    // language in use.
    EXPECT_EQ(shown, std::string(find_caption(kIpcManageSection, "freebandwidth")) + ": 0bps");
}

// Reports clicks through the list's callback. The same column number can mean different things:
// column 11 opens the settings on a compact board but does nothing on the full list, where the
// settings are in column 13.
TEST_F(IpcManageTest, TheListsClicksActOnTheSelectedRow) {
    struct Case {
        const char* what;
        bool compact;
        // The notification code is the cell base plus the column, counted from 0.
        int code;
        char answer; // the box's answer; '-' no box expected
        std::vector<std::string> calls;
        bool advanced; // the advanced sheet opened
    } const cases[] = {
        {"delete column, yes", false, LISTVIEW_NOTE_CELL_BASE + 1, 'y', {"delete 1"}, false},
        {"delete column, no", false, LISTVIEW_NOTE_CELL_BASE + 1, 'n', {}, false},
        {"delete column, Esc", false, LISTVIEW_NOTE_CELL_BASE + 1, 0, {}, false},
        {"column 11 of 14 is the serial", false, LISTVIEW_NOTE_CELL_BASE + 11, '-', {}, false},
        {"column 11 of 12 is the settings", true, LISTVIEW_NOTE_CELL_BASE + 11, '-', {}, true},
        {"column 13 of 14 is the settings", false, LISTVIEW_NOTE_CELL_BASE + 13, '-', {}, true},
        {"status column", false, LISTVIEW_NOTE_CELL_BASE + 2, '-', {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompactBoard board(c.compact);
        // Set again for each case, because one of them confirms a deletion and the next still
        // needs camera 1 in row 0.
        device_.used = {1, 3};
        device_.calls.clear();
        bool advanced = false;
        std::string text;
        // Row 0 is camera 1, which is why the confirmed case expects "delete 1".
        std::vector<Step> steps{Notify(0, c.code)};
        if (c.answer != '-')
            steps.push_back(AnswerBox(c.answer, &text));
        else
            steps.push_back([&] {
                // The sheet is looked for and closed within one step, so that the closing step
                // after it meets the list alone.
                advanced = IsWindow(ipcadvset_window());
                if (advanced) SendMessage(ipcadvset_window(), WMSG_CLOSE, 0, 0);
            });
        steps.push_back(Close());
        Run(steps);
        std::vector<std::string> made;
        // The fake also logs its other requests. Only those that start with "delete" are kept, in
        // the order in which they were made; rfind with position 0 tests for a prefix.
        for (const std::string& call : device_.calls)
            if (call.rfind("delete", 0) == 0) made.push_back(call);
        EXPECT_EQ(made, c.calls);
        EXPECT_EQ(advanced, c.advanced);
        if (c.answer != '-') EXPECT_EQ(text, find_caption("cameraset", "deleteipc_single"));
    }
}

// The middle of column c of the list's first row, in the list's client
// area: x from the column widths, y found by pressing the name column down
// from the header until the first row is selected instead of the second.
POINT FirstRowCell(int column) {
    // With widths of 40 and 60, the middle of column 1 would be 1 + 40 + 60 / 2 = 71.
    int x = 1; // the list's left margin
    for (int i = 0; i < column; ++i)
        x += static_cast<int>(
            SendMessage(List(), LISTVIEW_GET_COLUMN_WIDTH, static_cast<WPARAM>(i), 0));
    x += static_cast<int>(
             SendMessage(List(), LISTVIEW_GET_COLUMN_WIDTH, static_cast<WPARAM>(column), 0)) /
         2;
    // The name column has index 7, so its left edge is the sum of the seven widths before it; the
    // 4 pixels added below move the press inside the cell.
    int nameX = 1;
    for (int i = 0; i < 7; ++i)
        nameX += static_cast<int>(
            SendMessage(List(), LISTVIEW_GET_COLUMN_WIDTH, static_cast<WPARAM>(i), 0));
    nameX += 4;
    // Starts on the second row, so that the selection visibly changes once a press reaches the
    // first row.
    SendMessage(List(), LISTVIEW_SELECT_ITEM, 1, 0);
    // Steps of 2 pixels are enough to hit a row, and the limit of 200 ends the search if the first
    // row is never selected.
    for (int y = 1; y < 200; y += 2) {
        // Sent rather than posted, so the list has handled the press and release before its
        // selection is read.
        SendMessage(List(), WMSG_LBUTTON_DOWN, KS_LEFTBUTTON, MAKELONG(nameX, y));
        SendMessage(List(), WMSG_LBUTTON_UP, 0, MAKELONG(nameX, y));
        int value = -1;
        // The selected row's value is compared, not its position: 0 belongs to camera 1, the first
        // row.
        if (SendMessage(List(), LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)) &&
            value == 0)
            return POINT{x, y + 4};
    }
    // Tells the caller that no row was found; it must not click at this point.
    return POINT{-1, -1};
}

// The acting cells carry their pictures, and a press and release of the
// pointer on one acts as its column says (the list reports a click on a
// picture cell only when the picture is there).
TEST_F(IpcManageTest, APointerClickOnAnActingCellActs) {
    // Each case names the cell to click and what it should open: a question, the advanced sheet or
    // neither.
    struct Case {
        const char* what;
        bool compact;
        int column;
        const char* box; // the question's key, null: none
        bool advanced;   // the advanced sheet opened
    } const cases[] = {
        {"delete", false, 1, "deleteipc_single", false},
        {"settings of 14 columns", false, 13, nullptr, true},
        {"settings of 12 columns", true, 11, nullptr, true},
        {"upgrade reads the selection only", false, 6, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompactBoard board(c.compact);
        device_.calls.clear();
        // "none" stands for no box, so the comparison below also fails when a box appears that was
        // not expected.
        std::string text = "none";
        bool advanced = false;
        POINT at{-1, -1};
        Run({[&] {
                 at = FirstRowCell(c.column);
                 // Without a position nothing is clicked; the check of at.x after the run then
                 // reports the reason.
                 if (at.x < 0) return;
                 // Posted, since the release may open the question or the sheet. This step can
                 // then return, and the next one finds what was opened.
                 PostMessage(List(), WMSG_LBUTTON_DOWN, KS_LEFTBUTTON, MAKELONG(at.x, at.y));
                 PostMessage(List(), WMSG_LBUTTON_UP, 0, MAKELONG(at.x, at.y));
             },
             [&] {
                 advanced = IsWindow(ipcadvset_window());
                 if (advanced) SendMessage(ipcadvset_window(), WMSG_CLOSE, 0, 0);
                 // Checked first, because only the delete case is expected to have a box to
                 // answer.
                 if (IsOpenDialog(LastBox(ipcmanage_window())))
                     AnswerBoxOver(ipcmanage_window(), 'n', &text);
             },
             Close()});
        EXPECT_GE(at.x, 0) << "the first row was not found";
        EXPECT_EQ(text, c.box ? Caption("cameraset", c.box) : "none");
        EXPECT_EQ(advanced, c.advanced);
        // The question is answered with 'n', so the click alone must not have deleted anything.
        EXPECT_EQ(device_.Count("delete"), 0);
    }
}

// Pairs each key with and without focus on the list. In the unfocused cases the focus sits on the
// refresh button, and the delete key does nothing there even though row 0 is selected.
TEST_F(IpcManageTest, KeysActOnlyWhileTheListHasTheFocus) {
    struct Case {
        const char* what;
        // -1 leaves the list without a selection, which is what makes the edit key ask for one.
        int row;
        int key;
        bool focused;
        const char* box; // the box's text key; null: none
    } const cases[] = {
        {"delete key", 0, SCANCODE_NVR_SNAPSHOT, true, "deleteipc_single"},
        {"delete key, focus elsewhere", 0, SCANCODE_NVR_SNAPSHOT, false, nullptr},
        {"edit key without a row", -1, SCANCODE_NVR_EDIT, true, "itemselect"},
        {"edit key without a row, focus elsewhere", -1, SCANCODE_NVR_EDIT, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "none";
        bool boxOpen = false;
        Run({Key(c.row, c.key, c.focused),
             [&] {
                 boxOpen = IsOpenDialog(LastBox(ipcmanage_window()));
                 // The box is dismissed with 0, as by Esc, and only when it is there, so the cases
                 // without a box go straight on to closing.
                 if (boxOpen) AnswerBoxOver(ipcmanage_window(), 0, &text);
             },
             Close()});
        EXPECT_EQ(boxOpen, c.box != nullptr);
        // The captions of these cases come from different sections, so a match in either one is
        // accepted.
        if (c.box)
            EXPECT_TRUE(text == Caption("cameraset", c.box) || text == Caption("commons", c.box));
    }
}

// Works on the check marks, not on the selected row. An empty list and a list with nothing checked
// have separate messages, and only a confirmed question leads to deletions.
TEST_F(IpcManageTest, TheCheckedRowsAreDeletedOnlyAfterYes) {
    struct Case {
        const char* what;
        std::set<int> used;
        // Row indexes, not channels: checking rows 0 and 1 means cameras 1 and 3.
        std::vector<int> checked;
        std::vector<char> answers;
        const char* first_box;
        std::vector<std::string> deleted;
    } const cases[] = {
        {"no camera", {}, {}, {0}, "noipcdel", {}},
        {"nothing checked", {1, 3}, {}, {0}, "itemselect", {}},
        {"checked, no", {1, 3}, {1}, {'n'}, "deleteipc", {}},
        {"checked, yes", {1, 3}, {0, 1}, {'y'}, "deleteipc", {"delete 1", "delete 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Run, since the list is filled from these channels when the dialog opens.
        device_.used = c.used;
        device_.calls.clear();
        std::string first;
        std::vector<Step> steps{[&] {
            for (int row : c.checked)
                SendMessage(List(), LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row), 0);
        }};
        steps.push_back(Press(kIpcDeleteCheckedId));
        steps.push_back(AnswerBox(c.answers[0], &first));
        steps.push_back(Close());
        Run(steps);
        // The table names only the key, so the text may match that key in one of three sections.
        EXPECT_TRUE(first == Caption("cameraset", c.first_box) ||
                    first == Caption(kIpcManageSection, c.first_box) ||
                    first == Caption("commons", c.first_box))
            << first;
        std::vector<std::string> made;
        for (const std::string& call : device_.calls)
            if (call.rfind("delete", 0) == 0) made.push_back(call);
        // Compares the order as well as the content: row 0 is deleted before row 1, so "delete 1"
        // comes before "delete 3".
        EXPECT_EQ(made, c.deleted);
    }
}

// Each case presses a command and reads the first box. For a checked camera that box is the
// question about the upgrade, and it is dismissed without an answer of yes.
TEST_F(IpcManageTest, UpgradeAndActivateTellWhyNothingHappens) {
    struct Case {
        const char* what;
        std::set<int> used;
        intptr_t command;
        std::vector<int> checked;
        const char* section;
        const char* box;
    } const cases[] = {
        {"upgrade without cameras", {}, kIpcUpgradeId, {}, "mainmenu", "addipc_hint"},
        {"upgrade, nothing checked", {1, 3}, kIpcUpgradeId, {}, "commons", "itemselect"},
        {"upgrade, checked", {1, 3}, kIpcUpgradeId, {0}, "cameraset", "upgradeipc_reboot"},
        {"activate, none waits", {1, 3}, kIpcActivateId, {}, kIpcManageSection, "noipcactive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_.used = c.used;
        std::string text;
        Run({[&] {
                 for (int row : c.checked)
                     SendMessage(List(), LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row), 0);
             },
             Press(c.command), AnswerBox(0, &text), Close()});
        // Both section and key are given here, so the text has to match one exact caption.
        EXPECT_EQ(text, Caption(c.section, c.box));
    }
}

// The caption comes from replaceable text, so its conversions have to be checked before it is used
// as a format. With "%d %s" or "%n" the call would read or write through arguments that were not
// passed; such a caption is shown as it stands, without the camera list.
TEST_F(IpcManageTest, ANotSupportedListIsPutIntoItsCaptionOnlyWhenItIsAFormatOfOneText) {
    struct Case {
        const char* caption;
        // With a single %s the list of cameras takes its place. Each camera's name is followed by
        // a space, hence "D1 " with the space at the end.
        std::string shown;
    } const cases[] = {
        {"Cannot upgrade: %s", "Cannot upgrade: D1 "},
        {"Cannot upgrade: %d %s", "Cannot upgrade: %d %s"},
        {"Cannot upgrade: %n", "Cannot upgrade: %n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Has to live until Run returns, because the caption is looked up when the second box
        // opens.
        CaptionSwap swap("cameraset", "upgradeipc_err_notsupport", c.caption);
        device_.calls.clear();
        std::string question, shown;
        // Two boxes follow each other: the upgrade question is answered with yes, and the one
        // after it tells which cameras do not support the upgrade.
        Run({[&] { SendMessage(List(), LISTVIEW_CHECK_ITEM, 0, 0); }, Press(kIpcUpgradeId),
             AnswerBox('y', &question), AnswerBox(0, &shown), Close()});
        EXPECT_EQ(shown, c.shown);
        // The recorder is asked exactly once whether camera 1 can be upgraded, whatever the
        // caption looks like.
        EXPECT_EQ(device_.Count("upgradable 1"), 1);
    }
}

// The list publishes its window handles in globals. Once the dialog is gone they have to be
// invalid again, or a later message would be addressed to a destroyed window.
TEST_F(IpcManageTest, EveryCloseResetsTheListsHandles) {
    // The two ways out take different paths: the page's own exit command, and a close sent to the
    // dialog with CLOSE_ALL_CODE.
    for (const bool closeAll : {false, true}) {
        SCOPED_TRACE(closeAll);
        // Starts as invalid, so the checks for valid handles fail if the first step did not run.
        HWND during = HWND_INVALID, events = HWND_INVALID;
        Run({[&] {
                 during = camera_page_window;
                 events = ipc_event_window.load();
             },
             [closeAll] {
                 if (closeAll)
                     PostMessage(ipcmanage_window(), WMSG_CLOSE, 0, CLOSE_ALL_CODE);
                 else
                     PostMessage(Page(), WMSG_COMMAND, kIpcExitId, 0);
             }});
        EXPECT_NE(during, HWND_INVALID);
        EXPECT_NE(events, HWND_INVALID);
        EXPECT_EQ(camera_page_window, HWND_INVALID);
        EXPECT_EQ(ipc_event_window.load(), HWND_INVALID);
        // Besides the handles, the in-dialog mark has to be back at 0 on both paths.
        EXPECT_EQ(ipcmanage_in_dialog, 0);
    }
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// Compares the whole list with a stored picture for each language, using the two cameras from
// SetUp.
TEST_F(IpcManageTest, LooksLikeARecorderCameraListInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "ipcmanage_en"}, {2, "ipcmanage_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        UseChannels(4, 16);
        // 40960 is 40 * 1024, so clearing the low 10 bits leaves it unchanged. It is set for each
        // language, since the free bandwidth is part of the picture.
        device_.free_kbps = 40960;
        ov_test::RgbImage image;
        Run({Picture(c.name, &image), Close()});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
