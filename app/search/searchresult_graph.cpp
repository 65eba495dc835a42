// The record-file result window's thumbnail tab: one page of found files as
// a grid of first frames with a caption and a check box each, a cursor frame
// on the selected cell, and the page bar, preview and transport the list tab
// has too. The pictures load behind on the loader's worker (when a task
// starter runs one; the simulated recorder's starts nothing, so cells stay
// without picture) and reach the page only as ready slots of its block.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/dates.h"
#include "app/common/selection_state.h"
#include "app/core/live_view.h"
#include "app/search/first_frame_loader.h"
#include "app/search/result_bar.h"
#include "app/common/result_paging.h"
#include "app/search/searching_window.h"
#include "app/search/searchresult_window.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "searchresult";
constexpr DWORD kHiddenChild = WSTYLE_CHILD;
constexpr DWORD kCheckStyle = kHiddenChild | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kColsMain = 5, kRowsMain = 4;
constexpr int kColsAux = 4, kRowsAux = 3;
// The grid inside the box: margins, the row of "all" above the cells and
// the caption row under each.
constexpr int kCellGap = 8;
constexpr int kTopRow = 38;
constexpr int kCaptionRow = 24;
constexpr int kCaptionGap = 4;
constexpr int kCaptionHeight = 18;
constexpr int kCheckSize = 20;
constexpr int kAllGap = 2;
constexpr int kCursorGrow = 2;
constexpr int kCaptionSize = 32;

struct Tab {
    HWND page = HWND_INVALID;
    int cols = kColsMain;
    int rows = kRowsMain;
    int n = 0;
    RECT box{};
    std::array<RECT, kThumbsMax> cells{};
    std::array<Bitmap, kThumbsMax> pictures{};
    std::array<bool, kThumbsMax> loaded{};
    // Held here so that closing the window can stop it and free its block.
    std::unique_ptr<first_frame_loader> loader;
};
Tab g_tab;

int ResultCount(int display) {
    return searchresult_count(display);
}

int PageFirst() {
    return searchresult_page_offset(kResultKindFileThumbs, g_tab.n);
}

bool HasResult(int display, int cell) {
    return cell >= 0 && cell < g_tab.n &&
           searchresult_absolute_index(kResultViewThumbs, cell) + 1 <= ResultCount(display);
}

HWND Cell(HWND page, intptr_t base, int i) {
    const HWND w = GetDlgItem(page, base + i);
    return w && w != HWND_INVALID ? w : HWND_INVALID;
}

// Shows or hides a control only when that changes it: every change
// invalidates the page under it.
void ShowIf(HWND control, bool show) {
    if (IsWindow(control) && (IsWindowVisible(control) != FALSE) != show)
        ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

RECT Grown(const RECT& rc) {
    return RECT{rc.left - kCursorGrow, rc.top - kCursorGrow, rc.right + kCursorGrow,
                rc.bottom + kCursorGrow};
}

void ComputeCells(int display) {
    const bool aux = IsAuxOutput(display);
    g_tab.cols = aux ? kColsAux : kColsMain;
    g_tab.rows = aux ? kRowsAux : kRowsMain;
    g_tab.n = g_tab.cols * g_tab.rows;
    g_tab.box = searchresult_box();
    const int w = g_tab.box.right - g_tab.box.left, h = g_tab.box.bottom - g_tab.box.top;
    const int cw = (w - kCellGap * g_tab.cols - kCellGap) / g_tab.cols;
    const int ch = (h - kTopRow) / g_tab.rows - kCaptionRow;
    for (int i = 0; i < g_tab.n; ++i) {
        const int left = g_tab.box.left + kCellGap + (cw + kCellGap) * (i % g_tab.cols);
        const int top = g_tab.box.top + kTopRow + (ch + kCaptionRow) * (i / g_tab.cols);
        g_tab.cells[static_cast<size_t>(i)] = w > 0 ? RECT{left, top, left + cw, top + ch}
                                                    : RECT{kCellGap, kTopRow, kCellGap, kTopRow};
    }
}

void CreateCells(HWND page) {
    const RECT& c0 = g_tab.cells[0];
    if (g_tab.n > 0) {
        ControlResource* all = nullptr;
        if (GetControlResource(kSection, "all_pic", &all) == 1 && all)
            CreateWindowEx(BUTTON_CLASS_NAME, all->caption ? all->caption : "", kCheckStyle, 0,
                           kThumbAllId, c0.left, c0.top - all->h - kAllGap, all->w, all->h, page,
                           0);
    }
    for (int i = 0; i < g_tab.n; ++i) {
        const RECT& rc = g_tab.cells[static_cast<size_t>(i)];
        CreateWindowEx(STATIC_CLASS_NAME, "", kHiddenChild | STATIC_TYPE_CENTER,
                       WEXSTYLE_TRANSPARENT, kThumbCaptionBase + i, rc.left,
                       rc.bottom + kCaptionGap, rc.right - rc.left, kCaptionHeight, page, 0);
        CreateWindowEx(BUTTON_CLASS_NAME, "", kCheckStyle, 0, kThumbCheckBase + i, rc.left, rc.top,
                       kCheckSize, kCheckSize, page, 0);
    }
}

void InitState(int display, HWND page) {
    g_tab.page = page;
    g_tab.pictures = {};
    g_tab.loaded = {};
    result_view_cursor& v = searchresult_cursor(kResultViewThumbs);
    v = result_view_cursor{-1, -1};
    ComputeCells(display);
    searchresult_set_thumbs_per_page(g_tab.n);
    searchresult_set_page(kResultKindFileThumbs, 1);
    searchresult_set_page_count(kResultKindFileThumbs,
                                result_page_count(ResultCount(display), g_tab.n));
    searchresult_set_checks(kResultViewThumbs, 0, nullptr);
    searchresult_set_total_size(kResultViewThumbs, 0);
}

// The cell's caption: the file's channel and the time its record starts.
void CaptionOf(const record_file_entry& e, char* text, size_t size) {
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    char when[kCaptionSize];
    format_date_time(e.start, when, sizeof when);
    const char* time = std::strchr(when, ' ');
    snprintf(text, size, "%c%d %s", e.channel <= analog ? 'A' : 'D',
             e.channel <= analog ? e.channel : e.channel - analog, time ? time + 1 : when);
}

void SyncChecks(int display, HWND page) {
    std::vector<int32_t> checks(kResultMax);
    searchresult_get_checks(kResultViewThumbs, checks.data());
    const int first = PageFirst();
    bool allChecked = true;
    for (int i = 0; i < g_tab.n && first + i < kResultMax && first + i < ResultCount(display);
         ++i) {
        const bool on = checks[static_cast<size_t>(first + i)] != 0;
        SendMessage(Cell(page, kThumbCheckBase, i), BUTTON_SET_CHECK, on ? 1 : 0, 0);
        allChecked = allChecked && on;
    }
    SendDlgItemMessage(page, kThumbAllId, BUTTON_SET_CHECK, allChecked ? 1 : 0, 0);
}

// Forgets the pictures of the page before the loader frees or reuses them.
void DropPictures(HWND page) {
    for (int i = 0; i < g_tab.n; ++i) {
        if (g_tab.loaded[static_cast<size_t>(i)] && IsWindowVisible(page))
            InvalidateRect(page, &g_tab.cells[static_cast<size_t>(i)], TRUE);
        g_tab.loaded[static_cast<size_t>(i)] = false;
        g_tab.pictures[static_cast<size_t>(i)] = Bitmap{};
    }
}

void StartLoader(int display) {
    const int first = PageFirst();
    const int count = std::clamp(ResultCount(display) - first, 0, std::min(g_tab.n, kThumbsMax));
    if (!g_tab.loader) g_tab.loader = std::make_unique<first_frame_loader>();
    g_tab.loader->start(g_tab.page, first, count);
}

// The pictures the worker made ready since the page last took them: shown
// in their cells, unless they belong to an earlier load.
void OnPicturesReady(HWND page, int generation) {
    if (!g_tab.loader) return;
    const uint32_t slots = g_tab.loader->take_ready(generation);
    for (int slot = 0; slot < std::min(g_tab.n, kThumbsMax); ++slot) {
        if (!(slots & (1u << slot))) continue;
        const uint32_t* pixels = g_tab.loader->picture(slot);
        if (!pixels) continue;
        Bitmap& b = g_tab.pictures[static_cast<size_t>(slot)];
        // The block stays untouched once a slot is ready: drawing only reads it.
        auto* bits = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(pixels));
        g_tab.loaded[static_cast<size_t>(slot)] =
            InitBitmap(HDC_SCREEN, kThumbWidth, kThumbHeight, kThumbWidth * 4, bits, &b) != 0;
        // The picture covers its whole cell: nothing to erase under it. A
        // page not shown paints all of itself when it shows.
        if (IsWindowVisible(page))
            InvalidateRect(page, &g_tab.cells[static_cast<size_t>(slot)], FALSE);
    }
}

void PageCommand(int display, HWND page, intptr_t id, WPARAM wParam, LPARAM lParam) {
    const int kind = kResultKindFileThumbs;
    const int current = searchresult_get_page(kind);
    const int pages = searchresult_get_page_count(kind);
    switch (id) {
        case kPageFirstId:
            searchresult_set_page(kind, 1);
            break;
        case kPagePrevId:
            if (current > 1) searchresult_set_page(kind, current - 1);
            break;
        case kPageNextId:
            if (current < pages) searchresult_set_page(kind, current + 1);
            break;
        case kPageLastId:
            searchresult_set_page(kind, std::max(1, pages));
            break;
        case kPageGoId:
            if (searchresult_goto_page(display, kind, page, wParam, lParam, nullptr) != 0) return;
            break;
        default:
            return;
    }
    searchresult_cursor(kResultViewThumbs).cursor = 0;
    searchresult_graph_hide_checks(page);
    searchresult_graph_load_page(display);
}

void OnCheck(HWND page, int cell) {
    if (SendMessage(Cell(page, kThumbCheckBase, cell), BUTTON_GET_CHECK, 0, 0) == 0)
        SendDlgItemMessage(page, kThumbAllId, BUTTON_SET_CHECK, 0, 0);
}

void OnCheckAll(HWND page) {
    const LRESULT on = SendDlgItemMessage(page, kThumbAllId, BUTTON_GET_CHECK, 0, 0) ? 1 : 0;
    for (int i = 0; i < g_tab.n; ++i)
        if (const HWND box = Cell(page, kThumbCheckBase, i); IsWindowVisible(box))
            SendMessage(box, BUTTON_SET_CHECK, static_cast<WPARAM>(on), 0);
}

bool OnCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    if (searchresult_on_common_command(display, page, kResultViewThumbs, wParam)) return true;
    if (id >= kThumbCheckBase && id < kThumbCheckBase + g_tab.n) {
        OnCheck(page, static_cast<int>(id - kThumbCheckBase));
        return true;
    }
    if (id == kThumbAllId && HIWORD(wParam) == 0) {
        OnCheckAll(page);
        return true;
    }
    if (id >= kPageFirstId && id <= kPageGoId && HIWORD(wParam) == 0) {
        PageCommand(display, page, id, wParam, lParam);
        return true;
    }
    return false;
}

int HitTest(int display, LPARAM lParam) {
    const int x = static_cast<int16_t>(LOWORD(lParam));
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const RECT& b = g_tab.box;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return -1;
    for (int i = 0; i < g_tab.n; ++i) {
        const RECT& rc = g_tab.cells[static_cast<size_t>(i)];
        if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)
            return HasResult(display, i) ? i : -1;
    }
    return -1;
}

// Arrows step the cursor between the cells whose check box shows: from a
// focused box to its neighbour, or into the grid from the control before or
// after it.
void OnArrow(int display, HWND page, int key) {
    const bool back = key == SCANCODE_CURSORBLOCKUP || key == SCANCODE_CURSORBLOCKLEFT;
    const bool forward = key == SCANCODE_CURSORBLOCKRIGHT || key == SCANCODE_CURSORBLOCKDOWN;
    if (!back && !forward) return;
    int k = 0;
    while (k < g_tab.n && IsWindowVisible(Cell(page, kThumbCheckBase, k)))
        ++k;
    const HWND focus = GetFocusChild(page);
    int target = -1;
    const intptr_t id = focus && focus != HWND_INVALID ? GetDlgCtrlID(focus) : -1;
    if (id >= kThumbCheckBase && id < kThumbCheckBase + k) {
        const int i = static_cast<int>(id - kThumbCheckBase);
        target = back ? i - 1 : i + 1;
    } else if (k > 0) {
        const HWND next = GetNextDlgGroupItem(page, focus, back ? TRUE : FALSE);
        if (back && next == Cell(page, kThumbCheckBase, k - 1)) target = k - 1;
        if (!back && next == Cell(page, kThumbCheckBase, 0)) target = 0;
    }
    if (target < 0 || target >= k || !HasResult(display, target)) return;
    searchresult_select_item(page, display, kResultViewThumbs, target);
}

void Paint(int display, HWND page) {
    // Pictures arrive one by one: each paint scales only the cells it shows.
    RECT update{};
    if (!GetUpdateRect(page, &update)) GetClientRect(page, &update);
    const HDC dc = BeginPaint(page);
    for (int i = 0; i < g_tab.n; ++i) {
        const RECT& rc = g_tab.cells[static_cast<size_t>(i)];
        if (!g_tab.loaded[static_cast<size_t>(i)] || !DoesIntersect(&rc, &update)) continue;
        FillBoxWithBitmapEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                            &g_tab.pictures[static_cast<size_t>(i)], 0);
    }
    const result_view_cursor& v = searchresult_cursor(kResultViewThumbs);
    if (HasResult(display, v.cursor)) {
        const RECT rc = Grown(g_tab.cells[static_cast<size_t>(v.cursor)]);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[14]);
        Rectangle2(dc, rc.left, rc.top, rc.right, rc.bottom);
    }
    searchresult_paint_preview(dc);
    EndPaint(page, dc);
}

void InitPage(int display, HWND page) {
    InitState(display, page);
    searchresult_create_foot(page);
    const RECT& b = g_tab.box;
    if (b.right > b.left)
        searchresult_create_page_bar(page, b.left, b.top, b.right - b.left, b.bottom - b.top);
    searchresult_create_transport(page);
    CreateCells(page);
    searchresult_show_total_size(page, kResultViewThumbs);
    searchresult_graph_load_page(display);
}

} // namespace

HWND searchresult_graph_page() {
    return g_tab.page;
}

int searchresult_graph_loaded_cells() {
    return static_cast<int>(std::count(g_tab.loaded.begin(), g_tab.loaded.end(), true));
}

extern "C" {

LRESULT searchresult_graph_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            InitPage(display, page);
            break;
        case kMsgPageMayLeave:
            return 1;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_LBUTTON_DOWN:
            if (const int cell = HitTest(display, lParam); cell >= 0)
                searchresult_select_item(page, display, kResultViewThumbs, cell);
            break;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ESCAPE) {
                close_host_window(page);
                return 0;
            }
            OnArrow(display, page, static_cast<int>(wParam));
            break;
        case kMsgThumbLoaded:
            if (page == g_tab.page) OnPicturesReady(page, static_cast<int>(lParam));
            return 0;
        case WMSG_ERASE_BACKGROUND:
            searchresult_erase_page(page, reinterpret_cast<HDC>(wParam),
                                    reinterpret_cast<const RECT*>(lParam), &g_tab.box);
            return 0;
        case WMSG_PAINT:
            Paint(display, page);
            return 0;
        case WMSG_COMMAND:
            if (OnCommand(display, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    return DefaultPageProc(page, message, wParam, lParam);
}

void searchresult_graph_load_page(int display) {
    const HWND page = g_tab.page;
    if (!IsWindow(page)) return;
    searchresult_update_play_buttons(display, page);
    // Previous and next follow the cursor; without results they stay dimmed.
    searchresult_update_prev_next(display, page, kResultViewThumbs,
                                  std::max(0, searchresult_cursor(kResultViewThumbs).cursor));
    searchresult_page_text(page, kResultKindFileThumbs, ResultCount(display));
    searchresult_update_page_buttons(page, kResultKindFileThumbs);
    SyncChecks(display, page);
    DropPictures(page);
    const int first = PageFirst();
    std::vector<record_file_entry> entries(static_cast<size_t>(g_tab.n));
    const int rows = std::clamp(ResultCount(display) - first, 0, g_tab.n);
    const int got = rows ? record_file_entries(first, rows, entries.data()) : 0;
    bool any = false;
    for (int i = 0; i < g_tab.n; ++i) {
        const bool has = HasResult(display, i);
        any = any || has;
        char caption[kCaptionSize] = "";
        if (has && i < got) CaptionOf(entries[static_cast<size_t>(i)], caption, sizeof caption);
        const HWND text = Cell(page, kThumbCaptionBase, i);
        SendMessage(text, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(caption));
        ShowIf(text, has);
        ShowIf(Cell(page, kThumbCheckBase, i), has);
    }
    ShowIf(GetDlgItem(page, kThumbAllId), any);
    if (IsWindowVisible(page)) InvalidateRect(page, &g_tab.box, TRUE);
    StartLoader(display);
    result_view_cursor& v = searchresult_cursor(kResultViewThumbs);
    const int cursor = std::max(0, v.cursor);
    v.previous = -1;
    searchresult_select_item(page, display, kResultViewThumbs, cursor);
}

void searchresult_graph_invalidate_cursor(int display, HWND page, int previous, int cursor) {
    if (previous == cursor || !HasResult(display, cursor)) return;
    for (const int i : {previous, cursor}) {
        if (i < 0 || i >= g_tab.n) continue;
        const RECT rc = Grown(g_tab.cells[static_cast<size_t>(i)]);
        InvalidateRect(page, &rc, TRUE);
    }
}

void searchresult_graph_hide_checks(HWND page) {
    ShowWindow(GetDlgItem(page, kThumbAllId), SW_HIDE);
    for (int i = 0; i < g_tab.n; ++i)
        ShowWindow(Cell(page, kThumbCheckBase, i), SW_HIDE);
}

void searchresult_graph_close(void) {
    // Stopping joins the worker; only then is its block freed.
    g_tab.loader.reset();
    g_tab.pictures = {};
    g_tab.loaded = {};
    g_tab.page = HWND_INVALID;
}
}
