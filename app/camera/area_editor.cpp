/*
 * Lets the user edit areas on a camera picture, either as rectangles or as a grid of cells, and
 * converts between the stored reference coordinates and view pixels. init_view comes first, since
 * set_channel builds on its video standard; project then brings the stored rectangles into shown_.
 * A press, moves and a release change the drag rectangle and settle it at the end. Dragged
 * rectangles stay in shown_ until collect writes them to the union, while grid edits go to grid_
 * and the union at once. paint draws from this state without changing it.
 */
#include "app/camera/area_editor.h"

#include <algorithm>
#include <cstring>

#include "app/common/area_rect.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"

namespace {

// The video standards' reference pictures and grids.
constexpr int kRefWidth = 704;
constexpr int kRefHeightNtsc = 480;
constexpr int kRefHeightPal = 576;
// 704 / 22, 480 / 15 and 576 / 18 all give 32, so a default cell is 32 by 32 reference pixels
// under both standards.
constexpr int kGridColumns = 22;
constexpr int kGridRowsNtsc = 15;
constexpr int kGridRowsPal = 18;
// "clearall" clears at least this many rows.
constexpr int kClearRowsAtLeast = 18;
// The smallest rectangle, in screen pixels scaled to the view.
constexpr int kMinimumScreenPixels = 32;
// Bytes from one grid row to the next in the union. The cells take the first four; the row writes
// leave the other eight as they are.
constexpr int kUnionRowSize = 12;
// The add button's default size: this share of the picture, in cells.
constexpr int kDefaultShare = 8;

// The system cursors of the handles.
constexpr int kCursorNone = 0;
constexpr int kCursorMove = 4;
constexpr int kCursorDiagonalDown = 5; // top-left and bottom-right
constexpr int kCursorDiagonalUp = 6;   // top-right and bottom-left
constexpr int kCursorHorizontal = 7;
constexpr int kCursorVertical = 8;

// Puts two 16-bit values in one word, the first in the low half: 704 and 480 give 0x01E002C0. The
// masks keep a negative value from spilling into the other half.
uint32_t Pack(int low, int high) {
    return static_cast<uint32_t>(low & 0xFFFF) | static_cast<uint32_t>(high & 0xFFFF) << 16;
}

int CursorOf(int handle) {
    switch (handle) {
        case AREA_HANDLE_RIGHT:
        case AREA_HANDLE_LEFT:
            return kCursorHorizontal;
        case AREA_HANDLE_BOTTOM:
        case AREA_HANDLE_TOP:
            return kCursorVertical;
        case AREA_HANDLE_LEFT_TOP:
        case AREA_HANDLE_RIGHT_BOTTOM:
            return kCursorDiagonalDown;
        case AREA_HANDLE_RIGHT_TOP:
        case AREA_HANDLE_LEFT_BOTTOM:
            return kCursorDiagonalUp;
        case AREA_HANDLE_MOVE:
            return kCursorMove;
        default:
            return kCursorNone;
    }
}

area_hit Hit(int handle) {
    return area_hit{handle, CursorOf(handle)};
}

// Both ends are excluded. The corner tests in area_hit_test use <= to take the values that this
// leaves out.
bool Between(int lo, int v, int hi) {
    return lo < v && v < hi;
}

// Copies the bytes of the ability from ref_width on, so the fields there must keep the order and
// sizes of area_grid. A change to one structure needs the same change in the other.
area_grid GridOf(const area_ability& a) {
    area_grid g{};
    std::memcpy(&g, &a.ref_width, sizeof g);
    return g;
}

// Reads the union as a plain array of entries. The index is not checked here; the callers stay
// below rectangles().
area_entry* Entry(uint8_t* area_union, int i) {
    return reinterpret_cast<area_entry*>(area_union + i * sizeof(area_entry));
}
const area_entry* Entry(const uint8_t* area_union, int i) {
    return reinterpret_cast<const area_entry*>(area_union + i * sizeof(area_entry));
}

// An entry without width or height means that there is no rectangle, so a zeroed entry from
// ClearEntry counts as absent.
bool Empty(const area_entry& e) {
    return e.right == e.left || e.bottom == e.top;
}

void ClearEntry(area_entry* e) {
    *e = area_entry{};
}

// Rounds up, so 33 / 32 gives 2, and turns zero or a negative offset into 0. b must be positive.
int CeilDiv(int a, int b) {
    return a <= 0 ? 0 : (a + b - 1) / b;
}

RECT Normalised(RECT r) {
    NormalizeRect(&r);
    return r;
}

} // namespace

// Finds the handle under p, with a band of e pixels on both sides of each edge. The side bands are
// tested first and settle the answer, even when it is none. For a rectangle from 100 to 200 in
// both directions and e = 5, the point (103, 150) is the left edge and (103, 197) the left bottom
// corner, but (103, 203) gives nothing although it lies in the bottom band.
area_hit area_hit_test(const RECT& r, POINT p, int e, bool press, bool snapping) {
    const int l = r.left, t = r.top, rr = r.right, b = r.bottom, x = p.x, y = p.y;
    const auto inside = [&]() -> bool {
        // The inside is a handle on a snapping grid alone. Elsewhere a press there finds none and
        // starts a new rectangle.
        return snapping && Between(l + e, x, rr - e) && Between(t + e, y, b - e);
    };
    if (!press && inside()) return Hit(AREA_HANDLE_MOVE);
    const bool narrow = rr - l <= e;
    // Tested before the right band, so on a rectangle too narrow to keep the two apart the left
    // handles win.
    if (Between(l - e, x, l + e)) {
        if (Between(t + e, y, b - e)) return Hit(AREA_HANDLE_LEFT);
        if (b - e <= y && y <= b) return Hit(AREA_HANDLE_LEFT_BOTTOM);
        if (t <= y && y <= t + e) return Hit(AREA_HANDLE_LEFT_TOP);
        return {};
    }
    if (Between(rr - e, x, rr + e)) {
        if (Between(t + e, y, b - e)) return Hit(AREA_HANDLE_RIGHT);
        if (b - e <= y && y <= b) return Hit(AREA_HANDLE_RIGHT_BOTTOM);
        if (t <= y && y <= t + e) return Hit(AREA_HANDLE_RIGHT_TOP);
        return {};
    }
    if (Between(t - e, y, t + e)) {
        if (Between(l + e, x, rr - e)) return Hit(AREA_HANDLE_TOP);
        if (rr - e <= x && x <= rr) return Hit(AREA_HANDLE_RIGHT_TOP);
        if (narrow && x <= l + e && x >= rr) return Hit(AREA_HANDLE_LEFT_TOP);
        return {};
    }
    if (Between(b - e, y, b + e)) {
        if (Between(l + e, x, rr - e)) return Hit(AREA_HANDLE_BOTTOM);
        if (rr - e <= x && x <= rr) return Hit(AREA_HANDLE_RIGHT_BOTTOM);
        if (narrow && x <= l + e && x >= rr) return Hit(AREA_HANDLE_LEFT_BOTTOM);
        return {};
    }
    if (press && inside()) return Hit(AREA_HANDLE_MOVE);
    return {};
}

// Sets the defaults of the video standard. set_channel reads ntsc_ and so must come later, and it
// replaces these sizes where the device gives its own.
void area_editor::init_view(RECT view, bool ntsc) {
    ntsc_ = ntsc;
    ref_w_ = kRefWidth;
    ref_h_ = ntsc ? kRefHeightNtsc : kRefHeightPal;
    cols_ = kGridColumns;
    rows_ = ntsc ? kGridRowsNtsc : kGridRowsPal;
    view_ = view;
    stop_drag();
}

void area_editor::set_channel(const area_ability& ability, const uint8_t* area_union) {
    ability_ = ability;
    ref_w_ = kRefWidth;
    ref_h_ = ntsc_ ? kRefHeightNtsc : kRefHeightPal;
    // Both sizes must be given; a lone one is ignored and the standard's picture stays.
    if (ability.ref_width && ability.ref_height) {
        ref_w_ = ability.ref_width;
        ref_h_ = ability.ref_height;
    }
    cols_ = kGridColumns;
    rows_ = ntsc_ ? kGridRowsNtsc : kGridRowsPal;
    // These two fields are counts of rows and columns in grid mode but the smallest x and y in
    // rectangle mode, hence the mode test.
    if (grid_mode() && ability.rows_or_min_x && ability.cols_or_min_y) {
        // The union stores 64 rows of 32 cells: a larger grid is cut to it.
        rows_ = std::min<int>(ability.rows_or_min_x, kAreaGridMaxRows);
        cols_ = std::min<int>(ability.cols_or_min_y, kAreaGridMaxColumns);
    }
    // The union must hold at least as many bytes as grid_. Without a union the previous grid
    // stays.
    if (area_union) std::memcpy(grid_.data(), area_union, grid_.size());
    // The rectangles are emptied here, not loaded; they appear once project has run.
    for (int i = 0; i < kAreaMaxRectangles; ++i)
        shown_[i] = shown_rect{false, RECT{0, 0, 0, 0}, page_.colours[i]};
    stop_drag();
}

// The smaller of what the device offers and what the page handles. It bounds the loops over the
// union's entries.
int area_editor::rectangles() const {
    return std::min<int>(ability_.area_count, page_.max_rectangles);
}

// Cells of one pixel leave nothing to snap to, and one direction with larger cells is enough.
bool area_editor::snapping() const {
    return ability_.cell_width > 1 || ability_.cell_height > 1;
}

// The part of the view in which rectangles may lie, worked out from the device's smallest and
// largest coordinates. Presses outside it are refused.
RECT area_editor::region() const {
    int x = view_.left, y = view_.top;
    int w = view_.right - view_.left, h = view_.bottom - view_.top;
    scale_area_rect_to_view(&x, &y, Pack(ability_.ref_width, ability_.ref_height),
                            Pack(ability_.rows_or_min_x, ability_.cols_or_min_y),
                            Pack(ability_.max_x, ability_.max_y), &w, &h);
    return RECT{x, y, x + w, y + h};
}

POINT area_editor::cell() const {
    int cw = 1, ch = 1;
    area_cell_size_in_view(&cw, &ch, GridOf(ability_), view_);
    return POINT{cw, ch};
}

// 32 screen pixels, scaled by the view's share of the screen: a view 960 wide on a screen 1920
// wide gives 16. The result is then held against the device's own minimum. An unknown screen size
// gives 0 instead of a division by zero.
POINT area_editor::minimum() const {
    int sw = 0, sh = 0;
    GetScreenExtentEx(CurrentDisplayIndex, &sw, &sh);
    const int w = view_.right - view_.left, h = view_.bottom - view_.top;
    int mw = sw > 0 ? w * kMinimumScreenPixels / sw : 0;
    int mh = sh > 0 ? h * kMinimumScreenPixels / sh : 0;
    enforce_area_min_size(&mw, &mh, GridOf(ability_), view_);
    return POINT{mw, mh};
}

// ---- Rectangle mode.

void area_editor::project(const uint8_t* area_union, int only) {
    const RECT reg = region();
    const int x0 = reg.left, y0 = reg.top, w0 = reg.right - reg.left, h0 = reg.bottom - reg.top;
    const int W = view_.right - view_.left, H = view_.bottom - view_.top;
    const POINT c = cell();
    const POINT m = minimum();
    for (int i = 0; i < rectangles(); ++i) {
        // only counts from 1, and 0 takes every rectangle.
        if (only != 0 && only != i + 1) continue;
        const area_entry& e = *Entry(area_union, i);
        shown_rect& s = shown_[i];
        if (Empty(e)) {
            s.drawn = false;
            continue;
        }
        s.drawn = true;
        RECT v;
        // An edge stored at the device's limit goes straight to the region's edge, so integer
        // rounding leaves no gap there. Others are scaled: 176 of 704 in a view 960 wide lies 240
        // pixels from x0.
        v.left = e.left == ability_.rows_or_min_x ? x0 : x0 + e.left * W / ref_w_;
        v.top = e.top == ability_.cols_or_min_y ? y0 : y0 + e.top * H / ref_h_;
        v.right = e.right == ability_.max_x ? x0 + w0 : x0 + e.right * W / ref_w_;
        v.bottom = e.bottom == ability_.max_y ? y0 + h0 : y0 + e.bottom * H / ref_h_;
        if (ability_.cell_width > 1 && c.x > 0) {
            // Rounds to the nearest cell border, counted from the region's edge: with cells of 20,
            // an offset of 29 becomes 20 and 33 becomes 40.
            v.left = x0 + ((c.x / 2 - x0 + v.left) / c.x) * c.x;
            // A right edge on the region's border is left alone, because the region need not be a
            // whole number of cells wide.
            if (v.right < x0 + w0) v.right = x0 + ((v.right + c.x / 2 - x0) / c.x) * c.x;
        }
        if (ability_.cell_height > 1 && c.y > 0) {
            v.top = y0 + ((c.y / 2 - y0 + v.top) / c.y) * c.y;
            if (v.bottom < y0 + h0) v.bottom = y0 + ((v.bottom + c.y / 2 - y0) / c.y) * c.y;
        }
        // Grows to the right and down, so the top left corner stays where it was stored.
        if (ability_.min_width && v.right - v.left < m.x) v.right = v.left + m.x;
        if (ability_.min_height && v.bottom - v.top < m.y) v.bottom = v.top + m.y;
        s.rect = v;
    }
    for (int i = 0; i < kAreaMaxRectangles; ++i)
        if (only == 0 || only == i + 1) shown_[i].colour = page_.colours[i];
    stop_drag();
}

void area_editor::collect(uint8_t* area_union, int channel) const {
    // The grid is already up to date in grid_, so it is copied whole, and the channel plays no
    // part.
    if (grid_mode()) {
        std::memcpy(area_union, grid_.data(), grid_.size());
        return;
    }
    const int L = view_.left, T = view_.top;
    const int W = view_.right - L, H = view_.bottom - T;
    for (int i = 0; i < rectangles(); ++i) {
        area_entry* e = Entry(area_union, i);
        const shown_rect& s = shown_[i];
        // A view without size would mean a division by zero in keep, so its entries are cleared
        // like those of undrawn rectangles.
        if (!s.drawn || W <= 0 || H <= 0) {
            ClearEntry(e);
            continue;
        }
        // A stored value that still gives the shown one stays.
        const auto keep = [](uint16_t stored, int scale, int ref, int origin, int shown) {
            // Keeps an untouched edge from drifting by rounding. With a view 352 wide and a
            // reference of 704, a stored 101 shows at 50, and converting 50 back would give 100.
            if (stored * scale / ref + origin == shown) return stored;
            return static_cast<uint16_t>((shown - origin) * ref / scale);
        };
        e->left = keep(e->left, W, ref_w_, L, s.rect.left);
        e->top = keep(e->top, H, ref_h_, T, s.rect.top);
        e->right = keep(e->right, W, ref_w_, L, s.rect.right);
        e->bottom = keep(e->bottom, H, ref_h_, T, s.rect.bottom);
        const int cw = ability_.cell_width, ch = ability_.cell_height;
        if (cw > 1 && ch > 1) {
            const auto snap = [](uint16_t v, int c) {
                // Rounds to the nearest multiple of the cell: with cells of 32, 47 becomes 32 and
                // 48 becomes 64.
                return static_cast<uint16_t>((v + c / 2) / c * c);
            };
            e->left = snap(e->left, cw);
            e->right = snap(e->right, cw);
            e->top = snap(e->top, ch);
            e->bottom = snap(e->bottom, ch);
            // Snapping can pull the edges together, so the minimum is applied after it.
            if (ability_.min_width && e->right - e->left < ability_.min_width)
                e->right = static_cast<uint16_t>(e->left + ability_.min_width);
            if (ability_.min_height && e->bottom - e->top < ability_.min_height)
                e->bottom = static_cast<uint16_t>(e->top + ability_.min_height);
        } else if (channel <= 16) {
            // Without cells in both directions the alignment is left to sim_align_rect, for
            // channels up to 16; later channels keep the scaled values.
            sim_align_rect(&e->left, &e->top, &e->right, &e->bottom);
        }
    }
}

// Starts a drag and returns true for a press in the region; a press outside changes nothing.
bool area_editor::rect_press(POINT p, int tolerance) {
    const RECT reg = region();
    if (p.x < reg.left || p.x > reg.right || p.y < reg.top || p.y > reg.bottom) return false;
    start_ = p;
    drag_ = RECT{p.x, p.y, p.x, p.y};
    // Handle 0 with no edited index stands for a new rectangle, and stays so unless the loop finds
    // a handle.
    handle_ = 0;
    edited_ = -1;
    dragging_ = true;
    // The lowest index wins where rectangles overlap, which matches paint, where it is drawn on
    // top.
    for (int i = 0; i < rectangles(); ++i) {
        shown_rect& s = shown_[i];
        if (!s.drawn) continue;
        const area_hit hit = area_hit_test(s.rect, p, tolerance, true, snapping());
        if (hit.handle == 0) continue;
        handle_ = hit.handle;
        edited_ = i;
        drag_ = s.rect;
        start_ = POINT{s.rect.left, s.rect.top};
        // The grabbed rectangle is hidden while drag_ stands in for it; rect_release puts it back
        // in the same slot.
        s.drawn = false;
        if (hit.handle == AREA_HANDLE_MOVE) {
            // The distances from the pointer to the four edges, which let a move keep the pointer
            // at the same spot. For edges at 100 and 200 and a press at 130 they are 30 and 70.
            grab_[0] = p.x - s.rect.left;
            grab_[1] = p.y - s.rect.top;
            grab_[2] = s.rect.right - p.x;
            grab_[3] = s.rect.bottom - p.y;
        }
        break;
    }
    return true;
}

// Without a drag this looks for the handle under the pointer and gives its cursor; with one it
// reshapes drag_. A cursor of -1 means that no choice was made, as outside the region or during a
// drag. The result is true when the drag changed and both coordinates are even.
bool area_editor::rect_move(POINT p, int tolerance, int* cursor) {
    if (cursor) *cursor = -1;
    const RECT reg = region();
    if (p.x < reg.left || p.x > reg.right || p.y < reg.top || p.y > reg.bottom) return false;
    if (!dragging_) {
        for (int i = 0; i < rectangles(); ++i) {
            if (!shown_[i].drawn) continue;
            const area_hit hit = area_hit_test(shown_[i].rect, p, tolerance, false, snapping());
            if (hit.handle == 0) continue;
            handle_ = hit.handle;
            if (cursor) *cursor = hit.cursor;
            return false;
        }
        handle_ = 0;
        if (cursor) *cursor = kCursorNone;
        return false;
    }
    // Noted before the result is known, so take_pending can still report a move for which this
    // returns false.
    pending_ = true;
    const POINT c = cell();
    const POINT m = minimum();
    const area_grab grab{grab_[0], grab_[1], grab_[2], grab_[3]};
    int changed = 0;
    if (handle_ == 0) {
        // New rectangles come from the add button on a snapping grid.
        if (snapping()) return false;
        // Begun afresh from the pressed point at each move, so the rectangle can follow the
        // pointer to any side of it.
        drag_ = RECT{start_.x, start_.y, p.x, p.y};
        changed = drag_area_rect(0, &drag_, p.x, p.y, c.x, c.y, m.x + c.x, m.y + c.y, reg, grab);
    } else {
        changed =
            drag_area_rect(handle_, &drag_, p.x, p.y, c.x, c.y, m.x + c.x, m.y + c.y, reg, grab);
    }
    return changed != 0 && p.x % 2 == 0 && p.y % 2 == 0;
}

// Settles drag_ in the grabbed rectangle's slot, or for a new rectangle in the first free one.
// When every slot is taken the new rectangle is dropped.
void area_editor::rect_release() {
    dragging_ = false;
    for (int i = 0; i < rectangles(); ++i) {
        shown_rect& s = shown_[i];
        if (s.drawn || (edited_ >= 0 && edited_ != i)) continue;
        // A drag up or to the left leaves the edges swapped.
        const RECT r = Normalised(drag_);
        // A press without a move ends here and the slot stays free. An edited rectangle dragged
        // down to nothing is removed the same way.
        if (r.left == r.right || r.top == r.bottom) {
            s = shown_rect{false, RECT{0, 0, 0, 0}, page_.colours[i]};
        } else {
            s.drawn = true;
            s.rect = r;
        }
        break;
    }
    edited_ = -1;
}

// Removes rectangle k, counted from 1, or adds it at its default size when it is absent and the
// grid snaps. It changes the union directly, without waiting for collect. A k out of range does
// nothing.
void area_editor::toggle_rect(uint8_t* area_union, int k) {
    if (k < 1 || k > rectangles()) return;
    area_entry* e = Entry(area_union, k - 1);
    shown_rect& s = shown_[k - 1];
    if (!snapping() || s.drawn) {
        ClearEntry(e);
        s.drawn = false;
        stop_drag();
        return;
    }
    const int cw = ability_.cell_width, ch = ability_.cell_height;
    // The default size in cells; without cells in a direction an eighth of
    // the picture there.
    const auto size = [](int minimum, int c, int ref, int step) {
        // The device's minimum comes first, with one more cell for each later rectangle.
        if (minimum) return minimum + step * c;
        if (c <= 0) return ref / (kDefaultShare >> step);
        // The share doubles with each step. With 704 and cells of 32 there are 22 cells: step 0
        // takes 22 / 8 = 2 cells or 64, step 1 takes 22 / 4 = 5 cells or 160. step must stay below
        // 4, where the shift would leave a divisor of 0.
        return c * ((ref / c) / (kDefaultShare >> step));
    };
    e->left = ability_.rows_or_min_x;
    e->top = ability_.cols_or_min_y;
    // The last slot reaches to the far corner of the reference picture instead of taking a share.
    if (k == kAreaMaxRectangles) {
        e->right = static_cast<uint16_t>(ref_w_);
        e->bottom = static_cast<uint16_t>(ref_h_);
    } else {
        e->right = static_cast<uint16_t>(size(ability_.min_width, cw, ref_w_, k - 1));
        e->bottom = static_cast<uint16_t>(size(ability_.min_height, ch, ref_h_, k - 1));
    }
    project(area_union, k);
}

void area_editor::clear_rects(uint8_t* area_union) {
    for (int i = 0; i < rectangles(); ++i) {
        ClearEntry(Entry(area_union, i));
        shown_[i].drawn = false;
    }
    stop_drag();
}

// ---- Grid mode.

int area_editor::GridCellWidth() const {
    // The division drops the remainder, which grid_cell gives to the last column. The result is 0
    // when the view has fewer pixels than there are columns, and callers test for that.
    return cols_ > 0 ? (view_.right - view_.left) / cols_ : 0;
}
int area_editor::GridCellHeight() const {
    return rows_ > 0 ? (view_.bottom - view_.top) / rows_ : 0;
}

uint32_t& area_editor::Row(uint8_t* area_union, int row) const {
    return *reinterpret_cast<uint32_t*>(area_union + row * kUnionRowSize);
}

// The cells of one row, with column c in bit c.
uint32_t area_editor::GridWord(int row) const {
    uint32_t w;
    std::memcpy(&w, grid_.data() + row * kUnionRowSize, sizeof w);
    return w;
}

// Writes the same word to grid_ and to the union, so that the two agree. Without a union just the
// editor's own copy changes.
void area_editor::SetGridBits(uint8_t* area_union, int row, uint32_t bits, bool set) {
    uint32_t w = GridWord(row);
    w = set ? (w | bits) : (w & ~bits);
    std::memcpy(grid_.data() + row * kUnionRowSize, &w, sizeof w);
    if (area_union) std::memcpy(area_union + row * kUnionRowSize, &w, sizeof w);
}

RECT area_editor::grid_cell(int row, int column) const {
    const int cw = GridCellWidth(), ch = GridCellHeight();
    const int W = view_.right - view_.left, H = view_.bottom - view_.top;
    const int left = view_.left + column * cw, top = view_.top + row * ch;
    // The last column and row take what is left, rounded down to even.
    const int w = column == cols_ - 1 ? ((W - 1 - (cols_ - 1) * cw) & ~1) : cw;
    const int h = row == rows_ - 1 ? ((H - 1 - (rows_ - 1) * ch) & ~1) : ch;
    return RECT{left, top, left + w, top + h};
}

// True when the point lies in a set cell. Right and bottom edges are excluded, so neighbouring
// cells do not both claim a point.
bool area_editor::grid_hit(int x, int y) const {
    if (GridCellWidth() <= 0 || GridCellHeight() <= 0) return false;
    for (int r = 0; r < rows_; ++r) {
        const uint32_t w = GridWord(r);
        if (!w) continue;
        for (int c = 0; c < cols_; ++c) {
            if (!(w >> c & 1u)) continue;
            const RECT cell = grid_cell(r, c);
            if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return true;
        }
    }
    return false;
}

bool area_editor::grid_press(POINT p) {
    // A view too small for a cell takes no press.
    if (GridCellWidth() <= 0 || GridCellHeight() <= 0) return false;
    if (p.x < view_.left || p.x > view_.right || p.y < view_.top || p.y > view_.bottom)
        return false;
    // The cell under the press decides for the whole drag: starting on a set cell erases, starting
    // elsewhere sets.
    erase_ = grid_hit(p.x, p.y);
    start_ = p;
    drag_ = RECT{p.x, p.y, p.x, p.y};
    dragging_ = true;
    return true;
}

bool area_editor::grid_move(POINT p) {
    if (!dragging_) return false;
    if (p.x < view_.left || p.x > view_.right || p.y < view_.top || p.y > view_.bottom)
        return false;
    pending_ = true;
    const int cw = GridCellWidth(), ch = GridCellHeight();
    // Beyond the last whole cell the drag is stretched to the view's edge, so the strip left over
    // by the division counts as covered. With 22 cells of 32 in a view 710 wide, x = 706 becomes
    // 710.
    drag_.right = p.x > view_.left + cw * cols_ ? view_.right : p.x;
    drag_.left = std::max<int>(start_.x, view_.left);
    drag_.bottom = p.y > view_.top + ch * rows_ ? view_.bottom : p.y;
    drag_.top = std::max<int>(start_.y, view_.top);
    return p.x % 2 == 0 && p.y % 2 == 0;
}

// The cells that the drag touches, with r1 and c1 one past the last. Starts round down and ends
// round up: with cells of 32, a drag from 40 to 100 gives columns 1 to 3, and a click at 40 gives
// column 1 alone.
area_cells area_editor::grid_drag_cells() const {
    const int cw = GridCellWidth(), ch = GridCellHeight();
    if (cw <= 0 || ch <= 0) return area_cells{0, 0, 0, 0};
    const RECT d = Normalised(drag_);
    area_cells k{std::max(0, (d.top - view_.top) / ch), CeilDiv(d.bottom - view_.top, ch),
                 std::max(0, (d.left - view_.left) / cw), CeilDiv(d.right - view_.left, cw)};
    // A press in the strip after the last whole cell would give a column that does not exist, as
    // 708 / 32 = 22 with 22 columns; it is taken as the last column.
    if (k.c0 > cols_ - 1) {
        k.c0 = cols_ - 1;
        k.c1 = cols_;
    }
    if (k.r0 > rows_ - 1) {
        k.r0 = rows_ - 1;
        k.r1 = rows_;
    }
    // The union holds 64 rows of 32 cells.
    k.r1 = std::min(k.r1, kAreaGridMaxRows);
    k.c1 = std::min(k.c1, kAreaGridMaxColumns);
    return k;
}

void area_editor::grid_release(uint8_t* area_union) {
    const area_cells k = grid_drag_cells();
    dragging_ = false;
    // An empty span would otherwise make the shift below zero or negative.
    if (k.c1 <= k.c0) return;
    // Worked out in 64 bits because a span of 32 columns would shift a 32-bit value by its full
    // width. Columns 1 to 3 give ((1 << 3) - 1) << 1 = 14.
    const uint64_t span = ((uint64_t{1} << (k.c1 - k.c0)) - 1) << k.c0;
    for (int r = k.r0; r < k.r1; ++r)
        SetGridBits(area_union, r, static_cast<uint32_t>(span), !erase_);
}

void area_editor::grid_fill(uint8_t* area_union) {
    // Shifting by 32 is undefined for a 32-bit value, hence the separate case. 22 columns give
    // 0x3FFFFF.
    const uint32_t all = cols_ >= 32 ? 0xFFFFFFFFu : (1u << cols_) - 1;
    for (int r = 0; r < rows_; ++r) {
        // The whole word is cleared first, so bits beyond the current columns do not survive from
        // a wider grid.
        SetGridBits(area_union, r, 0xFFFFFFFFu, false);
        SetGridBits(area_union, r, all, true);
    }
    stop_drag();
}

void area_editor::grid_clear(uint8_t* area_union) {
    // A grid of 15 rows still has 18 cleared, so rows left from the taller PAL grid go too. The
    // upper limit keeps the writes within the 64 stored rows.
    const int rows = std::min(std::max(rows_, kClearRowsAtLeast), kAreaGridMaxRows);
    for (int r = 0; r < rows; ++r)
        SetGridBits(area_union, r, 0xFFFFFFFFu, false);
    stop_drag();
}

// ---- Both.

void area_editor::stop_drag() {
    dragging_ = false;
    drag_ = RECT{0, 0, 0, 0};
    edited_ = -1;
}

// Tells once whether a move has happened during a drag that is still going on. The flag is cleared
// either way, so a move from a finished drag is not reported later.
bool area_editor::take_pending() {
    const bool due = pending_ && dragging_;
    pending_ = false;
    return due;
}

void area_editor::paint(HDC dc) const {
    // Draws one filled box clipped to the view. The edges are put in order first, since drag_ may
    // be swapped, and a pen below 0 leaves out the outline.
    const auto box = [&](RECT r, uint32_t brush, int pen, bool wide) {
        RECT clipped{};
        NormalizeRect(&r);
        if (!IntersectRect(&clipped, &r, &view_)) return;
        if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return;
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, brush);
        FillBox(dc, clipped.left, clipped.top, clipped.right - clipped.left,
                clipped.bottom - clipped.top);
        if (pen < 0) return;
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[pen]);
        if (wide)
            Rectangle2(dc, clipped.left, clipped.top, clipped.right, clipped.bottom);
        else
            Rectangle(dc, clipped.left, clipped.top, clipped.right - 1, clipped.bottom - 1);
    };
    const uint32_t background = static_cast<uint32_t>(SystemInfo.menu_bkcolor);
    if (grid_mode()) {
        if (GridCellWidth() <= 0 || GridCellHeight() <= 0) return;
        for (int r = 0; r < rows_; ++r) {
            const uint32_t w = GridWord(r);
            for (int c = 0; c < cols_; ++c)
                if (w >> c & 1u) box(grid_cell(r, c), background, SYSPIXEL_RED, false);
        }
        // Drawn after the cells, so the drag stays visible over those that are set.
        if (dragging_) box(drag_, SysPixelIndex[SYSPIXEL_GREEN], -1, false);
        return;
    }
    // Goes from the last to the first, so that the rectangle which rect_press would pick ends up
    // on top.
    for (int i = std::min(rectangles(), kAreaMaxRectangles) - 1; i >= 0; --i)
        if (shown_[i].drawn) box(shown_[i].rect, background, shown_[i].colour, true);
    if (dragging_) box(drag_, background, SYSPIXEL_RED, true);
}
