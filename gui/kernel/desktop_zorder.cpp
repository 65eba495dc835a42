// The desktop's z-order lists and the visible regions of the windows in them.
// Changes run on the desktop thread only; other threads read a window's
// region under its clip lock and walk the lists under the list lock.
#include "gui/kernel/desktop_zorder.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "gui/kernel/app_services.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/popup_stack.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/rect.h"
#include "ov/region.h"
#include "ov/paint.h"
#include "ov/input.h"

// Keeps three front-to-back window lists, one for top-most windows and one per display, and from
// them works out which part of the screen each visible window and the bare desktop may draw on. A
// window enters at the front of a list. Showing, raising or hiding it then cuts its rectangle out
// of what lies below or rebuilds what it uncovers, after which frames are painted, client areas
// invalidated and the active window chosen. The set-up must run before any window enters, since
// the regions take their rectangles from the heaps it creates. Removal hands those rectangles
// back, so it must come before the heaps are destroyed.
ZOrderInfo TopMostZOrder;
ZOrderInfo MainZOrder;
ZOrderInfo AuxZOrder;
BlockDataHeap WindowClipRectHeap;
BlockDataHeap InvalidRectHeap;
WindowClipInfo DesktopClipInfo;

extern "C" {
// The screen rectangle with its origin at 0,0, taken from the current display's size at set-up.
// Base regions are cut to it.
RECT g_rcScr;
}

namespace {

constexpr int kRectHeapBlocks = 128;

bool g_stateReady = false;
// Active main window of the main display [0] and of the auxiliary display [1].
// Only the desktop thread changes them; any thread may read them.
std::atomic<HWND> g_activeMain[2];
// Guards the links of the three lists against readers on other threads; the
// desktop thread, the only writer, walks them without it.
std::mutex g_listLock;

// Does not check the handle, so a node must be unlinked before its window's handle goes out of
// use.
WindowRecord* WindowOfNode(const ZOrderNode* node) {
    return WindowFromHandle(node->window);
}

// Narrows the desktop region by one rectangle, which is enough when a window appears. When one
// disappears the region has to be rebuilt, because other windows may still cover the same place.
void SubtractFromDesktop(const RECT& rc) {
    LockClip(&DesktopClipInfo);
    SubtractClipRect(&DesktopClipInfo.region, &rc);
    UnlockClipWithNewAge(&DesktopClipInfo);
}

// Calls the window procedure directly on this thread, so pointers to the caller's locals may
// travel in the parameters. A window without a procedure gives -1.
int CallProc(WindowRecord* w, int message, WPARAM wParam, LPARAM lParam) {
    return w->proc ? w->proc(HandleOf(w), message, wParam, lParam) : -1;
}

// Takes no lock itself: a caller on another thread must already hold the list lock, as
// IsWindowOnCurrentDisplay does.
ZOrderNode* FindNode(const ZOrderInfo* list, const WindowRecord* w) {
    for (ZOrderNode* node = list->first; node; node = node->next)
        if (node->window == HandleOf(w)) return node;
    return nullptr;
}

// The visible windows below `w` (or the current display's list for a
// top-most one) get their regions rebuilt; the uncovered parts to repaint go
// to repaint, for the caller to repaint once it holds no clip lock (an
// invalidation takes the control-tree lock, which comes first).
void ExposeWindowsBelow(ZOrderInfo* list, const ZOrderNode* from, const RECT& uncovered,
                        std::vector<std::pair<WindowRecord*, RECT>>* repaint) {
    for (const ZOrderNode* node = from; node; node = node->next) {
        WindowRecord* v = WindowOfNode(node);
        if (!IsVisibleWindow(v)) continue;
        // A full rebuild, not an adding back of the uncovered rectangle, since windows further up
        // may still cover part of it.
        RebuildWindowRegion(v, list, false);
        const RECT rc = ScreenRectOf(v);
        // With {100,100,300,200} uncovered and a window at {200,150,400,300}, the part to repaint
        // is {200,150,300,200}.
        RECT part;
        if (IntersectRect(&part, &rc, &uncovered)) repaint->emplace_back(v, part);
    }
}

// The next active window after the current one was hidden.
HWND NextActiveCandidate() {
    // Disabled windows, controls and windows with the no-soft-keyboard style are passed over. The
    // display's own list is searched before the top-most one, the reverse of the drawing order,
    // and 0 means that no window is left to activate.
    auto qualifies = [](const WindowRecord* w) {
        return w->kind != kKindControl && IsVisibleWindow(w) && !(w->style & WSTYLE_DISABLED) &&
               !(w->exStyle & WEXSTYLE_NO_SOFT_KEYBOARD);
    };
    if (ZOrderInfo* list = CurrentDisplayZOrder())
        for (ZOrderNode* node = list->first; node; node = node->next)
            if (qualifies(WindowOfNode(node))) return node->window;
    for (ZOrderNode* node = TopMostZOrder.first; node; node = node->next)
        if (qualifies(WindowOfNode(node))) return node->window;
    return 0;
}

// A mirrored window uses slot 1 whatever the current display is. Otherwise the slot may be
// negative for an unknown display, which the caller must test before indexing.
int ActiveSlot(bool mirror) {
    if (mirror) return 1;
    return DisplaySlot(CurrentDisplayIndex);
}

// Runs once per window, as it initialises both mutexes. The visible and the invalid region draw on
// separate heaps, so both heaps must exist by now.
void InitWindowRegions(WindowRecord* w) {
    InitVisibleArea(w);
    pthread_mutex_init(&w->invalidLock, nullptr);
    InitClipRgn(&w->invalidRegion, &InvalidRectHeap);
    w->frozen = 0;
}

} // namespace

// ---- Set-up and small helpers.

void InitDesktopZOrderState() {
    if (g_stateReady) return;
    const HWND desktop = HandleOf(&DesktopWindow);
    TopMostZOrder = {0, desktop, nullptr};
    MainZOrder = {0, desktop, nullptr};
    AuxZOrder = {0, desktop, nullptr};
    // The heaps come before the desktop region below, which takes its first rectangle from one of
    // them.
    InitBlockDataHeap(&WindowClipRectHeap, sizeof(ClipRect), kRectHeapBlocks);
    InitBlockDataHeap(&InvalidRectHeap, sizeof(ClipRect), kRectHeapBlocks);
    for (std::atomic<HWND>& active : g_activeMain)
        active.store(0);
    int w = 0, h = 0;
    GetDisplayScreenSize(CurrentDisplayIndex, &w, &h);
    g_rcScr = RECT{0, 0, w, h};
    pthread_mutex_init(&DesktopClipInfo.lock, nullptr);
    InitClipRgn(&DesktopClipInfo.region, &WindowClipRectHeap);
    SetClipRgn(&DesktopClipInfo.region, &g_rcScr);
    DesktopClipInfo.age = 0;
    g_stateReady = true;
}

bool IsDesktopZOrderStateReady() {
    return g_stateReady;
}

void DestroyDesktopZOrderState() {
    if (!g_stateReady) return;
    // The region gives its rectangles back while its heap still exists. Windows must have done the
    // same through RemoveMainWindow before this point.
    EmptyClipRgn(&DesktopClipInfo.region);
    pthread_mutex_destroy(&DesktopClipInfo.lock);
    DestroyBlockDataHeap(&WindowClipRectHeap);
    DestroyBlockDataHeap(&InvalidRectHeap);
    TopMostZOrder = MainZOrder = AuxZOrder = ZOrderInfo{0, 0, nullptr};
    for (std::atomic<HWND>& active : g_activeMain)
        active.store(0);
    g_stateReady = false;
}

// Gives null when the current display is neither of the two, so callers have to test the result.
ZOrderInfo* CurrentDisplayZOrder() {
    if (CurrentDisplayIndex == MainDisplayIndex) return &MainZOrder;
    if (CurrentDisplayIndex == AuxDisplayIndex) return &AuxZOrder;
    return nullptr;
}

// Tells from the style where a window belongs, not where it is. A mirrored window can sit in the
// other display's list, and ListHoldingWindow finds it there by searching.
ZOrderInfo* ListForWindow(const WindowRecord* w) {
    return IsTopMostWindow(w) ? &TopMostZOrder : CurrentDisplayZOrder();
}

ZOrderInfo* ListHoldingWindow(const WindowRecord* w) {
    for (ZOrderInfo* list : {&TopMostZOrder, &MainZOrder, &AuxZOrder})
        if (FindNode(list, w)) return list;
    return nullptr;
}

bool IsVisibleWindow(const WindowRecord* w) {
    return (w->style & WSTYLE_VISIBLE) != 0;
}
// The covering mark is kept apart from the visible style bit. If the bit is cleared directly, the
// mark still tells that the windows below have this one's rectangle cut out of their regions.
bool IsCovering(const WindowRecord* w) {
    return w->zNode && w->zNode->covering;
}
void MarkCovering(WindowRecord* w, bool covering) {
    if (w->zNode) w->zNode->covering = covering;
}
bool IsTopMostWindow(const WindowRecord* w) {
    return (w->exStyle & WEXSTYLE_TOPMOST) != 0;
}
bool IsMainWindowRecord(const WindowRecord* w) {
    return w && DataTypeOf(w) == kDataTypeLive && w->kind == kKindMainWindow;
}

// Any current index other than the main one, even an unknown one, gives the main display.
int OtherDisplayIndex() {
    return CurrentDisplayIndex == MainDisplayIndex ? AuxDisplayIndex : MainDisplayIndex;
}

POINT ClientOriginOnScreen(const WindowRecord* w) {
    POINT p{w->client.left, w->client.top};
    // Adds the client offsets of the enclosing controls and lastly of the main window, whose own
    // client rectangle is already in screen coordinates. For a button with client offset 5,5 in a
    // panel at 20,30 in a main window at 100,50 the result is 125,85.
    for (const WindowRecord* a = w->kind == kKindControl ? w->parent : nullptr; a;
         a = a->kind == kKindControl ? a->parent : nullptr) {
        p.x += a->client.left;
        p.y += a->client.top;
    }
    return p;
}

// The first visible hit from the front wins, with top-most windows tried before the display's own.
// A hidden window lets the point through to those below, and 0 means the point is on no window.
HWND ZOrderWindowAt(int x, int y) {
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            if (!IsValidWindowHandle(node->window)) continue;
            const WindowRecord* w = WindowFromHandle(node->window);
            if (!IsVisibleWindow(w)) continue;
            const RECT rc = ScreenRectOf(w);
            if (PtInRect(&rc, x, y)) return node->window;
        }
    }
    return 0;
}

// A control's rectangle is relative to its parent's client area: {10,20,60,50} under a client
// origin of 100,80 becomes {110,100,160,130}. Other windows already hold screen coordinates.
RECT ScreenRectOf(const WindowRecord* w) {
    RECT rc = w->window;
    if (w->kind == kKindControl && w->parent) {
        const POINT o = ClientOriginOnScreen(w->parent);
        rc.left += o.x;
        rc.right += o.x;
        rc.top += o.y;
        rc.bottom += o.y;
    }
    return rc;
}

// Measured from the window's outer corner, as frame painting needs it, whereas ScreenToClientRect
// measures from the client origin for invalidation. With the window at 50,50 and its client origin
// at 54,74, {60,80,100,120} becomes {10,30,50,70} here and {6,6,46,46} there.
RECT ScreenToWindowRect(const WindowRecord* w, const RECT& rc) {
    const RECT s = ScreenRectOf(w);
    return RECT{rc.left - s.left, rc.top - s.top, rc.right - s.left, rc.bottom - s.top};
}

RECT ScreenToClientRect(const WindowRecord* w, const RECT& rc) {
    const POINT o = ClientOriginOnScreen(w);
    return RECT{rc.left - o.x, rc.top - o.y, rc.right - o.x, rc.bottom - o.y};
}

void LockClip(WindowClipInfo* info) {
    pthread_mutex_lock(&info->lock);
}

// The age moves before the lock is released, so a reader that gets the lock next sees the new
// region together with its new age.
void UnlockClipWithNewAge(WindowClipInfo* info) {
    info->age.fetch_add(1);
    pthread_mutex_unlock(&info->lock);
}

void LinkNodeFirst(ZOrderInfo* list, ZOrderNode* node) {
    // This mutex is not recursive: code that holds it must not call a function that takes it
    // again.
    std::lock_guard guard(g_listLock);
    node->next = list->first;
    list->first = node;
    list->count++;
}

bool UnlinkNode(ZOrderInfo* list, ZOrderNode* node) {
    std::lock_guard guard(g_listLock);
    // Walks the address of each link, so removing the first node needs no special case. If the
    // node is not in this list, nothing changes and the result is false.
    for (ZOrderNode** link = &list->first; *link; link = &(*link)->next) {
        if (*link == node) {
            *link = node->next;
            node->next = nullptr;
            list->count--;
            return true;
        }
    }
    return false;
}

// Leaves a trail from the main window down to the open popup: each ancestor points to its own
// direct child on the way. For a popup in a panel in a main window, the panel points to the popup
// and the main window to the panel.
void SetOpenPopupMark(WindowRecord* control) {
    WindowRecord* child = control;
    for (WindowRecord* p = control->parent; p; p = p->parent) {
        p->layeredChild = child;
        if (p->kind != kKindControl) break;
        child = p;
    }
}

// Clears the same path without checking what the marks point to, so a mark set there for another
// popup goes as well.
void ClearOpenPopupMark(WindowRecord* control) {
    for (WindowRecord* p = control->parent; p; p = p->parent) {
        p->layeredChild = nullptr;
        if (p->kind != kKindControl) break;
    }
}

HWND InvalidationTarget(WindowRecord* w) {
    // The search skips the display it is given, so asking with the main display looks through the
    // auxiliary list. The result is 0 if no such window is there.
    if ((w->exStyle & WEXSTYLE_OVER_PREVIEW) && w->kind == kKindMainWindow &&
        CurrentDisplayIndex == AuxDisplayIndex)
        return FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
    return HandleOf(w);
}

// Takes screen coordinates and converts them twice, because the frame is painted at once in window
// coordinates while the client area is invalidated in client coordinates.
void RepaintScreenPart(WindowRecord* w, const RECT& part) {
    RECT inWindow = ScreenToWindowRect(w, part);
    CallProc(w, WMSG_NC_PAINT, 0, reinterpret_cast<LPARAM>(&inWindow));
    const RECT inClient = ScreenToClientRect(w, part);
    InvalidateRect(InvalidationTarget(w), &inClient, TRUE);
}

// ---- Region rules.

void InitVisibleArea(WindowRecord* w) {
    WindowClipInfo* ci = w->clipInfo;
    pthread_mutex_init(&ci->lock, nullptr);
    InitClipRgn(&ci->region, &WindowClipRectHeap);
    ci->age = 0;
    SetBaseRegion(w);
}

// Except during set-up the caller holds the window's clip lock. On an 800 by 480 screen a window
// at {700,400,900,500} starts from {700,400,800,480}. A window wholly off the screen keeps its
// full rectangle.
void SetBaseRegion(WindowRecord* w) {
    ClipRegion* region = &w->clipInfo->region;
    const RECT rc = ScreenRectOf(w);
    RECT on;
    EmptyClipRgn(region);
    SetClipRgn(region, IntersectRect(&on, &rc, &g_rcScr) ? &on : &rc);
}

void SubtractTopMostWindows(WindowRecord* w) {
    for (ZOrderNode* node = TopMostZOrder.first; node; node = node->next) {
        WindowRecord* t = WindowOfNode(node);
        // Stopping at the window itself lets one loop serve both cases: a top-most window loses
        // just what lies above it, while a window of another list is not met here and loses all
        // visible top-most ones.
        if (t == w) break;
        if (IsVisibleWindow(t)) {
            const RECT rc = ScreenRectOf(t);
            SubtractClipRect(&w->clipInfo->region, &rc);
        }
    }
}

// The caller holds the window's clip lock. If the window is not in the list, the walk does not
// stop early and cuts out all its visible windows.
void SubtractWindowsAbove(WindowRecord* w, ZOrderInfo* list) {
    if (!list) return;
    for (ZOrderNode* node = list->first; node; node = node->next) {
        WindowRecord* a = WindowOfNode(node);
        if (a == w) break;
        if (IsVisibleWindow(a)) {
            const RECT rc = ScreenRectOf(a);
            SubtractClipRect(&w->clipInfo->region, &rc);
        }
    }
}

// The lock is held from the base rectangle to the last cut, so readers under that lock do not see
// a half-built region, and the age moves once for the whole rebuild.
void RebuildWindowRegion(WindowRecord* w, ZOrderInfo* list, bool withPopups) {
    LockClip(w->clipInfo);
    SetBaseRegion(w);
    if (list == &TopMostZOrder || IsTopMostWindow(w)) {
        SubtractTopMostWindows(w);
    } else {
        SubtractTopMostWindows(w);
        SubtractWindowsAbove(w, list);
    }
    if (withPopups) SubtractPopupMenuRects(&w->clipInfo->region);
    UnlockClipWithNewAge(w->clipInfo);
}

void SubtractRectFromBelow(ZOrderInfo* list, const WindowRecord* after, const RECT& rc) {
    if (!list) return;
    const ZOrderNode* start = list->first;
    // Without a window to start after, the whole list is cut, as needed when a top-most window
    // covers a display's list. If the given window is not in the list, nothing is cut.
    if (after) {
        const ZOrderNode* node = FindNode(list, after);
        if (!node) return;
        start = node->next;
    }
    // The flag stays 0 during the walk and returns to 1 afterwards, so the loop must not be left
    // by a return.
    DisplayReadyFlag = 0;
    for (const ZOrderNode* node = start; node; node = node->next) {
        WindowRecord* v = WindowOfNode(node);
        if (!IsVisibleWindow(v)) continue;
        RECT meet;
        // A window whose region bounds miss the rectangle keeps its region and its age.
        if (!IntersectRect(&meet, &rc, &v->clipInfo->region.rcBound)) continue;
        LockClip(v->clipInfo);
        SubtractClipRect(&v->clipInfo->region, &rc);
        UnlockClipWithNewAge(v->clipInfo);
    }
    DisplayReadyFlag = 1;
}

// Starts again from the full screen and cuts out the visible windows of both lists and the popup
// menus. This is the way to give area back to the desktop after a window is hidden.
void RebuildDesktopRegion() {
    LockClip(&DesktopClipInfo);
    EmptyClipRgn(&DesktopClipInfo.region);
    SetClipRgn(&DesktopClipInfo.region, &g_rcScr);
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowRecord* w = WindowOfNode(node);
            if (IsVisibleWindow(w)) {
                const RECT rc = ScreenRectOf(w);
                SubtractClipRect(&DesktopClipInfo.region, &rc);
            }
        }
    }
    SubtractPopupMenuRects(&DesktopClipInfo.region);
    UnlockClipWithNewAge(&DesktopClipInfo);
}

void RecalcAllVisibleRegions() {
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowRecord* w = WindowOfNode(node);
            // Hidden windows can be left out, since ShowMainWindow and RaiseWindow rebuild a
            // window's region before making it visible.
            if (IsVisibleWindow(w)) RebuildWindowRegion(w, list, true);
        }
    }
    RebuildDesktopRegion();
}

// ---- Activation.

HWND GetActiveMainWindow(int display) {
    const int slot = DisplaySlot(display);
    return slot < 0 ? 0 : g_activeMain[slot].load();
}

void SetActiveMainWindow(int display, HWND window) {
    const int slot = DisplaySlot(display);
    if (slot >= 0) g_activeMain[slot] = window;
}

// Returns the window that was active before, also when the request is turned down. Passing 0 takes
// activation from the old window and gives it to none.
HWND ActivateMainWindow(HWND window, bool mirror) {
    const int slot = ActiveSlot(mirror);
    if (slot < 0) return 0;
    const HWND old = g_activeMain[slot].load();
    const ServiceWindows& s = g_serviceWindows;
    // The test for a non-zero window comes first because service handles may be 0 too, and a
    // request to activate nothing must not match them.
    if (window && ((s.softKeyboard && window == s.softKeyboard) || window == s.bubbleTip ||
                   window == s.clipBox))
        return old;
    if (window == old) return old;
    if (IsValidWindowHandle(window) && (WindowFromHandle(window)->exStyle & 0x80)) return old;
    // Editing ends before the slot changes, while the old window is still the active one.
    if (!mirror) EndControlEditMode();
    // Stored before any message goes out, so a handler that asks for the active window gets the
    // new one.
    g_activeMain[slot] = window;
    if (window != HWND_INVALID && s.softKeyboard)
        SendNotifyMessage(s.softKeyboard, WMSG_IME_ACTIVE_WINDOW, window, 0);
    // The old window may have been destroyed or just hidden, and then gets no messages. Otherwise
    // it loses frame highlight, activity and focus before the new window gains them.
    if (IsValidWindowHandle(old) && IsVisibleWindow(WindowFromHandle(old))) {
        SendNotifyMessage(old, WMSG_NC_ACTIVATE, 0, 0);
        SendNotifyMessage(old, WMSG_ACTIVE, 0, 0);
        SendNotifyMessage(old, WMSG_KILL_FOCUS, window, 0);
    }
    if (window) {
        SendNotifyMessage(window, WMSG_NC_ACTIVATE, 1, 0);
        SendNotifyMessage(window, WMSG_ACTIVE, 1, 0);
        SendNotifyMessage(window, WMSG_SET_FOCUS, old, 0);
    }
    return old;
}

// ---- Entering, showing, raising, hiding and removing.

HWND EnterMainWindow(WindowRecord* w, ZOrderNode* node, bool mirror) {
    if (w->kind == kKindMainWindow) {
        auto* main = static_cast<MainWindowRecord*>(w);
        // Must precede InitWindowRegions, which works through this pointer. A control has to
        // arrive with its clip information already set.
        main->clipInfo = &main->ownClipInfo;
        main->nextHosted = nullptr;
        // Appended at the end, so a host's windows stay in the order in which they entered.
        if (MainWindowRecord* host = main->hosting) {
            MainWindowRecord** link = &host->firstHosted;
            while (*link)
                link = &(*link)->nextHosted;
            *link = main;
        }
    }
    InitWindowRegions(w);

    node->window = HandleOf(w);
    // A mirrored window with the over-preview style goes into the other display's list, unless it
    // is top-most; in that case just the list it cuts into changes.
    const bool twin = mirror && (w->exStyle & WEXSTYLE_OVER_PREVIEW);
    ZOrderInfo* list = ListForWindow(w);
    ZOrderInfo* belowList = CurrentDisplayZOrder();
    if (twin) {
        belowList = CurrentDisplayIndex == MainDisplayIndex ? &AuxZOrder : &MainZOrder;
        if (!IsTopMostWindow(w)) list = belowList;
    }
    node->covering = false;
    // A hidden window is linked as well, so that it has a place when shown later, but it cuts
    // nothing and is not activated.
    if (list) LinkNodeFirst(list, node);
    if (!IsVisibleWindow(w)) return 0;

    node->covering = true;
    const RECT rc = ScreenRectOf(w);
    // The region so far is the bare base rectangle. The window is now first in its own list, so
    // top-most windows are the ones left to cut out.
    if (!IsTopMostWindow(w)) {
        LockClip(w->clipInfo);
        SubtractTopMostWindows(w);
        UnlockClipWithNewAge(w->clipInfo);
    }
    if (list == &TopMostZOrder) {
        SubtractRectFromBelow(&TopMostZOrder, w, rc);
        SubtractRectFromBelow(belowList, nullptr, rc);
    } else {
        SubtractRectFromBelow(list, w, rc);
    }
    SubtractFromDesktop(rc);
    CallProc(w, WMSG_NC_PAINT, 0, 0);
    SendNotifyMessage(HandleOf(w), WMSG_SHOW_WINDOW, 256, 0);
    HWND target = HandleOf(w);
    if (twin && CurrentDisplayIndex == AuxDisplayIndex)
        target = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
    InvalidateRect(target, nullptr, TRUE);
    return ActivateMainWindow(HandleOf(w), twin);
}

// Makes the window visible at its present place in the list, unlike RaiseWindow, which also moves
// it to the front.
HWND ShowMainWindow(WindowRecord* w) {
    if (IsVisibleWindow(w)) return 0;
    ZOrderInfo* list = ListHoldingWindow(w);
    // Works before the visible bit is set, because the walks stop at the window itself before
    // testing its visibility.
    RebuildWindowRegion(w, list, false);
    const RECT rc = ScreenRectOf(w);
    if (list == &TopMostZOrder) {
        SubtractRectFromBelow(&TopMostZOrder, w, rc);
        SubtractRectFromBelow(CurrentDisplayZOrder(), nullptr, rc);
    } else {
        SubtractRectFromBelow(list, w, rc);
    }
    SubtractFromDesktop(rc);
    w->style |= WSTYLE_VISIBLE;
    MarkCovering(w, true);
    CallProc(w, WMSG_NC_PAINT, 0, 0);
    InvalidateRect(InvalidationTarget(w), nullptr, TRUE);

    if (IsTopMostWindow(w)) return ActivateMainWindow(HandleOf(w), false);
    const HWND active = GetActiveMainWindow(CurrentDisplayIndex);
    // The window becomes active if the walk from the front meets it before the active one. In the
    // order A, W, B, showing W activates it when B is active but not when A is.
    bool above = !active;
    if (list && active) {
        above = true; // also when the active window is in another list
        for (ZOrderNode* node = list->first; node; node = node->next) {
            if (node->window == HandleOf(w)) break;
            if (node->window == active) {
                above = false;
                break;
            }
        }
    }
    return above ? ActivateMainWindow(HandleOf(w), false) : 0;
}

// Returns the active window of the current display. A null window, or one on another display,
// changes nothing.
HWND RaiseWindow(WindowRecord* w, int reason, LPARAM argument) {
    if (!w || GetWindowDisplay(HandleOf(w)) != CurrentDisplayIndex)
        return GetActiveMainWindow(CurrentDisplayIndex);
    ZOrderInfo* list = ListForWindow(w);
    if (!list) return GetActiveMainWindow(CurrentDisplayIndex);

    bool hidControl = false;
    if (ZOrderNode* first = list->first) {
        WindowRecord* f = WindowOfNode(first);
        // A visible layered control at the front is an open popup. It is hidden and its trail
        // cleared before its parent is told, so the parent does not find it still marked as open.
        if (f->kind == kKindControl && (f->exStyle & WEXSTYLE_LAYERED) && IsVisibleWindow(f)) {
            HideWindowInZOrder(f, true);
            ClearOpenPopupMark(f);
            SendNotifyMessage(HandleOf(f->parent), WMSG_LAYERED_CONTROL_CLOSED,
                              static_cast<WPARAM>(reason), argument);
            hidControl = true;
        }
    }
    ZOrderNode* node = FindNode(list, w);
    if (!node) return GetActiveMainWindow(CurrentDisplayIndex);
    if (list->first == node && IsVisibleWindow(w)) return GetActiveMainWindow(CurrentDisplayIndex);

    // The region is set as if the window were already at the front, where top-most windows are all
    // that can cover a normal one.
    LockClip(w->clipInfo);
    SetBaseRegion(w);
    if (!IsTopMostWindow(w)) SubtractTopMostWindows(w);
    UnlockClipWithNewAge(w->clipInfo);

    const RECT rc = ScreenRectOf(w);
    if (IsVisibleWindow(w)) {
        WindowRecord* oldFirst = WindowOfNode(list->first);
        if (IsVisibleWindow(oldFirst)) {
            CallProc(w, WMSG_NC_PAINT, 0, 0);
            const RECT firstRc = ScreenRectOf(oldFirst);
            RECT overlap;
            if (IntersectRect(&overlap, &firstRc, &rc)) {
                const RECT inClient = ScreenToClientRect(w, overlap);
                InvalidateRect(HandleOf(w), &inClient, FALSE);
            }
        }
        bool anyOverlap = false;
        // The windows below already lack this rectangle because the window was visible, so just
        // those in front of it need cutting. Each overlap is newly exposed on this window and is
        // invalidated.
        for (ZOrderNode* n = list->first; n && n != node; n = n->next) {
            WindowRecord* a = WindowOfNode(n);
            if (!IsVisibleWindow(a)) continue;
            const RECT aRc = ScreenRectOf(a);
            RECT overlap;
            if (!IntersectRect(&overlap, &aRc, &rc)) continue;
            LockClip(a->clipInfo);
            SubtractClipRect(&a->clipInfo->region, &rc);
            UnlockClipWithNewAge(a->clipInfo);
            RECT inClient = ScreenToClientRect(w, overlap);
            inClient.right += 2;
            inClient.bottom += 2;
            InvalidateRect(HandleOf(w), &inClient, TRUE);
            anyOverlap = true;
        }
        if (anyOverlap) {
            PostMessage(HandleOf(w), WMSG_PAINT, 0, 0);
            TraceInvalidation(HandleOf(w));
        }
        // Moved after the loop, which needs the old order to tell which windows were in front.
        UnlinkNode(list, node);
        LinkNodeFirst(list, node);
    } else {
        // A hidden window had cut nothing, so it moves first and then cuts the whole rest of the
        // list, and for a top-most window the display's list too.
        UnlinkNode(list, node);
        LinkNodeFirst(list, node);
        if (list == &TopMostZOrder) {
            SubtractRectFromBelow(&TopMostZOrder, w, rc);
            SubtractRectFromBelow(CurrentDisplayZOrder(), nullptr, rc);
        } else {
            SubtractRectFromBelow(list, w, rc);
        }
        SubtractFromDesktop(rc);
        w->style |= WSTYLE_VISIBLE;
        MarkCovering(w, true);
        CallProc(w, WMSG_NC_PAINT, 0, 0);
        if (!hidControl) InvalidateRect(InvalidationTarget(w), nullptr, TRUE);
    }
    // Reason 4 raises the window without activating it.
    if (reason == 4) return GetActiveMainWindow(CurrentDisplayIndex);
    return ActivateMainWindow(HandleOf(w), false);
}

HWND HideWindowInZOrder(WindowRecord* w, bool reactivate) {
    // Goes on when either the style bit or the covering mark is set, so a window hidden through
    // its style alone still gives its area back.
    if (!IsVisibleWindow(w) && !IsCovering(w)) return 0;
    ZOrderInfo* list = ListHoldingWindow(w);
    const RECT uncovered = ScreenRectOf(w);

    std::vector<std::pair<WindowRecord*, RECT>> repaint;
    // This lock is held while the locks of the windows below and of the desktop are taken. The
    // walk starts after the window's own node, so its lock is not taken twice.
    LockClip(w->clipInfo);
    // Cleared before the rebuilds, which cut out visible windows: with the bit still set, this
    // rectangle would stay missing from the regions below.
    w->style &= ~WSTYLE_VISIBLE;
    MarkCovering(w, false);
    if (list) {
        const ZOrderNode* node = FindNode(list, w);
        ExposeWindowsBelow(list, node ? node->next : nullptr, uncovered, &repaint);
    }
    // A top-most window also covered the display's own list, which is exposed from its first node
    // on.
    if (list == &TopMostZOrder)
        if (ZOrderInfo* current = CurrentDisplayZOrder())
            ExposeWindowsBelow(current, current->first, uncovered, &repaint);
    RebuildDesktopRegion();
    UnlockClipWithNewAge(w->clipInfo);
    for (const auto& [v, part] : repaint)
        RepaintScreenPart(v, part);

    RECT erase;
    if (!IntersectRect(&erase, &uncovered, &g_rcScr)) erase = uncovered;
    DesktopWindowProc(HandleOf(&DesktopWindow), WMSG_ERASE_DESKTOP, 0,
                      reinterpret_cast<LPARAM>(&erase));

    // The window is no longer visible here, so the search for a successor cannot pick it again.
    if (reactivate && GetActiveMainWindow(CurrentDisplayIndex) == HandleOf(w))
        ActivateMainWindow(NextActiveCandidate(), false);
    return GetActiveMainWindow(CurrentDisplayIndex);
}

// Hiding comes before unlinking, since the place in the list tells which windows were covered. The
// record and its node are not freed here.
HWND RemoveMainWindow(WindowRecord* w) {
    if (w->kind == kKindMainWindow) {
        auto* main = static_cast<MainWindowRecord*>(w);
        if (MainWindowRecord* host = main->hosting) {
            for (MainWindowRecord** link = &host->firstHosted; *link; link = &(*link)->nextHosted) {
                if (*link == main) {
                    *link = main->nextHosted;
                    break;
                }
            }
        }
        main->nextHosted = nullptr;
    }
    // Hidden by its style bit alone, it still holds its place: give it back.
    if (IsVisibleWindow(w) || IsCovering(w)) HideWindowInZOrder(w, true);
    // No display may keep a removed window as its active one.
    for (std::atomic<HWND>& active : g_activeMain)
        if (active.load() == HandleOf(w)) active.store(0);
    if (w->zNode)
        if (ZOrderInfo* list = ListHoldingWindow(w)) UnlinkNode(list, w->zNode);
    ForgetWindowInput(HandleOf(w));
    // Its regions go back to the desktop's heaps here, on the desktop thread,
    // so that nothing of a removed window still uses them at shut-down.
    LockClip(w->clipInfo);
    EmptyClipRgn(&w->clipInfo->region);
    UnlockClipWithNewAge(w->clipInfo);
    pthread_mutex_lock(&w->invalidLock);
    EmptyClipRgn(&w->invalidRegion);
    pthread_mutex_unlock(&w->invalidLock);
    return GetActiveMainWindow(CurrentDisplayIndex);
}

// ---- Queries other threads make.

HWND GetPreviewWindow(int display) {
    // Falls back to the desktop handle, whereas FindPreviewWindowOfOtherDisplay gives 0 when it
    // finds none.
    const HWND desktop = __ov_hwnd_desktop;
    ZOrderInfo* list = display == MainDisplayIndex  ? &MainZOrder
                       : display == AuxDisplayIndex ? &AuxZOrder
                                                    : nullptr;
    if (!list) return desktop;
    std::lock_guard guard(g_listLock);
    for (ZOrderNode* node = list->first; node; node = node->next) {
        const WindowRecord* w = WindowOfNode(node);
        if (w->kind == kKindMainWindow && (w->exStyle & WEXSTYLE_OVER_PREVIEW)) return node->window;
    }
    return desktop;
}

// Copies the handles, hidden windows included, so that callers can work without the list lock. A
// window may be removed after the copy is made, so a handle needs checking before use.
std::vector<HWND> WindowsInZOrder() {
    std::vector<HWND> windows;
    std::lock_guard guard(g_listLock);
    for (const ZOrderInfo* list : {&TopMostZOrder, &MainZOrder, &AuxZOrder})
        for (const ZOrderNode* node = list->first; node; node = node->next)
            windows.push_back(node->window);
    return windows;
}

// The argument names the display to leave out: the main display searches the auxiliary list and
// the other way round.
HWND FindPreviewWindowOfOtherDisplay(int display) {
    ZOrderInfo* list = display == MainDisplayIndex  ? &AuxZOrder
                       : display == AuxDisplayIndex ? &MainZOrder
                                                    : nullptr;
    if (!list) return 0;
    std::lock_guard guard(g_listLock);
    for (ZOrderNode* node = list->first; node; node = node->next) {
        const WindowRecord* w = WindowOfNode(node);
        if (w->kind != kKindControl && (w->exStyle & WEXSTYLE_OVER_PREVIEW)) return node->window;
    }
    return 0;
}

// Gives 1 when the display's list has no visible window without the over-preview style and preview
// is not exclusive there. Top-most windows are not looked at.
extern "C" int IsNoWinsOnPreview(int display) {
    ZOrderInfo* list = display == MainDisplayIndex  ? &MainZOrder
                       : display == AuxDisplayIndex ? &AuxZOrder
                                                    : nullptr;
    if (list) {
        std::lock_guard guard(g_listLock);
        for (ZOrderNode* node = list->first; node; node = node->next) {
            const WindowRecord* w = WindowOfNode(node);
            if (IsVisibleWindow(w) && !(w->exStyle & WEXSTYLE_OVER_PREVIEW)) return 0;
        }
    }
    return IsPreviewModeExclusive(display) ? 0 : 1;
}

// A control is judged by the main window around it. A top-most main window counts as being on the
// current display without a search.
int IsWindowOnCurrentDisplay(HWND window) {
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window)) return 0;
    const WindowRecord* w = WindowFromHandle(window);
    while (w && w->kind == kKindControl)
        w = w->parent;
    if (!w || w->kind != kKindMainWindow) return 0;
    if (IsTopMostWindow(w)) return 1;
    ZOrderInfo* list = CurrentDisplayZOrder();
    if (!list) return 0;
    std::lock_guard guard(g_listLock);
    return FindNode(list, w) ? 1 : 0;
}

// Gives 0 both for an invalid handle and for a window that has no main window.
extern "C" uint64_t GetMainWinThread(HWND window) {
    if (!IsValidWindowHandle(window)) return 0;
    const WindowRecord* main = WindowFromHandle(window)->mainWindow;
    if (!main) return 0;
    return static_cast<uint64_t>(static_cast<const MainWindowRecord*>(main)->ownerThread);
}

// Closes at most one box, the frontmost modal hosted window that is not top-most.
void CloseOpenMessageBox() {
    if (!DialogServices().get_msg_box_state()) return;
    ZOrderInfo* list = CurrentDisplayZOrder();
    if (!list) return;
    for (ZOrderNode* node = list->first; node; node = node->next) {
        WindowRecord* w = WindowOfNode(node);
        if (w->kind == kKindMainWindow && (w->style & WSTYLE_MODAL_HOSTED) && !IsTopMostWindow(w)) {
            // Stores the host as active without sending activation messages. As this precedes the
            // close, the box is no longer the active window when it is hidden, and no successor is
            // searched for in its place.
            SetActiveMainWindow(CurrentDisplayIndex,
                                HandleOf(static_cast<MainWindowRecord*>(w)->hosting));
            PostMessage(node->window, WMSG_CLOSE, 0, 0);
            return;
        }
    }
}
