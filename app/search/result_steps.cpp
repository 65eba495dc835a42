/*
 * Moves the selection one item back or on, turning the page at either end; at the first and last
 * result of the whole search nothing changes.
 */
#include "app/search/result_steps.h"

#include "app/common/result_paging.h"

void result_step(const result_step_hooks& hooks, int display, HWND page, const result_step_view& v,
                 int step) {
    const int c = v.current;
    if (step < 0) {
        if (c > 0)
            hooks.select(display, page, v.view, c - 1);
        else if (searchresult_get_page(v.kind) > 1)
            hooks.turn(display, page, v.view, -1, v.per - 1);
        return;
    }
    // With 8 items a page, items 0 to 6 try their neighbour and item 7 turns the page.
    if (c < v.per - 1) {
        if (hooks.exists(display, v.view, c + 1)) hooks.select(display, page, v.view, c + 1);
    } else if (searchresult_get_page(v.kind) < searchresult_get_page_count(v.kind)) {
        hooks.turn(display, page, v.view, 1, 0);
    }
}
