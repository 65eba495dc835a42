// Previous and next over the results of a result window's view (a tab),
// across its pages: the item beside the selected one, or the last item of
// the page before and the first of the page after. Each window says how it
// selects an item and turns a page.
#pragma once

#include "ov/types.h"

struct result_step_view {
    int view;    // kResultViewThumbs or kResultViewList
    int kind;    // its result kind, for the page and page count
    int per;     // items of a page
    int current; // the item last selected
};

struct result_step_hooks {
    // Whether item of the view's current page holds a result.
    bool (*exists)(int display, int view, int item);
    void (*select)(int display, HWND page, int view, int item);
    // To the page step (-1, 1) from the current one, item selected there.
    void (*turn)(int display, HWND page, int view, int step, int item);
};

// Steps back (step -1) or on (1) from v.current.
void result_step(const result_step_hooks& hooks, int display, HWND page, const result_step_view& v,
                 int step);
