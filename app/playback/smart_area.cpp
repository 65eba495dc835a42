/*
 * Turns presses, drags and releases on the playback video into a block selection or a line or area
 * figure, and keeps the result as bytes in one search condition. Choosing a tool sets the
 * condition's kind, and the handlers branch on it from then on. Clicked points stay in client
 * pixels until smart_area_store_points turns them into fractions of the video; painting while
 * drawing uses the pixels, painting over playback uses the fractions. Selected blocks live in
 * smart_search_values() until they are stored. The condition, figures and drag are single copies
 * shared by the displays, so a call for one display changes what another sees.
 */
#include "app/playback/smart_area.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/common/overlay.h"
#include "app/core/display_state.h"
#include "app/core/live_view_panes.h"
#include "app/core/playback_hooks.h"
#include "app/core/search_hooks.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/record_band.h"
#include "app/playback/smart_play.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/shapes.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The part of the variant a tool clears.
constexpr size_t kVariantCleared = 1600;
constexpr size_t kVariantStart = offsetof(smart_search_condition, variant);
// The rule's fixed fields.
constexpr size_t kRuleChannel = 292;
constexpr size_t kRuleEnabled = 312;
constexpr size_t kRuleShape = 316;
constexpr size_t kRuleClass = 318;
constexpr size_t kRuleClassPad = 319;
constexpr size_t kRuleShapeTwo = 324;
constexpr size_t kRuleShapeTwoPad = 326;
constexpr size_t kRuleSensitivity = 332;
constexpr size_t kRulePrev = 296;
constexpr size_t kRuleDelay = 300;
constexpr size_t kRuleReserved = 352;
constexpr uint16_t kRuleShapeValue = 0x101;
constexpr uint16_t kRuleShapeTwoValue = 0x100;
constexpr int32_t kRuleSensitivityValue = 99;
// A dragged rectangle smaller than this either way selects nothing.
constexpr int kMinDrag = 32;
// How far a drag's repaint reaches past the pointer: the recorder's video
// planes are 8 pixels wide and 2 rows high.
constexpr int kDirtyX = 8;
constexpr int kDirtyY = 2;
constexpr int kGridPen = 12; // SysPixelIndex entry of a selected block's outline
constexpr int kDotRadius = 3;
constexpr int kLinePoints = 2;
constexpr int kAreaPoints = 4;

// The grid and the rule share the variant's bytes: the grid's 768 bytes start at 296, which is
// also kRulePrev, and reach past the points at 420. Check the kind before reading or writing a
// field there.
smart_search_condition g_condition{};
std::array<smart_area_figure, 2> g_figures{};

// The drag in progress on the grid. rect runs from the anchor to the pointer and may be inverted;
// an all-zero dirty means that no repaint is being gathered.
struct Drag {
    int active = 0;
    POINT anchor{};
    RECT rect{};
    RECT dirty{};
    int clearMode = 0;
    int redrawPending = 0;
};
Drag g_drag;

// Offsets count from the start of the whole condition, not of the variant. T alone decides how
// many bytes are written, so it must be the field's exact width; memcpy keeps this valid for a
// field of another type or alignment.
template <typename T> void Put(size_t offset, T value) {
    std::memcpy(reinterpret_cast<uint8_t*>(&g_condition) + offset, &value, sizeof value);
}
template <typename T> T Get(size_t offset) {
    T value{};
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&g_condition) + offset, sizeof value);
    return value;
}

bool Rule() {
    return g_condition.kind == kSmartKindRule;
}
bool Grid() {
    return g_condition.kind == kSmartKindGrid;
}
// A figure kind other than the area, the 0 left by a reset included, falls to figure 0.
smart_area_figure& Current() {
    return g_figures[smart_condition_figure_kind() == kSmartFigureArea ? 1 : 0];
}
// With no figure kind set the limit is 0, so a release adds no point.
int Limit() {
    const int32_t kind = smart_condition_figure_kind();
    return kind == kSmartFigureLine ? kLinePoints : kind == kSmartFigureArea ? kAreaPoints : 0;
}

bool Drawing(int display) {
    return get_preview_mode(display) == PREVIEW_MODE_AREA_DRAWING;
}

// A request searches one channel: the flags of an earlier one go.
void FlagOnly(int32_t channel) {
    // Channels count from 1 while the flags count from 0: channel 1 sets channels[0]. The caller
    // must have checked 1..kSmartConditionChannels, since the index is not tested here.
    std::fill(std::begin(g_condition.channels), std::end(g_condition.channels), 0);
    g_condition.channels[channel - 1] = 1;
}

// The casts to int16_t keep the sign: a low word of 0xFFFB means x = -5, left of the window, and
// not 65531.
POINT PointOf(LPARAM lParam) {
    return {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The right and bottom edges lie outside: in a rectangle from 0 to 100, 99 is inside and 100 is
// not.
bool Inside(const RECT& r, POINT p) {
    return !Empty(r) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A drag up or to the left ends before its anchor: {200, 100, 50, 40} becomes {50, 40, 200, 100},
// so widths and heights come out positive.
RECT Normalised(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

void Invalidate(HWND window, const RECT& r) {
    if (!Empty(r) && IsWindow(window)) InvalidateRect(window, &r, TRUE);
}

uint32_t FigurePixel(HDC dc) {
    return RGB2Pixel(dc, 217, 13, 176);
}

// Forgets blocks, points and the running drag together with the variant's bytes. The rule's figure
// kind is among those bytes, so a tool must write it after this call.
void ResetDrawing() {
    smart_drag_state& record = smart_search_values().drag;
    record.active = 0;
    record.count = 0;
    g_drag.active = 0;
    smart_search_values().grid = {};
    g_figures = {};
    std::memset(reinterpret_cast<uint8_t*>(&g_condition) + kVariantStart, 0, kVariantCleared);
}

void DrawFigure(HDC dc, int count, const int16_t* points, int32_t kind) {
    const int line = kind == kSmartFigureLine ? 1 : 0;
    // An area counts as closed only with exactly four points, so two or three clicks are drawn as
    // an open outline. A line passes 1 for both flags, and other kinds pass 0.
    const int closed = kind == kSmartFigureLine ? 1 : kind == kSmartFigureArea ? count == 4 : 0;
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, FigurePixel(dc));
    draw_shape(dc, count, points, line, closed);
}

} // namespace

smart_search_condition& smart_condition() {
    return g_condition;
}

// Means something only while the condition is a rule; for a grid, offset 320 falls among the block
// rows.
int32_t smart_condition_figure_kind() {
    return Get<int32_t>(kRuleFigureKind);
}

// The count last stored, which can lag behind the clicks held in the figure being drawn.
int32_t smart_condition_point_count() {
    return Get<int32_t>(kRulePointCount);
}

// Each point takes 8 bytes: point 3 has its x at 420 + 24 = 444 and its y at 448. An index out of
// range leaves both outputs untouched, so the caller should set them beforehand.
void smart_condition_point(int i, float* x, float* y) {
    if (i < 0 || i >= kSmartAreaPoints) return;
    *x = Get<float>(kRulePoints + 8 * static_cast<size_t>(i));
    *y = Get<float>(kRulePoints + 8 * static_cast<size_t>(i) + 4);
}

const smart_area_figure& smart_area_figure_of(int index) {
    return g_figures[index == 1 ? 1 : 0];
}

// The blocks and the drag record in smart_search_values() are not part of this reset.
void reset_smart_area() {
    g_condition = {};
    g_condition.kind = g_condition.sub_kind = kSmartKindGrid;
    g_figures = {};
    g_drag = {};
}

extern "C" {

RECT smart_area_rect(int display, HWND window) {
    // The area lies on the playback video area (screen coordinates).
    RECT r = playback_slot_read(display).video;
    // An empty area comes back as all zeros, without conversion, so callers can test it with Empty
    // and Inside refuses every point.
    if (Empty(r)) return {};
    ScreenToClient(window, &r.left, &r.top);
    ScreenToClient(window, &r.right, &r.bottom);
    return r;
}

// Acts on notification code 0 alone; an id that is not a drawing tool returns without a repaint.
void smart_area_select_tool(int display, HWND window, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return;
    const intptr_t id = static_cast<intptr_t>(LOWORD(wParam));
    switch (id) {
        case kIdSmartToolLine:
        case kIdSmartToolArea:
            ResetDrawing();
            g_condition.kind = kSmartKindRule;
            g_condition.sub_kind = kSmartSubKindRule;
            // Must follow ResetDrawing, which zeroes this field.
            Put<int32_t>(kRuleFigureKind,
                         id == kIdSmartToolLine ? kSmartFigureLine : kSmartFigureArea);
            break;
        case kIdSmartToolRect:
            // From normal playback the grid drawn before is kept.
            if (Drawing(display)) ResetDrawing();
            g_condition.kind = g_condition.sub_kind = kSmartKindGrid;
            break;
        case kIdSmartToolFull:
            ResetDrawing();
            g_condition.kind = g_condition.sub_kind = kSmartKindGrid;
            // Selecting before the reset would lose the blocks again.
            smart_grid_select_all();
            break;
        default:
            return;
    }
    Invalidate(window, smart_area_rect(display, window));
}

// Empties the drawing of the current kind and leaves the drawing mode, after which the mouse
// handlers ignore input. A rule keeps its figure kind, so the same tool's figure is still the
// current one.
void smart_area_clear(int display, HWND window, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return;
    if (Grid()) {
        smart_drag_state& record = smart_search_values().drag;
        record.active = 0;
        record.count = 0;
        g_drag.active = 0;
        smart_search_values().grid = {};
    } else if (Rule()) {
        Current() = {};
        // Zeroes all ten slots rather than the points in use, so no old fraction remains behind
        // the count of 0.
        for (int i = 0; i < kSmartAreaPoints; ++i) {
            Put<float>(kRulePoints + 8 * static_cast<size_t>(i), 0.0f);
            Put<float>(kRulePoints + 8 * static_cast<size_t>(i) + 4, 0.0f);
        }
        Put<int32_t>(kRulePointCount, 0);
    }
    Invalidate(window, smart_area_rect(display, window));
    set_preview_mode(display, PREVIEW_MODE_PLAYBACK);
}

void smart_area_on_lbutton_down(int display, HWND window, LPARAM point) {
    if (!Drawing(display)) return;
    // The toolkit clears the mark at the next release wherever it happens:
    // a drag whose button went up outside the window learns so from it.
    SetCursorOverrideFlag(1);
    // A rule figure takes its points at the release, so its press needs nothing more.
    if (!Grid()) return;
    const RECT r = smart_area_rect(display, window);
    const POINT p = PointOf(point);
    if (!Inside(r, p)) return;
    // A press on a selected block clears the blocks dragged over.
    g_drag.clearMode = smart_grid_hit_test(p.x, p.y, r.left, r.top, r.right, r.bottom);
    g_drag.dirty = {};
    g_drag.anchor = p;
    // The rectangle starts without size, so a click that never moves stays under kMinDrag and
    // selects nothing.
    g_drag.rect = {p.x, p.y, p.x, p.y};
    g_drag.active = 1;
}

// Moves outside the area are ignored, so the rectangle keeps its last position inside until the
// pointer returns.
void smart_area_on_mouse_move(int display, HWND window, LPARAM point) {
    if (!Drawing(display) || !Grid() || !g_drag.active) return;
    const RECT r = smart_area_rect(display, window);
    const POINT p = PointOf(point);
    if (!Inside(r, p)) return;
    // The button went up out of reach. The drag is finished with the rectangle of the last move;
    // the present point merely has to lie inside the area.
    if (!GetCursorOverrideFlag()) {
        smart_area_on_lbutton_up(display, window, point);
        return;
    }
    g_drag.redrawPending = 1;
    RECT& dirty = g_drag.dirty;
    // After a repaint the gathering starts anew from the previous rectangle, so that the box drawn
    // last is erased as well.
    if (dirty.left == 0 && dirty.top == 0 && dirty.right == 0 && dirty.bottom == 0)
        dirty = g_drag.rect;
    g_drag.rect = {std::max<int>(g_drag.anchor.x, r.left), std::max<int>(g_drag.anchor.y, r.top),
                   p.x, p.y};
    const int left = g_drag.rect.left, top = g_drag.rect.top;
    // Grows the region over the old box and the new one. With the anchor at (100, 100), the last
    // pointer at (140, 130) and the new one at (150, 120), it becomes {92, 98, 158, 132}; both new
    // coordinates are even, so it is repainted at once. At odd positions it keeps growing until a
    // later move or the idle message.
    dirty = {std::min({dirty.left, dirty.right, p.x, left}) - kDirtyX,
             std::min({dirty.top, dirty.bottom, p.y, top}) - kDirtyY,
             std::max({dirty.right, p.x, left}) + kDirtyX,
             std::max({dirty.bottom, p.y, top}) + kDirtyY};
    // Every other position repaints: the recorder's planes take even rows.
    if (p.x % 2 == 0 && p.y % 2 == 0) {
        Invalidate(window, dirty);
        dirty = {};
    }
}

void smart_area_on_lbutton_up(int display, HWND window, LPARAM point) {
    if (!Drawing(display)) return;
    const RECT r = smart_area_rect(display, window);
    const POINT p = PointOf(point);
    // A release outside the area leaves the drag active; the next move inside finds the override
    // flag cleared and ends it.
    if (!Inside(r, p)) return;
    if (Grid()) {
        if (!g_drag.active) return;
        g_drag.active = 0;
        smart_drag_state& record = smart_search_values().drag;
        // While an earlier rectangle is still marked active in the record, this drag is dropped
        // and the record stays as it is.
        if (record.active) return;
        const RECT d = Normalised(g_drag.rect);
        // Both sides must reach 32 pixels: a drag from x = 100 to 131 is 31 wide and is dropped
        // however tall it is, while 132 passes.
        if (d.right - d.left < kMinDrag || d.bottom - d.top < kMinDrag) {
            record = {};
            return;
        }
        // The grid calls below are given the area's bounds but not the dragged rectangle, so the
        // record has to hold it before they run.
        record = {1, 0, d.left, d.top, d.right, d.bottom};
        if (g_drag.clearMode)
            smart_grid_clear_rect(r.left, r.top, r.right, r.bottom);
        else
            smart_grid_select_rect(r.left, r.top, r.right, r.bottom);
        Invalidate(window, r);
        return;
    }
    if (Rule()) {
        smart_area_figure& f = Current();
        // Once the figure is full, further clicks change nothing: a third for a line, a fifth for
        // an area. Clearing or choosing a line or area tool starts over.
        if (f.count < Limit()) {
            f.points[f.count][0] = static_cast<uint16_t>(p.x);
            f.points[f.count][1] = static_cast<uint16_t>(p.y);
            ++f.count;
        }
        Invalidate(window, r);
    }
}

// Catches up on moves that ended at an odd position and so were not repainted. If the drag is
// over, the pending flag is just dropped.
void smart_area_on_idle(int display, HWND window) {
    if (!g_drag.redrawPending || !Drawing(display)) return;
    if (g_drag.active) Invalidate(window, g_drag.dirty);
    g_drag.redrawPending = 0;
}

void smart_area_on_paint(int display, HWND window) {
    const HDC dc = BeginPaint(window);
    const RECT r = smart_area_rect(display, window);
    const smart_search_state& grid = smart_search_values();
    // Keeps the row loop within the array, and the test for more than 0 rows below protects the
    // division by rows.
    const int rows = std::clamp(grid.rows, 0, kSmartMaxRows);
    if (Grid() && !Empty(r) && rows > 0) {
        // Both sizes round down, so a few pixels at the right and bottom edges may belong to no
        // drawn block.
        const int cw = (r.right - r.left) / kSmartColumns, ch = (r.bottom - r.top) / rows;
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[kGridPen]);
        // Column j is bit j of the row's first word, with the lowest bit at the left.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < kSmartColumns; ++j)
                if (grid.grid.rows[i][0] >> j & 1u)
                    Rectangle(dc, r.left + j * cw, r.top + i * ch, r.left + (j + 1) * cw,
                              r.top + (i + 1) * ch);
        const RECT d = Normalised(g_drag.rect);
        // The box appears only from the size at which a release would count, so a drag too small
        // to select shows nothing.
        if (g_drag.active && d.right - d.left >= kMinDrag && d.bottom - d.top >= kMinDrag) {
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, FigurePixel(dc));
            FillBox(dc, d.left, d.top, d.right - d.left, d.bottom - d.top);
        }
    } else if (Rule()) {
        const smart_area_figure& f = Current();
        const int n = std::clamp(f.count, 0, kSmartAreaPoints);
        // One point gives no line to draw, so the first click is shown as a dot.
        if (n == 1) {
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, FigurePixel(dc));
            FillCircle(dc, f.points[0][0], f.points[0][1], kDotRadius);
        } else if (n > 1) {
            int16_t points[kSmartAreaPoints * 2] = {};
            for (int i = 0; i < n; ++i) {
                points[2 * i] = static_cast<int16_t>(f.points[i][0]);
                points[2 * i + 1] = static_cast<int16_t>(f.points[i][1]);
            }
            DrawFigure(dc, n, points, smart_condition_figure_kind());
        }
    }
    EndPaint(window, dc);
}

void smart_area_store_points(int display, HWND window) {
    const RECT r = smart_area_rect(display, window);
    // Without a video area the fractions would divide by nothing: the
    // condition keeps what it had.
    if (Empty(r)) return;
    if (Grid()) {
        // The grid is copied from kGridRows on, so it has to fit into what is left of the variant
        // after that offset.
        static_assert(sizeof(smart_grid_state) <= kSmartVariantBytes - (kGridRows - kVariantStart));
        std::memcpy(reinterpret_cast<uint8_t*>(&g_condition) + kGridRows,
                    &smart_search_values().grid, sizeof(smart_grid_state));
        // A grid must stop here: the point count at 416 and the points at 420 would overwrite its
        // rows.
        return;
    }
    const smart_area_figure& f = Current();
    Put<int32_t>(kRulePointCount, std::clamp(f.count, 0, kSmartAreaPoints));
    const float w = static_cast<float>(r.right - r.left), h = static_cast<float>(r.bottom - r.top);
    // Slots past the count are written too, from zero coordinates, so readers must go by the
    // count.
    for (int i = 0; i < kSmartAreaPoints; ++i) {
        // With the area's left edge at 100 and a width of 400, a click at x = 300 is stored as
        // 0.5. The fraction stays right when the video is later shown at another place or size.
        Put<float>(kRulePoints + 8 * static_cast<size_t>(i),
                   static_cast<float>(f.points[i][0] - r.left) / w);
        Put<float>(kRulePoints + 8 * static_cast<size_t>(i) + 4,
                   static_cast<float>(f.points[i][1] - r.top) / h);
    }
}

void smart_area_fill_condition(int display, HWND window) {
    int32_t channels[kSearchChannelMax] = {};
    playback_get_channels(display, channels);
    const int32_t c = channels[0];
    // The condition flags 64 channels: a channel beyond them is not searched.
    if (c >= 1 && c <= kSmartConditionChannels) FlagOnly(c);
    // These offsets fall among the grid's bytes, so they are written for a rule only.
    if (Rule()) {
        Put<int32_t>(kRuleChannel, c);
        Put<int32_t>(kRuleEnabled, 1);
        Put<uint16_t>(kRuleShape, kRuleShapeValue);
        const int32_t kind = smart_condition_figure_kind();
        if (kind == kSmartFigureLine || kind == kSmartFigureArea) {
            Put<uint8_t>(kRuleClass, kind == kSmartFigureArea ? 1 : 0);
            Put<int32_t>(kRuleReserved, 0);
        }
        Put<uint8_t>(kRuleClassPad, 0);
        Put<uint16_t>(kRuleShapeTwo, kRuleShapeTwoValue);
        Put<uint8_t>(kRuleShapeTwoPad, 0);
        Put<int32_t>(kRuleSensitivity, kRuleSensitivityValue);
    }
    smart_area_store_points(display, window);
}

void smart_area_search(int display, HWND window) {
    // The figure is still in client pixels until this call, so it has to come before the search.
    smart_area_fill_condition(display, window);
    // Whatever it found, the whole screen is repainted below.
    const int foundNothing = area_search().smart_search(display, window);
    playback_load_smart_hits(display);
    // The drawing ends; the figure stays shown over the video.
    set_preview_mode(display, PREVIEW_MODE_PLAYBACK);
    playback_update_smart_filter_button(display, window);
    // The spans are left alone only when there are no hits and the search returned 0.
    if (playback_state_of(display).smart_hit_count > 0 || foundNothing)
        playback_build_smart_spans();
    if (IsWindow(window)) InvalidateRect(window, nullptr, TRUE);
}

void playback_smart_fill_condition(int display) {
    int32_t channels[kSearchChannelMax] = {};
    search_get_channels(display, channels);
    const int32_t c = channels[0];
    // A first channel out of range changes nothing: the earlier channel flag and time range stay
    // in the condition.
    if (c < 1 || c > search_channel_slots() || c > kSmartConditionChannels) return;
    FlagOnly(c);
    search_get_time_range(display, &g_condition.start_time, &g_condition.end_time);
    // The rule carries its own channel number besides the flag, and the two have to agree.
    if (Rule()) Put<int32_t>(kRuleChannel, c);
}

// Besides copying, this updates the shared condition, so a change of the smart-play seconds takes
// effect with the next request. For a grid the seconds are left out, because offsets 296 and 300
// hold its first rows. A null or too small out gets nothing, and the caller is not told.
void playback_smart_request(void* out, size_t size) {
    static_assert(sizeof(smart_search_condition) == kSmartConditionSize);
    // A rule figure's search plays its hits with the smart-play times.
    if (!Grid()) {
        Put<int32_t>(kRulePrev, smart_play_values().prev);
        Put<int32_t>(kRuleDelay, smart_play_values().delay);
        Put<int32_t>(kRuleSensitivity, kRuleSensitivityValue);
    }
    if (out && size >= sizeof g_condition) std::memcpy(out, &g_condition, sizeof g_condition);
}

// Without a usable channel the condition stays zeroed apart from its kinds. The clicked points and
// the selected blocks are not touched.
void playback_smart_reset_condition(int display) {
    g_condition = {};
    g_condition.kind = g_condition.sub_kind = kSmartKindGrid;
    playback_smart_fill_condition(display);
}

void playback_paint_smart_area(int display, HWND window, HDC dc) {
    if (get_preview_mode(display) != PREVIEW_MODE_PLAYBACK ||
        playback_pane1(display) == kPaneStopped || playback_state_of(display).mode != kModeSmart ||
        !Rule())
        return;
    // Stays in screen coordinates, since each point is converted to the window's below.
    const RECT v = playback_slot_read(display).video;
    if (Empty(v)) return;
    const int count = std::clamp(smart_condition_point_count(), 0, kSmartAreaPoints);
    int16_t points[kSmartAreaPoints * 2] = {};
    for (int i = 0; i < count; ++i) {
        float fx = 0, fy = 0;
        smart_condition_point(i, &fx, &fy);
        // Undoes the stored fraction: 0.5 of a width of 400 with the left edge at 100 gives 300 on
        // the screen.
        int x = static_cast<int>(fx * static_cast<float>(v.right - v.left)) + v.left;
        int y = static_cast<int>(fy * static_cast<float>(v.bottom - v.top)) + v.top;
        ScreenToClient(window, &x, &y);
        points[2 * i] = static_cast<int16_t>(std::max(x, 0));
        points[2 * i + 1] = static_cast<int16_t>(std::max(y, 0));
    }
    DrawFigure(dc, count, points, smart_condition_figure_kind());
}

// Mouse and paint messages end here with 1. Idle, key and command messages return 0 even after
// acting, so the caller still handles them.
int smart_area_message(int display, HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_LBUTTON_DOWN:
            smart_area_on_lbutton_down(display, window, lParam);
            return 1;
        case WMSG_MOUSE_MOVE:
            smart_area_on_mouse_move(display, window, lParam);
            return 1;
        case WMSG_LBUTTON_UP:
            smart_area_on_lbutton_up(display, window, lParam);
            return 1;
        case WMSG_PAINT:
            smart_area_on_paint(display, window);
            return 1;
        case WMSG_IDLE:
            if (wParam == 0 || wParam == 1) smart_area_on_idle(display, window);
            return 0;
        case WMSG_KEY_DOWN:
            // A key ends the drawing before it acts.
            smart_area_clear(display, window, 0);
            return 0;
        case WMSG_COMMAND: {
            const intptr_t id = static_cast<intptr_t>(LOWORD(wParam));
            // Relies on the tool ids being contiguous from line to clear. Another command discards
            // the drawing first; the 0 passed in place of wParam gets past the notification test
            // in smart_area_clear.
            if (id != kIdSmartSearch && (id < kIdSmartToolLine || id > kIdSmartToolClear))
                smart_area_clear(display, window, 0);
            return 0;
        }
        default:
            return 0;
    }
}
}
