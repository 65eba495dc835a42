// The file management window, its locked-file and picture tabs, the decode slots of the picture
// results and the left/right tab keys that other pages share.
#include "app/search/filemanage.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/rights.h"
#include "app/common/selection_state.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/result_pictures.h"
#include "base/clock.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The layout section under which this window's rows, columns, frames, caption and tabs are looked
// up; the message boxes name sections of their own.
constexpr const char* kSection = "filemanage";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
constexpr int kDisplays = 4;
// The record key locks a row, the switch key ticks it, the reverse key ticks all.
constexpr int kKeyLock = SCANCODE_NVR_RECORD, kKeyCheckRow = SCANCODE_NVR_SWITCH,
              kKeyCheckAll = SCANCODE_NVR_REVERSE;
// The preview buffer made at WMSG_INIT_DIALOG holds exactly this many pixels (240 x 176 = 42240),
// and PaintTab draws at the same size, so the two numbers must change together.
constexpr int kPictureW = 240, kPictureH = 176;
constexpr int kTextSize = 256;
constexpr int kLockColumns = 4, kPicColumns = 4;
// The locked-file list's notification of a click on a row's lock cell.
constexpr int kLockCellClicked = LISTVIEW_NOTE_CELL_BASE + 3;

// The order matters: lockfile_listv_lock stands at index 3, and kLockCellClicked is the cell
// notification base plus 3. Moving the lock column means changing that offset too.
const list_column_desc kLockColumnTable[kLockColumns] = {
    {"lockfile_listv_sequence", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"lockfile_listv_time", 0, nullptr},
    {"lockfile_listv_size", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
    {"lockfile_listv_lock", 0, nullptr},
};
const list_column_desc kPicColumnTable[kPicColumns] = {
    {"pic_listv_sequence", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"pic_listv_hdd", 0, nullptr},
    {"pic_listv_time", 0, nullptr},
    {"pic_listv_size", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
};

// The -1 stands for no answer; Count clamps it to 0, so with this source the tabs page over an
// empty result set.
int NoCount(int, int) {
    return -1;
}
int RecorderLockInfo(int, file_lock_info* out) {
    return sim_get_file_lock_info(out);
}
int RecorderSubPicture(int) {
    std::array<uint8_t, SIM_SUB_PICTURE_SIZE> request{};
    return sim_get_sub_picture(request.data());
}
constexpr file_manage_source kRecorder{NoCount, RecorderLockInfo, RecorderSubPicture};
// Never null: set_file_manage_source puts kRecorder back when given null, so the callers here use
// it without a test.
const file_manage_source* g_source = &kRecorder;

// Each slot owns the bits of its bitmap, which fill_picture_slot allocates and
// release_picture_slots frees. The picture tab reads kSubPictureSlot.
std::array<picture_decode_slot, kDecodeSlots> g_slots;

// One tab of rows: its page, paging kind, check set and total.
struct ListTab {
    // Stays HWND_INVALID until InitListTab runs for the page; TabOf tells the tabs apart by this
    // handle.
    HWND page = HWND_INVALID;
    int kind = 0;
    intptr_t list = 0;
    intptr_t total = 0;
    const char* totalKey = "";
    // Indexed by absolute row, not by row on the page, so ticks survive a change of page. A value
    // is the id of the ticked file, 0 an unticked row; InitListTab clears them all.
    std::array<int32_t, 4000> checks{};
    // The sum of the ticked files' sizes, kept in step with checks by CheckRow. The picture tab
    // never adds to it.
    uint64_t size = 0;
};

// The open window's own; its tabs reach it through the window.
struct Window {
    // The search kind found when the window opened. The tabs overwrite the shared kind while it is
    // open, and Close puts this one back.
    int savedKind = 0;
    int playbackMode = 0;
    int clipIndex = -1, picIndex = -1, lockIndex = -1, tagIndex = -1;
    // Owned by the window: allocated at WMSG_INIT_DIALOG, freed in Close. While it is null,
    // RefreshLockPreview asks for no picture.
    uint32_t* preview = nullptr;
    Bitmap previewBitmap{};
    bool previewShown = false;
    bool pictureShown = false;
    int polls = 0; // sub-picture looks left while its timer runs
    ListTab lock, pic;
};
HWND g_handle = HWND_INVALID;
std::array<HWND, kDisplays> g_windows{HWND_INVALID, HWND_INVALID, HWND_INVALID, HWND_INVALID};

// The open window's state; without a window, the calls (a test's, a
// benchmark's) share one record that no window touches.
Window& State() {
    static Window closed;
    // Looked up afresh on each call, so the answer changes as soon as g_handle is set or cleared.
    // Don't keep the reference past Forget.
    if (Window* s = window_state<Window>(g_handle)) return *s;
    return closed;
}

// Brings a source's answer into 0 to kResultMax, so that a failure (-1) counts as no results and a
// huge count cannot run the paging past the limit.
int Count(int kind) {
    return std::clamp(g_source->count(MainDisplayIndex, kind), 0, kResultMax);
}

// Any page other than the picture page counts as the locked-file tab, so a picture page must be
// recorded in its tab before this is asked about it.
ListTab& TabOf(HWND page) {
    return page == State().pic.page ? State().pic : State().lock;
}

// Turns a row on the shown page into an index over all results: with a page offset of 200, row 5
// becomes 205. Row -1 on a page with offset 0 gives 0 rather than a negative index.
int AbsoluteRow(const ListTab& tab, int row) {
    return std::max(0, row + searchresult_page_offset(tab.kind, kListPageRows));
}

// Turns a layout record's position and size into edges: x 10 and w 240 give left 10 and right 250.
// A missing record gives an empty rectangle at the origin.
RECT FrameRect(const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    return r ? RECT{r->x, r->y, r->x + r->w, r->y + r->h} : RECT{0, 0, 0, 0};
}

void ShowTotal(const ListTab& tab) {
    result_show_total(tab.page, tab.total, kSection, tab.totalKey, tab.size);
}

// ---- The previews.

void RefreshLockPreview(int index) {
    const HWND page = State().lock.page;
    for (intptr_t id : {kLockHddId, kLockStartId, kLockEndId})
        result_show(page, id, false);
    // The locked file's first frame, when the window has its buffer.
    Window& s = State();
    // The test of s.preview comes first, so the source of pictures is never handed a null buffer.
    // Only a return of 0 counts as a picture.
    s.previewShown = s.preview && searchresult_get_picture(kPictureKindBitmap, index, s.preview,
                                                           &s.previewBitmap) == 0;
    // A failed read may follow a good one; dropping the bitmap keeps the previous file's frame
    // from being painted for this one.
    if (!s.previewShown) s.previewBitmap = Bitmap{};
    const RECT rc = FrameRect("lockfile_frame_pos");
    InvalidateRect(page, &rc, TRUE);
}

// Ends the wait begun by RefreshSubPicture, whether a picture came or time ran out. Both ways stop
// the timer, clear the slot's ready and second flags, so that the next request is not answered by
// this one's, and repaint the frame.
void EndSubPictureWait(HWND page, bool ready) {
    KillTimer(page, kSubPictureTimerId);
    picture_decode_slot& slot = g_slots[kSubPictureSlot];
    if (!ready) {
        printf("***** get sub bitmap timeout ! *****\n");
        slot.ready = 0;
    }
    if (ready) {
        // Marks the slot for release_picture_slots, which Close calls.
        slot.in_use = true;
        State().pictureShown = true;
        // A size is used once and then zeroed. A slot of 1920 by 1080 sets the text to the caption
        // followed by ": 1920 x 1080"; if the next picture brings no size, the old text stays.
        if (slot.width || slot.height) {
            const char* caption = find_caption(kSection, "pic_size");
            char text[kTextSize];
            snprintf(text, sizeof text, "%s: %d x %d", caption ? caption : "", slot.width,
                     slot.height);
            result_set_text(page, kPicSizeId, text);
            slot.width = slot.height = 0;
        }
        result_show(page, kPicSizeId, true);
        slot.ready = 0;
    } else {
        State().pictureShown = false;
        result_show(page, kPicSizeId, false);
    }
    slot.second = 0;
    const RECT rc = FrameRect("pic_frame_pos");
    InvalidateRect(page, &rc, TRUE);
}

bool SlotReady() {
    const picture_decode_slot& slot = g_slots[kSubPictureSlot];
    return slot.ready.load() != 0 || slot.second.load() != 0;
}

// Asks for the sub picture and looks for it on a timer, so that the window
// keeps taking keys and clicks while the decoder works.
void RefreshSubPicture(HWND page) {
    State().pictureShown = false;
    // A wait for the previous row may still be running; its timer must not end the wait that
    // starts here.
    KillTimer(page, kSubPictureTimerId);
    // The decoder scales the sub picture to the enlarged picture's size.
    picture_decode_slot& slot = g_slots[kSubPictureSlot];
    draw_face_boxes(MainDisplayIndex, nullptr, nullptr, nullptr, nullptr, &slot.decode_width,
                    &slot.decode_height, 0);
    // On failure no timer is started, and since pictureShown is already false, the next paint
    // fills the picture area black.
    if (g_source->sub_picture(MainDisplayIndex) != 0) {
        printf("######## get sub pic from hd error! ########\n");
        return;
    }
    // A picture that is already there is taken at once, without waiting for a first tick.
    if (SlotReady()) {
        EndSubPictureWait(page, true);
        return;
    }
    // Set anew for each request, so that a wait cut short leaves no used-up count to the next one.
    State().polls = kSubPictureWaitPolls;
    SetTimer(page, kSubPictureTimerId, kSubPictureTimerSteps);
}

void OnSubPictureTimer(HWND page) {
    // Readiness is tested before the count, so a picture that arrives by the last look is still
    // shown. With polls at 3, the first two ticks without a picture keep waiting and the third
    // gives up.
    if (SlotReady()) {
        EndSubPictureWait(page, true);
    } else if (--State().polls <= 0) {
        EndSubPictureWait(page, false);
    }
}

void RefreshPreview(const ListTab& tab, int index) {
    if (&tab == &State().pic)
        RefreshSubPicture(tab.page);
    else
        RefreshLockPreview(index);
}

// ---- The lists.

void Refill(int display, HWND page, WPARAM = 0, LPARAM = 0) {
    // Brings the tab in line with its current page number: the list is cleared, the header check
    // taken off, the first row of the page selected and previewed, then the page text and buttons
    // updated. Callers set the page number first.
    ListTab& tab = TabOf(page);
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    if (const HWND list = result_control(page, tab.list)) {
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
    }
    // The absolute index of the page's first row: page 1 gives 0, page 3 gives 200. Page 0 would
    // give -100, which the max turns into 0.
    const int selected = std::max(0, 100 * searchresult_get_page(tab.kind) - 100);
    searchresult_set_selected(tab.kind, selected);
    RefreshPreview(tab, selected);
    // The count follows the shared search kind, not tab.kind, so that kind must already be this
    // tab's; InitListTab and SwitchTab set it.
    searchresult_page_text(page, tab.kind, Count(search_kind_of(display)));
    searchresult_update_page_buttons(page, tab.kind);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

void RefillOf(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    Refill(display, page, wParam, lParam);
}

// The list writes the row through the pointer and tells by its return value whether it did; -1
// means that no row is selected.
int SelectedRow(HWND list) {
    int value = -1;
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)))
        return -1;
    return value;
}

// A row's check: the locked files keep the file and its size, the pictures
// only the row (no picture size is known here).
void CheckRow(ListTab& tab, int row, bool checked) {
    const int index = AbsoluteRow(tab, row);
    // Ticking a row also selects it, on both tabs, even when the steps below change nothing.
    searchresult_set_selected(tab.kind, index);
    // The bound is tested before the index is used on checks.
    if (&tab != &State().lock || index >= kResultMax) return;
    file_lock_info info{};
    if (g_source->lock_info(index, &info) != 0) return;
    int32_t& slot = tab.checks[static_cast<size_t>(index)];
    // Acts only when the state really changes. The list key path and the list's own notification
    // may both report one tick: for a file of size 700 with a non-zero id the first adds 700, the
    // second finds the slot filled and adds nothing.
    if (checked && slot == 0) {
        slot = info.id;
        tab.size += info.size;
    } else if (!checked && slot != 0) {
        slot = 0;
        // The size is unsigned and is read again from the source here, so it may differ from the
        // one added. Taking 700 from 500 gives 0 instead of wrapping to a huge total.
        tab.size -= std::min<uint64_t>(tab.size, info.size);
    }
    ShowTotal(tab);
}

// Works on the selected index of the tab's kind, not on a row argument, so both callers, the lock
// cell click and the lock key, select the row first.
void ChangeLock(HWND page, ListTab& tab) {
    file_lock_info info{};
    if (g_source->lock_info(searchresult_get_selected(tab.kind), &info) != 0) return;
    // Only a Yes changes a lock that wants confirming: neither a No nor a
    // question that could not be asked is consent.
    if (info.confirm != 0 &&
        show_msg_box(page, "searchresult", "lockexpired", MSGBOX_ICON_QUESTION | MSGBOX_YES_NO) !=
            MSGBOX_RESULT_YES)
        return;
    // No lock request reaches the recorder here.
    searchresult_report_lock_error(page, -1);
}

int ListNotify(HWND list, intptr_t, int code, uintptr_t data) {
    const HWND page = GetParent(list);
    ListTab& tab = TabOf(page);
    const int row = static_cast<int>(static_cast<intptr_t>(data));
    switch (code) {
        case LISTVIEW_NOTE_SEL_CHANGED:
            // The row comes from the list itself here; data is taken as the row only for the check
            // and lock cell notifications.
            if (const int selected = SelectedRow(list); selected >= 0) {
                searchresult_set_selected(tab.kind, AbsoluteRow(tab, selected));
                RefreshPreview(tab, AbsoluteRow(tab, selected));
            }
            break;
        case LISTVIEW_NOTE_CHECKED:
        case LISTVIEW_NOTE_UNCHECKED:
            CheckRow(tab, row, code == LISTVIEW_NOTE_CHECKED);
            break;
        case LISTVIEW_NOTE_ALL_CHECKED:
        case LISTVIEW_NOTE_ALL_UNCHECKED:
            if (searchresult_get_page(tab.kind) > 0) ShowTotal(tab);
            break;
        case kLockCellClicked: {
            // A click on a locked file's lock cell locks or unlocks it.
            const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
            // The picture list has a column 3 as well, its size, so its clicks are turned away
            // here, as are clicks outside the existing rows.
            if (&tab != &State().lock || row < 0 || row >= rows) break;
            searchresult_set_selected(tab.kind, AbsoluteRow(tab, row));
            ChangeLock(page, tab);
            break;
        }
        default:
            break;
    }
    return 0;
}

// Keys of the list: lock (locked files only), check the row, check all.
bool OnListKey(HWND page, int key) {
    ListTab& tab = TabOf(page);
    const HWND list = result_control(page, tab.list);
    // The keys act only while the list has the focus, so they do not tick rows when a button is
    // focused.
    if (!list || GetFocusChild(page) != list) return false;
    if (key == kKeyCheckAll) {
        SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
        SendMessage(list, LISTVIEW_GET_HEADER_CHECK, 0, 0);
        if (searchresult_get_page(tab.kind) > 0) ShowTotal(tab);
        return true;
    }
    // Past this line the key is either the check key, on both tabs, or the lock key on the
    // locked-file tab; on the picture tab the lock key is left unhandled.
    if (key != kKeyCheckRow && !(key == kKeyLock && &tab == &State().lock)) return false;
    const int row = SelectedRow(list);
    if (row < 0) {
        show_msg_box(page, "commons", "itemselect", MSGBOX_ICON_INFO);
        return true;
    }
    searchresult_set_selected(tab.kind, AbsoluteRow(tab, row));
    if (key == kKeyLock) {
        ChangeLock(page, tab);
        return true;
    }
    const bool on = SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(row), 0) != 0;
    // Once one row is unticked, "all" no longer holds, so the header box goes off as well.
    if (on) SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
    SendMessage(list, on ? LISTVIEW_UNCHECK_ITEM : LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row),
                0);
    // on is the state before the key, so its opposite is what the row has now.
    CheckRow(tab, row, !on);
    return true;
}

// A list tab's rows: those made before its page bar, then the rest.
constexpr uint32_t kBeforeBar = 1, kAfterBar = 2;
// Takes the row by value and returns it with its group set, which lets the tables below be built
// at compile time.
constexpr control_row Row(control_row row, uint32_t groups) {
    row.groups = groups;
    return row;
}
// The hdd, start and end time rows are made without WSTYLE_VISIBLE, and RefreshLockPreview keeps
// them hidden. The cancel id is the same as the picture tab's, so OnListCommand handles both in
// one case.
constexpr control_row kLockRows[] = {
    Row(foot_button("lockfile_export", kLockExportId, kButtonStyle), kBeforeBar),
    Row(foot_button("lockfile_cancel", kResultCancelId, kButtonStyle), kBeforeBar),
    Row({"lockfile_listv", LISTVIEW_CLASS_NAME, kLockListId, kListStyle}, kBeforeBar),
    Row({"lockfile_hdd", STATIC_CLASS_NAME, kLockHddId, WSTYLE_CHILD}, kAfterBar),
    Row({"lockfile_starttime", STATIC_CLASS_NAME, kLockStartId, WSTYLE_CHILD}, kAfterBar),
    Row({"lockfile_endtime", STATIC_CLASS_NAME, kLockEndId, WSTYLE_CHILD}, kAfterBar),
    Row({"lockfile_totalsize",
         STATIC_CLASS_NAME,
         kLockTotalId,
         kVisibleChild,
         0,
         false,
         {},
         {},
         row_place::foot},
        kAfterBar),
    Row(foot_button("lockfile_export_all", kLockExportAllId, kButtonStyle), kAfterBar),
};
// pic_size starts hidden; EndSubPictureWait shows it with a picture and hides it after a timeout.
constexpr control_row kPicRows[] = {
    Row(foot_button("pic_export", kPicExportId, kButtonStyle), kBeforeBar),
    Row(foot_button("pic_cancel", kResultCancelId, kButtonStyle), kBeforeBar),
    Row({"pic_listv", LISTVIEW_CLASS_NAME, kPicListId, kListStyle}, kBeforeBar),
    Row({"pic_size", STATIC_CLASS_NAME, kPicSizeId, WSTYLE_CHILD}, kAfterBar),
    Row({"pic_totalsize",
         STATIC_CLASS_NAME,
         kPicTotalId,
         kVisibleChild,
         0,
         false,
         {},
         {},
         row_place::foot},
        kAfterBar),
    Row(foot_button("pic_export_all", kPicExportAllId, kButtonStyle), kAfterBar),
};
constexpr row_table kLockTable = row_table_of(kSection, kLockRows);
constexpr row_table kPicTable = row_table_of(kSection, kPicRows);

// Sets a tab up from nothing when its page is made: paging state, checks and total first, then the
// controls, and last the total text and the first Refill, which need both.
void InitListTab(HWND page, ListTab& tab, int searchKind) {
    const bool pics = &tab == &State().pic;
    const int display = MainDisplayIndex;
    // Must come before Refill, which counts the results of the shared kind.
    search_kind_of(display) = searchKind;
    // Recorded before the list exists, because ListNotify and Refill find their tab through TabOf;
    // a picture page not yet recorded would be taken for the locked-file tab.
    tab.page = page;
    searchresult_set_page(tab.kind, 1);
    searchresult_set_selected(tab.kind, 0);
    searchresult_set_page_count(tab.kind, result_page_count(Count(searchKind), kListPageRows));
    tab.size = 0;
    tab.checks.fill(0);
    const row_table& rows = pics ? kPicTable : kLockTable;
    // Two passes over one table, with the page bar made between them; the filter picks the rows
    // whose group matches.
    create_rows(page, rows, {.groups = kBeforeBar});
    if (const HWND list = result_control(page, tab.list)) {
        SetNotificationCallback(list, ListNotify);
        add_list_columns(page, tab.list, kSection, pics ? kPicColumnTable : kLockColumnTable,
                         pics ? kPicColumns : kLockColumns, 0);
        result_create_page_bar(page, FrameRect(pics ? "pic_listv" : "lockfile_listv"));
    }
    create_rows(page, rows, {.groups = kAfterBar});
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
    ShowTotal(tab);
    Refill(display, page);
}

void Export(HWND page, bool pics, bool busy) {
    // Comes before the busy cursor and the result message, so a user without the local backup
    // right sees only the permission box.
    if (!check_user_right(static_cast<int>(kRightLocalBackup), -1)) {
        show_no_permission_box(page);
        return;
    }
    if (busy) {
        SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
        SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    }
    if (pics)
        show_msg_box(page, "picresult", "export_err_nopic", MSGBOX_ICON_INFO);
    else
        show_msg_box(page, "searchresult", "export_err_nofile", MSGBOX_ICON_INFO);
}

bool OnListCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    ListTab& tab = TabOf(page);
    const bool pics = &tab == &State().pic;
    const intptr_t id = LOWORD(wParam);
    const int current = searchresult_get_page(tab.kind);
    const int pages = searchresult_get_page_count(tab.kind);
    switch (id) {
        case kResultCancelId:
            // Closing goes through the window that owns the tabs, so that Close runs its whole
            // cleanup rather than this page ending by itself.
            SendMessage(sheet_tab_owner(page), WMSG_CLOSE, 0, 0);
            return true;
        case kPageFirstId:
        case kPagePrevId:
        case kPageNextId:
        case kPageLastId: {
            // Notifications with a non-zero code from these buttons are used up without turning
            // the page.
            if (HIWORD(wParam) != 0) return true;
            // 0 means there is nowhere to go: previous on page 1 and next on the last page give 0,
            // while next on page 3 of 5 gives 4. Last with no pages gives 1, so the page number
            // never drops below 1.
            int wanted = id == kPageFirstId  ? 1
                         : id == kPageLastId ? std::max(1, pages)
                         : id == kPagePrevId ? (current > 1 ? current - 1 : 0)
                                             : (current < pages ? current + 1 : 0);
            if (wanted == 0) return true;
            searchresult_set_page(tab.kind, wanted);
            Refill(display, page);
            return true;
        }
        case kPageGoId:
            searchresult_goto_page(display, tab.kind, page, wParam, lParam, RefillOf);
            return true;
        case kLockExportAllId:
        case kPicExportAllId:
            Export(page, pics, true);
            return true;
        case kLockExportId:
        case kPicExportId:
            Export(page, pics, false);
            return true;
        default:
            return false;
    }
}

void PaintTab(HWND page, bool pics) {
    const HDC dc = BeginPaint(page);
    const RECT frame = FrameRect(pics ? "pic_frame_pos" : "lockfile_frame_pos");
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
    Rectangle2(dc, frame.left - 1, frame.top - 1, frame.right, frame.bottom);
    // Centres the picture in its frame: a frame 300 wide leaves (300 - 240) / 2 = 30 pixels on the
    // left, one 200 high leaves (200 - 176) / 2 = 12 above.
    const int x = frame.left + (frame.right - frame.left - kPictureW) / 2;
    const int y = frame.top + (frame.bottom - frame.top - kPictureH) / 2;
    const Bitmap* picture = nullptr;
    // The flag alone is not enough: a slot can be reported ready through second without holding
    // any bits, and then the black box is drawn.
    if (pics && State().pictureShown && g_slots[kSubPictureSlot].bitmap.bits)
        picture = &g_slots[kSubPictureSlot].bitmap;
    else if (!pics && State().previewShown && State().previewBitmap.bits)
        picture = &State().previewBitmap;
    if (picture) {
        FillBoxWithBitmapEx(dc, x, y, kPictureW, kPictureH, picture, 0);
    } else {
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_BLACK]);
        FillBox(dc, x, y, kPictureW, kPictureH);
    }
    EndPaint(page, dc);
}

LRESULT ListTabProc(HWND page, int message, WPARAM wParam, LPARAM lParam, bool pics) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            // The tab is passed in directly, since TabOf cannot recognise a page before
            // InitListTab has recorded it.
            InitListTab(page, pics ? State().pic : State().lock,
                        pics ? kSearchKindManagedPictures : kSearchKindLockedFiles);
            break;
        case WMSG_PAINT:
            PaintTab(page, pics);
            return 0;
        case WMSG_TIMER:
            // Only the picture tab waits on this timer; other timer messages go on to the tail.
            if (pics && static_cast<int>(wParam) == kSubPictureTimerId) {
                OnSubPictureTimer(page);
                return 0;
            }
            break;
        case WMSG_KEY_DOWN:
            if (OnListKey(page, static_cast<int>(wParam))) return 0;
            break;
        case WMSG_COMMAND:
            if (OnListCommand(display, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam);
}

// ---- The window.

// The smart search's file management has the clip tab only.
bool NotSmartSearch(HWND window) {
    // Asks the state of the window it is given, not State(); a window without state is offered
    // only the tabs that carry no condition.
    const Window* s = window_state<Window>(window);
    return s && s->playbackMode != kPlaybackModeSmartSearch;
}
bool OffersPictures(HWND window) {
    // The picture tab needs the recorder's picture feature too; without an ability record it is
    // left out.
    return NotSmartSearch(window) && g_dev_ability &&
           (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
}

// The order must match kTabs, because BuildTabs reads each tab's sheet index from the array
// position that this enum names.
enum Tab { kClipTab, kPicTab, kLockTab, kTagTab, kTabCount };
constexpr sheet_tab kTabs[kTabCount] = {
    {"tab_filemanage_clip", filemanage_clip_page_proc},
    {"tab_filemanage_pic", filemanage_pic_proc, OffersPictures},
    {"tab_filemanage_lockfile", filemanage_lockfile_proc, NotSmartSearch},
    {"tab_filemanage_tag", filemanage_tag_page_proc, NotSmartSearch},
};
constexpr property_sheet kSheet{kSection, "tab_filemanage", kSheetStyle, true};

void BuildTabs(HWND window) {
    // Starts at -1, so that a tab left out of the sheet does not pass for the first one. The state
    // gets the indexes only after the sheet is built.
    int index[kTabCount] = {-1, -1, -1, -1};
    build_property_sheet(window, kSheet, kTabs, index);
    Window& s = State();
    s.clipIndex = index[kClipTab];
    s.picIndex = index[kPicTab];
    s.lockIndex = index[kLockTab];
    s.tagIndex = index[kTagTab];
}

void SwitchTab(HWND window) {
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    const int active = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    // A reference into the shared setting, so each assignment below changes the search kind that
    // Refill counts by.
    int& kind = search_kind_of(MainDisplayIndex);
    if (active == State().clipIndex) {
        kind = kSearchKindClips;
        const auto page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, active, 0));
        // The sheet may have no page to give, as a null or an invalid handle; neither is passed
        // on.
        if (page && page != HWND_INVALID)
            clip_export_show_frame(MainDisplayIndex, page,
                                   searchresult_get_selected(kResultKindClips));
    } else if (active == State().lockIndex) {
        kind = kSearchKindLockedFiles;
        RefreshLockPreview(searchresult_get_selected(kResultKindLockedFiles));
    } else if (active == State().picIndex) {
        kind = kSearchKindManagedPictures;
        RefreshSubPicture(State().pic.page);
    }
}

void Close(HWND window) {
    Window& s = State();
    // The tabs have changed the shared kind; the page that opened this window expects its own
    // back.
    search_kind_of(MainDisplayIndex) = s.savedKind;
    // Stopped before the slots are released, so that no late tick works on a slot whose picture is
    // gone. The page may never have been made, hence the IsWindow test.
    if (IsWindow(s.pic.page)) KillTimer(s.pic.page, kSubPictureTimerId);
    release_picture_slots();
    delete[] s.preview;
    s.preview = nullptr;
    // The modulo keeps any index inside the array of four: 5 lands on 1.
    g_windows[static_cast<size_t>(MainDisplayIndex) % kDisplays] = HWND_INVALID;
    // Last, since the steps above still use the window's state.
    EndDialog(window, 0);
}

void Forget(HWND window) {
    // A window other than the current one must not clear the current one's handle. The pages are
    // reset before g_handle because State() finds them through it; afterwards it answers with the
    // record shared by calls without a window.
    if (g_handle != window) return;
    State().lock.page = State().pic.page = HWND_INVALID;
    g_handle = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

} // namespace

picture_decode_slot& picture_slot(int index) {
    // An index out of range gives the nearest slot, so the reference is valid for any input: -1
    // gives slot 0.
    return g_slots[static_cast<size_t>(std::clamp(index, 0, kDecodeSlots - 1))];
}

void release_picture_slots() {
    for (picture_decode_slot& slot : g_slots) {
        // Looks at the bits as well as in_use, because fill_picture_slot sets no in_use: a picture
        // filled in but never picked up by the timer would otherwise leak.
        if (!slot.in_use && !slot.bitmap.bits) continue;
        delete[] slot.bitmap.bits;
        slot.bitmap = Bitmap{};
        slot.in_use = false;
        slot.ready = 0;
        slot.second = 0;
        slot.width = slot.height = 0;
    }
}

namespace {

// What a wait for a slot sleeps on; both live as long as the process, as the
// clock's waits ask.
std::mutex& SlotLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::condition_variable& SlotFilled() {
    static auto* wake = new std::condition_variable;
    return *wake;
}

} // namespace

// Copies the caller's pixels into the slot, so the caller keeps its buffer, and then wakes the
// waits. The picture and its size are complete before ready is set, so a wait that ends finds them
// whole.
int fill_picture_slot(int index, const uint32_t* pixels, int w, int h) {
    // Bad input is refused before the old picture is touched, so the slot keeps what it held.
    if (index < 0 || index >= kDecodeSlots || !pixels || w <= 0 || h <= 0) return -1;
    picture_decode_slot& slot = g_slots[static_cast<size_t>(index)];
    delete[] slot.bitmap.bits;
    slot.bitmap = Bitmap{};
    // Widened to size_t before multiplying, so that large sides do not overflow int. At 4 bytes a
    // pixel, 240 x 176 takes 168960 bytes, in rows of 960.
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    auto* bits = new uint8_t[bytes];
    memcpy(bits, pixels, bytes);
    InitBitmap(HDC_SCREEN, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
               static_cast<uint32_t>(w) * 4, bits, &slot.bitmap);
    slot.width = w;
    slot.height = h;
    {
        // Under the lock, so that a wait either sees it or is woken by it.
        std::lock_guard guard(SlotLock());
        slot.ready = 1;
    }
    SlotFilled().notify_all();
    return 0;
}

// Sleeps until the slot has a picture or the deadline passes. It leaves the flags set, so another
// wait on the same slot ends at once until someone clears them. A bad index gives false without
// waiting.
bool wait_picture_slot(int index, int64_t deadline) {
    if (index < 0 || index >= kDecodeSlots) return false;
    const picture_decode_slot& slot = g_slots[static_cast<size_t>(index)];
    std::unique_lock lock(SlotLock());
    return ClockWaitUntil(lock, SlotFilled(), deadline,
                          [&] { return slot.ready.load() != 0 || slot.second.load() != 0; });
}

void set_file_manage_source(const file_manage_source* source) {
    // Keeps the pointer, not a copy: the source must live until another one, or null for the
    // recorder, is set.
    g_source = source ? source : &kRecorder;
}

HWND filemanage_window() {
    return g_handle;
}

HWND filemanage_lockfile_page() {
    return State().lock.page;
}

HWND filemanage_pic_page() {
    return State().pic.page;
}

extern "C" {

int filemanage_create(HWND parent, int playback_mode) {
    // The page bar's pictures, looked up again for the layouts now loaded.
    searchresult_load_bitmaps();
    // The state is a local of this call, which hands it to the modal run. Forget clears g_handle
    // when the window goes, so that State() stops looking for it there.
    Window state;
    state.playbackMode = playback_mode;
    constexpr modal_dialog kDialog{kSection, "win_filemanage", filemanage_proc, kDialogStyle};
    run_modal_dialog(kDialog, parent, state, CurrentDisplayIndex);
    return 0;
}

LRESULT filemanage_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG: {
            // Set before the first State(), which would otherwise hand out the shared fallback
            // record, and the set-up below would miss this window.
            g_handle = window;
            Window& s = State();
            g_windows[static_cast<size_t>(MainDisplayIndex) % kDisplays] = window;
            // Read before BuildTabs, because setting up a list tab overwrites the shared kind.
            s.savedKind = search_kind_of(MainDisplayIndex);
            s.preview = new uint32_t[static_cast<size_t>(kPictureW * kPictureH)]();
            // Kind and list id must be in place before BuildTabs, as InitListTab uses them for the
            // paging and to find its list.
            s.lock.kind = kResultKindLockedFiles;
            s.lock.list = kLockListId;
            s.lock.total = kLockTotalId;
            s.lock.totalKey = "lockfile_totalsize";
            s.pic.kind = kResultKindManagedPictures;
            s.pic.list = kPicListId;
            s.pic.total = kPicTotalId;
            s.pic.totalKey = "pic_totalsize";
            BuildTabs(window);
            break;
        }
        case WMSG_KEY_DOWN:
            // 0 means that the key switched the tab and is used up; other keys go on to the tail.
            if (switch_tab_by_key(window, static_cast<int>(wParam)) == 0) return 0;
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED)
                SwitchTab(window);
            break;
        case WMSG_CLOSE:
            Close(window);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

LRESULT filemanage_lockfile_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return ListTabProc(page, message, wParam, lParam, false);
}

LRESULT filemanage_pic_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return ListTabProc(page, message, wParam, lParam, true);
}

void filemanage_forget_windows(void) {
    // Drops only the handles kept per display; g_handle and an open window's state are left as
    // they are.
    g_windows.fill(HWND_INVALID);
}

} // extern "C"
