// The live view and its twin are refused by DestroyMainWindow, which keeps
// pages from closing the root window; the live view's own close comes here.
#include "gui/kernel/preview_window.h"

#include <pthread.h>

#include <cstdlib>

#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/window_record.h"
#include "gui/kernel/window_store.h"
#include "ov/message.h"
#include "ov/region.h"
#include "ov/window.h"

namespace {

MainWindowRecord* LivePreviewRecord(HWND h) {
    if (!IsValidWindowHandle(h) || IsDesktopHandle(h)) return nullptr;
    WindowRecord* w = WindowFromHandle(h);
    if (w->kind != kKindMainWindow || w->dataType != kDataTypeLive ||
        !(w->exStyle & WEXSTYLE_OVER_PREVIEW))
        return nullptr;
    return static_cast<MainWindowRecord*>(w);
}

// The twin: the other over-preview record that shares the window's queue.
HWND TwinOf(HWND window, const MainWindowRecord* w) {
    for (int display : {AuxDisplayIndex, MainDisplayIndex}) {
        const HWND candidate = GetPreviewWindow(display);
        if (candidate == window) continue;
        const MainWindowRecord* t = LivePreviewRecord(candidate);
        if (t && t->queue == w->queue && t->proc == w->proc) return candidate;
    }
    return HWND_NULL;
}

// The twin is a copy of the window's record: caption, fonts and queue belong
// to the window, only its node, regions and controls are its own.
void DestroyTwin(HWND twin) {
    auto* t = static_cast<MainWindowRecord*>(WindowFromHandle(twin));
    DestroyAllControls(twin);
    SendMessage(__ov_hwnd_desktop, WMSG_REMOVE_MAIN_WINDOW, twin, 0);
    ThrowAwayMessages(twin);
    WindowClipInfo* ci = t->clipInfo;
    pthread_mutex_lock(&ci->lock);
    EmptyClipRgn(&ci->region);
    pthread_mutex_unlock(&ci->lock);
    pthread_mutex_destroy(&ci->lock);
    pthread_mutex_lock(&t->invalidLock);
    EmptyClipRgn(&t->invalidRegion);
    pthread_mutex_unlock(&t->invalidLock);
    pthread_mutex_destroy(&t->invalidLock);
    free(t->zNode);
    t->zNode = nullptr;
    ReleaseWindowRecord(t);
}

} // namespace

extern "C" BOOL DestroyPreviewWindow(HWND window) {
    MainWindowRecord* w = LivePreviewRecord(window);
    if (!w) return 0;
    const HWND twin = TwinOf(window, w);
    // Without the over-preview mark it is an ordinary main window to destroy.
    w->exStyle &= ~WEXSTYLE_OVER_PREVIEW;
    if (!DestroyMainWindow(window)) {
        w->exStyle |= WEXSTYLE_OVER_PREVIEW;
        return 0;
    }
    // The twin shares the queue, which lives until MainWindowThreadCleanup.
    if (twin) DestroyTwin(twin);
    return 1;
}
