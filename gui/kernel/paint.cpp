// Showing, enabling and moving windows, the invalid region and painting.
// An invalidation, from any thread, only marks: the invalid region and what
// the window's paint draws before its client area (the non-client part, the
// scroll bars, the background). WMSG_PAINT is posted and reaches the owner's
// loop; the paint draws that work first, on the owner's thread, once for all
// the invalidations before it. The invalid-region lock is never held while a
// procedure runs.
#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <vector>

#include "gui/kernel/class_registry.h"
#include "gui/kernel/app_services.h"
#include "gui/engine/screen_updates.h"
#include "gui/gdi/device_context.h"
#include "gui/kernel/caret_record.h"
#include "gui/kernel/control_tree.h"
#include "gui/kernel/default_proc.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/message_trace.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_internal.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/scrollbar.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/message.h"
#include "ov/rect.h"
#include "ov/paint.h"
#include "gui/kernel/cursor_internal.h"
#include "ov/bitmap.h"

namespace {

bool IsPaintable(HWND h) {
    return IsValidWindowHandle(h) && !IsDesktopHandle(h);
}

LRESULT CallProc(WindowRecord* w, int message, WPARAM wParam, LPARAM lParam) {
    return w->proc ? w->proc(HandleOf(w), message, wParam, lParam) : -1;
}

RECT ClientArea(const WindowRecord* w) {
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

RECT Offset(RECT rc, int dx, int dy) {
    return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

RECT Normalized(const RECT& rc) {
    RECT r = rc;
    NormalizeRect(&r);
    return r;
}

// The intersection with (0, 0, width, height); false when empty.
bool ClampTo(RECT* rc, int width, int height) {
    const RECT bounds = {0, 0, width, height};
    return IntersectRect(rc, rc, &bounds) != 0;
}

HWND SendToDesktop(int message, WPARAM wParam, LPARAM lParam) {
    return static_cast<HWND>(SendMessage(__ov_hwnd_desktop, message, wParam, lParam));
}

void TakeFocusAway(WindowRecord* c) {
    WindowRecord* parent = c->parent;
    if (!parent || parent->activeChild != c) return;
    SendNotifyMessage(HandleOf(c), WMSG_KILL_FOCUS, 0, 0);
    parent->activeChild = nullptr;
}

int ShowMain(HWND window, WindowRecord* w, int command) {
    if (w->exStyle & WEXSTYLE_OVER_PREVIEW) return 0;
    if (command == SW_SHOW) {
        if (!(w->style & WSTYLE_VISIBLE)) DrawPaintWorkBeneath(w);
        SendToDesktop(WMSG_SHOW_MAIN_WINDOW, window, 0);
    } else if (command == SW_SHOWNORMAL) {
        // Raised, it shows, or covers windows that were above it.
        DrawPaintWorkBeneath(w);
        SendToDesktop(WMSG_RAISE_MAIN_WINDOW, window, 0);
    } else if (command == SW_HIDE) {
        if (!(w->exStyle & WEXSTYLE_TOPMOST)) EndControlEditMode();
        const HWND tip = g_serviceWindows.bubbleTip;
        if (tip != HWND_INVALID && tip != window && IsValidWindowHandle(tip) &&
            IsVisibleWindow(WindowFromHandle(tip))) {
            ShowWindow(tip, SW_HIDE);
            SendNotifyMessage(tip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
        }
        HideClipBox();
        SendToDesktop(WMSG_HIDE_MAIN_WINDOW, window, 0);
    }
    return 1;
}

int ShowControl(HWND window, WindowRecord* c, int command) {
    if (c->exStyle & WEXSTYLE_LAYERED) {
        if (command == SW_SHOW) {
            SendToDesktop(WMSG_SHOW_LAYERED_CONTROL, window, SW_SHOW);
        } else if (command == SW_HIDE) {
            // Only a shown layered control has anything on the desktop to undo.
            if (IsVisibleWindow(c)) SendToDesktop(WMSG_HIDE_LAYERED_CONTROL, window, 0);
            TakeFocusAway(c);
        } else {
            return 0;
        }
        return 1;
    }
    if (command == SW_HIDE) {
        // A control that was not shown leaves nothing to repaint (a sheet
        // hides the page it made hidden before it shows it).
        const bool wasShown = (c->style & WSTYLE_VISIBLE) != 0;
        c->style &= ~WSTYLE_VISIBLE;
        if (wasShown) InvalidateRect(HandleOf(c->parent), &c->window, TRUE);
        TakeFocusAway(c);
    } else if (command == SW_SHOW || command == SW_SHOWNORMAL) {
        c->style |= WSTYLE_VISIBLE;
        CallProc(c, WMSG_NC_PAINT, 0, 0);
        InvalidateRect(window, nullptr, TRUE);
    }
    return 1;
}

// A plain control moves on its own: the parent repaints where it was and
// where it goes, without the control itself in the way.
void MovePlainControl(WindowRecord* c, const RECT& to) {
    const RECT old = c->window;
    RECT copy = to, accepted = to;
    SendMessage(HandleOf(c), WMSG_CHANGE_SIZE, reinterpret_cast<WPARAM>(&copy),
                reinterpret_cast<LPARAM>(&accepted));
    WindowRecord* parent = c->parent;
    if (!IsVisibleWindow(c) || !parent || !IsVisibleWindow(parent) || parent->frozen) return;
    // Brings the parent's DC clip up to date before anything is drawn.
    if (HasScreen()) ReleaseDC(GetClientDC(HandleOf(parent)));
    c->style &= ~WSTYLE_VISIBLE;
    const HWND p = HandleOf(parent);
    InvalidateRect(p, &old, TRUE);
    const RECT oldSizeAtNew = {c->window.left, c->window.top,
                               c->window.left + (old.right - old.left),
                               c->window.top + (old.bottom - old.top)};
    InvalidateRect(p, &oldSizeAtNew, TRUE);
    c->style |= WSTYLE_VISIBLE;
}

} // namespace

// ---- Invalid region.

void EmptyInvalidRegion(WindowRecord* w) {
    if (!w->invalidRegion.heap) return;
    pthread_mutex_lock(&w->invalidLock);
    EmptyClipRgn(&w->invalidRegion);
    pthread_mutex_unlock(&w->invalidLock);
}

namespace {

// The region part of AddToInvalidRegion; the caller holds the lock.
void AddToRegionLocked(WindowRecord* w, const RECT* rc, const RECT& client) {
    w->mayWaitForPaint.store(true, std::memory_order_relaxed);
    const RECT r = rc ? Normalized(*rc) : client;
    if (!rc || IsCovered(&client, &r)) {
        // Often invalid whole already (a parent's whole erase asked again
        // gives its controls all of theirs again).
        const ClipRegion& now = w->invalidRegion;
        if (now.type == SIMPLEREGION && EqualRect(&now.rcBound, &client)) return;
        SetClipRgn(&w->invalidRegion, &client);
        return;
    }
    RECT part;
    if (!IntersectRect(&part, &r, &client)) return;
    if (IsEmptyClipRgn(&w->invalidRegion))
        SetClipRgn(&w->invalidRegion, &part);
    else
        AddClipRect(&w->invalidRegion, &part);
}

// Orders the non-client paints, erases and scroll bars of every window as
// they were asked.
std::atomic<uint64_t> g_paintOrder{0};

// Tells the window's main window that its tree has work to take; the caller
// holds w's lock and has kept the work.
void CountTreeWorkLocked(WindowRecord* w) {
    if (WindowRecord* main = w->mainWindow)
        main->treePaintWork.fetch_add(1, std::memory_order_release);
}

// What a mark did to the window's whole erase, which covers the work its
// controls were given before it.
enum class Whole {
    kNo,    // none pending, or left where it was
    kNow,   // pending from this asking on: the caller gives the controls all
            // of their work again, after it (InvalidateChildren with no
            // rectangle), once the lock is released
    kAgain, // pending already and moved to this asking: the caller counts
            // it (DeferWholeLocked) and the paint that takes the work gives
            // the controls all of theirs after it, once for each such asking,
            // so that a window asked many times does not walk its controls
            // each time
};

// Keeps a non-client paint (window coordinates) or an erase (client
// coordinates), rc null for all of it, for the paint, in its place `order`
// among all; the caller holds the lock. They are done as they were asked, in
// their order among all windows, each with the procedure's own DC, so that
// the picture is exactly the one drawing them at once gave: one asked twice
// runs twice, as a background or a frame drawn with alpha must. More than the
// record holds are drawn whole, and the window is painted whole too.
Whole MarkRequestLocked(WindowRecord* w, bool nonClient, const RECT* rc, uint64_t order) {
    w->mayWaitForPaint.store(true, std::memory_order_relaxed);
    const uint32_t all = nonClient ? kPaintWorkNonClientAll : kPaintWorkEraseAll;
    if (w->paintWork & all) {
        // Asked again, the whole is done where this asking puts it: over what
        // others drew since (a dialog's erase at its show over a control that
        // its set-up marked many times), as drawing it at once would have been.
        w->wholeWorkOrder = std::max(w->wholeWorkOrder, order);
        if (!(w->paintWork & kPaintWorkEraseAll)) return Whole::kNo;
        w->childrenWholeAfter = w->wholeWorkOrder;
        return Whole::kAgain;
    }
    if (w->paintRequestCount < kPaintRequests) {
        w->paintRequests[w->paintRequestCount++] =
            PaintRequest{order, nonClient, rc == nullptr, rc ? *rc : RECT{}};
        w->paintWork |= nonClient ? kPaintWorkNonClient : kPaintWorkErase;
        return Whole::kNo;
    }
    uint32_t whole = all;
    uint64_t at = order; // after every request it takes the place of
    for (int i = 0; i < w->paintRequestCount; ++i) {
        whole |= w->paintRequests[i].nonClient ? kPaintWorkNonClientAll : kPaintWorkEraseAll;
        at = std::max(at, w->paintRequests[i].order);
    }
    if (whole & kPaintWorkEraseAll) {
        const RECT client = ClientArea(w);
        if (!w->frozen) SetClipRgn(&w->invalidRegion, &client);
    }
    w->paintWork = (w->paintWork & ~(kPaintWorkNonClient | kPaintWorkErase)) | whole;
    w->paintRequestCount = 0;
    w->wholeWorkOrder = at;
    return (whole & kPaintWorkEraseAll) ? Whole::kNow : Whole::kNo;
}

uint64_t NextPaintOrder() {
    return g_paintOrder.fetch_add(1, std::memory_order_relaxed);
}

Whole MarkNonClientLocked(WindowRecord* w, const RECT* rc) {
    const Whole whole = MarkRequestLocked(w, true, rc, NextPaintOrder());
    CountTreeWorkLocked(w);
    return whole;
}

Whole MarkEraseLocked(WindowRecord* w, const RECT* rc) {
    const Whole whole = MarkRequestLocked(w, false, rc, NextPaintOrder());
    CountTreeWorkLocked(w);
    return whole;
}

// Counts a kAgain asking of w's whole erase for its controls; w's lock held.
void DeferWholeLocked(WindowRecord* w) {
    ++w->childrenWholeTimes;
}

// kAgain of either mark, else kNow of either.
Whole Either(Whole a, Whole b) {
    if (a == Whole::kAgain || b == Whole::kAgain) return Whole::kAgain;
    return a == Whole::kNow || b == Whole::kNow ? Whole::kNow : Whole::kNo;
}

// Regions exist once the window is entered in the z-order or linked to its
// parent; before, there is nothing to mark.
bool HasRegions(const WindowRecord* w) {
    return w->invalidRegion.heap != nullptr;
}

} // namespace

void AddToInvalidRegion(WindowRecord* w, const RECT* rc, const RECT& client) {
    if (w->kind != kKindMainWindow && w->kind != kKindControl) return;
    if (w->frozen || !HasRegions(w)) return;
    pthread_mutex_lock(&w->invalidLock);
    AddToRegionLocked(w, rc, client);
    pthread_mutex_unlock(&w->invalidLock);
}

void InvalidateChildren(WindowRecord* first, const RECT* rc) {
    for (WindowRecord* c = first; c; c = static_cast<ControlRecord*>(c)->nextSibling) {
        if (!IsVisibleWindow(c) || (c->exStyle & WEXSTYLE_LAYERED)) continue;
        const RECT client = ClientArea(c);
        if (!rc) {
            Whole given = Whole::kNo;
            if (HasRegions(c)) {
                pthread_mutex_lock(&c->invalidLock);
                const Whole frame = MarkNonClientLocked(c, nullptr);
                if (!c->frozen) AddToRegionLocked(c, nullptr, client);
                given = Either(frame, MarkEraseLocked(c, nullptr));
                if (given == Whole::kAgain) DeferWholeLocked(c);
                pthread_mutex_unlock(&c->invalidLock);
            }
            if (given != Whole::kAgain) InvalidateChildren(c->firstChild, nullptr);
            continue;
        }
        RECT inWindow = Offset(*rc, -c->window.left, -c->window.top);
        const bool nonClient =
            ClampTo(&inWindow, c->window.right - c->window.left, c->window.bottom - c->window.top);
        const RECT relative = Offset(*rc, -c->client.left, -c->client.top);
        RECT inClient = relative;
        const bool inside = ClampTo(&inClient, client.right, client.bottom);
        Whole given = Whole::kNo;
        if ((nonClient || inside) && HasRegions(c)) {
            pthread_mutex_lock(&c->invalidLock);
            if (nonClient) given = MarkNonClientLocked(c, &inWindow);
            if (inside) {
                if (!c->frozen) AddToRegionLocked(c, &inClient, client);
                given = Either(given, MarkEraseLocked(c, &inClient));
            }
            if (given == Whole::kAgain) DeferWholeLocked(c);
            pthread_mutex_unlock(&c->invalidLock);
        }
        if (given != Whole::kAgain)
            InvalidateChildren(c->firstChild, given == Whole::kNow ? nullptr : &relative);
    }
}

int InvalidateWindowRect(HWND window, const RECT* rc, BOOL erase) {
    WindowRecord* w = WindowFromHandle(window);
    if (w->kind == kKindMainWindow) {
        if ((w->exStyle & WEXSTYLE_OVER_PREVIEW) && CurrentDisplayIndex == AuxDisplayIndex) {
            const HWND mirror = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
            if (IsValidWindowHandle(mirror) && WindowFromHandle(mirror)->kind == kKindMainWindow)
                w = WindowFromHandle(mirror);
        }
    } else if (w->kind != kKindControl) {
        return 0;
    }
    const RECT client = ClientArea(w);
    // The walk over the children below may run on another thread than the
    // one that links and unlinks them.
    const auto tree = LockControlTreeFor(w);
    // A rectangle that misses the client area marks nothing (a list
    // invalidating a row scrolled out of sight).
    RECT part;
    const RECT r = rc ? Normalized(*rc) : client;
    const bool meets = HasRegions(w) && IntersectRect(&part, &r, &client);
    Whole given = Whole::kNo;
    if (w->kind == kKindMainWindow) {
        if (w->frozen) return 0;
        if (meets) {
            pthread_mutex_lock(&w->invalidLock);
            AddToRegionLocked(w, rc, client);
            // A main window's erase is not cut to the client area.
            if (erase) given = MarkEraseLocked(w, &r);
            if (given == Whole::kAgain) DeferWholeLocked(w);
            pthread_mutex_unlock(&w->invalidLock);
        }
    } else if (meets) {
        pthread_mutex_lock(&w->invalidLock);
        if (erase) given = MarkEraseLocked(w, rc ? &part : nullptr);
        if (!w->frozen) AddToRegionLocked(w, rc, client);
        if (given == Whole::kAgain) DeferWholeLocked(w);
        pthread_mutex_unlock(&w->invalidLock);
    }
    if (given != Whole::kAgain)
        InvalidateChildren(w->firstChild, given == Whole::kNow ? nullptr : rc);
    return 1;
}

bool IsWindowShown(const WindowRecord* w) {
    for (; w; w = w->parent)
        if (!(w->style & WSTYLE_VISIBLE)) return false;
    return true;
}

void MarkScrollBarsForPaint(HWND window) {
    WindowRecord* w = WindowFromHandle(window);
    if (!IsWindowShown(w) || !HasRegions(w)) return;
    pthread_mutex_lock(&w->invalidLock);
    const bool due = (w->paintWork & (kPaintWorkScrollBars | kPaintWorkNonClientAll)) != 0;
    if (!(w->paintWork & kPaintWorkScrollBars))
        w->scrollBarsOrder = g_paintOrder.fetch_add(1, std::memory_order_relaxed);
    w->paintWork |= kPaintWorkScrollBars;
    w->mayWaitForPaint.store(true, std::memory_order_relaxed);
    CountTreeWorkLocked(w);
    pthread_mutex_unlock(&w->invalidLock);
    if (!due) PostMessage(window, WMSG_PAINT, 0, 0);
}

void MarkNonClientForPaint(HWND window, const RECT* rc) {
    WindowRecord* w = WindowFromHandle(window);
    if (!IsWindowShown(w) || !HasRegions(w)) return;
    pthread_mutex_lock(&w->invalidLock);
    const Whole given = MarkNonClientLocked(w, rc);
    if (given == Whole::kAgain) DeferWholeLocked(w);
    pthread_mutex_unlock(&w->invalidLock);
    if (given == Whole::kNow) {
        const auto tree = LockControlTreeFor(w);
        InvalidateChildren(w->firstChild, nullptr);
    }
    PostMessage(window, WMSG_PAINT, 0, 0);
}

extern "C" int InvalidateRect(HWND window, const RECT* rc, BOOL erase) {
    if (!IsPaintable(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    RECT inParent;
    if (w->kind == kKindControl && (w->exStyle & WEXSTYLE_TRANSPARENT) && w->parent) {
        // A transparent control is painted by its parent.
        const RECT own = rc ? Normalized(*rc) : ClientArea(w);
        const RECT moved = Offset(own, w->client.left, w->client.top);
        if (!IntersectRect(&inParent, &moved, &w->client)) return 0;
        w = w->parent;
        window = HandleOf(w);
        rc = &inParent;
        erase = TRUE;
    }
    const int result = InvalidateWindowRect(window, rc, erase);
    PostMessage(window, WMSG_PAINT, 0, 0);
    TraceInvalidation(window);
    return result;
}

extern "C" BOOL GetUpdateRect(HWND window, RECT* rc) {
    if (!IsPaintable(window) || !rc) return 0;
    *rc = WindowFromHandle(window)->invalidRegion.rcBound;
    return 1;
}

void ResetPrivateDCsInTree(WindowRecord* w) {
    if (DeviceContext* dc = w->privateDC) {
        if (dc->clipInfo) dc->clipAge = dc->clipInfo->age.load() - 1;
    }
    for (WindowRecord* c = w->firstChild; c; c = static_cast<ControlRecord*>(c)->nextSibling)
        ResetPrivateDCsInTree(c);
}

// ---- Painting.

namespace {
// Paint DCs the calling thread holds: no modal loop may run while one is held
// (a message box asked for then waits for the last EndPaint).
thread_local int t_paintDepth = 0;
// Main windows the calling thread is making (CreationPaintRound).
thread_local int t_creationDepth = 0;
} // namespace

CreationPaintRound::CreationPaintRound() {
    ++t_creationDepth;
}

bool CreationPaintRound::Open() {
    return t_creationDepth > 0;
}

CreationPaintRound::~CreationPaintRound() {
    if (--t_creationDepth == 0 && !CallingThreadHasPaintDue()) PresentPaintRound();
}

extern "C" int IsThreadPainting(void) {
    return t_paintDepth > 0 ? 1 : 0;
}

namespace {

// Child windows a CLIP_CHILDREN window does not draw over.
void ExcludeVisibleChildren(const WindowRecord* w, HDC dc) {
    if (!(w->exStyle & WEXSTYLE_CLIP_CHILDREN)) return;
    const RECT client = ClientArea(w);
    for (const WindowRecord* c = w->firstChild; c;
         c = static_cast<const ControlRecord*>(c)->nextSibling) {
        RECT meet;
        if (IsVisibleWindow(c) && IntersectRect(&meet, &c->window, &client))
            ExcludeClipRect(dc, &c->window);
    }
}

// One piece of the work invalidations left, with its place in their order.
struct PaintStep {
    uint64_t order;
    WindowRecord* window;
    enum Kind { kNonClient, kErase, kScrollBars } kind;
    bool whole;
    RECT area;
};

// Takes what w keeps for the paint; the caller holds its lock.
void TakeStepsLocked(WindowRecord* w, std::vector<PaintStep>* steps) {
    const uint32_t work = w->paintWork;
    for (int i = 0; i < w->paintRequestCount; ++i) {
        const PaintRequest& r = w->paintRequests[i];
        steps->push_back(
            {r.order, w, r.nonClient ? PaintStep::kNonClient : PaintStep::kErase, r.whole, r.area});
    }
    if (work & kPaintWorkNonClientAll)
        steps->push_back({w->wholeWorkOrder, w, PaintStep::kNonClient, true, {}});
    if (work & kPaintWorkEraseAll)
        steps->push_back({w->wholeWorkOrder, w, PaintStep::kErase, true, {}});
    // A whole non-client paint draws the bars too.
    if ((work & kPaintWorkScrollBars) && !(work & kPaintWorkNonClientAll))
        steps->push_back({w->scrollBarsOrder, w, PaintStep::kScrollBars, false, {}});
    w->paintWork = 0;
    w->paintRequestCount = 0;
}

// What the whole erases of ancestors, asked again `times` times, the last at
// `order`, give the window (as InvalidateChildren with no rectangle gives it
// at each asking): its frame, its region and its background whole, after
// those erases. Once it is drawn whole anyway, more askings only place it
// after them. The caller holds the lock.
void GiveWholeLocked(WindowRecord* w, uint64_t order, uint32_t times) {
    constexpr uint32_t kWhole = kPaintWorkNonClientAll | kPaintWorkEraseAll;
    for (uint32_t i = 0; i < times; ++i) {
        if (i > 0 && (w->paintWork & kWhole) == kWhole) break;
        MarkRequestLocked(w, true, nullptr, order);
        if (!w->frozen) AddToRegionLocked(w, nullptr, ClientArea(w));
        MarkRequestLocked(w, false, nullptr, order);
    }
}

// An ancestor's whole erase asked again, for the controls beneath.
struct WholeAgain {
    uint64_t order = 0;
    uint32_t times = 0;
};

// Takes the work of w and of its shown controls, first giving each what the
// whole erases of its ancestors, asked again, left it. Layered controls were
// never given it.
void TakeTreeSteps(WindowRecord* w, std::vector<PaintStep>* steps, WholeAgain again) {
    WholeAgain forControls = again;
    if (HasRegions(w)) {
        pthread_mutex_lock(&w->invalidLock);
        if (again.times) {
            const bool whole = (w->paintWork & kPaintWorkEraseAll) != 0;
            GiveWholeLocked(w, again.order, again.times);
            // The whole given may have overflowed w's record and joined its
            // later erases (a focus frame asked over it since), coming where
            // the last of them came: its controls come after it, not under
            // its background.
            if (!whole && (w->paintWork & kPaintWorkEraseAll))
                forControls.order = std::max(forControls.order, w->wholeWorkOrder);
        }
        if (w->childrenWholeTimes) {
            forControls.order = std::max(forControls.order, w->childrenWholeAfter);
            forControls.times += w->childrenWholeTimes;
        }
        w->childrenWholeAfter = 0;
        w->childrenWholeTimes = 0;
        TakeStepsLocked(w, steps);
        pthread_mutex_unlock(&w->invalidLock);
    }
    for (WindowRecord* c = w->firstChild; c; c = static_cast<ControlRecord*>(c)->nextSibling)
        if (IsVisibleWindow(c))
            TakeTreeSteps(c, steps, (c->exStyle & WEXSTYLE_LAYERED) ? WholeAgain{} : forControls);
}

// A main window erases in screen coordinates, not cut to its client area; a
// control in client coordinates, or NULL for all of it.
void Draw(const PaintStep& s) {
    WindowRecord* w = s.window;
    RECT rc = s.area;
    LPARAM area = s.whole ? 0 : reinterpret_cast<LPARAM>(&rc);
    switch (s.kind) {
        case PaintStep::kNonClient:
            CallProc(w, WMSG_NC_PAINT, 0, area);
            break;
        case PaintStep::kErase:
            if (w->kind == kKindMainWindow) {
                rc = Offset(s.whole ? ClientArea(w) : s.area, w->client.left, w->client.top);
                area = reinterpret_cast<LPARAM>(&rc);
            }
            CallProc(w, WMSG_ERASE_BACKGROUND, 0, area);
            break;
        case PaintStep::kScrollBars:
            RedrawScrollBars(HandleOf(w));
            break;
    }
}

// Whether the erase step `later` draws all that `earlier`, of the same
// window, drew (a main window's erase may reach past its client area).
bool EraseCovers(const PaintStep& later, const PaintStep& earlier) {
    const RECT client = ClientArea(later.window);
    const RECT laterArea = later.whole ? client : later.area;
    const RECT earlierArea = earlier.whole ? client : earlier.area;
    return IsCovered(&earlierArea, &laterArea) != 0;
}

// Whether w is a control whose erase covers every pixel of its client area
// whatever lay beneath (its class says so from its styles): erasing it again
// draws the same pixels over whatever the first erase drew.
bool ErasesOpaquely(WindowRecord* w) {
    if (w->kind != kKindControl || (w->exStyle & (WEXSTYLE_TRANSPARENT | WEXSTYLE_LAYERED)))
        return false;
    const HWND h = HandleOf(w);
    const ControlClassBehaviour* b = ClassBehaviourOf(h);
    return b && b->ErasesOpaque && RunsClassProc(h) && b->ErasesOpaque(h);
}

// A window with controls (a page, a sheet, a tab, a list) erases its box
// whole in its own background, and a control whose erase is opaque draws
// the same pixels at each: an erase of either that a later erase of it draws
// over again is left out (a window's controls are drawn again after the
// later one in any case). A page's tab, or a label whose text, colour and
// state were set one after another while the page was made, is then erased
// once, not once an asking.
void LeaveOutCoveredErases(std::vector<PaintStep>* steps) {
    std::unordered_map<const WindowRecord*, std::vector<size_t>> erases;
    std::unordered_map<const WindowRecord*, bool> repeatable;
    for (size_t i = 0; i < steps->size(); ++i) {
        const PaintStep& s = (*steps)[i];
        if (s.kind != PaintStep::kErase) continue;
        const auto [known, added] = repeatable.try_emplace(s.window, false);
        if (added) known->second = s.window->firstChild || ErasesOpaquely(s.window);
        if (known->second) erases[s.window].push_back(i);
    }
    for (const auto& [window, at] : erases) {
        for (size_t k = 0; k < at.size(); ++k) {
            PaintStep& earlier = (*steps)[at[k]];
            for (size_t m = k + 1; m < at.size(); ++m) {
                if (EraseCovers((*steps)[at[m]], earlier)) {
                    earlier.window = nullptr;
                    break;
                }
            }
        }
    }
}

// A window's frame (its border and scroll bars) drawn whole again later in
// the same round is drawn only then: a list view given its columns one by
// one while its page was made asked for it at every column.
void LeaveOutRepeatedFrames(std::vector<PaintStep>* steps) {
    std::unordered_map<const WindowRecord*, size_t> lastWhole;
    for (size_t i = 0; i < steps->size(); ++i) {
        const PaintStep& s = (*steps)[i];
        if (s.window && s.kind == PaintStep::kNonClient && s.whole) lastWhole[s.window] = i;
    }
    for (size_t i = 0; i < steps->size(); ++i) {
        PaintStep& s = (*steps)[i];
        if (!s.window || s.kind == PaintStep::kErase) continue;
        const auto last = lastWhole.find(s.window);
        if (last != lastWhole.end() && last->second > i) s.window = nullptr;
    }
}

// The paint work a DrawPaintWork of this thread is drawing, and the step it
// is at: what GetDueOpaqueBox looks ahead in.
struct WorkInHand {
    const std::vector<PaintStep>* steps;
    size_t at;
};
thread_local WorkInHand* t_workInHand = nullptr;

// Whether a whole erase of w comes after the step being drawn.
bool WholeEraseFollows(const WorkInHand& work, const WindowRecord* w) {
    const std::vector<PaintStep>& steps = *work.steps;
    for (size_t i = work.at + 1; i < steps.size(); ++i)
        if (steps[i].window == w && steps[i].kind == PaintStep::kErase && steps[i].whole)
            return true;
    return false;
}

// Whether w's invalid region takes in all of box (client coordinates): its
// paint, still to come, draws there.
bool InvalidOver(WindowRecord* w, const RECT& box) {
    if (!HasRegions(w)) return false;
    pthread_mutex_lock(&w->invalidLock);
    const ClipRegion& region = w->invalidRegion;
    const bool over = region.type == SIMPLEREGION && IsCovered(&box, &region.rcBound);
    pthread_mutex_unlock(&w->invalidLock);
    return over;
}

// Draws the steps in order; an erase among them may ask what follows it.
void DrawSteps(const std::vector<PaintStep>& steps) {
    WorkInHand work{&steps, 0};
    WorkInHand* const outer = t_workInHand;
    t_workInHand = &work;
    for (; work.at < steps.size(); ++work.at)
        if (steps[work.at].window) Draw(steps[work.at]);
    t_workInHand = outer;
}

} // namespace

extern "C" BOOL GetDueOpaqueBox(HWND control, RECT* box) {
    const WorkInHand* work = t_workInHand;
    if (!work || !box || !IsValidWindowHandle(control)) return 0;
    WindowRecord* c = WindowFromHandle(control);
    if (c->kind != kKindControl || !IsVisibleWindow(c) ||
        (c->exStyle & (WEXSTYLE_TRANSPARENT | WEXSTYLE_LAYERED)))
        return 0;
    if (WholeEraseFollows(*work, c) && ErasesOpaquely(c)) {
        *box = ClientArea(c);
        return 1;
    }
    const ControlClassBehaviour* b = ClassBehaviourOf(control);
    RECT painted{};
    if (b && b->PaintsOpaque && RunsClassProc(control) && b->PaintsOpaque(control, &painted) &&
        !IsRectEmpty(&painted) && InvalidOver(c, painted)) {
        *box = painted;
        return 1;
    }
    return 0;
}

// The work of the whole tree of the window's main window is done before any
// of it paints, in the order it was asked, as when it was done at
// invalidation: an erase or a frame of a parent, a sibling or a child comes
// where it came then, over or under the others.
void DrawPaintWork(HWND window) {
    WindowRecord* root = WindowFromHandle(window);
    if (!HasRegions(root)) return;
    while (root->kind != kKindMainWindow && root->parent)
        root = root->parent;
    // Nothing given to the tree since the last take: most paints of a round
    // find the work taken by the round's first.
    const uint64_t work = root->treePaintWork.load(std::memory_order_acquire);
    if (work == root->treePaintWorkTaken) return;
    root->treePaintWorkTaken = work;
    std::vector<PaintStep> steps;
    TakeTreeSteps(root, &steps, WholeAgain{});
    // Whole parts taken at one place: the frame before the background.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const PaintStep& a, const PaintStep& b) { return a.order < b.order; });
    LeaveOutCoveredErases(&steps);
    LeaveOutRepeatedFrames(&steps);
    DrawSteps(steps);
}

namespace {

void DrawPaintWorkMeeting(MainWindowRecord* m, const WindowRecord* shown, const RECT& rc) {
    RECT meet;
    if (m != shown && (m->style & WSTYLE_VISIBLE) && IntersectRect(&meet, &rc, &m->window))
        DrawPaintWork(HandleOf(m));
    for (MainWindowRecord* hosted = m->firstHosted; hosted; hosted = hosted->nextHosted)
        DrawPaintWorkMeeting(hosted, shown, rc);
}

} // namespace

void DrawPaintWorkBeneath(const WindowRecord* w) {
    ThreadRecord* thread = GetThreadQueue(pthread_self());
    const HWND root = thread ? thread->rootWindow : HWND_NULL;
    if (!IsValidWindowHandle(root) || WindowFromHandle(root)->kind != kKindMainWindow) return;
    DrawPaintWorkMeeting(MainRecordOf(root), w, w->window);
}

extern "C" HDC BeginPaint(HWND window) {
    if (!IsPaintable(window)) return HDC_INVALID;
    ++t_paintDepth;
    DrawPaintWork(window);
    WindowRecord* w = WindowFromHandle(window);
    const bool usePrivate = (w->exStyle & WEXSTYLE_PRIVATE_DC) && w->privateDC;
    HDC dc = HDC_INVALID;
    if (HasScreen()) dc = usePrivate ? HandleOfDC(w->privateDC) : GetClientDC(window);
    const bool hasRegion = w->invalidRegion.heap != nullptr;
    if (hasRegion) pthread_mutex_lock(&w->invalidLock);
    w->frozen++;
    CaretRecord* caret = w->caret;
    if (caret && caret->visible && caret->drawn && !(w->exStyle & WEXSTYLE_TRANSPARENT)) {
        caret->bitmap.bits = caret->savedBackground;
        LoadGetYUVFromBitmap(&caret->bitmap);
        FillBoxWithBitmapEx(dc, caret->x, caret->y, 0, 0, &caret->bitmap, 0);
    }
    if (CurrentDisplayIndex == MainDisplayIndex)
        SelectFont(dc, g_SysLogFont[SYSFONT_WINDOW]);
    else if (CurrentDisplayIndex == AuxDisplayIndex)
        SelectFont(dc, g_SysLogFont[SYSFONT_AUX]);
    if (hasRegion) SelectClipRegion(dc, &w->invalidRegion);
    ExcludeVisibleChildren(w, dc);
    if (hasRegion) EmptyClipRgn(&w->invalidRegion);
    // An invalidation between the work above and taking the region: its part
    // is painted now, so its erase must come first, not with the next paint
    // (where it would wipe what this one draws).
    const bool lateWork = hasRegion && (w->paintWork != 0 || w->paintRequestCount != 0);
    w->frozen--;
    if (hasRegion) pthread_mutex_unlock(&w->invalidLock);
    if (lateWork) DrawPaintWork(window);
    return dc;
}

extern "C" void EndPaint(HWND window, HDC dc) {
    if (!IsPaintable(window)) return;
    WindowRecord* w = WindowFromHandle(window);
    if (CaretRecord* caret = w->caret) {
        ControlServices().prepare_caret_image(caret);
        if (caret->visible) {
            caret->drawn = 1;
            SetDCAttr(dc, DC_ATTR_MAP_MODE, 0);
            SelectClipRect(dc, nullptr);
            caret->bitmap.bits = caret->image;
            LoadGetYUVFromBitmap(&caret->bitmap);
            FillBoxWithBitmapEx(dc, caret->x, caret->y, 0, 0, &caret->bitmap, 0);
        }
    }
    if (!w->privateDC || dc != HandleOfDC(w->privateDC)) ReleaseDC(dc);
    // One present per round of paints: the last paint of the round shows
    // them all (a page of controls is one present, not one per control).
    if (t_creationDepth == 0 && !CallingThreadHasPaintDue()) PresentPaintRound();
    if (t_paintDepth > 0 && --t_paintDepth == 0) DialogServices().show_deferred_boxes();
}

extern "C" int UpdateWindow(HWND window, BOOL erase) {
    if (!IsPaintable(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    if (erase) CallProc(w, WMSG_CHANGE_SIZE, 0, 0);
    CallProc(w, WMSG_NC_PAINT, 0, 0);
    HWND target = window;
    if (w->kind == kKindMainWindow && (w->exStyle & WEXSTYLE_OVER_PREVIEW) &&
        CurrentDisplayIndex == AuxDisplayIndex)
        target = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
    if (target) InvalidateRect(target, nullptr, erase);
    if (IsWindowOfCallingThread(window)) DrawPaintWork(window);
    SendMessage(window, WMSG_PAINT, 0, reinterpret_cast<LPARAM>(&w->invalidRegion));
    return 1;
}

// ---- Showing, enabling, moving.

extern "C" BOOL ShowWindow(HWND window, int command) {
    if (!IsPaintable(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    int handled = 0;
    if (w->kind == kKindMainWindow)
        handled = ShowMain(window, w, command);
    else if (w->kind == kKindControl)
        handled = ShowControl(window, w, command);
    if (!handled) return 0;
    SendNotifyMessage(window, WMSG_SHOW_WINDOW, static_cast<WPARAM>(command), 0);
    return 1;
}

extern "C" BOOL EnableWindow(HWND window, BOOL enable) {
    if (!IsPaintable(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    BOOL wasEnabled;
    if (w->kind == kKindMainWindow)
        wasEnabled = SendMessage(__ov_hwnd_desktop, WMSG_ENABLE_MAIN_WINDOW, window, enable) != 0;
    else
        wasEnabled = (w->style & WSTYLE_DISABLED) ? 0 : 1;
    SendNotifyMessage(window, WMSG_ENABLE, static_cast<WPARAM>(enable), 0);
    return wasEnabled;
}

namespace {

// Repaints in w's main window the parts of `old` (screen coordinates) that w
// no longer covers: the frame there, then the client area with its erase.
void RepaintLeftBehind(WindowRecord* w, const RECT& old) {
    WindowRecord* root = w;
    while (root->kind != kKindMainWindow && root->parent)
        root = root->parent;
    if (root == w || !IsWindowShown(root)) return;
    const RECT now = ScreenRectOf(w);
    RECT parts[4];
    const int count = SubtractRect(parts, &old, &now);
    const RECT area = ScreenRectOf(root);
    for (int i = 0; i < count; ++i) {
        RECT part;
        if (!IntersectRect(&part, &parts[i], &area)) continue;
        const RECT inWindow = ScreenToWindowRect(root, part);
        MarkNonClientForPaint(HandleOf(root), &inWindow);
        const RECT inClient = ScreenToClientRect(root, part);
        InvalidateRect(HandleOf(root), &inClient, TRUE);
    }
}

} // namespace

extern "C" BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!IsPaintable(window)) return 0;
    WindowRecord* w = WindowFromHandle(window);
    if (w->kind != kKindMainWindow && w->kind != kKindControl) return 0;
    RECT requested = {x, y, x + width, y + height};
    RECT use = requested;
    SendMessage(window, WMSG_SIZE_CHANGING, reinterpret_cast<WPARAM>(&requested),
                reinterpret_cast<LPARAM>(&use));
    if (EqualRect(&use, &w->window)) return 0;

    const ControlClassBehaviour* behaviour = ClassBehaviourOf(window);
    if (behaviour && behaviour->BeforeMove) behaviour->BeforeMove(window);
    if (w->kind == kKindControl && (w->exStyle & WEXSTYLE_LAYERED) && !IsVisibleWindow(w)) {
        // A hidden layered control is placed anew when shown. Its main window
        // still repaints what the old place leaves, as a move on the desktop
        // does, so the pictures stay those of a move.
        const RECT oldOnScreen = ScreenRectOf(w);
        RECT rc = use;
        CallProc(w, WMSG_CHANGE_SIZE, reinterpret_cast<WPARAM>(&rc), 0);
        RepaintLeftBehind(w, oldOnScreen);
    } else if (w->kind == kKindMainWindow || (w->exStyle & WEXSTYLE_LAYERED)) {
        const int oldWidth = w->window.right - w->window.left;
        const int oldHeight = w->window.bottom - w->window.top;
        SendMessage(__ov_hwnd_desktop, WMSG_MOVE_WINDOW, window, reinterpret_cast<LPARAM>(&use));
        const bool resized = w->window.right - w->window.left != oldWidth ||
                             w->window.bottom - w->window.top != oldHeight;
        if (resized && IsVisibleWindow(w)) repaint = TRUE;
    } else {
        MovePlainControl(w, use);
    }
    ResetPrivateDCsInTree(w);
    CallProc(w, WMSG_NC_PAINT, 0, 0);
    if (repaint) InvalidateRect(window, nullptr, TRUE);
    return 1;
}
