/*
 * Collects the menu code's entry points in one local table of function pointers, then registers
 * that table in a single call.
 */
#include "gui/menus/menus.h"
#include "ov/services.h"

void WireMenuServices() {
    // The empty braces keep a member that is not assigned below from holding an indeterminate
    // pointer.
    OvMenuServices s{};
    s.init_menu_heaps = InitMenuHeaps;
    s.destroy_menu_heaps = DestroyMenuHeaps;
    s.destroy_menu = DestroyMenu;
    s.hit_test_menu_bar = HitTestMenuBar;
    s.hilite_menu_bar_item = HiliteMenuBarItem;
    s.paint_menu_bar = PaintMenuBar;
    s.track_menu_bar = TrackMenuBar;
    s.get_menu_bar_hilite_item = GetMenuBarHiliteItem;
    s.set_menu_bar_hilite_item = SetMenuBarHiliteItem;
    s.track_popup_menu = TrackPopupMenu;
    s.popup_menu_track_proc = PopupMenuTrackProc;
    s.layout_popup_menu = LayoutPopupMenu;
    s.draw_popup_menu = DrawPopupMenu;
    s.repaint_popup_menus = RepaintPopupMenus;
    s.clear_menu_item_hilite = ClearMenuItemHilite;
    // Must stay last: assignments to s after this call could miss the registered table.
    SetMenuServices(&s);
}
