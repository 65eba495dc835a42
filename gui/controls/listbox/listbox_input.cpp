// The list box's keys, type-ahead characters, clicks, pointer tracking and
// scrolling.
#include <algorithm>

#include "gui/controls/listbox/listbox_internal.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/scrollbar.h"

namespace listbox {

namespace {

constexpr int kThumbTrack = 10;
constexpr int kCheckLeft = 1;
constexpr int kCheckRight = 10;

bool Disabled(const List& list, int i) {
    const Item* item = ItemAt(list, i);
    return item && (item->flags & LISTBOX_ITEM_DISABLED);
}

// The nearest enabled item from i in direction step (+1 / -1), without
// wrapping; -1 when there is none.
int EnabledFrom(const List& list, int i, int step) {
    for (; i >= 0 && i < list.count; i += step)
        if (!Disabled(list, i)) return i;
    return -1;
}

// A target that landed on a disabled item moves to the nearest enabled one,
// first in its own direction, then back.
int Settle(const List& list, int i, int step) {
    const int ahead = EnabledFrom(list, i, step);
    return ahead >= 0 ? ahead : EnabledFrom(list, i, -step);
}

int LastTop(const List& list) {
    return std::max(0, list.count - list.visibleRows);
}

// Walks from the current item one step at a time, wrapping and skipping
// disabled items; stops on the old item when nothing else is enabled.
int Step(const List& list, int step, bool* wrapped) {
    *wrapped = false;
    int i = list.current;
    for (int n = 0; n < list.count; ++n) {
        i += step;
        if (i < 0) {
            i = list.count - 1;
            *wrapped = true;
        } else if (i >= list.count) {
            i = 0;
            *wrapped = true;
        }
        if (i == list.current) break;
        if (!Disabled(list, i)) return i;
    }
    *wrapped = false;
    return list.current;
}

// Makes i the current item and selects it, reporting a moved selection.
void MoveTo(HWND window, List& list, int i, int top) {
    const int oldCurrent = list.current;
    const int oldTop = list.top;
    // The walk answers the old current index when nothing was selected, so
    // it runs before the current index moves.
    if (IsGrid(window) || !IsMultiple(window)) {
        const int before = SelectItem(window, list, i);
        if (before != i && !Tell(window, list, LISTBOX_NOTE_SEL_CHANGED)) return;
    }
    list.top = top;
    list.current = i;
    if (IsGrid(window)) {
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    if (top == oldTop) {
        InvalidateItem(window, list, oldCurrent);
        InvalidateItem(window, list, i);
    } else {
        UpdateScrollBars(window, list);
        InvalidateRect(window, nullptr, TRUE);
    }
}

bool HitsCheck(HWND window, int x) {
    return Has(window, LISTBOX_STYLE_CHECKS) && x >= kCheckLeft && x <= kCheckRight;
}

// The mark of a click or a space: a checked item is unchecked (and the choice
// cancelled), any other becomes checked.
void ToggleMark(HWND window, List& list, int i) {
    Item* item = ItemAt(list, i);
    if (!item) return;
    if (item->flags & LISTBOX_ITEM_CHECKED) {
        item->flags &= ~LISTBOX_ITEM_CHECKED;
        if (!Tell(window, list, LISTBOX_NOTE_SEL_CANCEL)) return;
    } else {
        item->flags &= ~LISTBOX_ITEM_SECOND_MARK;
        item->flags |= LISTBOX_ITEM_CHECKED;
    }
    InvalidateItem(window, list, i);
}

} // namespace

LRESULT OnKeyDown(HWND window, List& list, int key) {
    if (list.count == 0) return 0;
    const bool grid = IsGrid(window);
    int i = list.current;
    int top = list.top;
    bool wrapped = false;
    switch (key) {
        case SCANCODE_ENTER:
            Notify(window, LISTBOX_NOTE_ENTER);
            return 0;
        case SCANCODE_HOME:
            i = Settle(list, 0, 1);
            top = 0;
            break;
        case SCANCODE_CURSORBLOCKUP:
        case SCANCODE_CURSORBLOCKLEFT:
            if (list.current < 0) return 0;
            i = Step(list, -1, &wrapped);
            if (wrapped)
                top = LastTop(list);
            else if (i < top)
                top = i;
            break;
        case SCANCODE_CURSORBLOCKRIGHT:
        case SCANCODE_CURSORBLOCKDOWN:
            if (list.current < 0) return 0;
            i = Step(list, 1, &wrapped);
            if (wrapped)
                top = 0;
            else if (i > top + list.visibleRows - 1)
                top = std::max(0, i - list.visibleRows + 1);
            break;
        case SCANCODE_PAGEUP:
            i = Settle(list, std::max(list.current - list.visibleRows, 0), -1);
            top = std::max(list.top - list.visibleRows, 0);
            if (i >= 0 && i < top) top = i;
            break;
        case SCANCODE_PAGEDOWN:
            i = std::min(list.current + list.visibleRows, list.count - 1);
            top = list.count - i < list.visibleRows ? LastTop(list) : i;
            i = Settle(list, i, 1);
            if (i >= 0 && i < top) top = i;
            break;
        case SCANCODE_END:
            i = Settle(list, list.count - 1, -1);
            top = LastTop(list);
            break;
        default:
            return 0;
    }
    if (i < 0) return 0; // nothing enabled to go to
    if (grid) top = list.top;
    MoveTo(window, list, i, top);
    return 0;
}

LRESULT OnChar(HWND window, List& list, int ch) {
    if (ch == ' ') {
        if (IsMultiple(window)) {
            Item* item = ItemAt(list, list.current);
            if (item) {
                MarkSelected(list, item, !(item->flags & LISTBOX_ITEM_SELECTED));
                InvalidateItem(window, list, list.current);
            }
        } else if (Has(window, LISTBOX_STYLE_CHECKS)) {
            if (Tell(window, list, LISTBOX_NOTE_CLICK_CHECK) &&
                Has(window, LISTBOX_STYLE_CHECK_CLICK))
                ToggleMark(window, list, list.current);
        }
        return 0;
    }
    if (list.count == 0) return 0;
    // Type-ahead: the next item whose whole text is the character, from
    // after the current one round to it. The first selected item is where
    // the search for the selection to clear starts: known without a walk
    // when nothing is selected, when the current item is the one selected,
    // or when selection toggles; otherwise the items before the current one
    // are passed by their flags alone to find it. Their texts are read only
    // when nothing after the current one matches.
    const int from = list.current < 0 ? 0 : list.current + 1;
    const char c = static_cast<char>(ch);
    const auto matches = [c](const Item* item) {
        return !(item->flags & LISTBOX_ITEM_DISABLED) && item->text[0] == c &&
               item->text[1] == '\0';
    };
    Item* selected = nullptr;
    int selectedAt = 0;
    const auto note = [&selected, &selectedAt](Item* item, int at) {
        if (!selected && (item->flags & LISTBOX_ITEM_SELECTED)) {
            selected = item;
            selectedAt = at;
        }
    };
    Item* const current = list.current >= 0 ? ItemAt(list, list.current) : nullptr;
    const bool known = IsMultiple(window) || list.selected == 0 ||
                       (list.selected == 1 && current && (current->flags & LISTBOX_ITEM_SELECTED));
    if (known && list.selected > 0 && !IsMultiple(window)) note(current, list.current);
    int found = -1;
    Item* target = nullptr;
    int i = 0;
    Item* item = list.items;
    if (known) {
        item = from >= list.count ? nullptr : current ? current->next : ItemAt(list, from);
        i = from;
    }
    for (; item && i < from; item = item->next, ++i)
        note(item, i);
    for (; item; item = item->next, ++i) {
        note(item, i);
        if (matches(item)) {
            found = i;
            target = item;
            break;
        }
    }
    const bool whole = !target; // the walk went to the end
    if (!target) {
        i = 0;
        for (Item* p = list.items; p && i < from; p = p->next, ++i) {
            if (matches(p)) {
                found = i;
                target = p;
                break;
            }
        }
    }
    if (found < 0) return 0;
    // The next key starts from here.
    list.cursor = target;
    list.cursorAt = found;
    int top = list.top;
    if (!IsGrid(window)) {
        if (found < top)
            top = found;
        else if (found > top + list.visibleRows - 1)
            top = std::max(0, found - list.visibleRows + 1);
    }
    const int oldCurrent = list.current;
    // Nothing before the search start is selected: the walk saw no selected
    // record up to it, or up to the target when it stopped there.
    Item* searchFrom = selected ? selected : whole || list.selected == 0 ? nullptr : target;
    const int before =
        SelectRecord(window, list, target, searchFrom, selected ? selectedAt : found);
    if (before != found && !Tell(window, list, LISTBOX_NOTE_SEL_CHANGED)) return 0;
    if (top == list.top && !IsGrid(window)) {
        // Only the rows whose look changed are painted again.
        list.current = found;
        InvalidateItem(window, list, before);
        InvalidateItem(window, list, oldCurrent);
        InvalidateItem(window, list, found);
        return 0;
    }
    list.top = top;
    list.current = found;
    UpdateScrollBars(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

int HitItem(HWND window, const List& list, int x, int y) {
    if (list.count == 0 || list.itemHeight <= 0 || x < 0 || y < 0) return -1;
    if (!IsGrid(window)) {
        const int i = (y - 1) / list.itemHeight + list.top;
        return i < list.count ? i : -1;
    }
    RECT rc;
    GetClientRect(window, &rc);
    const int columns = GridColumns(window, list);
    const int cellWidth = (rc.right - rc.left) / columns;
    if (cellWidth <= 0) return -1;
    const int column = x / cellWidth;
    const int row = y / list.itemHeight + list.top;
    const int rows = (list.count + columns - 1) / columns;
    if (column >= columns || row > rows - 1) return -1;
    const int i = row * columns + column;
    return i < list.count ? i : -1;
}

LRESULT OnButtonDown(HWND window, List& list, int x, int y) {
    const int i = HitItem(window, list, x, y);
    if (i < 0 || Disabled(list, i)) return 0;
    const int oldCurrent = list.current;
    const int before = SelectItem(window, list, i);
    // Each telling may change the items or destroy the list box: the index
    // of the click then names nothing the click meant, and it stops.
    const uint32_t changes = list.changes;
    if (HitsCheck(window, x)) {
        if (!Tell(window, list, LISTBOX_NOTE_CLICK_CHECK)) return 0;
        if (Has(window, LISTBOX_STYLE_CHECK_CLICK)) ToggleMark(window, list, i);
    } else if (!Tell(window, list, LISTBOX_NOTE_CLICKED)) {
        return 0;
    }
    if (!IsWindow(window) || list.changes != changes) return 0;
    const bool again = IsMultiple(window) ? oldCurrent == i : before == i;
    bool stays = true;
    if (!again)
        stays = Tell(window, list, LISTBOX_NOTE_SEL_CHANGED);
    else if (Has(window, LISTBOX_STYLE_FILTER))
        stays = Tell(window, list, LISTBOX_NOTE_CLICK_CURRENT);
    else if (Has(window, LISTBOX_STYLE_GRID))
        stays = Tell(window, list, LISTBOX_NOTE_SEL_CHANGED);
    if (!stays) return 0;
    InvalidateItem(window, list, before);
    InvalidateItem(window, list, oldCurrent);
    InvalidateItem(window, list, i);
    list.current = i;
    UpdateScrollBars(window, list);
    return 0;
}

LRESULT OnMouseMove(HWND window, List& list, int x, int y) {
    // Toggling on every move would scramble a multiple selection; there the
    // pointer selects nothing by itself.
    if (IsMultiple(window)) return 0;
    const int i = HitItem(window, list, x, y);
    if (i < 0 || i == list.current || Disabled(list, i)) return 0;
    const int before = SelectItem(window, list, i);
    InvalidateItem(window, list, before);
    InvalidateItem(window, list, list.current);
    InvalidateItem(window, list, i);
    list.current = i;
    return 0;
}

LRESULT OnVScroll(HWND window, List& list, int code, LPARAM value) {
    if (IsGrid(window)) return 0;
    const int last = LastTop(list);
    int top = list.top;
    switch (code) {
        case SB_LINE_UP:
            if (top >= 1) --top;
            break;
        case SB_LINE_DOWN:
            if (top + list.visibleRows < list.count) ++top;
            break;
        case SB_PAGE_UP:
            top = std::max(top - list.visibleRows, 0);
            break;
        case SB_PAGE_DOWN:
            top = std::min(top + list.visibleRows, last);
            break;
        case SB_THUMB_POSITION:
        case kThumbTrack:
            top = std::clamp(static_cast<int>(value), 0, last);
            break;
        default:
            return 0;
    }
    list.top = top;
    UpdateScrollBars(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT OnHScroll(HWND window, List& list, int code, LPARAM value) {
    const int last = std::max(0, list.widest - list.visibleWidth);
    int offset = list.hOffset;
    switch (code) {
        case SB_LINE_LEFT:
            if (offset > 0) --offset;
            break;
        case SB_LINE_RIGHT:
            if (offset + list.visibleWidth < list.widest) ++offset;
            break;
        case SB_PAGE_LEFT:
            offset = std::max(offset - list.visibleWidth, 0);
            break;
        case SB_PAGE_RIGHT:
            offset = std::min(offset + list.visibleWidth, last);
            break;
        case SB_THUMB_POSITION:
        case kThumbTrack:
            offset = std::clamp(static_cast<int>(value), 0, last);
            break;
        default:
            return 0;
    }
    list.hOffset = offset;
    UpdateScrollBars(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

} // namespace listbox
