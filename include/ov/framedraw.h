/* The frame, edge and background painters the controls share. Coordinates
   are those of the DC (0: the screen DC); frame corners are inclusive. */
#ifndef OV_FRAMEDRAW_H
#define OV_FRAMEDRAW_H

#include "ov/bitmap.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Low four bits of the frame flags: the look (0 raised, else sunken or pushed). */
#define FRAME_LOOK_MASK 0x0Fu
/* Fill the inside of the frame with the fill pixel. */
#define FRAME_FILL 0x10u

void Draw3DThickFrameEx(HDC dc, HWND window, int l, int t, int r, int b, DWORD flags,
                        DWORD fillPixel);
void Draw3DThinFrameEx(HDC dc, HWND window, int l, int t, int r, int b, DWORD flags,
                       DWORD fillPixel);
/* An etched border. */
void Draw3DBorderEx(HDC dc, HWND window, int l, int t, int r, int b);
void Draw3DControlFrameEx(HDC dc, HWND window, int l, int t, int r, int b, DWORD flags,
                          DWORD fillPixel);
/* corner > 0 cuts the corners by that many pixels. */
void DrawFlatControlFrameEx(HDC dc, HWND window, int l, int t, int r, int b, int corner,
                            DWORD flags, DWORD fillPixel);
/* Embossed text for disabled captions. */
void DisabledTextOutEx(HDC dc, HWND window, int x, int y, const char* text);
/* The bitmap in three slices along the rectangle, centred across it. */
void DrawBoxFromBitmap(HDC dc, const RECT* rc, const Bitmap* bitmap, BOOL horizontal, BOOL clip);

/* The edit frame with rounded bitmap corners (the WEXSTYLE_CORNER_* bits);
   0, or -1 for no rectangle or a missing corner bitmap (nothing drawn). */
int DrawEditFrame(HDC dc, DWORD style, DWORD exStyle, const RECT* rc, int unused, BOOL rightEdge,
                  DWORD fillPixel);
/* Rows from the bottom colour up to the top colour in equal steps. */
void DrawVerticalGradient(HDC dc, DWORD bottomPixel, DWORD topPixel, int x1, int top, int x2,
                          int bottom);
/* The upper two fifths in one pixel, the rest in the other. */
void FillTwoToneBox(HDC dc, DWORD upperPixel, DWORD lowerPixel, int l, int t, int r, int b);
/* The three-slice fill across the rectangle at the bitmap's height; 0 or -1. */
int FillBarWithBitmap(HDC dc, const RECT* rc, const Bitmap* bitmap);

/* Background painters of the control families: dc 0 takes a client DC of the
   window; rc (client coordinates) limits the drawing where the painter says
   so. A transparent control (WEXSTYLE_TRANSPARENT) is left alone. All answer 0. */
int EraseContainerBackground(HWND window, HDC dc, const RECT* rc);
int EraseTrackBarBackground(HWND window, HDC dc, const RECT* rc);
int EraseTimeBarBackground(HWND window, HDC dc, const RECT* rc);
int EraseComboBoxBackground(HWND window, HDC dc, const RECT* rc);
int DrawEditFrameBackground(HWND window, HDC dc, const RECT* rc);
int DrawStaticFrameBackground(HWND window, HDC dc, const RECT* rc);
int RedrawEditFrameBackground(HWND window, HDC dc, const RECT* rc);
int EraseEditBackground(HWND window, HDC dc, const RECT* rc);

OV_END_DECLS

#endif
