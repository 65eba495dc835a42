// The disk management page as Storage -> Storage Device opens it: the
// simulated recorder's empty list, the rows of a recorder with disks (a test
// recorder), the disk-change notice, and the commands of a row.
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/disks.h"
#include "app/common/rights.h"
#include "app/storage/disk_base.h"
#include "app/storage/disk_localhdset.h"
#include "app/storage/disk_rows.h"
#include "app/storage/format.h"
#include "app/storage/storage.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_storage/storage_double.h"

namespace storage_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::Exists;
using frames_test::LastHosted;

// A disk of the test recorder.
disk_record Disk(uint16_t first, uint16_t second, int32_t type, int32_t status,
                 uint32_t capacity = 1000, uint32_t free = 400, uint16_t group = 1) {
    // Zeroed first, so read_only and redundancy stay 0 unless a test sets them afterwards. The
    // page numbers a disk as first * 2 + second + 1: positions 3 and 1 show as disk 8, positions 2
    // and 0 as disk 5.
    disk_record d{};
    d.first = first;
    d.second = second;
    d.type = type;
    d.status = status;
    d.capacity_mb = capacity;
    d.free_mb = free;
    d.group = group;
    return d;
}

// Replaces the whole list of the recorder double, so a second call leaves no disk of the first
// behind. count serves as the next free index, and the rows of the page follow the order given
// here. Call it after Install and before the page opens.
void UseDisks(std::initializer_list<disk_record> disks) {
    Double().disks = disk_table_record{};
    for (const disk_record& d : disks)
        Double().disks.disks[Double().disks.count++] = d;
}

// Reads the text as the list shows it, so the tests compare formatted captions and not the numbers
// of the record. The buffer starts zeroed: a cell that is not filled in reads as an empty string.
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

std::string TextOf(HWND w, intptr_t id) {
    char text[128] = {};
    GetDlgItemText(w, id, text, sizeof text);
    return text;
}

// A test that needs disks calls Install and then UseDisks before WithTab; without them the page
// shows what the simulated recorder answers.
class DiskBaseTest : public frames_test::FrameTest {
  protected:
    // The administrator login lets the commands pass their rights checks; the test of the refusal
    // logs in again with fewer rights.
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
    }
    // Remove also runs after tests that never called Install and after the one that already
    // removed the double in its loop, so it must bear being called with nothing installed.
    void TearDown() override {
        Remove();
        FrameTest::TearDown();
    }
    // The controls of the page sit on the active page of its sheet. Control ids are therefore
    // looked up on the tab, while boxes are looked up over the page.
    static HWND TabOf(HWND page) {
        return static_cast<HWND>(
            SendDlgItemMessage(page, kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
    }
    // Opens the page and runs body with its tab inside the frame's loop.
    void WithTab(const std::function<void(HWND tab)>& body) {
        // The ASSERT below leaves only the lambda, and the callback might not be called at all.
        // seen is set just before body, so a test whose body was skipped fails at the end instead
        // of passing with nothing checked.
        bool seen = false;
        ov_test::WithAreaPage(kDiskArea, kDiskBaseEntry, live_, [&](HWND page) {
            const HWND tab = TabOf(page);
            ASSERT_TRUE(Exists(tab));
            seen = true;
            body(tab);
        });
        EXPECT_TRUE(seen);
    }
    // Runs fn on the tab; the boxes it opens over the page are read and
    // answered with letter (0: Esc) in turn. What they said.
    std::vector<std::string> Boxes(HWND tab, const std::function<void()>& fn,
                                   std::vector<int> letters = {0}) {
        // The steps are queued before fn runs because a modal box keeps fn from returning until it
        // is answered. A step that finds no dialog adds nothing, so an fn without a box gives an
        // empty vector, while a box without a caption gives one empty string.
        std::vector<std::string> texts;
        const HWND page = GetMainWindowHandle(tab);
        for (int letter : letters)
            Steps().push_back([&texts, page, letter] {
                const HWND box = LastHosted(page);
                if (!box || !IsDialog(box)) return;
                // The message is told from the buttons by its control id, which is 0 or below. If
                // several children qualify, the last one is read.
                HWND text = 0;
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    if (GetDlgCtrlID(h) <= 0) text = h;
                const char* caption = text ? GetWindowCaption(text) : nullptr;
                texts.push_back(caption ? caption : "");
                if (letter)
                    SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
                else
                    SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        PostNextStep(live_);
        fn();
        // When fn opened no box, no modal loop has run the posted step, so it gets its turn here.
        // The queue is then cleared because a leftover step would still refer to texts after this
        // function has returned.
        ov_test::Settle();
        Steps().clear();
        return texts;
    }
    // The list gets the focus, but the key goes to the tab, whose handler acts on the selected
    // row. Call Select first when the key needs a disk.
    static void Key(HWND tab, int key) {
        SetFocusChild(GetDlgItem(tab, kDiskListId));
        SendMessage(tab, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
    }
    static void Select(HWND tab, int row) {
        SendDlgItemMessage(tab, kDiskListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
    }
    // Looks the expected wording up in the control resources, so a changed caption does not break
    // the tests. A missing entry or caption gives an empty string.
    static std::string Caption(const char* section, const char* key) {
        ControlResource* r = nullptr;
        return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
    }
};

TEST_F(DiskBaseTest, TheSimulatedRecorderListsNoDiskAndEveryCommandAsksForOne) {
    const std::string choose = Caption("commons", "itemselect");
    WithTab([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kDiskListId);
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 0);
        // The table holds -1 here and not 0, so code that walks the table or tests it for being
        // empty must treat a negative count as no disks.
        EXPECT_EQ(disk_table.count, -1);
        EXPECT_EQ(TextOf(tab, kDiskTotalId), "0MB");
        EXPECT_EQ(TextOf(tab, kDiskFreeId), "0MB");
        // The open tab is the window that hears of disk changes. It is compared again after
        // WithTab, when the listener must be HWND_INVALID so that no notice goes to a window that
        // is gone.
        EXPECT_EQ(disk_change_listener.load(), tab);
        using Command = std::function<void()>;
        // An empty list has nothing to select or check, so both buttons and both keys must end in
        // the same box. Boxes closes it with Esc.
        for (const Command& c : {
                 Command([&] { SendMessage(tab, WMSG_COMMAND, kDiskInitId, 0); }),
                 Command([&] { SendMessage(tab, WMSG_COMMAND, kDiskExpandId, 0); }),
                 Command([&] { Key(tab, SCANCODE_NVR_SNAPSHOT); }),
                 Command([&] { Key(tab, SCANCODE_NVR_SWITCH); }),
             })
            EXPECT_EQ(Boxes(tab, c), std::vector<std::string>{choose});
    });
    EXPECT_EQ(disk_change_listener.load(), HWND_INVALID) << "the closed page hears no more";
}

TEST_F(DiskBaseTest, WithFeatureBit8TheListHasNoChecksAndThePageNoInitialise) {
    for (const bool bit : {false, true}) {
        SCOPED_TRACE(bit);
        frames_test::Recorder recorder;
        // The bit is added to the features the fixture saved, so the run with false holds only
        // while those do not contain it. The recorder is set before the page opens.
        recorder.features = saved_->features1 | (bit ? kFeatureNoDiskChecks : 0);
        Use(recorder);
        Install();
        UseDisks({Disk(0, 0, kDiskLocal, kDiskNormal)});
        WithTab([&](HWND tab) {
            EXPECT_EQ(Exists(GetDlgItem(tab, kDiskInitId)), !bit);
            EXPECT_EQ(Exists(GetDlgItem(tab, kDiskExpandId)), !bit);
            ListViewColumnRecord column{};
            SendDlgItemMessage(tab, kDiskListId, LISTVIEW_GET_COLUMN, 0,
                               reinterpret_cast<LPARAM>(&column));
            // Initialise and Expand work on checked disks, so the check box in the header, the
            // check zone of the row and the two buttons must come and go together.
            EXPECT_EQ((column.flags & LISTVIEW_COL_HEAD_CHECK) != 0, !bit);
            ListViewItemRecord item{};
            SendDlgItemMessage(tab, kDiskListId, LISTVIEW_GET_ITEM, 0,
                               reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ((item.flags & LISTVIEW_ROW_CHECK_ZONE) != 0, !bit);
        });
        Remove();
    }
}

TEST_F(DiskBaseTest, EachDiskIsARowOfItsCaptions) {
    Install();
    // One progress value serves both the formatting and the cloning row, which is why 42% appears
    // in each.
    Double().progress = 42;
    disk_record readOnly = Disk(1, 0, kDiskNfs, kDiskIdle, 2000000, 1500000, 16);
    readOnly.read_only = 1;
    // Status 8 has no caption, so its cell falls back to naming the number. The disk is both
    // redundant and read-only to show that the attribute cell then says Redundancy.
    disk_record redundant = Disk(0, 1, kDiskEsata, 8);
    redundant.redundancy = 1;
    redundant.read_only = 1;
    UseDisks({
        Disk(3, 1, kDiskLocal, kDiskFormatting, 1000, 400, 2),
        readOnly,
        redundant,
        Disk(2, 0, kDiskMiniSas, kDiskCloning),
        Disk(0, 0, kDiskNone, kDiskNormal),
        Disk(4, 0, kDiskVirtual, kDiskWaitingClone),
    });
    // Large sizes are shown in GB with the hundredths rounded up: 1500000 MB / 1024 = 1464.84375,
    // shown as 1464.85GB. enabled is false for the disks being formatted, being cloned or waiting
    // to be cloned, which cannot be checked.
    struct Row {
        const char *number, *capacity, *status, *attr, *type, *free, *group;
        bool enabled;
    } const rows[] = {
        {"8", "1,000MB", "Formatting 42%", "Read/Write", "Local", "400MB", "2", false},
        {"3", "1953.13GB", "Idle", "Read-only", "NFS", "1464.85GB", "16", true},
        {"2", "1,000MB", "Unknown Type Value: 8", "Redundancy", "eSATA", "400MB", "1", true},
        {"5", "1,000MB", "Cloning 42%", "Read/Write", "miniSAS", "400MB", "1", false},
        {"1", "1,000MB", "", "Read/Write", "Unknown Type Value: 0", "400MB", "1", true},
        {"9", "1,000MB", "To Be Cloned", "Read/Write", "Virtual Disk", "400MB", "1", false},
    };
    WithTab([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kDiskListId);
        ASSERT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 6);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const Row& r = rows[i];
            EXPECT_EQ(Cell(list, i, 0), r.number);
            EXPECT_EQ(Cell(list, i, 1), r.capacity);
            EXPECT_EQ(Cell(list, i, 2), r.status);
            EXPECT_EQ(Cell(list, i, 3), r.attr);
            EXPECT_EQ(Cell(list, i, 4), r.type);
            EXPECT_EQ(Cell(list, i, 5), r.free);
            EXPECT_EQ(Cell(list, i, 6), r.group);
            // A row without its box takes no check.
            SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(i), 0);
            EXPECT_EQ(SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0),
                      r.enabled ? 1 : 0);
        }
        // The totals include the busy disks too: 2000000 + 5 * 1000 = 2005000 MB, or 1958.0078 GB,
        // shown as 1958.01GB. Free space is 1500000 + 5 * 400 = 1502000 MB, or 1466.797 GB.
        EXPECT_EQ(TextOf(tab, kDiskTotalId), "1958.01GB");
        EXPECT_EQ(TextOf(tab, kDiskFreeId), "1466.80GB");
    });
}

TEST(DiskRows, CellPicturesFollowTheTypeTheStatusAndTheRecorder) {
    // Network disks offer settings and removal even with allowed false. Local and virtual disks
    // need allowed and a usable status, so an abnormal one offers no settings. For removable disks
    // the action follows the status: load when unloaded, otherwise the remove picture.
    struct Case {
        int32_t type, status;
        bool allowed;
        disk_picture settings, action;
    } const cases[] = {
        {kDiskNfs, kDiskAbnormal, false, disk_picture::settings, disk_picture::remove},
        {kDiskIscsi, kDiskNormal, false, disk_picture::settings, disk_picture::remove},
        {kDiskLocal, kDiskNormal, false, disk_picture::not_offered, disk_picture::not_offered},
        {kDiskLocal, kDiskNormal, true, disk_picture::settings, disk_picture::not_offered},
        {kDiskLocal, kDiskSmartFailed, true, disk_picture::settings, disk_picture::not_offered},
        {kDiskLocal, kDiskIdle, true, disk_picture::settings, disk_picture::not_offered},
        {kDiskLocal, kDiskExpanding, true, disk_picture::settings, disk_picture::not_offered},
        {kDiskLocal, kDiskAbnormal, true, disk_picture::not_offered, disk_picture::not_offered},
        {kDiskEsata, kDiskUnloaded, true, disk_picture::not_offered, disk_picture::load},
        {kDiskMiniSas, kDiskNormal, false, disk_picture::not_offered, disk_picture::remove},
        {kDiskVirtual, kDiskNormal, true, disk_picture::settings, disk_picture::not_offered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.status << "/" << c.allowed);
        const disk_record d = Disk(0, 0, c.type, c.status);
        EXPECT_EQ(disk_settings_picture(d, c.allowed), c.settings);
        EXPECT_EQ(disk_action_picture(d), c.action);
    }
}

TEST_F(DiskBaseTest, ADiskChangeReloadsEveryRowOrRewritesOne) {
    Install();
    UseDisks({Disk(0, 0, kDiskLocal, kDiskNormal), Disk(3, 1, kDiskLocal, kDiskNormal)});
    WithTab([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kDiskListId);
        // Disk id 7 (positions 3, 1) becomes a formatting eSATA disk: its
        // status and box change, its type cell stays, the totals stay.
        Double().disks.disks[1] = Disk(3, 1, kDiskEsata, kDiskFormatting, 5000, 100, 9);
        // The message carries the zero-based id 3 * 2 + 1 = 7, not the number 8 shown in the first
        // column. The capacity is rewritten, but the group cell keeps 1 although the record now
        // says 9. No progress was set in this test, so -1 is the double's own answer.
        SendMessage(tab, kMsgDiskChanged, 7, 0);
        EXPECT_EQ(Cell(list, 1, 2), "Formatting -1%");
        EXPECT_EQ(Cell(list, 1, 1), "5,000MB");
        EXPECT_EQ(Cell(list, 1, 4), "Local");
        EXPECT_EQ(Cell(list, 1, 6), "1");
        EXPECT_EQ(TextOf(tab, kDiskTotalId), "2,000MB");
        // Back to normal: the totals follow.
        Double().disks.disks[1].status = kDiskNormal;
        // The same notice now finds a disk that is no longer formatting, so the sum is taken
        // again: 1000 + 5000 = 6000 MB.
        SendMessage(tab, kMsgDiskChanged, 7, 0);
        EXPECT_EQ(TextOf(tab, kDiskTotalId), "6,000MB");
        // An unknown disk changes nothing; a full reload refills the list.
        Double().disks.count = 1;
        // With count at 1, the disk with id 7 is no longer found in the recorder's list. The
        // notice for one disk must not drop its row; that takes the reload with kDiskChangedAll.
        SendMessage(tab, kMsgDiskChanged, 7, 0);
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 2);
        SendMessage(tab, kMsgDiskChanged, 0, kDiskChangedAll);
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 1);
        EXPECT_EQ(TextOf(tab, kDiskTotalId), "1,000MB");
    });
}

TEST_F(DiskBaseTest, TheActionRemovesLoadsOrUnloadsAfterTheQuestion) {
    Install();
    UseDisks({
        Disk(8, 0, kDiskNfs, kDiskNormal),     // number 17, the first network disk
        Disk(9, 1, kDiskIscsi, kDiskNormal),   // number 20
        Disk(2, 0, kDiskNfs, kDiskNormal),     // number 5, below the network disks
        Disk(1, 0, kDiskEsata, kDiskUnloaded), // loads
        Disk(1, 1, kDiskMiniSas, kDiskNormal), // unloads
        Disk(0, 0, kDiskLocal, kDiskNormal),   // has no action
    });
    // Network disks are written by their index from number 17 on: 17 gives 0 and 20 gives 3.
    // Number 5 lies below that range, so the question comes but nothing is written. Removable
    // disks are written by zero-based id and a flag: positions 1, 0 give id 2 with 1 to load, and
    // positions 1, 1 give id 3 with 0 to unload.
    struct Case {
        int row;
        int letter;
        std::string asked, written;
    } const cases[] = {
        {0, 'y', "Remove this network disk?", "remove_network_disk 0"},
        {1, 'y', "Remove this network disk?", "remove_network_disk 3"},
        {2, 'y', "Remove this network disk?", ""},
        {1, 'n', "Remove this network disk?", ""},
        {3, 'y', "Load this disk?", "load_removable_disk 2 1"},
        {4, 'y', "Unload this disk?", "load_removable_disk 3 0"},
    };
    WithTab([&](HWND tab) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            // The cases share one open page, so writes of the case before must go first, and a row
            // index must still mean the same disk after earlier commands.
            Double().writes.clear();
            Select(tab, c.row);
            const auto asked = Boxes(tab, [&] { Key(tab, SCANCODE_NVR_SNAPSHOT); }, {c.letter});
            EXPECT_EQ(asked, std::vector<std::string>{c.asked});
            EXPECT_EQ(Double().Writes(), c.written.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.written});
            EXPECT_EQ(GetPowerKeyDownFlag(), 0) << "the busy bracket is left";
        }
        // Without an action no box opens, so the step finds no dialog and the result is empty.
        Select(tab, 5);
        EXPECT_TRUE(Boxes(tab, [&] { Key(tab, SCANCODE_NVR_SNAPSHOT); }).empty());
    });
}

TEST_F(DiskBaseTest, TheActionNeedsTheAdvancedRightByKeyAndByClick) {
    Install();
    UseDisks({Disk(8, 0, kDiskNfs, kDiskNormal)});
    const std::string refused = Caption("commons", "permission");
    WithTab([&](HWND tab) {
        // A user without the right takes over the open page.
        LogIn(kRightLocalParameters);
        // Row 0 is a network disk, which does have a remove action, so the box comes from the
        // missing right. The right must be checked when the command runs, because the page was
        // opened by an administrator.
        Select(tab, 0);
        EXPECT_EQ(Boxes(tab, [&] { Key(tab, SCANCODE_NVR_SNAPSHOT); }),
                  std::vector<std::string>{refused});
        const HWND list = GetDlgItem(tab, kDiskListId);
        // Calling the list's notification callback directly takes the place of a click on the
        // action cell; the code names the column as an offset from LISTVIEW_NOTE_CELL_BASE. The
        // click has its own way into the command and needs the check just as the key does.
        const NOTIFPROC notify = GetNotificationCallback(list);
        ASSERT_NE(notify, nullptr);
        EXPECT_EQ(Boxes(tab,
                        [&] {
                            notify(list, kDiskListId, LISTVIEW_NOTE_CELL_BASE + kDiskActionColumn,
                                   0);
                        }),
                  std::vector<std::string>{refused});
        EXPECT_TRUE(Double().Writes().empty());
    });
}

TEST_F(DiskBaseTest, ExpandHandsTheCheckedDisksToTheFormatDialog) {
    Install();
    UseDisks({Disk(0, 0, kDiskLocal, kDiskNormal), Disk(3, 1, kDiskLocal, kDiskNormal),
              Disk(2, 0, kDiskLocal, kDiskNormal)});
    std::string caption;
    WithTab([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kDiskListId);
        SendMessage(list, LISTVIEW_CHECK_ITEM, 1, 0);
        SendMessage(list, LISTVIEW_CHECK_ITEM, 2, 0);
        // The step has to be queued before the command, since the dialog holds SendMessage until
        // it is closed. It notes the title and cancels.
        Steps().push_back([&] {
            const HWND dialog = LastHosted(GetMainWindowHandle(tab));
            caption = GetWindowCaption(dialog) ? GetWindowCaption(dialog) : "";
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, kDiskExpandId, 0);
        // Cancelling leaves the request in the globals, so it can still be read here. Checked rows
        // 1 and 2 arrive in list order as disk numbers 8 and 5. The tab must be the listener and
        // the frame enabled once the dialog is gone.
        EXPECT_EQ(disk_op_type, kDiskOpExpand);
        EXPECT_EQ(disk_op_requester, tab);
        EXPECT_EQ(partial_expand_flag, 0);
        ASSERT_EQ(disk_op_list.count, 2);
        EXPECT_EQ(disk_op_list.number[0], 8);
        EXPECT_EQ(disk_op_list.number[1], 5);
        EXPECT_EQ(disk_op_list.state[1], 1);
        EXPECT_EQ(disk_change_listener.load(), tab);
        EXPECT_TRUE(IsWindowEnabled(kDiskArea.state->frame));
    });
    EXPECT_EQ(caption, "Expand");
    // These globals outlive the page; a later test would otherwise find an expand request that
    // names a closed window.
    disk_op_type = kDiskOpNone;
    disk_op_requester = HWND_INVALID;
}

TEST_F(DiskBaseTest, InitialiseNotesTheLargestDiskOrRefusesAReadOnlyOne) {
    Install();
    disk_record readOnly = Disk(1, 0, kDiskLocal, kDiskNormal);
    readOnly.read_only = 1;
    UseDisks({Disk(0, 0, kDiskLocal, kDiskNormal), readOnly});
    WithTab([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kDiskListId);
        SendMessage(list, LISTVIEW_CHECK_ITEM, 1, 0);
        EXPECT_EQ(Boxes(tab, [&] { SendMessage(tab, WMSG_COMMAND, kDiskInitId, 0); }),
                  std::vector<std::string>{Caption(kDiskBaseSection, "readonlydisk")});
        // The test does not uncheck the read-only row 1 itself, yet the next command must get past
        // the refusal and reach the size notice.
        SendMessage(list, LISTVIEW_CHECK_ITEM, 0, 0);
        // The model's largest disk: 1048576 GB.
        EXPECT_EQ(Boxes(tab, [&] { SendMessage(tab, WMSG_COMMAND, kDiskInitId, 0); }),
                  std::vector<std::string>{"A disk of up to 1024.0TB can be used."});
    });
}

TEST_F(DiskBaseTest, SettingsOpenOnlyForALocalDiskTheRecorderLetsBeSet) {
    Install();
    UseDisks({Disk(0, 0, kDiskLocal, kDiskNormal), Disk(8, 0, kDiskNfs, kDiskNormal),
              Disk(1, 0, kDiskLocal, kDiskAbnormal)});
    struct Case {
        int row;
        uint8_t allowed;
        bool opens;
    } const cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "/" << int(c.allowed));
        // Set before the page opens, so the answer is in place whenever the page asks for it.
        Double().attr_support.allowed = c.allowed;
        bool opened = false;
        WithTab([&](HWND tab) {
            Select(tab, c.row);
            Steps().push_back([&] {
                const HWND dialog = LastHosted(GetMainWindowHandle(tab));
                // Only the local disk dialog has this control, so any other window on top counts
                // as not opened and is left alone.
                opened = IsWindow(GetDlgItem(dialog, kLocalDiskNumberId));
                if (opened) SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
            PostNextStep(live_);
            Key(tab, SCANCODE_NVR_EDIT);
            // If the key opened nothing, the step still waits and runs here. The queue is cleared
            // inside body because the step refers to tab and opened.
            ov_test::Settle();
            Steps().clear();
        });
        EXPECT_EQ(opened, c.opens);
    }
}

} // namespace
} // namespace storage_test
