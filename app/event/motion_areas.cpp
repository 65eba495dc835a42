// The motion page's area editor: up to four areas over the view, added and
// cleared with the zone buttons, picked by their edges, corners or (when they
// snap to cells) their inside, and drawn anew on empty space when they do
// not snap. An area being edited is lifted out of the table until the
// button is released.
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/common/layout.h"
#include "app/core/display_state.h"
#include "app/event/event_sources.h"
#include "app/event/motion_state.h"
#include "base/display_model.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// The areas' frame colours, area 1 to 4 (system pixel 9 is blue).
constexpr int kSysPixelBlue = 9;
constexpr int kAreaColours[kMotionAreas] = {SYSPIXEL_YELLOW, SYSPIXEL_GREEN, kSysPixelBlue,
                                            SYSPIXEL_LIGHT_GRAY};
// The channels whose areas the recorder aligns when they do not snap.
constexpr int kAlignedChannels = 16;
// Hover and press tolerances: a third and a half of the display's font.
constexpr int kHoverDivisor = 3;
constexpr int kPressDivisor = 2;

motion_area_rect& Stored(motion_state& s, int i) {
    return motion_record_of(s).config.area.areas[i];
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The zone button's caption: "clearzone<i>" while its area exists,
// "addzone<i>" while it does not and areas snap.
void Caption(motion_state& s, int i, bool exists) {
    char key[16];
    std::snprintf(key, sizeof key, exists ? "clearzone%d" : "addzone%d", i + 1);
    const ControlResource* r = layout_record(kMotionSection, key);
    const HWND button = GetDlgItem(s.page, kMotionZone1Id + i);
    if (r && r->caption && IsWindow(button)) SetWindowText(button, r->caption);
}

void Clear(motion_state& s, int i) {
    s.areas[i].exists = false;
    std::memset(&Stored(s, i), 0, sizeof(motion_area_rect));
    motion_stop_drag(s);
    motion_repaint_view(s);
}

int Tolerance(int divisor) {
    return get_display_font_height(MainDisplayIndex) / divisor;
}

// The first area, in order 1 to 4, with a handle at the point.
std::pair<int, int> HandleAt(const motion_state& s, POINT p, int t) {
    for (int i = 0; i < s.space.areas; ++i) {
        if (!s.areas[i].exists) continue;
        const int handle = motion_area_handle(s.areas[i].rect, p.x, p.y, t, s.space.snapping);
        if (handle >= 0) return {i, handle};
    }
    return {-1, -1};
}

void FrameRect(HDC dc, const RECT& r, const RECT& view, uint32_t colour) {
    RECT shown{};
    if (!IntersectRect(&shown, &r, &view)) return;
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, colour);
    Rectangle2(dc, shown.left, shown.top, shown.right, shown.bottom);
}

} // namespace

void motionset_layout_areas(motion_state& s, int which) {
    for (int i = 0; i < s.space.areas; ++i) {
        if (which != 0 && which != i + 1) continue;
        motion_area_entry& e = s.areas[i];
        e.exists = motion_area_in_view(s.space, s.view, Stored(s, i), MainDisplayIndex, &e.rect);
        Caption(s, i, e.exists || !s.space.snapping);
    }
    for (int i = 0; i < kMotionAreas; ++i)
        s.areas[i].colour = SysPixelIndex[kAreaColours[i]];
    motion_stop_drag(s);
    motion_repaint_view(s);
}

// Without snapping a zone button only clears its area; with it, it adds
// the zone's area or clears it again.
void motionset_toggle_zone(motion_state& s, int zone) {
    const int i = zone - 1;
    if (i < 0 || i >= s.space.areas) return;
    if (!s.space.snapping) {
        Clear(s, i);
    } else if (s.areas[i].exists) {
        Caption(s, i, false);
        Clear(s, i);
    } else {
        Caption(s, i, true);
        Stored(s, i) = motion_zone_area(s.space, zone);
        motionset_layout_areas(s, zone);
    }
    settings_page_edited(s);
}

void motionset_clear_all_areas(motion_state& s) {
    for (int i = 0; i < s.space.areas; ++i) {
        std::memset(&Stored(s, i), 0, sizeof(motion_area_rect));
        s.areas[i].exists = false;
        if (s.space.snapping) Caption(s, i, false);
    }
    motion_stop_drag(s);
    motion_repaint_view(s);
    settings_page_edited(s);
}

void motionset_area_hit_test(motion_state& s, POINT p) {
    if (!Inside(motion_active_rect(s.space, s.view), p)) return;
    s.origin = p;
    s.drag = RECT{p.x, p.y, p.x, p.y};
    s.handle = kMotionNewArea;
    s.selected = -1;
    s.dragging = true;
    SetCapture(s.page);
    const auto [i, handle] = HandleAt(s, p, Tolerance(kPressDivisor));
    if (i < 0) return;
    const RECT r = s.areas[i].rect;
    s.selected = i;
    s.handle = handle;
    s.origin = POINT{r.left, r.top};
    s.drag = r;
    s.areas[i].exists = false;
    if (handle == AREA_HANDLE_MOVE)
        s.grab = area_grab{p.x - r.left, p.y - r.top, r.right - p.x, r.bottom - p.y};
}

void motionset_area_mouse_move(motion_state& s, POINT p) {
    const RECT active = motion_active_rect(s.space, s.view);
    if (!Inside(active, p)) return;
    if (!s.dragging) {
        const int handle = HandleAt(s, p, Tolerance(kHoverDivisor)).second;
        if (handle < 0) return;
        s.handle = handle;
        SetCursorEx(GetSystemCursor(motion_handle_cursor(handle)), FALSE);
        return;
    }
    s.needs_redraw = true;
    int cw = 1, ch = 1, mw = 0, mh = 0;
    motion_cell_in_view(s.space, s.view, &cw, &ch);
    motion_min_in_view(s.space, s.view, MainDisplayIndex, &mw, &mh);
    if (s.handle == kMotionNewArea) {
        // With snapping, areas come only from the zone buttons.
        if (s.space.snapping) return;
        s.drag = RECT{s.origin.x, s.origin.y, p.x, p.y};
        if (drag_area_rect(kMotionNewArea, &s.drag, p.x, p.y, cw, ch, mw + cw, mh + ch, active,
                           s.grab) &&
            p.x % 2 == 0 && p.y % 2 == 0)
            motion_repaint_view(s);
        return;
    }
    if (drag_area_rect(s.handle, &s.drag, p.x, p.y, cw, ch, mw + cw, mh + ch, active, s.grab))
        motion_repaint_view(s);
}

// The drag rectangle becomes the picked area, or the first free one; one
// without width or height is cleared instead.
void motionset_area_end_drag(motion_state& s) {
    if (!s.dragging) return;
    s.dragging = false;
    if (GetCapture() == s.page) ReleaseCapture();
    for (int i = 0; i < s.space.areas; ++i) {
        motion_area_entry& e = s.areas[i];
        if (e.exists || (s.selected >= 0 && s.selected != i)) continue;
        RECT r = s.drag;
        NormalizeRect(&r);
        e.exists = r.left != r.right && r.top != r.bottom;
        e.rect = e.exists ? r : RECT{0, 0, 0, 0};
        break;
    }
    s.selected = -1;
    motion_repaint_view(s);
    settings_page_edited(s);
}

void motionset_paint_areas(motion_state& s, HDC dc) {
    for (int i = s.space.areas - 1; i >= 0; --i)
        if (s.areas[i].exists) FrameRect(dc, s.areas[i].rect, s.view, s.areas[i].colour);
    if (!s.dragging) return;
    RECT drag = s.drag;
    NormalizeRect(&drag);
    FrameRect(dc, drag, s.view, SysPixelIndex[SYSPIXEL_RED]);
}

void motion_collect_areas(motion_state& s) {
    for (int i = 0; i < s.space.areas; ++i) {
        motion_area_rect& stored = Stored(s, i);
        if (!s.areas[i].exists) {
            std::memset(&stored, 0, sizeof stored);
            continue;
        }
        bool align = false;
        stored = motion_area_from_view(s.space, s.view, s.areas[i].rect, stored, &align);
        if (align && s.channel >= 1 && s.channel <= kAlignedChannels)
            event_settings().align_rect(&stored.x1, &stored.y1, &stored.x2, &stored.y2);
    }
}
