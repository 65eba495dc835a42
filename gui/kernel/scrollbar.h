// Built-in scroll bars: thumb geometry, hit test, drawing and mouse tracking,
// as the non-client code and the default procedures use them.
#pragma once

#include <cstdint>

#include "gui/kernel/window_record.h"
#include "ov/scrollbar.h"

// Status bits of ScrollBarInfo.
constexpr uint32_t kScrollBarDisabled = 0x1;
constexpr uint32_t kScrollBarHidden = 0x2;

// Parts of a bar, the answers of ScrollBarHitTest.
enum ScrollBarPart {
    kPartNone = 128,
    kPartLeftArrow = 129,
    kPartRightArrow = 130,
    kPartPageLeft = 131,
    kPartPageRight = 132,
    kPartUpArrow = 133,
    kPartDownArrow = 134,
    kPartPageUp = 135,
    kPartPageDown = 136,
    kPartThumb = 137,
};

// The scroll code of a press on the thumb: it is dragged, nothing is sent.
constexpr int kScrollCodeDragging = 10;

// The bar of a window (which: SB_HORZ or SB_VERT); null for bad handles, the
// desktop and windows whose style has no such bar.
ScrollBarInfo* ScrollBarOf(HWND window, int which);
// Arrow length along the bar (16 on an auxiliary output).
int ScrollArrowLength(HWND window, int which);
// The bar rectangle in the coordinates of the window rectangle.
RECT ScrollBarRectOf(const WindowRecord* w, int which);
// Length of the track (bar without its arrows) along the bar.
int ScrollTrackLength(HWND window, int which);

struct ThumbGeometry {
    int offset; // pixels from the end of the first arrow
    int length;
};
// The thumb of a bar over a track of trackLength pixels.
ThumbGeometry ComputeScrollThumb(const ScrollBarInfo& bar, int trackLength, int minLength,
                                 int defaultLength);
// Keeps position and page inside the range.
void NormalizeScrollBar(ScrollBarInfo* bar);
// Recomputes the thumb of a bar for its current rectangle; a bar with an
// empty range becomes hidden instead.
void CalcScrollThumb(HWND window, int which);
// The part under (x, y), window-rectangle coordinates; kPartNone for a
// disabled or hidden bar and for points outside it.
int ScrollBarHitTest(HWND window, int which, int x, int y);

// Drawing. Rectangles are relative to the window rectangle (window DCs).
// The bar rectangle as it is drawn (the horizontal bar's bottom even).
RECT ScrollBarDrawRect(const WindowRecord* w, int which);
// Where the thumb starts along the bar, relative to the window.
int ScrollThumbStart(HWND window, int which);
void DrawScrollBarsWithBitmaps(HWND window, HDC dc);
void DrawScrollBarsPlain(HWND window, HDC dc);
// The bitmap look when its four stock bitmaps exist, else the plain one.
void DrawScrollBars(HWND window, HDC dc);
// Draws the bars again on a window DC.
void RedrawScrollBars(HWND window);

// Mouse tracking for the non-client mouse handler: 0 not mine, 1 handled,
// -1 handled and tracking ended.
int TrackHScrollBar(HWND window, int message, int hitCode, int x, int y);
int TrackVScrollBar(HWND window, int message, int hitCode, int x, int y);

// Tracking state of one direction (process-wide; the mouse is handled on one
// thread).
struct ScrollTrackState {
    HWND window;
    int pressedPart; // kPartNone when idle
    int currentPart;
    int code;        // scroll code of the press, 0 when the press sent nothing
    int thumbOffset; // at the press
    int position;    // at the press
    int pointer;     // coordinate along the bar at the press
    int lastPosition;
};
ScrollTrackState GetScrollTrackState(int which);
void ResetScrollTracking();

// Set by every press on a bar; the mouse routing clears it when the left
// button goes up, so a drag whose release went elsewhere ends on the next move.
void ClearScrollBarDragFlag();
int GetScrollBarDragFlag();
