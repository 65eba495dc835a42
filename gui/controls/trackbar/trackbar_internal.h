// What the track bar's procedure, its input, geometry and painter, and its
// time-bar mode (trackbar_time.cpp, trackbar_time_draw.cpp) share.
#pragma once

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/trackbar.h"
#include "ov/rect.h"

struct TrackBarData {
    int min;
    int max;
    int pos;
    int line_size;
    int page_size;
    char start_text[TIMEBAR_TEXT_SIZE]; // time bars: first hour shown
    char end_text[TIMEBAR_TEXT_SIZE];   // time bars: last hour shown
    char time_text[TIMEBAR_TEXT_SIZE];  // time bars: hh:mm:ss at the cursor
    int zoom_level;
    HWND zoom_out_button;
    HWND zoom_in_button;
};

extern const ControlClassDescriptor kTrackBarClass;

// Loads the stock bitmaps the bars draw with (class registration and every
// creation); 1 when the row of required ones is complete.
int LoadTrackBarBitmaps();

inline bool TrackHas(HWND window, DWORD bits) {
    return (GetWindowStyle(window) & bits) != 0;
}
inline bool IsTimeBar(HWND window) {
    return TrackHas(window, TRACKBAR_STYLE_TIME_BAR);
}
inline bool IsSegmentBar(HWND window) {
    return TrackHas(window, TRACKBAR_STYLE_SEGMENTS | TRACKBAR_STYLE_STRENGTH);
}

// A notification marked "notify style only" (sent only with that style).
void NotifyTrackStyled(HWND window, int code);
void NotifyTrack(HWND window, int code, uintptr_t addData = 0);

// ---- Geometry (trackbar_geometry.cpp), in client coordinates.
struct SliderSize {
    int w, h;
};
// The slider bitmap's size for the bar's direction (0 x 0 when missing).
SliderSize SliderSizeOf(HWND window);
// The channel the slider runs along (time bars: the axis strip).
RECT ChannelRect(HWND window);
// Where the slider sits for the position (time bars: the cursor line).
RECT SliderRect(HWND window, const TrackBarData& d);
// The position a point of the client area stands for.
int PositionFromPoint(HWND window, const TrackBarData& d, int x, int y);

// ---- Behaviour (trackbar.cpp).
// Clamps, stores, notifies and repaints (the "set position" of every path).
void SetTrackPosition(HWND window, TrackBarData* d, int p);
// Repaints a part of the bar (time bars: the whole columns under it).
void InvalidateTrackPart(HWND window, const RECT& part);
// The notifications of a position reached (changed, then the ends).
void NotifyPositionReached(HWND window, const TrackBarData& d);

// ---- Input (trackbar_input.cpp): mouse, wheel, keys, focus and hover.
LRESULT TrackBarInput(HWND window, TrackBarData* d, int message, WPARAM wParam, LPARAM lParam);
// The dialog code every track bar answers, and the shared editing flag.
LRESULT TrackBarDialogCode();

// ---- Painting (trackbar_draw.cpp).
void PaintTrackBar(HWND window, HDC dc, const TrackBarData& d);

// ---- The time-bar mode (trackbar_time.cpp, trackbar_time_draw.cpp).
// Sets min and max from the client width: a whole number of 120-pixel steps.
void TimeBarComputeAxis(HWND window, TrackBarData* d);
// time_text for a pixel x of the axis.
void TimeBarTextFromPosition(TrackBarData* d, int x);
// The pixel x of a time text within the shown hours.
int TimeBarPositionOfText(const TrackBarData& d, const char* text);
// Hours the bar shows at its zoom level.
int TimeBarSpan(const TrackBarData& d);
// Seconds of an "hh:mm:ss" text.
int TimeBarSeconds(const char* text);
// The rectangle the cursor's time text takes for a position.
RECT TimeBarTextRect(HWND window, const TrackBarData& d, int pos);
void TimeBarCreateZoomButtons(HWND window, TrackBarData* d);
void TimeBarPlaceZoomButtons(HWND window, const TrackBarData& d, const RECT& client);
// A zoom command (TIMEBAR_ZOOM_IN_ID or TIMEBAR_ZOOM_OUT_ID).
void TimeBarZoom(HWND window, TrackBarData* d, int id);
// The time bar's own messages; handled is cleared for others.
LRESULT TimeBarMessage(HWND window, TrackBarData* d, int message, WPARAM wParam, LPARAM lParam,
                       bool* handled);
void PaintTimeBar(HWND window, HDC dc, const TrackBarData& d);
