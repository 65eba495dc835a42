// The combine control's procedure: a captioned box around one child, either a
// spin-list combo box whose item messages it passes on, or a read-only field
// holding a value of its own with a clear button.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "base/display_model.h"
#include "gui/controls/common/paint_scope.h"
#include "gui/controls/combine/combine_internal.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/services.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// One answer for every combine control, as for the combo boxes.
std::atomic<int> g_dlgCode{COMBO_DLG_CODE_IDLE};

constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
// Read-only, no PinYin keyboard, the caret kept.
constexpr DWORD kFieldStyle =
    kChild | EDIT_STYLE_READ_ONLY | EDIT_STYLE_KEEP_CARET | EDIT_STYLE_NO_PINYIN;
// A spin-list combo box with a read-only field.
constexpr DWORD kComboStyle = kChild | COMBO_STYLE_READ_ONLY | COMBO_MODE_SPIN_LIST;
// The extra colour of a highlighted control.
constexpr int kHiliteExtraColor = 9;
// Devices with more channels need the wider field for three-digit numbers.
constexpr int kWideFieldChannels = 65;
constexpr int kWideFieldWidth = 68;
constexpr int kFieldChars = 6;
constexpr int kComboExtraWidth = 20;
constexpr int kAuxCaptionFont = 6;
constexpr int kCaptionGap = 6;
constexpr int kClearGap = 2;
// The message numbers below the mouse range this control answers 0 to.
constexpr int kIgnoredMouse[] = {WMSG_LBUTTON_DBLCLK, WMSG_MOUSE_MOVE, WMSG_RBUTTON_DOWN,
                                 WMSG_RBUTTON_DBLCLK};

bool Has(const CombineState& s, uint16_t bit) {
    return (s.state & bit) != 0;
}

void Notify(HWND window, int code) {
    if (GetWindowStyle(window) & COMBINE_STYLE_NOTIFY)
        NotifyParent(window, GetDlgCtrlID(window), code);
}

int ChildHeight() {
    return GetSysFontHeight(SYSFONT_DEFAULT) + 2;
}

// One character of the child's field: a digit, as the fields hold numbers and
// a proportional font's digits are wider than its average.
int CharWidth(HWND window) {
    int w = GetSysCharWidth();
    const HDC dc = GetClientDC(window);
    if (dc != HDC_INVALID) {
        SIZE size{};
        GetTextExtent(dc, "0", 1, &size);
        w = std::max(w, static_cast<int>(size.cx));
        ReleaseDC(dc);
    }
    return w;
}

int ChildWidth(HWND window) {
    const int chars = kFieldChars * CharWidth(window);
    if (!CombineIsField(window)) return chars + kComboExtraWidth;
    int w = GetDeviceChannelCount() < kWideFieldChannels ? chars : kWideFieldWidth;
    // The clear button sits at the field's right end: the text keeps its room.
    const Bitmap* button = CombineClearPicture();
    if (CombineHasClear(window) && button) w += static_cast<int>(button->width) + kClearGap;
    return w;
}

void ClientSize(HWND window, int* w, int* h) {
    RECT rc{};
    GetClientRect(window, &rc);
    *w = rc.right - rc.left;
    *h = rc.bottom - rc.top;
}

// The background colour for the state: the combo form lights while it has
// the focus, the field form only shows the page's highlight.
DWORD Background(HWND window, const CombineState& s, bool focused) {
    if (!CombineIsField(window) && focused)
        return GetWindowElementColorEx(window, WEC_BKC_CONTROL_HILITE);
    if (Has(s, kCombineHilite)) return GetExtraColorEx(kHiliteExtraColor);
    return GetWindowElementColorEx(window, WEC_BKC_CONTROL_DISABLED);
}

void Restyle(HWND window, const CombineState& s, bool focused) {
    SetWindowBkColor(window, Background(window, s, focused));
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT Create(HWND window) {
    CombineState* s = CreateControlState<CombineState>(window);
    if (!s) return -1;
    const char* caption = GetWindowCaption(window);
    if (caption) std::strncpy(s->caption.data(), caption, s->caption.size() - 1);
    g_dlgCode = COMBO_DLG_CODE_IDLE;
    int w, h;
    ClientSize(window, &w, &h);
    const int cw = ChildWidth(window), chh = ChildHeight();
    const int x = (w - cw) / 2, y = (h - chh) / 2;
    const DWORD disabled = GetWindowStyle(window) & WSTYLE_DISABLED;
    if (CombineIsField(window)) {
        s->child = CreateWindowEx(EDIT_CLASS_NAME, "", kFieldStyle | disabled, 0, COMBINE_EDIT_ID,
                                  x, y, cw, chh, window, 0);
        if (s->child != HWND_INVALID && CombineHasClear(window)) {
            const WNDPROC old = SetWindowCallbackProc(s->child, CombineFieldProc);
            SetWindowAdditionalData(s->child, reinterpret_cast<uintptr_t>(old));
        }
    } else {
        const DWORD notify = GetWindowStyle(window) & COMBINE_STYLE_NOTIFY ? COMBO_STYLE_NOTIFY : 0;
        s->child = CreateWindowEx(COMBOBOX_CLASS_NAME, "", kComboStyle | notify | disabled, 0,
                                  COMBINE_COMBO_ID, x, y, cw, chh, window, 0);
    }
    if (s->child == HWND_INVALID) s->child = 0;
    return 0;
}

void Layout(HWND window, const CombineState& s, int w, int h) {
    if (!s.child) return;
    RECT rc{};
    GetWindowRect(s.child, &rc);
    const int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
    const int font =
        IsAuxOutput(CurrentDisplayIndex) ? kAuxCaptionFont : GetSysFontHeight(SYSFONT_DEFAULT);
    const int y = std::max((h - ch) / 2, font + kCaptionGap);
    MoveWindow(s.child, (w - cw) / 2, y, cw, ch, FALSE);
    (void)window;
}

void SetFocus(HWND window, CombineState* s) {
    if (Has(*s, kCombineFocused)) return;
    s->state |= kCombineFocused;
    SetFocusChild(window);
    Restyle(window, *s, true);
    Notify(window, COMBINE_NOTE_SET_FOCUS);
}

void KillFocus(HWND window, CombineState* s) {
    if (!Has(*s, kCombineFocused)) return;
    s->state &= static_cast<uint16_t>(~kCombineFocused);
    Restyle(window, *s, false);
    if (s->child) SendMessage(s->child, WMSG_KILL_FOCUS, 0, 0);
    Notify(window, COMBINE_NOTE_KILL_FOCUS);
}

void Hover(HWND window, CombineState* s, bool entered) {
    if (entered) {
        SetFocusChild(window);
        SendMessage(window, WMSG_SET_FOCUS, 0, 0);
    } else {
        SendMessage(window, WMSG_KILL_FOCUS, 0, 0);
    }
    Restyle(window, *s, entered);
}

void Clear(HWND window, const CombineState& s) {
    SendMessage(s.child, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(COMBINE_CLEARED_TEXT));
    Notify(window, COMBINE_NOTE_CLEARED);
}

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The child's rectangle in this control's client coordinates.
RECT ChildRect(const CombineState& s) {
    RECT rc{};
    if (s.child) GetWindowRect(s.child, &rc);
    return rc;
}

LRESULT ButtonDown(HWND window, const CombineState& s, WPARAM wParam, LPARAM lParam) {
    if (CombineIsField(window)) return 0;
    const int x = static_cast<int16_t> LOWORD(lParam);
    const int y = static_cast<int16_t>(HIWORD(lParam));
    if (Inside(ChildRect(s), x, y)) return 0;
    return PassOn(window, WMSG_LBUTTON_DOWN, wParam, lParam);
}

LRESULT ButtonUp(HWND window, const CombineState& s, WPARAM wParam, LPARAM lParam) {
    if (!CombineIsField(window)) return PassOn(window, WMSG_LBUTTON_UP, wParam, lParam);
    const int x = static_cast<int16_t> LOWORD(lParam);
    const int y = static_cast<int16_t>(HIWORD(lParam));
    const RECT child = ChildRect(s);
    if (CombineHasClear(window) && s.child &&
        Inside(CombineClearRect(s.child), x - child.left, y - child.top)) {
        Clear(window, s);
        return 0;
    }
    // A release on the field itself is reported once, by the field's click.
    if (!Inside(child, x, y)) Notify(window, COMBINE_NOTE_CLICKED);
    return PassOn(window, WMSG_LBUTTON_UP, wParam, lParam);
}

LRESULT Key(HWND window, const CombineState& s, WPARAM key, LPARAM lParam) {
    const bool field = CombineIsField(window);
    if (key == SCANCODE_ENTER || key == COMBINE_KEY_OK) {
        if (field) {
            Notify(window, COMBINE_NOTE_CLICKED);
        } else {
            g_dlgCode = (g_dlgCode & 0x4) ? COMBO_DLG_CODE_IDLE : COMBO_DLG_CODE_FIELD_KEYS;
        }
        return 0;
    }
    if (field) {
        if (key == COMBINE_KEY_CLEAR && CombineHasClear(window) && s.child) Clear(window, s);
        return 0;
    }
    return s.child ? SendMessage(s.child, WMSG_KEY_DOWN, key, lParam) : 0;
}

LRESULT Command(HWND window, const CombineState& s, WPARAM wParam) {
    const int id = static_cast<int> LOWORD(wParam);
    const int code = static_cast<int>(HIWORD(wParam));
    if (id == COMBINE_COMBO_ID && code == COMBO_NOTE_EDIT_CHANGED && !CombineIsField(window))
        Notify(window, COMBINE_NOTE_STEPPED);
    if (id == COMBINE_EDIT_ID && code == EDIT_NOTE_CLICKED && CombineIsField(window))
        Notify(window, COMBINE_NOTE_CLICKED);
    (void)s;
    return 0;
}

LRESULT SetCaption(HWND window, CombineState* s, const char* text) {
    if (!text) return -1;
    s->caption.fill('\0');
    std::strncpy(s->caption.data(), text, s->caption.size() - 1);
    int w, h;
    ClientSize(window, &w, &h);
    const RECT line = {0, 0, w, CombineCaptionHeight()};
    InvalidateRect(window, &line, TRUE);
    return 0;
}

// Copies at most `count` bytes and an end; the buffer is left alone for an
// empty caption.
LRESULT GetCaption(const CombineState& s, WPARAM count, char* buffer) {
    const size_t len = std::strlen(s.caption.data());
    if (len == 0 || !buffer) return 0;
    const size_t n = std::min(len, static_cast<size_t>(count));
    std::memcpy(buffer, s.caption.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT SetHilite(HWND window, CombineState* s, WPARAM on, LPARAM lParam) {
    const bool was = Has(*s, kCombineHilite);
    if (was != (on != 0)) {
        s->state ^= kCombineHilite;
        SetWindowBkColor(window, Has(*s, kCombineHilite)
                                     ? GetExtraColorEx(kHiliteExtraColor)
                                     : GetWindowElementColorEx(window, WEC_BKC_CONTROL_DISABLED));
        InvalidateRect(window, nullptr, TRUE);
    }
    return PassOn(window, COMBINE_SET_HILITE, on, lParam);
}

// The item messages: the combo form passes them on, the field form holds a
// value of its own or does nothing.
LRESULT ClassMessage(HWND window, CombineState* s, int message, WPARAM wParam, LPARAM lParam) {
    const bool field = CombineIsField(window);
    const HWND child = s->child;
    const auto toChild = [&](int m, WPARAM w, LPARAM l) -> LRESULT {
        return child ? SendMessage(child, m, w, l) : 0;
    };
    switch (message) {
        case COMBINE_GET_CHILD:
            if (lParam) *reinterpret_cast<HWND*>(lParam) = child;
            return 0;
        case COMBINE_ADD_STRING:
            return field ? 0 : toChild(COMBO_ADD_STRING, wParam, lParam);
        case COMBINE_SET_INDEX:
            if (field) {
                s->value = static_cast<int>(wParam);
                return 0;
            }
            toChild(COMBO_SET_CUR_SEL, wParam, 0);
            return PassOn(window, message, wParam, lParam);
        case COMBINE_SET_CAPTION:
            return SetCaption(window, s, reinterpret_cast<const char*>(lParam));
        case COMBINE_GET_SEL:
            return field ? s->value : toChild(COMBO_GET_CUR_SEL, 0, 0);
        case COMBINE_GET_CAPTION:
            return GetCaption(*s, wParam, reinterpret_cast<char*>(lParam));
        case COMBINE_GET_INDEX:
            return field ? s->value : toChild(COMBO_GET_CUR_INDEX, 0, 0);
        case COMBINE_RESET_ITEMS:
            return field ? 0 : toChild(COMBO_RESET_ITEMS, 0, 0);
        case COMBINE_DELETE_STRING:
            return field ? 0 : toChild(COMBO_DELETE_STRING, wParam, 0);
        case COMBINE_DELETE_ITEM:
            return field ? 0 : toChild(COMBO_DELETE_ITEM, wParam, 0);
        case COMBINE_SET_TEXT: {
            if (!field) return 0;
            s->value = static_cast<int>(wParam);
            const LRESULT r = toChild(WMSG_SET_TEXT, 0, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return r;
        }
        case COMBINE_GET_TEXT:
            return field ? toChild(WMSG_GET_TEXT, wParam, lParam) : 0;
        case COMBINE_SET_HILITE:
            return SetHilite(window, s, wParam, lParam);
        case COMBINE_GET_HILITE:
            return Has(*s, kCombineHilite) ? 1 : 0;
        default:
            return PassOn(window, message, wParam, lParam);
    }
}

LRESULT Paint(HWND window, const CombineState& s) {
    ctrl::PaintWindow(window, [&](HDC dc) { PaintCombine(window, dc, s); });
    return 0;
}

LRESULT OnMessage(HWND window, CombineState* s, int message, WPARAM wParam, LPARAM lParam) {
    if (std::find(std::begin(kIgnoredMouse), std::end(kIgnoredMouse), message) !=
        std::end(kIgnoredMouse))
        return 0;
    switch (message) {
        case WMSG_CREATE:
            return Create(window);
        case WMSG_DESTROY:
            DestroyAllControls(window);
            DestroyControlState<CombineState>(window);
            return 0;
        case WMSG_PAINT:
            return Paint(window, *s);
        case WMSG_SIZE_CHANGED: {
            const RECT* rc = reinterpret_cast<const RECT*>(lParam);
            if (rc) Layout(window, *s, rc->right - rc->left, rc->bottom - rc->top);
            return 0;
        }
        case WMSG_SET_FOCUS:
            SetFocus(window, s);
            return 0;
        case WMSG_KILL_FOCUS:
            KillFocus(window, s);
            return 0;
        case WMSG_MOUSE_HOVER:
            Hover(window, s, wParam != 0);
            return 0;
        case WMSG_LBUTTON_DOWN:
            return ButtonDown(window, *s, wParam, lParam);
        case WMSG_LBUTTON_UP:
            return ButtonUp(window, *s, wParam, lParam);
        case WMSG_KEY_DOWN:
            return Key(window, *s, wParam, lParam);
        case WMSG_COMMAND:
            return Command(window, *s, wParam);
        case WMSG_GET_DLG_CODE:
            return g_dlgCode;
        case WMSG_FONT_CHANGED:
            if (s->child) SetWindowFont(s->child, GetWindowFont(window));
            return 0;
        case WMSG_ENABLE:
            if (s->child) SendMessage(s->child, WMSG_ENABLE, wParam, lParam);
            return PassOn(window, message, wParam, lParam);
        default:
            return ClassMessage(window, s, message, wParam, lParam);
    }
}

} // namespace

extern "C" LRESULT CombineCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<CombineState, OnMessage>(window, message, wParam, lParam);
}

const ControlClassDescriptor kCombineClass = {
    .name = COMBINE_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_DISABLED},
    .proc = CombineCtrlProc,
};
