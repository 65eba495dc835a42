// The popup-menu stack of the desktop: pushing a popup cuts its rectangle out
// of every visible region, popping gives the area back and repaints what the
// popup covered. Everything that changes the stack runs on the desktop
// thread; other threads only ask whether a menu is tracked.
#include "gui/kernel/popup_stack.h"

#include <atomic>

#include "gui/kernel/app_services.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/window_manager_services.h"
#include "ov/cursor.h"
#include "ov/message.h"
#include "ov/rect.h"
#include "ov/region.h"
#include "ov/sysres.h"

namespace {

PopupMenuRecord* g_root = nullptr;
// Copies of the root's words for the questions of other threads, which must
// not read a record that the menu code may free at any time.
std::atomic<bool> g_tracked{false};
std::atomic<HWND> g_rootOwner{0};
std::atomic<HMENU> g_rootMenu{0};

void SetRoot(PopupMenuRecord* root) {
    g_root = root;
    g_rootOwner = root ? root->owner : 0;
    g_rootMenu = root ? root->menu : 0;
    g_tracked = root != nullptr;
}

PopupMenuRecord* LastPopup() {
    PopupMenuRecord* p = g_root;
    while (p && p->next)
        p = p->next;
    return p;
}

bool IsStacked(const PopupMenuRecord* popup) {
    for (const PopupMenuRecord* p = g_root; p; p = p->next)
        if (p == popup) return true;
    return false;
}

bool OnDesktopThread() {
    return g_desktopThreadKnown.load(std::memory_order_acquire) &&
           pthread_equal(pthread_self(), g_desktopThreadId);
}

void SubtractFromDesktopRegion(const RECT& rc) {
    LockClip(&DesktopClipInfo);
    SubtractClipRect(&DesktopClipInfo.region, &rc);
    UnlockClipWithNewAge(&DesktopClipInfo);
}

void PushPopup(PopupMenuRecord* popup) {
    // A record already on the stack would close the chain into a loop.
    if (!popup || IsStacked(popup)) return;
    popup->next = nullptr;
    popup->hiliteItem = -1;
    if (PopupMenuRecord* last = LastPopup()) {
        popup->prev = last;
        last->next = popup;
    } else {
        popup->prev = nullptr;
        SetRoot(popup);
    }
    GetStockBitmap("caption", -1, -1);
    MenuServices().layout_popup_menu(popup);
    const RECT rc = popup->rc;
    SubtractRectFromBelow(&TopMostZOrder, nullptr, rc);
    SubtractRectFromBelow(CurrentDisplayZOrder(), nullptr, rc);
    SubtractFromDesktopRegion(rc);
    const HCURSOR arrow = GetSystemCursor(0);
    if (GetCurrentCursor() != arrow) SetCursorEx(arrow, FALSE);
    MenuServices().draw_popup_menu(popup);
}

// Every visible window the popup covered gets that part repainted.
void RepaintCoveredWindows(const RECT& covered) {
    for (ZOrderInfo* list : {&TopMostZOrder, CurrentDisplayZOrder()}) {
        if (!list) continue;
        for (ZOrderNode* node = list->first; node; node = node->next) {
            WindowRecord* w = WindowFromHandle(node->window);
            if (!IsVisibleWindow(w)) continue;
            const RECT rc = ScreenRectOf(w);
            RECT part;
            if (IntersectRect(&part, &rc, &covered)) RepaintScreenPart(w, part);
        }
    }
}

void PopPopup(PopupMenuRecord* popup) {
    // The menu code pops the last popup; one that is not on the stack is left
    // alone, and popping an inner one takes the deeper ones with it.
    if (!popup || !IsStacked(popup)) return;
    if (popup == g_root) {
        SetRoot(nullptr);
    } else {
        PopupMenuRecord* before = g_root;
        while (before->next != popup)
            before = before->next;
        before->next = nullptr;
    }
    RecalcAllVisibleRegions();
    MenuServices().repaint_popup_menus(popup);
    MenuServices().clear_menu_item_hilite(popup->menu);
    if (popup->owner != HWND_INVALID) PostMessage(popup->owner, WMSG_POPUP_MENU_CLOSED, 0, 0);
    RepaintCoveredWindows(popup->rc);
    RECT erase;
    if (IntersectRect(&erase, &popup->rc, &g_rcScr))
        DesktopWindowProc(HandleOf(&DesktopWindow), WMSG_ERASE_DESKTOP, 0,
                          reinterpret_cast<LPARAM>(&erase));
    MenuServices().popup_menu_track_proc(popup, WMSG_END_POPUP_MENU, 0, 0);
}

} // namespace

PopupMenuRecord* PopupMenuStackRoot() {
    return g_root;
}

int ClosePopupMenuStack() {
    PopupMenuRecord* root = g_root;
    if (!root) return 0;
    SendNotifyMessage(root->owner, WMSG_END_TRACK_MENU, root->result,
                      static_cast<LPARAM>(root->menu));
    MenuServices().popup_menu_track_proc(root, WMSG_CLOSE_POPUP_MENUS, 0, 0);
    SetRoot(nullptr);
    RecalcAllVisibleRegions();
    return 1;
}

int CloseTrackedPopupMenus() {
    // The stack belongs to the desktop thread; the output switch runs on the
    // timer thread and has the desktop do it.
    if (!OnDesktopThread() && g_desktopThreadKnown.load(std::memory_order_acquire) &&
        __ov_hwnd_desktop) {
        if (!g_tracked) return 0;
        SendMessage(__ov_hwnd_desktop, WMSG_CLOSE_POPUP_MENUS, 0, 0);
        return 1;
    }
    return ClosePopupMenuStack();
}

int HandlePopupMenuMessage(int message, WPARAM wParam, LPARAM lParam) {
    auto* popup = reinterpret_cast<PopupMenuRecord*>(lParam);
    switch (message) {
        case WMSG_TRACK_POPUP_MENU:
            PushPopup(popup);
            break;
        case WMSG_END_POPUP_MENU:
            PopPopup(popup);
            break;
        case WMSG_CLOSE_POPUP_MENUS:
            ClosePopupMenuStack();
            break;
        case WMSG_POPUP_REDRAW:
        case WMSG_POPUP_HIDE:
        case WMSG_POPUP_RELAYOUT:
            // The tracking procedure does these to a pop-up still shown.
            if (popup && IsStacked(popup))
                MenuServices().popup_menu_track_proc(popup, message, 0, 0);
            break;
        case WMSG_POPUP_SET_HILITE:
            if (popup && IsStacked(popup))
                MenuServices().popup_menu_track_proc(popup, message, wParam, 0);
            break;
        default:
            break;
    }
    return 0;
}

void SubtractPopupMenuRects(ClipRegion* region) {
    for (const PopupMenuRecord* p = g_root; p; p = p->next)
        SubtractClipRect(region, &p->rc);
}

int IsPopupMenuTracked() {
    return g_tracked ? 1 : 0;
}

void PopupMenuIdle() {
    if (g_root) MenuServices().popup_menu_track_proc(g_root, WMSG_IDLE, 0, 0);
}

int PopupMenuTrackInput(int message, WPARAM wParam, LPARAM lParam) {
    return g_root ? MenuServices().popup_menu_track_proc(g_root, message, wParam, lParam) : 1;
}

extern "C" int IsMenuPopup(int display) {
    if (!g_tracked) return 0;
    const HWND owner = g_rootOwner;
    int shownOn = CurrentDisplayIndex;
    if (IsValidWindowHandle(owner) && !IsDesktopHandle(owner) && HasTwoGuiOutputs() &&
        !IsWindowOnCurrentDisplay(owner))
        shownOn = OtherDisplayIndex();
    return display == shownOn ? 1 : 0;
}

extern "C" HMENU GetMenuPopup(void) {
    return g_tracked ? g_rootMenu.load() : 0;
}
