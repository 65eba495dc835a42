// Controls: creation from a registered class, destruction, and the class calls
// that reach the registry through the desktop. A control is made, linked,
// unlinked and freed on the calling thread; the desktop hears of it only when
// it holds something of the control (a layered control's place in the
// z-order, the capture, the caret).
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "gui/kernel/class_registry.h"
#include "gui/kernel/control_tree.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/paint_internal.h"
#include "ov/font.h"
#include "ov/dc.h"
#include "ov/fixstr.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "gui/kernel/default_proc.h"
#include "ov/paint.h"
#include "gui/kernel/cursor_internal.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/window_store.h"

namespace {

constexpr DWORD kClassPrivateDC = 0x20;

bool IsControlHandle(HWND h) {
    return IsValidWindowHandle(h) && WindowFromHandle(h)->kind == kKindControl;
}

ControlRecord* ControlOf(HWND h) {
    return static_cast<ControlRecord*>(WindowFromHandle(h));
}

LogFont* ControlFont(const WindowRecord* main, DWORD exStyle) {
    if (exStyle & WEXSTYLE_MAIN_FONT) return main->font;
    if (exStyle & WEXSTYLE_ALT_FONT) return g_SysLogFont[SYSFONT_ALT];
    if (CurrentDisplayIndex == MainDisplayIndex) return g_SysLogFont[SYSFONT_CONTROL];
    if (CurrentDisplayIndex == AuxDisplayIndex) return g_SysLogFont[SYSFONT_AUX];
    return nullptr;
}

void FreeControlRecord(ControlRecord* c, bool regionsReady) {
    ReleaseControlClass(c->classRecord);
    if (c->exStyle & WEXSTYLE_LAYERED) {
        if (c->clipInfo && regionsReady) {
            EmptyClipRgn(&c->clipInfo->region);
            pthread_mutex_destroy(&c->clipInfo->lock);
        }
        delete c->clipInfo;
        free(c->zNode);
    }
    if (regionsReady) {
        pthread_mutex_lock(&c->invalidLock);
        EmptyClipRgn(&c->invalidRegion);
        pthread_mutex_unlock(&c->invalidLock);
        pthread_mutex_destroy(&c->invalidLock);
    }
    if (c->privateDC) DeletePrivateDC(reinterpret_cast<HDC>(c->privateDC));
    FreeFixStr(c->caption);
    FreeElementValues(c->elementValues);
    ReleaseWindowRecord(c);
}

LRESULT SendToDesktop(int message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(__ov_hwnd_desktop, message, wParam, lParam);
}

// Whether the desktop holds anything of the control that it must let go of
// before the record is freed.
bool DesktopHolds(const ControlRecord* c) {
    const HWND h = HandleOf(c);
    if (c->zNode && std::atomic_ref(c->zNode->window).load() != HWND_NULL) return true;
    return CaptureWindowNow() == h || CaretWindowNow() == h;
}

bool Refused(const std::vector<WindowRecord*>& refused, const WindowRecord* w) {
    return std::find(refused.begin(), refused.end(), w) != refused.end();
}

// Destroys the children of w, each once. A child's destruction may take
// siblings with it (a control and its helper window), so no pointer to a
// sibling is kept across it: the walk starts again from the first child. A
// child that refuses (its WMSG_DESTROY answered non-zero, or it is already
// being destroyed further up) stays and is passed over.
void DestroyChildren(WindowRecord* w) {
    std::vector<WindowRecord*> refused;
    for (;;) {
        WindowRecord* child = w->firstChild;
        while (child && Refused(refused, child))
            child = static_cast<ControlRecord*>(child)->nextSibling;
        if (!child) return;
        if (!DestroyWindow(HandleOf(child))) refused.push_back(child);
    }
}

} // namespace

extern "C" HWND CreateWindowEx(const char* className, const char* caption, DWORD style,
                               DWORD exStyle, intptr_t id, int x, int y, int width, int height,
                               HWND parent, uintptr_t addData) {
    if (!IsValidWindowHandle(parent) || IsDesktopHandle(parent) ||
        !WindowFromHandle(parent)->mainWindow)
        return HWND_INVALID;
    WindowRecord* p = WindowFromHandle(parent);
    ControlClassUse cls;
    if (!UseControlClass(className, &cls)) return HWND_INVALID;
    auto* c = static_cast<ControlRecord*>(NewWindowRecord(sizeof(ControlRecord)));
    if (!c) {
        ReleaseControlClass(cls.record);
        return HWND_INVALID;
    }
    const HWND h = HandleOf(c);
    SetDataType(c, kDataTypeLive);
    c->kind = kKindControl;

    ScaleDesignRectByStyle(exStyle, &x, &y, &width, &height);
    const RECT created = {x, y, x + width, y + height};
    c->window = c->client = created;
    c->caption = FixStrDup(caption ? caption : "");
    c->style = cls.style | style | WSTYLE_CHILD;
    c->exStyle = cls.exStyle | exStyle;
    c->bkPixel = cls.bkPixel;
    c->cursor = cls.cursor;
    c->font = ControlFont(p->mainWindow, exStyle);
    c->id = id;
    c->addData = addData;
    c->proc = cls.proc;
    InitScrollBars(c);
    c->mainWindow = p->mainWindow;
    c->parent = p;
    c->classRecord = cls.record;

    bool linked = false;
    if (!c->caption) goto failure;
    if (exStyle & WEXSTYLE_LAYERED) {
        c->clipInfo = new (std::nothrow) WindowClipInfo();
        c->zNode = static_cast<ZOrderNode*>(calloc(1, sizeof(ZOrderNode)));
        if (!c->clipInfo || !c->zNode) goto failure;
    } else {
        c->clipInfo = p->mainWindow->clipInfo;
    }
    if (cls.style & kClassPrivateDC) {
        const HDC dc = CreatePrivateClientDC(h);
        if (dc != HDC_INVALID) c->privateDC = reinterpret_cast<DeviceContext*>(dc);
        c->exStyle |= WEXSTYLE_PRIVATE_DC;
    }
    if (SendMessage(h, WMSG_NC_CREATE, 0, static_cast<LPARAM>(h)) != 0) goto failure;
    // A layered control's own visible area.
    if (c->zNode) InitVisibleArea(c);
    LinkControl(p, c);
    linked = true;
    // A layered control made visible takes its place in the z-order at once.
    if (c->zNode && (c->style & WSTYLE_VISIBLE))
        SendToDesktop(WMSG_ADD_CONTROL, parent, static_cast<LPARAM>(h));
    if (SendMessage(h, WMSG_CREATE, parent, static_cast<LPARAM>(addData)) != 0) {
        if (DesktopHolds(c)) SendToDesktop(WMSG_REMOVE_CONTROL, parent, static_cast<LPARAM>(h));
        UnlinkControl(p, c);
        goto failure;
    }
    {
        RECT want = created;
        SendMessage(h, WMSG_SIZE_CHANGING, reinterpret_cast<WPARAM>(&want),
                    reinterpret_cast<LPARAM>(&c->window));
        RECT now = c->window;
        SendMessage(h, WMSG_CHANGE_SIZE, reinterpret_cast<WPARAM>(&now), 0);
    }
    // Drawn at once where it shows; under a hidden window (a dialog's controls
    // made before the dialog is shown, the pages of a sheet) it would draw
    // nothing, and the showing paints it. Made while its main window is being
    // made, it is drawn with the rest of that window once it is complete:
    // what is made after it (a sheet's pages over the window's background)
    // is then there to draw once, not over what was drawn before it came.
    if (IsWindowShown(c)) {
        if (CreationPaintRound::Open()) {
            MarkNonClientForPaint(h, nullptr);
            InvalidateRect(h, nullptr, TRUE);
        } else {
            UpdateWindow(h, TRUE);
        }
    }
    return h;

failure:
    // Notices queued for the control during creation must not outlive it.
    ThrowAwayMessages(h);
    if (!(exStyle & WEXSTYLE_LAYERED)) c->clipInfo = nullptr;
    FreeControlRecord(c, linked);
    return HWND_INVALID;
}

extern "C" BOOL DestroyWindow(HWND control) {
    if (!IsControlHandle(control) || IsDesktopHandle(control)) return 0;
    ControlRecord* c = ControlOf(control);
    if (c->destroying) return 0;
    c->destroying = true;
    if (SendMessage(control, WMSG_DESTROY, 0, 0) != 0) {
        c->destroying = false;
        return 0;
    }
    // What the control's own procedure left (a page destroys its controls
    // itself) goes here.
    DestroyChildren(c);
    KillTimer(control, 0);
    WindowRecord* parent = c->parent;
    if (parent->activeChild == c) parent->activeChild = nullptr;
    if (parent->hoverChild == c) parent->hoverChild = nullptr;
    if (parent->layeredChild == c) parent->layeredChild = nullptr;
    if (DesktopHolds(c) &&
        SendToDesktop(WMSG_REMOVE_CONTROL, HandleOf(parent), static_cast<LPARAM>(control)) != 0)
        return 0;
    if (!UnlinkControl(parent, c)) return 0;
    ResetHoverTracking(control);
    c->style &= ~WSTYLE_VISIBLE;
    ClearAutoRepeatOf(control);
    ThrowAwayMessages(control);
    if (!(c->exStyle & WEXSTYLE_LAYERED)) c->clipInfo = nullptr;
    FreeControlRecord(c, true);
    return 1;
}

void DestroyAllControls(HWND window) {
    if (!IsValidWindowHandle(window)) return;
    DestroyChildren(WindowFromHandle(window));
}

extern "C" const char* GetClassName(HWND window) {
    if (!IsValidWindowHandle(window)) return nullptr;
    const WindowRecord* w = WindowFromHandle(window);
    switch (w->kind) {
        case kKindDesktop:
            return "ROOTWINDOW";
        case kKindMainWindow:
            return "MAINWINDOW";
        case kKindControl: {
            const ControlClassRecord* cls = static_cast<const ControlRecord*>(w)->classRecord;
            return cls ? cls->name : nullptr;
        }
        default:
            return nullptr;
    }
}

const ControlClassBehaviour* ClassBehaviourOf(HWND window) {
    if (!IsControlHandle(window)) return nullptr;
    const ControlClassRecord* cls = ControlOf(window)->classRecord;
    return cls ? &cls->behaviour : nullptr;
}

bool RunsClassProc(HWND window) {
    if (!IsControlHandle(window)) return false;
    const ControlRecord* c = ControlOf(window);
    return c->classRecord && c->proc == ClassProcOf(c->classRecord);
}

extern "C" uintptr_t GetWindowClassAdditionalData(HWND control) {
    if (!IsControlHandle(control) || !ControlOf(control)->classRecord) return 0;
    return ClassAdditionalData(ControlOf(control)->classRecord);
}

extern "C" uintptr_t SetWindowClassAdditionalData(HWND control, uintptr_t value) {
    if (!IsControlHandle(control) || !ControlOf(control)->classRecord) return 0;
    return ExchangeClassAdditionalData(ControlOf(control)->classRecord, value);
}

extern "C" BOOL RegisterWindowClass(WindowClassInfo* info) {
    if (!info) return 0;
    return SendToDesktop(WMSG_REGISTER_CLASS, 0, reinterpret_cast<LPARAM>(info)) == 0 ? 1 : 0;
}

extern "C" BOOL UnregisterWindowClass(const char* name) {
    if (!name) return 0;
    return SendToDesktop(WMSG_UNREGISTER_CLASS, 0, reinterpret_cast<LPARAM>(name)) == 0 ? 1 : 0;
}

// The registry has its own lock: reading or changing a class's words needs no
// round trip to the desktop (a page's controls read their class's procedure
// as they are destroyed).
extern "C" BOOL GetWindowClassInfo(WindowClassInfo* info) {
    if (!info || !info->spClassName) return 0;
    return AccessControlClassInfo(1, info) == 0 ? 1 : 0;
}

extern "C" BOOL SetWindowClassInfo(WindowClassInfo* info) {
    if (!info || !info->spClassName) return 0;
    return AccessControlClassInfo(2, info) == 0 ? 1 : 0;
}
