// The RAID page as the disk frame opens it first: on the simulated
// recorder's zero RAID block, and on a test adapter with disks, arrays and
// virtual disks, whose lists, cells, keys and requests are driven here.
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/storage/raid.h"
#include "app/storage/storage.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_storage/raid_double.h"

namespace storage_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::Exists;
using frames_test::LastHosted;

// Reads a cell as text. The list writes into this function's buffer, which starts cleared so that
// a cell left unwritten reads as an empty string, and the returned string is a copy that outlives
// it.
std::string Cell(HWND list, int row, int column) {
    char text[128] = {};
    ListViewSubItemRecord cell{};
    cell.row = row;
    cell.column = column;
    cell.text = text;
    cell.textLength = sizeof text;
    SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
    return text;
}

// Looks up a control's caption in the loaded resources, so the expected texts come from the same
// place as the page's own. A missing control and one without a caption both give an empty string.
std::string Caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
}

int Rows(HWND list) {
    return static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
}

// Runs each test's checks inside the disk frame's own message loop, the only time the page exists.
// A test sets up the adapter before it calls WithTab, because the tabs and columns offered depend
// on it.
class RaidPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        InstallRaid();
    }
    void TearDown() override {
        RemoveRaid();
        FrameTest::TearDown();
    }
    // Opens the page and runs body with the tab of index inside the frame's loop.
    void WithTab(int index, const std::function<void(HWND page, HWND tab)>& body) {
        // Shows that body was reached. If the page never opened, or had no active tab, none of the
        // checks in body would run and the test would otherwise pass.
        bool seen = false;
        ov_test::WithAreaPage(kDiskArea, kDiskRaidEntry, live_, [&](HWND page) {
            SendDlgItemMessage(page, kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(index), 0);
            ov_test::Settle();
            const auto tab = static_cast<HWND>(
                SendDlgItemMessage(page, kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
            // A failed ASSERT leaves only this lambda, so body is not run on a missing tab and
            // seen stays false.
            ASSERT_TRUE(Exists(tab));
            seen = true;
            body(page, tab);
        });
        EXPECT_TRUE(seen);
    }
    // Runs fn; each window it opens over the page (a box or a dialog) is
    // read and answered in turn (letter 0: Esc). Their texts: a box's
    // message, a dialog's caption.
    std::vector<std::string> Opened(HWND page, const std::function<void()>& fn,
                                    std::vector<int> letters = {0}) {
        // Each letter queues one step, and a step answers the window on top when it runs. The
        // windows must therefore come in the order of the letters: {'y', 0} agrees to a question
        // and then closes the refusal that may follow.
        std::vector<std::string> texts;
        for (int letter : letters)
            Steps().push_back([&texts, page, letter] {
                const HWND top = LastHosted(page);
                // When nothing has opened, the step records nothing. An empty result is how the
                // tests see that a key or click was ignored.
                if (!top || !IsDialog(top)) return;
                // A box's text, or a dialog's caption.
                const char* title = GetWindowCaption(top);
                HWND text = 0;
                // The message of a box is the child without a positive id. If there are several,
                // the last one is taken.
                for (HWND h = GetNextChild(top, 0); h && h != HWND_INVALID;
                     h = GetNextChild(top, h))
                    if (GetDlgCtrlID(h) <= 0) text = h;
                // A box is told from a dialog by its title, the shared "attention" caption. A
                // dialog has a title of its own, and that is what gets recorded.
                const bool box = title && Caption("commons", "attention") == title;
                const char* shown = box && text ? GetWindowCaption(text) : title;
                texts.push_back(shown ? shown : "");
                if (letter)
                    SendMessage(top, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
                else
                    SendMessage(top, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        // Posted before fn, which does not return while a window it opened is waiting for an
        // answer.
        PostNextStep(live_);
        fn();
        ov_test::Settle();
        // Steps left over, as when a request is accepted and no second box comes, hold a reference
        // to texts and must not run after this returns.
        Steps().clear();
        return texts;
    }
    // The key goes to the tab rather than to the list, because it is the tab that takes these
    // keys, and only while the list has the focus.
    static void Key(HWND tab, intptr_t list, int key) {
        SetFocusChild(GetDlgItem(tab, list));
        SendMessage(tab, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
    }
    static void Select(HWND tab, intptr_t list, int row) {
        SendDlgItemMessage(tab, list, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
    }
    // The list's callback as a click on a row's cell calls it.
    static void ClickCell(HWND tab, intptr_t id, int row, int column) {
        // Calls the list's callback directly, after selecting the row as a click would. No mouse
        // position is needed, so the result does not depend on column widths.
        const HWND list = GetDlgItem(tab, id);
        Select(tab, id, row);
        // Setting a callback returns the former one. It is swapped out to learn it and put
        // straight back, so the list is unchanged when proc runs.
        const NOTIFPROC proc = SetNotificationCallback(list, nullptr);
        SetNotificationCallback(list, proc);
        proc(list, id, LISTVIEW_NOTE_CELL_BASE + column, 0);
    }
};

TEST_F(RaidPageTest, OnTheZeroBlockThreeEmptyTabsAndNoCreate) {
    WithTab(0, [&](HWND page, HWND tab) {
        const HWND sheet = GetDlgItem(page, kPageSheetId);
        // Disks, arrays and the adapter. The virtual-disk tab is left out on the zero block.
        EXPECT_EQ(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0), 3);
        EXPECT_EQ(Rows(GetDlgItem(tab, kRaidDiskListId)), 0);
        // Create and one-touch are there but disabled for want of disks, whereas the rescan button
        // is not made at all.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kRaidCreateId)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kRaidOneTouchId)));
        EXPECT_FALSE(Exists(GetDlgItem(tab, kRaidRescanId)));
        // Without rows every key asks for one.
        const std::string choose = Caption("commons", "itemselect");
        for (int key : {SCANCODE_NVR_EDIT, SCANCODE_NVR_SNAPSHOT})
            EXPECT_EQ(Opened(page, [&] { Key(tab, kRaidDiskListId, key); }),
                      std::vector<std::string>{choose});
    });
    WithTab(1, [&](HWND, HWND tab) {
        EXPECT_EQ(Rows(GetDlgItem(tab, kRaidArrayListId)), 0);
        EXPECT_FALSE(Exists(GetDlgItem(tab, kRaidCreateVdId)));
        // Seven fixed columns, delete and task: the zero block offers no rebuild, migrate or stop.
        EXPECT_EQ(SendDlgItemMessage(tab, kRaidArrayListId, LISTVIEW_GET_COLUMN_COUNT, 0, 0), 9);
    });
    WithTab(2, [&](HWND, HWND tab) {
        // The adapter: its rows, a hidden Apply and Exit.
        const HWND apply = GetDlgItem(tab, kPageApplyId);
        ASSERT_TRUE(Exists(apply));
        EXPECT_FALSE(IsWindowVisible(apply));
        // These two are not made on the zero block, unlike Apply, which exists but is hidden. So
        // the check is for existence and not for visibility.
        EXPECT_FALSE(Exists(GetDlgItem(tab, kAdapterUpdateId)));
        EXPECT_FALSE(Exists(GetDlgItem(tab, kAdapterAutoRebuildId)));
        EXPECT_TRUE(Exists(GetDlgItem(tab, kAdapterVersionId)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(tab, kRaidCloseId)));
    });
}

TEST_F(RaidPageTest, ATestAdapterFillsTheListsAndOffersItsFeatures) {
    UseTestAdapter();
    WithTab(0, [&](HWND page, HWND tab) {
        // The virtual-disk tab is added at index 2, which moves the adapter to 3.
        EXPECT_EQ(SendDlgItemMessage(page, kPageSheetId, SHEET_GET_PAGE_COUNT, 0, 0), 4);
        const HWND list = GetDlgItem(tab, kRaidDiskListId);
        ASSERT_EQ(Rows(list), 5);
        // The list numbers its disks from one, while the rows that the tests pass and
        // raid_selected_row count from zero.
        EXPECT_EQ(Cell(list, 0, 0), "1");
        EXPECT_EQ(Cell(list, 0, 2), "1") << "its array's number";
        EXPECT_EQ(Cell(list, 2, 3), "Free");
        EXPECT_EQ(Cell(list, 3, 3), "Hot Spare");
        EXPECT_EQ(Cell(list, 0, 7), "35%");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tab, kRaidCreateId))) << "free disks are listed";
        EXPECT_TRUE(Exists(GetDlgItem(tab, kRaidRescanId)));
    });
    WithTab(1, [&](HWND, HWND tab) {
        const HWND list = GetDlgItem(tab, kRaidArrayListId);
        ASSERT_EQ(Rows(list), 2);
        // Seven fixed columns, all four actions and the task column.
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0), 12);
        EXPECT_EQ(Cell(list, 0, 1), "Array1");
        EXPECT_EQ(Cell(list, 0, 3), "1 2");
        EXPECT_EQ(Cell(list, 1, 5), "Degraded");
        EXPECT_EQ(Cell(list, 1, 6), "RAID 5");
        // The task column is at 11 because this adapter has all four actions. With fewer of them
        // it would be further left.
        EXPECT_EQ(Cell(list, 1, 11), "42%");
        EXPECT_TRUE(Exists(GetDlgItem(tab, kRaidCreateVdId)));
    });
    WithTab(2, [&](HWND, HWND tab) {
        const HWND list = GetDlgItem(tab, kRaidVdListId);
        ASSERT_EQ(Rows(list), 2);
        EXPECT_EQ(Cell(list, 1, 1), "Pictures");
    });
}

// An array's action cell, mapped onto the columns the adapter has: with
// migration but no rebuild, the first action cell migrates.
TEST_F(RaidPageTest, TheFirstActionCellOpensWhatTheAdapterOffersFirst) {
    UseTestAdapter();
    struct Case {
        bool rebuild;
        const char* caption;
    } const cases[] = {{true, "Rebuild Array"}, {false, "Migrate Array"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Changed before the page opens, so that the columns are laid out for this ability.
        Raid().ability.rebuild = c.rebuild;
        WithTab(1, [&](HWND page, HWND tab) {
            // A value no row has, so the check below proves that the click itself stored row 1.
            raid_selected_row = -1;
            // Column 7 is the first action cell. With rebuild offered it opens that dialog;
            // without it the rebuild column is gone and migrate has moved from 8 to 7.
            const auto shown = Opened(page, [&] { ClickCell(tab, kRaidArrayListId, 1, 7); });
            EXPECT_EQ(shown, std::vector<std::string>{c.caption});
            EXPECT_EQ(raid_selected_row, 1);
        });
    }
}

TEST_F(RaidPageTest, StopAndDeleteAskFirstAndShowOnlyARefusal) {
    UseTestAdapter();
    const std::string failed = Caption("raid_errhandle", "raid_ERR_fail");
    // With all four actions, column 9 stops and column 10 deletes. The length of shown is the
    // number of windows expected: the question alone when the adapter answers 0, or the question
    // and a refusal. Its empty strings are places whose real text is looked up in the loop below.
    struct Case {
        int column;
        const char* question;
        const char* request;
        int answer;
        std::vector<std::string> shown;
    } const cases[] = {
        {9, "stop_array_hint", "stop_array 1", -1, {"", failed}},
        {10, "delete_array_hint", "delete_array 1", 0, {""}},
        {10, "delete_array_hint", "delete_array 1", 106, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Raid().requests.clear();
        Raid().default_answer = c.answer;
        WithTab(1, [&](HWND page, HWND tab) {
            // 'y' agrees to the question, and the 0 closes a refusal with Esc if one follows.
            std::vector<std::string> shown =
                Opened(page, [&] { ClickCell(tab, kRaidArrayListId, 1, c.column); }, {'y', 0});
            // An ASSERT, because the lines below index into shown and must not run on a shorter
            // list.
            ASSERT_EQ(shown.size(), c.shown.size());
            EXPECT_EQ(shown[0], Caption(kRaidSection, c.question));
            // Answer 106 has a message of its own, while -1 gives the general failure text.
            if (c.answer == 106)
                EXPECT_EQ(shown[1], Caption("raid_errhandle", "raid_ERR_PD_NOT_AVAILABLE"));
            else if (shown.size() > 1)
                EXPECT_EQ(shown[1], c.shown[1]);
        });
        // Exactly one request, sent after the question was answered, and naming the array of row
        // 1.
        EXPECT_EQ(Raid().Requests(), std::vector<std::string>{c.request});
    }
    // No: nothing is asked of the adapter.
    Raid().requests.clear();
    WithTab(1, [&](HWND page, HWND tab) {
        // 'n' ends the matter at the question, so a single letter is enough.
        Opened(page, [&] { ClickCell(tab, kRaidArrayListId, 0, 10); }, {'n'});
    });
    EXPECT_TRUE(Raid().Requests().empty());
}

TEST_F(RaidPageTest, ArrayKeysActOnlyWithTheListFocusedAndAskForARow) {
    UseTestAdapter();
    // With no arrays there is no row to choose, so each live key has to answer with the request to
    // select one.
    Raid().arrays.clear();
    WithTab(1, [&](HWND page, HWND tab) {
        const std::string choose = Caption("commons", "itemselect");
        // Without the focus nothing happens.
        SetFocusChild(GetDlgItem(tab, kRaidCreateVdId));
        // Sent straight to the tab, as the Key helper would first move the focus to the list and
        // spoil the case.
        EXPECT_TRUE(Opened(page, [&] {
                        SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_SNAPSHOT, 0);
                    }).empty());
        // Row -1 clears the selection.
        SendDlgItemMessage(tab, kRaidArrayListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(-1), 0);
        // This adapter offers rebuild, migrate, stop and delete, so all four keys are live and
        // none is passed over for a missing feature.
        for (int key :
             {SCANCODE_NVR_EDIT, SCANCODE_NVR_ALARM, SCANCODE_NVR_SWITCH, SCANCODE_NVR_SNAPSHOT})
            EXPECT_EQ(Opened(page, [&] { Key(tab, kRaidArrayListId, key); }),
                      std::vector<std::string>{choose})
                << key;
    });
    // A key whose feature the adapter lacks is not taken.
    Raid().ability.migrate = 0;
    WithTab(1, [&](HWND page, HWND tab) {
        SendDlgItemMessage(tab, kRaidArrayListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(-1), 0);
        // The list has the focus and no row is selected, yet no box comes: the missing feature is
        // noticed before the row is asked for.
        EXPECT_TRUE(Opened(page, [&] { Key(tab, kRaidArrayListId, SCANCODE_NVR_ALARM); }).empty());
    });
}

TEST_F(RaidPageTest, HotSpareRules) {
    UseTestAdapter();
    const std::string noArray = Caption(kRaidSection, "err_no_array");
    const std::string failed = Caption("raid_errhandle", "raid_ERR_fail");
    // Rows 2, 3 and 0 are a free disk, a spare and an array member. For the free disk the
    // adapter's permission comes first: without it nothing is shown even with both bits set. With
    // it, a missing global bit gives the no-array message, a missing dialog bit gives the general
    // failure, and both bits together open the dialog.
    struct Case {
        const char* name;
        int row;
        uint32_t allowed;
        uint8_t spare_bits;
        std::vector<std::string> shown;
        std::vector<std::string> requests;
    } const cases[] = {
        // A free disk becomes a spare only when the adapter says so.
        {"free, not allowed", 2, 0, SIM_RAID_SPARE_DIALOG | SIM_RAID_SPARE_GLOBAL, {}, {}},
        {"free, no global spare", 2, 1, SIM_RAID_SPARE_DIALOG, {noArray}, {}},
        {"free, no dialog", 2, 1, SIM_RAID_SPARE_GLOBAL, {failed}, {}},
        {"free", 2, 1, SIM_RAID_SPARE_DIALOG | SIM_RAID_SPARE_GLOBAL, {"Hot Spare"}, {}},
        // A spare's cell frees it; the adapter's refusal is shown.
        {"spare", 3, 0, 0, {failed}, {"free_disk 3"}},
        // An array member has no spare action.
        {"member", 0, 1, SIM_RAID_SPARE_DIALOG | SIM_RAID_SPARE_GLOBAL, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid().requests.clear();
        Raid().spare_allowed = c.allowed;
        Raid().ability.hot_spare = c.spare_bits;
        // Reset for each case, so a row stored by the case before cannot satisfy the check at the
        // end.
        raid_selected_row = -1;
        WithTab(0, [&](HWND page, HWND tab) {
            EXPECT_EQ(
                Opened(page, [&] { ClickCell(tab, kRaidDiskListId, c.row, kRaidDiskSpareColumn); }),
                c.shown);
        });
        // Only the spare's cell sends a request directly. The free disk's dialog is closed with
        // Esc, so nothing reaches the adapter from there.
        EXPECT_EQ(Raid().Requests(), c.requests);
        // Checked only where the dialog opened, as that is the case in which the dialog needs the
        // row.
        if (c.shown == std::vector<std::string>{"Hot Spare"}) EXPECT_EQ(raid_selected_row, c.row);
    }
}

// An adapter whose numbering has gaps: a row's action asks for the item
// its record names, as the hot-spare and virtual-disk dialogs do, never for
// the row's place in the list.
TEST_F(RaidPageTest, ActionsNameTheItemByItsOwnNumberOnAnAdapterWithGaps) {
    UseTestAdapter();
    {
        // The braces end the lock before the page opens, since the page then asks the double for
        // the same lists.
        std::lock_guard guard(Raid().lock);
        // Row 3 now holds disk 6, so an action that sent the row's place would ask for free_disk 3
        // and fail the comparison. The virtual disk in row 1 becomes number 5 in the same way.
        Raid().disks[3].index = 6; // the spare
        Raid().vds[1].index = 5;
    }
    // key and cell return an action to be run later, as the tab does not exist while the table is
    // being built. List and row are captured by value, since both helpers have returned by then.
    const auto key = [](intptr_t list, int row) {
        return [list, row](HWND tab) {
            Select(tab, list, row);
            Key(tab, list, SCANCODE_NVR_SNAPSHOT);
        };
    };
    const auto cell = [](intptr_t list, int row, int column) {
        return [list, row, column](HWND tab) { ClickCell(tab, list, row, column); };
    };
    struct Case {
        const char* name;
        int tab;
        std::function<void(HWND)> act;
        // Freeing a spare is not asked about first, so one Esc for the refusal is enough. Deleting
        // a virtual disk is, so its cases begin with 'y'.
        std::vector<int> letters;
        const char* request;
    } const cases[] = {
        {"spare's cell", 0, cell(kRaidDiskListId, 3, kRaidDiskSpareColumn), {0}, "free_disk 6"},
        {"spare's key", 0, key(kRaidDiskListId, 3), {0}, "free_disk 6"},
        {"virtual disk's cell",
         2,
         cell(kRaidVdListId, 1, kRaidVdDeleteColumn),
         {'y', 0},
         "delete_vd 5"},
        {"virtual disk's key", 2, key(kRaidVdListId, 1), {'y', 0}, "delete_vd 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid().requests.clear();
        WithTab(c.tab, [&](HWND page, HWND tab) {
            Opened(
                page, [&] { c.act(tab); }, c.letters);
        });
        EXPECT_EQ(Raid().Requests(), std::vector<std::string>{c.request});
    }
}

TEST_F(RaidPageTest, EveryTabsCloseButtonClosesTheDiskMenu) {
    UseTestAdapter();
    // All four tabs of the test adapter have the button under the same id.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        WithTab(index, [&](HWND, HWND tab) {
            // The command closes the whole frame before SendMessage returns, so the page's handle
            // is already reset at the check. The tab is gone by then and must not be used again.
            SendMessage(tab, WMSG_COMMAND, kRaidCloseId, 0);
            EXPECT_EQ(kDiskArea.state->page, HWND_INVALID) << "the frame closed its page";
        });
    }
}

TEST_F(RaidPageTest, AdapterApplySendsBothSettingsAndKeepsARefusedEdit) {
    UseTestAdapter();
    // The table covers three outcomes. When both requests are taken, Apply is disabled again. A
    // refused speed leaves Apply enabled, although the rebuild setting before it was taken. Speed
    // 1 is asked about before anything is sent, so 'n' leaves no request at all, not even for
    // auto-rebuild.
    struct Case {
        const char* name;
        int rebuild_answer, speed_answer;
        int speed; // chosen before Apply
        std::vector<int> letters;
        std::vector<std::string> requests;
        // Whether Apply is still enabled afterwards, meaning that an edit is left to send.
        bool apply_after;
    } const cases[] = {
        {"both taken", 0, 0, 3, {}, {"set_auto_rebuild 0", "set_task_speed 3"}, false},
        {"speed refused", 0, -1, 2, {0}, {"set_auto_rebuild 0", "set_task_speed 2"}, true},
        {"high speed asked, no", 0, 0, 1, {'n'}, {}, true},
        {"high speed asked, yes",
         0,
         0,
         1,
         {'y'},
         {"set_auto_rebuild 0", "set_task_speed 1"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid().requests.clear();
        // Answers are given by request name, so that one of the two settings can be refused while
        // the other is taken.
        Raid().answers = {{"set_auto_rebuild", c.rebuild_answer},
                          {"set_task_speed", c.speed_answer}};
        WithTab(3, [&](HWND page, HWND tab) {
            SendDlgItemMessage(tab, kAdapterAutoRebuildId, BUTTON_SET_CHECK, 0, 0);
            // Setting the check does not by itself tell the tab of an edit. The command that a
            // click would send does, and it is what enables Apply.
            SendMessage(tab, WMSG_COMMAND, kAdapterAutoRebuildId, 0);
            // The chosen index is the number sent: index 3 ends up as "set_task_speed 3".
            SendDlgItemMessage(tab, kAdapterSpeedId, COMBO_SET_CUR_INDEX,
                               static_cast<WPARAM>(c.speed), 0);
            const HWND apply = GetDlgItem(tab, kPageApplyId);
            EXPECT_TRUE(IsWindowEnabled(apply));
            // A case with no letters queues no step, as no box is expected to need an answer.
            Opened(
                page, [&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); }, c.letters);
            EXPECT_EQ(IsWindowEnabled(apply) != 0, c.apply_after);
        });
        EXPECT_EQ(Raid().Requests(), c.requests);
    }
}

} // namespace
} // namespace storage_test
