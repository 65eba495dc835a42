// Time fields (mode 6): the field shows the drop-down spinner's joined time,
// a press drops the spinner, Enter lets the user type the time and step the
// field under the caret with Up and Down. Whatever was typed is given to the
// spinner, which keeps each field within its range, and the field is then
// rewritten from the spinner.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/format_check.h"
#include "gui/controls/combobox/combobox_internal.h"
#include "gui/controls/combobox/combobox_time_text.h"
#include "gui/controls/common/scan_value.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/spintime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// Moves one time between the edit control's text and the spinner child's SpinTimeData. Commit
// takes text into the spinner, replacing parts that are out of range, and Update sends
// SPINTIME_UPDATE so that the field is rewritten from the spinner. The order of calls therefore
// decides which side wins: Commit then Update keeps the typed time, Close then Update keeps the
// spinner's. ComboTimeCreate has to run first; where it left no spinner, a press, a loss of focus
// or a field message changes nothing. Keys go through ComboTypedFieldKey, which calls back into
// the helpers here.
constexpr int kTimeHeight = 40;
constexpr int kTimeHeightAux = 30;
constexpr int kSpinnerMinWidth = 300;
constexpr int kSpinnerMinWidthAux = 200;
constexpr int kSpinnerMaxWidth = 360;
// Typed characters by separator kind (HH:MM, HH:MM:SS, HH:MM-HH:MM).
constexpr int kTypedLimits[] = {5, 7, 11, 15};
// A field's value is printed into at most this many characters.
constexpr size_t kFieldChars = 9;
constexpr char kFallbackFormat[] = "%02d";

using TimeText = std::array<char, kComboTimeBytes>;

SpinTimeData* Data(const ComboState* s) {
    return s->spinner ? GetSpinTimeData(s->spinner) : nullptr;
}

// Asks for one character less than the buffer holds and ends the last byte itself, so the result
// is terminated whatever the edit control wrote.
TimeText FieldText(const ComboState* s) {
    TimeText text{};
    SendMessage(s->edit, WMSG_GET_TEXT, text.size() - 1, reinterpret_cast<LPARAM>(text.data()));
    text.back() = '\0';
    return text;
}

// The field's text given to the spinner.
void Commit(const ComboState* s, const char* text) {
    if (SpinTimeData* d = Data(s)) CommitComboTime(text, d);
}

void Update(const ComboState* s) {
    if (s->spinner) SendMessage(s->spinner, SPINTIME_UPDATE, 0, 0);
}

// Touches neither the field's text nor the spinner's values, so the caller decides afterwards
// which of the two is kept.
void Close(ComboState* s) {
    s->state &= static_cast<uint16_t>(~kComboDropped);
    if (s->spinner) ShowWindow(s->spinner, SW_HIDE);
}

// Needs a spinner, which ComboTimePress has checked. The field's text is committed before the
// spinner is shown, so that it opens on the time in the field.
void Open(ComboState* s) {
    Commit(s, FieldText(s).data());
    s->state |= kComboDropped;
    const RECT& r = s->timeDrop;
    MoveWindow(s->spinner, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    ShowWindow(s->spinner, SW_SHOW);
}

// Without a spinner, or with a kind outside 1 to 3, the limit is 5. The largest, 15 for kind 3, is
// just what FieldText can hold beside the terminator.
int TypedLimit(const SpinTimeData* d) {
    const int kind = d ? d->separator_kind : 0;
    return kind >= 1 && kind <= 3 ? kTypedLimits[kind] : kTypedLimits[0];
}

void StartTyping(HWND window, ComboState* s, LPARAM lParam) {
    ComboBeginTyping(window, s, lParam, TypedLimit(Data(s)), false);
}

void EndTyping(HWND, ComboState* s) {
    // Typing ends before the text is read, so the committed text can no longer change under the
    // spinner. With kind 2 and an hour range that reaches 24, "24:30:15" is committed as 24, 00,
    // 00.
    ComboFinishTyping(s);
    Commit(s, FieldText(s).data());
    Update(s);
    HideCaret(s->edit);
    SetFocusChild(s->edit);
}

// Esc on an open spinner forgets what was stepped in it.
bool EscapeSpinner(HWND, ComboState* s) {
    // False tells ComboTypedFieldKey that Esc was not used here, and the key is then passed on.
    if (!(s->state & kComboDropped)) return false;
    SetComboDlgCode(COMBO_DLG_CODE_IDLE);
    Close(s);
    HideCaret(s->edit);
    SetFocusChild(s->edit);
    Commit(s, FieldText(s).data());
    return true;
}

void Step(HWND window, ComboState* s, bool up) {
    const SpinTimeData* d = Data(s);
    if (!d) return;
    TimeText text = FieldText(s);
    // Read before Update rewrites the field, and put back afterwards, so that repeated presses
    // step the same part.
    const int caret = static_cast<int>(SendMessage(s->edit, EDIT_GET_CARET_POS, 0, 0));
    // There is no carry: with kind 2 and minutes from 0 to 59, "23:59:59" with the caret at 4
    // steps up to "23:00:59". When the text can't be split it stays as it was and is committed
    // unchanged.
    StepComboTimeField(text.data(), text.size(), caret, up, *d);
    Commit(s, text.data());
    Update(s);
    SendMessage(s->edit, EDIT_SET_CARET_POS, 0, static_cast<LPARAM>(caret));
    ComboNotify(window, COMBO_NOTE_CHANGED);
}

// The format reaches snprintf with one int, so it must end within its array and pass the check for
// "d". The end is looked for first because the second test reads the format as a string.
const char* FormatOf(const SpinTimeField& f) {
    return std::memchr(f.format, '\0', sizeof f.format) && FormatTakes(f.format, "d")
               ? f.format
               : kFallbackFormat;
}

int ValueOf(const SpinTimeField& f) {
    // One byte longer than the field's text, so a text that fills its array is still terminated
    // before it is scanned.
    char text[sizeof f.text + 1] = {};
    std::memcpy(text, f.text, sizeof f.text);
    int v = 0;
    return ctrl::ScanPrintedValue(text, FormatOf(f), &v) ? v : 0;
}

// The field's value printed with its format, the field repainted and the
// combo box's field rewritten.
void SetValue(const ComboState* s, SpinTimeField* f, int value) {
    char printed[kFieldChars + 1];
    // Cuts the result to nine characters; with the fallback format, 7 becomes "07".
    std::snprintf(printed, sizeof printed, FormatOf(*f), value);
    std::memcpy(f->text, printed, sizeof printed);
    InvalidateRect(s->spinner, &f->box, TRUE);
    Update(s);
}

// Field numbers start at 1. Both the array size and the count in use bound them, and a huge number
// turns negative in the cast and is refused too.
SpinTimeField* Field(SpinTimeData* d, WPARAM n) {
    const auto i = static_cast<intptr_t>(n);
    if (i < 1 || i > SPINTIME_MAX_FIELDS || i > d->field_count) return nullptr;
    return &d->fields[i - 1];
}

LRESULT SetFieldCount(const ComboState* s, SpinTimeData* d, WPARAM count) {
    if (count < 1 || count > SPINTIME_MAX_FIELDS) return 0;
    d->field_count = static_cast<int32_t>(count);
    RECT rc{};
    GetClientRect(s->spinner, &rc);
    // The size is the same as before; the message is sent after the new count is stored, so the
    // spinner handles it with that count.
    SendMessage(s->spinner, WMSG_SIZE_CHANGED, 0, reinterpret_cast<LPARAM>(&rc));
    InvalidateRect(s->spinner, nullptr, TRUE);
    return 1;
}

void SetSeparators(SpinTimeData* d, WPARAM kind) {
    static constexpr const char* kSeparators[] = {":", "::", ":-:"};
    if (kind < 1 || kind > 3) return;
    // Clears the longer old set first: going from kind 3 to kind 1 must leave ":" followed by
    // zeros, since a zero byte counts as no separator when a text is split.
    std::memset(d->separators, 0, sizeof d->separators);
    std::memcpy(d->separators, kSeparators[kind - 1], std::strlen(kSeparators[kind - 1]));
    d->separator_kind = static_cast<int32_t>(kind);
}

} // namespace

void ComboTimeCreate(HWND window, ComboState* s) {
    const DWORD style =
        WSTYLE_CHILD |
        ((GetWindowStyle(window) & COMBO_STYLE_ARROWS_SIDES) ? SPINTIME_STYLE_SIDES : 0u);
    // The 10 by 10 size is provisional, as Open moves the spinner to timeDrop before showing it.
    s->spinner = CreateWindowEx(SPINTIME_CLASS_NAME, "", style, WEXSTYLE_LAYERED, COMBO_SPINNER_ID,
                                0, 0, 10, 10, window, 0);
    // Failure is stored as 0, so a plain test of s->spinner is enough elsewhere.
    if (s->spinner == HWND_INVALID) s->spinner = 0;
}

// Below the field, as wide as the field within the output's bounds, and
// right-aligned with it where it would pass the screen's right edge. Where it
// would pass the bottom it opens above, so that it can always be seen.
RECT ComboTimeDrop(HWND window, int w, int h) {
    const bool aux = ComboOnAuxOutput();
    const int height = aux ? kTimeHeightAux : kTimeHeight;
    // On the main output a field 250 wide gets a spinner of 300, and one 500 wide gets 360.
    const int width = std::clamp(w, aux ? kSpinnerMinWidthAux : kSpinnerMinWidth, kSpinnerMaxWidth);
    RECT r{0, h + 2, width, h + 2 + height};
    int right = r.right, bottom = r.bottom;
    ClientToScreen(window, &right, &bottom);
    // With h = 30 and height 40 the spinner spans 32 to 72 below the field, or -42 to -2 above it,
    // keeping the gap of 2.
    if (bottom > g_rcScr.bottom) r.top = -height - 2, r.bottom = -2;
    if (right > g_rcScr.right) r.left = w - width, r.right = w;
    return r;
}

void ComboTimePress(ComboState* s) {
    if (!s->spinner) return;
    if (s->state & kComboDropped) {
        Close(s);
        Update(s);
    } else {
        Open(s);
    }
}

void ComboTimeKillFocus(ComboState* s) {
    if (!s->spinner) return;
    // An open spinner may hold a newer time than the field, so the field's text is not committed
    // here; that would overwrite what was stepped.
    if (s->state & kComboDropped) {
        Close(s);
    } else {
        ExcludeWindowStyle(s->edit, EDIT_STYLE_DIGITS);
        Commit(s, FieldText(s).data());
    }
    Update(s);
}

LRESULT ComboTimeKey(HWND window, ComboState* s, int key, LPARAM lParam) {
    static constexpr ComboTypedField kTimeField = {EscapeSpinner, StartTyping, EndTyping, Step};
    return ComboTypedFieldKey(window, s, key, lParam, kTimeField);
}

// Returns whether the message belongs to the time fields; the answer goes into result, which is 0
// when there is no spinner.
bool ComboTimeFieldMsg(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam,
                       LRESULT* result) {
    const bool range = message >= COMBO_SET_FIELD1_RANGE && message <= COMBO_SET_FIELD4_RANGE;
    if (!range && message != COMBO_SET_FIELD_COUNT && message != COMBO_GET_FIELD &&
        message != COMBO_SET_FIELD && message != COMBO_SET_TIME_SEPARATORS)
        return false;
    *result = 0;
    SpinTimeData* d = Data(s);
    if (!d) return true;
    switch (message) {
        case COMBO_SET_FIELD_COUNT:
            *result = SetFieldCount(s, d, wParam);
            return true;
        case COMBO_GET_FIELD: {
            const SpinTimeField* f = Field(d, wParam);
            const int v = f ? ValueOf(*f) : 0;
            *result = v >= 0 && v <= COMBO_FIELD_MAX_VALUE ? v : 0;
            return true;
        }
        case COMBO_SET_FIELD: {
            SpinTimeField* f = Field(d, wParam);
            const auto value = static_cast<intptr_t>(lParam);
            // A value above the limit is refused with 0, while any other value outside the field's
            // range becomes its maximum: with 0 to 23, both 30 and -1 store 23.
            if (!f || value > COMBO_FIELD_MAX_VALUE) return true;
            const bool inside = value >= f->min_value && value <= f->max_value;
            SetValue(s, f, inside ? static_cast<int>(value) : f->max_value);
            *result = 1;
            return true;
        }
        case COMBO_SET_TIME_SEPARATORS:
            SetSeparators(d, wParam);
            // Breaks instead of returning, so the message is also passed on and that answer
            // becomes the result, as for the range messages.
            break;
        default: {
            SpinTimeField* f = Field(d, static_cast<WPARAM>(message - COMBO_SET_FIELD1_RANGE + 1));
            const auto lo = static_cast<intptr_t>(wParam);
            const auto hi = static_cast<intptr_t>(lParam);
            // Checked before narrowing to 32 bits. The order of the two ends matters as well,
            // because std::clamp below needs lo <= hi.
            if (hi < lo || !f || lo < INT32_MIN || hi > INT32_MAX) return true;
            f->min_value = static_cast<int32_t>(lo);
            f->max_value = static_cast<int32_t>(hi);
            // Moves the present value to the nearest end, so 45 becomes 30 in a range of 0 to 30.
            SetValue(s, f, std::clamp(ValueOf(*f), f->min_value, f->max_value));
            break;
        }
    }
    *result = ComboPassOn(window, message, wParam, lParam);
    return true;
}
