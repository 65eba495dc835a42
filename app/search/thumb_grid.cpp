/*
 * Lays one page of results out as a grid of cells, creates each cell's controls and passes clicks,
 * arrows, check boxes and page buttons on to the owner's hooks. The shared state is the caller's
 * thumb_grid: thumb_grid_place fills the cell rectangles and the count n that the other functions
 * rely on, so it has to run first. thumb_grid_load starts the worker, then the poll timer or the
 * loader's message leads to thumb_grid_take_pictures, which wraps the finished pixels in bitmaps
 * and invalidates their cells for thumb_grid_paint_pictures to draw. Those bitmaps point into the
 * loader's block, so they are dropped whenever that block is reused or freed.
 */
#include "app/search/thumb_grid.h"

#include <algorithm>
#include <vector>

#include "app/common/layout.h"
#include "app/common/selection_state.h"
#include "app/common/result_paging.h"
#include "base/display_model.h"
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
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr DWORD kCheckStyle = WSTYLE_CHILD | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr int kColsMain = 5, kRowsMain = 4;
constexpr int kColsAux = 4, kRowsAux = 3;
constexpr int kCaptionGap = 4;
constexpr int kCheckSize = 20;
constexpr int kAllGap = 2;
constexpr int kCursorGrow = 2;
constexpr int kCaptionSize = 32;

// Folds a null handle into HWND_INVALID, so that callers have one failure value to compare with.
HWND Cell(HWND page, intptr_t base, int i) {
    const HWND w = GetDlgItem(page, base + i);
    return w && w != HWND_INVALID ? w : HWND_INVALID;
}

bool Shown(HWND page, intptr_t base, int i) {
    const HWND w = Cell(page, base, i);
    return w != HWND_INVALID && IsWindowVisible(w);
}

// The grid's controls on a page, found in one walk over its children: a
// page of results touches every cell's caption and box, and a look-up by
// id walks the children each time. The first child with an id wins, as
// GetDlgItem has it; a control not there stays HWND_INVALID.
struct Controls {
    HWND all = HWND_INVALID;
    std::array<HWND, kThumbsMax> captions;
    std::array<HWND, kThumbsMax> checks;
};

Controls ControlsOf(const thumb_grid& grid, HWND page) {
    Controls c;
    c.captions.fill(HWND_INVALID);
    c.checks.fill(HWND_INVALID);
    const auto take = [](HWND& slot, HWND w) {
        if (slot == HWND_INVALID) slot = w;
    };
    // HWND_NULL as the starting point asks for the first child. The walk ends on null after the
    // last child and on HWND_INVALID if a look-up fails.
    for (HWND w = GetNextChild(page, HWND_NULL); w != HWND_NULL && w != HWND_INVALID;
         w = GetNextChild(page, w)) {
        const intptr_t id = GetDlgCtrlID(w);
        // Both id ranges stop at grid.n, so an id maps straight to its cell: 0x5803 is the check
        // box of cell 3. The caption and check bases must stay further apart than the largest
        // grid, or the ranges would overlap.
        if (id == kThumbAllId)
            take(c.all, w);
        else if (id >= kThumbCaptionBase && id < kThumbCaptionBase + grid.n)
            take(c.captions[static_cast<size_t>(id - kThumbCaptionBase)], w);
        else if (id >= kThumbCheckBase && id < kThumbCheckBase + grid.n)
            take(c.checks[static_cast<size_t>(id - kThumbCheckBase)], w);
    }
    return c;
}

bool Shown(HWND control) {
    return control != HWND_INVALID && IsWindowVisible(control);
}

// Shows or hides a control only when that changes it: every change
// invalidates the page under it.
void ShowIf(HWND control, bool show) {
    // Comparing with FALSE makes a real bool of the answer, so that any non-zero value equals
    // show.
    if (IsWindow(control) && (IsWindowVisible(control) != FALSE) != show)
        ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

bool Checked(HWND page, intptr_t id) {
    return SendDlgItemMessage(page, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// The boxes are auto check boxes and have already flipped when their command arrives, so the state
// read here is the new one. Clearing one box clears "all" too; checking one leaves "all" as it was
// until thumb_grid_sync_checks works it out again.
void OnCheck(const thumb_grid_hooks& hooks, int display, HWND page, int cell) {
    const bool on = Checked(page, kThumbCheckBase + cell);
    if (!on) SendDlgItemMessage(page, kThumbAllId, BUTTON_SET_CHECK, 0, 0);
    if (hooks.check) hooks.check(display, page, cell, on);
}

void OnCheckAll(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display, HWND page) {
    const bool on = Checked(page, kThumbAllId);
    const Controls controls = ControlsOf(grid, page);
    for (int i = 0; i < grid.n; ++i) {
        const HWND check = controls.checks[static_cast<size_t>(i)];
        // Cells past the last result have their boxes hidden by thumb_grid_show_cells, so the hook
        // hears nothing of cells that hold no result.
        if (!Shown(check)) continue;
        SendMessage(check, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        if (hooks.check) hooks.check(display, page, i, on);
    }
}

bool OnPageButton(const thumb_grid_hooks& hooks, int display, HWND page, int kind, WPARAM wParam,
                  LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    if (id == kPageGoId) {
        // A refused page number still counts as handled: the answer is true, but the page is not
        // loaded again unless turn_on_refused_go is set.
        if (searchresult_goto_page(display, kind, page, wParam, lParam, nullptr) != 0 &&
            !hooks.turn_on_refused_go)
            return true;
    } else if (searchresult_turn_page(kind, id) < 0) {
        // The id is not one of the page bar's, so the command is left to the caller.
        return false;
    }
    // The grid is filled again even when previous or next stood at their end.
    hooks.turn(display, page);
    return true;
}

} // namespace

void thumb_grid_place(thumb_grid& grid, int display, const RECT& box) {
    const bool aux = IsAuxOutput(display);
    grid.cols = aux ? kColsAux : kColsMain;
    grid.rows = aux ? kRowsAux : kRowsMain;
    grid.n = grid.cols * grid.rows;
    grid.box = box;
    const int w = box.right - box.left, h = box.bottom - box.top;
    // What remains after the gaps and the top row is shared out by whole division, and a box too
    // small gives cells of size 0, not negative ones. In a 648 by 438 box on the main output, cw =
    // (648 - 40 - 8) / 5 = 120 and ch = (438 - 38) / 4 - 24 = 76.
    const int cw = std::max(0, (w - kThumbCellGap * grid.cols - kThumbCellGap) / grid.cols);
    const int ch = std::max(0, (h - kThumbTopRow) / grid.rows - kThumbCaptionRow);
    for (int i = 0; i < kThumbsMax; ++i) {
        RECT& rc = grid.cells[static_cast<size_t>(i)];
        // Slots past n are emptied, so a grid placed anew with fewer cells keeps no old
        // rectangles.
        if (i >= grid.n) {
            rc = RECT{};
            continue;
        }
        // Cells run row by row. With cw 120 and ch 76 in a box at 0,0, cell 7 is column 2 of row
        // 1: left 8 + 128 * 2 = 264, top 38 + 100 = 138.
        const int left = box.left + kThumbCellGap + (cw + kThumbCellGap) * (i % grid.cols);
        const int top = box.top + kThumbTopRow + (ch + kThumbCaptionRow) * (i / grid.cols);
        rc = RECT{left, top, left + cw, top + ch};
    }
}

void thumb_grid_create(const thumb_grid& grid, const thumb_grid_style& style, HWND page) {
    const RECT& c0 = grid.cells[0];
    const ControlResource* all = grid.n > 0 ? layout_record(style.section, "all_pic") : nullptr;
    // Only the caption and size come from the layout record; the position follows the first cell.
    // With that cell's top at 38 and a box 20 high, "all" starts at 38 - 20 - 2 = 16. Without a
    // record there is no "all" box.
    if (all)
        CreateWindowEx(BUTTON_CLASS_NAME, all->caption ? all->caption : "", kCheckStyle, 0,
                       kThumbAllId, c0.left, c0.top - all->h - kAllGap, all->w, all->h, page, 0);
    for (int i = 0; i < grid.n; ++i) {
        const RECT& rc = grid.cells[static_cast<size_t>(i)];
        CreateWindowEx(STATIC_CLASS_NAME, "", WSTYLE_CHILD | STATIC_TYPE_CENTER,
                       style.caption_ex_style, kThumbCaptionBase + i, rc.left,
                       rc.bottom + kCaptionGap, rc.right - rc.left, style.caption_height, page, 0);
        CreateWindowEx(BUTTON_CLASS_NAME, "", kCheckStyle, 0, kThumbCheckBase + i, rc.left, rc.top,
                       kCheckSize, kCheckSize, page, 0);
    }
}

int thumb_grid_hit(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                   LPARAM lParam) {
    // The coordinates are signed 16-bit values: without the cast, a point 2 pixels left of the
    // page would read as 65534 instead of -2.
    const int x = static_cast<int16_t>(LOWORD(lParam));
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const RECT& b = grid.box;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return -1;
    for (int i = 0; i < grid.n; ++i) {
        const RECT& rc = grid.cells[static_cast<size_t>(i)];
        // Right and bottom edges are outside a cell. Cells do not overlap, so the first match
        // settles it, and a click on a cell without a result gives -1 like a click in a gap.
        if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)
            return hooks.exists(display, i) ? i : -1;
    }
    return -1;
}

void thumb_grid_arrow(const thumb_grid& grid, const thumb_grid_style& style,
                      const thumb_grid_hooks& hooks, int display, HWND page, int key) {
    // Up acts as left and down as right: each key moves by one cell, not by a row.
    const bool back = key == SCANCODE_CURSORBLOCKUP || key == SCANCODE_CURSORBLOCKLEFT;
    const bool forward = key == SCANCODE_CURSORBLOCKRIGHT || key == SCANCODE_CURSORBLOCKDOWN;
    if (!back && !forward) return;
    int shown = 0;
    // Counts visible boxes from cell 0 and stops at the first hidden one, which relies on the
    // results filling the page from its start.
    while (shown < grid.n && Shown(page, kThumbCheckBase, shown))
        ++shown;
    const HWND focus = GetFocusChild(page);
    // With nothing focused the id is -1, which lies outside the check box range.
    const intptr_t id = focus && focus != HWND_INVALID ? GetDlgCtrlID(focus) : -1;
    int target = -1;
    if (id >= kThumbCheckBase && id < kThumbCheckBase + shown) {
        const int i = static_cast<int>(id - kThumbCheckBase);
        target = back ? i - 1 : i + 1;
    } else if (style.arrows_enter && shown > 0) {
        // From the control before the grid to its first cell, from the one
        // after it to its last.
        const HWND next = GetNextDlgGroupItem(page, focus, back ? TRUE : FALSE);
        if (back && next == Cell(page, kThumbCheckBase, shown - 1)) target = shown - 1;
        if (!back && next == Cell(page, kThumbCheckBase, 0)) target = 0;
    }
    // Stepping past either end is ignored, so the cursor does not wrap round or turn the page.
    if (target < 0 || target >= shown || !hooks.exists(display, target)) return;
    hooks.select(display, page, target);
}

void thumb_grid_sync_checks(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                            HWND page, int view, int first) {
    // The checks are indexed by result, not by cell, hence room for kResultMax of them. On a page
    // whose first result is 40, cell 3 reads checks[43].
    std::vector<int32_t> checks(kResultMax);
    searchresult_get_checks(view, checks.data());
    const Controls controls = ControlsOf(grid, page);
    bool all = true;
    // Stops at the end of the grid, at the end of the buffer or at the first cell without a
    // result, whichever comes first. If the page has none, all stays true, but
    // thumb_grid_show_cells hides that box.
    for (int i = 0; i < grid.n && first + i < kResultMax && hooks.exists(display, i); ++i) {
        const bool on = checks[static_cast<size_t>(first + i)] != 0;
        SendMessage(controls.checks[static_cast<size_t>(i)], BUTTON_SET_CHECK, on ? 1 : 0, 0);
        all = all && on;
    }
    SendMessage(controls.all, BUTTON_SET_CHECK, all ? 1 : 0, 0);
}

// The captions stay as they are. The next thumb_grid_show_cells brings the boxes back for cells
// with a result.
void thumb_grid_hide_checks(const thumb_grid& grid, HWND page) {
    const Controls controls = ControlsOf(grid, page);
    ShowWindow(controls.all, SW_HIDE);
    for (int i = 0; i < grid.n; ++i)
        ShowWindow(controls.checks[static_cast<size_t>(i)], SW_HIDE);
}

int thumb_grid_show_cells(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                          HWND page, void (*caption)(int cell, char* text, int size)) {
    const Controls controls = ControlsOf(grid, page);
    int results = 0;
    for (int i = 0; i < grid.n; ++i) {
        const bool has = hooks.exists(display, i);
        // Starts empty so that a cell without a result also loses the text of the page before.
        char text[kCaptionSize] = "";
        if (has) {
            caption(i, text, kCaptionSize);
            // This is the last filled cell plus one, which equals the number of results as long as
            // they leave no gap.
            results = i + 1;
        }
        const HWND label = controls.captions[static_cast<size_t>(i)];
        SendMessage(label, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
        ShowIf(label, has);
        ShowIf(controls.checks[static_cast<size_t>(i)], has);
    }
    ShowIf(controls.all, results > 0);
    return results;
}

bool thumb_grid_command(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                        HWND page, int kind, WPARAM wParam, LPARAM lParam) {
    // The high word is the notification code. Only 0, a click, is handled here.
    if (HIWORD(wParam) != 0) return false;
    const intptr_t id = LOWORD(wParam);
    if (id >= kThumbCheckBase && id < kThumbCheckBase + grid.n) {
        OnCheck(hooks, display, page, static_cast<int>(id - kThumbCheckBase));
        return true;
    }
    if (id == kThumbAllId) {
        OnCheckAll(grid, hooks, display, page);
        return true;
    }
    return OnPageButton(hooks, display, page, kind, wParam, lParam);
}

void thumb_grid_load(thumb_grid& grid, HWND page, int first, int count, first_frame_source source) {
    // The pictures of the page before go before the loader reuses their block.
    for (int i = 0; i < grid.n; ++i) {
        const auto k = static_cast<size_t>(i);
        // Erases only cells that had a picture, so that the old frame does not stay on screen
        // until a new one arrives.
        if (grid.loaded[k] && IsWindowVisible(page)) InvalidateRect(page, &grid.cells[k], TRUE);
        grid.loaded[k] = false;
        grid.pictures[k] = Bitmap{};
    }
    if (count <= 0) {
        if (grid.loader) grid.loader->stop();
        KillTimer(page, kThumbPollTimerId);
        return;
    }
    // Made on the first load and kept for the pages after it, until thumb_grid_close.
    if (!grid.loader) grid.loader = std::make_unique<first_frame_loader>();
    // While the page loads, its timer also takes the pictures, so the worker
    // need not wake the page for every quick one. Without a timer to spare
    // every picture is told.
    const bool polled = IsTimerInstalled(page, kThumbPollTimerId) ||
                        SetTimer(page, kThumbPollTimerId, kThumbPollSteps) != 0;
    // The count is cut to the cells there are: 30 results on a 20-cell grid load 20 frames. If the
    // load does not start, the poll timer has nothing to wait for and goes.
    if (!grid.loader->start(page, first, std::min(count, std::min(grid.n, kThumbsMax)), source,
                            polled))
        KillTimer(page, kThumbPollTimerId);
}

void thumb_grid_take_pictures(thumb_grid& grid, HWND page, int generation) {
    if (!grid.loader) return;
    // Asked first: once the worker has left the load, every picture it made
    // is among those taken now, and the poll has nothing left to wait for.
    const bool finished = grid.loader->finished(generation);
    const uint32_t slots = grid.loader->take_ready(generation);
    if (finished) KillTimer(page, kThumbPollTimerId);
    for (int slot = 0; slot < std::min(grid.n, kThumbsMax); ++slot) {
        // Bit k stands for cell k, so a mask of 5 means cells 0 and 2. Since the mask has 32 bits,
        // kThumbsMax must not exceed 32.
        if (!(slots & (1u << slot))) continue;
        const uint32_t* pixels = grid.loader->picture(slot);
        if (!pixels) continue;
        const auto k = static_cast<size_t>(slot);
        // The block stays untouched once a slot is ready: drawing only reads it.
        auto* bits = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(pixels));
        // The row pitch is four bytes a pixel. A cell counts as loaded only when its bitmap could
        // be set up, and painting skips it otherwise.
        grid.loaded[k] = InitBitmap(HDC_SCREEN, kThumbWidth, kThumbHeight, kThumbWidth * 4, bits,
                                    &grid.pictures[k]) != 0;
        // The picture covers its whole cell: nothing to erase under it. A
        // page not shown paints all of itself when it shows.
        if (IsWindowVisible(page)) InvalidateRect(page, &grid.cells[k], FALSE);
    }
}

// A timer tick carries no generation, so the loader's current one is used. A tick that comes after
// thumb_grid_close finds no loader and ends the timer.
void thumb_grid_poll(thumb_grid& grid, HWND page) {
    if (grid.loader)
        thumb_grid_take_pictures(grid, page, grid.loader->generation());
    else
        KillTimer(page, kThumbPollTimerId);
}

void thumb_grid_paint_pictures(const thumb_grid& grid, HDC dc, const RECT* update) {
    for (int i = 0; i < grid.n; ++i) {
        const auto k = static_cast<size_t>(i);
        const RECT& rc = grid.cells[k];
        // A null update draws every loaded cell.
        if (!grid.loaded[k] || (update && !DoesIntersect(&rc, update))) continue;
        FillBoxWithBitmapEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                            &grid.pictures[k], 0);
    }
}

RECT thumb_grid_cursor_rect(const thumb_grid& grid, const thumb_grid_style& style, int cell) {
    if (cell < 0 || cell >= grid.n) return RECT{};
    const RECT& rc = grid.cells[static_cast<size_t>(cell)];
    // Grows the cell by 2 on each side, then takes the inset off right and bottom: a cell of
    // 100,50 to 220,126 with inset 1 gives 98,48 to 221,127.
    return RECT{rc.left - kCursorGrow, rc.top - kCursorGrow,
                rc.right + kCursorGrow - style.cursor_inset,
                rc.bottom + kCursorGrow - style.cursor_inset};
}

void thumb_grid_paint_cursor(const thumb_grid& grid, const thumb_grid_style& style, HDC dc,
                             int cell) {
    // Needed besides the check in thumb_grid_cursor_rect, whose empty rectangle would otherwise
    // still reach Rectangle2.
    if (cell < 0 || cell >= grid.n) return;
    const RECT rc = thumb_grid_cursor_rect(grid, style, cell);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[style.cursor_pen]);
    Rectangle2(dc, rc.left, rc.top, rc.right, rc.bottom);
}

int thumb_grid_loaded_cells(const thumb_grid& grid) {
    return static_cast<int>(std::count(grid.loaded.begin(), grid.loaded.end(), true));
}

void thumb_grid_close(thumb_grid& grid) {
    // Stopping joins the worker; only then is its block freed.
    grid.loader.reset();
    // The bitmaps pointed into the block just freed. With the flags cleared as well, a late paint
    // draws no pictures.
    grid.pictures = {};
    grid.loaded = {};
}
