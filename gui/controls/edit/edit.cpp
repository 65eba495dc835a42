// The single-line edit's procedure: creation, the text and the edit
// messages, the host question and the shared dialog code.
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "gui/controls/controls.h"
#include "gui/controls/edit/edit_internal.h"
#include "ov/gui.h"
#include "ov/caret.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"

namespace {

// Written by the edit's thread and by the soft keyboard's.
std::atomic<int> g_dialogCode{EDIT_DLG_CODE_IDLE};
// ShowRangeBox sets this to 1 just before its message box opens. Nothing in the edit's own
// procedure clears it; it keeps its value until the next SetEditRangeErrorFlag.
std::atomic<int> g_rangeError{0};

// Style bits of the parent combo box, not of the edit; GetEditHostKind tests them to tell the
// combo kinds apart.
constexpr DWORD kComboSpinStyle = 0x4;
constexpr DWORD kComboStyle40 = 0x40;
// Pixels to the right of editRect that RepaintStrength marks for repainting, on the main and on
// the auxiliary display.
constexpr int kStrengthStrip = 128;
constexpr int kStrengthStripAux = 108;

// Copies at most max bytes (63 when max is out of 0..63) and a zero into a
// caller's buffer; answers the stored length.
LRESULT CopyOut(const std::string& from, WPARAM max, LPARAM to) {
    auto n = static_cast<intptr_t>(max);
    if (n < 0 || n > kEditHintMax) n = kEditHintMax;
    const size_t count = std::min(from.size(), static_cast<size_t>(n));
    std::memcpy(reinterpret_cast<char*>(to), from.data(), count);
    reinterpret_cast<char*>(to)[count] = '\0';
    return static_cast<LRESULT>(from.size());
}

// Both readings of max end at kEditHintMax when it is too large, and a -1 passed as WPARAM does
// too. strnlen stops at an earlier zero, so text needs no terminator within the first n bytes:
// "password" with max 5 gives "passw".
std::string Cut(const char* text, WPARAM max, bool unsignedMax) {
    size_t n;
    if (unsignedMax)
        n = std::min<size_t>(max, kEditHintMax);
    else {
        const auto m = static_cast<intptr_t>(max);
        n = (m < 0 || m > kEditHintMax) ? kEditHintMax : static_cast<size_t>(m);
    }
    return std::string(text, strnlen(text, n));
}

LRESULT OnCreate(HWND window, LPARAM addData) {
    // The password edit's font is fixed (set before the state exists, which
    // refuses later changes); a read-only one speaks its parent's.
    if (IsPasswordEdit(window)) SetWindowFont(window, g_SysLogFont[SYSFONT_DEFAULT]);
    // This also comes before the state exists. SelectEditFont repeats the check at each paint, so
    // a later change of the parent's font still reaches a read-only field.
    if (IsReadOnlyEdit(window) && IsControl(GetParent(window)))
        SetWindowFont(window, GetWindowFont(GetParent(window)));
    EditState* s = CreateControlState<EditState>(window);
    if (!s) return -1;
    // The dialog code is shared by all edits, so creating one resets what the others answer to
    // WMSG_GET_DLG_CODE as well.
    SetEditDialogCode(EDIT_DLG_CODE_IDLE);
    s->leftMargin = EditHas(window, EDIT_STYLE_FLAT) ? 1 : 6;
    s->rightMargin = IsAuxDisplay() ? 3 : 2;
    s->hasHint = EditHas(window, EDIT_STYLE_HINT);
    // The creation data serves as a switch here: a password edit gets the strength area only when
    // it is not zero. Without it the tip messages answer -1.
    s->hasStrength = IsPasswordEdit(window) && addData != 0;
    const char* caption = GetWindowCaption(window);
    if (caption) SetEditText(window, *s, caption);
    // A caption given at creation starts with the caret before its first byte and nothing
    // selected, whatever SetEditText left behind.
    s->caretPos = s->selStart = s->selEnd = 0;
    // The order matters: the rectangle is computed first, then textWidth starts from visibleWidth,
    // and LayoutEdit works on both.
    ComputeEditRect(window, *s);
    s->scrollX = 0;
    s->textWidth = s->visibleWidth;
    LayoutEdit(window, *s);
    ComputeTextY(*s);
    CreateCaret(window, nullptr, 1, EditFontHeight() - 4);
    return 0;
}

// Repeats the geometry steps of OnCreate in the same order. Text, caret position and selection
// keep their byte offsets; only the horizontal scroll starts again from 0.
LRESULT OnSizeChanged(HWND window, EditState& s) {
    ComputeEditRect(window, s);
    s.scrollX = 0;
    s.textWidth = s.visibleWidth;
    LayoutEdit(window, s);
    ComputeTextY(s);
    return 0;
}

LRESULT OnFontChanged(HWND window, EditState& s) {
    s.caretPos = 0;
    ComputeTextY(s);
    // The caret's height comes from the font (its height less 4), so the old caret is destroyed
    // and a new one created. It is placed at textOffset because caretPos was just set to 0.
    DestroyCaret(window);
    CreateCaret(window, nullptr, 1, EditFontHeight() - 4);
    SetCaretPos(window, s.textOffset, s.textY);
    RepaintEdit(window);
    return 0;
}

// The zero is written only when there is room for it. For "abcdef", size 10 copies 6 bytes and a
// zero and answers 6; size 4 copies "abcd" without a zero and answers 4. Callers must go by the
// answered length.
LRESULT GetText(const EditState& s, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    const auto max = static_cast<intptr_t>(size);
    if (!out || max <= 0) return 0;
    const intptr_t n = std::min<intptr_t>(max, s.Len());
    std::memcpy(out, s.text.data(), static_cast<size_t>(n));
    if (n < max) out[n] = '\0';
    return n;
}

// With EDIT_STYLE_SELECT_SET the new text is selected whole while the caret stays at 0. A toEnd of
// 1 overrides this in a writable field: the caret goes to the end and the selection is empty.
LRESULT SetText(HWND window, EditState& s, WPARAM toEnd, LPARAM text) {
    if (!text) return -1;
    SetEditText(window, s, reinterpret_cast<const char*>(text));
    s.selStart = 0;
    s.selEnd = EditHas(window, EDIT_STYLE_SELECT_SET) ? s.Len() : 0;
    if (toEnd == 1 && !IsReadOnlyEdit(window))
        s.caretPos = s.selStart = s.selEnd = s.Len();
    else
        s.caretPos = 0;
    LayoutEdit(window, s);
    PlaceCaret(window, s, false);
    RepaintEdit(window);
    // Set before the notification, so that a parent reacting to it already finds the field marked
    // as changed.
    s.changed = true;
    NotifyEdit(window, EDIT_NOTE_CHANGED);
    return 0;
}

// Acts only on a real change of state: enabling an enabled field neither repaints nor touches the
// style. Disabling also ends the edit mode.
LRESULT Enable(HWND window, WPARAM enable) {
    const bool disabled = EditHas(window, WSTYLE_DISABLED);
    if (!enable && !disabled) {
        IncludeWindowStyle(window, WSTYLE_DISABLED);
        EndControlEditMode();
        RepaintEdit(window);
    } else if (enable && disabled) {
        ExcludeWindowStyle(window, WSTYLE_DISABLED);
        RepaintEdit(window);
    }
    return 0;
}

// The end of the selection away from the caret, or the caret itself.
LRESULT PositionOf(HWND window, const EditState& s, int pos, WPARAM line, LPARAM index) {
    if (line) *reinterpret_cast<int*>(line) = 0;
    if (index) *reinterpret_cast<int*>(index) = CharOfByte(window, s, pos);
    return pos;
}

// The caret is the fixed end and does not move; index counts characters. With the caret at byte 5
// and a target at byte 2, bytes 2 to 5 become selected and the answer is 3.
LRESULT SelectTo(HWND window, EditState& s, LPARAM index) {
    if (index < 0) return -1;
    const int to = ByteOfChar(window, s, static_cast<int>(index));
    if (s.text.empty() || to < 0) return -1;
    s.selStart = std::min(s.caretPos, to);
    s.selEnd = std::max(s.caretPos, to);
    RepaintEditRect(window, s);
    return s.selEnd - s.selStart;
}

LRESULT SetCaretPosition(HWND window, EditState& s, LPARAM index) {
    if (index < 0) return -1;
    const int pos = ByteOfChar(window, s, static_cast<int>(index));
    if (pos < 0) return -1;
    // Noted before the offsets collapse onto pos. Moving the caret alone needs no repaint, but a
    // selection that vanishes must be erased from the screen.
    const bool hadSelection = s.HasSelection();
    s.caretPos = s.selStart = s.selEnd = pos;
    PlaceCaret(window, s);
    if (hadSelection) RepaintEditRect(window, s);
    return s.caretPos;
}

// The limit counts bytes; a negative one is ignored. Text already longer is cut at once, through
// WholeCharBytes so that the cut does not split a multi-byte character.
LRESULT LimitText(HWND window, EditState& s, WPARAM limit) {
    const auto n = static_cast<intptr_t>(limit);
    if (n < 0) return 0;
    s.limit = static_cast<int>(n);
    if (s.Len() > s.limit) {
        s.text.resize(static_cast<size_t>(WholeCharBytes(window, s.text.data(), s.Len(), s.limit)));
        // The caret and both selection ends are offsets into the text, so they are pulled back
        // inside it before the layout and the painters use them.
        s.caretPos = std::min(s.caretPos, s.Len());
        s.selStart = std::min(s.selStart, s.Len());
        s.selEnd = std::min(s.selEnd, s.Len());
        LayoutEdit(window, s);
        PlaceCaret(window, s, false);
        RepaintEdit(window);
        NotifyEdit(window, EDIT_NOTE_MAX_TEXT);
    }
    return 0;
}

LRESULT SetHint(HWND window, EditState& s, WPARAM max, LPARAM text) {
    if (!s.hasHint || !text) return -1;
    s.hint = Cut(reinterpret_cast<const char*>(text), max, false);
    // The hint is drawn only while the field is empty, so otherwise nothing on screen changes.
    if (s.text.empty()) RepaintEdit(window);
    return static_cast<LRESULT>(s.hint.size());
}

LRESULT GetHint(const EditState& s, WPARAM max, LPARAM out) {
    if (!s.hasHint) return -1;
    // Without a buffer the answer is the hint's size, so a caller can measure first.
    if (!out) return static_cast<LRESULT>(s.hint.size());
    return CopyOut(s.hint, max, out);
}

void RepaintStrength(HWND window, const EditState& s, int from) {
    const int width = IsAuxDisplay() ? kStrengthStripAux : kStrengthStrip;
    const RECT strip{from, s.editRect.top, s.editRect.right + width, s.editRect.bottom};
    // The TRUE asks for an erase, which is needed: the strength blocks and their word are drawn by
    // EraseEdit, not by PaintEdit.
    InvalidateRect(window, &strip, TRUE);
}

LRESULT SetSwatch(HWND window, EditState& s, LPARAM value) {
    // Setting the same value again neither repaints nor notifies the parent.
    if (static_cast<uint32_t>(value) == s.swatchValue) return 0;
    s.swatchValue = static_cast<uint32_t>(value);
    RepaintEdit(window);
    s.changed = true;
    NotifyEdit(window, EDIT_NOTE_CHANGED);
    return 0;
}

LRESULT QueryInputKind(HWND window) {
    // Tested first, so a read-only password field reports itself as read-only.
    if (IsReadOnlyEdit(window)) return EDIT_INPUT_READ_ONLY;
    return IsPasswordEdit(window) ? EDIT_INPUT_PASSWORD : EDIT_INPUT_TEXT;
}

LRESULT EditMessage(HWND window, EditState& s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case EDIT_GET_SEL_TEXT: {
            // A password's characters never leave the field.
            if (!s.HasSelection() || !lParam || IsPasswordEdit(window)) return 0;
            // A negative max takes the whole selection. No zero is added: with bytes 2 to 7
            // selected and max 3, three bytes are copied and 3 is answered.
            const auto max = static_cast<intptr_t>(wParam);
            const intptr_t n =
                max < 0 ? s.selEnd - s.selStart : std::min<intptr_t>(max, s.selEnd - s.selStart);
            std::memcpy(reinterpret_cast<char*>(lParam), s.text.data() + s.selStart,
                        static_cast<size_t>(n));
            return n;
        }
        case EDIT_SELECT_TO:
            return SelectTo(window, s, lParam);
        case EDIT_GET_SEL_POS:
            // Answers the end opposite the caret: for a selection from 2 to 5 with the caret at 5,
            // that is 2. Without a selection both ends equal the caret.
            return PositionOf(window, s, s.caretPos == s.selStart ? s.selEnd : s.selStart, wParam,
                              lParam);
        case EDIT_GET_CARET_POS:
            return PositionOf(window, s, s.caretPos, wParam, lParam);
        case EDIT_SET_CARET_POS:
            return SetCaretPosition(window, s, lParam);
        case EDIT_PASTE:
            return EditPaste(window, s);
        case EDIT_COPY:
            return EditCopy(window, s, false);
        case EDIT_CUT:
            return EditCopy(window, s, true);
        case EDIT_INSERT_TEXT:
            if (!IsReadOnlyEdit(window) && lParam && static_cast<intptr_t>(wParam) > 0) {
                const WipedText in = FilterInserted(window, reinterpret_cast<const char*>(lParam),
                                                    static_cast<int>(wParam));
                // When the filter leaves nothing, a selection is still replaced, by nothing;
                // without a selection the text stays untouched.
                if (!in.empty() || s.HasSelection())
                    ReplaceText(window, s, in.empty() ? nullptr : in.data(),
                                static_cast<int>(in.size()));
            }
            return 0;
        case EDIT_GET_LIMIT:
            return s.limit;
        case EDIT_LIMIT_TEXT:
            return LimitText(window, s, wParam);
        case EDIT_SET_PASSWORD_CHAR:
            if (s.passwordChar != static_cast<int>(wParam)) {
                s.passwordChar = static_cast<int>(wParam);
                if (IsPasswordEdit(window)) RepaintEdit(window);
            }
            return 0;
        case EDIT_GET_PASSWORD_CHAR:
            if (lParam) *reinterpret_cast<int*>(lParam) = s.passwordChar;
            return 0;
        case EDIT_SET_VALUE_RANGE: {
            const auto lo = static_cast<intptr_t>(wParam), hi = static_cast<intptr_t>(lParam);
            // Only digits edits take a range, and it needs 0 <= lo < hi. The present text is not
            // checked here but by CheckRange at a later paint without a selection: with 1 to 12, a
            // typed 15 then becomes 12.
            if (!EditHas(window, EDIT_STYLE_DIGITS) || lo < 0 || lo >= hi) return -1;
            s.minValue = static_cast<int>(lo);
            s.maxValue = static_cast<int>(hi);
            return 0;
        }
        // The style bit is the only record of this state; IsReadOnlyEdit and the painters read it
        // afresh each time.
        case EDIT_SET_READ_ONLY:
            if (wParam)
                IncludeWindowStyle(window, EDIT_STYLE_READ_ONLY);
            else
                ExcludeWindowStyle(window, EDIT_STYLE_READ_ONLY);
            return 0;
        case EDIT_SET_HINT_TEXT:
            return SetHint(window, s, wParam, lParam);
        case EDIT_GET_HINT_TEXT:
            return GetHint(s, wParam, lParam);
        case EDIT_GET_SWATCH:
            return s.swatchValue;
        case EDIT_SET_SWATCH:
            return SetSwatch(window, s, lParam);
        case EDIT_SET_TIP_VALUE:
            if (!s.hasStrength) return -1;
            if (s.strengthLevel != static_cast<int>(lParam)) {
                s.strengthLevel = static_cast<int>(lParam);
                RepaintStrength(window, s, s.editRect.right);
            }
            return 0;
        case EDIT_GET_TIP_VALUE:
            return s.hasStrength ? s.strengthLevel : -1;
        case EDIT_SET_TIP_TEXT:
            if (!s.hasStrength || !lParam) return -1;
            s.strengthText = Cut(reinterpret_cast<const char*>(lParam), wParam, true);
            RepaintStrength(window, s, s.editRect.right + s.leftMargin);
            return static_cast<LRESULT>(s.strengthText.size());
        case EDIT_GET_TIP_TEXT:
            if (!s.hasStrength) return -1;
            return lParam ? CopyOut(s.strengthText, wParam, lParam)
                          : static_cast<LRESULT>(s.strengthText.size());
        // Answers the previous setting, so a caller can restore it later.
        case EDIT_ENABLE_CLIPBOX: {
            const bool old = s.clipboxEnabled;
            s.clipboxEnabled = wParam != 0;
            return old ? 1 : 0;
        }
        default:
            return PassOn(window, message, wParam, lParam);
    }
}

} // namespace

EditState* EditOf(HWND window) {
    return ControlState<EditState>(window);
}

// True when at least one of the given bits is set, not only when all are; callers pass several
// bits to ask for either.
bool EditHas(HWND window, DWORD styleBits) {
    return (GetWindowStyle(window) & styleBits) != 0;
}

bool IsPasswordEdit(HWND window) {
    return EditHas(window, EDIT_STYLE_PASSWORD);
}

bool IsReadOnlyEdit(HWND window) {
    return EditHas(window, EDIT_STYLE_READ_ONLY);
}

void NotifyEdit(HWND window, int code) {
    NotifyParent(window, GetDlgCtrlID(window), code);
}

int EditDialogCode() {
    return g_dialogCode.load();
}

void SetEditDialogCode(int code) {
    g_dialogCode.store(code);
}

extern "C" {

int GetEditHostKind(HWND window) {
    if (!IsWindow(window)) return EDIT_HOST_NONE;
    const HWND parent = GetParent(window);
    if (!IsControl(parent)) return EDIT_HOST_NONE;
    const char* cls = GetClassName(parent);
    if (!cls) return EDIT_HOST_NONE;
    // The tests run from the strongest: the spin bit decides alone, and kComboStyle40 counts only
    // for a combo that keeps the soft keyboard.
    if (strcasecmp(cls, COMBOBOX_CLASS_NAME) == 0) {
        const DWORD style = GetWindowStyle(parent);
        if (style & kComboSpinStyle) return EDIT_HOST_COMBO_SPIN;
        if (!(GetWindowExStyle(parent) & WEXSTYLE_KEEP_SOFT_KEYBOARD)) return EDIT_HOST_COMBO;
        return (style & kComboStyle40) ? EDIT_HOST_COMBO_KEEP2 : EDIT_HOST_COMBO_KEEP;
    }
    if (strcasecmp(cls, "ipedit") == 0) return EDIT_HOST_IPEDIT;
    return EDIT_HOST_NONE;
}

int TestWindowStyle0200(HWND window) {
    return IsWindow(window) && (GetWindowStyle(window) & EDIT_STYLE_DIGITS) ? 1 : 0;
}

int TestWindowStyle0104(HWND window) {
    return IsWindow(window) &&
                   (GetWindowStyle(window) & (EDIT_STYLE_NO_PINYIN | EDIT_STYLE_NUMBER_KEYBOARD))
               ? 1
               : 0;
}

int TestWindowStyle0020(HWND window) {
    return IsWindow(window) && (GetWindowStyle(window) & EDIT_STYLE_PASSWORD) ? 1 : 0;
}

int GetEditRangeErrorFlag(void) {
    return g_rangeError.load();
}

void SetEditRangeErrorFlag(int flag) {
    g_rangeError.store(flag);
}

} // extern "C"

namespace {

LRESULT OnMessage(HWND window, EditState* s, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_CREATE:
            // OnCreate makes the state itself, so s is not used here. A failure answers -1;
            // success still goes on to PassOn below.
            if (OnCreate(window, lParam) != 0) return -1;
            break;
        case WMSG_DESTROY:
            DestroyCaret(window);
            // After this s points to nothing valid; the PassOn that follows works with the window
            // alone.
            DestroyControlState<EditState>(window);
            break;
        case WMSG_LBUTTON_DOWN:
        case WMSG_MOUSE_MOVE:
        case WMSG_LBUTTON_UP:
        case WMSG_NC_LBUTTON_UP:
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_RBUTTON_UP:
        case WMSG_MOUSE_HOVER:
            return EditMouse(window, *s, message, wParam, lParam);
        case WMSG_KEY_DOWN:
            return EditKeyDown(window, *s, wParam, lParam);
        case WMSG_CHAR:
            return EditChar(window, *s, wParam);
        case WMSG_SET_FOCUS:
            return EditSetFocus(window, *s);
        case WMSG_KILL_FOCUS:
            return EditKillFocus(window, *s);
        case WMSG_SET_CURSOR:
            if (EditHas(window, WSTYLE_DISABLED | EDIT_STYLE_READ_ONLY)) {
                SetCursorEx(GetSystemCursor(IDC_ARROW), 0);
                return 0;
            }
            break;
        case WMSG_SIZE_CHANGED:
            return OnSizeChanged(window, *s);
        case WMSG_ERASE_BACKGROUND:
            return EraseEdit(window, *s, static_cast<HDC>(wParam),
                             reinterpret_cast<const RECT*>(lParam));
        case WMSG_PAINT:
            PaintEdit(window, *s);
            return 0;
        // CheckRange posts this during a paint, so the modal box opens only after that paint has
        // ended.
        case kEditShowRangeBox:
            ShowRangeBox(window, *s);
            return 0;
        case WMSG_GET_DLG_CODE:
            return EditDialogCode();
        case WMSG_SET_DLG_CODE:
            SetEditDialogCode(static_cast<int>(wParam));
            break;
        case WMSG_FONT_CHANGING:
            // Refuses a new font for a password edit, which is why OnCreate sets its font before
            // the state exists.
            return IsPasswordEdit(window) ? -1 : 0;
        case WMSG_FONT_CHANGED:
            return OnFontChanged(window, *s);
        case WMSG_GET_TEXT_LENGTH:
            return s->Len();
        case WMSG_GET_TEXT:
            return GetText(*s, wParam, lParam);
        case WMSG_SET_TEXT:
            return SetText(window, *s, wParam, lParam);
        case WMSG_ENABLE:
            return Enable(window, wParam);
        case WMSG_QUERY_INPUT_KIND:
            return QueryInputKind(window);
        case WMSG_FOCUS_CHANGED:
            // Flat and hosted fields draw no focus frame, so a focus change alters nothing in
            // them.
            if (!EditHas(window, EDIT_STYLE_FLAT) && GetEditHostKind(window) == EDIT_HOST_NONE)
                RepaintEdit(window, false);
            break;
        default:
            // Only numbers within these two bounds reach EditMessage; a new edit message must lie
            // between them or widen the test.
            if (message >= EDIT_GET_SEL_TEXT && message <= EDIT_ENABLE_CLIPBOX)
                return EditMessage(window, *s, message, wParam, lParam);
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT SLEditCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<EditState, OnMessage>(window, message, wParam, lParam);
}

namespace {

// Read-only fields take no soft keyboard; digit and number-keyboard fields
// open it on its numbers.
int EditSoftKeyboardOnClick(DWORD style, DWORD) {
    // Comes before the digits test, so a read-only digits field opens no keyboard either.
    if (style & EDIT_STYLE_READ_ONLY) return SOFTKBD_CLICK_NONE;
    return (style & (EDIT_STYLE_DIGITS | EDIT_STYLE_NUMBER_KEYBOARD)) ? SOFTKBD_CLICK_NUMBERS
                                                                      : SOFTKBD_CLICK_TEXT;
}

} // namespace

const ControlClassDescriptor kEditClass = {
    .name = EDIT_CLASS_NAME,
    .cursor = IDC_IBEAM,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = SLEditCtrlProc,
    .behaviour = {CLASS_TAKES_TEXT, EditSoftKeyboardOnClick, nullptr, EditErasesOpaque},
};
