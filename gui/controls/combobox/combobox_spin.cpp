// The spin forms: a number stepped within a range and shown through a
// format, or a hidden list stepped item by item; the arrows, the keys and
// the digit filter of the number's field.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "base/format_check.h"
#include "gui/controls/common/scan_value.h"
#include "gui/controls/combobox/combobox_internal.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// A missing picture counts as size 0, so the layout below still works and gives empty arrow
// rectangles.
int PictureWidth(const Bitmap* b) {
    return b ? static_cast<int>(b->width) : 0;
}

int PictureHeight(const Bitmap* b) {
    return b ? static_cast<int>(b->height) : 0;
}

// The field's text is the only store of the number, so it is parsed back through the display
// format each time. Text the format can't read gives 0, which callers can't tell from a real 0.
int ReadValue(const ComboState* s) {
    std::array<char, kComboNumberBytes + 1> text{};
    SendMessage(s->edit, WMSG_GET_TEXT, kComboNumberBytes, reinterpret_cast<LPARAM>(text.data()));
    text.back() = '\0';
    int value = 0;
    if (!ctrl::ScanPrintedValue(text.data(), s->format.data(), &value)) return 0;
    return value;
}

// Without a format the field is set to empty text. The select style is on only while the text is
// set, so later changes to the text don't inherit it.
void ShowValue(ComboState* s, int value, bool selected) {
    std::array<char, kComboNumberBytes> text{};
    if (s->format[0] != '\0') std::snprintf(text.data(), text.size(), s->format.data(), value);
    if (selected) IncludeWindowStyle(s->edit, EDIT_STYLE_SELECT_SET);
    SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text.data()));
    if (selected) ExcludeWindowStyle(s->edit, EDIT_STYLE_SELECT_SET);
}

// Steps from whatever the field shows now, including a number typed outside the range. The sum is
// made in long long, so a step near the limits of int can't overflow before it is brought back
// into range.
LRESULT NumberStep(HWND window, ComboState* s, bool down, bool page) {
    const int old = ReadValue(s);
    const long long by = page ? s->pageStep : s->step;
    long long v = down ? old - by : old + by;
    // Wrapping goes to the opposite end and drops the overshoot: in 0 to 59, 55 plus a page of 10
    // makes 65 and shows 0, not 5. Without wrapping the same step stops at 59.
    if (GetWindowStyle(window) & COMBO_STYLE_WRAP) {
        if (v > s->spinMax) v = s->spinMin;
        if (v < s->spinMin) v = s->spinMax;
    } else {
        v = std::clamp<long long>(v, s->spinMin, s->spinMax);
    }
    // A step that changes nothing, such as Up at the maximum without wrapping, neither rewrites
    // the field nor notifies.
    if (v == old) return 0;
    ShowValue(s, static_cast<int>(v), true);
    ComboNotify(window, COMBO_NOTE_EDIT_CHANGED);
    return 0;
}

LRESULT ListStep(HWND window, ComboState* s, bool down, bool page) {
    if (!s->list) return 0;
    SendMessage(s->list, WMSG_KEY_DOWN, down ? SCANCODE_CURSORBLOCKDOWN : SCANCODE_CURSORBLOCKUP,
                0);
    if (!page) ComboNotify(window, COMBO_NOTE_EDIT_CHANGED);
    return 0;
}

// A refused format leaves the old one in place. The length test keeps room for the terminator, 31
// characters at most, and strcpy relies on it.
LRESULT SetFormat(ComboState* s, const char* format) {
    if (!format || !ComboFormatUsable(format) || std::strlen(format) >= s->format.size())
        return COMBO_ERR;
    std::strcpy(s->format.data(), format);
    return 0;
}

LRESULT SetRange(ComboState* s, WPARAM a, LPARAM b) {
    const int lo = static_cast<int>(a), hi = static_cast<int>(b);
    // NumberStep and std::clamp need the minimum not above the maximum, so a reversed range is
    // refused before anything is stored.
    if (hi < lo) return COMBO_ERR;
    s->spinMin = lo;
    s->spinMax = hi;
    // The field is rewritten only if its value falls outside the new range: 75 becomes 59 when the
    // range turns to 0 to 59. No notification is sent.
    const int v = ReadValue(s);
    if (v < lo || v > hi) ShowValue(s, std::clamp(v, lo, hi), false);
    return 0;
}

// Unlike a step, a value out of range is refused, not clamped, and the field stays as it was.
LRESULT SetValue(ComboState* s, WPARAM value) {
    const int v = static_cast<int>(value);
    if (v < s->spinMin || v > s->spinMax) return COMBO_ERR;
    ShowValue(s, v, false);
    return 0;
}

// The message parameter carries the address of an int; 0 means the caller doesn't want that value.
void Put(WPARAM where, int value) {
    if (where) *reinterpret_cast<int*>(where) = value;
}

} // namespace

bool ComboFormatUsable(const char* format) {
    // printf and scanf both read it with one int: exactly one integer
    // conversion, and not %c (which scanf would store as one byte).
    if (!FormatTakes(format, "d")) return false;
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 1, '%')) {
        // Skips both signs of a literal %%, so the second one isn't taken for the start of a
        // conversion.
        if (p[1] == '%') {
            ++p;
            continue;
        }
        // Steps over flags, width and precision to reach the conversion letter, so %-5c is refused
        // just like %c.
        const char* c = p + 1 + std::strspn(p + 1, "-+ #0123456789.");
        if (*c == 'c') return false;
    }
    return true;
}

void LayoutSpinArrows(HWND window, ComboState* s, const RECT& c, RECT* edit) {
    const DWORD style = GetWindowStyle(window);
    const Bitmap* b = ComboPicture(window);
    const int pw = PictureWidth(b), ph = PictureHeight(b);
    // One arrow above and one below the field, each half the picture high, with 2 pixels between
    // arrow and field. For a picture 24 high in a client area 50 high, the arrows take 0 to 12 and
    // 38 to 50, the field 14 to 36.
    if (style & COMBO_STYLE_ARROWS_VERTICAL) {
        const int x = (c.right - pw) / 2;
        s->first = RECT{x, c.top, x + pw, c.top + ph / 2};
        s->second = RECT{x, c.bottom - ph / 2, x + pw, c.bottom};
        *edit = RECT{c.left, c.top + ph / 2 + 2, c.right, c.bottom - ph / 2 - 2};
    } else if (style & COMBO_STYLE_ARROWS_SIDES) {
        *edit = RECT{c.left + pw / 2 + 4, c.top, c.right - pw / 2 - 4, c.bottom};
        // Here the second arrow is the left one and the first the right one.
        s->second = RECT{c.left + 2, c.top, c.left + 2 + pw / 2, c.bottom};
        s->first = RECT{c.right - pw / 2 - 2, c.top, c.right - 2, c.bottom};
    } else {
        // Both arrows sit at the right and meet at mid-height, each a quarter of the picture high:
        // with height 40 and a picture 64 high, they cover 4 to 20 and 20 to 36.
        const int m = (c.bottom - c.top) / 2;
        *edit = RECT{c.left, c.top, c.right - pw, c.bottom};
        s->first = RECT{c.right - pw, m - ph / 4, c.right, m};
        s->second = RECT{c.right - pw, m, c.right, m + ph / 4};
    }
}

LRESULT ComboSpinStep(HWND window, ComboState* s, bool down, bool page) {
    return ComboMode(window) == COMBO_MODE_SPIN ? NumberStep(window, s, down, page)
                                                : ListStep(window, s, down, page);
}

LRESULT ComboSpinKey(HWND window, ComboState* s, int key) {
    const bool number = ComboMode(window) == COMBO_MODE_SPIN;
    const int code = ComboDlgCode();
    switch (key) {
        case SCANCODE_ESCAPE:
            if (code & DLG_CODE_WANT_ARROWS) SetComboDlgCode(COMBO_DLG_CODE_IDLE);
            return 0;
        case SCANCODE_ENTER:
        case SCANCODE_NVR_OK:
            // Enter toggles: if the shared dialog code already asks for the arrow keys it goes
            // back to idle, otherwise the field takes its keys. Esc only ever goes back.
            SetComboDlgCode((code & DLG_CODE_WANT_ARROWS) ? COMBO_DLG_CODE_IDLE
                                                          : COMBO_DLG_CODE_FIELD_KEYS);
            return 0;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKDOWN: {
            const bool isDown = key == SCANCODE_CURSORBLOCKDOWN;
            // The list form moves to the next item on Up, as its arrows do.
            SendMessage(window, COMBO_SPIN_STEP, (number ? isDown : !isDown) ? 1 : 0, 0);
            // Sent after the step is done, and even if the value stayed the same at the end of its
            // range.
            if (number) ComboNotify(window, COMBO_NOTE_SPIN_KEY, true);
            return 0;
        }
        case SCANCODE_PAGEUP:
        case SCANCODE_PAGEDOWN:
            SendMessage(window, COMBO_SPIN_PAGE_STEP, key == SCANCODE_PAGEDOWN ? 1 : 0, 0);
            return 0;
        default:
            break;
    }
    return ComboPassOn(window, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
}

LRESULT ComboSpinMsgProc(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_GET_TEXT_LENGTH:
        case WMSG_GET_TEXT:
        case WMSG_SET_TEXT:
            // The control's text is the field's text, so callers read and write it through the
            // control.
            return SendMessage(s->edit, message, wParam, lParam);
        case COMBO_SET_NUMBER_FORMAT:
            return SetFormat(s, reinterpret_cast<const char*>(lParam));
        case COMBO_SPIN_SET_RANGE:
            return SetRange(s, wParam, lParam);
        case COMBO_SPIN_GET_RANGE:
            Put(wParam, s->spinMin);
            Put(static_cast<WPARAM>(lParam), s->spinMax);
            return 0;
        case COMBO_SPIN_SET_VALUE:
            return SetValue(s, wParam);
        case COMBO_SPIN_GET_VALUE:
            return ReadValue(s);
        case COMBO_SPIN_SET_STEPS:
            // A 0 leaves that step unchanged, so either one can be set alone.
            if (wParam) s->step = static_cast<int>(wParam);
            if (lParam) s->pageStep = static_cast<int>(lParam);
            return 0;
        case COMBO_SPIN_GET_STEPS:
            Put(wParam, s->step);
            Put(static_cast<WPARAM>(lParam), s->pageStep);
            return 0;
        case COMBO_SPIN_CLEAR:
            SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(""));
            return 0;
        default:
            break;
    }
    return ComboPassOn(window, message, wParam, lParam);
}

// Call this once per edit: the edit's additional data holds the previous procedure, and a second
// call would store the filter itself there and make it call itself without end.
void InstallDigitFilter(HWND edit) {
    const WNDPROC old = SetWindowCallbackProc(edit, ComboDigitFilterProc);
    SetWindowAdditionalData(edit, reinterpret_cast<uintptr_t>(old));
}

extern "C" LRESULT ComboDigitFilterProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    // Only typed characters are filtered; text set by message passes, so ShowValue can still write
    // a sign or other text from the format.
    if (message == WMSG_CHAR) {
        const int c = static_cast<int>(wParam & 0xFF);
        if ((c < '0' || c > '9') && c != 127) return 0;
    }
    const auto saved = reinterpret_cast<WNDPROC>(GetWindowAdditionalData(window));
    return saved ? saved(window, message, wParam, lParam)
                 : SLEditCtrlProc(window, message, wParam, lParam);
}
