// Non-client geometry and drawing: border, caption, menu bar and scroll bars
// between a window's window rectangle and its client rectangle.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/bitmap.h"
#include "ov/paint.h"
#include "ov/shapes.h"

// Border width of a style: border, thick frame, thin frame, else 0.
int BorderWidthOfStyle(HWND window, DWORD style);
// Caption height: the caption bitmap's height (metric captiony when it
// cannot be had) with WSTYLE_CAPTION, else 0.
int CaptionHeightOfStyle(HWND window, DWORD style);
// The caption bitmap of a style ("winextra_caption" or "caption"), or null.
Bitmap* CaptionBitmapOfStyle(DWORD style);
// Menu-bar height of a main window with a menu, else 0.
int MenuBarHeightOf(const WindowRecord* w);
// Caption-button width, height and gap (fixed sizes on an auxiliary output).
int CaptionButtonWidth(HWND window);
int CaptionButtonHeight(HWND window);

// Width of the vertical and height of the horizontal bar (16 on an
// auxiliary output for the vertical one).
int VScrollBarWidth(HWND window);
int HScrollBarHeight(HWND window);
// Whether the style asks for the bar and it is not hidden.
bool IsHScrollBarShown(const WindowRecord* w);
bool IsVScrollBarShown(const WindowRecord* w);
// The bar rectangles in the coordinates of the window rectangle.
RECT HScrollBarRect(const WindowRecord* w);
RECT VScrollBarRect(const WindowRecord* w);

int IsPointInRect(const RECT* rc, int x, int y);
// Whether there is a screen to draw on (the toolkit's pieces also run without
// one, and window DCs must not outlive it).
bool HasScreen();
// The default WMSG_CHANGE_SIZE: rc the new window rectangle or NULL, out the
// rectangle the window accepted or NULL.
void CalcWindowAndClientRect(HWND window, const RECT* rc, RECT* out);
void RecalcClientArea(HWND window);
// Hit test in the coordinates of the window rectangle.
int DefaultNCHitTest(HWND window, int x, int y);

void EraseBackground(HWND window, HDC dc, const RECT* rc);
void DrawNonClientArea(HWND window, HDC dc, const RECT* clip);
void DrawWindowBorder(HWND window, HDC dc);
void DrawCaption(HWND window, HDC dc, BOOL active);
void TrackMenuBarHover(HWND window, int hitCode, int x, int y);
