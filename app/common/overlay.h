// Drawing over video pictures: rule lines, areas and markers, the small
// geometry of rules and default rectangles, and the two colour tables
// (overlay colours the user picks, and one colour per record type).
#pragma once

#include <cstdint>

#include "ov/types.h"
#include "ov/window.h"

extern "C" {
// Index of the first overlay colour with this 0xRRGGBB, or -1.
int find_palette_color_index(uint32_t rgb);
// 0xRRGGBB of overlay colour `index` (0 to 111), or -1.
int32_t get_palette_color_rgb(int index);
// The screen pixel of a record type's colour; unknown types take the time colour.
uint32_t get_record_type_color(int recordType);

// Polylines drawn segment by segment as LineTo draws; -1 for fewer than 2 points.
int draw_polyline_locked(HDC dc, int count, const int* xs, const int* ys);
// The same over (x, y) pairs of 16-bit coordinates.
int draw_shape_polyline(HDC dc, int count, const int16_t* points);
// Kind 0: the polyline, closed when asked. Any other kind: a band outline
// for two points, else a marker dot at the first point.
int draw_shape(HDC dc, int count, const int16_t* points, int kind, int close);
// A line twice as thick, its companion pixel path kept inside the view.
int draw_thick_line(HDC dc, int x0, int y0, int x1, int y1, uint32_t unused, RECT view);

// 1 when segment A-B and segment C-D cross or touch.
int segments_intersect(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy);
void make_centered_rect(int width, int halfHeight, RECT* out, int scale, int centreX, int centreY);
// A default rule rectangle in picture-relative units (left, top, right, bottom).
void make_default_vca_rect(float* out, float x, float y);
void client_to_screen_clamped(HWND window, int* x, int* y, int* width, int* height, int toScreen);
void get_three_quarter_screen_size(int display, SIZE* out);
}
