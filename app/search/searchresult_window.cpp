// The record-file result window, what its two tabs share and its list tab.
// The found files come from the record-file source
// (app/search/record_files.h); the simulated recorder finds none, so
// there both tabs stay empty on page 1 of 1.
#include "app/search/searchresult_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/search/export_dialog.h"
#include "app/search/record_files.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "app/search/result_pictures.h"
#include "app/search/result_steps.h"
#include "app/search/search.h"
#include "app/search/searching_window.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "searchresult";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_Y |
                                 WEXSTYLE_SCALE_W | WEXSTYLE_SCALE_H;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | BUTTON_STYLE_AUTOSIZE;
constexpr DWORD kScaleXW = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS;
constexpr int kTextSize = 256;
constexpr int kSizeTextSize = 32;
constexpr int kColumns = 5;
constexpr int kProgressMax = 100;
constexpr int kFramePad = 1;
// The list's notifications of a click on a row's play cell (column 3) and
// on its lock cell (column 4).
constexpr int kPlayCellClicked = LISTVIEW_NOTE_CELL_BASE + 3;
constexpr int kLockCellClicked = LISTVIEW_NOTE_CELL_BASE + 4;

// The order is a contract: FillRow writes its cells by these positions, and the play and lock
// click codes are built from positions 3 and 4. kColumns also sizes the cell buffer in
// searchresult_list_refill, so a new column means changing all of these together.
const list_column_desc kListColumns[kColumns] = {
    {"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"listv_time", 0, nullptr},
    {"listv_size", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
    {"listv_play", 0, nullptr},
    {"listv_lock", 0, nullptr},
};

// The selected file's first frame, fetched on the window's thread into a
// buffer of the window's own.
struct Preview {
    // Holds kPictureWidth * kPictureHeight pixels from InitWindow on. It stays null when that
    // allocation fails, and searchresult_show_preview then shows no picture.
    std::unique_ptr<uint32_t[]> pixels;
    Bitmap bitmap{};
    // True only after a fetch has returned 0; searchresult_paint_preview draws the bitmap on this
    // flag alone.
    bool shown = false;
    RECT rect{};
};

// The open window's own; its tabs reach it through the window.
struct Window {
    HWND listPage = HWND_INVALID;
    // Indexed by kResultViewThumbs and kResultViewList. Besides an item, previous can hold -1
    // (nothing selected on this page yet) or -2 (select item 0 when the tab comes back).
    result_view_cursor views[kResultViews];
    std::vector<char> cells; // one page of row texts, reused
    Preview preview;
    int playState = kPlayStateStopped;
};

// State() finds the open window's record through this handle, so it has to be set before the first
// State() call of a new window and cleared only after the last one.
HWND g_window = HWND_INVALID;

// The open window's state; without a window, the calls (a test's, a
// benchmark's) share one record that no window touches.
Window& State() {
    static Window closed;
    Window* s = window_state<Window>(g_window);
    if (s) return *s;
    return closed;
}

// Rows of the foot band: Cancel always, the rest for the record-file search.
constexpr uint32_t kFileSearchRows = 2;
// Takes the row by value and returns the changed copy, so the table below can wrap a row in place.
// Rows marked this way are left out by searchresult_create_foot when the search is not for record
// files.
constexpr control_row FileRow(control_row row) {
    row.groups = kFileSearchRows;
    return row;
}
constexpr control_row kFootRows[] = {
    foot_button("cancel", kResultCancelId, kButtonStyle, kScaleXW),
    FileRow({.key = "totalsize",
             .class_name = STATIC_CLASS_NAME,
             .id = kResultTotalSizeId,
             .style = kVisibleChild,
             .ex_style = kScaleXW | WEXSTYLE_TRANSPARENT,
             .place = row_place::foot,
             .text = ""}),
    FileRow(foot_button("export_all", kResultExportAllId, kButtonStyle, kScaleXW)),
    FileRow(foot_button("export", kResultExportId, kButtonStyle, kScaleXW)),
};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);

// The transport's texts and progress bar (their texts come later).
constexpr control_row Untitled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD exStyle) {
    return {
        .key = key, .class_name = cls, .id = id, .style = style, .ex_style = exStyle, .text = ""};
}
// The two record time rows lack WSTYLE_VISIBLE and so start hidden; the percentage, the time and
// the progress bar are visible from the start.
constexpr control_row kTransportRows[] = {
    Untitled("percentage", STATIC_CLASS_NAME, kResultPercentId, kVisibleChild | STATIC_TYPE_RIGHT,
             WEXSTYLE_TRANSPARENT),
    Untitled("time", STATIC_CLASS_NAME, kResultTimeId, kVisibleChild, WEXSTYLE_TRANSPARENT),
    Untitled("prograss", TRACKBAR_CLASS_NAME, kResultProgressId, kVisibleChild, 0),
    Untitled("rec_starttime", STATIC_CLASS_NAME, kResultRecStartId, WSTYLE_CHILD,
             WEXSTYLE_TRANSPARENT),
    Untitled("rec_endtime", STATIC_CLASS_NAME, kResultRecEndId, WSTYLE_CHILD, WEXSTYLE_TRANSPARENT),
};
constexpr row_table kTransportTable = row_table_of(kSection, kTransportRows);

// A layout rectangle on the main display's screen.
RECT ScaledRect(const char* key) {
    return result_scaled_rect(kSection, key, MainDisplayIndex);
}

// Folds both failure values, null and HWND_INVALID, into HWND_INVALID, so callers need one test.
// Enable, Show and Focus rely on it to do nothing for a control that the page does not have, such
// as an export button outside a record-file search.
HWND Control(HWND page, intptr_t id) {
    const HWND control = GetDlgItem(page, id);
    return control && control != HWND_INVALID ? control : HWND_INVALID;
}

void Enable(HWND page, intptr_t id, bool enable) {
    if (const HWND control = Control(page, id); control != HWND_INVALID)
        SendMessage(control, WMSG_ENABLE, enable ? TRUE : FALSE, 0);
}

void Show(HWND page, intptr_t id, bool show) {
    if (const HWND control = Control(page, id); control != HWND_INVALID)
        ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void Focus(HWND page, intptr_t id) {
    if (const HWND control = Control(page, id); control != HWND_INVALID) SetFocusChild(control);
}

// The count that paging, stepping and selection all measure against. A negative count becomes 0
// and one above kResultMax is cut to it, so no index past kResultMax - 1 passes the checks made
// with it.
int ResultCount(int display) {
    return std::clamp(search_state_of(display).file_count, 0, kResultMax);
}

// The absolute index of the list page's first row. Adding it turns a row of the page into a file
// index, subtracting it does the reverse.
int PageFirst() {
    return searchresult_page_offset(kResultKindFileList, kListPageRows);
}

// Runs before the tabs are built, because selecting an item needs the picture buffer and the
// preview's rectangle.
void InitWindow() {
    searchresult_load_bitmaps();
    Window& w = State();
    w.preview = Preview{};
    // The trailing parentheses zero the pixels, and nothrow turns a failed allocation into a null
    // buffer: the window then opens without previews instead of throwing.
    w.preview.pixels.reset(new (std::nothrow) uint32_t[kPictureWidth * kPictureHeight]());
    w.preview.rect = result_preview_rect(ScaledRect("pic_frame_pos"), MainDisplayIndex);
    w.playState = kPlayStateStopped;
    // Matches the first entry of kTabs, the thumbnail tab, which is the one active when the window
    // opens.
    searchresult_set_current_kind(kResultKindFileThumbs);
}

int searchresult_list_notify(HWND list, intptr_t, int code, uintptr_t);

void CreateListControls(HWND page) {
    searchresult_create_foot(page);
    const RECT box = searchresult_box();
    // An empty box in the layout leaves out the list and its page bar. searchresult_list_refill
    // then finds no list control and skips the rows.
    if (box.right > box.left) {
        const HWND list =
            CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, kResultListId, box.left,
                           box.top, box.right - box.left, box.bottom - box.top, page, 0);
        // Set before the columns and any rows are added, so no notification of theirs can miss the
        // handler.
        SetNotificationCallback(list, searchresult_list_notify);
        add_list_columns(page, kResultListId, kSection, kListColumns, kColumns, 0);
        searchresult_create_page_bar(page, box.left, box.top, box.right - box.left,
                                     box.bottom - box.top);
    }
    searchresult_create_transport(page);
    // searchresult_create_foot has already focused Cancel; doing it again last makes Cancel the
    // final choice whatever the calls in between did with the focus.
    Focus(page, kResultCancelId);
}

// Channels are numbered through, analog ones first, and the digital ones start again at 1. With 16
// analog channels, 16 gives A16 and 17 gives D1; without device abilities the analog count is 0,
// so 3 gives D3.
std::string ChannelName(int channel) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    char text[16];
    if (channel <= analog)
        snprintf(text, sizeof text, "A%d", channel);
    else
        snprintf(text, sizeof text, "D%d", channel - analog);
    return text;
}

// cells is one block of kColumns texts of kListCellTextSize bytes each, so column 2 starts at 2 *
// kListCellTextSize. The caller provides the whole block.
void FillRow(char* cells, const record_file_entry& e) {
    auto cell = [cells](int column) { return cells + kListCellTextSize * column; };
    snprintf(cell(0), kListCellTextSize, "%s", ChannelName(e.channel).c_str());
    char from[kSizeTextSize], to[kSizeTextSize];
    format_date_time(e.start, from, sizeof from);
    format_date_time(e.end, to, sizeof to);
    // The end's date is the start's: only its time is shown.
    const char* toTime = strchr(to, ' ');
    // The end text is cut after its first space, which leaves the time; a text without a space is
    // shown whole.
    snprintf(cell(1), kListCellTextSize, "%s-%s", from, toTime ? toTime + 1 : to);
    // Emptied first, so that the cell is a valid string whatever format_size does with it.
    cell(2)[0] = '\0';
    format_size(cell(2), kListCellTextSize, e.size, "B");
    // The play cell carries no text, but clicks on it still arrive as kPlayCellClicked.
    cell(3)[0] = '\0';
    // The caption is looked up only for a locked file. An unlocked file and a missing caption both
    // give an empty cell.
    const char* locked = e.locked ? find_caption("typecfg", "file_status_lock") : nullptr;
    snprintf(cell(4), kListCellTextSize, "%s", locked ? locked : "");
}

void SelectRow(HWND page, int row) {
    SendDlgItemMessage(page, kResultListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
}

// The signature is the one searchresult_goto_page calls back, hence the two unused parameters. The
// cursor is reset before the refill because the refill reads its previous item to set the prev and
// next buttons.
void Reload(int display, HWND page, WPARAM, LPARAM) {
    State().views[kResultViewList] = result_view_cursor{};
    searchresult_list_refill(display, page);
    SelectRow(page, 0);
}

void InitListPage(HWND page) {
    const int display = MainDisplayIndex;
    State().listPage = page;
    State().views[kResultViewList] = result_view_cursor{};
    // Page and page count come before the controls and the refill: the refill works out its first
    // row from the page, and the page text is written from the same paging state.
    searchresult_set_page(kResultKindFileList, 1);
    searchresult_set_page_count(kResultKindFileList,
                                result_page_count(ResultCount(display), kListPageRows));
    searchresult_set_checks(kResultViewList, 0, nullptr);
    // Has to come before searchresult_show_total_size below, which reads this value back to write
    // the text.
    searchresult_set_total_size(kResultViewList, 0);
    reset_video_area();
    State().playState = kPlayStateStopped;
    CreateListControls(page);
    searchresult_show_total_size(page, kResultViewList);
    searchresult_list_refill(display, page);
    SelectRow(page, 0);
}

bool OnListPageCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    // The commands shared with the thumbnail tab go first. They include the progress bar, which is
    // answered whatever its notification code; the page bar below is answered only for code 0.
    if (searchresult_on_common_command(display, page, kResultViewList, wParam)) return true;
    if (HIWORD(wParam) != 0) return false;
    const int kind = kResultKindFileList;
    if (id == kPageGoId) {
        searchresult_goto_page(display, kind, page, wParam, lParam, Reload);
        return true;
    }
    // Negative means that the id is no page button and the command is left to the caller; 0 means
    // a page button that turned nothing, so it is answered without a refill; above 0 the page has
    // changed and its rows are loaded again.
    const int turned = searchresult_turn_page(kind, id);
    if (turned < 0) return false;
    if (turned > 0) Reload(display, page, wParam, lParam);
    return true;
}

// A row's box or play cell is answered with the end of the page's absolute
// indexes: one past its last row's.
int searchresult_list_notify(HWND list, intptr_t, int code, uintptr_t data) {
    if (code == LISTVIEW_NOTE_CHECKED || code == LISTVIEW_NOTE_UNCHECKED ||
        code == kPlayCellClicked)
        return searchresult_absolute_index(kResultViewList, kListPageRows - 1) + 1;
    if (code == kLockCellClicked) {
        // A click on a row's lock cell selects its file.
        const int row = static_cast<int>(static_cast<intptr_t>(data));
        const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        // The row must lie within the rows the list really has, as the last page may be shorter.
        // Row 5 on page 2 gives 2 * 100 - 100 + 5 = 105. This path does not go through
        // searchresult_select_item, so the cursor and the preview stay where they were.
        if (row >= 0 && row < rows)
            searchresult_set_selected(
                kResultKindFileList,
                std::max(0, searchresult_get_page(kResultKindFileList) * 100 - 100 + row));
        return 0;
    }
    if (code != LISTVIEW_NOTE_SEL_CHANGED) return 0;
    // Rows carry their file's absolute index.
    int value = -1;
    // value is used only when the list reports a selected row; otherwise the notification is
    // dropped.
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)))
        return 0;
    // From the file's absolute index back to a row of this page: on page 2, index 130 is row 30. A
    // value from another page falls outside 0 to kListPageRows - 1 and is ignored below, and so is
    // the row already selected, which spares a second fetch of its picture.
    const int item = value - PageFirst();
    if (item < 0 || item >= kListPageRows || item == State().views[kResultViewList].previous)
        return 0;
    // The list was created as a child of the tab page, so its parent is the page that holds the
    // buttons and the preview.
    searchresult_select_item(GetParent(list), MainDisplayIndex, kResultViewList, item);
    return 0;
}

// At the close and the destruction: the loader lets go of its pictures
// before anything that shows them goes.
void Forget(HWND window) {
    // Called from Close and again through kTail at the destruction. The second call finds g_window
    // already cleared and does nothing, and a window that is not the current one cannot reset its
    // state.
    if (g_window != window) return;
    searchresult_graph_close();
    State().preview = Preview{};
    // Cleared last: State() looks the record up through this handle, so an earlier reset would
    // send the preview's release above to the shared fallback record.
    g_window = HWND_INVALID;
}

void Close(HWND window) {
    set_idle_close_allowed(MainDisplayIndex, 1);
    reset_video_area();
    // Before EndDialog, so that the loader has stopped and the preview buffer is released while
    // the window's record still exists.
    Forget(window);
    EndDialog(window, 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background, Forget};

// The null box means that no frame is drawn for the thumbnail box, which this tab fills with its
// list.
void EraseListPage(HWND page, HDC dc, const RECT* rc) {
    searchresult_erase_page(page, dc, rc, nullptr);
}
constexpr window_tail kListTail{window_kind::page, EraseListPage};

constexpr sheet_tab kTabs[] = {
    {"tab_searchresult_graph", searchresult_graph_proc},
    {"tab_searchresult_list", searchresult_list_proc},
};
// The first page added is active already: activating it again would move
// the focus its start set.
constexpr property_sheet kSheet{.section = kSection,
                                .key = "tab_searchresult",
                                .style = kSheetStyle,
                                .start = sheet_start::first_unless_active};

constexpr modal_dialog kDialog{.section = kSection,
                               .key = "win_searchresult",
                               .proc = searchresult_proc,
                               .style = kDialogStyle,
                               .ex_style = kDialogExStyle,
                               .at_key = true};

// The active tab becomes the one the results show in; returning to a tab
// selects its first item again.
void SwitchTab(int display, HWND window) {
    const HWND sheet = Control(window, kPageSheetId);
    if (sheet == HWND_INVALID) return;
    const int active = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    const auto page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, active, 0));
    // The tab is told by its page handle, not by its index. Any page other than the thumbnail page
    // counts as the list.
    const bool thumbs = page == searchresult_graph_page();
    const int view = thumbs ? kResultViewThumbs : kResultViewList;
    const int other = thumbs ? kResultViewList : kResultViewThumbs;
    searchresult_set_current_kind(thumbs ? kResultKindFileThumbs : kResultKindFileList);
    // Marks the tab being left, so that coming back to it selects item 0 afresh.
    State().views[other].previous = -2;
    // The mark becomes -1 before the selection, because searchresult_select_item hands previous on
    // to the thumbnail redraw as the old cell. A tab without the mark keeps the selection it has.
    if (State().views[view].previous == -2) {
        State().views[view].previous = -1;
        searchresult_select_item(page, display, view, 0);
    }
    searchresult_page_text(page, thumbs ? kResultKindFileThumbs : kResultKindFileList,
                           ResultCount(display));
}

} // namespace

namespace {

// The page of a view changed under prev or next: its items again, the
// cursor at item.
void ChangePage(int display, HWND page, int view, int delta, int item) {
    // The new page is not checked here: the caller must know that it exists.
    const int kind = view == kResultViewList ? kResultKindFileList : kResultKindFileThumbs;
    searchresult_set_page(kind, searchresult_get_page(kind) + delta);
    // The old item belonged to the page just left. With -1, the selection that follows cannot take
    // the new item for the one already selected.
    State().views[view].previous = -1;
    if (view == kResultViewList) {
        searchresult_list_refill(display, page);
        searchresult_select_item(page, display, view, item);
    } else {
        // The list is filled at once and can select its item directly. The thumbnail load is given
        // no item, so the cursor is left in the window's record before it starts.
        State().views[view].cursor = item;
        searchresult_graph_hide_checks(page);
        searchresult_graph_load_page(display);
    }
}

// Never below 1, even while the grid reports no cells, so stepping always has a page size to count
// with.
int ItemsPerPage(int view) {
    return view == kResultViewList ? kListPageRows : std::max(1, searchresult_thumbs_per_page());
}

// Tests the end of the results, not the beginning. With 150 files, item 50 of page 2 of the list
// is index 150, which does not exist, while item 49 is the last file.
bool StepExists(int display, int view, int item) {
    return searchresult_absolute_index(view, item) < ResultCount(display);
}

// Only reorders the arguments: the step hooks pass display first, searchresult_select_item takes
// the page first.
void StepSelect(int display, HWND page, int view, int item) {
    searchresult_select_item(page, display, view, item);
}

constexpr result_step_hooks kStepHooks{StepExists, StepSelect, ChangePage};

// Previous (step -1) or next (1) in a view, then its buttons for the cursor.
void Step(int display, HWND page, int view, int step) {
    if (view != kResultViewThumbs && view != kResultViewList) return;
    const int kind = view == kResultViewList ? kResultKindFileList : kResultKindFileThumbs;
    // previous goes in by value, as it was before the step, since the hooks change it while the
    // step runs.
    result_step(kStepHooks, display, page,
                result_step_view{view, kind, ItemsPerPage(view), State().views[view].previous},
                step);
    // Reads the cursor only after the step. It is the field to use here, because a page change in
    // the thumbnail view leaves previous at -1 but has already set the cursor to the new item.
    searchresult_update_prev_next(display, page, view, State().views[view].cursor);
}

} // namespace

HWND searchresult_window() {
    return g_window;
}

HWND searchresult_list_page() {
    return State().listPage;
}

int searchresult_count(int display) {
    return ResultCount(display);
}

// Any view other than the thumbnails gets the list's cursor, so the index stays within the array.
// The reference points into the open window's record and must not be kept past its close.
result_view_cursor& searchresult_cursor(int view) {
    return State().views[view == kResultViewThumbs ? kResultViewThumbs : kResultViewList];
}

bool searchresult_preview_shown() {
    return State().preview.shown;
}

RECT searchresult_preview_rect() {
    return State().preview.rect;
}

int searchresult_play_state() {
    return State().playState;
}

// Both tabs use this rectangle: the list tab places its list and page bar by it, and the foot band
// is painted from it.
RECT searchresult_box() {
    return ScaledRect("graph_box");
}

// The progress with its time texts, the record times of the selected file
// (shown once it plays) and the transport centred in its band.
void searchresult_create_transport(HWND page) {
    create_rows(page, kTransportTable);
    if (const HWND bar = Control(page, kResultProgressId); bar != HWND_INVALID)
        SendMessage(bar, TRACKBAR_SET_RANGE, 0, kProgressMax);
    result_create_transport(
        page, kSection,
        {kResultStopId, kResultPlayId, kResultPauseId, kResultPrevId, kResultNextId});
}

void searchresult_create_foot(HWND page) {
    const bool files = search_kind_of(MainDisplayIndex) == kSearchKindRecordFiles;
    // The mask for other searches has every bit set but the record-file one, so the total size and
    // both export buttons are never created there. Code that reaches for them must cope with a
    // missing control.
    create_rows(page, kFootTable, {.groups = files ? kAllRowGroups : ~kFileSearchRows});
    Focus(page, kResultCancelId);
}

void searchresult_erase_page(HWND page, HDC dc, const RECT* clip, const RECT* box) {
    // A null dc is replaced by the page's own client dc, which is released at the end; a dc passed
    // in stays the caller's.
    const HDC use = dc ? dc : GetClientDC(page);
    // The background goes first, as the frames and the foot band are drawn over it.
    paint_page_background(page, use, clip);
    const DWORD frame = WinElementColors[WEC_BKC_CONTROL_NORMAL];
    auto framed = [&](RECT rc) {
        // A rectangle that is empty in the layout gets no frame. Others grow by kFramePad on each
        // side, so the frame lies around the content: 10 to 110 is framed from 9 to 111.
        if (rc.right <= rc.left) return;
        rc = RECT{rc.left - kFramePad, rc.top - kFramePad, rc.right + kFramePad,
                  rc.bottom + kFramePad};
        DrawEditFrame(use, 0, 0, &rc, 0, TRUE, frame);
    };
    framed(ScaledRect("pic_frame_pos"));
    framed(ScaledRect("btn_bg"));
    if (box) framed(*box);
    searchresult_paint_page_band(use, searchresult_box());
    if (!dc) ReleaseDC(use);
}

void searchresult_paint_preview(HWND page, HDC dc) {
    const Preview& p = State().preview;
    const RECT& rc = p.rect;
    // Stopped, the window draws the fetched first frame, or nothing when there is none, which
    // leaves the erased background. In any other state it publishes the rectangle for the live
    // video instead.
    if (State().playState == kPlayStateStopped) {
        if (p.shown)
            FillBoxWithBitmapEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                                &p.bitmap, 0);
        return;
    }
    // Playing: the picture comes through the live view's video hole.
    publish_video_area(page, dc, rc);
}

bool searchresult_on_common_command(int display, HWND page, int view, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    // Tested before the notification code, because the progress bar's commands are passed on with
    // whatever code they carry; the buttons below answer code 0 only.
    if (id == kResultProgressId) {
        area_playback().skip(MainDisplayIndex, page, wParam);
        return true;
    }
    if (HIWORD(wParam) != 0) return false;
    switch (id) {
        case kResultPlayId:
            searchresult_on_play(display, page);
            return true;
        case kResultPauseId:
            searchresult_on_pause(display, page);
            return true;
        case kResultStopId:
            return true;
        case kResultPrevId:
            searchresult_on_prev(display, page, view);
            return true;
        case kResultNextId:
            searchresult_on_next(display, page, view);
            return true;
        case kResultExportAllId:
            if (search_kind_of(display) == kSearchKindRecordFiles) {
                // Set before the dialog is created, since export_create is given only the page and
                // not what to export.
                export_kind = kExportKindResults;
                export_create(page);
            }
            return true;
        case kResultExportId:
            // No checked file reaches an export here.
            if (search_kind_of(MainDisplayIndex) == kSearchKindRecordFiles)
                show_msg_box(page, kSection, "export_err_nofile", MSGBOX_ICON_INFO);
            return true;
        case kResultCancelId:
            // The page is only a child in the sheet, so the window that hosts it is closed rather
            // than the page.
            close_host_window(page);
            return true;
        default:
            return false;
    }
}

extern "C" {

int searchresult_create(HWND owner) {
    // The window's record lives on this stack frame. That holds because the call below is modal
    // and returns only after the dialog has ended; nothing may keep a pointer into the record
    // beyond it.
    Window state;
    run_modal_dialog(kDialog, owner, state, MainDisplayIndex);
    return 0;
}

LRESULT searchresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Must precede InitWindow, which fills the record through State(): without the handle
            // it would set up the fallback record. The sheet comes last because its pages use what
            // InitWindow prepares.
            g_window = window;
            InitWindow();
            build_property_sheet(window, kSheet, kTabs);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED)
                SwitchTab(MainDisplayIndex, window);
            break;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ESCAPE) {
                Close(window);
                return 0;
            }
            break;
        case WMSG_CLOSE:
            Close(window);
            return 0;
        default:
            break;
    }
    // Messages that break out of the switch, WMSG_INIT_DIALOG among them, still go through the
    // shared tail, which also carries the page background and Forget.
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

LRESULT searchresult_list_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            InitListPage(page);
            break;
        case kMsgPageMayLeave:
            return 1;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ESCAPE) {
                close_host_window(page);
                return 0;
            }
            break;
        case WMSG_PAINT: {
            const HDC dc = BeginPaint(page);
            // Only the preview is painted here; the list, the texts and the buttons are child
            // windows that paint themselves.
            searchresult_paint_preview(page, dc);
            EndPaint(page, dc);
            return 0;
        }
        case WMSG_COMMAND:
            if (OnListPageCommand(MainDisplayIndex, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam, kListTail);
}

void searchresult_select_item(HWND page, int display, int view, int item) {
    if ((view != kResultViewThumbs && view != kResultViewList) || item < 0) return;
    const int index = searchresult_absolute_index(view, item);
    // Refuses an item past the last file before anything changes, so an empty result keeps its
    // cursor as it was.
    if (index + 1 > ResultCount(display)) return;
    result_view_cursor& v = State().views[view];
    v.cursor = item;
    // Selecting the same item again is skipped, except for item 0: a fresh cursor has previous at
    // 0 although nothing has been selected yet, so item 0 must always go through.
    if (item == v.previous && item != 0) return;
    searchresult_set_selected(view == kResultViewList ? kResultKindFileList : kResultKindFileThumbs,
                              index);
    // The preview is the window's, whichever tab asked: fetched at once.
    searchresult_show_preview(display, page, view, item);
    searchresult_update_prev_next(display, page, view, item);
    if (view == kResultViewThumbs)
        searchresult_graph_invalidate_cursor(display, page, v.previous, item);
    else
        SelectRow(page, item);
    // Updated last, because the thumbnail redraw above needs the old value to clear the frame of
    // the cell just left.
    v.previous = item;
}

void searchresult_show_preview(int display, HWND page, int view, int item) {
    Preview& p = State().preview;
    // A negative view means that item is already an absolute index; otherwise it is an item of the
    // view's current page.
    const int index = view >= 0 ? searchresult_absolute_index(view, item) : item;
    // Withdrawn before the fetch, so a missing buffer, an index out of range or a failed fetch
    // leaves no picture of the file selected before.
    p.shown = false;
    if (p.pixels && index >= 0 && index < ResultCount(display))
        p.shown =
            searchresult_get_picture(kPictureKindBitmap, index, p.pixels.get(), &p.bitmap) == 0;
    if (!p.shown) p.bitmap = Bitmap{};
    // TRUE has the background erased too, which removes the old picture when there is no new one
    // to cover it.
    if (IsWindowVisible(page)) InvalidateRect(page, &p.rect, TRUE);
    // The thumbnail tab hides the record times at every selection; for the list they are left as
    // they are.
    if (view == kResultViewThumbs) {
        Show(page, kResultRecStartId, false);
        Show(page, kResultRecEndId, false);
    }
}

void searchresult_update_prev_next(int display, HWND page, int view, int item) {
    const int count = ResultCount(display);
    // With no file or a single one there is nowhere to step, whatever the item.
    if (count <= 1) {
        Enable(page, kResultPrevId, false);
        Enable(page, kResultNextId, false);
        return;
    }
    // Measured over all pages, so the last row of a page still allows next. With 150 files, index
    // 149 disables next and index 0 disables prev. An item of -1, passed while a page is being
    // changed, gives a passing state that the selection after it corrects.
    const int index = searchresult_absolute_index(view, item);
    Enable(page, kResultPrevId, index > 0);
    Enable(page, kResultNextId, index < count - 1);
}

// Exactly one of the two is meant to show at a time: Pause while playing, Play in every other
// state.
void searchresult_update_play_buttons(int, HWND page) {
    const bool playing = State().playState == kPlayStatePlaying;
    Show(page, kResultPauseId, playing);
    Show(page, kResultPlayId, !playing);
}

// The simulated recorder has no play request: play only hands the focus on.
void searchresult_on_play(int, HWND page) {
    Focus(page, kResultPauseId);
}

void searchresult_on_pause(int, HWND page) {
    // An already paused file needs nothing, and in the hold state the focus stays put; any other
    // state moves it to Play.
    if (State().playState == kPlayStatePaused) return;
    if (State().playState != kPlayStateHoldPause) Focus(page, kResultPlayId);
}

void searchresult_on_prev(int display, HWND page, int view) {
    Step(display, page, view, -1);
}

void searchresult_on_next(int display, HWND page, int view) {
    Step(display, page, view, 1);
}

void searchresult_list_refill(int display, HWND page) {
    const HWND list = Control(page, kResultListId);
    searchresult_update_play_buttons(display, page);
    // Uses previous, not the cursor, so callers reset it before the refill: Reload to 0,
    // ChangePage to -1.
    searchresult_update_prev_next(display, page, kResultViewList,
                                  State().views[kResultViewList].previous);
    if (list != HWND_INVALID) {
        // Paired with the thaw after the loop, so the list does not redraw for each row. A return
        // added in between would leave it frozen.
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        const int first = PageFirst();
        // With 250 files, page 3 starts at 200 and gets 50 rows. A page that starts beyond the
        // results gives a negative number, which becomes 0.
        const int rows = std::clamp(ResultCount(display) - first, 0, kListPageRows);
        std::vector<record_file_entry> entries(static_cast<size_t>(rows));
        // Not asked for zero rows, as the empty vector has no storage to hand over. The source may
        // return fewer entries than asked for, so the loop stops at the smaller number.
        const int got = rows ? record_file_entries(first, rows, entries.data()) : 0;
        // One reference for the whole fill: without an open window every
        // State() hands out a fresh record, which would drop the buffer.
        std::vector<char>& cells = State().cells;
        cells.assign(static_cast<size_t>(kColumns * kListCellTextSize), '\0');
        for (int i = 0; i < std::min(got, rows); ++i) {
            FillRow(cells.data(), entries[static_cast<size_t>(i)]);
            // The row is given first + i, the absolute index that searchresult_list_notify reads
            // back from a selected row.
            add_list_rows(list, first + i, kColumns, cells.data());
        }
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, 1, 0);
    }
    // Makes the page's first file the selected one: page 1 gives 0, page 3 gives 200. The lower
    // bound keeps a page number of 0 from giving -100.
    searchresult_set_selected(kResultKindFileList,
                              std::max(0, searchresult_get_page(kResultKindFileList) * 100 - 100));
    searchresult_page_text(page, kResultKindFileList, ResultCount(display));
    searchresult_update_page_buttons(page, kResultKindFileList);
}

// The caption is a format that takes the size as its one string. Without the caption the text is
// left unchanged.
void searchresult_show_total_size(HWND page, int view) {
    const char* format = find_caption(kSection, "totalsize");
    if (!format) return;
    char size[kSizeTextSize] = "0B";
    format_size(size, sizeof size, searchresult_get_total_size(view), "B");
    char text[kTextSize];
    FormatChecked(text, sizeof text, format, "s", size);
    // The total size control exists only in a record-file search; for others the finished text is
    // dropped here.
    if (const HWND control = Control(page, kResultTotalSizeId); control != HWND_INVALID)
        SendMessage(control, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

} // extern "C"
