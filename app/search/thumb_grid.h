// The thumbnail tab of a result window, as the record-file and the event
// result windows both show it: one page of results as a grid of cells in
// the thumbnail box, each with its first frame, a caption and a check box,
// an "all" box above them, the cursor frame on the selected cell, clicks
// and arrows that move it, the page bar's buttons, and the first frames
// loading behind on the loader's worker. What differs between the windows
// is data (thumb_grid_style) and a few hooks (thumb_grid_hooks).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/search/first_frame_loader.h"
#include "ov/bitmap.h"
#include "ov/types.h"

// The "all" box, and per cell its caption and check box (base + cell).
constexpr intptr_t kThumbAllId = 24320;
// The page's timer that takes the loader's pictures while a page loads, and
// its interval in timer steps.
constexpr int kThumbPollTimerId = 0x5A01;
constexpr unsigned kThumbPollSteps = 1;
constexpr intptr_t kThumbCaptionBase = 0x5600;
constexpr intptr_t kThumbCheckBase = 0x5800;

// The grid inside the thumbnail box: the margin around and between the
// cells, the row of "all" above them and the caption row under each.
constexpr int kThumbCellGap = 8;
constexpr int kThumbTopRow = 38;
constexpr int kThumbCaptionRow = 24;

struct thumb_grid_style {
    const char* section;    // the layout section that holds "all_pic"
    int caption_height;     // of the caption under each cell
    DWORD caption_ex_style; // of the caption
    int cursor_pen;         // the cursor frame's colour (SysPixelIndex)
    // The cursor frame lies 2 pixels outside the cell, less this on the
    // right and bottom.
    int cursor_inset;
    // Arrows also step into the grid from the control before or after it,
    // not only from one cell's box to the next.
    bool arrows_enter;
};

struct thumb_grid_hooks {
    // Whether cell of the current page holds a result.
    bool (*exists)(int display, int cell);
    // Moves the cursor to cell (a click, an arrow).
    void (*select)(int display, HWND page, int cell);
    // A cell's box or "all" changed cell's check; null when only the boxes
    // keep them.
    void (*check)(int display, HWND page, int cell, bool on);
    // The page bar moved to another page: the cursor to cell 0 and the page
    // loaded.
    void (*turn)(int display, HWND page);
    // A page number that "go" refused loads the page again all the same,
    // as the other page buttons do at their ends.
    bool turn_on_refused_go = false;
};

struct thumb_grid {
    int cols = 0;
    int rows = 0;
    int n = 0; // cells of a page
    RECT box{};
    std::array<RECT, kThumbsMax> cells{};
    std::array<Bitmap, kThumbsMax> pictures{};
    std::array<bool, kThumbsMax> loaded{};
    // Held here so that closing the window stops it and frees its block
    // before anything that shows its pictures goes.
    std::unique_ptr<first_frame_loader> loader;
};

// The cells of box for the display's grid (5 x 4, or 4 x 3 on an auxiliary
// output), under the row of "all" and above each cell's caption.
void thumb_grid_place(thumb_grid& grid, int display, const RECT& box);
// The "all" box and every cell's caption and check box, hidden.
void thumb_grid_create(const thumb_grid& grid, const thumb_grid_style& style, HWND page);
// The cell with a result under a click's lParam, else -1.
int thumb_grid_hit(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                   LPARAM lParam);
// Arrows step the cursor over the cells whose check box shows.
void thumb_grid_arrow(const thumb_grid& grid, const thumb_grid_style& style,
                      const thumb_grid_hooks& hooks, int display, HWND page, int key);
// The boxes of the page's cells from the view's checks (first: the page's
// first result); "all" is checked when no box of a result is not.
void thumb_grid_sync_checks(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                            HWND page, int view, int first);
void thumb_grid_hide_checks(const thumb_grid& grid, HWND page);
// Shows the caption and box of the cells with a result, "all" when any has
// one; caption(cell, text, size) writes a cell's caption. The number of
// cells with a result.
int thumb_grid_show_cells(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                          HWND page, void (*caption)(int cell, char* text, int size));
// The cells' check boxes, "all" and the page bar's buttons (kind: the
// view's result kind); false for any other command.
bool thumb_grid_command(const thumb_grid& grid, const thumb_grid_hooks& hooks, int display,
                        HWND page, int kind, WPARAM wParam, LPARAM lParam);
// Forgets the page's pictures, then loads count first frames from result
// first on (source null: the record files'). Without a source the loader
// stops and nothing loads.
void thumb_grid_load(thumb_grid& grid, HWND page, int first, int count, first_frame_source source);
// The pictures the loader made ready (kMsgThumbLoaded's lParam).
void thumb_grid_take_pictures(thumb_grid& grid, HWND page, int generation);
// The page's poll timer (WMSG_TIMER's wParam, kThumbPollTimerId): the
// pictures of the current load made ready since the last look.
void thumb_grid_poll(thumb_grid& grid, HWND page);
// The pictures of the cells within update.
void thumb_grid_paint_pictures(const thumb_grid& grid, HDC dc, const RECT* update);
// The cursor frame on cell, and the rectangle it covers.
void thumb_grid_paint_cursor(const thumb_grid& grid, const thumb_grid_style& style, HDC dc,
                             int cell);
RECT thumb_grid_cursor_rect(const thumb_grid& grid, const thumb_grid_style& style, int cell);
int thumb_grid_loaded_cells(const thumb_grid& grid);
// Stops and joins the loader, then forgets the pictures.
void thumb_grid_close(thumb_grid& grid);
