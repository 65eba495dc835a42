// Sprite cells.
#include "gui/controls/common/draw_util.h"

namespace ctrl {

// Copies one sprite cell to the DC, skipping missing bitmaps and cells without area.
void DrawCell(HDC dc, int x, int y, const Bitmap* b, const Cell& cell) {
    if (!b || !b->bits || cell.w <= 0 || cell.h <= 0) return;
    DrawBitmapSection(dc, x, y, cell.w, cell.h, b, cell.x, cell.y);
}

} // namespace ctrl
