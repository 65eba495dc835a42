// The scrolled window with its container: the controls live in the
// container, scrolling moves the container inside the scrolled window, and
// the container reports its controls' commands to the scrolled window's
// parent.
#include "gui/controls/scrollwnd/scrollwnd_internal.h"

#include <strings.h>

#include "gui/controls/common/paint_scope.h"
#include "ov/control.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/scrollbar.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// Shared by every scrollwnd: Enter on any of them asks for all keys until Esc.
DWORD g_dlgCode = SCROLLWND_DLG_CODE;

// One record per scrolled window, tying the scroll geometry to the child window that holds the
// controls. Data() finds no record until Create publishes it, so MoveContent and the message cases
// test for null before using it.
struct ScrollWndData {
    ScrolledData scrolled; // first: DefaultScrolledProc reads it
    HWND container;
};

ScrollWndData* Data(HWND window) {
    return ControlState<ScrollWndData>(window);
}

ContainerData* ContData(HWND container) {
    return ControlState<ContainerData>(container);
}

// This style splits the behaviour in two. With it, single controls take the focus and the arrow
// keys walk them. Without it, the container takes the focus, Up and Down scroll by lines, and
// PaintFrame draws a frame that shows the focus.
bool FocusStyle(HWND scrollWnd) {
    return (GetWindowStyle(scrollWnd) & SCROLLWND_STYLE_FOCUS) != 0;
}

// Installed as the scrolled layer's moveContent hook and also called by ResetContent. It reads the
// offsets from sd, so they must be updated before the call; the unnamed last argument is ignored.
void MoveContent(HWND window, ScrolledData* sd, int) {
    ScrollWndData* d = Data(window);
    if (!d) return;
    // Scrolling forward moves the container backward: with a top margin of 5 and contentY at 30,
    // its y becomes -25. The final FALSE leaves the repaint to the parent's invalidation below.
    MoveWindow(d->container, sd->leftMargin - sd->contentX, sd->topMargin - sd->contentY,
               sd->contentWidth, sd->contentHeight, FALSE);
    const HWND parent = GetParent(window);
    RECT rc{};
    GetWindowRect(window, &rc);
    if (parent != HWND_INVALID) InvalidateRect(parent, &rc, FALSE);
}

// Used by Create for the initial controls and by SCROLLWND_ADD_CONTROLS for later ones. An empty
// count or a null array adds nothing.
void AddControls(HWND scrollWnd, HWND container, int count, const ControlTemplate* controls) {
    if (count < 1 || !controls) return;
    // The tab stop is what lets GetNextDlgTabItem in MoveFocus reach each control, so it is forced
    // on whatever the template says.
    DWORD extra = WSTYLE_CHILD;
    if (FocusStyle(scrollWnd)) extra |= WSTYLE_TABSTOP;
    for (int i = 0; i < count; ++i) {
        const ControlTemplate& t = controls[i];
        const HWND h =
            CreateWindowEx(t.class_name, t.caption ? t.caption : "", t.dwStyle | extra, t.dwExStyle,
                           t.id, t.x, t.y, t.w, t.h, container, t.dwAddData);
        // The first control that cannot be created ends the loop. Those made before it stay, and
        // the caller gets no sign of the failure.
        if (h == HWND_INVALID) return;
        // Static controls are given the container's background colour as it is at this moment, so
        // labels blend with what lies behind them.
        if (t.class_name && strcasecmp(t.class_name, "static") == 0)
            SendMessage(h, WMSG_SET_BK_COLOR, 0, static_cast<LPARAM>(GetWindowBkColor(container)));
    }
}

// Empties the container but keeps it, along with its window procedure. The content size falls back
// to the visible size at offset zero, which leaves nothing to scroll until the content grows
// again.
void ResetContent(HWND window, ScrollWndData* d) {
    DestroyAllControls(d->container);
    ScrolledData* sd = &d->scrolled;
    if (sd->barPolicy != SCROLLED_BARS_ALWAYS) {
        ShowScrollBar(window, SB_HORZ, FALSE);
        ShowScrollBar(window, SB_VERT, FALSE);
    }
    sd->contentWidth = sd->visibleWidth;
    sd->contentHeight = sd->visibleHeight;
    sd->contentX = sd->contentY = 0;
    // Must follow the assignments above, because MoveContent places and sizes the container from
    // those fields.
    MoveContent(window, sd, 1);
    scrolled_set_hscrollinfo(window, sd);
    scrolled_set_vscrollinfo(window, sd);
    InvalidateRect(d->container, nullptr, TRUE);
}

// Up and Down under the focus style: the focus walks the container's tab
// items (wrapping) and the view follows it; wrapping past the end scrolls back
// to the start.
void MoveFocus(HWND window, ScrollWndData* d, bool up) {
    // The child's rectangle is compared directly with contentY, so both are taken in container
    // coordinates. If the only tab item is already focused, the focus call is skipped but the view
    // still scrolls to it.
    const HWND focused = GetFocusChild(d->container);
    const HWND next = GetNextDlgTabItem(d->container, focused, up ? TRUE : FALSE);
    if (!next || next == HWND_INVALID) return;
    if (next != focused) SetFocusChild(next);
    RECT rc{};
    GetWindowRect(next, &rc);
    const ScrolledData& sd = d->scrolled;
    // Scrolls just far enough to show the bottom edge: with contentY 50, a visible height of 200
    // and a bottom at 280, the request is 30 lower, which puts that edge at the end of the view.
    if (rc.bottom > sd.contentY + sd.visibleHeight) {
        SendMessage(window, WMSG_VSCROLL, SCROLL_DOWN_BY,
                    rc.bottom - sd.contentY - sd.visibleHeight);
    } else if (rc.top < sd.contentY) {
        // The default distance goes back to the very start, as wrapping needs. Going up, a control
        // whose top is at least its own height from the start is only brought to the top edge:
        // from contentY 100, a control at 40 to 60 scrolls by 60, while one at 10 to 30 scrolls
        // the full 100, so what lies above it shows too.
        int by = sd.contentY;
        if (up && rc.top >= rc.bottom - rc.top) by = sd.contentY - rc.top;
        SendMessage(window, WMSG_VSCROLL, SCROLL_UP_BY, by);
    }
}

// Keys end here with 0 and do not reach DefaultScrolledProc, including those the switch ignores. A
// new key therefore needs its own case.
LRESULT KeyDown(HWND window, ScrollWndData* d, int key) {
    const bool focusStyle = FocusStyle(window);
    switch (key) {
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKDOWN:
            if (focusStyle)
                MoveFocus(window, d, key == SCANCODE_CURSORBLOCKUP);
            else
                SendMessage(window, WMSG_VSCROLL,
                            key == SCANCODE_CURSORBLOCKUP ? SCROLL_LINE_UP : SCROLL_LINE_DOWN, 0);
            break;
        case SCANCODE_CURSORBLOCKLEFT:
        case SCANCODE_CURSORBLOCKRIGHT:
            SendMessage(window, WMSG_HSCROLL,
                        key == SCANCODE_CURSORBLOCKLEFT ? SCROLL_LINE_LEFT : SCROLL_LINE_RIGHT, 0);
            break;
        case SCANCODE_ENTER:
            // The XOR flips the all-keys bit and the OR then restores every bit of
            // SCROLLWND_DLG_CODE. Where that base value lacks the all-keys bit, a second Enter
            // withdraws the request just as Esc does.
            g_dlgCode ^= DLG_CODE_WANT_ALL_KEYS;
            g_dlgCode |= SCROLLWND_DLG_CODE;
            break;
        case SCANCODE_ESCAPE:
            if (g_dlgCode & DLG_CODE_WANT_ALL_KEYS) g_dlgCode = SCROLLWND_DLG_CODE;
            break;
        case SCANCODE_NVR_MENU:
            if (focusStyle) {
                const HWND child = GetFocusChild(d->container);
                if (child && child != HWND_INVALID) {
                    // The menu key acts as Enter on the focused control. Both messages are posted,
                    // so they wait in the queue, press before release, until this handler has
                    // returned.
                    PostMessage(child, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
                    PostMessage(child, WMSG_KEY_UP, SCANCODE_ENTER, 0);
                }
            }
            break;
        default:
            break;
    }
    return 0;
}

// The paint scope is entered under either style, because the WMSG_PAINT case returns without going
// on to DefaultScrolledProc. Only the frame depends on the style.
void PaintFrame(HWND window, ScrollWndData* d) {
    ctrl::PaintWindow(window, [&](HDC dc) {
        if (!FocusStyle(window)) {
            const ContainerData* cd = ContData(d->container);
            // The flag belongs to the container, where DefaultContainerProc sets and clears it as
            // the focus comes and goes, invalidating this window each time.
            const bool focused = cd && (cd->flags & CONTAINER_FLAG_FOCUSED);
            SetDCAttr(dc, DC_ATTR_PEN_COLOR,
                      GetWindowElementColorEx(window, focused ? WEC_BKC_CONTROL_HILITE
                                                              : WEC_FRAME_MENUITEM_HILITE));
            RECT rc{};
            GetClientRect(window, &rc);
            // For a client area of 100 by 50 the corners are (1, 1) and (98, 48), which keeps the
            // outline one pixel inside the edge.
            Rectangle(dc, rc.left + 1, rc.top + 1, rc.right - 2, rc.bottom - 2);
        }
    });
}

// Builds the record, then the container, then the controls, and publishes the record last. A
// result of -1 makes ScrollWndCtrlProc refuse the window's creation.
LRESULT Create(HWND window) {
    auto* d = NewControlState<ScrollWndData>();
    if (!d) return -1;
    WithdrawControlState(window);
    // The bars are hidden before the client area is measured, so the initial visible size does not
    // lose their space.
    ShowScrollBar(window, SB_HORZ, FALSE);
    ShowScrollBar(window, SB_VERT, FALSE);
    RECT rc{};
    GetClientRect(window, &rc);
    ScrolledData* sd = &d->scrolled;
    scrolled_init(window, sd, rc.right - rc.left, rc.bottom - rc.top);
    scrolled_init_margins(sd, SCROLLED_MARGIN, SCROLLED_MARGIN, SCROLLED_MARGIN, SCROLLED_MARGIN);
    sd->barPolicy = SCROLLED_BARS_WHEN_NEEDED;
    sd->window = window;
    sd->moveContent = MoveContent;
    d->container = CreateWindowEx(CONTAINER_CLASS_NAME, "", WSTYLE_VISIBLE, 0, 0,
                                  sd->leftMargin - sd->contentX, sd->topMargin - sd->contentY,
                                  sd->contentWidth, sd->contentHeight, window, 0);
    if (d->container == HWND_INVALID) {
        // The record is not published yet, so the WMSG_DESTROY case could not find it; it has to
        // be released here.
        ReleaseControlState(d);
        return -1;
    }
    const auto* info =
        reinterpret_cast<const ScrollWndCreateInfo*>(GetWindowAdditionalData(window));
    uintptr_t userData = 0;
    if (info) {
        // The container has already handled WMSG_CREATE in DefaultContainerProc, so its
        // ContainerData exists before a custom procedure takes over. That procedure must hand on
        // what it does not handle, or focus tracking and command forwarding stop.
        if (info->containerProc) SetWindowCallbackProc(d->container, info->containerProc);
        AddControls(window, d->container, info->controlCount, info->controls);
        userData = info->userData;
    }
    // Sent after the controls are made, so the container's procedure can look them up here. It is
    // sent even without creation data, with a value of 0.
    SendMessage(d->container, WMSG_INIT_CONTAINER, 0, static_cast<LPARAM>(userData));
    // Published only now: the scrolled layer must not act on the record while
    // the scroll bars are hidden and the container and its controls are made.
    PublishControlState(window, d);
    scrolled_set_hscrollinfo(window, sd);
    scrolled_set_vscrollinfo(window, sd);
    if (GetWindowStyle(window) & WSTYLE_THICKFRAME)
        ExcludeWindowStyle(window, WSTYLE_BORDER);
    else
        IncludeWindowStyle(window, WSTYLE_THINFRAME);
    return 0;
}

} // namespace

extern "C" {

// Returns the live shared value, which changes as Enter and Esc are pressed in any scrolled
// window, so a caller should not keep a copy.
DWORD GetScrollWndDlgCode(void) {
    return g_dlgCode;
}

// The scrolled window is looked up and checked with IsWindow on every message, so a stale handle
// is never sent a command or a repaint. Before WMSG_CREATE there is no record and the handle
// counts as invalid.
LRESULT DefaultContainerProc(HWND container, int message, WPARAM wParam, LPARAM lParam) {
    ContainerData* cd = ContData(container);
    const HWND scrollWnd = cd ? cd->scrollWnd : HWND_INVALID;
    const bool hasScrollWnd = scrollWnd != HWND_INVALID && IsWindow(scrollWnd);
    switch (message) {
        case WMSG_CREATE: {
            cd = CreateControlState<ContainerData>(container);
            if (!cd) return -1;
            const HWND parent = GetParent(container);
            cd->scrollWnd = parent && IsWindow(parent) ? parent : HWND_INVALID;
            return PassOn(container, message, wParam, lParam);
        }
        case WMSG_DESTROY:
            // The controls go first, while the container's record still exists for messages they
            // cause on the way out.
            DestroyAllControls(container);
            DestroyControlState<ContainerData>(container);
            return PassOn(container, message, wParam, lParam);
        case WMSG_SET_FOCUS:
            if (cd && hasScrollWnd && !FocusStyle(scrollWnd)) {
                cd->flags |= CONTAINER_FLAG_FOCUSED;
                InvalidateRect(scrollWnd, nullptr, TRUE);
            }
            return PassOn(container, message, wParam, lParam);
        case WMSG_KILL_FOCUS:
            if (cd && hasScrollWnd && !FocusStyle(scrollWnd)) {
                cd->flags &= ~CONTAINER_FLAG_FOCUSED;
                InvalidateRect(scrollWnd, nullptr, TRUE);
            }
            return 0;
        case WMSG_ERASE_BACKGROUND:
            EraseContainerBackground(container, reinterpret_cast<HDC>(wParam),
                                     reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_COMMAND:
            if (hasScrollWnd) {
                // The owner receives the command with its parameters unchanged but under a
                // different message, so it can tell the container's controls from its own. The
                // command is then passed on as usual.
                const HWND owner = GetParent(scrollWnd);
                if (owner && owner != HWND_INVALID)
                    SendNotifyMessage(owner, WMSG_CONTAINER_CMD, wParam, lParam);
            }
            return PassOn(container, message, wParam, lParam);
        default:
            return ContainerKeyProc(container, message, wParam, lParam);
    }
}

// Cases that break continue to DefaultScrolledProc; those that return are finished here. The
// record is fetched before the switch, so d is still null in WMSG_CREATE even after Create has
// published one.
LRESULT ScrollWndCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    ScrollWndData* d = Data(window);
    switch (message) {
        case WMSG_CREATE:
            if (Create(window) != 0) return -1;
            break;
        case WMSG_DESTROY:
            if (d) {
                // The container is destroyed before the record that holds its handle.
                DestroyWindow(d->container);
                DestroyControlState<ScrollWndData>(window);
            }
            break;
        case WMSG_GET_DLG_CODE:
            return static_cast<LRESULT>(g_dlgCode);
        case WMSG_KEY_DOWN:
            return d ? KeyDown(window, d, static_cast<int>(wParam)) : 0;
        case WMSG_WHEEL_A:
            SendMessage(window, WMSG_VSCROLL, SCROLL_LINE_DOWN, 0);
            return 0;
        case WMSG_WHEEL_B:
            SendMessage(window, WMSG_VSCROLL, SCROLL_LINE_UP, 0);
            return 0;
        case WMSG_SET_FOCUS:
            if (d) {
                // Under the focus style the last focused control gets the focus back, or the first
                // child if there was none. Otherwise the container is told, which lights the
                // frame.
                if (FocusStyle(window)) {
                    HWND child = GetFocusChild(d->container);
                    if (!child || child == HWND_INVALID) child = GetNextChild(d->container, 0);
                    if (child && child != HWND_INVALID) SetFocusChild(child);
                } else {
                    SendMessage(d->container, WMSG_SET_FOCUS, wParam, lParam);
                }
            }
            break;
        case WMSG_KILL_FOCUS:
            if (d) {
                if (FocusStyle(window)) {
                    const HWND child = GetFocusChild(d->container);
                    if (child && child != HWND_INVALID)
                        SendMessage(child, WMSG_KILL_FOCUS, wParam, lParam);
                }
                // The container hears of the loss under both styles; under the focus style
                // DefaultContainerProc leaves its flag alone.
                SendMessage(d->container, WMSG_KILL_FOCUS, wParam, lParam);
            }
            break;
        case WMSG_PAINT:
            if (d) {
                PaintFrame(window, d);
                return 0;
            }
            break;
        case WMSG_ERASE_BACKGROUND:
            EraseContainerBackground(window, reinterpret_cast<HDC>(wParam),
                                     reinterpret_cast<const RECT*>(lParam));
            return 0;
        case SCROLLWND_ADD_CONTROLS:
            if (d)
                AddControls(window, d->container, static_cast<int>(wParam),
                            reinterpret_cast<const ControlTemplate*>(lParam));
            return 0;
        case SCROLLWND_GET_CONTROL:
            return d ? static_cast<LRESULT>(GetDlgItem(d->container, static_cast<intptr_t>(wParam)))
                     : static_cast<LRESULT>(HWND_INVALID);
        case SCROLLWND_RESET_CONTENT:
            if (d) ResetContent(window, d);
            return 0;
        case SCROLLWND_SET_CONTAINER_PROC:
            // A null procedure is ignored, so the container is never left without one.
            if (d && lParam) SetWindowCallbackProc(d->container, reinterpret_cast<WNDPROC>(lParam));
            return 0;
        case SCROLLWND_GET_FOCUS:
            return d ? static_cast<LRESULT>(GetFocusChild(d->container))
                     : static_cast<LRESULT>(HWND_INVALID);
        default:
            break;
    }
    return DefaultScrolledProc(window, message, wParam, lParam);
}

} // extern "C"

// CONTAINER_CLASS_NAME is also the name Create passes to CreateWindowEx, so this class must be
// registered before a scrolled window is made.
const ControlClassDescriptor kContainerClass = {
    .name = CONTAINER_CLASS_NAME,
    .background = {ColorTable::kElement, WEC_BKC_DEFCONTROL_NORMAL},
    .proc = DefaultContainerProc,
};

const ControlClassDescriptor kScrollWndClass = {
    .name = SCROLLWND_CLASS_NAME,
    .background = {ColorTable::kElement, WEC_BKC_DEFCONTROL_NORMAL},
    .proc = ScrollWndCtrlProc,
};
