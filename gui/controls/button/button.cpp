// The button control's procedure: creation, the check state and the button
// messages, text, enabling and the tip text.
#include <cstring>

#include "gui/controls/button/button_internal.h"
#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/tip_text.h"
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

// Runs a button window by turning each message into a change of its ButtonState or window style,
// then a repaint request or a notice to the parent. ButtonCtrlProc enters through ControlProc,
// which hands OnMessage the state that OnCreate made; painting, sizing and raw input go on to
// PaintButton, AdjustButtonSize and ButtonInput. The kind held in the window style picks a row of
// kKinds, and that row decides how the state bits are read and how a click changes them. Creation
// must succeed before other messages are handled, and the state is gone after WMSG_DESTROY.
constexpr int kTipNeeded = 3;
// BubbleQuery raises its answer to this only when it is still lower, so a caption that does not
// fit keeps its 3.
constexpr int kTipImageOnly = 1;
// DlgCode's answer for a default push button whose layout is neither of the two flat ones.
constexpr DWORD kDialogDefPush = 0x100;
constexpr UINT kMultiLineMeasure = 0x450;

// The row number is the button type, so the order of the rows must not change. The check column
// says how CheckOf and SetCheck treat the state bits, the auto column how Click and
// AutoChangeCheck pick the next value. Row 3, for example, is two-state with kToggle, so a click
// flips BUTTON_STATE_CHECKED.
const ButtonKindInfo kKinds[16] = {
    // check, auto, box, +/-, key 147, dialog code
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, DLG_CODE_PUSH},        // push
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, DLG_CODE_DEF_PUSH},    // def push
    {CheckKind::kTwoState, AutoCheck::kNone, true, true, false, 0x2008},             // check
    {CheckKind::kTwoState, AutoCheck::kToggle, true, true, true, 0x2008},            // auto check
    {CheckKind::kTwoState, AutoCheck::kNone, true, false, false, 0x2400},            // radio
    {CheckKind::kThreeState, AutoCheck::kNone, true, false, false, DLG_CODE_3STATE}, // 3-state
    {CheckKind::kThreeState, AutoCheck::kCycle, true, false, false,
     DLG_CODE_3STATE},                                                        // auto 3-state
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, 0},             // bitmap push
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, 0},             // frame
    {CheckKind::kTwoState, AutoCheck::kToggle, true, true, true, 0x2400},     // auto radio
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, 0},             // image
    {CheckKind::kThreeState, AutoCheck::kSwitch, true, false, true, 0x2008},  // on/off 3
    {CheckKind::kTwoState, AutoCheck::kToggle, true, true, true, 0x2008},     // on/off
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, DLG_CODE_PUSH}, // arrow
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, DLG_CODE_PUSH}, // push 2
    {CheckKind::kNone, AutoCheck::kNone, false, false, false, 0},
};

DWORD Style(HWND window) {
    return GetWindowStyle(window);
}

bool IsEnabled(HWND window) {
    return !(Style(window) & WSTYLE_DISABLED);
}

// Turns the raw state bits into the value BUTTON_GET_CHECK reports. In three-state kinds bit 0x2
// wins over bit 1, so low bits of 3 still read as BUTTON_INDETERMINATE. Kinds without a check
// answer 0 whatever their bits hold.
int CheckOf(DWORD kind, DWORD state) {
    switch (KindInfo(kind).check) {
        case CheckKind::kTwoState:
            return static_cast<int>(state & BUTTON_STATE_CHECKED);
        case CheckKind::kThreeState:
            return (state & 0x2) ? BUTTON_INDETERMINATE : static_cast<int>(state & 1);
        default:
            return 0;
    }
}

// Stores a new check value without telling the parent; callers send the notice themselves.
// Two-state kinds take just the BUTTON_STATE_CHECKED bit of value. The result is 0 whether or not
// anything changed.
LRESULT SetCheck(HWND window, ButtonState* s, WPARAM value) {
    const DWORD kind = ButtonKind(window);
    const DWORD before = s->state;
    switch (KindInfo(kind).check) {
        case CheckKind::kTwoState:
            // A disabled two-state button keeps its state.
            if (IsEnabled(window))
                s->state = (s->state & ~BUTTON_STATE_CHECKED) | (value & BUTTON_STATE_CHECKED);
            break;
        case CheckKind::kThreeState:
            // Values of 3 and up are ignored, since they would spill past the value bits into the
            // other state flags. Unlike the two-state case, being disabled does not block the
            // change.
            if (value < 3)
                s->state = (s->state & ~BUTTON_STATE_VALUE_MASK) | static_cast<DWORD>(value);
            break;
        default:
            break;
    }
    // Setting the value already held causes no repaint.
    if (s->state != before) InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// Kinds drawn from pictures over whatever lies behind them.
bool IsTransparentKind(DWORD kind) {
    switch (kind) {
        case BUTTON_TYPE_CHECKBOX:
        case BUTTON_TYPE_AUTO_CHECKBOX:
        case BUTTON_TYPE_RADIO:
        case BUTTON_TYPE_AUTO_RADIO:
        case BUTTON_TYPE_IMAGE:
        case BUTTON_TYPE_ONOFF_3STATE:
        case BUTTON_TYPE_ONOFF:
        case BUTTON_TYPE_ARROW:
            return true;
        default:
            return false;
    }
}

// Allocates the state and settles the extended styles that later messages rely on. A result of -1
// tells OnMessage to fail the creation. The creation parameter becomes the image handle, the same
// field BUTTON_SET_IMAGE replaces.
LRESULT OnCreate(HWND window, LPARAM addData) {
    ButtonState* s = CreateControlState<ButtonState>(window);
    if (!s) return -1;
    s->image = static_cast<uintptr_t>(addData);
    const DWORD kind = ButtonKind(window);
    const DWORD style = Style(window);
    const DWORD layout = style & BUTTON_LAYOUT_MASK;
    if (kind == BUTTON_TYPE_PUSH || kind == BUTTON_TYPE_BITMAP_PUSH || kind == BUTTON_TYPE_FRAME) {
        IncludeWindowExStyle(window, WEXSTYLE_TIP_CAPTION);
        ExcludeWindowStyle(window, 0x80);
        IncludeWindowStyle(window, BUTTON_SUB_CAPTION);
    } else if (IsTransparentKind(kind)) {
        // A picture kind turns transparent only without an edit frame and outside these three
        // layouts. Otherwise it gets WEXSTYLE_TIP_CAPTION, without which BubbleQuery declines to
        // answer.
        if (!(style & BUTTON_STYLE_EDIT_FRAME) && layout != BUTTON_LAYOUT_IMAGE_LEFT &&
            layout != BUTTON_LAYOUT_IMAGE_OVER && layout != BUTTON_LAYOUT_IMAGE_CENTER)
            IncludeWindowExStyle(window, WEXSTYLE_TRANSPARENT);
        else
            IncludeWindowExStyle(window, WEXSTYLE_TIP_CAPTION);
    } else {
        IncludeWindowExStyle(window, WEXSTYLE_TIP_CAPTION);
    }
    return 0;
}

LRESULT DlgCode(HWND window) {
    const DWORD kind = ButtonKind(window);
    // Default push buttons answer by their layout instead of their table row.
    if (kind == BUTTON_TYPE_DEF_PUSH) {
        const DWORD layout = Style(window) & BUTTON_LAYOUT_MASK;
        if (layout == BUTTON_LAYOUT_FLAT) return DLG_CODE_STATIC;
        if (layout == BUTTON_LAYOUT_FLAT_TAB) return DLG_CODE_PUSH;
        return kDialogDefPush;
    }
    return KindInfo(kind).dlgCode;
}

// Acts only on a real change, so enabling an enabled button neither repaints nor touches the
// flags. Disabling drops the focus flag and records tabMark in the state; enabling clears that
// mark again, so it lasts only while the button is disabled.
LRESULT Enable(HWND window, ButtonState* s, WPARAM enable, LPARAM tabMark) {
    const bool enabled = IsEnabled(window);
    if (enable == 0 && enabled) {
        IncludeWindowStyle(window, WSTYLE_DISABLED);
        s->state &= ~BUTTON_STATE_FOCUSED;
        if (tabMark)
            s->state |= BUTTON_STATE_TAB_MARK;
        else
            s->state &= ~BUTTON_STATE_TAB_MARK;
    } else if (enable != 0 && !enabled) {
        ExcludeWindowStyle(window, WSTYLE_DISABLED);
        s->state &= ~BUTTON_STATE_TAB_MARK;
    } else {
        return 0;
    }
    UpdateImageTransparency(window);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// Performs a click asked for by message. The check changes before the notice goes out, so a parent
// that reads the button in its handler gets the new value.
LRESULT Click(HWND window, ButtonState* s) {
    const DWORD kind = ButtonKind(window);
    switch (KindInfo(kind).autoCheck) {
        case AutoCheck::kToggle:
            SetCheck(window, s, (s->state & BUTTON_STATE_CHECKED) ? 0 : 1);
            break;
        case AutoCheck::kCycle:
        case AutoCheck::kSwitch:
            // The new value is 2 minus the current one: 0 becomes 2, and 1 stays 1.
            // AutoChangeCheck steps these kinds differently.
            SetCheck(window, s, static_cast<WPARAM>(2 - CheckOf(kind, s->state)));
            break;
        default:
            break;
    }
    NotifyButton(window, BUTTON_NOTE_CLICKED);
    UpdateImageTransparency(window);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// Optionally switches BUTTON_SUB_IMAGE, then swaps the picture. An image of 0 keeps the present
// one, which lets a caller change the style alone or just read the handle. The old handle is
// returned and not released here.
LRESULT SetImage(HWND window, ButtonState* s, WPARAM mode, LPARAM image) {
    if (mode == BUTTON_IMAGE_STYLE_ON)
        IncludeWindowStyle(window, BUTTON_SUB_IMAGE);
    else if (mode == BUTTON_IMAGE_STYLE_OFF)
        ExcludeWindowStyle(window, BUTTON_SUB_IMAGE);
    const uintptr_t old = s->image;
    if (image) {
        s->image = static_cast<uintptr_t>(image);
        InvalidateRect(window, nullptr, TRUE);
    }
    return static_cast<LRESULT>(old);
}

// Decides whether the button needs a tip because its caption does not fit the content rectangle.
// The result -2 means no opinion, and OnMessage then passes the query on. Without a usable DC the
// caption goes unmeasured and only the image-only test counts.
LRESULT BubbleQuery(HWND window, ButtonState* s) {
    if (!(GetWindowExStyle(window) & WEXSTYLE_TIP_CAPTION)) return -2;
    const ButtonLayout layout = LayoutButton(window, *s);
    const RECT& c = layout.content;
    const char* caption = GetWindowCaption(window);
    int answer = 0;
    const HDC dc = GetClientDC(window);
    if (dc != HDC_INVALID && dc != 0) {
        SelectControlFont(window, dc);
        if (caption && *caption) {
            if (Style(window) & BUTTON_STYLE_MULTILINE) {
                // Measuring starts from the content width and no height; the call writes the size
                // the text needs back into this rectangle. A tip follows only if that size exceeds
                // the content both ways.
                RECT need{0, 0, c.right - c.left, 0};
                DrawTextEx2(dc, caption, -1, &need, 0, kMultiLineMeasure, nullptr);
                if (need.right - need.left > c.right - c.left && need.bottom > c.bottom - c.top)
                    answer = kTipNeeded;
            } else {
                SIZE size{};
                GetTextExtent(dc, caption, -1, &size);
                // With a content width of 60, a caption 75 wide gives 3, while one exactly 60 wide
                // fits and leaves 0.
                if (size.cx > c.right - c.left) answer = kTipNeeded;
            }
        }
        ReleaseDC(dc);
    }
    if (ButtonKind(window) == BUTTON_TYPE_IMAGE &&
        (Style(window) & BUTTON_LAYOUT_MASK) == BUTTON_LAYOUT_IMAGE_ONLY && answer < kTipImageOnly)
        answer = kTipImageOnly;
    return answer;
}

} // namespace

// The mask strips the other style bits and must keep the index below the table's 16 rows. The
// reference stays valid for the whole run.
const ButtonKindInfo& KindInfo(DWORD kind) {
    return kKinds[kind & BUTTON_TYPE_MASK];
}

// Clicks reach the parent unconditionally; other codes need BUTTON_STYLE_NOTIFY.
void NotifyButton(HWND window, int code) {
    if (code != BUTTON_NOTE_CLICKED && !(Style(window) & BUTTON_STYLE_NOTIFY)) return;
    NotifyParent(window, GetDlgCtrlID(window), code);
}

// Advances the check by one step without notifying the parent. kCycle goes 0, 1, 2 and back to 0,
// as (2 + 1) % 3 is 0; kSwitch goes from 0 to 1 and from anything else to 0.
void AutoChangeCheck(HWND window, ButtonState* s) {
    const DWORD kind = ButtonKind(window);
    const int value = CheckOf(kind, s->state);
    switch (KindInfo(kind).autoCheck) {
        case AutoCheck::kToggle:
            SetCheck(window, s, value ? 0 : 1);
            break;
        case AutoCheck::kCycle:
            SetCheck(window, s, static_cast<WPARAM>((value + 1) % 3));
            break;
        case AutoCheck::kSwitch:
            SetCheck(window, s, value == 0 ? 1 : 0);
            break;
        default:
            break;
    }
}

// Takes transparency away from an image button that has both its normal and hilite pictures or
// neither. It never sets the style, so a button with just one of them keeps what it had.
void UpdateImageTransparency(HWND window) {
    if (ButtonKind(window) != BUTTON_TYPE_IMAGE) return;
    Bitmap *normal = nullptr, *hilite = nullptr;
    GetWindowStateBitmaps(window, BUTTON_IMAGES_NORMAL, nullptr, &normal);
    GetWindowStateBitmaps(window, BUTTON_IMAGES_HILITE, nullptr, &hilite);
    if ((normal == nullptr) == (hilite == nullptr))
        ExcludeWindowExStyle(window, WEXSTYLE_TRANSPARENT);
}

namespace {

// Cases that return have dealt with the message fully; those that break also let PassOn see it.
LRESULT OnMessage(HWND window, ButtonState* s, int message, WPARAM wParam, LPARAM lParam) {
    if (!s) { // WMSG_CREATE
        // A failed creation returns at once, so PassOn never sees it.
        if (OnCreate(window, lParam) != 0) return -1;
        return PassOn(window, message, wParam, lParam);
    }
    switch (message) {
        case WMSG_DESTROY:
            // A button destroyed between press and release must not keep the mouse.
            if (GetCapture() == window) ReleaseCapture();
            // From here s points to a destroyed state; the PassOn call below must not use it.
            DestroyControlState<ButtonState>(window);
            break;
        case WMSG_LBUTTON_DOWN:
        case WMSG_LBUTTON_UP:
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_KEY_DOWN:
        case WMSG_CHAR:
        case WMSG_KEY_UP:
        case WMSG_SET_FOCUS:
        case WMSG_KILL_FOCUS:
        case WMSG_MOUSE_HOVER:
            return ButtonInput(window, s, message, wParam, lParam);
        case WMSG_HIT_TEST: {
            RECT rc;
            GetWindowRect(window, &rc);
            // The rectangle is half-open: with left 10 and right 50, x of 10 hits and 50 misses,
            // so adjoining windows do not both claim an edge.
            const int x = static_cast<int>(static_cast<intptr_t>(wParam));
            const int y = static_cast<int>(lParam);
            return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom ? HIT_CLIENT
                                                                                : HIT_OUT;
        }
        case WMSG_ADJUST_SIZE:
            return AdjustButtonSize(window, *s, reinterpret_cast<const RECT*>(wParam),
                                    reinterpret_cast<RECT*>(lParam));
        case WMSG_ERASE_BACKGROUND:
            if (Style(window) & BUTTON_STYLE_EDIT_FRAME)
                DrawEditFrameBackground(window, static_cast<HDC>(wParam),
                                        reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_PAINT:
            PaintButton(window, s);
            return 0;
        case WMSG_GET_DLG_CODE:
            return DlgCode(window);
        case WMSG_SET_TEXT:
            SetWindowCaption(window, reinterpret_cast<const char*>(lParam));
            UpdateImageTransparency(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WMSG_ENABLE:
            return Enable(window, s, wParam, lParam);
        case WMSG_BUBBLE_QUERY: {
            const LRESULT answer = BubbleQuery(window, s);
            if (answer != -2) return answer;
            break;
        }
        case WMSG_BUBBLE_FILL:
            return (GetWindowExStyle(window) & WEXSTYLE_TIP_CAPTION)
                       ? ctrl::FillTipText(window, reinterpret_cast<BubbleTipInfo*>(wParam), 0xC, 3)
                       : ctrl::FillTipText(window, reinterpret_cast<BubbleTipInfo*>(wParam), 0, 0);
        case BUTTON_GET_CHECK:
            return CheckOf(ButtonKind(window), s->state);
        case BUTTON_SET_CHECK:
            return SetCheck(window, s, wParam);
        case BUTTON_GET_STATE:
            return static_cast<LRESULT>(s->state);
        case BUTTON_SET_STATE: {
            const DWORD before = s->state;
            if (wParam)
                s->state |= BUTTON_STATE_PUSHED;
            else
                s->state &= ~BUTTON_STATE_PUSHED;
            // Repeating the same pushed state does not repaint.
            if (s->state != before) InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        case BUTTON_SET_STYLE:
            // The whole low word is cleared first, because including alone would merge styles: 0x3
            // with 0x9 added would give 0xB. The high word, with the general window styles, stays.
            ExcludeWindowStyle(window, 0xFFFF);
            IncludeWindowStyle(window, LOWORD(wParam));
            if LOWORD (lParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        case BUTTON_CLICK:
            return Click(window, s);
        case BUTTON_GET_IMAGE:
            // A stored handle is reported only while BUTTON_SUB_IMAGE is set. wParam may be null
            // when the caller does not want the type written.
            if (!(Style(window) & BUTTON_SUB_IMAGE)) return 0;
            if (wParam) *reinterpret_cast<int*>(wParam) = 1;
            return static_cast<LRESULT>(s->image);
        case BUTTON_SET_IMAGE:
            return SetImage(window, s, wParam, lParam);
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT ButtonCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ButtonState, OnMessage>(window, message, wParam, lParam);
}

namespace {

// Only the edit-framed button erases; the others paint their pictures over
// what lies beneath.
BOOL ErasesOpaque(HWND window) {
    return (Style(window) & BUTTON_STYLE_EDIT_FRAME) && ctrl::EditFrameCoversClient(window);
}

} // namespace

// The class record that ties the control's name to its procedure and its erase test. Designated
// initialisers must keep the order in which ControlClassDescriptor declares its members.
const ControlClassDescriptor kButtonClass = {
    .name = BUTTON_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = ButtonCtrlProc,
    .behaviour = {0, nullptr, nullptr, ErasesOpaque},
};
