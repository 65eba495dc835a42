/*
 * Turns disk records into the rows of the disk list and decides what each row offers. A full fill
 * empties and freezes the list, adds the rows and thaws it; a refresh rewrites the changing cells
 * of one existing row. Both go through WriteCommonCells, so the shared cells look the same either
 * way. The predicates on type and status choose the pictures and check boxes, while the recorder
 * is asked whether attributes may be set and how far a format or clone has got.
 */
#include "app/storage/disk_rows.h"

#include "app/common/text_memo.h"
#include "app/core/display_state.h"
#include "app/storage/size_text.h"
#include "app/storage/storage_device.h"
#include "base/display_model.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

// The order fixes the column numbers written as plain indexes below: "listv_free" is entry 5, and
// WriteCommonCells puts the free space in column 5. Moving an entry means changing those indexes
// and the settings and action column constants too.
const list_column_desc disk_base_list_columns[kDiskColumns] = {
    {"listv_no", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"listv_size", 0, nullptr},
    {"listv_status", 0, nullptr},
    {"listv_attr", 0, nullptr},
    {"listv_type", 0, nullptr},
    {"listv_free", 0, nullptr},
    {"listv_group", 0, nullptr},
    {"listv_config", 0, nullptr},
    {"listv_del", 0, nullptr},
};

namespace {

// Bytes of a cell's text.
constexpr int kCellTextSize = 64;

// Indexes of the shared list pictures (app/common/list_columns.cpp).
constexpr int kIconSet = 3;
constexpr int kIconDelete = 4;
constexpr int kIconNotOffered = 5;
constexpr int kIconRight = 6;

// A value outside the enumeration gets the not-offered picture as well.
Bitmap* PictureOf(disk_picture picture) {
    switch (picture) {
        case disk_picture::settings:
            return &list_icons[kIconSet];
        case disk_picture::remove:
            return &list_icons[kIconDelete];
        case disk_picture::load:
            return &list_icons[kIconRight];
        case disk_picture::not_offered:
            break;
    }
    return &list_icons[kIconNotOffered];
}

void SetText(HWND list, HLVROW row, int column, const char* text, uint32_t flags = 0) {
    ListViewSubItemRecord cell{};
    cell.flags = flags;
    cell.column = column;
    // The record's text field is not const, hence the cast.
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

void SetPicture(HWND list, HLVROW row, int column, disk_picture picture) {
    ListViewSubItemRecord cell{};
    cell.flags = LISTVIEW_CELL_BITMAP;
    cell.column = column;
    cell.text = const_cast<char*>("");
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = PictureOf(picture);
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

void SetSize(HWND list, HLVROW row, int column, uint32_t megabytes) {
    char text[kCellTextSize];
    format_megabytes(text, sizeof text, megabytes);
    SetText(list, row, column, text);
}

// The captions of one fill, each looked up once: a list of many disks
// shows few distinct statuses, attributes and types.
class caption_memo {
  public:
    const char* get(const option_entry* table, int rows, int32_t value) {
        // The lambda runs the caption lookup only when the memo has no text for this table and
        // value. With 16 disks of the same status, the status caption is looked up once.
        return memo_.get(TableKey(table), value, [&](char* text, int size) {
            lookup_option_caption(kDiskBaseSection, table, rows, value, text, size);
        });
    }

  private:
    // The list's three tables: statuses, attributes, types.
    static int32_t TableKey(const option_entry* table) {
        return table == disk_status_options ? 0 : table == disk_attr_options ? 1 : 2;
    }
    // Room for one entry per row of the three tables, plus four more.
    text_memo<kDiskStatusRows + kDiskAttrRows + kDiskTypeRows + 4> memo_;
};

void SetCaption(HWND list, HLVROW row, int column, const option_entry* table, int rows,
                int32_t value, caption_memo& captions) {
    SetText(list, row, column, captions.get(table, rows, value));
}

void SetStatus(HWND list, HLVROW row, const disk_record& disk, caption_memo& captions) {
    // Tested before the status, so an entry without a disk shows a blank cell whatever its status
    // says.
    if (disk.type == kDiskNone) {
        SetText(list, row, 2, "");
        return;
    }
    const char* caption = captions.get(disk_status_options, kDiskStatusRows, disk.status);
    const bool progressing = disk.status == kDiskFormatting || disk.status == kDiskCloning;
    if (!progressing) {
        // The caption is the whole text: no copy to compose.
        SetText(list, row, 2, caption);
        return;
    }
    char text[kCellTextSize];
    // Progress is asked of the recorder only for a disk being formatted or cloned, so other rows
    // cost no call.
    disk_status_compose(disk, disk_reads().progress(disk_id_of(disk)), caption, text, sizeof text);
    SetText(list, row, 2, text);
}

// The cells that the fill and the refresh both write, and the box.
void WriteCommonCells(HWND list, HLVROW row, const disk_record& disk, bool attributes,
                      caption_memo& captions) {
    SetSize(list, row, 1, disk.capacity_mb);
    SetStatus(list, row, disk, captions);
    SetCaption(list, row, 3, disk_attr_options, kDiskAttrRows, disk_attr_value(disk), captions);
    SetSize(list, row, 5, disk.free_mb);
    SetPicture(list, row, kDiskSettingsColumn, disk_settings_picture(disk, attributes));
}

// The row stays in the list either way; only its box is shown or hidden by status.
void ShowCheckBox(HWND list, HLVROW row, const disk_record& disk) {
    SendMessage(list,
                disk_row_has_check_box(disk) ? LISTVIEW_SHOW_CHECKBOX : LISTVIEW_HIDE_CHECKBOX, 0,
                reinterpret_cast<LPARAM>(row));
}

int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    // With a font height of 16 a row is 24 high on an auxiliary output and 32 elsewhere. The
    // multiplication comes first, so a height of 15 gives 22.
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

void AddRow(HWND list, int index, const disk_record& disk, bool attributes, int height, bool checks,
            caption_memo& captions) {
    ListViewItemRecord item{};
    // The row's value is the table index, while the number shown in column 0 is the disk id plus
    // one; the two can differ.
    item.value = index;
    item.height = height;
    item.flags = checks ? LISTVIEW_ROW_CHECK_ZONE : 0;
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
    // Both null and -1 count as a failed insertion, and the disk is then left out of the list
    // without further messages.
    if (!row || reinterpret_cast<LRESULT>(row) == -1) return;
    char number[kCellTextSize];
    format_count(number, sizeof number, disk_id_of(disk) + 1);
    // The number cell carries the row's check box.
    SetText(list, row, 0, number, checks ? LISTVIEW_CELL_CHECK : 0);
    SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, reinterpret_cast<LPARAM>(row));
    WriteCommonCells(list, row, disk, attributes, captions);
    SetCaption(list, row, 4, disk_type_options, kDiskTypeRows, disk.type, captions);
    char group[kCellTextSize];
    format_count(group, sizeof group, disk.group);
    SetText(list, row, 6, group);
    SetPicture(list, row, kDiskActionColumn, disk_action_picture(disk));
    ShowCheckBox(list, row, disk);
}

} // namespace

bool disk_list_has_checks() {
    // Without ability data the list has check boxes; only a set bit removes them.
    return !(g_dev_ability && (g_dev_ability->features1 & kFeatureNoDiskChecks));
}

bool disk_is_network(const disk_record& disk) {
    return disk.type == kDiskNfs || disk.type == kDiskIscsi;
}

bool disk_is_removable(const disk_record& disk) {
    return disk.type == kDiskEsata || disk.type == kDiskMiniSas;
}

bool disk_settings_allowed(const disk_record& disk, bool attributes_allowed) {
    // The recorder's refusal outweighs any status.
    if (!attributes_allowed) return false;
    switch (disk.status) {
        case kDiskNormal:
        case kDiskSmartFailed:
        case kDiskIdle:
        case kDiskExpanding:
            return true;
        default:
            return false;
    }
}

bool disk_attributes_allowed() {
    disk_attr_support_record support{};
    // The call must succeed and answer exactly 1; a failure means attributes may not be set.
    return storage_calls().attr_support(&support) == 0 && support.allowed == 1;
}

bool disk_row_has_check_box(const disk_record& disk) {
    switch (disk.status) {
        case kDiskFormatting:
        case kDiskWaitingFormat:
        case kDiskWaitingClone:
        case kDiskCloning:
            return false;
        default:
            return true;
    }
}

disk_picture disk_settings_picture(const disk_record& disk, bool attributes_allowed) {
    // Network disks show the settings picture whatever their status and whatever the recorder says
    // about attributes.
    if (disk_is_network(disk) || disk_settings_allowed(disk, attributes_allowed))
        return disk_picture::settings;
    return disk_picture::not_offered;
}

disk_picture disk_action_picture(const disk_record& disk) {
    if (disk_is_network(disk)) return disk_picture::remove;
    // A removable disk toggles: an unloaded one offers loading, in any other status it offers
    // removal. Other local disks have no action.
    if (disk_is_removable(disk))
        return disk.status == kDiskUnloaded ? disk_picture::load : disk_picture::remove;
    return disk_picture::not_offered;
}

disk_totals disk_base_fill_list(HWND list, const disk_table_record* table) {
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Must be matched by the thaw below, so no path may return in between. A null table still
    // passes through both and leaves an empty list with default totals.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    disk_totals totals;
    if (table) {
        // Asked once per fill, since the answer is the same for all its rows.
        const bool attributes = disk_attributes_allowed();
        const bool checks = disk_list_has_checks();
        const int height = RowHeight();
        caption_memo captions;
        for (int i = 0; i < table->count; ++i)
            AddRow(list, i, table->disks[i], attributes, height, checks, captions);
        totals = disk_table_totals(*table);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    // The rows have just been added unchecked, so the header box is cleared to match.
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
    return totals;
}

bool disk_base_refresh_row(HWND list, const disk_table_record* table, int index, HLVROW row,
                           disk_totals* totals) {
    // Cleared before the checks, so a caller does not keep old sums when the row is refused.
    if (totals) *totals = disk_totals{};
    if (!table || index < 0 || index >= table->count || !row) return false;
    if (totals) *totals = disk_table_totals(*table);
    const disk_record& disk = table->disks[index];
    SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, reinterpret_cast<LPARAM>(row));
    caption_memo captions;
    WriteCommonCells(list, row, disk, disk_attributes_allowed(), captions);
    ShowCheckBox(list, row, disk);
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
    // A disk being formatted leaves the totals as they were.
    return disk.status != kDiskFormatting;
}
