// The rule geometry of the smart detection page in view pixels: crossing
// lines, four-point regions and plate scenes (a scene line and lanes with a
// line and a four-point area each), converted from and to the records'
// 0-1000 units keeping each value's remainder so that what the user does
// not touch goes back unchanged; the hit tests, the editing by clicks and
// drags, and the drawing of lines with their direction arrows, regions,
// handles and labels. Points are offsets from the video rectangle's
// top-left corner.
#pragma once

#include <cstdint>

#include "app/event/vca_records.h"
#include "ov/types.h"

// A point in pixels and the remainders of its conversion (0-999).
struct vca_edit_point {
    uint16_t x = 0, y = 0;
    uint16_t rx = 0, ry = 0;
};

struct vca_edit_line {
    uint32_t points = 0;
    vca_edit_point a, b;
};

struct vca_edit_region {
    uint32_t points = 0;
    vca_edit_point point[kVcaRegionPoints];
};

struct vca_edit_lane {
    vca_edit_point a, b;
    uint32_t area_points = 0;
    vca_edit_point area[kVcaShapePoints];
};

// Parts of a line: its first end, its second end, the line itself; of a
// lane area: vertex 1-4, the inside.
constexpr int kVcaPartFirst = 1;
constexpr int kVcaPartSecond = 2;
constexpr int kVcaPartLine = 3;
constexpr int kVcaPartInside = 5;

struct vca_edit_scene {
    uint8_t lanes = 0;
    vca_edit_point a, b;
    vca_edit_lane lane[kVcaLanes];
    // What a press chose: the scene line, a lane's line or a lane's area,
    // with its part.
    bool line_selected = false;
    int line_part = 0;
    bool lane_line_selected[kVcaLanes]{};
    int lane_line_part[kVcaLanes]{};
    bool area_selected[kVcaLanes]{};
    int area_part[kVcaLanes]{};
};

struct vca_edit_geometry {
    RECT video{0, 0, 0, 0}; // the video rectangle, the tab's client coordinates
    vca_edit_line line[kVcaRules];
    vca_edit_region region[kVcaRules];
    vca_edit_scene scene[kVcaScenes];
    bool dragging = false;
    bool repaint_pending = false;
    POINT last{0, 0};
};

extern vca_edit_geometry vca_edit;
// 1 while clicks in the video edit the current rule's shape, else 0.
extern int vca_draw_mode;

// The current kind's record geometry into pixels, and (kinds 2-12) back
// into the record in 0-1000 units; nothing back when the video is empty.
void vcadetectionset_to_pixels(int kind);
void vcadetectionset_to_normalised(int kind);

// One coordinate: v (0-1000) of a side of size pixels into a pixel and its
// remainder, and back.
void vca_to_pixel(uint16_t v, int size, uint16_t* pixel, uint16_t* remainder);
uint16_t vca_to_units(uint16_t pixel, uint16_t remainder, int size);

// Hit tests in a w x h video: a segment's first end (1), second end (2),
// the segment (3) or nothing (-1); the first vertex hit or -1; whether a
// point lies inside a polygon (1) or not (0). Fewer than 4 points are
// never hit and never hold a point.
int vca_hit_segment(int x, int y, POINT a, POINT b, int w, int h);
int vca_hit_vertex(int x, int y, const POINT* points, int n, int w, int h);
int vca_point_in_polygon(int x, int y, const POINT* points, int n, int w, int h);
// In the current scene: 0 the scene line, 1-4 lane line 0-3, or -1; the
// lane whose area is hit, or -1.
int vcadetectionset_hit_scene_lines(int x, int y, int* part);
int vcadetectionset_hit_lane_areas(int x, int y, int* part);

// The current scene laid out anew for n lanes (within the kind's minimum
// and maximum lane words; else nothing).
void vcadetectionset_reset_scene(int n);

// A completed shape's check: 0 when it may stay, else the hint code of
// show_vca_error (2 a line whose ends meet; 1 a region with fewer than four
// distinct vertices, 3 one whose edges cross, 4 one on a single line).
int vca_check_line(const vca_edit_line& line);
int vca_check_region(const vca_edit_region& region);

// What the draw buttons offer for the current kind and rule.
struct vca_draw_state {
    int mode = 0;
    bool line = false, rect = false, delall = false;
};
vca_draw_state vca_draw_state_of(int kind, int rule_count);

// The outline of an arrow from start to end (offsets): 8 points, the
// start closing it. False when start and end are the same.
bool vca_arrow_outline(POINT start, POINT end, POINT (&out)[8]);
// Where a line's side labels and arrows go (normalised): ends of "A" and
// "B" and the starts of their arrows.
struct vca_line_sides {
    float ax, ay, bx, by;
    float a_start_x, a_start_y, b_start_x, b_start_y;
};
vca_line_sides vca_line_sides_of(int follow_order, float x1, float y1, float x2, float y2, int w,
                                 int h);

void vca_draw_line_rule(HDC dc, int direction, int follow_order, float x1, float y1, float x2,
                        float y2, const RECT& video);
void vca_draw_arrow(HDC dc, float xs, float ys, float xe, float ye, const RECT& video);
void vca_draw_label(HDC dc, const char* text, float x, float y, const RECT& video);
// The current rule's geometry (clipped to the video rectangle).
void vcadetectionset_paint_geometry(HDC dc, int display);

// ---- Editing by the mouse (x, y in the tab's client coordinates).
// What a press, a move or a release asks of the page.
struct vca_edit_result {
    bool edited = false;    // enable Apply and repaint the view
    bool repaint = false;   // repaint the view (no edit)
    int hint = 0;           // a completed shape refused: its show_vca_error hint
    bool completed = false; // a shape was completed and kept: drawing is off
    int cursor = -1;        // the system cursor to set; -1 none
};
vca_edit_result vcadetectionset_on_button_down(int kind, int x, int y);
vca_edit_result vcadetectionset_on_mouse_move(int kind, int x, int y);
vca_edit_result vcadetectionset_on_button_up(int kind, int x, int y);
// Delete-all: the current rule's shape emptied; drawing goes off.
void vcadetectionset_delete_shape(int kind);
// The information box of a refused shape over page: codes 1-4 as
// show_vca_error shows them, any other code "regionset_hint".
void vcadetectionset_show_geometry_hint(HWND page, int code);
