/*
 * Counts how often each menu item is used, with a separate table per display kept sorted by use.
 * menu_usage_init must fill the tables first, since counting finds a row by its group and item.
 * Opening a page raises menu_usage_pending, and the first counted input on it reaches
 * count_pending_menu_usage, which lowers the mark and adds the use. Readers take the top rows with
 * menu_usage_copy or ask whether the display has a frequent item.
 */
#include "app/core/menu_usage.h"

#include <cstdlib>
#include <cstring>

namespace {

// The rows every display starts from, in group and item order. The order
// number skips the Wi-Fi row, which takes the last number.
constexpr struct {
    const char* name;
    int group;
    int item;
} kRows[kMenuUsageRows] = {
    {"Play_Normal", kGroupPlayback, 0},
    {"Play_Event", kGroupPlayback, 1},
    {"Play_Tag", kGroupPlayback, 2},
    {"Play_Smart", kGroupPlayback, 3},
    {"Play_Summary", kGroupPlayback, 4},
    {"Play_Sub-peroids", kGroupPlayback, 5},
    {"Play_Device", kGroupPlayback, 6},
    {"Play_Picture", kGroupPlayback, 7},
    {"Export_Normal", kGroupExport, 0},
    {"Export_Event", kGroupExport, 1},
    {"Export_Picture", kGroupExport, 2},
    {"VcaSearch_Behavior", kGroupVcaSearch, 0},
    {"VcaSearch_Face", kGroupVcaSearch, 1},
    {"VcaSearch_Plate", kGroupVcaSearch, 2},
    {"VcaSearch_Traffic", kGroupVcaSearch, 3},
    {"VcaSearch_Heatmap", kGroupVcaSearch, 4},
    {"Manual_Record", kGroupManual, 0},
    {"Manual_Picture", kGroupManual, 1},
    {"Manual_Alarm", kGroupManual, 2},
    {"Manual_Diagnos", kGroupManual, 3},
    {"Hdd_General", kGroupDisk, 0},
    {"Hdd_Advance Set", kGroupDisk, 1},
    {"Hdd_RAID Set", kGroupDisk, 2},
    {"Rec_Schedule Set", kGroupRecord, 0},
    {"Rec_Parameter Set", kGroupRecord, 1},
    {"Rec_Advance Set", kGroupRecord, 2},
    {"Rec_Holiday Set", kGroupRecord, 3},
    {"Camera_Management", kGroupCamera, 0},
    {"Camera_Osd Set", kGroupCamera, 1},
    {"Camera_Quality Set", kGroupCamera, 2},
    {"Camera_Ptz Set", kGroupCamera, 3},
    {"Camera_Motion Set", kGroupCamera, 4},
    {"Camera_Privacy Set", kGroupCamera, 5},
    {"Camera_Tamper Set", kGroupCamera, 6},
    {"Camera_Loss Set", kGroupCamera, 7},
    {"Camera_Vcadetection Set", kGroupCamera, 8},
    {"Camera_Diagnos Set", kGroupCamera, 9},
    {"System_General Set", kGroupSystem, 0},
    {"System_Net Set", kGroupSystem, 1},
    {"System_Wifi Set", kGroupSystem, 2},
    {"System_Alarm Set", kGroupSystem, 3},
    {"System_RS232 Set", kGroupSystem, 4},
    {"System_Preview Set", kGroupSystem, 5},
    {"System_Exception Set", kGroupSystem, 6},
    {"System_User Set", kGroupSystem, 7},
    {"System_Spare Set", kGroupSystem, 8},
    {"Maintenance_System Info", kGroupMaintenance, 0},
    {"Maintenance_Log", kGroupMaintenance, 1},
    {"Maintenance_Configuration", kGroupMaintenance, 2},
    {"Maintenance_Upgrade", kGroupMaintenance, 3},
    {"Maintenance_Default", kGroupMaintenance, 4},
    {"Maintenance_Net Detect", kGroupMaintenance, 5},
    {"Maintenance_HDD Detect", kGroupMaintenance, 6},
};
// Index of System_Wifi Set in kRows; adding or removing a row above it means changing this number
// too.
constexpr int kWifiRow = 39;

// Rows move when a table is sorted, so a position here does not stay tied to a kRows index.
menu_usage_row g_tables[kMenuUsageDisplays][kMenuUsageRows];
int g_frequent[kMenuUsageDisplays];

// The display's table, or null for an index above 3 (taken as unsigned).
menu_usage_row* TableOf(int display) {
    if (static_cast<unsigned>(display) >= kMenuUsageDisplays) return nullptr;
    return g_tables[display];
}

} // namespace

extern "C" {

// A mark, not a counter: two pages opened without input between them still give one use at most.
// It is shared by all displays.
int menu_usage_pending = 0;

void menu_usage_init(void) {
    for (int d = 0; d < kMenuUsageDisplays; ++d) {
        for (int i = 0; i < kMenuUsageRows; ++i) {
            menu_usage_row& row = g_tables[d][i];
            memset(&row, 0, sizeof row);
            // The copy stops one byte short of the field, so the zero left by memset ends even a
            // name that is cut.
            strncpy(row.name, kRows[i].name, sizeof row.name - 1);
            row.group = kRows[i].group;
            row.item = kRows[i].item;
            // Rows before the Wi-Fi row keep their index, and those after it move down one to
            // close the gap: 38 stays 38, 39 gets the last number, 40 becomes 39.
            row.order = i == kWifiRow ? kMenuUsageRows - 1 : (i > kWifiRow ? i - 1 : i);
        }
        g_frequent[d] = 0;
    }
}

// Higher counts come first, then lower group, then lower item: a row with 3 uses precedes one with
// 2 whatever their groups. Since no two rows share both group and item, ties are always settled
// and the result does not depend on qsort being stable.
int menu_usage_sort_compare(const void* a, const void* b) {
    if (!a || !b) return 1;
    const auto* x = static_cast<const menu_usage_row*>(a);
    const auto* y = static_cast<const menu_usage_row*>(b);
    if (x->count != y->count) return x->count > y->count ? -1 : 1;
    if (x->group != y->group) return x->group < y->group ? -1 : 1;
    if (x->item != y->item) return x->item < y->item ? -1 : 1;
    return 0;
}

void count_menu_usage(int display, int group, int item) {
    menu_usage_row* table = TableOf(display);
    if (!table) return;
    menu_usage_row* row = nullptr;
    for (int i = 0; i < kMenuUsageRows && !row; ++i)
        if (table[i].group == group && table[i].item == item) row = &table[i];
    // An unknown group and item pair changes nothing, not even the order.
    if (!row) return;
    // Must come before the sort, after which row may point at a different item's entry.
    ++row->count;
    qsort(table, kMenuUsageRows, sizeof *table, menu_usage_sort_compare);
    // Sticky: once a page reached three uses the display keeps the flag.
    if (!g_frequent[display])
        for (int i = 0; i < kMenuUsageRows; ++i)
            if (table[i].count >= kMenuUsageFrequent) g_frequent[display] = 1;
}

int menu_usage_copy(int display, menu_usage_row* rows, int capacity) {
    const menu_usage_row* table = TableOf(display);
    if (!table || !rows || capacity <= 0) return 0;
    // A capacity of 5 gives the first five rows of the sorted table; one beyond the table is cut
    // to its length, so the copy never reads past the end.
    const int count = capacity < kMenuUsageRows ? capacity : kMenuUsageRows;
    memcpy(rows, table, sizeof *rows * static_cast<size_t>(count));
    return count;
}

int menu_usage_has_frequent(int display) {
    // The range test comes first because g_frequent has no entry for a display that TableOf
    // rejects.
    return TableOf(display) ? g_frequent[display] : 0;
}

} // extern "C"

int count_pending_menu_usage(int display, int group, int item) {
    if (!menu_usage_pending) return 0;
    // Lowered before counting and whether or not a row matches, so a return of 1 means the mark
    // was used up, not that a count rose.
    menu_usage_pending = 0;
    count_menu_usage(display, group, item);
    return 1;
}
