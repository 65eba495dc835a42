// The picture result window's graph tab: one page of results as a grid of
// thumbnail cells, each a picture control with a caption and a check box,
// under an "all" box. A worker fetches the page's thumbnails; the window's
// thread puts them into the cells when the worker reports.
#include <pthread.h>

#include <algorithm>
#include <cstdio>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/layout.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/search/face_results.h"
#include "app/search/filemanage.h"
#include "app/search/picresult_window.h"
#include "app/search/result_controls.h"
#include "app/search/search_tasks.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Shows one page of picture results as a grid of thumbnails, with selection, check boxes and page
// turning. The window's thread owns the controls and the selection; a worker thread only fetches
// pixels into the shared task and posts a message when done. Opening the tab lays out the grid,
// creates the controls and starts a fill, in that order, since the controls need the cell
// rectangles and the fill needs the cell count. Every fill gets a new generation number, so a late
// report from an earlier one is recognised and dropped. The worker is joined before its pixels are
// used or its task is set up again.
constexpr const char* kFaceSection = "faceresult";
// The grid: 5 x 4 on a main output, 4 x 3 on the others.
constexpr int kColsMain = 5, kRowsMain = 4;
constexpr int kColsAux = 4, kRowsAux = 3;
constexpr DWORD kPictureStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_OWN_MOUSE | STATIC_TYPE_BITMAP;
constexpr int kCaptionSize = 256;
// Applied on all four sides, both when the old frame is painted over and when a cell is
// invalidated.
constexpr int kFrameGrow = 2;
// The palette entry of the selected cell's frame (yellow).
constexpr int kCursorPen = 14;

constexpr thumb_grid_style kStyle{.section = "picresult",
                                  .caption_height = 12,
                                  .caption_ex_style = WEXSTYLE_TRANSPARENT | WEXSTYLE_ALT_FONT,
                                  .cursor_pen = kCursorPen,
                                  .cursor_inset = 0,
                                  .arrows_enter = true};

picresult_state& S() {
    return picresult_shared();
}

thumb_grid& Grid() {
    return picresult_shared().grid;
}

bool MainClass(int display) {
    return display == 2 || display == 3 || display == 4;
}

bool Exists(int display, int cell) {
    return picresult_item_exists(display, 0, cell) != 0;
}

void Select(int display, HWND page, int cell) {
    picresult_select_item(display, page, 0, cell);
}

// Called by the grid code on a page turn: the selection goes back to the first cell, the old
// checks are hidden, and a new fill replaces the running one.
void Turn(int display, HWND page) {
    S().sel[0] = 0;
    picresult_hide_checks(page);
    picresult_start_fill(display, page);
}

// Filled by position, so the order must match the members of thumb_grid_hooks; the third hook is
// left null.
constexpr thumb_grid_hooks kHooks{Exists, Select, nullptr, Turn};

constexpr window_tail kGraphTail{
    .kind = window_kind::page, .background = picresult_erase_graph, .may_leave = true};

// The face result box scaled for the current display, and its cells for a
// cols x rows grid: width (w - 8 cols - 8) / cols, height (h - 38) / rows - 24.
struct face_cells {
    RECT box;
    int cw;
    int ch;
};

// Scales the box first and divides afterwards, and integer division drops the remainder. A scaled
// box of 808 x 438 in a 5 x 4 grid gives (808 - 48) / 5 = 152 wide and (438 - 38) / 4 - 24 = 76
// high. Without a layout record everything is zero.
face_cells FaceCells(int cols, int rows) {
    const ControlResource* r = layout_record(kFaceSection, "face_box");
    if (!r) return face_cells{};
    int x = r->x, y = r->y, w = r->w, h = r->h;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    ScaleDesignY(&y, &h, CurrentDisplayIndex);
    return face_cells{RECT{x, y, x + w, y + h}, (w - (kThumbCellGap * cols + kThumbCellGap)) / cols,
                      (h - kThumbTopRow) / rows - kThumbCaptionRow};
}

// Sets the grid and the page state back to a fresh first page. It must run before the controls are
// created, which read the rectangles, and before the fill, which reads the cell count.
void picresult_layout_graph(int display, HWND page) {
    picresult_state& s = S();
    thumb_grid& g = Grid();
    g.cols = MainClass(display) ? kColsMain : kColsAux;
    g.rows = MainClass(display) ? kRowsMain : kRowsAux;
    g.n = g.cols * g.rows;
    g.cells = {};
    // -1 means no cell: nothing is selected and there is no old frame to paint over.
    s.sel[0] = s.prev[0] = -1;
    searchresult_set_page(kPicGraphResultKind, 1);
    // Needs the cell count worked out above, because that is the number of results on a page.
    searchresult_set_page_count(kPicGraphResultKind,
                                result_page_count(picresult_count(display), g.n));
    searchresult_set_checks(0, 0, nullptr);
    searchresult_set_total_size(0, 0);
    const face_cells f = FaceCells(g.cols, g.rows);
    g.box = s.box;
    for (int i = 0; i < g.n; ++i) {
        // Cells run left to right, then down: in five columns cell 7 has 7 % 5 = 2 and 7 / 5 = 1,
        // the third column of the second row.
        const int left = f.box.left + kThumbCellGap + (i % g.cols) * (f.cw + kThumbCellGap);
        const int top = f.box.top + kThumbTopRow + (i / g.cols) * (f.ch + kThumbCaptionRow);
        g.cells[static_cast<size_t>(i)] = RECT{left, top, left + f.cw, top + f.ch};
    }
    // Remembered so that a worker's report can be matched with the page now showing.
    s.graph = page;
    s.result_page = page;
    if (!g_dev_ability || (g_dev_ability->features3 & kFeatureOwnVideoArea) == 0)
        reset_video_area();
    area_playback().set_play_state(display, kPlayStateStopped);
}

void picresult_create_graph_controls(int display, HWND page) {
    picresult_create_cancel(page);
    const thumb_grid& g = Grid();
    for (int i = 0; i < g.n; ++i) {
        const RECT& rc = g.cells[static_cast<size_t>(i)];
        // The identifier is the base plus the cell number, which is how Cell finds the control
        // again.
        CreateWindowEx(STATIC_CLASS_NAME, "", kPictureStyle, 0, kPicResultPictureBase + i, rc.left,
                       rc.top, rc.right - rc.left, rc.bottom - rc.top, page, 0);
    }
    thumb_grid_create(g, kStyle, page);
    picresult_create_shared_controls(display, page);
    // Until a worker fills the page (never, when none starts) its bar
    // follows the result count as the list's does.
    searchresult_update_page_buttons(page, kPicGraphResultKind);
    if (const HWND cancel = result_control(page, kResultCancelId)) SetFocusChild(cancel);
}

RECT Grown(const RECT& rc) {
    return RECT{rc.left - kFrameGrow, rc.top - kFrameGrow, rc.right + kFrameGrow,
                rc.bottom + kFrameGrow};
}

void picresult_paint_graph(int display, HWND page) {
    const HDC dc = BeginPaint(page);
    const picresult_state& s = S();
    const thumb_grid& g = Grid();
    picresult_paint_big(dc);
    // With no item under the selection neither frame is drawn, but the large picture above has
    // been painted already.
    if (picresult_item_exists(display, 0, s.sel[0])) {
        if (s.prev[0] >= 0 && s.prev[0] < g.n) {
            const RECT rc = Grown(g.cells[static_cast<size_t>(s.prev[0])]);
            // Draws the old frame again in the background colour, which removes it before the new
            // one is painted.
            SetDCAttr(dc, DC_ATTR_PEN_COLOR, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
            Rectangle2(dc, rc.left, rc.top, rc.right, rc.bottom);
        }
        if (s.sel[0] >= 0) thumb_grid_paint_cursor(g, kStyle, dc, s.sel[0]);
    }
    EndPaint(page, dc);
}

// The requested thumbnail size: the cells of a 5 x 4 grid (4 x 3 on an
// auxiliary output) rounded up to multiples of 16; 96 x 96 on an auxiliary
// output.
SIZE ThumbnailSize(int display) {
    const bool aux = IsAuxOutput(display) != 0;
    // A size of zero tells the worker that it cannot decode, and it then marks each cell as
    // failed.
    if (!layout_record(kFaceSection, "face_box")) return SIZE{0, 0};
    const face_cells f = FaceCells(aux ? kColsAux : kColsMain, aux ? kRowsAux : kRowsMain);
    const decode_size d = thumbnail_decode_size(f.cw, f.ch, aux);
    return SIZE{d.w, d.h};
}

HWND Cell(HWND page, intptr_t base, int i) {
    return result_control(page, base + i);
}

void ShowCell(HWND page, intptr_t base, int i, bool show) {
    if (const HWND w = Cell(page, base, i)) ShowWindow(w, show ? SW_SHOW : SW_HIDE);
}

// What the worker found for the page, put into the cells on the window's
// thread.
void picresult_fill_thumbnails(int display, HWND page) {
    // Runs after the worker has been joined, so the task's results no longer change while they are
    // read.
    picresult_state& s = S();
    const thumb_grid& g = Grid();
    const picresult_task& task = s.task;
    picresult_update_prev_next(display, page, 0, s.prev[0]);
    searchresult_page_text(page, kPicGraphResultKind, picresult_count(display));
    searchresult_update_page_buttons(page, kPicGraphResultKind);
    thumb_grid_sync_checks(g, kHooks, display, page, 0, picresult_item_index(0, 0));
    if (s.prev[0] != -1) picresult_invalidate_cells(display, page, s.prev[0], -1);
    const int cw = g.n > 0 ? g.cells[0].right - g.cells[0].left : 0;
    int filled = 0;
    for (int i = 0; i < g.n; ++i) {
        // On a short last page the cells behind the last result are hidden, all three controls of
        // each.
        if (!Exists(display, i)) {
            for (intptr_t base : {kPicResultPictureBase, kThumbCaptionBase, kThumbCheckBase})
                ShowCell(page, base, i, false);
            continue;
        }
        s.current_slot = i;
        const auto k = static_cast<size_t>(i);
        picture_decode_slot& slot = picture_slot(i);
        // The order counts: the cell must be within the task and its fetch must have succeeded
        // before its pixels are touched. The pixel buffers are kept between pages, so a failed
        // cell could otherwise show an older picture.
        const bool got = i < task.cells && task.fetched[k] == 0 &&
                         fill_picture_slot(i, task.pixels[k].data(), task.tw, task.th) == 0;
        if (got) {
            // The control receives the address of the slot's bitmap, so the slot has to outlive
            // this call.
            SendMessage(Cell(page, kPicResultPictureBase, i), STATIC_SET_IMAGE,
                        reinterpret_cast<WPARAM>(&slot.bitmap), 0);
            slot.in_use = true;
            slot.ready = 0;
        }
        char text[kCaptionSize];
        char number[16];
        // Item indices start at zero and the numbers shown at one: index 20 is captioned 21.
        snprintf(number, sizeof number, "%d", picresult_item_index(0, i) + 1);
        snprintf(text, sizeof text, "%s %dx%d", number, cw, cw);
        result_set_text(page, kThumbCaptionBase + i, text);
        // A failed picture is hidden, but its caption and check box stay, so the item can still be
        // selected and checked.
        ShowCell(page, kPicResultPictureBase, i, got);
        ShowCell(page, kThumbCaptionBase, i, true);
        ShowCell(page, kThumbCheckBase, i, true);
        slot.second = 0;
        ++filled;
    }
    ShowCell(page, kThumbAllId, 0, filled > 0);
    // A selection of -1 becomes cell 0, so the first fill selects the first picture.
    picresult_select_item(display, page, 0, std::max(0, s.sel[0]));
}

} // namespace

extern "C" {

LRESULT picresult_graph_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            picresult_layout_graph(display, page);
            picresult_create_graph_controls(display, page);
            picresult_start_fill(display, page);
            break;
        case WMSG_LBUTTON_DOWN:
            if (const int cell = thumb_grid_hit(Grid(), kHooks, display, lParam); cell >= 0)
                Select(display, page, cell);
            break;
        case WMSG_KEY_DOWN:
            thumb_grid_arrow(Grid(), kStyle, kHooks, display, page, static_cast<int>(wParam));
            break;
        case WMSG_PAINT:
            picresult_paint_graph(display, page);
            return 0;
        case kMsgThumbLoaded:
            // A report of a page filled before the current one is dropped.
            if (static_cast<int>(lParam) == S().generation && S().graph == page) {
                // Joins the worker, which has posted its report but may not have ended yet, and
                // only then reads its results.
                picresult_stop_fill();
                picresult_fill_thumbnails(display, page);
            }
            return 0;
        case WMSG_COMMAND:
            // The grid gets the command first, and the shared handler sees it when the grid has
            // not taken it.
            if (thumb_grid_command(Grid(), kHooks, display, page, kPicGraphResultKind, wParam,
                                   lParam) ||
                picresult_shared_command(display, page, 0, wParam))
                return 0;
            break;
        default:
            break;
    }
    return result_tab_tail(page, message, wParam, lParam, kGraphTail);
}

void picresult_invalidate_cells(int display, HWND page, int old_cell, int new_cell) {
    // When the new cell holds no item the selection does not move, so neither cell is repainted.
    if (!picresult_item_exists(display, 0, new_cell)) return;
    const thumb_grid& g = Grid();
    for (int n : {new_cell, old_cell}) {
        // Skips -1, the mark for no earlier cell.
        if (n < 0 || n >= g.n) continue;
        const RECT rc = Grown(g.cells[static_cast<size_t>(n)]);
        InvalidateRect(page, &rc, TRUE);
    }
}

void picresult_hide_checks(HWND page) {
    thumb_grid_hide_checks(Grid(), page);
}

void picresult_start_fill(int display, HWND page) {
    // There is one task object for all fills, so the earlier worker must have ended before its
    // fields are written again.
    picresult_stop_fill();
    picresult_state& s = S();
    picresult_task& task = s.task;
    task.cancel = 0;
    task.state = 0;
    task.display = display;
    // If the number goes from 3 to 4, a report of fill 3 still waiting in the queue no longer
    // matches and is ignored.
    task.generation = ++s.generation;
    task.first = picresult_item_index(0, 0);
    task.cells = 0;
    // Counts up to the first cell without an item: 7 results left on a page of 20 give 7, and the
    // worker leaves the rest alone.
    while (task.cells < Grid().n && Exists(display, task.cells))
        ++task.cells;
    const SIZE size = ThumbnailSize(display);
    task.tw = static_cast<int>(size.cx);
    task.th = static_cast<int>(size.cy);
    // Any cell the worker does not reach counts as failed and not as fetched.
    task.fetched.fill(-1);
    task.page = page;
    // Started last, when the task is complete, because the worker reads these fields at once. A
    // failed start leaves the flag false, so nothing is joined later.
    s.task_started = search_task_start(gui_pthread_show_capturebmp, &task, &task.handle) == 0;
}

void picresult_stop_fill() {
    picresult_state& s = S();
    // Makes a second call harmless, as when a report has already joined the worker and a page turn
    // then stops it again.
    if (!s.task_started) return;
    // The worker looks at this between pictures, so the join below can wait for the fetch in
    // progress.
    s.task.cancel = 1;
    search_task_join(s.task.handle);
    s.task.handle = nullptr;
    s.task_started = false;
}

void* gui_pthread_show_capturebmp(void* arg) {
    auto* task = static_cast<picresult_task*>(arg);
    const int display = task->display;
    // Switched off for the length of the fetch and on again at the end, which a cancelled run
    // reaches too.
    set_idle_close_allowed(display, 0);
    // Linux allows 15 characters and the terminator for a thread name, and this one has exactly
    // 15.
    pthread_setname_np(pthread_self(), "gui_pthread_sho");
    task->state = 1;
    const bool sized = task->tw > 0 && task->th > 0;
    for (int i = 0; i < task->cells && task->cancel == 0; ++i) {
        auto& pixels = task->pixels[static_cast<size_t>(i)];
        // Sized and zeroed anew for each picture, one element per pixel: 96 x 96 gives 9216.
        pixels.assign(sized ? static_cast<size_t>(task->tw) * static_cast<size_t>(task->th) : 0, 0);
        task->fetched[static_cast<size_t>(i)] =
            sized ? picresult_fetch(task->first + i, pixels.data(), task->tw, task->th) : -1;
        if (task->fetched[static_cast<size_t>(i)] != 0)
            printf("######## get sub pic from hd error! ########\n");
    }
    task->state = 2;
    task->spare = 0;
    // The window's thread puts the pictures into the cells.
    if (task->cancel == 0) PostMessage(task->page, kMsgThumbLoaded, 0, task->generation);
    set_idle_close_allowed(display, 1);
    return nullptr;
}

} // extern "C"
