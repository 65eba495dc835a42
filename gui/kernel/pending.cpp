// Seams: calls that the built parts already make into parts that are not built
// yet. Each has its final name and its simplest success answer; the work that
// builds the real one removes it from here.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "gui/kernel/desktop.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/pending_calls.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/paint.h"
#include "ov/window.h"

// ---- Cursors, popup menus, edit mode, fonts.
void CloseTrackedPopupMenus() {}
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

// The dialog default procedure: the main-window one, answering as a dialog.
LRESULT DialogDefaultProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_IS_DIALOG)
        return 1;
    return MainWindowDefaultProc(window, message, wParam, lParam);
}

// Until dialogs exist a hosted dialog is destroyed like any hosted window.
int EndDialog(HWND dialog, int) {
    if (DestroyMainWindow(dialog))
        MainWindowThreadCleanup(dialog);
    return 1;
}
int DestroyMenu(HMENU) { return 0; }
int GetMsgBoxState(void) { return 0; }
int InitMenuHeaps(void) { return 1; }
}

int InitImeTableList() { return 1; }
void DestroyMenuHeaps() {}

int CaretBlinkTimeOf(HWND) { return 500; }

// No popup menus or dragging yet.
int HandlePopupMenuMessage(int, WPARAM, LPARAM) { return 0; }
int HandleDragMessage(int message, WPARAM, LPARAM) { return message == WMSG_CANCEL_DRAG ? -1 : 0; }
void EndRunningDrag() {}
void SubtractPopupMenuRects(ClipRegion*) {}
int IsPopupMenuTracked() { return 0; }
void PopupMenuIdle() {}

// ---- Calls of painting, the default procedures and the non-client drawing
// (declared in gui/kernel/paint_services.h).
extern "C" {

// Application questions: no message box exists yet, so nothing is asked and
// the answers are those of a missing text (nothing is shut down or switched).
int show_msg_box(HWND, const char*, const char*, int) { return 0; }
int ask_shutdown(HWND) { return -1; }
int shutdownhint_create(HWND, int) { return 0; }
int confirm_output_switch(HWND) { return 0; }

int IsMenuPopup(int) { return 0; }
int GetEditHostKind(HWND) { return 0; }
int HitTestMenuBar(HWND, int, int) { return -1; }
void HiliteMenuBarItem(HWND, int, int) {}
void PaintMenuBar(HWND, HDC, const RECT*) {}
int TrackMenuBar(HWND, int) { return 0; }
int TrackPopupMenu(HMENU, DWORD, int, int, HWND) { return 0; }
int HideCaret(HWND) { return 0; }
int ShowCaret(HWND) { return 0; }
void PrepareCaretImage(CaretRecord*) {}
void BlinkCaret(HWND) {}
}

int GetMenuBarHiliteItem(HMENU) { return -1; }
void SetMenuBarHiliteItem(HMENU, int, int) {}
void CalcScrollThumb(HWND, int) {}
void DrawScrollBarsWithBitmaps(HWND, HDC) {}
void DrawScrollBarsPlain(HWND, HDC) {}
int TrackHScrollBar(HWND, int, int, int, int) { return 0; }
int TrackVScrollBar(HWND, int, int, int, int) { return 0; }

// ---- Input routing: dragging, popup menus, the application's output-switch
// window and the bell.
int TrackDragInput(int, int, int) { return 0; }
int PopupMenuTrackInput(int, WPARAM, LPARAM) { return 1; }
extern "C" HWND get_output_switch_close_window(int) { return HWND_INVALID; }
extern "C" void MessageBeep(void) {}
