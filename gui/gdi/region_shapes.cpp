// Clip regions of filled circles, ellipses and polygons, built row by row from
// the shape generators.
#include "gui/gdi/clip_region.h"
#include "ov/region.h"
#include "ov/shapes.h"

namespace {

// Right and bottom edges are exclusive, hence the + 1 for a single pixel.
void SetSinglePixel(ClipRegion* region, int x, int y) {
    const RECT pixel = {x, y, x + 1, y + 1};
    SetClipRgn(region, &pixel);
}

} // namespace

extern "C" int InitCircleRegion(ClipRegion* region, int x, int y, int r) {
    EmptyClipRgn(region);
    // The region travels as the generator's context, and AddRegionHLine receives each row.
    if (r >= 1)
        CircleGenerator(region, x, y, r, AddRegionHLine);
    else
        SetSinglePixel(region, x, y);
    return 1;
}

extern "C" int InitEllipseRegion(ClipRegion* region, int x, int y, int rx, int ry) {
    EmptyClipRgn(region);
    // Both radii must reach 1: rx 5 with ry 0 gives only the centre pixel, whereas the generator
    // would raise ry to 1.
    if (rx >= 1 && ry >= 1)
        EllipseGenerator(region, x, y, rx, ry, AddRegionHLine);
    else
        SetSinglePixel(region, x, y);
    return 1;
}

extern "C" int InitPolygonRegion(ClipRegion* region, const POINT* points, int count) {
    EmptyClipRgn(region);
    // The region is already emptied here, so its old contents are gone whatever the chosen
    // generator answers.
    if (PolygonIsMonotoneVertical(points, count))
        return MonotoneVerticalPolygonGenerator(region, points, count, AddRegionHLine);
    return PolygonGenerator(region, points, count, AddRegionHLine);
}
