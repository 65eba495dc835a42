// Tracking pop-up menus on the desktop thread: TrackPopupMenu hands a record
// to the desktop and returns; the desktop then gives every mouse and key
// event to PopupMenuTrackProc, which moves the highlight, opens and closes
// sub-menus, scrolls long lists and, when a row is chosen, ends the chain
// and queues the row's command to the owner.
#include <mutex>

#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "ov/keyboard.h"

namespace menus {
namespace {

constexpr int kPageRows = 8;
constexpr int kMaxReachDepth = 32;

// The menu of the tracked chain and the bar it was opened from, so that a
// thread about to change or free a menu knows to end the chain first. Lock
// order: before the heaps' lock.
std::mutex g_chainLock;
HMENU g_chainMenu = 0;
HMENU g_chainBar = 0;
// The chain's first pop-up while it is shown (SetMenuItemHilight moves its
// highlight); cleared before the record is freed.
PopupTrackRecord* g_chainRoot = nullptr;

PopupTrackRecord* Rec(PopupMenuRecord* h) {
    return reinterpret_cast<PopupTrackRecord*>(h);
}
PopupTrackRecord* Child(const PopupTrackRecord* p) {
    return Rec(p->head.next);
}

PopupTrackRecord* Deepest(PopupTrackRecord* p) {
    while (p && p->head.next)
        p = Child(p);
    return p;
}

PopupTrackRecord* RootOf(PopupTrackRecord* p) {
    while (p && p->head.prev)
        p = Rec(p->head.prev);
    return p;
}

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The pop-up under a point, looked for from the deepest outward.
PopupTrackRecord* PopupAt(PopupTrackRecord* root, int x, int y) {
    for (PopupTrackRecord* p = Deepest(root); p; p = Rec(p->head.prev))
        if (Inside(p->head.rc, x, y)) return p;
    return nullptr;
}

LRESULT ToDesktop(int message, PopupTrackRecord* p) {
    return SendMessage(__ov_hwnd_desktop, message, 0, reinterpret_cast<LPARAM>(p));
}

// A round trip to the desktop only when there is a chain to end: a menu
// opened on its own would otherwise wait on the desktop thread twice.
void EndChain() {
    {
        std::lock_guard guard(g_chainLock);
        if (!g_chainRoot && !g_chainMenu && !GetMenuPopup()) return;
    }
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_POPUP_MENUS, 0, 1);
}

// Takes the deepest pop-ups off the stack until p is the deepest.
void CloseDeeperThan(PopupTrackRecord* p) {
    for (PopupTrackRecord* d = Deepest(p); d && d != p; d = Deepest(p))
        ToDesktop(WMSG_END_POPUP_MENU, d);
}

int IndexOf(const PopupTrackRecord* p, const MenuItemRecord* row) {
    int index = 0;
    for (const MenuItemRecord* r = FirstRow(p->first); r; r = r->next, ++index)
        if (r == row) return index;
    return -1;
}

void DropHilite(PopupTrackRecord* p) {
    MenuItemRecord* old = p->hilite;
    p->hilite = nullptr;
    p->head.hiliteItem = -1;
    if (!old) return;
    old->state.fetch_and(~MENU_STATE_HILITE);
    DrawRow(p, old);
}

// Makes row (or none) the current row of p and draws both rows. A separator
// becomes the current row without looking highlighted.
void SetHilite(PopupTrackRecord* p, MenuItemRecord* row) {
    DropHilite(p);
    p->hilite = row;
    p->head.hiliteItem = row ? IndexOf(p, row) : -1;
    if (!row || IsSeparator(row)) return;
    row->state.fetch_or(MENU_STATE_HILITE);
    if (ScrollToShow(p, row))
        DrawPopupMenu(&p->head);
    else
        DrawRow(p, row);
}

bool CanOpen(const MenuItemRecord* r) {
    return r && r->kind == MENU_KIND_ITEM && r->subMenu && !IsSeparator(r) && !IsDisabled(r);
}

void OpenSubMenu(PopupTrackRecord* p, MenuItemRecord* row) {
    const int kind = LiveKind(row->subMenu);
    if (kind != MENU_KIND_POPUP && kind != MENU_KIND_ITEM) return;
    CloseDeeperThan(p);
    RowPlace place{};
    if (!FindRowPlace(p, row, &place)) return;
    PopupTrackRecord* sub = AllocTrackRecord();
    if (!sub) return;
    // Its first row lines up with the row that opened it.
    const int top = place.box.top - Metric(WMM_MENUTOPMARGIN);
    sub->head.rc = RECT{p->head.rc.right, top, p->head.rc.right, top};
    sub->head.menu = row->subMenu;
    sub->head.owner = p->head.owner;
    sub->head.hiliteItem = -1;
    sub->first = ItemOf(row->subMenu);
    sub->flags = p->flags;
    sub->bar = p->bar;
    sub->barIndex = p->barIndex;
    sub->head.result = p->head.result;
    if (ToDesktop(WMSG_TRACK_POPUP_MENU, sub) != 0) FreeTrackRecord(sub);
}

// Ends the chain, then queues the command: the owner sees it only once no
// pop-up is left on the screen.
void Choose(PopupTrackRecord* p, const MenuItemRecord* row) {
    const PopupTrackRecord* root = RootOf(p);
    const HWND owner = root->head.owner;
    const int message = (root->flags & TPM_SYS_COMMAND) ? WMSG_SYS_COMMAND : WMSG_COMMAND;
    const int id = row->id;
    EndChain();
    SendNotifyMessage(owner, message, static_cast<WPARAM>(id), 0);
}

// The next row the keys may rest on, wrapping at either end.
MenuItemRecord* Step(const PopupTrackRecord* p, const MenuItemRecord* from, int direction) {
    MenuItemRecord* rows = FirstRow(p->first);
    const int count = p->rowCount;
    if (count <= 0 || !rows) return nullptr;
    int start = from ? IndexOf(p, from) : -1;
    if (start < 0 && direction < 0) return nullptr;
    for (int n = 1; n <= count; ++n) {
        int index = ((start < 0 ? -1 : start) + direction * n) % count;
        if (index < 0) index += count;
        MenuItemRecord* r = rows;
        for (int i = 0; r && i < index; ++i)
            r = r->next;
        if (r && IsReachable(r)) return r;
    }
    return nullptr;
}

void Redraw(PopupTrackRecord* p) {
    CloseDeeperThan(p);
    DrawPopupMenu(&p->head);
}

void Scroll(PopupTrackRecord* p, int rows) {
    if (ScrollBy(p, rows)) Redraw(p);
}

void PressScrollBar(PopupTrackRecord* p, ScrollPart part, int y) {
    p->scroll.pressed = part;
    switch (part) {
        case kUpArrow:
            ScrollBy(p, -1);
            break;
        case kDownArrow:
            ScrollBy(p, 1);
            break;
        case kTrackAbove:
            ScrollBy(p, -kPageRows);
            p->scroll.pressed = kNoPart;
            break;
        case kTrackBelow:
            ScrollBy(p, kPageRows);
            p->scroll.pressed = kNoPart;
            break;
        case kThumb:
            p->scroll.dragStartY = y;
            break;
        default:
            break;
    }
    Redraw(p);
}

// The left button went up: a held arrow lets go, a dragged thumb moves the
// list by the rows it was dragged over. True when a scroll bar was held.
bool ReleaseScrollBar(PopupTrackRecord* root, int y) {
    for (PopupTrackRecord* p = root; p; p = Child(p)) {
        if (!p->scroll.pressed) continue;
        if (p->scroll.pressed == kThumb && p->scroll.step > 0) {
            const int distance = y - p->scroll.dragStartY;
            ScrollBy(p, (2 * distance / p->scroll.step + 1) / 2);
        }
        p->scroll.pressed = kNoPart;
        Redraw(p);
        return true;
    }
    return false;
}

// The next row of the bar (direction 1) or the previous one (-1), wrapping,
// that has a pop-up to show; -1 when no other row has one.
int NextBarRow(HWND window, int from, int direction) {
    const int count = BarRowCount(window);
    const HMENU bar = GetMenu(window);
    for (int n = 1; n < count; ++n) {
        const int index = ((from + direction * n) % count + count) % count;
        if (GetSubMenu(bar, index)) return index;
    }
    return -1;
}

// Tracking moves to a neighbouring bar row: this chain ends first. The chain's
// records are gone when this returns.
void MoveAlongBar(PopupTrackRecord* root, int direction) {
    const HWND owner = root->head.owner;
    const int next = NextBarRow(owner, root->barIndex, direction);
    if (next < 0) return;
    SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_POPUP_MENUS, 0, 0);
    TrackMenuBar(owner, next);
}

// The bar row under a screen point when the chain came from a bar, else -1.
int BarRowAt(const PopupTrackRecord* root, int x, int y) {
    return root->bar ? HitTestMenuBar(root->head.owner, x, y) : -1;
}

// A sub-menu opened with a key starts on its first enabled row, so that the
// keys go on at once.
void OpenSubMenuByKey(PopupTrackRecord* d, MenuItemRecord* row) {
    OpenSubMenu(d, row);
    PopupTrackRecord* sub = Child(d);
    if (!sub) return;
    for (MenuItemRecord* r = FirstRow(sub->first); r; r = r->next) {
        if (IsReachable(r) && !IsDisabled(r)) {
            SetHilite(sub, r);
            return;
        }
    }
}

void MoveByKey(PopupTrackRecord* d, int direction) {
    if (direction < 0 && !d->hilite) return;
    MenuItemRecord* next = Step(d, d->hilite, direction);
    if (next && next != d->hilite) SetHilite(d, next);
}

int OnKey(PopupTrackRecord* root, int message, WPARAM key) {
    if (key == SCANCODE_LEFTALT || key == SCANCODE_RIGHTALT) {
        // Alt opens a window's bar when it reaches the window, so with a bar
        // open it stays here, both ways: it closes the bar instead of opening
        // it again, and the windows never see half of the press.
        const bool fromBar = root->bar != nullptr;
        if (message == WMSG_KEY_UP) EndChain();
        return fromBar ? 0 : 1;
    }
    if (message == WMSG_KEY_UP) return 1;
    if (message != WMSG_KEY_DOWN) return 1;
    PopupTrackRecord* d = Deepest(root);
    MenuItemRecord* row = d->hilite;
    switch (key) {
        case SCANCODE_ENTER:
            if (CanOpen(row)) {
                if (!d->head.next) OpenSubMenuByKey(d, row);
            } else if (IsChoosable(row)) {
                Choose(d, row);
            }
            return 1;
        case SCANCODE_CURSORBLOCKDOWN:
            MoveByKey(d, 1);
            return 1;
        case SCANCODE_CURSORBLOCKUP:
            MoveByKey(d, -1);
            return 1;
        case SCANCODE_CURSORBLOCKRIGHT:
            if (CanOpen(row)) {
                if (!d->head.next) OpenSubMenuByKey(d, row);
            } else if (root->bar) {
                MoveAlongBar(root, 1);
            }
            return 1;
        case SCANCODE_CURSORBLOCKLEFT:
            if (d != root) {
                // Back to the row that opened it, whatever row is lit here.
                ToDesktop(WMSG_END_POPUP_MENU, d);
            } else if (root->bar) {
                MoveAlongBar(root, -1);
            }
            return 1;
        case SCANCODE_ESCAPE:
            // The first pop-up goes without the end-of-tracking notice.
            ToDesktop(WMSG_END_POPUP_MENU, d);
            return 0;
        default:
            return 1;
    }
}

int OnMove(PopupTrackRecord* root, int x, int y) {
    PopupTrackRecord* p = PopupAt(root, x, y);
    if (!p) {
        PopupTrackRecord* d = Deepest(root);
        if (d->hilite) {
            DropHilite(d);
            d->hiliteLeft = true;
        }
        // Over another row of the bar that opened the chain: that row's
        // pop-up replaces this one.
        const int barRow = BarRowAt(root, x, y);
        if (barRow >= 0 && barRow != root->barIndex &&
            GetSubMenu(GetMenu(root->head.owner), barRow))
            TrackMenuBar(root->head.owner, barRow);
        return 1;
    }
    if (p->scroll.pressed == kThumb) return 0;
    if (PopupTrackRecord* child = Child(p)) {
        CloseDeeperThan(child);
        if (child->hilite) DropHilite(child);
    }
    MenuItemRecord* row = RowAt(p, x, y);
    if (row == p->hilite && !p->hiliteLeft) return 0;
    p->hiliteLeft = false;
    CloseDeeperThan(p);
    SetHilite(p, row);
    if (CanOpen(row)) OpenSubMenu(p, row);
    return 0;
}

int OnMouse(PopupTrackRecord* root, int message, int x, int y) {
    switch (message) {
        case WMSG_MOUSE_MOVE:
            return OnMove(root, x, y);
        case WMSG_LBUTTON_DOWN:
        case WMSG_RBUTTON_DOWN: {
            PopupTrackRecord* p = PopupAt(root, x, y);
            if (!p) {
                // A press on the bar row whose pop-up is open leaves it open.
                if (root->bar && BarRowAt(root, x, y) == root->barIndex) return 0;
                EndChain();
                return 1;
            }
            if (message == WMSG_LBUTTON_DOWN) {
                const ScrollPart part = ScrollPartAt(p, x, y);
                if (part != kNoPart) PressScrollBar(p, part, y);
            }
            return 0;
        }
        case WMSG_LBUTTON_UP: {
            if (ReleaseScrollBar(root, y)) return 0;
            PopupTrackRecord* p = PopupAt(root, x, y);
            if (p && p->hilite) {
                MenuItemRecord* row = RowAt(p, x, y);
                if (row == p->hilite && IsChoosable(row)) Choose(p, row);
            }
            return 1;
        }
        case WMSG_RBUTTON_UP: // never chooses
            return 1;
        case WMSG_LBUTTON_DBLCLK:
        case WMSG_RBUTTON_DBLCLK:
            return 0;
        case WMSG_WHEEL_A:
        case WMSG_WHEEL_B: {
            const int direction = message == WMSG_WHEEL_A ? 1 : -1;
            PopupTrackRecord* p = PopupAt(root, x, y);
            if (p && p->scrolling)
                Scroll(p, direction);
            else
                MoveByKey(Deepest(root), direction);
            return 0;
        }
        default:
            return 1;
    }
}

// A held arrow box repeats its step on the desktop's periodic tick.
void OnIdle(PopupTrackRecord* root) {
    for (PopupTrackRecord* p = root; p; p = Child(p)) {
        if (p->scroll.pressed == kUpArrow) Scroll(p, -1);
        if (p->scroll.pressed == kDownArrow) Scroll(p, 1);
    }
}

// The desktop has taken the pop-up off the stack: tell its owner and free it.
void OnPopped(PopupTrackRecord* p) {
    const HWND owner = p->head.owner;
    const HMENU menu = p->head.menu;
    if (owner != HWND_INVALID && owner != __ov_hwnd_desktop)
        SendNotifyMessage(owner, WMSG_MENU_POPUP_ENDED, static_cast<WPARAM>(menu),
                          static_cast<LPARAM>(p->head.result));
    const bool first = p->head.prev == nullptr;
    const DWORD flags = p->flags;
    MenuBarRecord* bar = p->bar;
    const int barIndex = p->barIndex;
    if (first) {
        std::lock_guard guard(g_chainLock);
        if (g_chainRoot == p) g_chainRoot = nullptr;
    }
    FreeTrackRecord(p);
    if (!first) return;
    {
        std::lock_guard guard(g_chainLock);
        if (g_chainMenu == menu) {
            g_chainMenu = 0;
            g_chainBar = 0;
        }
    }
    // The bar row that opened the chain looks plain again, and so does a row
    // the pointer raised meanwhile.
    if (bar && BarOfWindow(owner) == bar) {
        bar->pressed = -1;
        const int hovered = GetMenuBarHiliteItem(HandleOf(bar));
        SetMenuBarHiliteItem(HandleOf(bar), -1, 0);
        if (hovered >= 0 && hovered != barIndex) HiliteMenuBarItem(owner, hovered, MENU_BAR_PLAIN);
        HiliteMenuBarItem(owner, barIndex, MENU_BAR_PLAIN);
    }
    if (flags & TPM_DESTROY) DestroyMenu(menu);
}

// The pop-up is taken off the screen: the pop-ups it covered show again,
// its rows lose their highlight, and its owner hears of it.
void OnHide(PopupTrackRecord* p) {
    RepaintPopupMenus(&p->head);
    ClearMenuItemHilite(p->head.menu);
    p->hilite = nullptr;
    p->head.hiliteItem = -1;
    if (p->head.owner != HWND_INVALID) PostMessage(p->head.owner, WMSG_POPUP_MENU_CLOSED, 0, 0);
}

// SetMenuItemHilight's request, on the desktop thread: the row is looked up
// among the rows the pop-up shows now, since the menu may have changed
// since it was asked.
void OnSetHilite(PopupTrackRecord* p, const MenuItemRecord* wanted) {
    RowPlace place{};
    if (FindRowPlace(p, wanted, &place) && p->hilite != place.row) SetHilite(p, place.row);
}

// Every pop-up from the deepest to the first.
void CloseAll(PopupTrackRecord* root) {
    while (PopupTrackRecord* d = Deepest(root)) {
        const bool last = d == root;
        ToDesktop(WMSG_END_POPUP_MENU, d);
        if (last) break;
    }
}

bool Reaches(const MenuItemRecord* menu, const MenuItemRecord* target, int depth) {
    if (!menu || depth > kMaxReachDepth) return false;
    if (menu == target) return true;
    const MenuItemRecord* rows = menu->kind == MENU_KIND_BAR
                                     ? reinterpret_cast<const MenuBarRecord*>(menu)->first
                                     : FirstRow(const_cast<MenuItemRecord*>(menu));
    for (const MenuItemRecord* r = rows; r; r = r->next) {
        if (r == target) return true;
        if (r->kind == MENU_KIND_ITEM && r->subMenu && LiveKind(r->subMenu) &&
            Reaches(ItemOf(r->subMenu), target, depth + 1))
            return true;
    }
    return false;
}

// Tells the owner, then hands the first pop-up of a new chain to the desktop:
// 0 shown; otherwise the record is freed.
int OpenChain(PopupTrackRecord* p, WPARAM initParam) {
    const HMENU menu = p->head.menu;
    SendMessage(p->head.owner, WMSG_INIT_MENU_POPUP, initParam, static_cast<LPARAM>(menu));
    // The owner may have destroyed the menu while preparing it.
    if (!LiveKind(menu) || (p->bar && !LiveKind(HandleOf(p->bar)))) {
        FreeTrackRecord(p);
        return MENU_ERR_NOT_MENU;
    }
    {
        std::lock_guard guard(g_chainLock);
        g_chainMenu = menu;
        g_chainBar = p->bar ? HandleOf(p->bar) : 0;
        g_chainRoot = p;
    }
    if (ToDesktop(WMSG_TRACK_POPUP_MENU, p) != 0) {
        {
            std::lock_guard guard(g_chainLock);
            if (g_chainMenu == menu) {
                g_chainMenu = 0;
                g_chainBar = 0;
            }
            if (g_chainRoot == p) g_chainRoot = nullptr;
        }
        FreeTrackRecord(p);
        return -1;
    }
    return 0;
}

} // namespace

void EndTrackingOf(const MenuItemRecord* menu) {
    bool shown = false;
    {
        std::lock_guard guard(g_chainLock);
        shown = (g_chainMenu && Reaches(ItemOf(g_chainMenu), menu, 0)) ||
                (g_chainBar && Reaches(ItemOf(g_chainBar), menu, 0));
    }
    // Synchronous: when the send returns, the desktop thread has closed every
    // pop-up and reads none of these records any more.
    if (shown) EndChain();
}

} // namespace menus

using namespace menus;

int PopupMenuTrackProc(PopupMenuRecord* popup, int message, WPARAM wParam, LPARAM lParam) {
    PopupTrackRecord* p = Rec(popup);
    if (!IsTrackRecord(popup)) {
        // Another's record: its input goes on to the windows, and it is not
        // ours to free.
        return message == WMSG_END_POPUP_MENU || message == WMSG_CLOSE_POPUP_MENUS ? 0 : 1;
    }
    switch (message) {
        case WMSG_END_POPUP_MENU:
            OnPopped(p);
            return 0;
        case WMSG_CLOSE_POPUP_MENUS:
            CloseAll(p);
            return 0;
        case WMSG_IDLE:
            OnIdle(p);
            return 0;
        case WMSG_POPUP_REDRAW:
            if (GetCurrentCursor() != GetSystemCursor(0)) SetCursorEx(GetSystemCursor(0), FALSE);
            DrawPopupMenu(popup);
            return 0;
        case WMSG_POPUP_HIDE:
            OnHide(p);
            return 0;
        case WMSG_POPUP_RELAYOUT:
            GetStockBitmap("caption", -1, -1);
            LayoutPopupMenu(popup);
            return 0;
        case WMSG_POPUP_SET_HILITE:
            OnSetHilite(p, reinterpret_cast<const MenuItemRecord*>(wParam));
            return 0;
        default:
            break;
    }
    if (message >= WMSG_FIRST_KEY && message <= WMSG_LAST_KEY) return OnKey(p, message, wParam);
    if (message >= WMSG_FIRST_MOUSE && message <= WMSG_LAST_MOUSE)
        return OnMouse(p, message, static_cast<int>(static_cast<intptr_t>(wParam)),
                       static_cast<int>(lParam));
    return 1;
}

extern "C" int TrackPopupMenu(HMENU menu, DWORD flags, int x, int y, HWND owner) {
    // A tip would hide part of the menu; queued, as its thread may be busy.
    const HWND tip = GetBubbleTipWindow();
    if (tip != HWND_INVALID && tip) SendNotifyMessage(tip, WMSG_BUBBLE_TIP_HIDE, 0, 0);
    // A chain already shown ends before the new menu is shown.
    EndChain();
    PopupTrackRecord* p = AllocTrackRecord();
    if (!p) return MENU_ERR_NOT_MENU;
    const int kind = LiveKind(menu);
    if (kind != MENU_KIND_POPUP && kind != MENU_KIND_ITEM) {
        FreeTrackRecord(p);
        return MENU_ERR_NOT_MENU;
    }
    p->head.rc = RECT{x, y, x, y};
    p->head.menu = menu;
    p->head.owner = owner;
    p->head.hiliteItem = -1;
    p->first = ItemOf(menu);
    p->flags = flags;
    p->barIndex = -1;
    return OpenChain(p, 0);
}

namespace menus {
// How far left of its bar row a menu bar's pop-up opens: half the item
// margin, less on an auxiliary output whose rows have the halved margin.
int BarMenuOffset() {
    const int offx = Metric(WMM_MENUITEMOFFX);
    return OnAuxOutputBesideMain() ? (offx - 6) / 2 : offx / 2;
}
} // namespace menus

extern "C" int TrackMenuBar(HWND window, int index) {
    MenuBarRecord* bar = BarOfWindow(window);
    const HMENU sub = bar ? GetSubMenu(HandleOf(bar), index) : 0;
    const int kind = LiveKind(sub);
    if (kind != MENU_KIND_POPUP && kind != MENU_KIND_ITEM) return MENU_ERR_NOT_MENU;
    EndChain();
    BarPlace place{};
    RECT wr{};
    if (!FindBarPlace(window, index, &place) || !GetWindowRect(window, &wr))
        return MENU_ERR_NOT_MENU;
    PopupTrackRecord* p = AllocTrackRecord();
    if (!p) return MENU_ERR_NOT_MENU;
    const int x = wr.left + place.box.left - BarMenuOffset();
    const int y = wr.top + place.box.bottom;
    p->head.rc = RECT{x, y, x, y};
    p->head.menu = sub;
    p->head.owner = window;
    p->head.hiliteItem = -1;
    p->head.result = reinterpret_cast<WPARAM>(bar);
    p->first = ItemOf(sub);
    p->bar = bar;
    p->barIndex = index;
    bar->pressed = index;
    HiliteMenuBarItem(window, index, MENU_BAR_PRESSED);
    const int result = OpenChain(p, static_cast<WPARAM>(index));
    // The owner may have destroyed the bar while preparing the pop-up.
    if (result != 0 && LiveKind(HandleOf(bar)) == MENU_KIND_BAR && bar->pressed == index) {
        bar->pressed = -1;
        HiliteMenuBarItem(window, index, MENU_BAR_PLAIN);
    }
    return result;
}

extern "C" int SetMenuItemHilight(HMENU menu, int id) {
    if (!LiveKind(menu)) return MENU_ERR_NOT_MENU;
    PopupTrackRecord* root = nullptr;
    MenuItemRecord* row = nullptr;
    {
        std::lock_guard guard(g_chainLock);
        root = g_chainRoot;
        if (!root) return MENU_ERR_NO_ITEM;
        row = FirstRow(ItemOf(menu));
        while (row && row->id != id)
            row = row->next;
        RowPlace place{};
        if (!row || !FindRowPlace(root, row, &place)) return MENU_ERR_NO_ITEM;
    }
    // The desktop thread tracks the pop-up and draws it; it makes the change
    // between two of its own events, or not at all once the pop-up closed.
    SendMessage(__ov_hwnd_desktop, WMSG_POPUP_SET_HILITE, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(root));
    return MENU_OK;
}
