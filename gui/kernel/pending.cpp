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
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/paint.h"
#include "ov/window.h"

// ---- Cursors, edit mode, fonts.
void SelectSystemFontIntoScreenDC(int) {}

// ---- Window manager and start-up: calls into later parts (declared in
// gui/kernel/pending_calls.h). Every start-up step answers success.
extern "C" {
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

// ---- Calls of painting, the default procedures and the non-client drawing
// (declared in gui/kernel/paint_services.h).
extern "C" {

// Application questions: no message box exists yet, so nothing is asked and
// the answers are those of a missing text (nothing is shut down or switched).
int show_msg_box(HWND, const char*, const char*, int) { return 0; }
int ask_shutdown(HWND) { return -1; }
int shutdownhint_create(HWND, int) { return 0; }
int confirm_output_switch(HWND) { return 0; }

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

// ---- Input routing: the application's output-switch window and the bell.
extern "C" HWND get_output_switch_close_window(int) { return HWND_INVALID; }
extern "C" void MessageBeep(void) {}

// ---- Menus: what the desktop's popup-menu stack asks of the menu code
// (declared in gui/kernel/popup_stack.h). Input goes on to the windows.
int PopupMenuTrackProc(PopupMenuRecord*, int, WPARAM, LPARAM) { return 1; }
void LayoutPopupMenu(PopupMenuRecord*) {}
void DrawPopupMenu(PopupMenuRecord*) {}
void RepaintPopupMenus(PopupMenuRecord*) {}
void ClearMenuItemHilite(HMENU) {}
