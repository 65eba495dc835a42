// Calls that the window manager and the start-up make into parts that are not
// built yet. Their seams live in gui/kernel/pending.cpp; the work that builds a
// part moves its declarations to its own header and removes the seam.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/types.h"

struct Bitmap;
struct ClipRegion;
struct LogFont;
struct ElementValue;

extern "C" {
// Application: whether the idle close may close a display's windows.
int get_idle_close_flag(int display);
void stop_playback_clip_on_close(int display);

// Default window procedures (slots of __ov_def_proc) and the dispatcher.
LRESULT MainWindowDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DialogDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT ControlDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Painting.
int UpdateWindow(HWND window, BOOL erase);


// Dialogs, menus and controls.
int EndDialog(HWND dialog, int result);
int DestroyMenu(HMENU menu);
int GetMsgBoxState(void);
int InitMenuHeaps(void);

// Cursors and keyboard layouts.
HCURSOR GetSystemCursor(int index);
int SetKeyboardLayout(const char* name);
}

// ---- Start-up and shut-down steps of later parts (InitGUI / TerminateGUI).
int LoadWindowElementColors();
int LoadExtraColors();
int InitImeTableList();
int LoadWindowResources();
void FreeWindowResources();
// Set by LoadWindowResources when the language tables were read.
int AreLanguageTablesLoaded();
// Copies the language id into SystemInfo.
void SetSystemInfoLanguage(int id);
int ReloadLanguageResources();
int LoadLangBoxNames();
int InitLowLevelEvents();
// The input engine's terminate operation.
void TerminateInputEngine();
int InitCursors();
void FreeCursors();
void DestroyMenuHeaps();
int InitAccelerators();
void DestroyAcceleratorHeaps();
int WarmUpFontCache();
int LoadSystemBitmapsAndIcons();
int LoadMainWindowMetrics();
void FreeSystemBitmapsAndIcons();
// Loads stock bitmap `index` of the current display's table unless loaded (flag 0),
// or fetches it from the auxiliary table (flag 1); the table has 67 entries.
constexpr int kStockBitmapCount = 67;
void PreloadStockBitmap(int index, int flag);

// ---- The event thread's side of the input engine and the low-level events.
struct LowLevelEvent {
    int type;
    int source;
    uint32_t data[6];
};
// Waits for the sources of `which` (1 mouse, 2 keyboard, 4 third source);
// the ready bits, 0 on time-out, negative on error.
int WaitInputEngine(int which, int timeoutMs);
int ReadLowLevelEvent(LowLevelEvent* event, int source);
void PostLowLevelEvent(const LowLevelEvent* event);
// The configured time-out of the event wait, milliseconds.
int InputEventTimeoutMs();

// ---- Window-manager calls into later parts.
void FreeElementValues(ElementValue* list);
// Ends the control edit mode: hides a visible soft keyboard, clears the flags.
void EndControlEditMode();
void UpdateSoftKeyboardTarget(HWND window, int show, HWND rectWindow);
void ResetHoverTracking(HWND window);
// Clears the auto-repeat registration when it names this window.
void ClearAutoRepeatOf(HWND window);
// Blink time of a window's caret record in milliseconds.
int CaretBlinkTimeOf(HWND window);

// Input routing of the desktop (messages 1 to 31).
int RouteDesktopInput(int message, WPARAM wParam, LPARAM lParam);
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
