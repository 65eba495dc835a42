// The desktop's stack of tracked popup menus. The records belong to the menu
// code, which allocates them before the push and frees them after the pop;
// the desktop only links them and keeps their rectangles out of every
// window's visible region.
#pragma once

#include "ov/popupmenu.h"
#include "ov/types.h"

// PopupMenuRecord, the record of one tracked popup menu, is public
// (ov/popupmenu.h): the menu code builds it.

// The root popup (null when nothing is tracked); desktop thread only.
PopupMenuRecord* PopupMenuStackRoot();

// Closes every tracked popup menu on the calling (desktop) thread: the owner
// of the root popup is told, the menu code closes its popups, the stack is
// emptied and the visible regions are recomputed. 1, or 0 when nothing was
// tracked. CloseTrackedPopupMenus is the same for callers on any thread.
int ClosePopupMenuStack();

// The menu code's side (layout, drawing, input) is reached through the menu
// services (ov/services.h); the menu code declares it in gui/menus/menus.h.

struct ClipRegion;

// The popup-menu messages (250-252) the desktop receives.
int HandlePopupMenuMessage(int message, WPARAM wParam, LPARAM lParam);
// Removes the tracked popup menus' rectangles from a region.
void SubtractPopupMenuRects(ClipRegion* region);
int IsPopupMenuTracked();
// Gives the tracked root popup the idle tick.
void PopupMenuIdle();
// The tracked root popup's look at an input message (mouse messages with x
// and y): 0 when the menu took it, else it is routed as usual.
int PopupMenuTrackInput(int message, WPARAM wParam, LPARAM lParam);
