// Internals of the default window procedures: the message groups, the mouse
// dispatch to children and the process-wide mouse state it keeps.
#pragma once

#include "gui/kernel/window_record.h"
#include "ov/paint.h"

// Mouse state of the main-window threads (in this system mouse input is
// handled on one thread, so it takes no lock).
struct DefaultMouseState {
    HWND capturedChild; // captured by a left button down on a capturing part
    HWND captureOwner;  // the window whose procedure captured it
    int pressedPart;    // non-client part under a pressed left button, 0 none
    int currentPart;    // the part under the pointer while it stays pressed
};
extern DefaultMouseState g_mouseState;

struct AutoRepeat {
    HWND window;
    int message;
    WPARAM wParam;
    LPARAM lParam;
};
extern AutoRepeat g_autoRepeat;

// The child at (x, y) in the window's client coordinates and its hit code
// (-1 for a child without procedure); null (code unchanged) for none.
HWND GetChildAtPoint(HWND window, int x, int y, int* code);
void TranslateDesktopMouseMessage(HWND window, int message, WPARAM wParam, int x, int y);
void DispatchMouseToChildren(HWND window, int message, WPARAM wParam, int x, int y);
void DefaultNCMouseHandler(HWND window, int message, int hitCode, int x, int y);
LRESULT DefaultKeyHandler(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultPostMsgHandler(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultPaintHandler(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultCommandHandler(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT DefaultSystemHandler(HWND window, int message, WPARAM wParam, LPARAM lParam);

// Shows (show 1) or switches off the soft keyboard for a window; the
// rectangle window places it (the window itself when 0).
void UpdateSoftKeyboardTarget(HWND window, int show, HWND rectWindow);
// Releases a capture held for the window (NULL: any) and lets routing run again.
void ResetHoverTracking(HWND window);
// Clears the auto-repeat registration when it names this window.
void ClearAutoRepeatOf(HWND window);
int IsAutoRepeatMessageRegistered();
void CloseAllForShutdown();

// Service windows as the default procedures see them.
bool IsSoftKeyboardVisible();
// The soft keyboard's target control; 0 when none (-1, 0 and main windows).
HWND SoftKeyboardTarget();
void HideClipBox();
