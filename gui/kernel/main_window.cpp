// Main windows: creation from the create record, destruction, the clean-up of
// destroyed records, window threads and the queries over the hosting tree.
#include "gui/kernel/main_window.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "gui/kernel/app_services.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/paint_internal.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/window_store.h"
#include "gui/kernel/window_manager_services.h"
#include "base/thread_util.h"
#include "ov/font.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "gui/kernel/default_proc.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/system_resources.h"
#include "ov/input.h"

namespace {

// Validity is tested first because the kind is read through the handle.
bool IsMainWindowHandle(HWND h) {
    return IsValidWindowHandle(h) && WindowFromHandle(h)->kind == kKindMainWindow;
}

// Makes no check of its own, so callers must have the handle confirmed by IsMainWindowHandle
// first.
MainWindowRecord* MainOf(HWND h) {
    return static_cast<MainWindowRecord*>(WindowFromHandle(h));
}

// Everything a main window owns besides its record, once it is out of the z-order.
void ReleaseWindowRegions(WindowRecord* w) {
    if (WindowClipInfo* ci = w->clipInfo) {
        // Each region is emptied under its lock and the mutex is destroyed after the unlock, so
        // nothing may use the window's regions from here on.
        pthread_mutex_lock(&ci->lock);
        EmptyClipRgn(&ci->region);
        pthread_mutex_unlock(&ci->lock);
        pthread_mutex_destroy(&ci->lock);
    }
    pthread_mutex_lock(&w->invalidLock);
    EmptyClipRgn(&w->invalidRegion);
    pthread_mutex_unlock(&w->invalidLock);
    pthread_mutex_destroy(&w->invalidLock);
}

// Windows enter and leave the z-order by messages to the desktop, not by direct changes to its
// lists.
HWND SendToDesktop(int message, WPARAM wParam, LPARAM lParam) {
    return static_cast<HWND>(SendMessage(__ov_hwnd_desktop, message, wParam, lParam));
}

// The window thread's record: the first main window of a thread owns it.
struct QueueBinding {
    ThreadRecord* record = nullptr;
    // True when this window made the thread's record, which a failed creation must then free
    // again.
    bool created = false;
    bool ok = false;
};

// With a real host the window shares the host's queue and thread record. Without one it uses the
// calling thread's record, and the first window of a thread creates that record and becomes its
// root. On failure ok stays false.
QueueBinding BindQueue(MainWindowRecord* w, HWND hostingArg) {
    QueueBinding b;
    if (hostingArg && !IsDesktopHandle(hostingArg)) {
        if (!IsValidWindowHandle(hostingArg)) return b;
        // The argument may be a control; its main window is the host that counts.
        auto* host = static_cast<MainWindowRecord*>(WindowFromHandle(hostingArg)->mainWindow);
        if (!host || !host->queue) return b;
        w->queue = host->queue;
        w->threadRecord = host->threadRecord;
        b.record = host->threadRecord;
        b.ok = true;
        return b;
    }
    ThreadRecord* record = GetThreadQueue(pthread_self());
    if (record) {
        // A later window of the thread that names no host is hosted by the thread's root window,
        // so the root is not left as one of several unhosted windows on one queue.
        if (IsMainWindowHandle(record->rootWindow)) w->hosting = MainOf(record->rootWindow);
    } else {
        record = CreateThreadRecord();
        if (!record) return b;
        record->rootWindow = HandleOf(w);
        b.created = true;
    }
    w->queue = record->queue;
    w->threadRecord = record;
    b.record = record;
    b.ok = true;
    return b;
}

// A null caption is kept as an empty string, since CreateMainWindow takes a null w->caption for a
// failed creation.
char* CopyCaption(const char* caption) {
    return FixStrDup(caption ? caption : "");
}

// The first message passes the wanted rectangle together with w->window itself, where the
// procedure can store the accepted one. The second passes a copy of the outcome, so a write
// through it does not change the record.
void SizeMessages(MainWindowRecord* w, const RECT& requested) {
    const HWND h = HandleOf(w);
    RECT want = requested;
    SendMessage(h, WMSG_SIZE_CHANGING, reinterpret_cast<WPARAM>(&want),
                reinterpret_cast<LPARAM>(&w->window));
    RECT now = w->window;
    SendMessage(h, WMSG_CHANGE_SIZE, reinterpret_cast<WPARAM>(&now), 0);
}

// The twin of an over-preview window on the auxiliary display.
MainWindowRecord* MakeMirror(MainWindowRecord* w, MainWindowCreateInfo* info, bool* entered) {
    auto* mirror = static_cast<MainWindowRecord*>(NewWindowRecord(sizeof(MainWindowRecord)));
    auto* node = static_cast<ZOrderNode*>(malloc(sizeof(ZOrderNode)));
    if (!mirror || !node) {
        ReleaseWindowRecord(mirror);
        free(node);
        return nullptr;
    }
    memcpy(static_cast<void*>(mirror), static_cast<const void*>(w), sizeof(MainWindowRecord));
    *node = *w->zNode;
    mirror->zNode = node;
    mirror->mainWindow = mirror;
    // The copied record still points at the original's hosted windows and private DC, which belong
    // to the original alone.
    mirror->firstHosted = nullptr;
    mirror->privateDC = nullptr;
    int auxW = 0, auxH = 0;
    GetScreenExtentEx(AuxDisplayIndex, &auxW, &auxH);
    info->lx = 0;
    info->ty = 0;
    info->rx = auxW;
    info->by = auxH;
    mirror->window = RECT{0, 0, auxW, auxH};
    SendToDesktop(WMSG_ADD_MIRROR_WINDOW, HandleOf(mirror), reinterpret_cast<LPARAM>(node));
    *entered = true;
    SizeMessages(mirror, RECT{0, 0, auxW, auxH});
    return mirror;
}

} // namespace

void InitScrollBars(WindowRecord* w) {
    const ScrollBarInfo shown = {0, 100, 0, 0, 0, 10, 0};
    // Both bars are cleared first, so the branches for a missing style need to set only status.
    w->vScroll = ScrollBarInfo{};
    w->hScroll = ScrollBarInfo{};
    if (w->style & WSTYLE_VSCROLL)
        w->vScroll = shown;
    else
        w->vScroll.status = 3;
    if (w->style & WSTYLE_HSCROLL)
        w->hScroll = shown;
    else
        w->hScroll.status = 3;
}

// Builds the record in stages: queue and host, fields, the first messages, entry into the z-order,
// then WMSG_CREATE. The window procedure can refuse twice by a nonzero answer, and each failure
// after the queue is bound goes to one exit that undoes what was done.
extern "C" HWND CreateMainWindow(MainWindowCreateInfo* info) {
    // Without the desktop nothing could enter the window into the z-order.
    if (!info || !IsDesktopThreadRunning()) return HWND_INVALID;
    const CreationPaintRound round;
    auto* w = static_cast<MainWindowRecord*>(NewWindowRecord(sizeof(MainWindowRecord)));
    if (!w) return HWND_INVALID;
    const HWND h = HandleOf(w);

    // Scaling works on an origin and a size, so the edges are converted and converted back: lx 10
    // and rx 110 go in as x 10 and width 100.
    int x = info->lx, y = info->ty, width = info->rx - info->lx, height = info->by - info->ty;
    ScaleDesignRectByStyle(info->dwExStyle, &x, &y, &width, &height);
    // The result is written into the caller's record, because the creation messages pass that same
    // record on.
    info->lx = x;
    info->ty = y;
    info->rx = x + width;
    info->by = y + height;
    if (info->dwExStyle & WEXSTYLE_OVER_PREVIEW)
        GetDisplayScreenSize(CurrentDisplayIndex, &info->rx, &info->by);

    // Bound before anything else is acquired, so on failure the record is all there is to release.
    const QueueBinding binding = BindQueue(w, info->hHosting);
    if (!binding.ok) {
        ReleaseWindowRecord(w);
        return HWND_INVALID;
    }
    const HWND hostingArg = info->hHosting;
    // BindQueue sets hosting only for a window joined to its thread's root; an explicit host is
    // linked here, again by way of its main window.
    if (!w->hosting && IsValidWindowHandle(hostingArg) && !IsDesktopHandle(hostingArg))
        w->hosting = static_cast<MainWindowRecord*>(WindowFromHandle(hostingArg)->mainWindow);
    // While the auxiliary display is current, an over-preview host is replaced by the preview
    // window that the lookup finds, or by none.
    if (CurrentDisplayIndex == AuxDisplayIndex && w->hosting &&
        (w->hosting->exStyle & WEXSTYLE_OVER_PREVIEW)) {
        const HWND other = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
        w->hosting = IsMainWindowHandle(other) ? MainOf(other) : nullptr;
    }

    // A main window is its own main window, so code can follow mainWindow from a control or a main
    // window alike.
    w->mainWindow = w;
    SetDataType(w, kDataTypeLive);
    w->kind = kKindMainWindow;
    // WaitMainWindowClose joins this thread.
    w->ownerThread = pthread_self();
    w->style = info->dwStyle;
    w->exStyle = info->dwExStyle;
    w->menu = info->hMenu;
    w->cursor = info->hCursor;
    w->icon = info->hIcon;
    w->proc = info->MainWindowProc;
    w->bkPixel = info->iBkColor;
    w->addData = info->dwAddData;
    w->font = g_SysLogFont[SYSFONT_WINDOW];
    w->caption = CopyCaption(info->spCaption);
    InitScrollBars(w);

    // These stand ahead of the first goto, which may not jump over an initialisation. The flags
    // record how far creation got, so the failure path knows what to undo.
    MainWindowRecord* mirror = nullptr;
    bool entered = false, mirrorEntered = false, removed = false;
    w->zNode = static_cast<ZOrderNode*>(calloc(1, sizeof(ZOrderNode)));
    if (!w->caption || !w->zNode) goto failure;
    // A refusal here comes before the window enters the z-order, so the desktop has nothing to
    // remove.
    if (SendMessage(h, WMSG_NC_CREATE, 0, reinterpret_cast<LPARAM>(info)) != 0) goto failure;
    SizeMessages(w, RECT{info->lx, info->ty, info->rx, info->by});

    w->clipInfo = &w->ownClipInfo;
    if (w->style & WSTYLE_VISIBLE) DrawPaintWorkBeneath(w);
    // The desktop is given the node along with the window, so the node may be freed only after
    // WMSG_REMOVE_MAIN_WINDOW.
    SendToDesktop(WMSG_ADD_MAIN_WINDOW, h, reinterpret_cast<LPARAM>(w->zNode));
    entered = true;

    if ((w->exStyle & WEXSTYLE_OVER_PREVIEW) && CurrentDisplayIndex == MainDisplayIndex) {
        mirror = MakeMirror(w, info, &mirrorEntered);
        if (!mirror) goto failure;
    }
    if (SendMessage(h, WMSG_CREATE, 0, reinterpret_cast<LPARAM>(info)) != 0) {
        SendToDesktop(WMSG_REMOVE_MAIN_WINDOW, h, 0);
        // Keeps the failure path from asking the desktop for a second removal.
        removed = true;
        goto failure;
    }
    if (w->exStyle & WEXSTYLE_PRIVATE_DC) {
        // A private DC that cannot be made does not fail the creation; the field stays null and
        // the window is returned all the same.
        const HDC dc = CreatePrivateClientDC(h);
        w->privateDC = dc == HDC_INVALID ? nullptr : reinterpret_cast<DeviceContext*>(dc);
    }
    if (g_serviceWindows.bubbleTip != HWND_INVALID)
        SendMessage(g_serviceWindows.bubbleTip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
    return h;

failure:
    if (mirror) {
        if (mirrorEntered) {
            SendToDesktop(WMSG_REMOVE_MAIN_WINDOW, HandleOf(mirror), 0);
            ReleaseWindowRegions(mirror);
        }
        free(mirror->zNode);
        ReleaseWindowRecord(mirror);
    }
    if (entered) {
        if (!removed) SendToDesktop(WMSG_REMOVE_MAIN_WINDOW, h, 0);
        ReleaseWindowRegions(w);
    }
    // The desktop may have queued activation notices for the window.
    ThrowAwayMessages(h);
    SetDataType(w, 0);
    // Only a record made by this call is freed. One taken from a host or from the thread's root
    // still serves other windows.
    if (binding.created) FreeWindowQueue(binding.record);
    free(w->zNode);
    if (w->privateDC) DeletePrivateDC(reinterpret_cast<HDC>(w->privateDC));
    FreeFixStr(w->caption);
    ReleaseWindowRecord(w);
    return HWND_INVALID;
}

// Takes the window off the screen and frees what it owns, but leaves the record itself, marked as
// destroyed, for MainWindowThreadCleanup. Returns 0 for the desktop, for anything but a main
// window, for over-preview windows and when the window refuses.
extern "C" BOOL DestroyMainWindow(HWND window) {
    if (!IsMainWindowHandle(window) || IsDesktopHandle(window)) return 0;
    MainWindowRecord* w = MainOf(window);
    if (w->exStyle & WEXSTYLE_OVER_PREVIEW) return 0;
    // A nonzero answer cancels the destruction while nothing has been taken apart yet.
    if (SendMessage(window, WMSG_DESTROY, 0, 0) != 0) return 0;
    EndControlEditMode();
    UpdateSoftKeyboardTarget(window, 0, 0);
    HideClipBox();
    DestroyAllControls(window);

    for (MainWindowRecord* hosted = w->firstHosted; hosted;) {
        // The next link is read first, because the clean-up below can release the hosted record.
        MainWindowRecord* next = hosted->nextHosted;
        const HWND hh = HandleOf(hosted);
        // The first two tests guard the message: a window without a valid handle or a procedure
        // cannot be asked whether it is a dialog.
        if (!IsValidWindowHandle(hh) || !hosted->proc ||
            SendMessage(hh, WMSG_IS_DIALOG, 0, 0) != 0) {
            // A modeless dialog has no loop to end: it goes like any hosted window.
            if (!DialogServices().end_dialog(hh, 2) && DestroyMainWindow(hh))
                MainWindowThreadCleanup(hh);
        } else if (DestroyMainWindow(hh)) {
            MainWindowThreadCleanup(hh);
        }
        hosted = next;
    }

    KillTimer(window, 0);
    // The window must leave the z-order before its node and regions are freed below.
    SendToDesktop(WMSG_REMOVE_MAIN_WINDOW, window, 0);
    // This mark is what lets MainWindowThreadCleanup release the record; without it that call does
    // nothing.
    SetDataType(w, kDataTypeDestroyed);
    ClearAutoRepeatOf(window);
    ThrowAwayMessages(window);

    free(w->zNode);
    // The record outlives this function, so freed pointers are cleared instead of being left to
    // dangle in it.
    w->zNode = nullptr;
    if (w->privateDC) DeletePrivateDC(reinterpret_cast<HDC>(w->privateDC));
    w->privateDC = nullptr;
    FreeFixStr(w->caption);
    w->caption = nullptr;
    // The window owns its current menus and they go with it. A bar replaced earlier through
    // SetMenu was handed back to the caller and is not destroyed here.
    if (w->menu) MenuServices().destroy_menu(w->menu);
    if (w->sysMenu) MenuServices().destroy_menu(w->sysMenu);
    w->menu = w->sysMenu = 0;
    ReleaseWindowRegions(w);
    FreeElementValues(w->elementValues);
    w->elementValues = nullptr;
    return 1;
}

// The second half of destruction, to be called after DestroyMainWindow has succeeded. The handle
// must still name an unreleased record, since its dataType is read directly; a live window is left
// untouched.
extern "C" void MainWindowThreadCleanup(HWND window) {
    if (window == HWND_NULL || window == HWND_INVALID) return;
    auto* w = static_cast<MainWindowRecord*>(WindowFromHandle(window));
    if (w->dataType != kDataTypeDestroyed) return;
    // A hosted window shares its queue, so only one without a host frees it. This comes before the
    // release because the thread record is read from the window.
    if (!w->hosting) FreeWindowQueue(w->threadRecord);
    ReleaseWindowRecord(w);
}

extern "C" int CreateThreadForMainWindow(pthread_t* thread, pthread_attr_t* attributes,
                                         void* (*start)(void*), void* argument) {
    // A window procedure needs more than a small default stack.
    if (!attributes) return StartServiceThread(thread, start, argument, true);
    // Attributes given by the caller are used as they are, so the stack size is then the caller's
    // concern.
    return pthread_create(thread, attributes, start, argument);
}

// Waits for the end of the thread that created the window, not just for the window to close. Call
// it from another thread and while the record still exists.
extern "C" int WaitMainWindowClose(HWND window, void** result) {
    if (!IsMainWindowHandle(window) || IsDesktopHandle(window)) return -1;
    return pthread_join(MainOf(window)->ownerThread, result);
}

// ---- Queries.

extern "C" BOOL IsWindow(HWND window) {
    return IsValidWindowHandle(window) && !IsDesktopHandle(window) ? 1 : 0;
}

extern "C" BOOL IsMainWindow(HWND window) {
    return IsMainWindowHandle(window) ? 1 : 0;
}

extern "C" BOOL IsControl(HWND window) {
    return IsValidWindowHandle(window) && WindowFromHandle(window)->kind == kKindControl ? 1 : 0;
}

// Returns -1 for a window that cannot be asked, so the result should not be tested as a plain yes
// or no.
extern "C" int IsDialog(HWND window) {
    if (!IsValidWindowHandle(window) || !WindowFromHandle(window)->proc) return -1;
    return SendMessage(window, WMSG_IS_DIALOG, 0, 0);
}

extern "C" HMENU GetMenu(HWND window) {
    if (!IsMainWindowHandle(window) || IsDesktopHandle(window)) return 0;
    const WindowRecord* w = WindowFromHandle(window);
    return w->kind == kKindMainWindow ? w->menu : 0;
}

// A null bar is refused, so this cannot take a menu away. The old bar is returned and becomes the
// caller's to destroy; 0 means either a refusal or that there was no bar before.
extern "C" HMENU SetMenu(HWND window, HMENU bar) {
    if (!bar || !IsMainWindowHandle(window) || IsDesktopHandle(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    if (w->kind != kKindMainWindow) return 0;
    const HMENU old = w->menu;
    // A chain opened from the old bar must not outlive its place on the screen.
    if (old && old != bar) CloseTrackedPopupMenus();
    w->menu = bar;
    if (!old) {
        // The band takes its height from the client area.
        SendMessage(window, WMSG_CHANGE_SIZE, 0, 0);
        InvalidateRect(window, nullptr, TRUE);
    }
    SendMessage(window, WMSG_NC_PAINT, 0, 0);
    return old;
}

extern "C" HMENU GetSystemMenu(HWND window) {
    if (!IsMainWindowHandle(window) || IsDesktopHandle(window)) return 0;
    const WindowRecord* w = WindowFromHandle(window);
    return w->kind == kKindMainWindow ? w->sysMenu : 0;
}

extern "C" HWND GetMainWindowHandle(HWND window) {
    if (!IsValidWindowHandle(window)) return HWND_INVALID;
    return HandleOf(WindowFromHandle(window)->mainWindow);
}

extern "C" HWND GetParent(HWND window) {
    if (!IsValidWindowHandle(window)) return HWND_INVALID;
    return HandleOf(WindowFromHandle(window)->parent);
}

extern "C" HWND GetHosting(HWND window) {
    if (!IsMainWindowHandle(window)) return HWND_INVALID;
    MainWindowRecord* hosting = MainOf(window)->hosting;
    // A window without a host reports the desktop, so null is not returned for it.
    return hosting ? HandleOf(hosting) : __ov_hwnd_desktop;
}

extern "C" HWND GetFirstHosted(HWND window) {
    if (!IsMainWindowHandle(window)) return HWND_INVALID;
    return HandleOf(MainOf(window)->firstHosted);
}

// Start with HWND_NULL and pass each result back in to walk the list. A window that host does not
// host gives HWND_INVALID.
extern "C" HWND GetNextHosted(HWND host, HWND after) {
    if (!IsMainWindowHandle(host)) return HWND_INVALID;
    if (after == HWND_NULL) return HandleOf(MainOf(host)->firstHosted);
    if (!IsMainWindowHandle(after) || MainOf(after)->hosting != MainOf(host)) return HWND_INVALID;
    return HandleOf(MainOf(after)->nextHosted);
}

extern "C" HWND GetNextChild(HWND parent, HWND after) {
    if (after == HWND_INVALID || !IsValidWindowHandle(parent) || IsDesktopHandle(parent))
        return HWND_INVALID;
    WindowRecord* p = WindowFromHandle(parent);
    if (after == HWND_NULL) return HandleOf(p->firstChild);
    // The kind is checked before the cast below, as nextSibling is read from a ControlRecord.
    if (!IsValidWindowHandle(after) || WindowFromHandle(after)->kind != kKindControl ||
        WindowFromHandle(after)->parent != p)
        return HWND_INVALID;
    return HandleOf(static_cast<ControlRecord*>(WindowFromHandle(after))->nextSibling);
}

extern "C" HWND GetNextMainWindow(HWND window) {
    if (window != HWND_NULL && !IsDesktopHandle(window) && !IsMainWindowHandle(window))
        return HWND_INVALID;
    if (!IsValidWindowHandle(__ov_hwnd_desktop)) return HWND_INVALID;
    HWND next = 0;
    // The desktop keeps the z-order, so it is asked by message and answers through next, which
    // stays 0 if nothing is written.
    SendMessage(__ov_hwnd_desktop, WMSG_GET_NEXT_MAIN_WINDOW, window,
                reinterpret_cast<LPARAM>(&next));
    return next;
}

// Answers 0 where GetMainWindowHandle answers HWND_INVALID, and turns the desktop away as well.
HWND GetOwnerMainWindow(HWND window) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return 0;
    return HandleOf(WindowFromHandle(window)->mainWindow);
}

HWND AsMainWindow(HWND window) {
    return IsMainWindowHandle(window) ? window : 0;
}
