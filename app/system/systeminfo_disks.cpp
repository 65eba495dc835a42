// The disk status tab of the system information page: every disk with its
// status, capacity, free space, attribute, type and group, and the sums of
// capacity and free space; it follows disk changes while the page is open.
#include <cstdio>
#include <iterator>

#include "app/common/app_ids.h"
#include "app/common/disk_options.h"
#include "app/common/disks.h"
#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "app/system/systeminfo.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// Builds the disk list and its two sum fields, then keeps them current in two ways. A full fill
// reads the disk table, empties the list and adds a row per disk under its table index. A change
// to one disk reads the table again, finds the row by that index and rewrites three of its cells
// in place. The tab makes itself the disk change listener once its list is filled, and the changes
// then arrive as messages in its window procedure.
constexpr const char* kSection = kSysinfoSection;
constexpr const char* kUnitMb = "MB";
constexpr int kDiskColumns = 7;
// These positions hold for kColumns, for the texts of a row and for the cells updated in place, so
// a reordered column has to move in all three.
constexpr int kStatusColumn = 1;
constexpr int kSizeColumn = 2;
constexpr int kFreeColumn = 3;

const list_column_desc kColumns[kDiskColumns] = {
    {"listv_no", 0, nullptr},    {"listv_status", 0, nullptr}, {"listv_size", 0, nullptr},
    {"listv_free", 0, nullptr},  {"listv_attr", 0, nullptr},   {"listv_type", 0, nullptr},
    {"listv_group", 0, nullptr},
};

// A disk's status: its caption, with the progress of a format or a clone.
void StatusText(const disk_record& disk, char* text, int size) {
    const bool progressing = disk.status == kDiskFormatting || disk.status == kDiskCloning;
    // Progress is asked for only while a format or a clone runs; in other states 0 is passed.
    disk_status_text(disk, progressing ? disk_reads().progress(disk_id_of(disk)) : 0, text, size);
}

void ShowTotals(HWND tab, const disk_table_record& table) {
    const disk_totals totals = disk_table_totals(table);
    char text[kCapacityTextSize];
    format_size(text, sizeof text, totals.capacity_mb, kUnitMb);
    SetDlgItemText(tab, kDiskTotalId, text);
    format_size(text, sizeof text, totals.free_mb, kUnitMb);
    SetDlgItemText(tab, kDiskFreeId, text);
}

// The list emptied and one row per disk added (a full reload never adds a
// disk twice), then both sums.
void systeminfo_fill_hdd(HWND tab) {
    const HWND list = GetDlgItem(tab, kDiskListId);
    disk_table_record table{};
    read_disk_table(&table);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // One block serves every row. Its cells lie kListCellTextSize bytes apart and go to the list
    // as one address, so a cell not rewritten for a disk would show the text of the disk before
    // it.
    char texts[kDiskColumns][kListCellTextSize];
    for (int i = 0; i < table.count; ++i) {
        const disk_record& disk = table.disks[i];
        // The shown number counts from 1: disk id 0 reads as 1.
        snprintf(texts[0], kListCellTextSize, "%d", disk_id_of(disk) + 1);
        StatusText(disk, texts[kStatusColumn], kListCellTextSize);
        format_size(texts[kSizeColumn], kListCellTextSize, disk.capacity_mb, kUnitMb);
        format_size(texts[kFreeColumn], kListCellTextSize, disk.free_mb, kUnitMb);
        lookup_option_caption(kDiskCaptionSection, disk_attr_options, kDiskAttrRows,
                              disk_attr_value(disk), texts[4], kListCellTextSize);
        lookup_option_caption(kDiskCaptionSection, disk_type_options, kDiskTypeRows, disk.type,
                              texts[5], kListCellTextSize);
        snprintf(texts[6], kListCellTextSize, "%d", disk.group);
        add_list_rows(list, i, kDiskColumns, &texts[0][0]);
    }
    ShowTotals(tab, table);
}

} // namespace

// A disk that is not in the table, or has no row, changes neither the list nor the sums.
void systeminfo_on_disk_changed(HWND tab, int disk, int kind) {
    if (kind == kDiskChangedAll) {
        systeminfo_fill_hdd(tab);
        return;
    }
    disk_table_record table{};
    read_disk_table(&table);
    const int index = find_disk_index(disk, table.count, table.disks);
    if (index < 0) return;
    const HWND list = GetDlgItem(tab, kDiskListId);
    const LRESULT found = SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(index), 0);
    // Both 0 and -1 count as no row and must be caught before the result is turned into a row
    // handle.
    if (found == 0 || found == -1) return;
    const auto row = reinterpret_cast<HLVROW>(found);
    const disk_record& d = table.disks[index];
    char text[kListCellTextSize];
    StatusText(d, text, sizeof text);
    // Number, attribute, type and group keep the text of the last full fill.
    set_list_cell(list, row, kStatusColumn, text, SysPixelIndex[SYSPIXEL_WHITE]);
    format_size(text, sizeof text, d.capacity_mb, kUnitMb);
    set_list_cell(list, row, kSizeColumn, text, SysPixelIndex[SYSPIXEL_WHITE]);
    format_size(text, sizeof text, d.free_mb, kUnitMb);
    set_list_cell(list, row, kFreeColumn, text, SysPixelIndex[SYSPIXEL_WHITE]);
    // A disk being formatted leaves the sums as they were.
    if (d.status != kDiskFormatting) ShowTotals(tab, table);
}

LRESULT systeminfo_hddstatus_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            systeminfo_create_exit(tab, "hdd_close");
            systeminfo_create_list(tab, kDiskListId, "hddlist");
            add_list_columns(tab, kDiskListId, kSection, kColumns, kDiskColumns, 0);
            systeminfo_create_value(tab, kDiskTotalId, "hddtotal");
            systeminfo_create_value(tab, kDiskFreeId, "hddfree");
            systeminfo_fill_hdd(tab);
            // Closing the page compares this handle with the listener, to give up the listener
            // only while it is still this tab.
            if (systeminfo_state* s = systeminfo_state_of(tab)) s->disk_tab = tab;
            // Set after the list exists, because a change message looks the list up by its id.
            disk_change_listener = tab;
            break;
        case kMsgDiskChanged:
            systeminfo_on_disk_changed(tab, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        default:
            break;
    }
    return systeminfo_tab_tail(tab, message, wParam, lParam);
}
