// The live view's start-up thread: it starts the service windows, then hands
// the live view the start guide and the ready message, and the handlers of
// both.
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/resolution_select.h"
#include "app/core/seams.h"
#include "app/core/start_guide.h"
#include "base/display_model.h"
#include "ov/ime.h"
#include "ov/preview.h"
#include "base/thread_util.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "sim/device.h"

namespace {

constexpr int kImeStatusKind2 = 2;
constexpr int kImeStatusKind4 = 4;

std::atomic<bool> g_threadRunning{false};

// The live view's first paint, which the start-up thread waits for before it
// hands over the start guide: a guide opened first would stand over a live
// view that stays unpainted until the guide closes.
enum class FirstPaint { Awaited, Done, Closed };
std::mutex g_paintLock;
std::condition_variable g_paintChanged;
FirstPaint g_firstPaint = FirstPaint::Awaited;

void SetFirstPaint(FirstPaint to) {
    std::lock_guard guard(g_paintLock);
    if (g_firstPaint != FirstPaint::Awaited) return;
    g_firstPaint = to;
    g_paintChanged.notify_all();
}

// False when the live view closed before it painted.
bool AwaitFirstPaint() {
    std::unique_lock lk(g_paintLock);
    g_paintChanged.wait(lk, [] { return g_firstPaint != FirstPaint::Awaited; });
    return g_firstPaint == FirstPaint::Done;
}

void* gui_preview_pthread_start_guide(void*) {
    if (StartSoftKeyWindow() == -1) {
        printf("initMenuMain::GBIMEWindow error\n");
    } else {
        SendMessage(__ov_hwnd_desktop, WMSG_SET_IME_STATUS, kImeStatusKind4, 0);
        SendMessage(__ov_hwnd_desktop, WMSG_SET_IME_STATUS, kImeStatusKind2, 1);
    }
    if (GetBubbleTipWindow() == HWND_INVALID && StartBubbleTipWindow() == -1)
        printf("initMenuMain::bubbletipWindow error\n");
    if (GetClipBoxWindow() == HWND_INVALID && StartClipBoxWindow() == -1)
        printf("initMenuMain::ClipboxWindow error\n");
    fflush(stdout);

    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    set_preview_mode(display, PREVIEW_MODE_START_UP);
    set_idle_close_allowed(display, 0);
    if (!AwaitFirstPaint()) {
        g_threadRunning = false;
        return nullptr;
    }
    // Each send returns once the main thread has handled it.
    SendMessage(GetPreviewWindow(display), kMsgStartGuide, 0, 0);
    SendMessage(GetPreviewWindow(display), kMsgReady, 0, 0);
    g_threadRunning = false;
    return nullptr;
}

} // namespace

bool preview_guide_thread_running() {
    return g_threadRunning.load();
}

void preview_first_paint_done() {
    SetFirstPaint(FirstPaint::Done);
}

void preview_closed_before_paint() {
    SetFirstPaint(FirstPaint::Closed);
}

extern "C" {

int start_preview_guide_thread(void) {
    const int display = CurrentDisplayIndex;
    refresh_display_context(display);
    // No input reaches the live view before the start guide has run.
    EnableWindow(GetPreviewWindow(display), 0);
    {
        std::lock_guard guard(g_paintLock);
        g_firstPaint = FirstPaint::Awaited;
    }
    g_threadRunning = true;
    pthread_t thread;
    if (StartServiceThread(&thread, gui_preview_pthread_start_guide, nullptr, true) != 0) {
        g_threadRunning = false;
        return -1;
    }
    return 0;
}

void preview_on_start_guide(HWND window) {
    const int display = CurrentDisplayIndex;
    if (!IsWindowEnabled(window)) EnableWindow(window, 1);
    set_preview_mode(display, PREVIEW_MODE_START_UP);
    set_idle_close_allowed(display, 0);
    if (zaduv_get_bsp_ability(nullptr) != 0) {
        resolutionsel_create(window);
        if (GetPowerKeyDownFlag()) {
            set_preview_mode(display, PREVIEW_MODE_LIVE);
            set_idle_close_allowed(display, 1);
        } else {
            startguide_create(window);
        }
    } else {
        startguide_create(window);
    }
    SendMessage(__ov_hwnd_desktop, WMSG_SET_ACTIVE_MAIN, window, 0);
}

void preview_on_ready(int display) {
    set_preview_mode(display, PREVIEW_MODE_LIVE);
    set_idle_close_allowed(display, 1);
}

} // extern "C"
