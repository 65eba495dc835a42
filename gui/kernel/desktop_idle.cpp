// The desktop's idle logic: time-outs, closing the menus on idle, close-all.
#include "gui/kernel/desktop.h"

#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/clock.h"
#include "gui/kernel/class_registry.h"
#include "base/config.h"
#include "gui/kernel/desktop_ops.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_drag.h"
#include "base/thread_util.h"
#include "gui/kernel/timer.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/app_services.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "gui/kernel/input_routing.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/desktop_internal.h"

// Turns idle time into actions on the current and the other display: a message after 20 seconds,
// closing the menus after a configurable time, and a flag after 300 seconds. RunIdleBookkeeping
// compares the time with the stamps in g_idle; NoteUserInput, which IdleHook calls, resets them
// and takes displays out of the idle-closed preview mode. Closing on idle and on a language change
// follow the same path: DisplayReadyFlag is 0 during the work, the desktop is sent WMSG_CLOSE_ALL,
// the live view returns, and the preview modes are set last.
DesktopIdleState g_idle;

int64_t Now() {
    // The division gives the seconds in which the g_idle stamps are kept.
    return ClockNow() / 1000;
}

int IdleHook(HWND, HWND, int, WPARAM, LPARAM) {
    NoteUserInput(Now());
    return 0;
}

// ---- Idle logic.

int MenuTimeoutSeconds(int code) {
    static const int kSeconds[] = {60, 120, 300, 600, 1200, 1800};
    // Codes count from 1, so code 3 reads kSeconds[2], 300 seconds. Codes outside 1 to 6 give -1,
    // never.
    return code >= 1 && code <= 6 ? kSeconds[code - 1] : -1;
}

void RunIdleBookkeeping(int64_t now) {
    const int code = CurrentMenuTimeoutCode(CurrentDisplayIndex);
    const int t = MenuTimeoutSeconds(code);
    // Without a time-out the limit is 0, so the stamp keeps following now and a time-out chosen
    // later starts counting afresh.
    const int64_t menuLimit = t < 0 ? 0 : t + 1;
    auto guard = [now](int64_t& stamp, int64_t limit) {
        // A clock that was set back or jumped ahead must not count as idle time, so the stamp
        // restarts. Each limit is one second above its threshold: with stamp20 at 100, a pass at
        // 121 sees 21 and fires, while a first pass at 122 sees 22 and starts over.
        if (now < stamp || now - stamp > limit) stamp = now;
    };
    guard(g_idle.menuStamp, menuLimit);
    guard(g_idle.stamp20, 21);
    guard(g_idle.stamp300, 301);

    // The flag stays set until NoteUserInput clears it, so the message goes out once per idle
    // period.
    if (!g_idle.idle20 && now - g_idle.stamp20 > 20) {
        g_idle.idle20 = true;
        const int display =
            CurrentDisplayIndex == MainDisplayIndex ? MainDisplayIndex : AuxDisplayIndex;
        PostMessage(GetActiveMainWindow(display), WMSG_IDLE_20S, static_cast<WPARAM>(display), 0);
        const int other = display == MainDisplayIndex ? AuxDisplayIndex : MainDisplayIndex;
        const HWND otherActive = GetActiveMainWindow(other);
        // The other display is told only while its live view is its active window.
        if (otherActive && otherActive == GetPreviewWindow(other))
            PostMessage(otherActive, WMSG_IDLE_20S, static_cast<WPARAM>(other), 0);
    }
    // Before the start-up road (the resolution selection or the start
    // guide) has begun, the menu time-out does nothing.
    if (OutputSwitchReady.load() && !g_idle.menusClosed && code != 0 && code != 0xFFFF && t >= 0 &&
        now - g_idle.menuStamp > t) {
        // Without a busy cursor 13 nothing can block the time-out.
        const HCURSOR busy = GetSystemCursor(13);
        // While the busy cursor shows, menusClosed stays false. Once the limit is passed the guard
        // above restarts menuStamp, so the next attempt comes a full time-out later.
        if (!busy || GetCurrentCursor() != busy) {
            CloseMenusOnIdle();
            SetCursorEx(GetSystemCursor(0), 0);
            g_idle.menusClosed = true;
        }
    }
    if (!g_idle.idle300 && now - g_idle.stamp300 > 300) g_idle.idle300 = true;
}

void NoteUserInput(int64_t now) {
    g_idle.menuStamp = g_idle.stamp20 = g_idle.stamp300 = now;
    if (g_idle.menusClosed) {
        // Only a display still in the idle-closed mode goes back to live; a mode set in the
        // meantime is kept.
        if (AppServices().get_preview_mode(CurrentDisplayIndex) == PREVIEW_MODE_IDLE_CLOSED) {
            AppServices().set_preview_mode(CurrentDisplayIndex, PREVIEW_MODE_LIVE);
            PostMessage(GetPreviewWindow(CurrentDisplayIndex), WMSG_IDLE_WAKE, 0, 0);
        }
        const int other = OtherDisplayIndex();
        if (AppServices().get_preview_mode(other) == PREVIEW_MODE_IDLE_CLOSED) {
            PostMessage(FindPreviewWindowOfOtherDisplay(CurrentDisplayIndex), WMSG_IDLE_WAKE, 0, 0);
            AppServices().set_preview_mode(other, PREVIEW_MODE_LIVE);
        }
        g_idle.menusClosed = false;
    }
    g_idle.idle20 = false;
    g_idle.idle300 = false;
}

namespace {

bool SpareWindowVisibleOn(int display) {
    const HWND spare = g_serviceWindows.spare;
    // The slot can hold an empty value, so the handle is checked before its record is used.
    return IsValidWindowHandle(spare) && IsVisibleWindow(WindowFromHandle(spare)) &&
           GetWindowDisplay(spare) == display;
}

bool OtherDisplayConsidered() {
    if (CurrentDisplayIndex != MainDisplayIndex && AuxDisplayIndex != MainDisplayIndex) return true;
    return HasTwoGuiOutputs() != 0;
}

void FillOtherDisplay(int other) {
    const HWND preview = FindPreviewWindowOfOtherDisplay(CurrentDisplayIndex);
    int w = 0, h = 0;
    if (IsValidWindowHandle(preview)) {
        const RECT& rc = WindowFromHandle(preview)->window;
        // Only the size of the other display's live view is used, as the box starts at 0,0.
        // Without a valid window both sizes stay 0.
        w = rc.right - rc.left;
        h = rc.bottom - rc.top;
    }
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, SysPixelIndex[0]);
    FillBoxByVoIdx(HDC_SCREEN, 0, 0, w, h, other);
}

// The live-view window of the current display becomes its active window.
void ReturnToLiveView(bool invalidate) {
    const HWND preview = GetPreviewWindow(CurrentDisplayIndex);
    if (invalidate) InvalidateRect(preview, nullptr, TRUE);
    // The desktop stands in when there is no live view; it is never an active window.
    if (IsPlainMainWindow(preview)) SetActiveMainWindow(CurrentDisplayIndex, preview);
}

} // namespace

void CloseMenusOnIdle() {
    DisplayReadyFlag = 0;
    const int current = CurrentDisplayIndex;
    const int other = OtherDisplayIndex();
    // Both decisions are made before anything closes, because CloseAllMainWindows also asks the
    // spare window to close and its visibility is part of the test. A display showing the spare
    // window is left as it is.
    const bool otherTakesPart = OtherDisplayConsidered() && !SpareWindowVisibleOn(other) &&
                                AppServices().get_idle_close_flag(other);
    const bool currentTakesPart =
        !SpareWindowVisibleOn(current) && AppServices().get_idle_close_flag(current);
    if (currentTakesPart) {
        // Read before the close-all, so that what the closing windows do to the mode cannot affect
        // the repaint of the live view.
        const bool selecting = AppServices().get_preview_mode(current) == PREVIEW_MODE_SELECTING;
        SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
        ReturnToLiveView(!selecting);
        AppServices().refresh_display_context(current);
    }
    if (otherTakesPart) {
        FillOtherDisplay(other);
        AppServices().refresh_display_context(other);
    }
    DisplayReadyFlag = 1;
    // This is the mode NoteUserInput looks for when it wakes the displays at the next input.
    if (currentTakesPart) AppServices().set_preview_mode(current, PREVIEW_MODE_IDLE_CLOSED);
    if (otherTakesPart) AppServices().set_preview_mode(other, PREVIEW_MODE_IDLE_CLOSED);
}

extern "C" void CloseAllWinsByChangeLang(void) {
    DisplayReadyFlag = 0;
    const int current = CurrentDisplayIndex;
    const int other = OtherDisplayIndex();
    // Unlike the idle path, this one asks neither the idle-close flags nor the spare window, and
    // it ends in live mode, which leaves NoteUserInput nothing to wake.
    const bool otherTakesPart = OtherDisplayConsidered();
    const bool selecting = AppServices().get_preview_mode(current) == PREVIEW_MODE_SELECTING;
    // From another thread the close-all must still run on the desktop thread.
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_ALL, 0, 0);
    ReturnToLiveView(!selecting);
    if (otherTakesPart) {
        if (AppServices().get_preview_mode(other) == PREVIEW_MODE_PLAYBACK)
            AppServices().stop_playback_clip_on_close(other);
        FillOtherDisplay(other);
    }
    DisplayReadyFlag = 1;
    AppServices().set_preview_mode(current, PREVIEW_MODE_LIVE);
    if (otherTakesPart) AppServices().set_preview_mode(other, PREVIEW_MODE_LIVE);
}

int CloseAllMainWindows() {
    int count = 0;
    const ServiceWindows& s = g_serviceWindows;
    for (ZOrderNode* node = TopMostZOrder.first; node; node = node->next) {
        const HWND h = node->window;
        WindowRecord* w = WindowFromHandle(h);
        if (w->kind == kKindControl) continue;
        count++;
        // An empty soft-keyboard slot is 0, hence the extra test. Service windows get their own
        // hide or close message instead of WMSG_CLOSE.
        if (s.softKeyboard && h == s.softKeyboard) {
            SendNotifyMessage(h, WMSG_IME_HIDE, 0, 0);
        } else if (h == s.bubbleTip) {
            PostMessage(h, WMSG_BUBBLE_TIP_HIDE, 0, 0);
        } else if (h == s.spare) {
            PostMessage(h, WMSG_SERVICE_WINDOW_CLOSE, 0, 0);
        } else if (h == s.clipBox) {
            PostMessage(h, WMSG_CLIPBOX_HIDE, 0, 0);
        } else if (IsValidWindowHandle(h) && w->mainWindow) {
            // The request goes straight into the queue of the window's main window. Without a
            // queue nothing is posted, yet the window has already been counted.
            if (MessageQueue* queue = static_cast<MainWindowRecord*>(w->mainWindow)->queue) {
                MessageRecord msg = {h, WMSG_CLOSE, 0, CLOSE_ALL_CODE, 0, nullptr};
                PostToQueue(queue, &msg);
            }
        }
    }
    if (ZOrderInfo* list = CurrentDisplayZOrder()) {
        for (ZOrderNode* node = list->first; node; node = node->next) {
            const WindowRecord* w = WindowFromHandle(node->window);
            // Windows with WEXSTYLE_OVER_PREVIEW stay open and are not counted.
            if (w->kind == kKindControl || (w->exStyle & WEXSTYLE_OVER_PREVIEW)) continue;
            SendNotifyMessage(node->window, WMSG_CLOSE, 0, CLOSE_ALL_CODE);
            count++;
        }
    }
    if (IsPopupMenuTracked()) CloseTrackedPopupMenus();
    return count;
}
