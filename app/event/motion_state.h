// The motion page's state and the editors of its watched region, shared by
// the page (motion_page.cpp), the grid editor (motion_grid.cpp) and the area
// editor (motion_areas.cpp).
#pragma once

#include "app/common/area_rect.h"
#include "app/core/settings_page.h"
#include "app/common/linkage_button.h"
#include "app/event/motion_geometry.h"
#include "app/event/motion_page.h"
#include "ov/bitmap.h"

struct motion_area_entry {
    bool exists = false;
    RECT rect{0, 0, 0, 0}; // in the tab's client coordinates
    uint32_t colour = 0;
};

struct motion_state : settings_page {
    motion_space space; // what the current channel offers
    linkage_button_pictures pictures;
    Bitmap zone_pictures[kMotionAreas]{};
    // A drag over the view: of the grid (set, or erase when it began on a
    // set cell) or of an area (its handle, and the area lifted out of the
    // table while it moves).
    bool dragging = false;
    bool erase = false;
    bool needs_redraw = false; // moved without a repaint yet
    POINT origin{0, 0};
    RECT drag{0, 0, 0, 0};
    motion_area_entry areas[kMotionAreas];
    int selected = -1;
    int handle = kMotionNewArea;
    area_grab grab{};
};

motion_state& motion_state_of(settings_page& page);
motion_page_record& motion_record_of(settings_page& page);
// The view repainted (without erasing).
void motion_repaint_view(motion_state& s);
// Any drag stops without being applied.
void motion_stop_drag(motion_state& s);

// ---- The grid editor.
void motionset_grid_begin_drag(motion_state& s, POINT p);
void motionset_grid_drag(motion_state& s, POINT p);
void motionset_grid_end_drag(motion_state& s);
void motionset_on_idle(motion_state& s);
void motionset_grid_select_all(motion_state& s);
void motionset_grid_clear_all(motion_state& s);
void motionset_paint_grid(motion_state& s, HDC dc);

// ---- The area editor.
// Lays the record's areas out in the view (which 0: all of them, 1 to 4:
// that one only).
void motionset_layout_areas(motion_state& s, int which);
void motionset_toggle_zone(motion_state& s, int zone);
void motionset_clear_all_areas(motion_state& s);
void motionset_area_hit_test(motion_state& s, POINT p);
void motionset_area_mouse_move(motion_state& s, POINT p);
void motionset_area_end_drag(motion_state& s);
void motionset_paint_areas(motion_state& s, HDC dc);
// The areas back into the record in reference units (absent ones cleared).
void motion_collect_areas(motion_state& s);
