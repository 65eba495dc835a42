// How often each page reached through the menus was used since start: one
// table per display index 0..3, kept sorted by use, which the live view's
// right-click menu reads for its frequently used pages.
#pragma once

#include <cstdint>

#include "ov/types.h"

// The menu groups of the table (and of the live view's menu shortcuts).
enum : int {
    kGroupPlayback,
    kGroupExport,
    kGroupVcaSearch,
    kGroupManual,
    kGroupDisk,
    kGroupRecord,
    kGroupCamera,
    kGroupSystem,
    kGroupMaintenance,
    kMenuGroupCount,
};

// One row of a display's table: a page (group, item) and its uses.
struct menu_usage_row {
    char name[64]; // an identifier; nothing shows it
    int32_t group;
    int32_t item; // the frame's entry index; the tab index for playback
    int32_t count;
    int32_t order; // the row's fixed number, copied along
};
static_assert(sizeof(menu_usage_row) == 80);
constexpr int kMenuUsageRows = 53;
constexpr int kMenuUsageDisplays = 4;
// The uses of one page that make a display's pages "frequently used".
constexpr int kMenuUsageFrequent = 3;

extern "C" {
// Raised by a page's creator; the page's first counted input counts the use
// and lowers it, so a page counts at most once per opening.
extern int menu_usage_pending;

// Every display's table back to the start order with no uses, no display
// frequently used.
void menu_usage_init(void);
// One use of (group, item) on the display; nothing for an index above 3 or a
// page the table does not list.
void count_menu_usage(int display, int group, int item);
// Copies up to capacity rows of the display's table in its current order;
// the number copied (0 for an index above 3 or a null array).
int menu_usage_copy(int display, struct menu_usage_row* rows, int capacity);
// 1 once some page of the display was used three times (until the next init).
int menu_usage_has_frequent(int display);
// The tables' order for qsort: more uses first, then group, then item.
int menu_usage_sort_compare(const void* a, const void* b);
}

// A page's first counted input (the page decides which inputs count): when a
// use is pending, counts (group, item) on the display and lowers the flag.
// 1 when this call counted the use.
int count_pending_menu_usage(int display, int group, int item);
