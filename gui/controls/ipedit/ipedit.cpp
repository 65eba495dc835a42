// The ip-address edit's procedure: creating and laying out the fields,
// splitting and joining the text, the MAC filter and the notifications.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/controls/common/paint_scope.h"
#include "gui/controls/ipedit/ipedit_internal.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace {

// Shared by every ip-address edit: only one is operated at a time.
std::atomic<int> g_currentChild{0};
// Creating any ip-address edit sets this back for all of them, and WMSG_SET_DLG_CODE on one
// changes the answer of the others.
std::atomic<int> g_dlgCode{IPEDIT_DLG_CODE_CREATED};

// Field styles beyond the edit's named bits.
constexpr DWORD kFieldBase =
    WSTYLE_CHILD | WSTYLE_VISIBLE | EDIT_STYLE_FIELD | EDIT_STYLE_FLAT | EDIT_STYLE_KEEP_CARET;
constexpr DWORD kFieldMark = 0x40;
// End pieces of the flat bar (the edit background painter reads them).
constexpr DWORD kPieceFirst = 0x80;
constexpr DWORD kPieceLast = 0x2000;
// Used for the middle fields of a flat bar, for the separators and for all fields of a framed
// edit.
constexpr DWORD kPieceNone = 0x4000;
constexpr int kIPv4Fields = 4;
constexpr int kMacFields = 6;
constexpr int kIPv4Digits = 3;
constexpr int kMacDigits = 2;
// The size passed when a field is asked for its text; it exceeds the three digits a field may
// hold.
constexpr int kFieldTextSize = 5;
constexpr int kFirstHostMin = 1;
constexpr int kFirstHostMax = 223;
constexpr int kByteMax = 255;
constexpr int kPad = 4;

// Zero for a mode that is neither IPv4 nor MAC. The callers take it as "no fields" and must not
// reach for a child then.
int FieldCount(HWND window) {
    return IsIPv4Edit(window) ? kIPv4Fields : IsMacEdit(window) ? kMacFields : 0;
}

int Digits(HWND window) {
    return IsMacEdit(window) ? kMacDigits : kIPv4Digits;
}

char Separator(HWND window) {
    return IsMacEdit(window) ? ':' : '.';
}

bool FirstFieldIsHost(HWND window) {
    const DWORD range = GetWindowStyle(window) & IPEDIT_STYLE_RANGE_MASK;
    return range == IPEDIT_STYLE_FIRST_HOST_A || range == IPEDIT_STYLE_FIRST_HOST_B;
}

// A MAC field takes hexadecimal digits and the delete characters only.
LRESULT MacFieldProc(HWND field, int message, WPARAM wParam, LPARAM lParam) {
    // CreateFields put the edit's own procedure here when it installed this one; whatever passes
    // the filter goes on to it.
    const auto old = reinterpret_cast<WNDPROC>(GetWindowAdditionalData(field));
    if (message == WMSG_CHAR) {
        const auto c = static_cast<unsigned char>(wParam & 0xFF);
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != 127 && c != '\b') return 0;
    }
    return old ? old(field, message, wParam, lParam) : 0;
}

// The text's parts between separators, each cut to what its field holds.
void SplitInto(HWND window, const IPEditState& s, const char* text) {
    const char sep = Separator(window);
    const int fields = FieldCount(window);
    const char* p = text;
    // Runs over the fields, not the parts, so each field is set: "192.168.1" empties the fourth
    // one, and parts beyond the last field are ignored.
    for (int k = 0; k < fields; ++k) {
        std::string part;
        if (p) {
            const char* end = std::strchr(p, sep);
            part.assign(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
            p = end ? end + 1 : nullptr;
        }
        // The minimum means the part is cut and never padded: "1234" becomes "123" in an IPv4
        // field.
        part.resize(std::min<size_t>(part.size(), static_cast<size_t>(Digits(window))));
        // Fields have the even child indexes and separators the odd ones, so field k is child 2k.
        // The same rule holds wherever children are indexed.
        SendMessage(s.children[2 * k], WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(part.c_str()));
    }
}

std::string FieldText(HWND field) {
    // One byte longer than the size passed and filled with zeros, so the text ends in a zero in
    // any case.
    char buffer[kFieldTextSize + 1] = {};
    SendMessage(field, WMSG_GET_TEXT, kFieldTextSize, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// Always yields a complete address, even from empty fields. In MAC mode "" becomes "00" and "a"
// becomes "0a".
std::string JoinedText(HWND window, const IPEditState& s) {
    std::string out;
    const bool mac = IsMacEdit(window);
    for (int k = 0; k < FieldCount(window); ++k) {
        if (k) out.push_back(Separator(window));
        const std::string t = FieldText(s.children[2 * k]);
        if (mac) {
            out += t.empty() ? "00" : t.size() == 1 ? "0" + t : t;
        } else {
            // Going through a number drops leading zeros and turns an empty field into 0: "007"
            // gives "7".
            out += std::to_string(std::atoi(t.c_str()));
        }
    }
    return out;
}

// The joined text into the caller's buffer: size bytes with the zero when
// the caller gives its size, else the size the address needs.
LRESULT GetText(HWND window, const IPEditState& s, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    // The caller's buffer is left untouched here, without even a closing zero.
    if (!out || !FieldCount(window)) return 0;
    const std::string t = JoinedText(window, s);
    size_t room = static_cast<size_t>(size);
    if (room == 0) room = IsMacEdit(window) ? IPEDIT_MAC_TEXT_SIZE : IPEDIT_IPV4_TEXT_SIZE;
    const size_t n = std::min(t.size(), room - 1);
    std::memcpy(out, t.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// The id carries the child's index, which Command gets back by subtracting the same base. The
// rectangle's edges are turned into a width and a height.
HWND MakeChild(HWND window, int index, const char* caption, DWORD style, const RECT& rc) {
    return CreateWindowEx(EDIT_CLASS_NAME, caption, style, 0, IPEDIT_FIRST_CHILD_ID + index,
                          rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, window, 0);
}

DWORD PieceOf(int k, int fields) {
    return k == 0 ? kPieceFirst : k == fields - 1 ? kPieceLast : kPieceNone;
}

void CreateFields(HWND window, IPEditState& s) {
    const bool mac = IsMacEdit(window);
    const DWORD style = GetWindowStyle(window);
    const bool flat = style & IPEDIT_STYLE_FLAT;
    int wf = 0, ws = 0;
    {
        // The device context is needed for measuring only; the block gives it back before any
        // child window is created.
        ctrl::ClientDC dc(window, 0);
        if (!dc) return;
        SelectControlFont(window, dc);
        SIZE size{};
        GetTextExtent(dc, mac ? "991" : "999", 3, &size);
        // The narrowest cell still fits a full field's digits with 4 pixels to spare.
        wf = size.cx + 4;
        GetTextExtent(dc, mac ? ":" : ".", 1, &size);
        ws = size.cx + 2;
    }
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int h = client.bottom - client.top;
    const int pad = flat ? 0 : kPad;
    const int fields = FieldCount(window);
    // Equal cells across the width, the text centred in each and every
    // separator centred between two; spare pixels go to both ends.
    const int inner = width - 2 * pad;
    // With width 200, pad 4, four fields and ws = 6, inner is 192 and the cell (192 - 18) / 4 =
    // 43. That leaves 2 pixels over, so x0 is 4 + 1 = 5. If the control is too narrow, cells stay
    // at wf, the leftover counts as 0 and the row runs past the right edge.
    const int cell = std::max(wf, (inner - (fields - 1) * ws) / fields);
    const int x0 = pad + std::max(0, inner - fields * cell - (fields - 1) * ws) / 2;
    // A control created disabled passes that on to its children; later changes go through Enable.
    DWORD base = kFieldBase | EDIT_STYLE_CENTER | (style & WSTYLE_DISABLED);
    DWORD number = base | kFieldMark | (mac ? EDIT_STYLE_LOWERCASE : EDIT_STYLE_DIGITS);
    if (style & IPEDIT_STYLE_READ_ONLY) number |= EDIT_STYLE_READ_ONLY;
    // Separators are edits too, but read-only whatever the control's own style says, so their
    // character cannot be typed over.
    const DWORD separator = base | EDIT_STYLE_READ_ONLY | EDIT_STYLE_DIGITS | kPieceNone;
    const char sepText[2] = {Separator(window), '\0'};
    for (int k = 0; k < fields; ++k) {
        const int x = x0 + k * (cell + ws);
        const bool first = k == 0, last = k == fields - 1;
        // A flat bar's ends reach the control's edges; framed fields lie on
        // the frame's background and draw no end pieces (seams) of their own.
        s.fieldRects[k] = RECT{first && flat ? 0 : x, 0, last && flat ? width : x + cell, h};
        const HWND field = MakeChild(
            window, 2 * k, "", number | (flat ? PieceOf(k, fields) : kPieceNone), s.fieldRects[k]);
        s.children[2 * k] = field;
        // Typing is held to the same length that SplitInto cuts to.
        SendMessage(field, EDIT_LIMIT_TEXT, static_cast<WPARAM>(Digits(window)), 0);
        if (mac) {
            // The replaced procedure is kept in the field's additional data, where MacFieldProc
            // looks it up for each message.
            const WNDPROC old = SetWindowCallbackProc(field, MacFieldProc);
            SetWindowAdditionalData(field, reinterpret_cast<uintptr_t>(old));
        } else {
            // Only the first field of an IPv4 address can have the host range 1 to 223; the others
            // take 0 to 255.
            const bool host = k == 0 && FirstFieldIsHost(window);
            SendMessage(field, EDIT_SET_VALUE_RANGE, host ? kFirstHostMin : 0,
                        host ? kFirstHostMax : kByteMax);
        }
        // No separator follows the last field, so four fields make seven children.
        if (last) break;
        const int sx = x + cell;
        s.separatorRects[k] = RECT{sx, 0, sx + ws, h};
        s.children[2 * k + 1] =
            MakeChild(window, 2 * k + 1, sepText, separator, s.separatorRects[k]);
    }
    // The caption is the first text. It can be split only now, as SplitInto sends a part to every
    // field.
    SplitInto(window, s, GetWindowCaption(window));
}

LRESULT Create(HWND window) {
    IPEditState* s = CreateControlState<IPEditState>(window);
    // Without its state the control cannot work, so creation is reported as failed.
    if (!s) return -1;
    g_dlgCode = IPEDIT_DLG_CODE_CREATED;
    // An unknown mode still gets its state, but no children; the message handler checks for that
    // case.
    if (FieldCount(window)) CreateFields(window, *s);
    return 0;
}

LRESULT Enable(HWND window, const IPEditState& s, WPARAM enable) {
    // Counts by one, so the separators change their look together with the fields.
    for (int i = 0; i < IPEditChildCount(window); ++i)
        SendMessage(s.children[i], WMSG_ENABLE, enable, 0);
    if (enable)
        ExcludeWindowStyle(window, WSTYLE_DISABLED);
    else
        IncludeWindowStyle(window, WSTYLE_DISABLED);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// Clicks always reach the parent; double clicks and typing with the notify
// style; the separators and other codes stay inside.
LRESULT Command(HWND window, WPARAM wParam) {
    const int id = static_cast<int> LOWORD(wParam) - IPEDIT_FIRST_CHILD_ID;
    // Child index 2 is the second field and passes; index 1 is a separator and is dropped by the
    // odd bit.
    if (id < 0 || id >= IPEditChildCount(window) || (id & 1)) return 0;
    const int code = static_cast<int>(HIWORD(wParam));
    const bool notify = GetWindowStyle(window) & IPEDIT_STYLE_NOTIFY;
    int out = 0;
    if (code == EDIT_NOTE_CLICKED)
        out = IPEDIT_NOTE_CLICKED;
    else if (code == EDIT_NOTE_DBLCLK && notify)
        out = IPEDIT_NOTE_DBLCLK;
    else if (code == EDIT_NOTE_TYPED && notify)
        out = IPEDIT_NOTE_TYPED;
    // Zero stands for "nothing to report". The parent sees the id of the whole control, not that
    // of the field.
    if (out) NotifyParent(window, GetDlgCtrlID(window), out);
    return 0;
}

// The pointer moves the focus of the control as a whole; which field gets it is left to the focus
// handlers.
LRESULT Hover(HWND window, WPARAM entered) {
    if (!IsWindowEnabled(window)) return 0;
    if (entered) {
        SetFocusChild(window);
        SendMessage(window, WMSG_SET_FOCUS, 0, 0);
    } else {
        SendMessage(window, WMSG_KILL_FOCUS, 0, 0);
    }
    return 0;
}

} // namespace

unsigned IPEditMode(HWND window) {
    return GetWindowStyle(window) & IPEDIT_STYLE_MODE_MASK;
}
bool IsIPv4Edit(HWND window) {
    return IPEditMode(window) == IPEDIT_MODE_IPV4;
}
bool IsMacEdit(HWND window) {
    return IPEditMode(window) == IPEDIT_MODE_MAC;
}
// One separator fewer than fields: 7 children for IPv4, 11 for MAC, 0 without fields.
int IPEditChildCount(HWND window) {
    const int fields = FieldCount(window);
    return fields ? 2 * fields - 1 : 0;
}
// Gives -1 when there are no fields, so check the mode before using it as an index.
int IPEditLastChild(HWND window) {
    return IPEditChildCount(window) - 1;
}

// The result is an even child index, thus a field. If a MAC edit left 10, an IPv4 edit reads 6,
// its last child; a stored 3 is lowered to 2. Without fields it is 0.
int IPEditCurrent(HWND window) {
    // Another control may have left a field this one lacks.
    return std::clamp(g_currentChild.load(), 0, std::max(IPEditLastChild(window), 0)) & ~1;
}
// Stored unchecked, because only the reading side knows which window, and so which range, applies.
void SetIPEditCurrent(int child) {
    g_currentChild = child;
}
HWND IPEditCurrentField(HWND window, const IPEditState& s) {
    return s.children[static_cast<size_t>(IPEditCurrent(window))];
}

int IPEditDlgCode() {
    return g_dlgCode;
}
void SetIPEditDlgCode(int code) {
    g_dlgCode = code;
}

// Steps by two to reach the fields only. Every field is told, not just the current one, so none
// keeps a caret.
void BlurAllFields(HWND window, const IPEditState& s) {
    for (int i = 0; i < IPEditChildCount(window); i += 2) {
        HideCaret(s.children[i]);
        SendMessage(s.children[i], WMSG_KILL_FOCUS, 0, 0);
    }
}

void TargetSoftKeyboard(HWND field) {
    const HWND keyboard = GetSoftKeyboardWindow();
    if (IsWindow(keyboard)) SendMessage(keyboard, WMSG_IME_ACTIVE_WINDOW, field, 0);
}

namespace {

// A case that breaks goes on to PassOn at the end, one that returns stops here. Most cases test
// for fields first, since without them the child handles were never filled in.
LRESULT OnMessage(HWND window, IPEditState* s, int message, WPARAM wParam, LPARAM lParam) {
    const bool fields = FieldCount(window) != 0;
    switch (message) {
        case WMSG_CREATE:
            return Create(window);
        case WMSG_DESTROY:
            // The children go first, while the state holding their handles still exists.
            DestroyAllControls(window);
            DestroyControlState<IPEditState>(window);
            return 0;
        case WMSG_ERASE_BACKGROUND:
            return IPEditErase(window, reinterpret_cast<HDC>(wParam),
                               reinterpret_cast<const RECT*>(lParam));
        case WMSG_PAINT:
            return IPEditPaint(window, *s);
        case WMSG_MOUSE_MOVE:
            return 0;
        case WMSG_LBUTTON_DOWN:
            if (!fields) break;
            return IPEditClick(window, *s, wParam, lParam);
        case WMSG_LBUTTON_UP:
            // The current field gets the release as well, and the control then passes it on for
            // itself.
            if (fields) SendMessage(IPEditCurrentField(window, *s), message, wParam, lParam);
            break;
        case WMSG_KEY_DOWN:
            if (!fields) break;
            return IPEditKeyDown(window, *s, wParam, lParam);
        case WMSG_CHAR:
            // Typed characters go to the current field and end there; the control has no text of
            // its own to put them in.
            if (fields) SendMessage(IPEditCurrentField(window, *s), message, wParam, lParam);
            return 0;
        case WMSG_SET_FOCUS:
            if (!fields) break;
            return IPEditSetFocus(window, *s);
        case WMSG_KILL_FOCUS:
            if (!fields) break;
            return IPEditKillFocus(window, *s);
        case WMSG_MOUSE_HOVER:
            return Hover(window, wParam);
        case WMSG_STEP_FIELD:
            if (!fields) return 0;
            return IPEditStep(window, *s, lParam == 1);
        case WMSG_COMMAND:
            return Command(window, wParam);
        case WMSG_GET_DLG_CODE:
            return g_dlgCode;
        case WMSG_SET_DLG_CODE:
            g_dlgCode = static_cast<int>(wParam);
            // The new code is stored and the message is still passed on.
            break;
        case WMSG_GET_TEXT_LENGTH:
            if (!fields) return 0;
            return SendMessage(IPEditCurrentField(window, *s), message, 0, 0);
        case WMSG_GET_TEXT:
            return GetText(window, *s, wParam, lParam);
        case WMSG_SET_TEXT:
            // A null text is refused and the fields keep what they have; an empty string clears
            // them all.
            if (!lParam) return -1;
            if (fields) SplitInto(window, *s, reinterpret_cast<const char*>(lParam));
            return 0;
        case WMSG_ENABLE:
            return Enable(window, *s, wParam);
        case WMSG_QUERY_INPUT_KIND:
            return (GetWindowStyle(window) & IPEDIT_STYLE_READ_ONLY) ? EDIT_INPUT_READ_ONLY
                                                                     : EDIT_INPUT_TEXT;
        case WMSG_FOCUS_CHANGED:
            // A framed edit repaints itself when a field reports a focus change; a flat one does
            // not.
            if (!(GetWindowStyle(window) & IPEDIT_STYLE_FLAT))
                InvalidateRect(window, nullptr, TRUE);
            break;
        // These act on the current field alone, so positions count from that field's start and not
        // from the start of the address.
        case EDIT_SELECT_TO:
        case EDIT_GET_CARET_POS:
        case EDIT_SET_CARET_POS:
        case EDIT_GET_LIMIT:
            if (!fields) return -1;
            return SendMessage(IPEditCurrentField(window, *s), message, wParam, lParam);
        case IPEDIT_GET_LAST_FIELD:
            return fields ? static_cast<LRESULT>(s->children[IPEditLastChild(window)]) : -1;
        case IPEDIT_GET_FIELD_TEXT:
            // wParam is a child index: field k is asked for as 2k, and an odd index gives the
            // separator's text. Outside the range the buffer is left as it was.
            if (lParam && static_cast<intptr_t>(wParam) >= 0 &&
                static_cast<int>(wParam) < IPEditChildCount(window))
                SendMessage(s->children[wParam], WMSG_GET_TEXT, kFieldTextSize, lParam);
            break;
        case IPEDIT_SHOW_CARET:
            if (fields) ShowCaret(IPEditCurrentField(window, *s));
            return 0;
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT IPEditCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<IPEditState, OnMessage>(window, message, wParam, lParam);
}

namespace {

// A read-only address still opens the soft keyboard, on its numbers.
int IPEditSoftKeyboardOnClick(DWORD style, DWORD) {
    // Decided from the style alone; the second argument has no influence.
    return (style & IPEDIT_STYLE_READ_ONLY) ? SOFTKBD_CLICK_NUMBERS : SOFTKBD_CLICK_TEXT;
}

} // namespace

const ControlClassDescriptor kIPEditClass = {
    .name = IPEDIT_CLASS_NAME,
    .cursor = IDC_IBEAM,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = IPEditCtrlProc,
    .behaviour = {CLASS_TAKES_TEXT, IPEditSoftKeyboardOnClick, nullptr, IPEditErasesOpaque},
};
