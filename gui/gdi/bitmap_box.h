// The state of one box fill or bitmap drawing through a DC, shared by the
// fills, the bitmap draws and the image painters.
#pragma once

#include <cstdint>

#include "gui/gdi/device_context.h"
#include "ov/bitmap.h"
#include "ov/surface.h"

struct BitmapBox {
    DeviceContext* dc;
    RECT box; // device box
    const Bitmap* bitmap;
    bool scaled; // the device box differs in size from the bitmap
    uint32_t savedBkMode;
};

// Sets up the drawing of `bitmap` into the box (a width or height of 0 or
// less takes the bitmap's); the DC with every lock of a drawing call held, or
// null with nothing held. Run-length bitmaps and bitmaps in another pixel
// size than the DC's are refused.
DeviceContext* BeginBitmapBox(HDC dc, int x, int y, int width, int height, const Bitmap* bitmap,
                              BitmapBox* box);
void EndBitmapBox(BitmapBox* box);

// The box of (x, y, width, height) in device coordinates, normalised.
RECT DeviceBoxOf(const DeviceContext* dc, int x, int y, int width, int height);
// What drawing through the DC can reach now (the bound of its effective
// region) in the DC's logical coordinates, widened by what the mapping may
// round; false when it reaches nothing. Takes the DC's clip lock itself, so
// fills that would lay out far more than any screen shows can keep to this.
bool VisibleLogicalBound(HDC dc, RECT* bound);
// Brush colour as current pixel, solid runs, no clip cursor.
void PrepareBoxDrawing(DeviceContext* dc);

// Inside BeginDCDraw .. EndDCDraw: through every clip rectangle of the DC
// that meets the output rectangle.
void FillBoxThroughClip(DeviceContext* dc, const RECT& box);
void PutBitmapThroughClip(DeviceContext* dc, const RECT& box, const Bitmap* bitmap,
                          int binaryAlpha);
// The part of `bitmap` from (sx, sy) drawn unscaled into the box; 1 when the
// part lies inside the bitmap and the box could be set up.
int DrawBitmapSection(HDC dc, int x, int y, int width, int height, const Bitmap* bitmap, int sx,
                      int sy, int binaryAlpha);
// A part of a bitmap and the box it goes to, as DrawBitmapSection takes them.
struct BitmapSection {
    int x, y, width, height;
    int sx, sy;
};
// Draws the parts in their order exactly as DrawBitmapSection would one by
// one, with one set-up, one hold of the DC's locks and one mark of the
// changed area: a strip stretched along a wide box is hundreds of parts.
void DrawBitmapSections(HDC dc, const Bitmap* bitmap, const BitmapSection* parts, int count,
                        int binaryAlpha);

// Keeps a surface's blit clip rectangle and puts it back at the end of scope.
class SurfaceClipScope {
  public:
    explicit SurfaceClipScope(Surface* s) : surface_(s), saved_(s->clip_rect) {}
    ~SurfaceClipScope() { surface_->clip_rect = saved_; }
    SurfaceClipScope(const SurfaceClipScope&) = delete;
    SurfaceClipScope& operator=(const SurfaceClipScope&) = delete;

  private:
    Surface* surface_;
    SurfaceRect saved_;
};

inline SurfaceRect ToSurfaceRect(const RECT& r) {
    return SurfaceRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}
