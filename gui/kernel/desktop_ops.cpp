// Moving, scrolling, enabling, cursors, the stacking walk, layered controls and
// the child lists: desktop messages that build on the z-order.
#include "gui/kernel/desktop_ops.h"

#include <atomic>
#include <vector>

#include "gui/kernel/control_tree.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/dc.h"
#include "ov/rect.h"
#include "ov/video.h"
#include "ov/paint.h"
#include "ov/bitmap.h"

namespace {

// Carries out desktop requests that move, scroll, enable, show or walk windows;
// DesktopWindowOperation checks the handles and picks the helper. A move notes the old rectangles,
// lets the window's own procedure take the new one through WMSG_CHANGE_SIZE, has the visible
// regions recomputed and only then repaints what the old place uncovered. The z-order lists and
// clip regions are shared with the rest of the desktop, so a layered control must be linked into a
// list, and cut out of the regions below it, before it is painted or raised.
int CallProc(WindowRecord* w, int message, WPARAM wParam, LPARAM lParam) {
    return w->proc ? w->proc(HandleOf(w), message, wParam, lParam) : -1;
}

RECT Offset(const RECT& rc, int dx, int dy) {
    return RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

// Repaints `part` (screen coordinates) of w as it lay at its old rectangles.
void RepaintAtOldPosition(WindowRecord* w, const RECT& oldWin, const RECT& oldClient,
                          const RECT& part) {
    // The same part is needed against two origins: frame painting counts from the window corner,
    // invalidation from the client corner. With the old window at (100,50) and its client area at
    // (104,70), a part starting at (120,80) becomes (20,30) for the frame and (16,10) for the
    // client.
    RECT inWindow = Offset(part, -oldWin.left, -oldWin.top);
    CallProc(w, WMSG_NC_PAINT, 0, reinterpret_cast<LPARAM>(&inWindow));
    const RECT inClient = Offset(part, -oldClient.left, -oldClient.top);
    InvalidateRect(HandleOf(w), &inClient, TRUE);
}

// What a move uncovered is repainted in every other visible window it meets
// and on the desktop, so nothing of the old position stays on the screen.
void RepaintUncovered(const WindowRecord* moved, const RECT* parts, int count) {
    // Both lists are walked because a topmost window and one of the current display can each meet
    // the uncovered area; the display may have no list. The moved window is skipped, since its own
    // painting is left to the caller.
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowRecord* v = WindowFromHandle(node->window);
            if (v == moved || !IsVisibleWindow(v)) continue;
            const RECT rc = ScreenRectOf(v);
            for (int i = 0; i < count; ++i) {
                RECT meet;
                if (IntersectRect(&meet, &rc, &parts[i])) RepaintScreenPart(v, meet);
            }
        }
    }
    // The old place may have reached past the screen edge, so only what lies on the screen is
    // handed to the desktop. The procedure is called directly, without going through the queue.
    for (int i = 0; i < count; ++i) {
        RECT erase;
        if (IntersectRect(&erase, &parts[i], &g_rcScr))
            DesktopWindowProc(__ov_hwnd_desktop, WMSG_ERASE_DESKTOP, 0,
                              reinterpret_cast<LPARAM>(&erase));
    }
}

void PurgeMouseMoves(WindowRecord* w) {
    MessageRecord msg;
    // Each successful peek has to take its message out of the queue, or this loop would not end.
    // Moves queued before the window changed place belong to its old position.
    while (PeekPostMessage(&msg, HandleOf(w), WMSG_MOUSE_MOVE, WMSG_MOUSE_MOVE, 1)) {
    }
}

void MoveControl(WindowRecord* c, const RECT& requested) {
    // Must be read before WMSG_CHANGE_SIZE, which is where the control's rectangle changes. The
    // procedure gets the address of a local copy, so the caller's rectangle stays as it was.
    const RECT oldScreen = ScreenRectOf(c);
    RECT rc = requested;
    CallProc(c, WMSG_CHANGE_SIZE, reinterpret_cast<WPARAM>(&rc), 0);
    RecalcAllVisibleRegions();
    RECT parts[4];
    const RECT newScreen = ScreenRectOf(c);
    // Old minus new leaves at most four rectangles, hence the array size. A control at
    // {0,0,100,100} moved 30 to the right uncovers the single part {0,0,30,100}; one that keeps
    // its place uncovers nothing.
    RepaintUncovered(c, parts, SubtractRect(parts, &oldScreen, &newScreen));
    PurgeMouseMoves(c);
    // A hidden control is moved without being painted. ShowLayeredControl relies on this step too:
    // it passes the control's present rectangle just to have regions and picture brought up to
    // date.
    if (IsVisibleWindow(c)) {
        CallProc(c, WMSG_NC_PAINT, 0, 0);
        InvalidateRect(HandleOf(c), nullptr, TRUE);
    }
}

void MoveMainWindow(WindowRecord* w, const RECT& requested) {
    // Both old rectangles are kept because the size change below overwrites them, while
    // RepaintAtOldPosition still needs them to turn old screen parts into window coordinates.
    const RECT oldWin = w->window;
    const RECT oldClient = w->client;
    RECT uncovered[4];
    const int uncoveredCount = SubtractRect(uncovered, &oldWin, &requested);
    RECT offScreen[4];
    // The part of the old window that lay outside the screen. For a window moved from x = -20 to x
    // = 50 this is the strip from -20 to 0, which the old origin turns into window columns 0 to
    // 20.
    const int offScreenCount = SubtractRect(offScreen, &oldWin, &g_rcScr);

    RECT rc = requested;
    CallProc(w, WMSG_CHANGE_SIZE, reinterpret_cast<WPARAM>(&rc), 0);
    RecalcAllVisibleRegions();

    // What the old position could not show is drawn now.
    for (int i = 0; i < offScreenCount; ++i)
        RepaintAtOldPosition(w, oldWin, oldClient, offScreen[i]);
    for (ZOrderNode* node = TopMostZOrder.first; node; node = node->next) {
        WindowRecord* t = WindowFromHandle(node->window);
        // Windows after w in the topmost list lie under it and hid nothing of it, so the walk
        // stops there. When w is not in this list the break is never taken, and each visible
        // topmost window counts as having covered it.
        if (t == w) break;
        if (!IsVisibleWindow(t)) continue;
        const RECT tr = ScreenRectOf(t);
        RECT under;
        if (IntersectRect(&under, &tr, &oldWin)) RepaintAtOldPosition(w, oldWin, oldClient, under);
    }
    RepaintUncovered(w, uncovered, uncoveredCount);
    PurgeMouseMoves(w);
}

} // namespace

void ScrollWindowPixels(WindowRecord* w, const ScrollRequest& req) {
    RECT scroll;
    if (req.scrollRect) {
        scroll = *req.scrollRect;
    } else {
        // Without a rectangle the whole client area scrolls, expressed from (0,0) like any other
        // client rectangle.
        scroll = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    }
    // The clip region is matched in screen coordinates, so the request is moved there for the
    // comparison and each piece is moved back to client coordinates afterwards.
    const POINT origin = ClientOriginOnScreen(w);
    const RECT scrollOnScreen = Offset(scroll, origin.x, origin.y);

    // Copied first: the drawing below takes the clip lock itself. Held while
    // copying, since the window's own thread may scroll without the desktop.
    std::vector<RECT> pieces;
    // A window without clip information yields no pieces, so nothing is copied, invalidated or
    // posted for it.
    if (WindowClipInfo* info = w->clipInfo) {
        pthread_mutex_lock(&info->lock);
        for (const ClipRect* node = info->region.head; node; node = node->next) {
            RECT meet;
            if (!IntersectRect(&meet, &node->rc, &scrollOnScreen)) continue;
            RECT piece = Offset(meet, -origin.x, -origin.y);
            if (IntersectRect(&piece, &piece, &scroll)) pieces.push_back(piece);
        }
        pthread_mutex_unlock(&info->lock);
    }
    // Without a screen (before start-up or after shut-down) nothing is copied;
    // the freed strips are still invalidated below.
    const HDC dc = ScreenSurface ? GetClientDC(HandleOf(w)) : HDC_INVALID;
    if (dc != HDC_INVALID) {
        for (const RECT& p : pieces) {
            // Clipping to the piece keeps its copy from spilling over a neighbouring piece that is
            // still to be read, or over windows in between. For {0,0,100,80} with dy = -10, rows
            // 10 to 79 land on 0 to 69 and the first ten fall away.
            SelectClipRect(dc, &p);
            BitBlt(dc, p.left, p.top, p.right - p.left, p.bottom - p.top, dc, p.left + req.dx,
                   p.top + req.dy, 0);
        }
        ReleaseDC(dc);
    }
    bool invalidated = false;
    // Each piece loses its own strip, on the side the pixels moved away from: {0,0,100,80} with dy
    // = -10 leaves {0,70,100,80}. A diagonal scroll gives two strips that share a corner.
    for (const RECT& p : pieces) {
        RECT strips[2];
        int n = 0;
        if (req.dx < 0)
            strips[n++] = RECT{p.right + req.dx, p.top, p.right, p.bottom};
        else if (req.dx > 0)
            strips[n++] = RECT{p.left, p.top, p.left + req.dx, p.bottom};
        if (req.dy < 0)
            strips[n++] = RECT{p.left, p.bottom + req.dy, p.right, p.bottom};
        else if (req.dy > 0)
            strips[n++] = RECT{p.left, p.top, p.right, p.top + req.dy};
        for (int i = 0; i < n; ++i) {
            InvalidateRect(HandleOf(w), &strips[i], TRUE);
            invalidated = true;
        }
    }
    // One paint message serves all the strips. A request with dx and dy both 0 invalidates nothing
    // and posts nothing.
    if (invalidated) PostMessage(HandleOf(w), WMSG_PAINT, 0, 0);
}

namespace {

// Returns whether the window was enabled before the call, and touches neither style nor screen
// when the state already matches.
int EnableMainWindow(WindowRecord* w, bool enable) {
    const bool wasEnabled = !(w->style & WSTYLE_DISABLED);
    if (wasEnabled && !enable) {
        w->style |= WSTYLE_DISABLED;
        const HWND capture = g_inputState.capture;
        // The capture may belong to a control, so main windows are compared: a capture held
        // anywhere inside the window being disabled is released, one held elsewhere stays.
        if (IsValidWindowHandle(capture) && WindowFromHandle(capture)->mainWindow == w->mainWindow)
            SetCaptureWindow(0);
        if (GetActiveMainWindow(CurrentDisplayIndex))
            ActivateMainWindow(0, false);
        else
            CallProc(w, WMSG_NC_PAINT, 0, 0);
    } else if (!wasEnabled && enable) {
        w->style &= ~WSTYLE_DISABLED;
        CallProc(w, WMSG_NC_PAINT, 0, 0);
    }
    return wasEnabled ? 1 : 0;
}

// A layered control enters the z-order when it is first shown (or at once
// when made visible); until then it has no place there and its own thread
// makes, moves and destroys it without the desktop.
void EnterLayeredControl(ControlRecord* c) {
    // Adding and showing both come here, so a control already in a list must be left alone;
    // linking its node twice would break the list.
    if (!c->zNode || !c->clipInfo || ListHoldingWindow(c)) return;
    ZOrderInfo* list = ListForWindow(c);
    if (!list) return;
    // The handle goes into the node before the node is linked, so a walk over the list never meets
    // an entry without its window.
    std::atomic_ref(c->zNode->window).store(HandleOf(c));
    LinkNodeFirst(list, c->zNode);
    // A hidden control only takes its place in the list. It covers nothing yet, so no region may
    // lose its rectangle.
    if (!IsVisibleWindow(c)) return;
    MarkCovering(c, true);
    WindowClipInfo* ci = c->clipInfo;
    const RECT rc = ScreenRectOf(c);
    LockClip(ci);
    // The control's own region is built first, less the topmost windows unless it is one itself.
    // Then everything beneath loses the rectangle: the rest of its list, for a topmost control the
    // display's whole list as well, and finally the desktop.
    SetBaseRegion(c);
    if (!IsTopMostWindow(c)) SubtractTopMostWindows(c);
    UnlockClipWithNewAge(ci);
    SubtractRectFromBelow(list, c, rc);
    if (list == &TopMostZOrder) SubtractRectFromBelow(CurrentDisplayZOrder(), nullptr, rc);
    LockClip(&DesktopClipInfo);
    SubtractClipRect(&DesktopClipInfo.region, &rc);
    UnlockClipWithNewAge(&DesktopClipInfo);
}

bool HoldsChild(const WindowRecord* parent, const WindowRecord* c) {
    // Held until the function returns, so that the sibling links stay put during the walk. Only
    // direct children are compared, not their descendants.
    const auto tree = LockControlTreeFor(parent);
    for (const WindowRecord* child = parent->firstChild; child;
         child = static_cast<const ControlRecord*>(child)->nextSibling)
        if (child == c) return true;
    return false;
}

// What the desktop keeps of a control its thread is about to unlink from
// parent: its place in the z-order (a layered control that was shown), the
// capture and the caret. -1 when parent does not hold the control; the
// capture is let go all the same.
int ForgetControl(WindowRecord* parent, ControlRecord* c) {
    const bool found = HoldsChild(parent, c);
    if (found && (c->exStyle & WEXSTYLE_LAYERED) && c->zNode) {
        // Hiding comes before unlinking, while the control still has its place in the list. One
        // that was never shown may be in no list, which the next test allows for.
        if (IsVisibleWindow(c)) HideWindowInZOrder(c, true);
        if (ZOrderInfo* list = ListHoldingWindow(c)) UnlinkNode(list, c->zNode);
    }
    if (CaptureWindowNow() == HandleOf(c)) SetCaptureWindow(0);
    ForgetCaretOf(HandleOf(c));
    return found ? 0 : -1;
}

void ShowLayeredControl(WindowRecord* c) {
    EnterLayeredControl(static_cast<ControlRecord*>(c));
    // Entering comes first, so that the move's region update already counts the control. Its
    // rectangle is unchanged, and the call serves to recompute and paint.
    MoveControl(c, c->window);
    if (!(c->exStyle & WEXSTYLE_OVER_PREVIEW)) RaiseWindow(c, 4, 0);
    SetOpenPopupMark(c);
}

void HideLayeredControl(WindowRecord* c) {
    // The node is not unlinked here; ForgetControl does that when the control is removed from its
    // parent.
    HideWindowInZOrder(c, true);
    ClearOpenPopupMark(c);
}

} // namespace

HWND NextMainWindowInZOrder(HWND from) {
    // Runs again only when the window found is a layered main window, which then becomes the new
    // starting point. With A and B topmost and C in the display's list, 0 gives A, A gives B, B
    // gives C and C gives 0; if B is layered, A gives C.
    for (;;) {
        HWND result = 0;
        ZOrderInfo* current = CurrentDisplayZOrder();
        if (!from) {
            if (TopMostZOrder.first)
                result = TopMostZOrder.first->window;
            else if (current && current->first)
                result = current->first->window;
        } else if (IsValidWindowHandle(from) && !IsDesktopHandle(from)) {
            WindowRecord* w = WindowFromHandle(from);
            ZOrderInfo* list = ListHoldingWindow(w);
            ZOrderNode* node = list ? list->first : nullptr;
            // Finding `from` in its list matters: a window that is in no list ends with 0 instead
            // of starting again at the top.
            while (node && node->window != from)
                node = node->next;
            if (node && node->next)
                result = node->next->window;
            else if (node && list == &TopMostZOrder && current && current->first)
                result = current->first->window;
        }
        if (IsValidWindowHandle(result) && !IsDesktopHandle(result)) {
            const WindowRecord* r = WindowFromHandle(result);
            if (r->kind == kKindMainWindow && (r->exStyle & WEXSTYLE_LAYERED)) {
                from = result;
                continue;
            }
        }
        return result;
    }
}

LRESULT DesktopWindowOperation(int message, WPARAM wParam, LPARAM lParam) {
    const HWND window = static_cast<HWND>(wParam);
    // Answered before the handle check because 0 is a proper argument here: it asks for the first
    // window, and so does the desktop's own handle.
    if (message == WMSG_GET_NEXT_MAIN_WINDOW) {
        const HWND next = NextMainWindowInZOrder(IsDesktopHandle(window) ? 0 : window);
        if (lParam) *reinterpret_cast<HWND*>(lParam) = next;
        return static_cast<LRESULT>(next);
    }
    // A failed removal has to differ from success, which is 0, so it answers -1 as ForgetControl
    // does for a parent that does not hold the control.
    if (!IsValidWindowHandle(window) || IsDesktopHandle(window))
        return message == WMSG_REMOVE_CONTROL ? -1 : 0;
    WindowRecord* w = WindowFromHandle(window);
    switch (message) {
        case WMSG_MOVE_WINDOW:
            if (!lParam) return 0;
            if (w->kind == kKindControl)
                MoveControl(w, *reinterpret_cast<const RECT*>(lParam));
            else
                MoveMainWindow(w, *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_SCROLL_MAIN_WINDOW:
            if (lParam) ScrollWindowPixels(w, *reinterpret_cast<const ScrollRequest*>(lParam));
            return 0;
        case WMSG_ENABLE_MAIN_WINDOW:
            return EnableMainWindow(w, lParam != 0);
        case WMSG_IS_MAIN_WINDOW_ENABLED:
            return (w->style & WSTYLE_DISABLED) ? 0 : 1;
        case WMSG_SET_WINDOW_CURSOR: {
            const HCURSOR old = w->cursor;
            w->cursor = static_cast<HCURSOR>(lParam);
            SetCursorEx(w->cursor, 0);
            return static_cast<LRESULT>(old);
        }
        case WMSG_SHOW_LAYERED_CONTROL:
            if (w->kind == kKindControl && (w->exStyle & WEXSTYLE_LAYERED) && w->zNode)
                ShowLayeredControl(w);
            return 0;
        case WMSG_HIDE_LAYERED_CONTROL:
            if (w->kind == kKindControl && (w->exStyle & WEXSTYLE_LAYERED) && w->zNode)
                HideLayeredControl(w);
            return 0;
        case WMSG_ADD_CONTROL:
        case WMSG_REMOVE_CONTROL: {
            // For these two messages wParam names the parent and lParam the control. Adding only
            // gives a layered control its place in the z-order; the child list itself is not
            // changed here.
            const HWND control = static_cast<HWND>(lParam);
            if (!IsValidWindowHandle(control) || WindowFromHandle(control)->kind != kKindControl)
                return message == WMSG_REMOVE_CONTROL ? -1 : 0;
            auto* c = static_cast<ControlRecord*>(WindowFromHandle(control));
            if (message == WMSG_REMOVE_CONTROL) return ForgetControl(w, c);
            EnterLayeredControl(c);
            return 0;
        }
        default:
            return 0;
    }
}
