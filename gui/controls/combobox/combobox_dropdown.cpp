// The item messages of the list modes, passed on to the list box, and the
// drop-down list: its size grows with the items while the host has room.
#include <algorithm>
#include <array>
#include <cstring>

#include "gui/controls/combobox/combobox_internal.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listbox.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

// WinMainMetrics index of the vertical scroll bar's width.
constexpr int kAuxScrollWidth = 16;
// Cap on the rows of a plain list on the auxiliary output; grids are not held to it.
constexpr int kAuxMaxRows = 7;
constexpr int kDropMargin = 4;
constexpr int kGridRow = 6;
constexpr int kSwatchRow = 8;
constexpr int kSwatchRowWide = 16;
constexpr int kSwatchWideAfter = 32;
constexpr int kNumberedGridMargin = 8;
constexpr int kGridWidth = 360;
constexpr int kGridWidthAux = 200;

LRESULT ToList(const ComboState* s, int message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(s->list, message, wParam, lParam);
}

// Item `index`'s text, cut to the buffer and always terminated.
bool ItemText(const ComboState* s, int index, std::array<char, kComboTextBytes>* out) {
    (*out)[0] = '\0';
    // The length is asked for first, as the list's copy has no buffer size to keep to. A negative
    // length means there is no text to get, and the buffer is then left as an empty string.
    const LRESULT len = ToList(s, LISTBOX_GET_TEXT_LEN, static_cast<WPARAM>(index), 0);
    if (len < 0) return false;
    // Strictly less, so that one byte remains for the terminator.
    if (len < static_cast<LRESULT>(out->size())) {
        if (ToList(s, LISTBOX_GET_TEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(out->data())) < 0)
            return false;
        (*out)[static_cast<size_t>(len)] = '\0';
        return true;
    }
    // A longer item would overrun the fixed buffer: read it whole, keep the head.
    char* whole = new (std::nothrow) char[static_cast<size_t>(len) + 1];
    // The buffer was emptied at the start, so a failed allocation also leaves a valid empty text.
    if (!whole) return false;
    const bool ok = ToList(s, LISTBOX_GET_TEXT, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(whole)) >= 0;
    if (ok) {
        std::memcpy(out->data(), whole, out->size() - 1);
        (*out)[out->size() - 1] = '\0';
    }
    delete[] whole;
    return ok;
}

// Width a row needs: the text, 8 spare and the scroll bar. A null text or a swatch list, which
// shows no text, counts as zero width before these additions.
int NeededWidth(HWND window, const char* text) {
    int w = 0;
    if (text && !(GetWindowExStyle(window) & COMBO_EX_SWATCH)) {
        SIZE size{};
        w = ControlTextExtent(window, text, -1, &size);
    }
    return w + 8 + (ComboOnAuxOutput() ? kAuxScrollWidth : WinMainMetrics[WMM_CXVSCROLL]);
}

// A list already where the drop rectangle is stays as it is: a fill of
// many items moves it only while it grows.
void MoveList(const ComboState* s) {
    const RECT& d = s->drop;
    RECT now{};
    if (GetWindowRect(s->list, &now) && EqualRect(&now, &d)) return;
    MoveWindow(s->list, d.left, d.top, d.right - d.left, d.bottom - d.top, FALSE);
}

// The grid's rows: six items a row, a swatch grid eight (sixteen past 32
// items); the numbered grid keeps a spare row and a wider margin.
void GridSize(HWND window, ComboState* s, int item) {
    const DWORD ex = GetWindowExStyle(window);
    const int n = s->itemCount;
    const bool swatch = (ex & COMBO_EX_SWATCH) != 0;
    // 32 swatches make four rows of eight, but 33 make three rows of sixteen.
    const int perRow = swatch ? (n > kSwatchWideAfter ? kSwatchRowWide : kSwatchRow) : kGridRow;
    // Rounded up: 13 items at six a row give 2 full rows and one more for the rest.
    int rows = n / perRow + (n % perRow ? 1 : 0);
    int margin = kDropMargin;
    // A grid with neither the swatch nor the filter style is the numbered one; its 13 items take 4
    // rows instead of 3.
    if (!swatch && !(ex & COMBO_EX_FILTER)) {
        rows = n / perRow + 1 + (n % perRow ? 1 : 0);
        margin = kNumberedGridMargin;
    }
    s->listHeight = rows * item;
    s->drop.bottom = s->drop.top + s->listHeight + margin;
    // The grid has a fixed width, which does not depend on the items; with the hover style the
    // present width is kept.
    if (!(GetWindowStyle(window) & COMBO_STYLE_HOVER))
        s->drop.right = s->drop.left + (ComboOnAuxOutput() ? kGridWidthAux : kGridWidth);
}

// Counting and sizing on an add.
void GrowForItem(HWND window, ComboState* s, const char* text) {
    const HWND host = GetMainWindowHandle(window);
    RECT hostClient{}, own{}, ownClient{};
    GetClientRect(host, &hostClient);
    // The host's origin on the screen. The box's own position is taken the same way into cx and
    // cy, so cy - hy is how far the box lies below the host's top.
    int hx = 0, hy = 0;
    ClientToScreen(host, &hx, &hy);
    const int H = hostClient.bottom - hostClient.top;
    const int hostWidth = hostClient.right - hostClient.left;
    GetWindowRect(window, &own);
    GetClientRect(window, &ownClient);
    int cx = 0, cy = 0;
    ClientToScreen(window, &cx, &cy);
    const int ch = own.bottom - own.top, cw = own.right - own.left;
    const unsigned mode = ComboMode(window);
    // The always-shown list keeps the size and place its layout gave it.
    if (s->itemCount == 0 && mode != COMBO_MODE_SIMPLE) {
        const int cw1 = ownClient.right - ownClient.left, ch1 = ownClient.bottom - ownClient.top;
        // A starting rectangle one high, two below the field. A listHeight of 1 lets the test
        // below ask for just one row, and the first growth replaces it with a full row.
        s->listHeight = 1;
        s->drop = RECT{0, ch1 + 2, cw1, ch1 + 3};
    }
    s->itemCount++;
    // The other modes only need the item counted.
    if (mode != COMBO_MODE_DROPDOWN) return;
    const int needed = NeededWidth(window, text);
    const int item = ComboItemHeight(window);
    const bool grid = (GetWindowStyle(window) & COMBO_STYLE_GRID) != 0;
    // The larger of the space above and below the box, less the gap of two. In a host 400 high, a
    // box 30 high at 100 has 98 above and 268 below, so room is 268.
    int room = std::max(cy - hy - 2, H + hy - cy - ch - 2);
    if (ComboOnAuxOutput() && !grid) room = std::min(room, kAuxMaxRows * item);
    // The list's own rows decide, not its frame, so that the auxiliary
    // output's seven rows fit in seven item heights.
    if (room >= s->listHeight + item) {
        // With a room of 268 and rows of 20, the thirteenth item still grows the list from 240 to
        // 260. The fourteenth would need 280, so the height stays and the list has to scroll.
        if (!grid) {
            // Computed from the whole count rather than added to, which also drops the starting
            // height of 1.
            s->listHeight = s->itemCount * item;
            s->drop.bottom = s->drop.top + s->listHeight + kDropMargin;
        } else {
            GridSize(window, s, item);
        }
    }
    const int height = s->drop.bottom - s->drop.top;
    // Placed above when it would pass the host's bottom. In a host 400 high at the screen's top, a
    // box 30 high at 300 with a list of 104 would end at 436, so the list goes from -106 to -2.
    if (hy + H < cy + ch + 2 + height) {
        s->drop.bottom = -2;
        s->drop.top = -2 - height;
    } else if (s->drop.top < 0) {
        // A list that was above but now fits below moves back down.
        s->drop.top = ch + 2;
        s->drop.bottom = s->drop.top + height;
    }
    // The drop only ever widens here, so the widest text added so far decides.
    if (s->drop.right - s->drop.left < needed) {
        s->drop.left = 0;
        s->drop.right = cw;
        if (hostWidth < cx - hx + needed) {
            // Too wide to the right of the box's left edge, so the list is lined up with the box's
            // right edge and reaches out to the left.
            s->drop.left = cw - needed;
            // If that passes the screen's left edge, the list starts at the edge instead. A box at
            // 50, 100 wide, with 200 needed would start at -100, which is -50 on the screen; it
            // gets left -50 and right 150.
            if (cw - needed + cx < 1) {
                s->drop.left = -cx;
                s->drop.right = needed - cx;
            }
        } else {
            s->drop.right = needed;
        }
    }
    MoveList(s);
}

// Back to the height of one row, so that later adds grow the list from there.
void Shrink(HWND window, ComboState* s) {
    const int item = ComboItemHeight(window);
    s->listHeight = item;
    s->drop.bottom = s->drop.top + item;
    MoveList(s);
}

void SetField(ComboState* s, const char* text) {
    SendMessage(s->edit, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Selects by position. A position the list refuses clears the field, while a disabled item leaves
// the field as it was and has its own error code.
LRESULT SetCurSel(HWND window, ComboState* s, WPARAM index) {
    const LRESULT r = ToList(s, LISTBOX_SET_CUR_SEL, index, 0);
    if (r == LISTBOX_ERR) {
        SetField(s, "");
        return COMBO_ERR;
    }
    if (r == LISTBOX_ERR_DISABLED) return COMBO_ERR_DISABLED;
    // The position is read back from the list, so the field shows what is really selected there.
    ComboShowItem(s, static_cast<int>(ToList(s, LISTBOX_GET_CUR_SEL, 0, 0)));
    return ComboPassOn(window, COMBO_SET_CUR_SEL, index, 0);
}

LRESULT SetCurIndex(HWND window, ComboState* s, WPARAM value) {
    // A negative value is looked up as 0, but the message passed on at the end carries the value
    // as it was given.
    const WPARAM v = static_cast<intptr_t>(value) < 0 ? 0 : value;
    const LRESULT r = ToList(s, LISTBOX_SELECT_VALUE, v, 0);
    // Here a disabled item clears the field too, unlike in SetCurSel.
    if (r == LISTBOX_ERR_DISABLED || r == LISTBOX_ERR) {
        SetField(s, "");
        return r == LISTBOX_ERR ? COMBO_ERR : COMBO_ERR_DISABLED;
    }
    // A value no item has leaves nothing selected: the field must not go on
    // showing the item that was.
    const int current = static_cast<int>(ToList(s, LISTBOX_GET_CUR_SEL, 0, 0));
    if (current < 0 || ToList(s, LISTBOX_GET_CUR_VALUE, 0, 0) < 0) {
        SetField(s, "");
        return COMBO_ERR;
    }
    ComboShowItem(s, current);
    return ComboPassOn(window, COMBO_SET_CUR_INDEX, value, 0);
}

// The first item from `start` on that begins with the text becomes the
// selection and is shown; its index, or COMBO_ERR when none begins so.
LRESULT SelectString(HWND window, ComboState* s, WPARAM start, LPARAM text) {
    // Without this check a null text would reach the list's search.
    if (!text) return COMBO_ERR;
    const LRESULT i = ToList(s, LISTBOX_FIND_STRING, start, text);
    if (i < 0) return COMBO_ERR;
    const LRESULT r = SetCurSel(window, s, static_cast<WPARAM>(i));
    // An error from the selection, such as a disabled item, wins over the position found.
    return r < 0 ? r : i;
}

// Selects the item matching the field; its position, or the count when none.
LRESULT GetCurSel(HWND window, ComboState* s) {
    const int i = ComboMatchField(window, s);
    if (i < 0) return ToList(s, LISTBOX_GET_COUNT, 0, 0);
    // The field decides what is current, as its text may have been set without the list. The
    // list's selection is brought into line with it.
    ToList(s, LISTBOX_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
    return i;
}

// Answers the matching item's value, or its position when the value is below 1. An item at
// position 2 with value 0 answers 2.
LRESULT GetCurIndex(HWND window, ComboState* s) {
    const int i = ComboMatchField(window, s);
    if (i < 0) return COMBO_ERR;
    ToList(s, LISTBOX_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
    const LRESULT v = ToList(s, LISTBOX_GET_CUR_VALUE, 0, 0);
    return v < 1 ? i : v;
}

// After a delete at `index`: the same position, or the new last one.
void AfterDelete(HWND window, ComboState* s, int index) {
    s->itemCount = std::max(s->itemCount - 1, 0);
    // The list's own count decides, not itemCount, which serves the sizing.
    const int count = static_cast<int>(ToList(s, LISTBOX_GET_COUNT, 0, 0));
    if (count <= 0) {
        SetField(s, "");
        Shrink(window, s);
        return;
    }
    // Deleting position 3 of four leaves three items and selects 2; deleting position 1 selects
    // the item that moved into it.
    SetCurSel(window, s, static_cast<WPARAM>(index < count ? index : count - 1));
}

// Every add message comes through here, so an item is counted and the drop sized only when the
// list took it. The text is also measured for the width, so it must still be valid after the
// list's call.
LRESULT Add(HWND window, ComboState* s, int listMessage, WPARAM value, LPARAM text) {
    const LRESULT r = ToList(s, listMessage, value, text);
    if (r >= 0) GrowForItem(window, s, reinterpret_cast<const char*>(text));
    return r;
}

bool IsCursorInside(HWND window, const ComboState* s) {
    // The flag alone is not enough, as the list must also be on the screen.
    if (!(s->state & kComboDropped) || !s->list || !IsWindowVisible(s->list)) return false;
    POINT p{};
    GetCursorPos(&p);
    int x = p.x, y = p.y;
    ScreenToClient(window, &x, &y);
    // The drop rectangle is relative to the box, hence the conversion of the cursor above. The
    // right and bottom edges are outside.
    return x >= s->drop.left && x < s->drop.right && y >= s->drop.top && y < s->drop.bottom;
}

} // namespace

// Finds the item the field shows, -1 when there is none. It runs through the items one by one and
// stops at the first match, so of several equal items the first wins.
int ComboMatchField(HWND window, const ComboState* s) {
    if (!s->list) return -1;
    const int count = static_cast<int>(ToList(s, LISTBOX_GET_COUNT, 0, 0));
    // A swatch has no text to compare; its item data is matched with the value the edit holds.
    if (GetWindowExStyle(window) & COMBO_EX_SWATCH) {
        const LRESULT swatch = SendMessage(s->edit, EDIT_GET_SWATCH, 0, 0);
        for (int i = 0; i < count; ++i)
            if (ToList(s, LISTBOX_GET_ITEM_DATA, static_cast<WPARAM>(i), 0) == swatch) return i;
        return -1;
    }
    // Items are cut to this same buffer size, so long ones that differ only past the cut count as
    // equal.
    std::array<char, kComboTextBytes> field{};
    SendMessage(s->edit, WMSG_GET_TEXT, field.size(), reinterpret_cast<LPARAM>(field.data()));
    field.back() = '\0';
    std::array<char, kComboTextBytes> item{};
    for (int i = 0; i < count; ++i)
        if (ItemText(s, i, &item) && std::strcmp(item.data(), field.data()) == 0) return i;
    return -1;
}

void ComboShowItem(ComboState* s, int index) {
    if (!s->list || index < 0) return;
    // The style belongs to the combo box, which is reached as the edit's parent.
    if (GetWindowExStyle(GetParent(s->edit)) & COMBO_EX_SWATCH) {
        SendMessage(s->edit, EDIT_SET_SWATCH, 0,
                    ToList(s, LISTBOX_GET_ITEM_DATA, static_cast<WPARAM>(index), 0));
        return;
    }
    std::array<char, kComboTextBytes> text{};
    // If the text cannot be had, ItemText leaves an empty one and the field is cleared rather than
    // left on the old item.
    ItemText(s, index, &text);
    SetField(s, text.data());
}

// Shows the list with the field's item selected. A caller that has put the list in place itself
// passes placed, and one that wants no soft keyboard passes a null keyboardAt. The dropped flag is
// set before the owner hears of it.
void ComboOpenList(HWND window, ComboState* s, bool focusList, bool placed,
                   const LPARAM* keyboardAt) {
    if (!s->list) return;
    // Grown sizes may only be in s->drop, so the window is brought there before it is shown.
    if (!placed) MoveList(s);
    ShowWindow(s->list, SW_SHOW);
    const int i = ComboMatchField(window, s);
    if (i >= 0) ToList(s, LISTBOX_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
    if (keyboardAt) ComboOpenSoftKeyboard(window, s, *keyboardAt);
    // However it opened, the open list takes the keys: a page would
    // otherwise move the focus on the arrows and close itself on Esc.
    SetComboDlgCode(COMBO_DLG_CODE_DROPPED);
    if (focusList) SetFocusChild(s->list);
    s->state |= kComboDropped;
    ComboNotify(window, COMBO_NOTE_DROPDOWN);
}

// closeCode tells the owner how it ended and COMBO_NOTE_CLOSEUP follows. Hiding the list, clearing
// the flag and settling the filter come first, so handlers of both notes find the list closed.
void ComboCloseList(HWND window, ComboState* s, int closeCode, bool always) {
    if (s->list) ShowWindow(s->list, SW_HIDE);
    SetComboDlgCode(COMBO_DLG_CODE_IDLE);
    s->state &= static_cast<uint16_t>(~kComboDropped);
    // A cancel goes to ComboFilterCancel while filterSaved still stands; any other ending drops
    // the saved state.
    if (closeCode == COMBO_NOTE_SELECT_CANCEL)
        ComboFilterCancel(window, s);
    else
        s->filterSaved = false; // the choice stands
    ComboNotify(window, closeCode, always);
    ComboNotify(window, COMBO_NOTE_CLOSEUP, always);
}

LRESULT ComboBoxListMsgProc(HWND window, ComboState* s, int message, WPARAM wParam, LPARAM lParam) {
    LRESULT timeResult = 0;
    // The time field gets the first look and can answer a message before the list handling sees
    // it.
    if (ComboTimeFieldMsg(window, s, message, wParam, lParam, &timeResult)) return timeResult;
    switch (message) {
        // These need only the edit, so they come before the test for a list and also work in modes
        // without one.
        case WMSG_GET_TEXT_LENGTH:
        case WMSG_GET_TEXT:
        case WMSG_SET_TEXT:
            return SendMessage(s->edit, message, wParam, lParam);
        case COMBO_GET_SEL_TEXT:
            return SendMessage(s->edit, EDIT_GET_SEL_TEXT, wParam, lParam);
        case COMBO_LIMIT_TEXT:
            return SendMessage(s->edit, EDIT_LIMIT_TEXT, wParam, lParam);
        case COMBO_SELECT_TO:
            return SendMessage(s->edit, EDIT_SELECT_TO, wParam, lParam);
        default:
            break;
    }
    // Without a list the drop queries get a plain answer and all else is passed on. From here down
    // the code can rely on s->list.
    if (!s->list) {
        switch (message) {
            case COMBO_GET_DROPPED_RECT:
                return COMBO_ERR;
            case COMBO_IS_DROPPED:
            case COMBO_IS_CURSOR_INSIDE:
                return 0;
            default:
                return ComboPassOn(window, message, wParam, lParam);
        }
    }
    switch (message) {
        case COMBO_ADD_STRING:
            return Add(window, s, LISTBOX_ADD_STRING, wParam, lParam);
        case COMBO_ADD_MARKED_A:
            return Add(window, s, LISTBOX_ADD_MARKED_A, wParam, lParam);
        case COMBO_ADD_STRING_FLAGGED:
            return Add(window, s, LISTBOX_ADD_MARKED_B, wParam, lParam);
        case COMBO_ADD_MARKED_C:
            return Add(window, s, LISTBOX_ADD_MARKED_C, wParam, lParam);
        case COMBO_ADD_MARKED_D:
            return Add(window, s, LISTBOX_ADD_MARKED_D, wParam, lParam);
        case COMBO_ADD_DISABLED:
            return Add(window, s, LISTBOX_ADD_DISABLED, wParam, lParam);
        case COMBO_DELETE_STRING: {
            const LRESULT r = ToList(s, LISTBOX_DELETE_STRING, wParam, 0);
            // Only a delete the list confirmed with 0 changes the count and the selection.
            if (r == 0) AfterDelete(window, s, static_cast<int>(wParam));
            return r;
        }
        case COMBO_GET_COUNT:
            return ToList(s, LISTBOX_GET_COUNT, 0, 0);
        case COMBO_GET_CUR_SEL:
            return GetCurSel(window, s);
        case COMBO_GET_ITEM_TEXT:
            return ToList(s, LISTBOX_GET_TEXT, wParam, lParam);
        case COMBO_GET_ITEM_TEXT_LEN:
            return ToList(s, LISTBOX_GET_TEXT_LEN, wParam, 0);
        case COMBO_INSERT_STRING: {
            const LRESULT r = ToList(s, LISTBOX_INSERT_STRING, wParam, lParam);
            if (r >= 0) s->itemCount++;
            return r;
        }
        case COMBO_RESET_CONTENT:
            ToList(s, LISTBOX_RESET_CONTENT, 0, 0);
            SetField(s, "");
            return 0;
        case COMBO_FIND_STRING:
            return ToList(s, LISTBOX_FIND_STRING, wParam, lParam);
        case COMBO_FIND_STRING_EXACT:
            return ToList(s, LISTBOX_FIND_STRING_EXACT, wParam, lParam);
        case COMBO_SET_CUR_SEL:
            return SetCurSel(window, s, wParam);
        case COMBO_SELECT_STRING:
            return SelectString(window, s, wParam, lParam);
        case COMBO_GET_ITEM_DATA:
            return ToList(s, LISTBOX_GET_ITEM_DATA, wParam, 0);
        case COMBO_SET_ITEM_DATA:
            return ToList(s, LISTBOX_SET_ITEM_DATA, wParam, lParam);
        case COMBO_GET_DROPPED_RECT:
            // A null rectangle is tolerated. The answer is relative to the combo box, not to the
            // screen.
            if (lParam) *reinterpret_cast<RECT*>(lParam) = s->drop;
            return 0;
        case COMBO_SET_ITEM_HEIGHT:
            return ToList(s, LISTBOX_SET_ITEM_HEIGHT, wParam, lParam);
        case COMBO_GET_ITEM_HEIGHT:
            return ToList(s, LISTBOX_GET_ITEM_HEIGHT, 0, 0);
        case COMBO_IS_CURSOR_INSIDE:
            return IsCursorInside(window, s) ? 1 : 0;
        case COMBO_SET_STRING_CMP:
            return ToList(s, LISTBOX_SET_STRING_CMP, wParam, lParam);
        case COMBO_GET_CUR_INDEX:
            return GetCurIndex(window, s);
        case COMBO_SET_CUR_INDEX:
            return SetCurIndex(window, s, wParam);
        case COMBO_RESET_ITEMS: {
            const LRESULT r = ToList(s, LISTBOX_RESET_ALL, 0, 0);
            if (r == 0) {
                // With the count at 0, the next add sets up the drop rectangle afresh.
                s->itemCount = 0;
                SetField(s, "");
                Shrink(window, s);
            }
            return r;
        }
        case COMBO_DELETE_ITEM: {
            // Deletes by value: selecting the value lets the list turn it into a position, which
            // the delete needs. When it cannot be selected, nothing is deleted.
            if (ToList(s, LISTBOX_SELECT_VALUE, wParam, 0) < 0) return COMBO_ERR;
            const int index = static_cast<int>(ToList(s, LISTBOX_GET_CUR_SEL, 0, 0));
            const LRESULT r = ToList(s, LISTBOX_DELETE_STRING, static_cast<WPARAM>(index), 0);
            if (r == 0) AfterDelete(window, s, index);
            return r;
        }
        case COMBO_IS_DROPPED:
            // Answered from the window itself, not from the dropped flag.
            return IsWindowVisible(s->list) ? 1 : 0;
        default:
            break;
    }
    return ComboPassOn(window, message, wParam, lParam);
}
