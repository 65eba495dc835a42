// Seams: calls that the built parts already make into parts that are not built
// yet. Each has its final name and its simplest success answer; the work that
// builds the real one removes it from here.
#include <unistd.h>

#include <cstring>

#include "gui/kernel/desktop.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/pending_calls.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/window.h"

// ---- Painting, cursors, popup menus, edit mode, auto-repeat, fonts.
extern "C" int InvalidateRect(HWND, const RECT*, BOOL) { return 1; }
extern "C" int SetCursorPos(int, int) { return 0; }
extern "C" HCURSOR GetCurrentCursor(void) { return 0; }
extern "C" HCURSOR SetCursorEx(HCURSOR, BOOL) { return 0; }
void ShowCurrentCursorAgain() {}
void CloseTrackedPopupMenus() {}
void ClearControlEditModeFlags() {}
int IsAutoRepeatMessageRegistered() { return 0; }
void SelectSystemFontIntoScreenDC(int) {}

// ---- Application and simulated device.
extern "C" {
int get_preview_mode(int) { return 0; }
void set_preview_mode(int, int) {}
int get_design_screen_size(int display, int* size, const void*) {
    const bool main = display == 2 || display == 3;
    size[0] = main ? 1024 : 704;
    size[1] = main ? 768 : 576;
    return 0;
}
void* get_display_context(int) { return nullptr; }
void refresh_display_context(int) {}
HWND get_playback_window(int) { return 0; }
HWND get_ptz_panel_window(void) { return 0; }
int get_ptz_selection_handle(int) { return -1; }
int is_rtl_language(void) { return 0; }
}

// ---- Window manager and start-up: calls into later parts (declared in
// gui/kernel/pending_calls.h). Every start-up step answers success.
extern "C" {
int get_idle_close_flag(int) { return 1; }
void stop_playback_clip_on_close(int) {}

// Default procedures: only the size negotiation, so that created windows get
// the rectangle they asked for.
LRESULT MainWindowDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_SIZE_CHANGING && wParam && lParam) {
        *reinterpret_cast<RECT*>(lParam) = *reinterpret_cast<const RECT*>(wParam);
    } else if (message == WMSG_CHANGE_SIZE && wParam && IsValidWindowHandle(window)) {
        WindowRecord* w = WindowFromHandle(window);
        w->window = w->client = *reinterpret_cast<const RECT*>(wParam);
    }
    return 0;
}
LRESULT DialogDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_IS_DIALOG)
        return 1;
    return MainWindowDefaultProc(window, message, wParam, lParam);
}
LRESULT ControlDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return MainWindowDefaultProc(window, message, wParam, lParam);
}
LRESULT DefaultWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (IsValidWindowHandle(window) && WindowFromHandle(window)->kind == kKindControl)
        return ControlDefaultProc(window, message, wParam, lParam);
    return MainWindowDefaultProc(window, message, wParam, lParam);
}

int UpdateWindow(HWND, BOOL) { return 1; }
// Until dialogs exist a hosted dialog is destroyed like any hosted window.
int EndDialog(HWND dialog, int) {
    if (DestroyMainWindow(dialog))
        MainWindowThreadCleanup(dialog);
    return 1;
}
int DestroyMenu(HMENU) { return 0; }
int GetMsgBoxState(void) { return 0; }
int InitMenuHeaps(void) { return 1; }
HCURSOR GetSystemCursor(int) { return 0; }
int SetKeyboardLayout(const char* name) { return name && strcmp(name, "default") == 0; }
}

int LoadWindowElementColors() { return 1; }
int LoadExtraColors() { return 1; }
int InitImeTableList() { return 1; }
int LoadWindowResources() { return 1; }
void FreeWindowResources() {}
int AreLanguageTablesLoaded() { return 0; }
void SetSystemInfoLanguage(int) {}
int ReloadLanguageResources() { return 1; }
int LoadLangBoxNames() { return 1; }
int InitLowLevelEvents() { return 1; }
void TerminateInputEngine() {}
int InitCursors() { return 1; }
void FreeCursors() {}
void DestroyMenuHeaps() {}
int InitAccelerators() { return 1; }
void DestroyAcceleratorHeaps() {}
int WarmUpFontCache() { return 1; }
int LoadSystemBitmapsAndIcons() { return 1; }
int LoadMainWindowMetrics() { return 1; }
void FreeSystemBitmapsAndIcons() {}
void PreloadStockBitmap(int, int) {}

// No input engine yet: every wait times out.
int WaitInputEngine(int, int timeoutMs) {
    usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    return 0;
}
int ReadLowLevelEvent(LowLevelEvent*, int) { return 0; }
void PostLowLevelEvent(const LowLevelEvent*) {}
int InputEventTimeoutMs() { return 100; }

void FreeElementValues(ElementValue*) {}
void EndControlEditMode() {}
void UpdateSoftKeyboardTarget(HWND, int, HWND) {}
void ResetHoverTracking(HWND) {}
void ClearAutoRepeatOf(HWND) {}
int CaretBlinkTimeOf(HWND) { return 500; }

// No input routing, popup menus or dragging yet.
int RouteDesktopInput(int, WPARAM, LPARAM) { return 0; }
int HandlePopupMenuMessage(int, WPARAM, LPARAM) { return 0; }
int HandleDragMessage(int message, WPARAM, LPARAM) { return message == WMSG_CANCEL_DRAG ? -1 : 0; }
void EndRunningDrag() {}
void SubtractPopupMenuRects(ClipRegion*) {}
int IsPopupMenuTracked() { return 0; }
void PopupMenuIdle() {}
