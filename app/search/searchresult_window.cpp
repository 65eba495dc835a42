// The record-file result window and its list tab. The found files come from
// the record-file source (app/search/searching_window.h); the simulated
// recorder finds none, so there the list stays empty on page 1 of 1.
#include "app/search/searchresult_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/dates.h"
#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/selection_state.h"
#include "app/core/dialog_background.h"
#include "app/core/live_view.h"
#include "app/search/export_dialog.h"
#include "app/search/foot_buttons.h"
#include "app/search/result_paging.h"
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
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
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

const list_column_desc kListColumns[kColumns] = {
    {"listv_chan", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"listv_time", 0, nullptr},
    {"listv_size", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, nullptr},
    {"listv_play", 0, nullptr},
    {"listv_lock", 0, nullptr},
};

// The list view's cursor and the item last selected (-2: select item 0 at
// the next tab switch).
struct ViewCursor {
    int cursor = 0;
    int previous = 0;
};

struct Window {
    HWND handle = HWND_INVALID;
    HWND listPage = HWND_INVALID;
    ViewCursor list;
    std::vector<char> cells; // one page of row texts, reused
};
Window g_window;

const ControlResource* Layout(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kSection, key, &r) == 1 ? r : nullptr;
}

const char* CaptionOf(const ControlResource* r) {
    return r && r->caption ? r->caption : "";
}

void Button(HWND page, const char* key, intptr_t id, int y) {
    if (const ControlResource* r = Layout(key))
        CreateWindowEx(BUTTON_CLASS_NAME, CaptionOf(r), kButtonStyle, kScaleXW, id, r->x,
                       y < 0 ? r->y : y, r->w, r->h, page, 0);
}

void Enable(HWND page, intptr_t id, bool enable) {
    const HWND control = GetDlgItem(page, id);
    if (control && control != HWND_INVALID)
        SendMessage(control, WMSG_ENABLE, enable ? TRUE : FALSE, 0);
}

int ResultCount(int display) {
    return std::clamp(search_state_of(display).file_count, 0, kResultMax);
}

int PageFirst() {
    return searchresult_page_offset(kResultKindFileList, kListPageRows);
}

// The page bar in the band below the list: the text, first, previous,
// next and last, the page-number box and go, right-aligned.
void CreatePageBar(HWND page, const RECT& box) {
    const int y = box.bottom + 4;
    struct Part {
        const char* key;
        intptr_t id;
    } constexpr kButtons[] = {{"page_fst", kPageFirstId},
                              {"page_prev", kPagePrevId},
                              {"page_next", kPageNextId},
                              {"page_lst", kPageLastId}};
    int x = box.right;
    const ControlResource* go = Layout("page_go");
    const ControlResource* number = Layout("page_box");
    const int buttonsWidth = [&] {
        int w = 0;
        for (const Part& p : kButtons)
            if (const ControlResource* r = Layout(p.key)) w += r->w;
        return w;
    }();
    x -= (go ? go->w + 8 : 0) + (number ? number->w + 6 : 0) + buttonsWidth;
    if (const ControlResource* r = Layout("result"))
        CreateWindowEx(STATIC_CLASS_NAME, CaptionOf(r), kVisibleChild, 0, kPageTextId, box.left + 6,
                       y + 2, x - box.left - 12, r->h, page, 0);
    for (const Part& p : kButtons) {
        const ControlResource* r = Layout(p.key);
        if (!r) continue;
        CreateWindowEx(BUTTON_CLASS_NAME, CaptionOf(r), kVisibleChild, 0, p.id, x, y, r->w, r->h,
                       page, 0);
        x += r->w;
    }
    if (number) {
        const HWND edit = CreateWindowEx(EDIT_CLASS_NAME, "", kVisibleChild | EDIT_STYLE_DIGITS, 0,
                                         kPageBoxId, x + 6, y + 2, number->w, number->h, page, 0);
        SendMessage(edit, EDIT_LIMIT_TEXT, kPageBoxChars, 0);
        x += 6 + number->w;
    }
    if (go)
        CreateWindowEx(BUTTON_CLASS_NAME, CaptionOf(go), kVisibleChild, 0, kPageGoId, x + 8, y,
                       go->w, go->h, page, 0);
}

void ListNotify(HWND list, intptr_t, int code, uintptr_t);

void CreateListControls(HWND page) {
    const int bottom = foot_button_y(page, CurrentDisplayIndex);
    Button(page, "cancel", kResultCancelId, bottom);
    const ControlResource* r = Layout("graph_box");
    RECT box{0, 0, 0, 0};
    if (r) {
        box = RECT{r->x, r->y, r->x + r->w, r->y + r->h};
        const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0,
                                         kResultListId, r->x, r->y, r->w, r->h, page, 0);
        SetNotificationCallback(list, ListNotify);
        add_list_columns(page, kResultListId, kSection, kListColumns, kColumns, 0);
        CreatePageBar(page, box);
    }
    Button(page, "prev", kResultPrevId, -1);
    Button(page, "next", kResultNextId, -1);
    if (search_kind_of(MainDisplayIndex) == kSearchKindRecordFiles) {
        if (const ControlResource* t = Layout("totalsize"))
            CreateWindowEx(STATIC_CLASS_NAME, "", kVisibleChild, kScaleXW, kResultTotalSizeId, t->x,
                           bottom, t->w, t->h, page, 0);
        Button(page, "export_all", kResultExportAllId, bottom);
        Button(page, "export", kResultExportId, bottom);
    }
    const HWND cancel = GetDlgItem(page, kResultCancelId);
    if (cancel && cancel != HWND_INVALID) SetFocusChild(cancel);
}

std::string ChannelName(int channel) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    char text[16];
    if (channel <= analog)
        snprintf(text, sizeof text, "A%d", channel);
    else
        snprintf(text, sizeof text, "D%d", channel - analog);
    return text;
}

void FillRow(char* cells, const record_file_entry& e) {
    auto cell = [cells](int column) { return cells + kListCellTextSize * column; };
    snprintf(cell(0), kListCellTextSize, "%s", ChannelName(e.channel).c_str());
    char from[kSizeTextSize], to[kSizeTextSize];
    format_date_time(e.start, from, sizeof from);
    format_date_time(e.end, to, sizeof to);
    // The end's date is the start's: only its time is shown.
    const char* toTime = strchr(to, ' ');
    snprintf(cell(1), kListCellTextSize, "%s-%s", from, toTime ? toTime + 1 : to);
    cell(2)[0] = '\0';
    format_size(cell(2), kListCellTextSize, e.size, "B");
    cell(3)[0] = '\0';
    const char* locked = e.locked ? find_caption("typecfg", "file_status_lock") : nullptr;
    snprintf(cell(4), kListCellTextSize, "%s", locked ? locked : "");
}

void SelectRow(HWND page, int row) {
    SendDlgItemMessage(page, kResultListId, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(row), 0);
}

void Reload(int display, HWND page, WPARAM, LPARAM) {
    g_window.list = ViewCursor{};
    searchresult_list_refill(display, page);
    SelectRow(page, 0);
}

void InitListPage(HWND page) {
    const int display = MainDisplayIndex;
    g_window.listPage = page;
    g_window.list = ViewCursor{};
    searchresult_set_page(kResultKindFileList, 1);
    searchresult_set_page_count(kResultKindFileList,
                                result_page_count(ResultCount(display), kListPageRows));
    searchresult_set_checks(kResultViewList, 0, nullptr);
    searchresult_set_total_size(kResultViewList, 0);
    CreateListControls(page);
    searchresult_show_total_size(page, kResultViewList);
    searchresult_list_refill(display, page);
    SelectRow(page, 0);
}

bool OnPageCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    if (HIWORD(wParam) != 0) return false;
    const int kind = kResultKindFileList;
    const int current = searchresult_get_page(kind), pages = searchresult_get_page_count(kind);
    switch (id) {
        case kPageFirstId:
            searchresult_set_page(kind, 1);
            Reload(display, page, wParam, lParam);
            return true;
        case kPagePrevId:
            if (current >= 2) {
                searchresult_set_page(kind, current - 1);
                Reload(display, page, wParam, lParam);
            }
            return true;
        case kPageNextId:
            if (current < pages) {
                searchresult_set_page(kind, current + 1);
                Reload(display, page, wParam, lParam);
            }
            return true;
        case kPageLastId:
            searchresult_set_page(kind, std::max(1, pages));
            Reload(display, page, wParam, lParam);
            return true;
        case kPageGoId:
            searchresult_goto_page(display, kind, page, wParam, lParam, Reload);
            return true;
        case kResultPrevId:
            searchresult_on_prev(display, page, kResultViewList);
            return true;
        case kResultNextId:
            searchresult_on_next(display, page, kResultViewList);
            return true;
        case kResultExportAllId:
            if (search_kind_of(display) == kSearchKindRecordFiles) {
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
            close_host_window(page);
            return true;
        default:
            return false;
    }
}

void ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_SEL_CHANGED) return;
    // Rows carry their file's absolute index.
    int value = -1;
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value))) return;
    const int item = value - PageFirst();
    if (item < 0 || item >= kListPageRows || item == g_window.list.previous) return;
    searchresult_select_item(GetParent(list), MainDisplayIndex, kResultViewList, item);
}

void Close(HWND window) {
    set_idle_close_allowed(MainDisplayIndex, 1);
    g_window.handle = HWND_INVALID;
    g_window.listPage = HWND_INVALID;
    EndDialog(window, 0);
}

void BuildTabs(HWND window) {
    if (!Layout("tab_searchresult")) return;
    RECT client{};
    GetClientRect(window, &client);
    const HWND sheet = CreateWindowEx(PROPSHEET_CLASS_NAME, "", kSheetStyle, 0, kPageSheetId, 0, 0,
                                      client.right, client.bottom, window, 0);
    if (sheet == HWND_INVALID) return;
    if (const ControlResource* r = Layout("tab_searchresult_list")) {
        DialogTemplate t{};
        t.caption = CaptionOf(r);
        t.dwAddData = static_cast<uintptr_t>(window);
        SendMessage(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
                    reinterpret_cast<LPARAM>(searchresult_list_proc));
    }
    SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, 0, 0);
}

} // namespace

HWND searchresult_window() {
    return g_window.handle;
}

HWND searchresult_list_page() {
    return g_window.listPage;
}

int searchresult_count(int display) {
    return ResultCount(display);
}

extern "C" {

int searchresult_create(HWND owner) {
    const ControlResource* r = Layout("win_searchresult");
    DialogTemplate t{};
    t.dwStyle = kDialogStyle;
    t.dwExStyle = kDialogExStyle;
    if (r) {
        t.caption = CaptionOf(r);
        t.x = r->x;
        t.y = r->y;
        t.w = r->w;
        t.h = r->h;
    } else {
        t.caption = "";
    }
    DialogBoxIndirectParam(&t, owner, searchresult_proc, 0);
    return 0;
}

LRESULT searchresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            g_window.handle = window;
            searchresult_set_current_kind(kResultKindFileList);
            BuildTabs(window);
            break;
        case WMSG_CLOSE:
            Close(window);
            return 0;
        case WMSG_DESTROY:
            if (g_window.handle == window) g_window = Window{};
            DestroyAllControls(window);
            return 0;
        case WMSG_ERASE_BACKGROUND:
            paint_page_background(window, reinterpret_cast<HDC>(wParam),
                                  reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return DialogDefaultProc(window, message, wParam, lParam);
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
        case WMSG_ERASE_BACKGROUND:
            paint_page_background(page, reinterpret_cast<HDC>(wParam),
                                  reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_COMMAND:
            if (OnPageCommand(MainDisplayIndex, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void searchresult_select_item(HWND page, int display, int view, int item) {
    if (view != kResultViewList) return;
    const int index = searchresult_absolute_index(view, item);
    if (index + 1 > ResultCount(display)) return;
    g_window.list.cursor = item;
    if (item == g_window.list.previous && item != 0) return;
    searchresult_set_selected(kResultKindFileList, index);
    searchresult_update_prev_next(display, page, view, item);
    SelectRow(page, item);
    g_window.list.previous = item;
}

void searchresult_update_prev_next(int display, HWND page, int view, int item) {
    const int count = ResultCount(display);
    if (count <= 1) {
        Enable(page, kResultPrevId, false);
        Enable(page, kResultNextId, false);
        return;
    }
    const int index = searchresult_absolute_index(view, item);
    Enable(page, kResultPrevId, index > 0);
    Enable(page, kResultNextId, index < count - 1);
}

void searchresult_on_prev(int display, HWND page, int view) {
    if (view != kResultViewList) return;
    const int c = g_window.list.previous;
    if (c > 0) {
        searchresult_select_item(page, display, view, c - 1);
    } else if (searchresult_get_page(kResultKindFileList) > 1) {
        searchresult_set_page(kResultKindFileList, searchresult_get_page(kResultKindFileList) - 1);
        searchresult_list_refill(display, page);
        g_window.list.previous = -1;
        searchresult_select_item(page, display, view, kListPageRows - 1);
    }
    searchresult_update_prev_next(display, page, view, g_window.list.cursor);
}

void searchresult_on_next(int display, HWND page, int view) {
    if (view != kResultViewList) return;
    const int c = g_window.list.previous;
    const int count = ResultCount(display);
    if (c < kListPageRows - 1) {
        if (searchresult_absolute_index(view, c) + 1 < count)
            searchresult_select_item(page, display, view, c + 1);
    } else if (searchresult_get_page(kResultKindFileList) <
               searchresult_get_page_count(kResultKindFileList)) {
        searchresult_set_page(kResultKindFileList, searchresult_get_page(kResultKindFileList) + 1);
        searchresult_list_refill(display, page);
        g_window.list.previous = -1;
        searchresult_select_item(page, display, view, 0);
    }
    searchresult_update_prev_next(display, page, view, g_window.list.cursor);
}

void searchresult_list_refill(int display, HWND page) {
    const HWND list = GetDlgItem(page, kResultListId);
    searchresult_update_prev_next(display, page, kResultViewList, g_window.list.previous);
    if (list && list != HWND_INVALID) {
        SendMessage(list, LISTVIEW_FREEZE, 0, 0);
        SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
        const int first = PageFirst();
        const int rows = std::clamp(ResultCount(display) - first, 0, kListPageRows);
        std::vector<record_file_entry> entries(static_cast<size_t>(rows));
        const int got = rows ? record_file_entries(first, rows, entries.data()) : 0;
        g_window.cells.assign(static_cast<size_t>(kColumns * kListCellTextSize), '\0');
        for (int i = 0; i < std::min(got, rows); ++i) {
            FillRow(g_window.cells.data(), entries[static_cast<size_t>(i)]);
            add_list_rows(list, first + i, kColumns, g_window.cells.data());
        }
        SendMessage(list, LISTVIEW_THAW, 0, 0);
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, 1, 0);
    }
    searchresult_set_selected(kResultKindFileList,
                              std::max(0, searchresult_get_page(kResultKindFileList) * 100 - 100));
    searchresult_page_text(page, searchresult_result_kind(0), ResultCount(display));
    searchresult_update_page_buttons(page, kResultKindFileList);
}

void searchresult_show_total_size(HWND page, int view) {
    const char* format = find_caption(kSection, "totalsize");
    if (!format) return;
    char size[kSizeTextSize] = "0B";
    format_size(size, sizeof size, searchresult_get_total_size(view), "B");
    char text[kTextSize];
    FormatChecked(text, sizeof text, format, "s", size);
    const HWND control = GetDlgItem(page, kResultTotalSizeId);
    if (control && control != HWND_INVALID)
        SendMessage(control, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

} // extern "C"
