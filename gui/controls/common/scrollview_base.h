// What a view built on the scroll view (the list view) takes from it beyond
// the public calls of ov/ctrl/scrollview.h. Such a view's state begins with
// the scroll view's record (ScrollViewData), set up and published by
// scrollview_init: the scroll view's layers and the scrolled-window layer
// read the window's state as their own record, and the view reads the same
// state as its own.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "gui/controls/common/control_class.h"
#include "ov/ctrl/scrollview.h"
#include "ov/font.h"

namespace scrollview {

// The font the view paints with on the current display.
LogFont* PaintFont();
// Up, Down, Home and End move the current item (with the notifications).
void NavigateByKey(HWND window, ScrollViewData* d, int key);

// Calls row with each item scrollview_draw draws and its rectangle (client
// coordinates, unclipped), in order from the top; stops at the first false
// and answers it.
bool ForEachDrawnItem(ScrollViewData* data,
                      const std::function<bool(OvListItem* item, const RECT& rc)>& row);

// Sets up the scroll view's record at the start of a view's state (a member
// "sv") and publishes the state as the window's.
template <typename View> int InitBase(HWND window, View* view) {
    static_assert(std::is_standard_layout_v<View> && offsetof(View, sv) == 0,
                  "the scroll layers read the window's state as their record");
    return scrollview_init(window, &view->sv);
}

} // namespace scrollview
