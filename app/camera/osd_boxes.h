// The OSD page's two boxes over its small live view, the camera name and the
// date and time, where the camera writes them over its picture. Positions are
// kept in reference-picture units (a multiple of 16) and shown in view pixels
// (even values); a box is dragged inside the area its channel allows.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Reference units of one character of the camera's OSD text, and of its height.
constexpr int kOsdCharUnits = 16;
constexpr int kOsdLineUnits = 32;
// Stored positions are multiples of 16 reference units.
constexpr uint16_t kOsdPositionMask = 0xfff0;

struct osd_box {
    RECT box{0, 0, 0, 0};    // page client pixels
    RECT placed{0, 0, 0, 0}; // where the record put it, to see whether it moved
    bool dragging = false;
    POINT grab{0, 0}; // the pointer's offset inside the box
};

// Width and height of the reference picture.
struct osd_reference {
    int width;
    int height;
};

// The reference of a box: the packed size (width low, height high 16 bits)
// when both halves are set, else the standard one.
osd_reference osd_reference_of(uint32_t packed, osd_reference standard);

// The box of a text of chars characters whose top-left corner is (x, y) in
// reference units, placed over view; the copy for change detection is taken
// and the drag ends.
void place_osd_box(osd_box& b, const RECT& view, osd_reference reference, int x, int y, int chars);

// The area a box may occupy in the view: the packed corners (reference
// units) scaled to the view by the packed reference size; the whole view
// when that size is 0.
RECT osd_box_area(const RECT& view, uint32_t reference, uint32_t top_left, uint32_t bottom_right);

// Inclusive bounds: a point on the right or bottom edge is inside.
bool osd_point_in(const RECT& r, POINT p);

// A drag step to p inside area: the box keeps the grab offset, stays inside
// the area and stands on even pixels. Its size follows the area's scale.
void drag_osd_box(osd_box& b, POINT p, const RECT& area, osd_reference reference, int chars);

// The stored position of a box: each coordinate that moved since the box was
// placed goes back to reference units (a multiple of 16); one that did not
// move keeps its stored value.
void collect_osd_position(const osd_box& b, const RECT& view, osd_reference reference, uint16_t* x,
                          uint16_t* y);
