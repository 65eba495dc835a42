/*
 * Converts OSD text boxes between reference units and view pixels. place_osd_box turns a stored
 * position into a box and remembers it in placed, drag_osd_box moves only box, and
 * collect_osd_position compares the two to find what has to be written back. A box must therefore
 * be placed before it is dragged or collected.
 */
#include "app/camera/osd_boxes.h"

#include <algorithm>

#include "app/common/area_rect.h"

namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}
int EvenUp(int v) {
    return (v + 1) & ~1;
}

} // namespace

osd_reference osd_reference_of(uint32_t packed, osd_reference standard) {
    const int w = LOWORD(packed), h = HIWORD(packed);
    return w != 0 && h != 0 ? osd_reference{w, h} : standard;
}

// In a view 352 pixels wide with a reference width of 704, x = 64 lands 32 pixels from the left
// edge and 19 characters take 19 * 16 * 352 / 704 = 152 pixels. Multiplying before dividing keeps
// the precision.
void place_osd_box(osd_box& b, const RECT& view, osd_reference reference, int x, int y, int chars) {
    if (reference.width <= 0 || reference.height <= 0) return;
    const int left = view.left + x * Width(view) / reference.width;
    const int top = view.top + y * Height(view) / reference.height;
    const int width = chars * kOsdCharUnits * Width(view) / reference.width;
    b.box = RECT{left, top, left + width, top + kOsdLineUnits * Height(view) / reference.height};
    b.placed = b.box;
    b.dragging = false;
}

RECT osd_box_area(const RECT& view, uint32_t reference, uint32_t top_left, uint32_t bottom_right) {
    int x = view.left, y = view.top, w = Width(view), h = Height(view);
    scale_area_rect_to_view(&x, &y, reference, top_left, bottom_right, &w, &h);
    return RECT{x, y, x + w, y + h};
}

bool osd_point_in(const RECT& r, POINT p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

void drag_osd_box(osd_box& b, POINT p, const RECT& area, osd_reference reference, int chars) {
    if (reference.width <= 0 || reference.height <= 0) return;
    int left = p.x - b.grab.x;
    int top = p.y - b.grab.y;
    if (left < 0) left = b.box.left;
    if (top < 0) top = b.box.top;
    const int height = kOsdLineUnits * Height(area) / reference.height;
    const int width = chars * kOsdCharUnits * Width(area) / reference.width;
    left = left + width > area.right ? area.right - width
                                     : std::max(left, static_cast<int>(area.left));
    top = top + height > area.bottom ? area.bottom - height
                                     : std::max(top, static_cast<int>(area.top));
    b.box = RECT{EvenUp(left), EvenUp(top), EvenUp(left + width), EvenUp(top + height)};
}

void collect_osd_position(const osd_box& b, const RECT& view, osd_reference reference, uint16_t* x,
                          uint16_t* y) {
    // An empty view would mean a division by zero below.
    if (Width(view) <= 0 || Height(view) <= 0) return;
    // An unmoved coordinate is skipped because the way through pixels loses precision: 50 pixels
    // of 352 become 100 units of 704, then 96 under the mask.
    if (y && b.box.top != b.placed.top)
        *y = static_cast<uint16_t>((b.box.top - view.top) * reference.height / Height(view)) &
             kOsdPositionMask;
    if (x && b.box.left != b.placed.left)
        *x = static_cast<uint16_t>((b.box.left - view.left) * reference.width / Width(view)) &
             kOsdPositionMask;
}
