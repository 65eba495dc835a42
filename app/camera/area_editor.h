// The area editor over a settings page's small live picture: the tamper
// page's detection area and the privacy page's masks. The channel's
// area_ability chooses the mode:
// - grid mode (SIM_AREA_MODE_GRID): the picture is a grid of cells (at most
//   64 rows of 32 columns, as the record stores them) that a drag sets, or
//   clears when it starts on a set cell;
// - rectangle mode: up to four rectangles drawn, moved and resized by their
//   edges and corners, snapped to the channel's cells, kept above its
//   minimum size and inside the region it addresses. An area count of 0
//   leaves the mouse without effect.
// Regions are stored in the channel record's 768-byte area union in
// reference-picture units and shown in view pixels; a stored coordinate
// that still projects onto the shown one is kept as it is.
//
// One editor per page, driven by the page's parameters (area_editor_page);
// it draws into the page's tab and tells the page of every edit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "ov/types.h"
#include "sim/device.h"

constexpr int kAreaUnionSize = 768;
constexpr int kAreaGridMaxRows = 64;
constexpr int kAreaGridMaxColumns = 32;
constexpr int kAreaMaxRectangles = 4;

// What differs between the pages that carry the editor.
struct area_editor_page {
    const char* section;
    int max_rectangles;  // 1 (tamper) or 4 (privacy)
    size_t union_offset; // of the area union in channel_config
    // SysPixelIndex entries of the rectangles' frames.
    std::array<int, kAreaMaxRectangles> colours;
    intptr_t fill_id;  // "fullscr"
    intptr_t clear_id; // "clearall"
    intptr_t area_id;  // "clearallarea"
    // The first of the per-rectangle buttons ("clearzone1"..), 0 none.
    intptr_t zone_first_id;
    // The channel combo, whose drop-down takes its own presses.
    intptr_t combo_id;
    // The page's switch: on a small main output the labels up to it take
    // three tenths of their rows.
    intptr_t enable_id;
    // The editor works only with capability bit SIM_FEATURE3_TAMPER_AREA.
    bool needs_feature;
};

// A rectangle entry of the area union.
#pragma pack(push, 1)
struct area_entry {
    uint16_t left, top, right, bottom;
    uint32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(area_entry) == 12);

// Where a point lies on a shown rectangle: the handle (area_handle, 0 none)
// and the system cursor that says so.
struct area_hit {
    int handle = 0;
    int cursor = 0;
};
// The handle of r under p with tolerance e: the edge bands tried left,
// right, top, bottom, and the inside (only with a snapping grid) first while
// hovering, last on a press.
area_hit area_hit_test(const RECT& r, POINT p, int e, bool press, bool snapping);

// The cells a grid drag covers: rows r0 .. r1 - 1, columns c0 .. c1 - 1.
struct area_cells {
    int r0, r1, c0, c1;
};

class area_editor {
  public:
    struct shown_rect {
        bool drawn = false;
        RECT rect{0, 0, 0, 0};
        int colour = 0;
    };

    explicit area_editor(const area_editor_page& page) : page_(page) {}

    // The view rectangle and the video standard's defaults.
    void init_view(RECT view, bool ntsc);
    // A channel's ability: the reference and grid sizes; the display grid
    // from the union (grid mode). Ends any drag.
    void set_channel(const area_ability& ability, const uint8_t* area_union);

    const area_ability& ability() const { return ability_; }
    bool grid_mode() const { return ability_.mode == SIM_AREA_MODE_GRID; }
    // Rectangles handled: the area count, at most the page's.
    int rectangles() const;
    bool snapping() const;
    int rows() const { return rows_; }
    int columns() const { return cols_; }
    RECT view() const { return view_; }
    // The addressable region in view pixels.
    RECT region() const;
    // The cell size in view pixels (1 without a grid in that direction) and
    // the minimum rectangle size.
    POINT cell() const;
    POINT minimum() const;

    // ---- Rectangle mode.
    // The union's rectangles into the shown ones (only 0 every one, n
    // rectangle n alone).
    void project(const uint8_t* area_union, int only);
    // The shown rectangles back into the union.
    void collect(uint8_t* area_union, int channel) const;
    // A press: true when it started a drag.
    bool rect_press(POINT p, int tolerance);
    // A move: the cursor to show (-1 keep); true when the view should be
    // repainted now.
    bool rect_move(POINT p, int tolerance, int* cursor);
    void rect_release();
    // The add/clear button of rectangle k (1-based): the union's entry is
    // cleared, or, with a snapping grid and k empty, given its default size.
    void toggle_rect(uint8_t* area_union, int k);
    // Every rectangle cleared in the union and on the view.
    void clear_rects(uint8_t* area_union);

    // ---- Grid mode.
    bool grid_hit(int x, int y) const;
    RECT grid_cell(int row, int column) const;
    bool grid_press(POINT p);
    bool grid_move(POINT p);
    // The cells of the current drag, clamped to what the union stores.
    area_cells grid_drag_cells() const;
    void grid_release(uint8_t* area_union);
    void grid_fill(uint8_t* area_union);
    void grid_clear(uint8_t* area_union);

    // ---- Both.
    bool dragging() const { return dragging_; }
    void stop_drag();
    // The idle catch-up: true when a repaint is due.
    bool take_pending();
    const shown_rect& shown(int i) const { return shown_[i]; }
    RECT drag_rect() const { return drag_; }
    int handle() const { return handle_; }
    // Draws the regions over the view (after the live-video hole).
    void paint(HDC dc) const;

  private:
    int GridCellWidth() const;
    int GridCellHeight() const;
    uint32_t& Row(uint8_t* area_union, int row) const;
    uint32_t GridWord(int row) const;
    void SetGridBits(uint8_t* area_union, int row, uint32_t bits, bool set);

    const area_editor_page& page_;
    area_ability ability_{};
    int ref_w_ = 704, ref_h_ = 576, rows_ = 18, cols_ = 22;
    bool ntsc_ = false;
    RECT view_{0, 0, 0, 0};
    std::array<uint8_t, kAreaUnionSize> grid_{};
    std::array<shown_rect, kAreaMaxRectangles> shown_{};
    bool dragging_ = false;
    RECT drag_{0, 0, 0, 0};
    POINT start_{0, 0};
    int handle_ = 0;
    int edited_ = -1;
    int grab_[4] = {0, 0, 0, 0};
    bool erase_ = false;
    bool pending_ = false;
};
