// The motion page's grid editor: a drag over the view sets the cells it
// covers, or clears them when it began on a set cell, once the button is
// released. While the pointer moves the view is repainted only at points
// whose x and y are both even; the idle pass catches up with the rest.
#include "app/event/motion_state.h"
#include "ov/dc.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

bool InView(const motion_state& s, POINT p) {
    return p.x >= s.view.left && p.x <= s.view.right && p.y >= s.view.top && p.y <= s.view.bottom;
}

motion_area& Region(motion_state& s) {
    return motion_record_of(s).config.area;
}

} // namespace

void motionset_grid_begin_drag(motion_state& s, POINT p) {
    if (!InView(s, p)) return;
    s.erase = motion_grid_hit(s.space, s.view, Region(s), p.x, p.y);
    s.origin = p;
    s.drag = RECT{p.x, p.y, p.x, p.y};
    s.dragging = true;
    // The release reaches the tab even over another window.
    SetCapture(s.page);
}

void motionset_grid_drag(motion_state& s, POINT p) {
    if (!s.dragging || !InView(s, p)) return;
    s.drag = motion_grid_drag_rect(s.space, s.view, s.origin, p.x, p.y);
    s.needs_redraw = true;
    if (p.x % 2 == 0 && p.y % 2 == 0) motion_repaint_view(s);
}

void motionset_grid_end_drag(motion_state& s) {
    if (!s.dragging) return;
    s.dragging = false;
    if (GetCapture() == s.page) ReleaseCapture();
    motion_grid_apply(Region(s), motion_grid_cells(s.space, s.view, s.drag), s.erase);
    settings_page_edited(s);
    motion_repaint_view(s);
}

void motionset_on_idle(motion_state& s) {
    if (s.needs_redraw && s.dragging) motion_repaint_view(s);
    s.needs_redraw = false;
}

void motionset_grid_select_all(motion_state& s) {
    motion_grid_select_all(Region(s), s.space);
    motion_stop_drag(s);
    motion_repaint_view(s);
    settings_page_edited(s);
}

void motionset_grid_clear_all(motion_state& s) {
    motion_grid_clear_all(Region(s), s.space);
    motion_stop_drag(s);
    InvalidateRect(s.page, &s.view, TRUE);
    settings_page_edited(s);
}

// A frame round every watched cell, and the rectangle being dragged.
void motionset_paint_grid(motion_state& s, HDC dc) {
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_RED]);
    const motion_area& region = Region(s);
    for (int r = 0; r < s.space.rows; ++r) {
        for (int c = 0; c < s.space.columns; ++c) {
            if (!motion_grid_is_set(region, c, r)) continue;
            const RECT cell = motion_grid_cell(s.space, s.view, c, r);
            if (cell.right > cell.left && cell.bottom > cell.top)
                Rectangle(dc, cell.left, cell.top, cell.right - 1, cell.bottom - 1);
        }
    }
    if (!s.dragging) return;
    RECT drag = s.drag;
    NormalizeRect(&drag);
    RECT shown{};
    if (!IntersectRect(&shown, &drag, &s.view)) return;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_GREEN]);
    FillBox(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top);
}
