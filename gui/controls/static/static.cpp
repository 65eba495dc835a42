// The static control's procedure: creation rules, mouse pass-through and
// notifications, images, enabling and the tip text.
#include <algorithm>
#include <cstring>

#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/static_base.h"
#include "gui/controls/common/tip_text.h"
#include "gui/controls/static/static_internal.h"
#include "ov/control.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/framedraw.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace {

// Answers the messages of a static control, choosing most behaviour by the kind held in the window
// style and by the notify and own-mouse bits. Creation may add the multi-line, notify and
// tip-caption styles, and hit testing, notifications and the tip query later depend on them. The
// per-window state, which holds the image and the values that go with it, is made on creation and
// released on destruction or through ReleaseStaticState. In OnMessage a case that returns has
// finished with the message, while one that breaks still hands it to the default handling.
constexpr int kBubbleNeeded = 2;
constexpr int kFramedTextMargin = 12;
constexpr int kEditFramedMargin = 16;
constexpr DWORD kFramedTextStyles = 0x6000;

DWORD Style(HWND window) {
    return GetWindowStyle(window);
}

bool Has(HWND window, DWORD bits) {
    return (Style(window) & bits) != 0;
}

// Without the notify style the parent hears nothing, so callers need not test for it.
void Notify(HWND window, int code) {
    if (Has(window, STATIC_STYLE_NOTIFY)) NotifyParent(window, GetDlgCtrlID(window), code);
}

// A window without a font counts as size 0, which callers use as a length in pixels.
int FontSize(HWND window) {
    const LogFont* font = GetWindowFont(window);
    return font ? font->size : 0;
}

LRESULT OnCreate(HWND window, LPARAM addData) {
    StaticState* s = CreateControlState<StaticState>(window);
    if (!s) return -1;
    // The creation parameter is the initial image, kept as a plain number; the control's kind
    // decides how it is used.
    s->image = static_cast<uintptr_t>(addData);
    const DWORD kind = StaticKind(window);
    if (kind == STATIC_TYPE_FILL)
        SetWindowBkColor(window, GetWindowElementColorEx(window, WEC_BKC_MENUITEM_NORMAL));
    else if (kind == STATIC_TYPE_FILL_SELECTED)
        SetWindowBkColor(window, GetWindowElementColorEx(window, WEC_BKC_CONTROL_SELECTED));
    else if (kind == STATIC_TYPE_FRAMED_TEXT)
        IncludeWindowStyle(window, kFramedTextStyles);
    // A group box never gains the multi-line style here, however tall it is.
    if (kind != STATIC_TYPE_GROUP_BOX) {
        RECT rc;
        GetClientRect(window, &rc);
        // Room for two lines makes the caption multi-line: with font size 16, a client height of
        // 32 does and 31 does not.
        if (rc.bottom - rc.top >= 2 * FontSize(window))
            IncludeWindowStyle(window, STATIC_STYLE_MULTILINE);
    }
    // Single-line and framed statics always cut long captions and notify.
    if (!Has(window, STATIC_STYLE_MULTILINE) || kind == STATIC_TYPE_FRAMED_TEXT) {
        // The notify style does more than report clicks: HitTest answers HIT_CLIENT for ordinary
        // kinds only when it is set. The tip-caption style is what BubbleQuery checks before
        // measuring.
        IncludeWindowExStyle(window, WEXSTYLE_TIP_CAPTION);
        IncludeWindowStyle(window, STATIC_STYLE_NOTIFY);
    }
    return 0;
}

// Hit test: the point comes in the parent's client coordinates.
LRESULT HitTest(HWND window, int x, int y) {
    RECT wr;
    GetWindowRect(window, &wr);
    // Kinds other than the group box are hit as a whole or not at all, depending on the notify
    // style.
    if (StaticKind(window) != STATIC_TYPE_GROUP_BOX)
        return Has(window, STATIC_STYLE_NOTIFY) ? HIT_CLIENT : HIT_OUT;
    // A group box takes the mouse only on its caption.
    const int s = FontSize(window);
    const int width = wr.right - wr.left;
    const SIZE caption = MeasureCaption(window);
    // The caption's strip starts one pixel before the font size and stops short of the right
    // corner. With font size 16, a caption 60 wide and a window 200 wide, it covers x from 15 to
    // 75; in a window 80 wide it ends at 64.
    const int left = s - 1;
    const int right = std::min(left + caption.cx + 1, width - s + 1);
    const int cx = x - wr.left, cy = y - wr.top;
    // The width test matters for an empty caption, as the strip would otherwise still be one pixel
    // wide.
    if (caption.cx > 0 && cx >= left && cx < right && cy >= 0 && cy < caption.cy) return HIT_CLIENT;
    return HIT_TRANSPARENT;
}

// Asks for a tip only when the caption is wider than the room left for it; an exact fit needs
// none. In a client area 100 wide, framed text has 88 pixels, edit-framed text 84 and the other
// kinds all 100.
LRESULT BubbleQuery(HWND window) {
    const DWORD kind = StaticKind(window);
    const SIZE caption = MeasureCaption(window);
    RECT rc;
    GetClientRect(window, &rc);
    const int width = rc.right - rc.left;
    // Framed text is decided before the tip-caption style is looked at, so it does not depend on
    // that bit.
    if (kind == STATIC_TYPE_FRAMED_TEXT)
        return caption.cx > width - kFramedTextMargin ? kBubbleNeeded : 0;
    if (!(GetWindowExStyle(window) & WEXSTYLE_TIP_CAPTION)) return 0;
    const int room = kind == STATIC_TYPE_EDIT_FRAMED_TEXT ? width - kEditFramedMargin : width;
    return caption.cx > room ? kBubbleNeeded : 0;
}

// Changes the style and repaints only when the state really changes; enabling an enabled control
// does nothing.
LRESULT Enable(HWND window, WPARAM enable) {
    const bool disabled = Has(window, WSTYLE_DISABLED);
    if (enable == 0 && !disabled)
        IncludeWindowStyle(window, WSTYLE_DISABLED);
    else if (enable != 0 && disabled)
        ExcludeWindowStyle(window, WSTYLE_DISABLED);
    else
        return 0;
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// Returns the previous image and does not free it, so whoever set it can still release it.
LRESULT SetImage(HWND window, StaticState* s, WPARAM image, LPARAM flag) {
    const uintptr_t old = s->image;
    s->image = image;
    // Only the pointer is stored, so the int it refers to must stay valid until another call
    // replaces it. For other kinds, or without the own-mouse style, flag is ignored.
    if (StaticKind(window) == STATIC_TYPE_BITMAP && Has(window, STATIC_STYLE_OWN_MOUSE))
        s->drawnFlag = reinterpret_cast<int*>(flag);
    // Only an icon asks for the background to be erased before the new image is painted.
    InvalidateRect(window, nullptr, StaticKind(window) == STATIC_TYPE_ICON);
    return static_cast<LRESULT>(old);
}

// The framed kinds draw the edit frame; the others fill the class
// background through the control default procedure, unless it was replaced.
BOOL ErasesOpaque(HWND window) {
    const DWORD kind = StaticKind(window);
    // These are the two kinds that EraseBackground paints itself. Keep both lists the same, or the
    // answer given here will not match what the erase really covers.
    if (kind == STATIC_TYPE_FRAMED_TEXT || kind == STATIC_TYPE_EDIT_FRAMED_TEXT)
        return ctrl::EditFrameCoversClient(window);
    return DefaultEraseFillsClient(window);
}

// The two framed kinds draw their own background and end the message; the rest rely on the default
// handling to fill with the window's background.
LRESULT EraseBackground(HWND window, WPARAM dc, LPARAM rc) {
    const DWORD kind = StaticKind(window);
    const auto* r = reinterpret_cast<const RECT*>(rc);
    if (kind == STATIC_TYPE_FRAMED_TEXT) {
        DrawStaticFrameBackground(window, static_cast<HDC>(dc), r);
        return 0;
    }
    if (kind == STATIC_TYPE_EDIT_FRAMED_TEXT) {
        DrawEditFrameBackground(window, static_cast<HDC>(dc), r);
        return 0;
    }
    return PassOn(window, WMSG_ERASE_BACKGROUND, dc, rc);
}

LRESULT OnMessage(HWND window, StaticState* s, int message, WPARAM wParam, LPARAM lParam) {
    const bool ownMouse = Has(window, STATIC_STYLE_OWN_MOUSE);
    switch (message) {
        case WMSG_CREATE:
            return OnCreate(window, lParam);
        case WMSG_DESTROY:
            DestroyControlState<StaticState>(window);
            break;
        // The click is reported on press, not on release, and before the own-mouse test, so the
        // parent is told in either case. Own-mouse only keeps the message from the default
        // handling.
        case WMSG_LBUTTON_DOWN:
            Notify(window, STATIC_NOTE_CLICKED);
            if (ownMouse) return 0;
            break;
        case WMSG_LBUTTON_UP:
            if (ownMouse) return 0;
            break;
        case WMSG_LBUTTON_DBLCLK:
            Notify(window, STATIC_NOTE_DBLCLK);
            if (ownMouse) return 0;
            break;
        case WMSG_HIT_TEST:
            // The coordinates come one in each parameter, not packed into lParam. The signed casts
            // keep points left of or above the parent's origin negative.
            return HitTest(window, static_cast<int>(static_cast<intptr_t>(wParam)),
                           static_cast<int>(lParam));
        case WMSG_MOUSE_HOVER:
            // A non-zero wParam means the pointer came in, zero that it left.
            Notify(window, wParam ? STATIC_NOTE_ENTER : STATIC_NOTE_LEAVE);
            break;
        case WMSG_ERASE_BACKGROUND:
            return EraseBackground(window, wParam, lParam);
        case WMSG_PAINT:
            PaintStatic(window);
            return 0;
        case WMSG_GET_DLG_CODE:
            return DLG_CODE_STATIC;
        case WMSG_FONT_CHANGED:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WMSG_SET_TEXT:
            // The caption is stored before the repaint is requested, and the message then still
            // goes on to the default handling.
            SetWindowCaption(window, reinterpret_cast<const char*>(lParam));
            InvalidateRect(window, nullptr, TRUE);
            break;
        case WMSG_ENABLE:
            return Enable(window, wParam);
        // Stores the colour without asking for a repaint here.
        case WMSG_SET_BK_COLOR:
            SetWindowBkColor(window, static_cast<DWORD>(lParam));
            break;
        case WMSG_BUBBLE_QUERY:
            return BubbleQuery(window);
        case WMSG_BUBBLE_FILL:
            return ctrl::FillTipText(window, reinterpret_cast<BubbleTipInfo*>(wParam), 0xD, 2);
        case STATIC_SET_IMAGE:
            return SetImage(window, s, wParam, lParam);
        case STATIC_GET_IMAGE:
            return static_cast<LRESULT>(s->image);
        case STATIC_SET_SPARE:
            // The spare value is taken only by own-mouse statics; for others the message is
            // swallowed and changes nothing. The repaint leaves the background unerased.
            if (ownMouse) {
                s->spare = lParam;
                InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT StaticCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<StaticState, OnMessage>(window, message, wParam, lParam);
}

// Lets code outside the procedure free the state. The procedure is compared first, because only a
// window still run by StaticCtrlProc is known to hold a StaticState.
void ReleaseStaticState(HWND window) {
    if (GetWindowCallbackProc(window) == StaticCtrlProc) DestroyControlState<StaticState>(window);
}

namespace {

// A left-aligned alternative caption is read beside a typed field: clicking
// it leaves the soft keyboard up.
int StaticSoftKeyboardOnClick(DWORD style, DWORD) {
    // The kind is a value within the masked bits, not a flag of its own, so the style is masked
    // and compared whole.
    return (style & STATIC_TYPE_MASK) == STATIC_TYPE_LEFT_ALT ? SOFTKBD_CLICK_KEEP
                                                              : SOFTKBD_CLICK_FOLLOW;
}

} // namespace

// The behaviour entries let the class answer, without a message, how a click treats the soft
// keyboard and whether an erase covers the client area.
const ControlClassDescriptor kStaticClass = {
    .name = STATIC_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = StaticCtrlProc,
    .behaviour = {0, StaticSoftKeyboardOnClick, nullptr, ErasesOpaque},
};
