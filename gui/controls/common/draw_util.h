// Small drawing helpers the control painters share.
#pragma once

#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/types.h"

namespace ctrl {

// An element colour through the window's own value first.
inline DWORD ElementColor(HWND window, int index) {
    return GetWindowElementColorEx(window, index);
}

// The screen pixel of the "extracolors" entry `key` (0xBBGGRR); `fallback`
// when the entry is missing or not a colour.
DWORD ThemeColor(const char* key, DWORD fallback);

inline void FillRect(HDC dc, int x, int y, int w, int h, DWORD pixel) {
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, pixel);
    FillBox(dc, x, y, w, h);
}

inline void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

inline void SetPen(HDC dc, DWORD pixel) {
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, pixel);
}

// One cell of a sprite cut into columns x rows equal cells.
struct Cell {
    int x, y, w, h;
};
inline Cell CellOf(const Bitmap* b, int columns, int rows, int column, int row) {
    const int w = static_cast<int>(b->width) / columns;
    const int h = static_cast<int>(b->height) / rows;
    return Cell{column * w, row * h, w, h};
}

// Draws a cell of a sprite at (x, y).
void DrawCell(HDC dc, int x, int y, const Bitmap* b, const Cell& cell);

// The stock bitmap of the current display; stock bitmaps carry their own alpha.
inline Bitmap* Stock(const char* name) {
    return GetStockBitmap(name, -1, -1);
}

} // namespace ctrl
