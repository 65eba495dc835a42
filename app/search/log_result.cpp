/*
 * Runs the modal result window of a log search: a paged list whose rows come from the log source,
 * with a page bar and buttons for export and close. On the init message the dialog sets its state,
 * creates its controls and fills the list, in that order, as each step uses the one before. Page
 * commands store a new page in the shared paging state and then refill, and the fill reads that
 * page back to choose its rows. Play and detail store the selected row's index over all pages in
 * the same state before they open, because their calls carry only a window and no row.
 */
#include "app/search/log_result.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/common/dates.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/common/text_memo.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/search/export_dialog.h"
#include "app/search/log_source.h"
#include "app/search/log_types.h"
#include "app/search/result_bar.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr char kSection[] = "logresult";
constexpr int kKind = kResultKindLogs;
constexpr int kRows = kListPageRows;
constexpr int kMajorTypes = 4;
// The cells of a row.
enum Column { kNumber, kMajor, kTime, kMinor, kParam, kPlay, kDetail, kColumns };
// The list's activations of the play and detail cells.
constexpr int kPlayCellNote = LISTVIEW_NOTE_CELL_BASE + kPlay;
constexpr int kDetailCellNote = LISTVIEW_NOTE_CELL_BASE + kDetail;
// The shared list icons the play and detail cells show.
constexpr int kIconPlay = 0;
constexpr int kIconNotSupported = 5;
constexpr int kIconDetail = 6;

constexpr DWORD kListStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL;

// Rows stand in the order of Column, since AddRow addresses the cells by that enum. Play and
// detail hold only an icon and an empty text, so they have no compare function.
const list_column_desc kColumnTable[kColumns] = {
    {"listv_no", 0, compare_list_number}, {"listv_major", 0, compare_list_text},
    {"listv_time", 0, compare_list_text}, {"listv_minor", 0, compare_list_text},
    {"listv_para", 0, compare_list_text}, {"listv_play", 0, nullptr},
    {"listv_detail", 0, nullptr},
};

constexpr control_row kFootRows[] = {
    foot_button("export", kLogExportId),
    foot_button("close", DIALOG_ID_CANCEL),
};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);

// count is read from the log source once, in InitState, and the fills, the page text and the
// checks before detail and export all use this copy. types[i] is the picture of major type i + 1.
struct Window {
    int count = 0;
    Bitmap types[kMajorTypes]{};
};
Window g_window;

void SetBusy(bool busy) {
    SetCursorEx(GetSystemCursor(busy ? IDC_WAIT : IDC_ARROW), FALSE);
}

// A missing layout record gives an empty rectangle. CreateControls and Erase notice it by right >
// left failing and then leave out the list, the page bar and the band.
RECT ListRect() {
    const ControlResource* r = layout_record(kSection, "loglist");
    if (!r) return RECT{};
    return RECT{r->x, r->y, r->x + r->w, r->y + r->h};
}

// The texts of one page's fill that repeat from row to row: a page holds
// few types and parameters, each caption is looked up once per fill.
struct PageTexts {
    // Each row asks each memo once, so a fill needs at most kRows entries in any of them.
    text_memo<kRows> majors;
    text_memo<kRows> minors;
    text_memo<kRows> params;
    void clear() {
        majors.clear();
        minors.clear();
        params.clear();
    }
};
PageTexts g_texts;

// Every text given is at most kListCellTextSize - 1 characters: the list
// keeps them as they stand.
void SetCell(HWND list, LRESULT row, int column, const char* text, Bitmap* image = nullptr) {
    // row is the handle that LISTVIEW_ADD_ITEM returned, not the row's index on the page.
    set_list_cell(list, reinterpret_cast<HLVROW>(row), column, text, SysPixelIndex[SYSPIXEL_WHITE],
                  image);
}

// row counts from 0 within the page, number from 1 over all results: with 100 rows a page, the
// third row of page 2 has row 2 and number 103.
void AddRow(HWND list, int row, int height, int number, const log_record& r) {
    ListViewItemRecord item{};
    item.value = row;
    item.height = height;
    const LRESULT handle = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    // Without a handle there is nothing to hang the cells on, so the row is left out and the fill
    // goes on.
    if (handle == -1 || handle == 0) return;
    // to_chars writes no terminator. It gets one byte less than the buffer holds, and the zero
    // goes where it stopped.
    char text[kListCellTextSize];
    *std::to_chars(text, text + sizeof text - 1, number).ptr = '\0';
    SetCell(list, handle, kNumber, text);
    // Ties the log texts to the cell size, so a text within kLogTextSize also keeps the limit
    // SetCell asks for.
    static_assert(kLogTextSize <= kListCellTextSize);
    const char* major = g_texts.majors.get(
        r.major, 0, [&r](char* out, int) { logsearch_major_text(out, r.major); });
    // Major 2 shows types[1]; a major outside 1 to 4, such as 0 or 5, gets its text without a
    // picture.
    Bitmap* type = r.major >= 1 && r.major <= kMajorTypes ? &g_window.types[r.major - 1] : nullptr;
    SetCell(list, handle, kMajor, major, type);
    char time[kListCellTextSize] = "";
    format_date_time(r.time, time, sizeof time);
    SetCell(list, handle, kTime, time);
    // The key needs both numbers, because the caption is looked up by major and minor together.
    SetCell(list, handle, kMinor, g_texts.minors.get(r.major, r.minor, [&r](char* out, int) {
        logsearch_minor_text(out, r.major, r.minor);
    }));
    // The parameter's text depends on the parameter type and, for types the
    // table lacks, on the entry's second value.
    const auto* entry = reinterpret_cast<const uint8_t*>(&r);
    SetCell(list, handle, kParam,
            g_texts.params.get(r.param_type, r.info_kind,
                               [entry](char* out, int) { logsearch_param_text(out, entry); }));
    SetCell(list, handle, kPlay, "", &list_icons[r.channel != 0 ? kIconPlay : kIconNotSupported]);
    SetCell(list, handle, kDetail, "", &list_icons[kIconDetail]);
}

// Index from 0 of the page's first log: page 3 at 100 rows gives 200. A page of 0 would give -100
// and is raised to 0.
int PageFirstIndex() {
    return std::max(0, kRows * (searchresult_get_page(kKind) - 1));
}

// Rebuilds the list for the page now stored under kKind, so a new page must be set before the
// call. The list stays frozen until its last row is in.
void FillPage(HWND list) {
    if (list == HWND_INVALID) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SetBusy(true);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    const int first = searchresult_page_offset(kKind, kRows);
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    const int height = IsAuxOutput(display) ? font * 3 / 2 : font * 2;
    // Drops the captions of the previous fill, which keeps each memo within one page's worth of
    // keys.
    g_texts.clear();
    for (int i = 0; i < kRows; ++i) {
        const int number = first + i + 1;
        // Ends a short last page: with 230 logs and first at 200, the loop stops at i = 30, where
        // number would be 231. A count of 0 stops it at once.
        if (number > g_window.count) break;
        log_record record{};
        // The answer is not needed: a failed read leaves the record zeroed, and the row is still
        // added, so the numbers run on without a gap.
        log_source_read(number - 1, &record);
        AddRow(list, i, height, number, record);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    SetBusy(false);
    // The list's selection and the stored index go back to the page's first row together, so the
    // two agree after every fill.
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
    searchresult_set_selected(kKind, PageFirstIndex());
}

// Turns a null handle into HWND_INVALID, so that callers have one value to test.
HWND List(HWND window) {
    const HWND list = GetDlgItem(window, kLogListId);
    return list && list != HWND_INVALID ? list : HWND_INVALID;
}

// Brings the list, the page text and the page buttons into line with the stored page; it does not
// change the page itself.
void Refill(HWND window) {
    FillPage(List(window));
    searchresult_page_text(window, kKind, g_window.count);
    searchresult_update_page_buttons(window, kKind);
}

// Gives Refill the shape searchresult_goto_page takes as its callback.
void RefillOf(int, HWND window, WPARAM, LPARAM) {
    Refill(window);
}

// The selected row of the list: its index on the page, or -1.
int SelectedRow(HWND list) {
    int value = -1;
    if (list == HWND_INVALID ||
        !SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)))
        return -1;
    return value;
}

// Turns a row of the page into an index over all results: row 4 on page 3 of 100 rows is stored as
// 204.
void Select(int row) {
    searchresult_set_selected(kKind, std::max(0, PageFirstIndex() + row));
}

bool ListHasFocus(HWND window) {
    const HWND list = List(window);
    return list != HWND_INVALID && GetFocusChild(window) == list;
}

void logresult_play_selected(HWND window) {
    const int row = SelectedRow(List(window));
    if (row < 0) {
        show_msg_box(window, "commons", "itemselect", MSGBOX_ICON_INFO);
        return;
    }
    Select(row);
    logresult_play_record(MainDisplayIndex, window);
}

void logresult_open_detail(HWND window) {
    // An empty result ends silently here, so the box below appears only when there are rows to
    // choose from.
    if (g_window.count <= 0) return;
    const int row = SelectedRow(List(window));
    if (row < 0) {
        show_msg_box(window, "commons", "itemselect", MSGBOX_ICON_INFO);
        return;
    }
    Select(row);
    // The maintenance frame stays disabled: the log search disabled it for
    // as long as this window runs.
    logdetail_create(window);
}

// A double click and the detail cell both open the detail; only the play cell plays. Unlike the
// key handlers, it shows no box when no row is selected.
int logresult_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_DBLCLK && code != kDetailCellNote && code != kPlayCellNote) return 0;
    if (g_window.count <= 0) return 0;
    const int row = SelectedRow(list);
    if (row < 0) return 0;
    Select(row);
    const HWND owner = GetParent(list);
    if (code == kPlayCellNote)
        logresult_play_record(MainDisplayIndex, owner);
    else
        logdetail_create(owner);
    return 0;
}

void Init(HWND window) {
    logresult_init_state();
    logresult_create_controls(window);
    Refill(window);
    if (const HWND close = GetDlgItem(window, DIALOG_ID_CANCEL); close && close != HWND_INVALID)
        SetFocusChild(close);
}

void InitState() {
    // The page bar's pictures are taken afresh from the resources in use.
    searchresult_load_bitmaps();
    load_list_icons();
    Window& w = g_window;
    w.count = log_source_count();
    // The order is that of the majors 1 to 4, which AddRow relies on when it takes types[major -
    // 1].
    static const char* const kTypeKeys[kMajorTypes] = {"log_alarm_bmp", "log_exception_bmp",
                                                       "log_operation_bmp", "log_information_bmp"};
    for (int i = 0; i < kMajorTypes; ++i)
        layout_bitmap(kSection, kTypeKeys[i], &w.types[i]);
    // The paging state lives outside this window, so the page and selection of an earlier search
    // are overwritten before the first fill.
    searchresult_set_selected(kKind, 0);
    searchresult_set_page(kKind, 1);
    searchresult_set_page_count(kKind, result_page_count(w.count, kRows));
}

void CreateControls(HWND window) {
    const RECT box = ListRect();
    if (box.right > box.left) {
        const HWND list =
            CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, kLogListId, box.left,
                           box.top, box.right - box.left, box.bottom - box.top, window, 0);
        if (list != HWND_INVALID) SetNotificationCallback(list, logresult_list_notify);
        add_list_columns(window, kLogListId, kSection, kColumnTable, kColumns, 0);
        searchresult_create_page_bar(window, box.left, box.top, box.right - box.left,
                                     box.bottom - box.top);
    }
    // The buttons do not depend on the list's layout record, so the window can be closed even when
    // it has no list.
    create_rows(window, kFootTable);
}

// True means the command is dealt with; false lets Proc hand it on to the window tail.
bool OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    if (id == DIALOG_ID_CANCEL) {
        SendMessage(window, WMSG_CLOSE, 0, 0);
        return true;
    }
    if (id == kLogExportId) {
        if (g_window.count != 0) {
            // Must be set before the call, since export_create is given only the window.
            export_kind = kExportKindLogResults;
            export_create(window);
        }
        return true;
    }
    // The page buttons act only on notification code 0, while close and export above act on any
    // code.
    if (HIWORD(wParam) != 0) return false;
    const int page = searchresult_get_page(kKind), pages = searchresult_get_page_count(kKind);
    switch (id) {
        case kPageFirstId:
            searchresult_set_page(kKind, 1);
            break;
        case kPagePrevId:
            // The command is taken without a refill, which would move the selection back to the
            // first row.
            if (page < 2) return true;
            searchresult_set_page(kKind, std::max(1, page - 1));
            break;
        case kPageNextId:
            if (page >= pages) return true;
            searchresult_set_page(kKind, page + 1);
            break;
        case kPageLastId:
            // With no pages at all, page 1 stays the current one.
            searchresult_set_page(kKind, std::max(1, pages));
            break;
        case kPageGoId:
            // Returns past the common Refill, since the refill is passed along as a callback.
            searchresult_goto_page(MainDisplayIndex, kKind, window, wParam, lParam, RefillOf);
            return true;
        default:
            return false;
    }
    Refill(window);
    return true;
}

void Erase(HWND window, HDC dc, const RECT* rc) {
    // One DC, clipped to the erased rectangle, for the band too.
    const HDC own = dc ? dc : GetClientDC(window);
    paint_page_background(window, own, rc);
    const RECT box = ListRect();
    if (box.right > box.left) searchresult_paint_page_band(own, box);
    // Only a DC fetched here is released; one passed in stays with the caller.
    if (!dc) ReleaseDC(own);
}

constexpr window_tail kTail{window_kind::modal_dialog, Erase};

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            Init(window);
            return 1;
        case WMSG_KEY_DOWN:
            // These keys act on the selected row, so without focus on the list they go to the
            // window tail like any other key.
            if (ListHasFocus(window)) {
                if (wParam == SCANCODE_NVR_PLAYBACK) {
                    logresult_play_selected(window);
                    return 0;
                }
                if (wParam == SCANCODE_NVR_SNAPSHOT) {
                    logresult_open_detail(window);
                    return 0;
                }
            }
            break;
        case WMSG_COMMAND:
            if (OnCommand(window, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

constexpr modal_dialog kDialog{.section = kSection, .key = "win_logresult", .proc = Proc};

} // namespace

extern "C" {

void logresult_init_state(void) {
    InitState();
}

void logresult_create_controls(HWND window) {
    CreateControls(window);
}

void logresult_fill_page(HWND list) {
    FillPage(list);
}

int logresult_create(HWND parent) {
    return run_modal_dialog(kDialog, parent, g_window);
}

} // extern "C"
