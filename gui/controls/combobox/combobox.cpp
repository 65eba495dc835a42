// The combo box's procedure: creation, layout, focus, mouse and the
// notifications of its edit and list box. Item messages are in
// combobox_dropdown.cpp, keys in combobox_keys.cpp, spin fields in
// combobox_spin.cpp.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "base/display_model.h"
#include "gui/controls/combobox/combobox_internal.h"
#include "gui/controls/common/edit_frame.h"
#include "gui/controls/common/paint_scope.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listbox.h"
#include "ov/ctrl/spintime.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/caret.h"
#include "ov/font.h"
#include "ov/framedraw.h"
#include "ov/gui.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/scrollbar.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// One answer for every combo box, as pages read it through whichever had the
// focus last.
std::atomic<int> g_dlgCode{COMBO_DLG_CODE_IDLE};

// Only the edit is created with this. ListStyle starts from WSTYLE_CHILD alone, so a list stays
// hidden until it is dropped, except in simple mode.
constexpr DWORD kChildStyle = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kDisabled = WSTYLE_DISABLED;
// The edit of a hover-style combo box is drawn flat, without its own frame.
constexpr DWORD kEditFlatField = 0x1080u;

// The desktop's word for an open drop-down it took off the screen is the
// notice this control handles.
static_assert(WMSG_BUTTON_DOWN_NOTICE == WMSG_LAYERED_CONTROL_CLOSED);

// Gives 0 when there is no picture, which AdjustSize takes as leave the wanted height alone.
int PictureHeight(HWND window) {
    const Bitmap* b = ComboPicture(window);
    return b ? static_cast<int>(b->height) : 0;
}

// Gives 0 when there is no picture; Layout then gets a button of no width and the edit takes the
// whole control.
int PictureWidth(HWND window) {
    const Bitmap* b = ComboPicture(window);
    return b ? static_cast<int>(b->width) : 0;
}

// The field accepts typing only with COMBO_EX_FILTER set and COMBO_STYLE_READ_ONLY clear; the
// read-only style wins when both are set.
DWORD EditStyle(HWND window) {
    const DWORD style = GetWindowStyle(window);
    const DWORD ex = GetWindowExStyle(window);
    // Carries the disabled state over at creation; later changes reach the edit through Enable.
    DWORD e = kChildStyle | (style & kDisabled);
    if (!(ex & COMBO_EX_FILTER) || (style & COMBO_STYLE_READ_ONLY)) e |= EDIT_STYLE_READ_ONLY;
    if (style & COMBO_STYLE_HOVER) e |= kEditFlatField;
    if (style & COMBO_STYLE_UPPERCASE) e |= EDIT_STYLE_UPPERCASE;
    if (style & COMBO_STYLE_LOWERCASE) e |= EDIT_STYLE_LOWERCASE;
    return e;
}

DWORD ListStyle(HWND window) {
    const DWORD style = GetWindowStyle(window);
    const DWORD ex = GetWindowExStyle(window);
    DWORD l = WSTYLE_CHILD;
    if (style & COMBO_STYLE_GRID) {
        // The order of the tests matters: a grid with both extended bits is built as a swatch
        // grid, not as a typing grid.
        l |= (ex & COMBO_EX_SWATCH) ? 0x100201u : (ex & COMBO_EX_FILTER) ? 0x100041u : 0x100801u;
    } else {
        l |= 0x180001u;
        // Only the plain list gets the list box's filter style. A typing grid just supplies
        // characters, and EditCommand never narrows it.
        if (ex & COMBO_EX_FILTER) l |= LISTBOX_STYLE_FILTER;
    }
    if (style & COMBO_STYLE_HOVER) l |= LISTBOX_STYLE_GRID_BKGND;
    if (style & COMBO_STYLE_LIST_SORT) l |= LISTBOX_STYLE_SORT;
    if (style & COMBO_STYLE_LIST_FONTS) l |= LISTBOX_STYLE_ITEM_FONTS;
    switch (style & COMBO_MODE_MASK) {
        case COMBO_MODE_SIMPLE:
            // The simple list is part of the control's face, so it is the one list that is visible
            // from the start.
            l |= 0x8400000u | WSTYLE_VISIBLE;
            break;
        case COMBO_MODE_SPIN_LIST:
            l |= 0x20u;
            break;
        default:
            break;
    }
    return l;
}

// Builds the state first, then the children, whose handles are kept in it. Returns -1 when the
// state cannot be made. The children get a placeholder size of 10 by 10, and Layout places them
// when WMSG_SIZE_CHANGED arrives.
LRESULT Create(HWND window, uintptr_t addData) {
    ComboState* s = CreateControlState<ComboState>(window);
    if (!s) return -1;
    g_dlgCode = COMBO_DLG_CODE_IDLE;
    const unsigned mode = ComboMode(window);
    const DWORD ex = GetWindowExStyle(window);
    // The creation data is the list's height in pixels. From here on -1 means that the control has
    // no list at all, while 0 still creates one.
    s->listHeight = static_cast<int>(addData);
    if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
        IncludeWindowStyle(window, COMBO_STYLE_WRAP);
        // A plain spin box counts numbers and needs no list. A spin list steps through items, so
        // it gets a list, but one of no height that is not created visible.
        s->listHeight = mode == COMBO_MODE_SPIN ? -1 : 0;
        s->spinMin = 0;
        s->spinMax = 100;
        s->step = 1;
        s->pageStep = 5;
        std::strcpy(s->format.data(), "%d");
    } else if (mode == COMBO_MODE_DATE || mode == COMBO_MODE_TIME) {
        s->listHeight = -1;
    }
    // Any other negative height is taken as 0, so that -1 stays the only value for no list: -5
    // still creates a list, -1 does not.
    if (s->listHeight < -1) s->listHeight = 0;

    // Only these extended bits are handed down to the edit; the rest concern the control itself.
    const DWORD editEx = ex & (0x1u | 0x10u | 0x10000u | 0x80000u | COMBO_EX_SWATCH);
    // The control's caption becomes the field's first text.
    s->edit = CreateWindowEx(EDIT_CLASS_NAME, GetWindowCaption(window), EditStyle(window), editEx,
                             kComboEditId, 0, 0, 10, 10, window, 0);
    if (mode == COMBO_MODE_SPIN && s->edit != HWND_INVALID) InstallDigitFilter(s->edit);
    if (s->listHeight >= 0) {
        // A simple list lies inside the control's own area; every other list is created layered
        // because it drops outside it.
        const DWORD listEx = mode == COMBO_MODE_SIMPLE ? 0 : WEXSTYLE_LAYERED;
        s->list = CreateWindowEx(LISTBOX_CLASS_NAME, "listbox", ListStyle(window), listEx,
                                 kComboListId, 0, 0, 10, 10, window, 0);
        // A failed creation is stored as 0, so that the plain tests of s->list elsewhere also
        // cover this case.
        if (s->list == HWND_INVALID) s->list = 0;
    }
    if (mode == COMBO_MODE_DATE) ComboDateCreate(window, s);
    if (mode == COMBO_MODE_TIME) ComboTimeCreate(window, s);
    return 0;
}

// The children go before the state, so that a message one of them sends its parent while going
// away still finds the state.
void Destroy(HWND window) {
    DestroyAllControls(window);
    DestroyControlState<ComboState>(window);
}

// WMSG_ADJUST_SIZE: the height follows the mode's picture.
void AdjustSize(HWND window, const ComboState& s, const RECT* want, RECT* use) {
    // Both rectangles are needed; without either one the size is left as it was. Otherwise the
    // wanted rectangle is copied, and only its bottom is ever changed.
    if (!want || !use) return;
    *use = *want;
    switch (ComboMode(window)) {
        case COMBO_MODE_SIMPLE:
            // Field, list and gaps, matching Layout: with a font 16 high and a list of 100, the
            // field takes 22, the list runs from 24 to 124, and the total is 126, which leaves two
            // pixels below.
            use->bottom = use->top + GetSysFontHeight(SYSFONT_CONTROL) + 6 + s.listHeight + 4;
            break;
        case COMBO_MODE_SPIN:
        case COMBO_MODE_SPIN_LIST:
            // A spin control is half as high as its picture: a picture of 60 gives a height of 30.
            if (PictureHeight(window) > 0) use->bottom = use->top + PictureHeight(window) / 2;
            break;
        // The time form keeps the height it was asked for, whatever its picture.
        case COMBO_MODE_TIME:
            break;
        default:
            if (PictureHeight(window) > 0) use->bottom = use->top + PictureHeight(window);
            break;
    }
}

// Works out the field, the button and the drop-down area in client coordinates, keeps the last two
// in the state for later hit tests, then moves the children. Nothing is repainted from here, as
// each MoveWindow passes FALSE.
void Layout(HWND window, ComboState* s, int w, int h) {
    RECT edit = {0, 0, w, h};
    const unsigned mode = ComboMode(window);
    if (mode == COMBO_MODE_SIMPLE) {
        // Must stay the same field height as in AdjustSize, or the list no longer fits the height
        // given to the control.
        const int a = GetSysFontHeight(SYSFONT_CONTROL) + 6;
        const int iconx = WinMainMetrics[6];
        s->drop = RECT{iconx, a + 2, w - 2, a + 2 + s->listHeight};
        edit = RECT{0, 0, w, a};
    } else if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
        // The arrows' layout also decides what is left for the edit, which it returns through the
        // last argument.
        LayoutSpinArrows(window, s, RECT{0, 0, w, h}, &edit);
    } else {
        // Left edge of the button: a control 200 wide with a picture 30 wide gives 170, so the
        // field spans 0 to 170 and the button 170 to 200.
        const int g = w - PictureWidth(window);
        // With a single button both hit areas are the same. ButtonDown tests the first one first,
        // so the second never matches in these modes.
        s->first = s->second = RECT{g, 0, w, h};
        edit = RECT{0, 0, g, h};
        if (mode != COMBO_MODE_TIME)
            s->drop = RECT{0, h + 2, w, h + 2 + std::max(s->listHeight, 0)};
        // Finds where the drop-down would end on the screen. For a field 30 high whose top is at
        // 500 and a list of 200, the bottom is 232 in the client area and 732 on the screen; if
        // the screen ends above that, the list is placed above the field, from -200 to 0. The time
        // form has its own rectangle and is left out.
        int x = 0, bottom = s->drop.bottom;
        ClientToScreen(window, &x, &bottom);
        if (bottom > g_rcScr.bottom && mode != COMBO_MODE_TIME)
            s->drop = RECT{0, -std::max(s->listHeight, 0), w, 0};
        // The calendar has a size of its own, so this replaces the list rectangle worked out
        // above, including its flip.
        if (mode == COMBO_MODE_DATE) s->drop = ComboDateDrop(s, w, h);
        if (mode == COMBO_MODE_TIME) s->timeDrop = ComboTimeDrop(window, w, h);
    }
    MoveWindow(s->edit, edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top, FALSE);
    if (s->list) {
        const int lw =
            mode == COMBO_MODE_SIMPLE ? w - WinMainMetrics[6] : s->drop.right - s->drop.left;
        MoveWindow(s->list, s->drop.left, s->drop.top, lw, std::max(s->listHeight, 0), FALSE);
    }
    if (s->spinner)
        MoveWindow(s->spinner, s->timeDrop.left, s->timeDrop.top,
                   s->timeDrop.right - s->timeDrop.left, s->timeDrop.bottom - s->timeDrop.top,
                   FALSE);
}

bool Has(const ComboState& s, uint16_t bit) {
    return (s.state & bit) != 0;
}

// The flag makes this run once per gain of focus. Hover sends WMSG_SET_FOCUS itself after moving
// the focus, so the message can come twice, and the parent should hear of it once.
void SetFocus(HWND window, ComboState* s) {
    if (Has(*s, kComboFocused)) return;
    s->state |= kComboFocused;
    // An open list keeps the keys it was given.
    if (!(s->list && GetFocusChild(window) == s->list && IsWindowVisible(s->list)))
        SetFocusChild(s->edit);
    // Handled in OnMessage, which repaints the control unless it has the hover style or is a spin
    // list.
    SendMessage(window, WMSG_FOCUS_CHANGED, 1, 0);
    ComboNotify(window, COMBO_NOTE_SET_FOCUS);
}

// Undoes SetFocus and does nothing if the control did not have the focus. An open drop-down list
// is closed as a cancel, so leaving the control does not count as a choice.
void KillFocus(HWND window, ComboState* s) {
    if (!Has(*s, kComboFocused)) return;
    g_dlgCode = COMBO_DLG_CODE_IDLE;
    s->state &= static_cast<uint16_t>(~kComboFocused);
    if (ComboMode(window) == COMBO_MODE_DROPDOWN && Has(*s, kComboDropped))
        ComboCloseList(window, s, COMBO_NOTE_SELECT_CANCEL, false);
    if (ComboMode(window) == COMBO_MODE_DATE) ComboDateKillFocus(window, s);
    if (ComboMode(window) == COMBO_MODE_TIME) ComboTimeKillFocus(s);
    ClearControlEditMode();
    // A field that is not for typing goes back to read-only, in case an edit mode had opened it; a
    // filter field must stay open for typing.
    if (!(GetWindowExStyle(window) & COMBO_EX_FILTER))
        SendMessage(s->edit, EDIT_SET_READ_ONLY, 1, 0);
    SendMessage(window, WMSG_FOCUS_CHANGED, 0, 0);
    ComboNotify(window, COMBO_NOTE_KILL_FOCUS);
}

// Right and bottom edges are outside, so neighbouring rectangles never both match and an empty one
// matches nothing. In a rectangle from 0 to 10, x = 10 is a miss.
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Uses only the edit's size and takes the field to begin at the control's origin, so the point
// must be in the control's client coordinates.
bool OverField(const ComboState& s, int x, int y) {
    RECT rc{};
    GetClientRect(s.edit, &rc);
    return Inside(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top}, x, y);
}

// The cast to 16 signed bits keeps points left of or above the control negative: a low word of
// 0xFFF6 is -10, not 65526. Such points occur with a captured mouse or a list dropped upwards.
void PointOf(LPARAM lParam, int* x, int* y) {
    *x = static_cast<int16_t> LOWORD(lParam);
    *y = static_cast<int16_t>(HIWORD(lParam));
}

// The shown drop-down child (list, calendar or time spinner) under a point
// of the client area, or 0. A dropped child lies outside the field and the
// button, so the press, release and moves over it are the child's: the
// default procedure hands them on to it.
HWND DropChildAt(const ComboState& s, LPARAM lParam) {
    int x, y;
    PointOf(lParam, &x, &y);
    for (const HWND child : {s.list, s.calendar, s.spinner}) {
        if (!child || !IsWindowVisible(child)) continue;
        RECT rc{};
        // The rectangle is compared with the client point as it is, so it is taken to be relative
        // to the control, as CombineFieldProc also uses it.
        GetWindowRect(child, &rc);
        if (Inside(rc, x, y)) return child;
    }
    return 0;
}

// Sorts the press into button, second arrow, field or elsewhere, and then acts by mode. A press
// elsewhere ends here. A press on the field gives it the focus and then counts as a button press
// only in the drop-down, date and time modes.
LRESULT ButtonDown(HWND window, ComboState* s, LPARAM lParam) {
    ClearControlEditMode();
    const DWORD ex = GetWindowExStyle(window);
    if (!(ex & COMBO_EX_FILTER)) SendMessage(s->edit, EDIT_SET_READ_ONLY, 1, 0);
    int x, y;
    PointOf(lParam, &x, &y);
    const unsigned mode = ComboMode(window);
    const bool first = Inside(s->first, x, y);
    const bool second = !first && Inside(s->second, x, y);
    const bool field = !first && !second && OverField(*s, x, y);
    if (!first && !second) {
        if (field) {
            SetFocusChild(s->edit);
            ComboNotify(window, COMBO_NOTE_SET_FOCUS);
            s->state ^= kComboButtonLit;
            RepaintComboParts(window, *s);
            if (mode != COMBO_MODE_DROPDOWN && mode != COMBO_MODE_DATE && mode != COMBO_MODE_TIME)
                return 0;
        } else {
            return 0;
        }
    }
    if (mode == COMBO_MODE_DATE) {
        ComboDatePress(window, s);
        return 0;
    }
    if (mode == COMBO_MODE_TIME) {
        ComboTimePress(s);
        return 0;
    }
    if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
        // The arrow steps once by the step, then repeats by the page step.
        const WPARAM dir = (mode == COMBO_MODE_SPIN) == first ? 0 : 1;
        // With the mouse captured, the release comes here even when the pointer has left the
        // arrow. ButtonUp relies on this to stop the repeat.
        SetCapture(window);
        // A direction of 0 is up and 1 is down. The first arrow of a plain spin box sends 0 and
        // its second 1; in a spin list it is the other way round, as there the two sides of the
        // comparison differ for the first arrow.
        SendMessage(window, COMBO_SPIN_STEP, dir, 0);
        SetAutoRepeatMessage(window, COMBO_SPIN_PAGE_STEP, dir, 0);
        if (mode == COMBO_MODE_SPIN_LIST) ComboNotify(window, COMBO_NOTE_EDIT_CHANGED);
        return 0;
    }
    // A drop-down created with a height of -1 has no list, so there is nothing to open.
    if (mode != COMBO_MODE_DROPDOWN || !s->list) return 0;
    const bool typing = ComboIsFilter(window);
    const bool grid = ComboIsGrid(window);
    // Done before the list is opened, because the place depends on whether the field or the button
    // was pressed.
    if (typing) ComboPlaceFilterList(window, s, field);
    // The bit can be set while the list is already off the screen, since ButtonDownNotice sets it
    // again for a press on the control. Then this press only clears the bit, and the visibility
    // test below keeps the cancel from being reported a second time.
    if (Has(*s, kComboDropped)) {
        s->state &= static_cast<uint16_t>(~kComboDropped);
        if (typing && grid) ComboCloseSoftKeyboard(s);
        if (IsWindowVisible(s->list)) ComboCloseList(window, s, COMBO_NOTE_SELECT_CANCEL, false);
        return 0;
    }
    // The press point is handed over only in a typing box, when the field itself was pressed or
    // the list is a grid. The button of a typing box with a plain list opens the list without it.
    const bool keyboard = typing && (field || grid);
    ComboOpenList(window, s, false, typing, keyboard ? &lParam : nullptr);
    return 0;
}

LRESULT ButtonUp(HWND window, ComboState* s, LPARAM lParam) {
    const unsigned mode = ComboMode(window);
    if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
        // All zeros stop the repeat that ButtonDown started; without this the value would go on
        // stepping after the release.
        SetAutoRepeatMessage(0, 0, 0, 0);
        // Reported at the press and again here, because the repeat may have moved the value in
        // between.
        if (mode == COMBO_MODE_SPIN_LIST) ComboNotify(window, COMBO_NOTE_EDIT_CHANGED);
        ReleaseCapture();
    }
    int x, y;
    PointOf(lParam, &x, &y);
    // The release completes the click for the edit of a typing box, which needs it to follow its
    // own mouse handling.
    if (ComboIsFilter(window) && OverField(*s, x, y))
        SendMessage(s->edit, WMSG_LBUTTON_UP, 0, lParam);
    ComboNotify(window, COMBO_NOTE_CLICKED, true);
    return 0;
}

void MouseMove(HWND window, ComboState* s, LPARAM lParam) {
    int x, y;
    PointOf(lParam, &x, &y);
    // Kept so that the control is repainted only when a lit bit has really changed, not on each
    // move.
    const uint16_t before = s->state;
    const unsigned mode = ComboMode(window);
    if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
        s->state &= static_cast<uint16_t>(~(kComboFirstLit | kComboSecondLit));
        if (Inside(s->first, x, y))
            s->state |= kComboFirstLit;
        else if (Inside(s->second, x, y))
            s->state |= kComboSecondLit;
    } else if (Inside(s->first, x, y)) {
        s->state |= kComboButtonLit;
    } else {
        s->state &= static_cast<uint16_t>(~kComboButtonLit);
    }
    if (before != s->state) RepaintComboParts(window, *s);
}

// In this control the focus follows the pointer: entering takes it and leaving gives it up, which
// through KillFocus also closes an open drop-down list.
void Hover(HWND window, ComboState* s, bool entered) {
    const unsigned mode = ComboMode(window);
    const bool spin = mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST;
    // Only a hover-style drop-down or date box lights its button as soon as the pointer enters.
    // The spin arrows are lit by MouseMove, which knows which arrow is meant, and are only put out
    // here.
    const bool lights = (mode == COMBO_MODE_DROPDOWN || mode == COMBO_MODE_DATE) &&
                        (GetWindowStyle(window) & COMBO_STYLE_HOVER);
    if (entered) {
        SetFocusChild(window);
        SendMessage(window, WMSG_SET_FOCUS, 0, 0);
        if (lights) s->state |= kComboButtonLit;
    } else {
        if (spin) s->state &= static_cast<uint16_t>(~(kComboFirstLit | kComboSecondLit));
        if (lights) s->state &= static_cast<uint16_t>(~kComboButtonLit);
        SendMessage(window, WMSG_KILL_FOCUS, 0, 0);
    }
    RepaintComboParts(window, *s);
}

// Wheel A steps down (the next item), wheel B up.
void Wheel(HWND window, ComboState* s, bool wheelA, LPARAM lParam) {
    // The soft keyboard of a typing field has the wheel while it shows.
    const HWND keyboard = GetSoftKeyboardWindow();
    if (ComboIsFilter(window) && keyboard && keyboard != HWND_INVALID && IsWindowVisible(keyboard))
        return;
    int x, y;
    PointOf(lParam, &x, &y);
    const unsigned mode = ComboMode(window);
    const bool overField = OverField(*s, x, y);
    if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST) {
        if (!overField) return;
        EndControlEditMode();
        SetFocusChild(window);
        // The same reversal as for the arrows: wheel A sends 1 in a plain spin box and 0 in a spin
        // list.
        const bool down = (mode == COMBO_MODE_SPIN) == wheelA;
        SendMessage(window, COMBO_SPIN_STEP, down ? 1 : 0, 0);
        return;
    }
    if (mode != COMBO_MODE_DROPDOWN || !s->list) return;
    // The wheel changes the choice only when the pointer is over the field and the field holds the
    // focus; otherwise it may still scroll an open list below.
    if (overField && GetFocusChild(window) == s->edit) {
        EndControlEditMode();
        const int count = static_cast<int>(SendMessage(s->list, LISTBOX_GET_COUNT, 0, 0));
        const int current = static_cast<int>(SendMessage(window, COMBO_GET_CUR_SEL, 0, 0));
        if (count > 0) {
            const int start = std::clamp(current, 0, count - 1);
            // A current index at or beyond the count means that the field matches no item. The
            // walk then starts just outside the list: with five items, wheel A starts from 4 and
            // tries 0 first, and wheel B starts from 0 and tries 4 first.
            const bool matched = current < count;
            int i = matched ? start : (wheelA ? count - 1 : 0);
            // Walk round the list, skipping disabled items, until back home.
            for (int n = 0; n < count; ++n) {
                // Adding the count before subtracting keeps the index from going negative: with
                // five items, going up from 0 gives 4.
                i = wheelA ? (i + 1) % count : (i + count - 1) % count;
                // Back at the item the walk began with, so every other item is disabled and the
                // choice stays.
                if (matched && i == start) break;
                // Setting the selection is also the test: a disabled item is refused with this
                // code and the walk goes on, while any other answer ends it.
                if (SendMessage(window, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0) !=
                    COMBO_ERR_DISABLED)
                    break;
            }
        }
        ComboNotify(window, COMBO_NOTE_SELECT_OK, true);
        // Goes by the number of items, not by whether the choice moved. Both reports are sent even
        // without COMBO_STYLE_NOTIFY.
        if (count >= 2) ComboNotify(window, COMBO_NOTE_CHANGED, true);
        return;
    }
    if (Has(*s, kComboDropped) && Inside(s->drop, x, y))
        SendMessage(s->list, WMSG_VSCROLL, wheelA ? SB_LINE_DOWN : SB_LINE_UP, 0);
}

void ButtonDownNotice(HWND window, ComboState* s, WPARAM wParam, LPARAM lParam) {
    int x, y;
    PointOf(lParam, &x, &y);
    // With wParam 1 the point is in screen coordinates; the hit tests below need the client
    // area's.
    if (wParam == 1) ScreenToClient(window, &x, &y);
    // The drop-down is already off the screen, so only the bookkeeping is left: the bit, the
    // dialog code, the parent's reports and the typing state. ComboCloseList is not called here.
    if (Has(*s, kComboDropped)) {
        s->state &= static_cast<uint16_t>(~kComboDropped);
        g_dlgCode = COMBO_DLG_CODE_IDLE;
        ComboNotify(window, COMBO_NOTE_SELECT_CANCEL, true);
        ComboNotify(window, COMBO_NOTE_CLOSEUP, true);
        if (s->spinner) SendMessage(s->spinner, SPINTIME_UPDATE, 0, 0);
        if (ComboIsFilter(window)) {
            ComboCloseSoftKeyboard(s);
            ComboFilterCancel(window, s);
        }
    }
    // The bit set below works together with ButtonDown, which finds it set with the list hidden,
    // clears it and returns without opening. The modes are compared by order as well as by value,
    // so renumbering them would change which ones use the button test.
    const unsigned mode = ComboMode(window);
    // The press that follows on the control closes instead of reopening.
    if ((mode >= COMBO_MODE_SPIN_LIST && Inside(s->first, x, y)) ||
        ((mode == COMBO_MODE_DROPDOWN || mode == COMBO_MODE_DATE || mode == COMBO_MODE_TIME) &&
         OverField(*s, x, y)))
        s->state |= kComboDropped;
}

void EditCommand(HWND window, ComboState* s, int code) {
    switch (code) {
        case EDIT_NOTE_DBLCLK:
            ComboNotify(window, COMBO_NOTE_DBLCLK);
            break;
        case EDIT_NOTE_CLICKED:
            // A plain spin box does not report clicks on its field.
            if (ComboMode(window) != COMBO_MODE_SPIN) ComboNotify(window, COMBO_NOTE_CLICKED, true);
            break;
        case EDIT_NOTE_TYPED:
        case EDIT_NOTE_CHANGED:
            if (ComboIsFilter(window)) {
                // Typing narrows the list; the grid only receives characters.
                if (code == EDIT_NOTE_TYPED && !ComboIsGrid(window) && s->list)
                    ComboFilterTyped(window, s);
            } else if (s->list && GetFocusChild(window) == s->edit) {
                // In a box without typing, the list's selection follows the field's text. A text
                // that matches no item gives a negative index and leaves the selection alone.
                const int i = ComboMatchField(window, s);
                if (i >= 0) SendMessage(s->list, LISTBOX_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            }
            // Only typed text is reported to the parent; a plain change notice ends here.
            if (code == EDIT_NOTE_TYPED) ComboNotify(window, COMBO_NOTE_EDIT_CHANGED);
            break;
        default:
            break;
    }
}

// A character picked in the typing grid goes in at the field's caret.
void TypeGridItem(ComboState* s) {
    const int i = static_cast<int>(SendMessage(s->list, LISTBOX_GET_CUR_SEL, 0, 0));
    const LRESULT len = SendMessage(s->list, LISTBOX_GET_TEXT_LEN, static_cast<WPARAM>(i), 0);
    // A text must leave room for its end in the buffer, so one of exactly kComboTextBytes is
    // refused too. A negative length means that there is no text to insert.
    if (len < 0 || len >= kComboTextBytes) return;
    std::array<char, kComboTextBytes> text{};
    SendMessage(s->list, LISTBOX_GET_TEXT, static_cast<WPARAM>(i),
                reinterpret_cast<LPARAM>(text.data()));
    text.back() = '\0';
    SendMessage(s->edit, EDIT_INSERT_TEXT, static_cast<WPARAM>(len),
                reinterpret_cast<LPARAM>(text.data()));
    ShowCaret(s->edit);
}

// The list's selection into the field; a change is reported when asked.
// Nothing happens when the field shows it already, so that a click's
// selection, taken up first when the click closes the list, is not
// reported twice.
void ShowListChoice(HWND window, ComboState* s, bool report) {
    const int i = static_cast<int>(SendMessage(s->list, LISTBOX_GET_CUR_SEL, 0, 0));
    // A negative index means that nothing is selected in the list.
    if (i < 0 || ComboMatchField(window, s) == i) return;
    // The field is filled before the report, so a parent that reads it while handling the notice
    // gets the new text.
    ComboShowItem(s, i);
    if (report) ComboNotify(window, COMBO_NOTE_CHANGED);
}

void ListCommand(HWND window, ComboState* s, int code) {
    const bool typingGrid = ComboIsFilter(window) && ComboIsGrid(window);
    switch (code) {
        case LISTBOX_NOTE_SEL_CHANGED:
        case LISTBOX_NOTE_CLICK_CURRENT:
            if (typingGrid) {
                // Picking the same character again arrives as a click on the current item. It must
                // be typed again, though the selection has not changed and no change is reported.
                TypeGridItem(s);
                if (code == LISTBOX_NOTE_SEL_CHANGED) ComboNotify(window, COMBO_NOTE_CHANGED);
            } else {
                ShowListChoice(window, s, code == LISTBOX_NOTE_SEL_CHANGED);
            }
            break;
        case LISTBOX_NOTE_DBLCLK:
            ComboNotify(window, COMBO_NOTE_DBLCLK);
            break;
        case LISTBOX_NOTE_KILL_FOCUS:
        case LISTBOX_NOTE_CLICKED:
            // The typing grid stays open while characters are picked.
            if (ComboMode(window) == COMBO_MODE_DROPDOWN && Has(*s, kComboDropped) &&
                IsWindowVisible(s->list) && !typingGrid) {
                // The pointer selects the item it passes over without a
                // notification, so a click on it is the choice.
                if (code == LISTBOX_NOTE_CLICKED) ShowListChoice(window, s, true);
                // Losing the focus closes the list the same way as a click, but only the click
                // takes up the item under the pointer first.
                ComboCloseList(window, s, COMBO_NOTE_SELECT_OK, false);
            }
            if (code == LISTBOX_NOTE_KILL_FOCUS && ComboIsFilter(window)) {
                ComboCloseSoftKeyboard(s);
                // Ends the narrowing done by typing, so that the next opening starts from the full
                // list; a grid is never narrowed.
                if (!ComboIsGrid(window)) ComboFilterShowAll(s);
            }
            break;
        default:
            break;
    }
}

// The low word of wParam names the child and the high word its notice. Notices of a list or
// calendar that the state does not hold are dropped.
LRESULT Command(HWND window, ComboState* s, WPARAM wParam) {
    const int id = static_cast<int> LOWORD(wParam);
    const int code = static_cast<int>(HIWORD(wParam));
    if (id == kComboEditId) EditCommand(window, s, code);
    if (id == kComboListId && s->list) ListCommand(window, s, code);
    if (id == COMBO_CALENDAR_ID && s->calendar) ComboDateCommand(window, s, code);
    return 0;
}

LRESULT Enable(HWND window, ComboState* s, WPARAM wParam, LPARAM lParam) {
    SendMessage(s->edit, WMSG_ENABLE, wParam, lParam);
    const bool disabled = (GetWindowStyle(window) & kDisabled) != 0;
    // A wParam of 0 means disable. When the style already agrees, as with a disabled box told to
    // disable again, nothing is changed or repainted.
    if (disabled == (wParam == 0)) return 0;
    if (wParam == 0)
        IncludeWindowStyle(window, kDisabled);
    else
        ExcludeWindowStyle(window, kDisabled);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT Paint(HWND window, const ComboState& s) {
    ctrl::PaintWindow(window, [&](HDC dc) { PaintComboBox(window, dc, s); });
    return 0;
}

// Tells whether erasing covers the whole client area, so its cases must stay in step with
// EraseBackground: the hover style erases nothing, the plain background fills everything, and
// otherwise the edit frame decides.
BOOL ErasesOpaque(HWND window) {
    const DWORD style = GetWindowStyle(window);
    if (style & COMBO_STYLE_HOVER) return 0;
    return (style & COMBO_STYLE_PLAIN_BKGND) ? 1 : ctrl::EditFrameCoversClient(window);
}

LRESULT EraseBackground(HWND window, HDC dc, const RECT* clip) {
    const DWORD style = GetWindowStyle(window);
    if (style & COMBO_STYLE_HOVER) return 0;
    RECT rc{};
    GetClientRect(window, &rc);
    // Without a clip the whole client area is erased, counted from 0,0.
    RECT area = {0, 0, rc.right - rc.left, rc.bottom - rc.top};
    if (clip) area = *clip;
    // Only the part to be painted again is erased: the painters fill the
    // whole client area, which would wipe the button picture and the field
    // outside that part (a drop-down closing beside the control asks for
    // such parts).
    ctrl::ClientDC paint(window, dc);
    if (!paint) return 0;
    if (clip) ClipRectIntersect(paint, clip);
    if (style & COMBO_STYLE_PLAIN_BKGND)
        EraseComboBoxBackground(window, paint, &area);
    else
        DrawEditFrameBackground(window, paint, &area);
    return 0;
}

// Either pointer may be null when the caller does not want that child. A time box answers with its
// spinner in place of the list, and HideComboListBeforeMove relies on this to hide whichever of
// them there is.
LRESULT GetChildren(const ComboState& s, WPARAM wParam, LPARAM lParam) {
    if (wParam) *reinterpret_cast<HWND*>(wParam) = s.edit;
    if (lParam) *reinterpret_cast<HWND*>(lParam) = s.spinner ? s.spinner : s.list;
    return 0;
}

} // namespace

// Changes the answer for all combo boxes at once. Creating a box, losing the focus and an outside
// close put it back to idle.
void SetComboDlgCode(int code) {
    g_dlgCode = code;
}

int ComboDlgCode() {
    return g_dlgCode;
}

extern "C" int GetComboDlgCode(void) {
    return g_dlgCode;
}

// Without COMBO_STYLE_NOTIFY the parent hears only the reports sent with always set, such as
// clicks and the notices of an outside close.
void ComboNotify(HWND window, int code, bool always) {
    if (always || (GetWindowStyle(window) & COMBO_STYLE_NOTIFY))
        NotifyParent(window, GetDlgCtrlID(window), code);
}

LRESULT ComboPassOn(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return __ov_def_proc[2](window, message, wParam, lParam);
}

bool ComboOnAuxOutput() {
    return IsAuxOutput(CurrentDisplayIndex) != 0;
}

int ComboItemHeight(HWND window) {
    // Measures the screen's font rather than the window's, plus two pixels. The row is at least 40
    // high unless the box shows swatches: a font of 24 gives 40 for a normal box and 26 for
    // swatches.
    const int h = GetFontHeight(HDC_SCREEN) + 2;
    const int floor = (GetWindowExStyle(window) & COMBO_EX_SWATCH) ? 0 : 40;
    return std::max(h, floor);
}

namespace {

// Handles what the modes have in common. A message that leaves the switch by break goes on to the
// handler of its mode at the end.
LRESULT OnMessage(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam) {
    const unsigned mode = ComboMode(window);
    switch (message) {
        case WMSG_CREATE:
            return Create(window, static_cast<uintptr_t>(lParam));
        case WMSG_DESTROY:
            Destroy(window);
            return 0;
        case WMSG_PAINT:
            return Paint(window, *s);
        case WMSG_ERASE_BACKGROUND:
            return EraseBackground(window, reinterpret_cast<HDC>(wParam),
                                   reinterpret_cast<const RECT*>(lParam));
        case WMSG_ADJUST_SIZE:
            AdjustSize(window, *s, reinterpret_cast<const RECT*>(wParam),
                       reinterpret_cast<RECT*>(lParam));
            return 0;
        case WMSG_SIZE_CHANGED: {
            const RECT* rc = reinterpret_cast<const RECT*>(lParam);
            if (rc) Layout(window, s, rc->right - rc->left, rc->bottom - rc->top);
            return 0;
        }
        case WMSG_SET_FOCUS:
            SetFocus(window, s);
            return 0;
        case WMSG_KILL_FOCUS:
            KillFocus(window, s);
            return 0;
        case WMSG_FOCUS_CHANGED:
            if (!(GetWindowStyle(window) & COMBO_STYLE_HOVER) && mode != COMBO_MODE_SPIN_LIST)
                InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WMSG_FONT_CHANGED:
            SetWindowFont(s->edit, GetWindowFont(window));
            if (s->list) SetWindowFont(s->list, GetWindowFont(window));
            return 0;
        case WMSG_ENABLE:
            return Enable(window, s, wParam, lParam);
        case WMSG_GET_DLG_CODE:
            return g_dlgCode;
        case WMSG_LBUTTON_DOWN:
            // A press over an open child belongs to the child alone; ButtonDown would take it for
            // a press on the control and could close the list.
            if (DropChildAt(*s, lParam)) return ComboPassOn(window, message, wParam, lParam);
            return ButtonDown(window, s, lParam);
        case WMSG_LBUTTON_UP:
            // Unlike the press, the release is handled here as well after it is passed on, so that
            // a running repeat and the capture end wherever the pointer is.
            if (DropChildAt(*s, lParam)) ComboPassOn(window, message, wParam, lParam);
            return ButtonUp(window, s, lParam);
        case WMSG_MOUSE_MOVE:
            // The move is also handled here, so that the button goes dark once the pointer is over
            // the open child.
            if (DropChildAt(*s, lParam)) ComboPassOn(window, message, wParam, lParam);
            MouseMove(window, s, lParam);
            return 0;
        case WMSG_MOUSE_HOVER:
            Hover(window, s, wParam != 0);
            return 0;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B:
            Wheel(window, s, message == WMSG_WHEEL_A, lParam);
            return 0;
        case WMSG_BUTTON_DOWN_NOTICE:
            ButtonDownNotice(window, s, wParam, lParam);
            return 0;
        case WMSG_KEY_DOWN:
            if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST)
                return ComboSpinKey(window, s, static_cast<int>(wParam));
            if (mode == COMBO_MODE_DROPDOWN)
                return ComboDropDownKey(window, s, static_cast<int>(wParam), lParam);
            if (mode == COMBO_MODE_DATE)
                return ComboDateKey(window, s, static_cast<int>(wParam), lParam);
            if (mode == COMBO_MODE_TIME)
                return ComboTimeKey(window, s, static_cast<int>(wParam), lParam);
            // Simple mode has no key handler of its own and goes on to the list's handler below.
            break;
        case WMSG_COMMAND:
            return Command(window, s, wParam);
        case COMBO_GET_CHILDREN:
            return GetChildren(*s, wParam, lParam);
        case COMBO_SPIN_STEP:
        case COMBO_SPIN_PAGE_STEP:
            if (mode == COMBO_MODE_SPIN || mode == COMBO_MODE_SPIN_LIST)
                return ComboSpinStep(window, s, wParam != 0, message == COMBO_SPIN_PAGE_STEP);
            break;
        default:
            break;
    }
    if (mode == COMBO_MODE_SPIN) return ComboSpinMsgProc(window, s, message, wParam, lParam);
    if (mode == COMBO_MODE_DATE) return ComboBoxDateMsgProc(window, s, message, wParam, lParam);
    // Takes the remaining modes, including simple and time, besides the drop-down and the spin
    // list.
    return ComboBoxListMsgProc(window, s, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT ComboBoxCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ComboState, OnMessage>(window, message, wParam, lParam);
}

namespace {

int ComboSoftKeyboardOnClick(DWORD, DWORD exStyle) {
    return (exStyle & WEXSTYLE_KEEP_SOFT_KEYBOARD) ? SOFTKBD_CLICK_KEEP : SOFTKBD_CLICK_FOLLOW;
}

// A dropped list would stay where the box was.
void HideComboListBeforeMove(HWND window) {
    // Stays 0 when the box has no such child, and the IsWindow test then skips the hiding.
    HWND list = 0;
    SendMessage(window, COMBO_GET_CHILDREN, 0, reinterpret_cast<LPARAM>(&list));
    if (IsWindow(list)) ShowWindow(list, SW_HIDE);
}

} // namespace

// The fields are named, and C++ requires them in the order in which the descriptor declares them.
const ControlClassDescriptor kComboBoxClass = {
    .name = COMBOBOX_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_NORMAL},
    .proc = ComboBoxCtrlProc,
    .behaviour = {0, ComboSoftKeyboardOnClick, HideComboListBeforeMove, ErasesOpaque},
};
