// Seams: calls that the built parts already make into parts that are not built
// yet. Each has its final name and its simplest success answer; the work that
// builds the real one removes it from here.
#include <cstring>

#include "gui/kernel/desktop.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/app_services.h"
#include "gui/kernel/window_manager_services.h"

// ---- Capability record: one GUI output.
int HasTwoGuiOutputs() { return 0; }
int HasNoGuiOutput() { return 0; }

// ---- Desktop z-order: the windows all on the current display, no live view.
int IsWindowOnCurrentDisplay(HWND) { return 1; }
HWND FindPreviewWindowOfOtherDisplay(int) { return 0; }
HWND GetPreviewWindow(int) { return __ov_hwnd_desktop; }
int IsSpareServiceWindowVisible() { return 0; }
void HideVisibleSoftKeyboard() {}
void PostCloseAllToDesktop() {}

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
extern "C" int LanguageIdToIndex(int id) { return id == 2 ? 1 : 0; }
extern "C" int LanguageIndexToId(int index) { return index == 1 ? 2 : 1; }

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


// ---- Desktop: its queue, the timer step and quitting; z-order, input routing,
// the service windows and closing come with the window manager.
MainWindowRecord DesktopWindow;
extern "C" {
HWND __ov_hwnd_desktop = 0;
}

namespace {
pthread_t g_desktopThread;
bool g_desktopRunning = false;
char g_desktopCaption[] = "THE DESKTOP WINDOW";
} // namespace

extern "C" int DesktopWindowProc(HWND window, int message, WPARAM, LPARAM) {
    if (window == HWND_INVALID)
        return 0;
    switch (message) {
        case WMSG_TIMER:
            FireDueTimers();
            return 0;
        case WMSG_DESKTOP_QUIT:
            PostQuitMessage(window);
            return 1;
        default:
            return 0;
    }
}

void* DesktopMain(void* handshake) {
    ThreadRecord* record = CreateThreadRecord();
    if (!record) {
        sem_post(static_cast<sem_t*>(handshake));
        return nullptr;
    }
    DesktopWindow.dataType = kDataTypeLive;
    DesktopWindow.kind = kKindDesktop;
    DesktopWindow.proc = DesktopWindowProc;
    DesktopWindow.caption = g_desktopCaption;
    DesktopWindow.mainWindow = &DesktopWindow;
    DesktopWindow.queue = record->queue;
    DesktopWindow.ownerThread = pthread_self();
    DesktopWindow.threadRecord = record;
    record->rootWindow = HandleOf(&DesktopWindow);
    g_desktopThreadRecord = record;
    g_desktopQueue = record->queue;
    g_desktopThreadId = pthread_self();
    g_desktopThreadKnown.store(true, std::memory_order_release);
    __ov_hwnd_desktop = HandleOf(&DesktopWindow);
    sem_post(static_cast<sem_t*>(handshake));

    MessageRecord msg;
    while (PeekMessageEx(&msg, __ov_hwnd_desktop, 0, 0, 1, 1))
        DispatchMessage(&msg);
    return nullptr;
}

bool StartDesktopThread() {
    if (g_desktopRunning)
        return true;
    sem_t handshake;
    sem_init(&handshake, 0, 0);
    bool ok = StartServiceThread(&g_desktopThread, DesktopMain, &handshake, false) == 0;
    if (ok)
        SemWaitRetrying(&handshake);
    sem_destroy(&handshake);
    g_desktopRunning = ok && g_desktopQueue != nullptr;
    return g_desktopRunning;
}

void StopDesktopThread() {
    if (!g_desktopRunning)
        return;
    SendMessage(__ov_hwnd_desktop, WMSG_DESKTOP_QUIT, 0, 0);
    pthread_join(g_desktopThread, nullptr);
    g_desktopRunning = false;
    g_desktopThreadKnown.store(false, std::memory_order_release);
    ThreadRecord* record = g_desktopThreadRecord;
    g_desktopThreadRecord = nullptr;
    g_desktopQueue = nullptr;
    __ov_hwnd_desktop = 0;
    DesktopWindow.dataType = 0;
    FreeWindowQueue(record);
}
