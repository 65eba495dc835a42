// Calls that the window manager and the start-up make into parts that are not
// built yet. Their seams live in gui/kernel/pending.cpp; the work that builds a
// part moves its declarations to its own header and removes the seam.
#pragma once

#include <cstdint>

#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/engine/input_engine.h"
#include "gui/kernel/accelerators.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/events.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/window_resource.h"
#include "ov/keyboard.h"
#include "ov/bitmap.h"
#include "ov/icon.h"
#include "ov/types.h"

struct Bitmap;
struct ClipRegion;
struct LogFont;
struct ElementValue;

extern "C" {
// Application: whether the idle close may close a display's windows.
int get_idle_close_flag(int display);
void stop_playback_clip_on_close(int display);

// The dialog default procedure (slot 1 of __ov_def_proc).
LRESULT DialogDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);


// Dialogs, menus and controls.
int EndDialog(HWND dialog, int result);
int DestroyMenu(HMENU menu);
int GetMsgBoxState(void);
int InitMenuHeaps(void);
}

// ---- Start-up and shut-down steps of later parts (InitGUI / TerminateGUI).
int InitImeTableList();
void DestroyMenuHeaps();
int WarmUpFontCache();


// ---- Window-manager calls into later parts.
// Blink time of a window's caret record in milliseconds.
int CaretBlinkTimeOf(HWND window);

// Popup-menu stack and window dragging (messages 250-252, 268, 269).
int HandlePopupMenuMessage(int message, WPARAM wParam, LPARAM lParam);
int HandleDragMessage(int message, WPARAM wParam, LPARAM lParam);
// Ends a running drag of a main window, moving it (before every message 240-271).
void EndRunningDrag();
// Removes the tracked popup menus' rectangles from a region.
void SubtractPopupMenuRects(ClipRegion* region);
int IsPopupMenuTracked();
// Gives the tracked root popup the idle tick.
void PopupMenuIdle();

// ---- What input routing asks of parts not built yet.
// The drag tracker's look at an input message (keys with the point 0, 0):
// non-zero when it took the message.
int TrackDragInput(int message, int x, int y);
// The tracked root popup's look at an input message (mouse messages with x
// and y): 0 when the menu took it, else it is routed as usual.
int PopupMenuTrackInput(int message, WPARAM wParam, LPARAM lParam);
extern "C" {
// Application: the window the output-switch key closes first (-1 none).
HWND get_output_switch_close_window(int display);
// Dialogs: sounds the bell.
void MessageBeep(void);
}
