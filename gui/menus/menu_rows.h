// The walk over the rows a laid-out pop-up shows (included by menu_records.h).
#pragma once

#include "ov/sysres.h"

namespace menus {

// Works out each box afresh from the layout results, so column width, rows per column and row
// heights must be set before the walk.
template <class Fn> void ForEachShownRow(const PopupTrackRecord* p, Fn fn) {
    const int top = p->client.top + Metric(WMM_MENUTOPMARGIN) + p->headerHeight;
    const int left = p->client.left + Metric(WMM_MENULEFTMARGIN);
    const int from = p->scrolling ? p->scroll.firstVisible : 0;
    const int to = p->scrolling ? from + kMaxRows : p->rowCount;
    // Keeps the division and remainder below from dividing by zero.
    const int perColumn = p->rowsPerColumn > 0 ? p->rowsPerColumn : 1;
    int y = top;
    int index = 0;
    for (MenuItemRecord* r = FirstRow(p->first); r && index < to; r = r->next, ++index) {
        // Skipped rows add no height, so the first visible row lands at top.
        if (index < from) continue;
        const int shown = index - from;
        const int column = p->scrolling ? 0 : shown / perColumn;
        // With 16 rows per column, index 16 falls in column 1 and starts again at top.
        if (shown > 0 && !p->scrolling && shown % perColumn == 0) y = top;
        const int x = left + column * p->columnWidth;
        const RowPlace place{r, index, RECT{x, y, x + p->columnWidth, y + r->height}};
        y += r->height;
        if (!fn(place)) return;
    }
}

} // namespace menus
