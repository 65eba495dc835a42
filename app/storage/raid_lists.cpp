// The RAID page's three lists: their columns (the array list's follow the
// adapter), the texts and pictures of their rows and their filling from the
// adapter's records.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/formatting.h"
#include "app/core/display_state.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"

// Fills the RAID page's three lists, each by the same steps: a fill function asks the adapter for
// its limits, reads slot after slot, skips those that fail, adds a row whose value is the slot and
// writes the texts a cell function has put into a buffer. The column tables, the cell indexes and
// the column constants share one logical numbering. The array list alone drops columns the adapter
// doesn't support, so its visible positions can differ from the logical ones and are translated
// both when filling and when a cell is clicked. Filling the disk list also sets
// raid_free_disk_flag, which stays valid until the next fill.
int raid_selected_row = -1;
int raid_free_disk_flag = 0;

// The first member is a finished text here, not a layout key: the combo adds it as it stands and
// the cells format it with format_option_key. The second is the level value found in the adapter's
// records.
const option_entry raid_level_names[kRaidLevelRows] = {
    {"RAID 0", 0},   {"RAID 1", 1},   {"RAID 5", 5},   {"RAID 6", 6},   {"JBOD", 15},
    {"RAID 10", 16}, {"RAID 1E", 17}, {"RAID 50", 80}, {"RAID 60", 96},
};

// The value counts, not the row: 255 stands between 8 and 9, so a status can't be used as an index
// into this table.
const option_entry raid_status_keys[kRaidStatusRows] = {
    {"raid_status_normal", 0},  {"raid_status_degrade", 1},  {"raid_status_deleted", 2},
    {"raid_status_missing", 3}, {"raid_status_offline", 4},  {"raid_status_optimal", 5},
    {"raid_status_foreign", 6}, {"raid_status_abnormal", 7}, {"raid_status_smarterr", 8},
    {"raid_status_none", 255},  {"raid_status_idle", 9},     {"raid_status_novd", 10},
};

// Both spare roles share one caption, so the type column doesn't tell them apart; the array column
// does, as it is filled for an array spare and left empty for the other.
const option_entry pd_type_keys[kRaidDiskTypeRows] = {
    {"pd_type_free", SIM_RAID_DISK_FREE},
    {"pd_type_spare", SIM_RAID_DISK_SPARE},
    {"pd_type_spare", SIM_RAID_DISK_ARRAY_SPARE},
    {"pd_type_array", SIM_RAID_DISK_MEMBER},
    {"pd_type_hotreplace", SIM_RAID_DISK_HOT_REPLACE},
};

// The values run against the speed: 1 is the high one and 3 the low one.
const option_entry raid_speed_keys[kRaidSpeedRows] = {
    {"speed_low", 3}, {"speed_normal", 2}, {"speed_high", 1}};

const option_entry raid_spare_type_keys[kRaidSpareTypeRows] = {{"sparetype_none", 0},
                                                               {"sparetype_global", 1},
                                                               {"sparetype_dedicated", 2},
                                                               {"sparetype_both", 3}};

// The order must match the cell indexes in raid_disk_cells and kRaidDiskSpareColumn. Columns with
// a null compare function are those of the spare picture, the task and the head check box.
const list_column_desc raid_disk_columns[kRaidDiskColumns] = {
    {"physicalhdd_list_hddno", LISTVIEW_COL_HEAD_CHECK, nullptr},
    {"physicalhdd_list_capacity", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, compare_list_text},
    {"physicalhdd_list_raidno", 0, compare_list_text},
    {"physicalhdd_list_hddtype", 0, compare_list_text},
    {"physicalhdd_list_status", 0, compare_list_text},
    {"physicalhdd_list_model", 0, compare_list_text},
    {"physicalhdd_list_hotspare", 0, nullptr},
    {"physicalhdd_list_task", 0, nullptr},
};

// The position of an entry is its logical column: raid_array_cells writes its texts by these
// positions, and kArrayRebuildColumn to kArrayDeleteColumn point at the four action entries.
// Moving an entry means changing both.
const list_column_desc raid_array_columns[kRaidArrayColumns] = {
    {"raid_list_no", 0, compare_list_number},
    {"raid_list_name", 0, compare_list_text},
    {"raid_list_freespace", 0, compare_list_text},
    {"raid_list_hdd", 0, compare_list_text},
    {"raid_list_backup", 0, compare_list_text},
    {"raid_list_status", 0, compare_list_text},
    {"raid_list_type", 0, compare_list_text},
    {"raid_list_rebuild", 0, nullptr},
    {"raid_list_migrate", 0, nullptr},
    {"raid_list_stop", 0, nullptr},
    {"raid_list_delete", 0, nullptr},
    {"raid_list_task", 0, compare_list_text},
};

// No column is ever dropped from this list, so an entry's position is also its visible column and
// the number in its cell's notification code.
const list_column_desc raid_vd_columns[kRaidVdColumns] = {
    {"vd_list_no", 0, compare_list_number},
    {"vd_list_name", 0, compare_list_text},
    {"vd_list_capacity", LISTVIEW_COL_RIGHT | LISTVIEW_COL_HEAD_RIGHT, compare_list_text},
    {"vd_list_array", 0, compare_list_text},
    {"vd_list_status", 0, compare_list_text},
    {"vd_list_type", 0, compare_list_text},
    {"vd_list_repair", 0, nullptr},
    {"vd_list_delete", 0, nullptr},
    {"vd_list_task", 0, compare_list_text},
};

namespace {

// The array list's logical columns.
constexpr int kArrayRebuildColumn = 7;
// These four follow one another in the same order as their entries in raid_array_columns;
// raid_array_cell_action counts on that when it maps a click back to an action.
constexpr int kArrayMigrateColumn = 8;
constexpr int kArrayStopColumn = 9;
constexpr int kArrayDeleteColumn = 10;
// The first action cell's code.
constexpr int kFirstActionCode = LISTVIEW_NOTE_CELL_BASE + kArrayRebuildColumn;

// The pictures of list_icons the cells show.
constexpr int kIconSet = 3;
// Serves the delete cells of arrays and virtual disks as well as the spare cell of a disk whose
// spare role can be taken away.
constexpr int kIconDelete = 4;
constexpr int kIconNotOffered = 5;
constexpr int kIconMigrate = 10;
constexpr int kIconStop = 11;
constexpr int kIconUpdate = 22;

// The records hold their sizes in megabytes, and format_size is told so by this unit.
constexpr const char* kUnitMb = "MB";

// Only rebuild, migrate and stop depend on the adapter. Each other column, delete included, takes
// the default branch and is shown.
bool Offered(int column, const raid_ability& a) {
    switch (column) {
        case kArrayRebuildColumn:
            return a.rebuild != 0;
        case kArrayMigrateColumn:
            return a.migrate != 0;
        case kArrayStopColumn:
            return a.stop != 0;
        default:
            return true;
    }
}

void Caption(const option_entry* table, int rows, int32_t value, char* cell) {
    lookup_option_caption(kRaidSection, table, rows, value, cell, kListCellTextSize);
}

// Without a task the cell isn't written, so it stays empty only because the callers clear their
// cells first. A task value of 45 gives "45%".
void Task(uint8_t task, char* cell) {
    if (task != SIM_RAID_NO_TASK) snprintf(cell, kListCellTextSize, "%d%%", task);
}

void Size(uint32_t mb, char* cell) {
    format_size(cell, kListCellTextSize, mb, kUnitMb);
}

// The precision stops reading after SIM_RAID_NAME_SIZE characters, so a name that fills its field
// without a closing zero is still read within bounds.
void Name(const char* name, char* cell) {
    snprintf(cell, kListCellTextSize, "%.*s", SIM_RAID_NAME_SIZE, name);
}

// Rows are one and a half font heights on an auxiliary output and two on the others: a font 24
// high gives 36 or 48.
int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

// The item's value is the adapter slot, not the row's position, since slots that can't be read
// leave no row. The page gets this value back as the selection when it acts on a row.
HLVROW AddRow(HWND list, int index) {
    ListViewItemRecord item{};
    item.value = index;
    item.height = RowHeight();
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
    // The list answers -1 when it can't add the row; callers get null instead and go on with the
    // next slot.
    return reinterpret_cast<LRESULT>(row) == -1 ? nullptr : row;
}

// A negative icon makes a plain text cell. From 0 up it is an index into list_icons, and the cell
// is flagged as a bitmap; text and picture are both passed in either case.
void SetCell(HWND list, HLVROW row, int column, const char* text, int icon = -1) {
    ListViewSubItemRecord cell{};
    cell.flags = icon >= 0 ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = icon >= 0 ? &list_icons[icon] : nullptr;
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// The busy cursor while a list reads the adapter.
class busy_cursor {
  public:
    // The constructor and destructor pair the cursors, so the arrow comes back on whichever path
    // the fill function leaves.
    busy_cursor() { SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE); }
    ~busy_cursor() { SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE); }
    busy_cursor(const busy_cursor&) = delete;
    busy_cursor& operator=(const busy_cursor&) = delete;
};

// Emptied and frozen while it fills.
class list_fill {
  public:
    // The rows are deleted before the freeze, and the destructor thaws the list. Keep the object
    // in scope until the last cell is set.
    explicit list_fill(HWND list) : list_(list) {
        SendMessage(list_, LISTVIEW_DELETE_ALL, 0, 0);
        SendMessage(list_, LISTVIEW_FREEZE, 0, 0);
    }
    ~list_fill() { SendMessage(list_, LISTVIEW_THAW, 0, 0); }
    list_fill(const list_fill&) = delete;
    list_fill& operator=(const list_fill&) = delete;

  private:
    HWND list_;
};

// The picture follows what a click on the cell can do: a free disk may be made a spare, either
// kind of spare can be released, and for other roles the page does nothing.
int SpareIcon(const raid_disk_record& d) {
    if (d.role == SIM_RAID_DISK_FREE) return kIconSet;
    if (d.role == SIM_RAID_DISK_SPARE || d.role == SIM_RAID_DISK_ARRAY_SPARE) return kIconDelete;
    return kIconNotOffered;
}

} // namespace

// Each item carries its level value as the added data, so the level can be told without parsing
// the text. The reset first keeps a second call from doubling the items.
void fill_raid_level_combo(HWND parent, intptr_t id) {
    const HWND combo = GetDlgItem(parent, id);
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    // The level names are shown as they stand in every language.
    for (const option_entry& level : raid_level_names)
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(level.value),
                    reinterpret_cast<LPARAM>(level.key));
}

// Copies the offered columns close together and returns their number. The caller's array needs
// room for kRaidArrayColumns entries, since nothing is dropped when the adapter offers all three
// optional actions.
int raid_array_columns_of(const raid_ability& a, list_column_desc* columns) {
    int n = 0;
    for (int c = 0; c < kRaidArrayColumns; ++c)
        if (Offered(c, a)) columns[n++] = raid_array_columns[c];
    return n;
}

// Clicks report visible columns, so the offered actions are counted off from the first action
// cell. With rebuild missing but migrate and stop offered, migrate sits in column 7, stop in 8 and
// delete in 9; a code for column 9 therefore gives remove, and one for column 10 gives none.
raid_array_action raid_array_cell_action(int code, const raid_ability& a) {
    constexpr struct {
        int column;
        raid_array_action action;
    } kActions[] = {{kArrayRebuildColumn, raid_array_action::rebuild},
                    {kArrayMigrateColumn, raid_array_action::migrate},
                    {kArrayStopColumn, raid_array_action::stop},
                    {kArrayDeleteColumn, raid_array_action::remove}};
    int at = kFirstActionCode;
    for (const auto& k : kActions) {
        if (!Offered(k.column, a)) continue;
        if (code == at) return k.action;
        // Only an offered action takes up a visible column, so the count mustn't move on for a
        // skipped one.
        ++at;
    }
    return raid_array_action::none;
}

// The caller provides kRaidDiskColumns cells. All are cleared first because the buffer is used
// again for each row, and some are filled only under a condition; cell 6 stays empty since its
// column shows just a picture.
void raid_disk_cells(const raid_disk_record& d, char (*cells)[kListCellTextSize]) {
    std::memset(cells, 0, sizeof(char[kListCellTextSize]) * kRaidDiskColumns);
    // Numbers are counted from 0 in the records and from 1 on the screen, for disks, arrays and
    // virtual disks alike.
    snprintf(cells[0], kListCellTextSize, "%d", d.index + 1);
    Size(d.capacity_mb, cells[1]);
    // The array number is shown just for members and array spares; for the other roles the cell
    // stays empty.
    if (d.role == SIM_RAID_DISK_MEMBER || d.role == SIM_RAID_DISK_ARRAY_SPARE)
        snprintf(cells[2], kListCellTextSize, "%d", d.array + 1);
    Caption(pd_type_keys, kRaidDiskTypeRows, d.role, cells[3]);
    Caption(raid_status_keys, kRaidStatusRows, d.status, cells[4]);
    snprintf(cells[5], kListCellTextSize, "%.*s", static_cast<int>(sizeof d.model), d.model);
    Task(d.task, cells[7]);
}

// Cells 7 to 10 stay empty, as they belong to the action columns and get pictures only. The
// indexes are logical columns even when the adapter lacks some actions.
void raid_array_cells(const raid_array_record& a, char (*cells)[kListCellTextSize]) {
    std::memset(cells, 0, sizeof(char[kListCellTextSize]) * kRaidArrayColumns);
    snprintf(cells[0], kListCellTextSize, "%d", a.index + 1);
    Name(a.name, cells[1]);
    Size(a.free_mb, cells[2]);
    // The record's count is capped at SIM_RAID_MEMBER_MAX, so a larger count can't lead the loop
    // past the member array.
    const int members = a.member_count < SIM_RAID_MEMBER_MAX ? a.member_count : SIM_RAID_MEMBER_MAX;
    for (int i = 0; i < members; ++i) {
        // Each number is appended at the current end, with only the remaining room given to
        // snprintf. Members 0, 1 and 4 become "1 2 5", and a list too long for the cell is cut
        // off.
        const size_t used = strlen(cells[3]);
        snprintf(cells[3] + used, kListCellTextSize - used, i ? " %d" : "%d", a.members[i] + 1);
    }
    snprintf(cells[4], kListCellTextSize, "%d", a.spare_count);
    Caption(raid_status_keys, kRaidStatusRows, a.status, cells[5]);
    format_option_key(raid_level_names, kRaidLevelRows, a.level, cells[6], kListCellTextSize);
    Task(a.task, cells[11]);
}

void raid_vd_cells(const raid_vd_record& v, char (*cells)[kListCellTextSize]) {
    std::memset(cells, 0, sizeof(char[kListCellTextSize]) * kRaidVdColumns);
    snprintf(cells[0], kListCellTextSize, "%d", v.index + 1);
    Name(v.name, cells[1]);
    Size(v.capacity_mb, cells[2]);
    snprintf(cells[3], kListCellTextSize, "%d", v.array + 1);
    Caption(raid_status_keys, kRaidStatusRows, v.status, cells[4]);
    format_option_key(raid_level_names, kRaidLevelRows, v.level, cells[5], kListCellTextSize);
    Task(v.task, cells[8]);
}

// Reads the disks into the list and notes on the way whether one of them is free. Slots that fail
// to read are logged and skipped, so a row's position may be lower than its slot.
void raid_fill_disk_list(HWND list) {
    busy_cursor busy;
    // Cleared before reading, so that a free disk from an earlier fill doesn't keep the create
    // buttons enabled.
    raid_free_disk_flag = 0;
    const raid_ability a = read_raid_ability();
    printf("[GUI-DEBUG]*******nMaxPdCount=%d********\n", a.max_disks);
    {
        // The inner block ends the freeze before the header message below is sent.
        list_fill fill(list);
        char cells[kRaidDiskColumns][kListCellTextSize];
        for (int i = 0; i < a.max_disks; ++i) {
            raid_disk_record d{};
            if (raid_calls().disk(i, &d) != 0) {
                printf("[GUI-DEBUG]*******[%d]sc_raid_get_pd_info-error********\n", i);
                continue;
            }
            if (d.role == SIM_RAID_DISK_FREE) raid_free_disk_flag = 1;
            const HLVROW row = AddRow(list, i);
            if (!row) continue;
            raid_disk_cells(d, cells);
            for (int c = 0; c < kRaidDiskColumns; ++c)
                SetCell(list, row, c, cells[c], c == kRaidDiskSpareColumn ? SpareIcon(d) : -1);
        }
    }
    // The rows are new and none is ticked, so the header's check box is unticked to match.
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
}

void raid_fill_array_list(HWND list) {
    busy_cursor busy;
    const raid_ability a = read_raid_ability();
    list_fill fill(list);
    char cells[kRaidArrayColumns][kListCellTextSize];
    for (int i = 0; i < a.max_arrays; ++i) {
        raid_array_record r{};
        if (raid_calls().array(i, &r) != 0) continue;
        const HLVROW row = AddRow(list, i);
        if (!row) continue;
        raid_array_cells(r, cells);
        // Two counters run here: c is the logical column that picks the text and picture, column
        // the visible one the cell goes to. With rebuild not offered, logical column 8 is written
        // to visible column 7, just as raid_array_columns_of placed its header.
        int column = 0;
        for (int c = 0; c < kRaidArrayColumns; ++c) {
            if (!Offered(c, a)) continue;
            int icon = -1;
            if (c == kArrayRebuildColumn) icon = kIconUpdate;
            if (c == kArrayMigrateColumn) icon = kIconMigrate;
            if (c == kArrayStopColumn) icon = kIconStop;
            if (c == kArrayDeleteColumn) icon = kIconDelete;
            SetCell(list, row, column++, cells[c], icon);
        }
    }
}

// Reads slots 0 to max_vds - 1 and skips the empty or failing ones. The two action columns get
// their pictures in each row, whatever the virtual disk's state.
void raid_fill_vd_list(HWND list) {
    busy_cursor busy;
    const raid_ability a = read_raid_ability();
    list_fill fill(list);
    char cells[kRaidVdColumns][kListCellTextSize];
    for (int i = 0; i < a.max_vds; ++i) {
        raid_vd_record r{};
        if (raid_calls().vd(i, &r) != 0) continue;
        const HLVROW row = AddRow(list, i);
        if (!row) continue;
        raid_vd_cells(r, cells);
        for (int c = 0; c < kRaidVdColumns; ++c) {
            int icon = -1;
            if (c == kRaidVdRepairColumn) icon = kIconSet;
            if (c == kRaidVdDeleteColumn) icon = kIconDelete;
            SetCell(list, row, c, cells[c], icon);
        }
    }
}
