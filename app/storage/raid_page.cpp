// The RAID page: the adapter's physical disks, arrays and virtual disks, each
// list with its actions, and the adapter tab (app/storage/raid_adapter_tab.cpp).
// Every list is read again when its tab shows and after each action or
// dialog; a refused request is shown with the RAID engine's text.
#include <iterator>

#include "app/common/control_rows.h"
#include "app/common/disks.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/raid_errors.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "app/storage/raid_tabs.h"
#include "app/storage/storage.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/cursor.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

// Runs the RAID page as a property sheet whose tabs list disks, arrays and virtual disks. A tab's
// procedure builds its controls once on WMSG_INIT_PAGE; the lists are filled later, when the sheet
// reports a changed active tab. Cell clicks arrive through a list's callback and keys through the
// tab's procedure, and both end in the same action functions, which take the selected row's slot,
// run a request or a dialog, and read the list again. Dialogs about an array or a new spare find
// their row in raid_selected_row, which must be set before they open.
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kBandButtonStyle = kFootButtonStyle;
// The create buttons wait for a free disk.
constexpr DWORD kCreateButtonStyle = kFootButtonStyle | WSTYLE_DISABLED;

// ---- The physical-disk tab.

// The tabs' buttons stand in the band at their foot, beside the close button.
constexpr control_row kDiskRows[] = {
    foot_button("create_raid", kRaidCreateId, kCreateButtonStyle),
    foot_button("hdd_close", kRaidCloseId),
    {"hddlist", LISTVIEW_CLASS_NAME, kRaidDiskListId, kListStyle},
    foot_button("onetouchcfg_create", kRaidOneTouchId, kCreateButtonStyle),
};
constexpr row_table kDiskTable = row_table_of(kRaidSection, kDiskRows);
// Kept out of kDiskRows because the button is made only for an adapter that can rescan; it is
// still created against kDiskTable.
constexpr control_row kRescanRow = foot_button("rescan", kRaidRescanId, kBandButtonStyle);

// ---- The array tab: its create button comes first where it is offered.

constexpr control_row kArrayRows[] = {
    foot_button("create_vd", kRaidCreateVdId, kBandButtonStyle),
    foot_button("array_close", kRaidCloseId),
    {"arraylist", LISTVIEW_CLASS_NAME, kRaidArrayListId, kListStyle},
    foot_button("array_close", kRaidCloseId),
};
// The table serves two layouts through overlapping ranges: rows 0 to 2, or rows 2 and 3. That is
// why the close button is listed twice, on either side of the list. BuildArrayTab counts on these
// positions.
constexpr row_table kArrayTable = row_table_of(kRaidSection, kArrayRows);

// ---- The virtual-disk tab.

constexpr control_row kVdRows[] = {
    {"vdlist", LISTVIEW_CLASS_NAME, kRaidVdListId, kListStyle},
    foot_button("vd_close", kRaidCloseId),
};
constexpr row_table kVdTable = row_table_of(kRaidSection, kVdRows);

HWND Frame() {
    return diskmenu_state.frame;
}

HWND List(HWND tab, intptr_t id) {
    return GetDlgItem(tab, id);
}

// Covers a null handle, the invalid marker and a window already destroyed, so callers can pass the
// result of a lookup directly.
bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// The slot the selected row's record was read from, -1 without one.
int Selected(HWND list) {
    // The list answers through the pointer and reports success by its return value; the index is
    // used only when both the list exists and the message succeeds. Callers treat a negative
    // result as no selection.
    int index = -1;
    if (!Exists(list) ||
        !SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&index)))
        return -1;
    return index;
}

// Keys reach the tab whichever control has the focus, so the key handlers ask this first and leave
// the list's actions alone while, say, a button is focused.
bool Focused(HWND tab, HWND list) {
    return Exists(list) && GetFocusChild(tab) == list;
}

void NothingChosen(HWND tab) {
    show_msg_box(tab, "commons", "itemselect", MSGBOX_ICON_INFO);
}

// A refused request is shown; done is not reported.
void Report(HWND tab, int code) {
    if (code != 0) show_raid_error_box(tab, code);
}

// The disk menu's column is kept from the keys while a dialog runs.
void RunDialog(int (*create)(HWND), HWND tab) {
    // The frame is disabled just while create runs, and callers refresh their list straight
    // afterwards, so create must not return before its dialog has ended.
    const HWND frame = Frame();
    EnableWindow(frame, 0);
    create(tab);
    EnableWindow(frame, 1);
}

// The busy cursor while a request runs.
template <typename F> int Busy(F request) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    const int code = request();
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    return code;
}

// The list has to be filled first, as that is what sets raid_free_disk_flag. Both create buttons
// then follow the flag, enabled with at least one free disk and disabled without.
void RefreshDisks(HWND tab) {
    raid_fill_disk_list(List(tab, kRaidDiskListId));
    const int enable = raid_free_disk_flag ? 1 : 0;
    EnableWindow(GetDlgItem(tab, kRaidOneTouchId), enable);
    EnableWindow(GetDlgItem(tab, kRaidCreateId), enable);
}

void RefreshArrays(HWND tab) {
    raid_fill_array_list(List(tab, kRaidArrayListId));
    EnableWindow(GetDlgItem(tab, kRaidCreateVdId), 1);
}

void RefreshVds(HWND tab) {
    raid_fill_vd_list(List(tab, kRaidVdListId));
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background, nullptr, false, true};

// Closes the whole frame rather than the tab, and answers true so that the caller looks no
// further. Other ids are left to the tab.
bool Close(HWND, intptr_t id) {
    if (id != kRaidCloseId) return false;
    SendMessage(Frame(), WMSG_CLOSE, 0, 0);
    return true;
}

// ---- Physical disks.

bool Spare(const raid_disk_record& d) {
    return d.role == SIM_RAID_DISK_SPARE || d.role == SIM_RAID_DISK_ARRAY_SPARE;
}

// A row holds the slot its record was read from; the adapter knows the
// disk by the number its record gives, as the hot-spare dialog sends it.
void RemoveSpare(HWND tab, int slot) {
    // The record is read afresh, since the role may have changed since the list was filled. The
    // Spare test also stops the key, which can arrive here on a row of any role.
    raid_disk_record d{};
    if (raid_calls().disk(slot, &d) != 0 || !Spare(d)) return;
    // The list is read again after a refusal too, so it shows what the adapter holds and not what
    // was asked for.
    Report(tab, Busy([&] { return raid_calls().free_disk(d.index); }));
    RefreshDisks(tab);
}

// Needs two bits of the adapter's ability. Without the global one a message is shown and the list
// stays as it is; with it but without the dialog one, the error box for code -1 appears; with
// both, the dialog runs on the given slot. The last two cases end with a refresh.
void OpenHotSpare(HWND tab, int index) {
    raid_ability a{};
    // The request has no code of its own, so it returns 0 and delivers its result through the
    // captured record.
    Busy([&] {
        a = read_raid_ability();
        return 0;
    });
    if (!(a.hot_spare & SIM_RAID_SPARE_GLOBAL)) {
        show_msg_box(tab, kRaidSection, "err_no_array", MSGBOX_ICON_INFO);
        return;
    }
    if (a.hot_spare & SIM_RAID_SPARE_DIALOG) {
        raid_selected_row = index;
        RunDialog(hotspareset_create, tab);
    } else {
        show_raid_error_box(tab, -1);
    }
    RefreshDisks(tab);
}

// The hot-spare cell or key: a free disk may become a spare when the
// adapter says so; a click on a spare's cell takes its role away.
void SetHotSpare(HWND tab, int index, bool byCell) {
    raid_disk_record d{};
    if (raid_calls().disk(index, &d) != 0) return;
    if (d.role == SIM_RAID_DISK_FREE) {
        raid_spare_status status{};
        // Two conditions have to hold, the call's success and a nonzero allowed; otherwise the
        // click or key passes without a message.
        if (raid_calls().spare_status(&status) == 0 && status.allowed != 0)
            OpenHotSpare(tab, index);
        return;
    }
    // Only a click releases a spare here. The edit key passes false for byCell and does nothing on
    // a spare, because releasing has its own key in DiskKey.
    if (byCell && Spare(d)) RemoveSpare(tab, index);
}

// The code names the column and not the row, so the row is taken from the list's selection. The
// callback gets the list's handle, and the tab is its parent.
int DiskListNotify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_CELL_BASE + kRaidDiskSpareColumn) return 0;
    const int index = Selected(list);
    if (index >= 0) SetHotSpare(GetParent(list), index, true);
    return 0;
}

void DiskKey(HWND tab, WPARAM key) {
    const HWND list = List(tab, kRaidDiskListId);
    if (!Focused(tab, list)) return;
    // Other keys are dropped before the selection is looked at; otherwise each of them would bring
    // up the box about nothing being chosen.
    if (key != SCANCODE_NVR_EDIT && key != SCANCODE_NVR_SNAPSHOT) return;
    const int index = Selected(list);
    if (index < 0) {
        NothingChosen(tab);
        return;
    }
    if (key == SCANCODE_NVR_EDIT)
        SetHotSpare(tab, index, false);
    else
        RemoveSpare(tab, index);
}

void BuildDiskTab(HWND tab) {
    // Nothing has been read yet, so no free disk is known. The create buttons start disabled to
    // match, until RefreshDisks enables them.
    raid_free_disk_flag = 0;
    // Comes before the list is built, as its cells point into list_icons.
    load_list_icons();
    create_rows(tab, kDiskTable);
    add_list_columns(tab, kRaidDiskListId, kRaidSection, raid_disk_columns, kRaidDiskColumns, 1);
    if (read_raid_ability().rescan) create_row(tab, kDiskTable, kRescanRow);
    if (const HWND list = List(tab, kRaidDiskListId); Exists(list))
        SetNotificationCallback(list, DiskListNotify);
}

void DiskCommand(HWND tab, intptr_t id) {
    switch (id) {
        case kRaidOneTouchId:
            RunDialog(array_onetouch_create, tab);
            RefreshDisks(tab);
            break;
        case kRaidCreateId:
            // The create dialog starts from an empty operation list, so choices left from an
            // earlier run don't carry over.
            disk_op_list = disk_op_list_record{};
            RunDialog(array_create_create, tab);
            RefreshDisks(tab);
            break;
        case kRaidRescanId:
            RefreshDisks(tab);
            break;
        default:
            break;
    }
}

// Commands end here with 0, whether or not their id is known. The other messages, including those
// just handled for building and keys, go on to window_tail_proc with the shared tail.
LRESULT raid_disk_tab_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            BuildDiskTab(tab);
            break;
        case WMSG_KEY_DOWN:
            DiskKey(tab, wParam);
            break;
        case WMSG_COMMAND:
            if (Close(tab, LOWORD(wParam))) return 0;
            DiskCommand(tab, LOWORD(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// ---- Arrays.

bool ActionOffered(raid_array_action action, const raid_ability& a) {
    switch (action) {
        case raid_array_action::rebuild:
            return a.rebuild != 0;
        case raid_array_action::migrate:
            return a.migrate != 0;
        case raid_array_action::stop:
            return a.stop != 0;
        case raid_array_action::remove:
            return true;
        case raid_array_action::none:
            break;
    }
    return false;
}

// Shared by clicks and keys. Rebuild and migrate pass the slot to their dialogs in
// raid_selected_row; stop and delete ask first, and an answer other than yes returns with the list
// unchanged. What gets past that ends in a refresh, even when the adapter refused.
void ActOnArray(HWND tab, raid_array_action action) {
    const int index = Selected(List(tab, kRaidArrayListId));
    if (index < 0) {
        NothingChosen(tab);
        return;
    }
    switch (action) {
        case raid_array_action::rebuild:
            raid_selected_row = index;
            RunDialog(array_rebuild_create, tab);
            break;
        case raid_array_action::migrate:
            raid_selected_row = index;
            RunDialog(array_migrate_create, tab);
            break;
        case raid_array_action::stop:
            if (ask_yes_no(tab, kRaidSection, "stop_array_hint") != MSGBOX_RESULT_YES) return;
            Report(tab, Busy([&] { return raid_calls().stop_array(index); }));
            break;
        case raid_array_action::remove:
            if (ask_yes_no(tab, kRaidSection, "delete_array_hint") != MSGBOX_RESULT_YES) return;
            Report(tab, Busy([&] { return raid_calls().delete_array(index); }));
            break;
        case raid_array_action::none:
            return;
    }
    RefreshArrays(tab);
}

int ArrayListNotify(HWND list, intptr_t, int code, uintptr_t) {
    // The code counts visible columns, so it means nothing without the ability that decided which
    // columns exist. A click on a cell that is no action gives none and is ignored.
    const raid_array_action action = raid_array_cell_action(code, read_raid_ability());
    if (action != raid_array_action::none) ActOnArray(GetParent(list), action);
    return 0;
}

// The keys are tied to actions and not to column positions, so they stay the same when the adapter
// lacks a column.
raid_array_action KeyAction(WPARAM key) {
    switch (key) {
        case SCANCODE_NVR_EDIT:
            return raid_array_action::rebuild;
        case SCANCODE_NVR_ALARM:
            return raid_array_action::migrate;
        case SCANCODE_NVR_SWITCH:
            return raid_array_action::stop;
        case SCANCODE_NVR_SNAPSHOT:
            return raid_array_action::remove;
        default:
            return raid_array_action::none;
    }
}

// The order keeps idle keys cheap and silent: the focus is tested first, then the key, and only a
// key that has an action makes the adapter's ability be read.
void ArrayKey(HWND tab, WPARAM key) {
    if (!Focused(tab, List(tab, kRaidArrayListId))) return;
    const raid_array_action action = KeyAction(key);
    if (action != raid_array_action::none && ActionOffered(action, read_raid_ability()))
        ActOnArray(tab, action);
}

// The new virtual disk is made in the selected array, whose slot is left in raid_selected_row
// before the dialog opens. The arrays are read again afterwards, since their free space may have
// changed.
void CreateVd(HWND tab) {
    const int index = Selected(List(tab, kRaidArrayListId));
    if (index < 0) {
        NothingChosen(tab);
        return;
    }
    raid_selected_row = index;
    RunDialog(vd_create_create, tab);
    RefreshArrays(tab);
}

void BuildArrayTab(HWND tab) {
    load_list_icons();
    const raid_ability a = read_raid_ability();
    // Rows 0-2 with virtual disks (create button, close, list); 2-3 without.
    const bool vds = a.virtual_disks == SIM_RAID_VIRTUAL_DISKS;
    // With virtual disks this takes 3 rows from offset 0, without them 2 rows from offset 2. A
    // change to the order of kArrayRows has to be carried over to these numbers.
    const row_table rows{kArrayTable.section, kArrayTable.rows + (vds ? 0 : 2), 2 + (vds ? 1 : 0)};
    create_rows(tab, rows);
    const HWND list = List(tab, kRaidArrayListId);
    if (!Exists(list)) return;
    // The array list's columns keep the layout's widths.
    list_column_desc columns[kRaidArrayColumns];
    // The columns come out already packed, so i below is the visible position.
    // raid_fill_array_list skips the same columns when it sets cells, which keeps headers and
    // cells in line.
    const int n = raid_array_columns_of(a, columns);
    for (int i = 0; i < n; ++i) {
        // A column without a layout record is still added, with width 0 and an empty header;
        // leaving it out would shift the columns after it and the action codes with them.
        const ControlResource* r = layout_record(kRaidSection, columns[i].key);
        ListViewColumnRecord c{};
        c.index = i;
        c.width = r ? r->w : 0;
        c.headerText = const_cast<char*>(r && r->caption ? r->caption : "");
        c.compare = columns[i].compare;
        // In a right-to-left language the list's mirror flags are added to the column's own flags.
        c.flags =
            static_cast<uint32_t>(columns[i].flags | (IsRightToLeftLanguage() ? kListRtlFlags : 0));
        SendMessage(list, LISTVIEW_ADD_COLUMN, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&c));
    }
    SetNotificationCallback(list, ArrayListNotify);
}

LRESULT raid_array_tab_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            BuildArrayTab(tab);
            break;
        case WMSG_KEY_DOWN:
            ArrayKey(tab, wParam);
            break;
        case WMSG_COMMAND:
            if (Close(tab, LOWORD(wParam))) return 0;
            if (LOWORD(wParam) == kRaidCreateVdId) CreateVd(tab);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// ---- Virtual disks.

// The virtual disk's own number, as the create dialog's bar sends it; a
// row whose record is gone is read away.
void DeleteVd(HWND tab, int slot) {
    raid_vd_record v{};
    // Read before the question is asked, because the request needs the number from the record and
    // a vanished virtual disk shouldn't be asked about.
    if (raid_calls().vd(slot, &v) != 0) {
        RefreshVds(tab);
        return;
    }
    if (ask_yes_no(tab, kRaidSection, "delete_vd_hint") != MSGBOX_RESULT_YES) return;
    Report(tab, Busy([&] { return raid_calls().delete_vd(v.index); }));
    RefreshVds(tab);
}

// Both actions need a chosen row and show the same message without one.
void VdAction(HWND tab, bool remove) {
    const int index = Selected(List(tab, kRaidVdListId));
    if (index < 0) {
        NothingChosen(tab);
        return;
    }
    // The adapter repairs on its own; the row only has to be chosen.
    if (remove) DeleteVd(tab, index);
}

// This list shows all of its columns, so the codes can be compared with the fixed column numbers
// directly, without the translation the array list needs.
int VdListNotify(HWND list, intptr_t, int code, uintptr_t) {
    if (code == LISTVIEW_NOTE_CELL_BASE + kRaidVdDeleteColumn)
        VdAction(GetParent(list), true);
    else if (code == LISTVIEW_NOTE_CELL_BASE + kRaidVdRepairColumn)
        VdAction(GetParent(list), false);
    return 0;
}

// The same keys as in the other tabs: snapshot deletes and edit stands for the repair cell.
void VdKey(HWND tab, WPARAM key) {
    if (!Focused(tab, List(tab, kRaidVdListId))) return;
    if (key == SCANCODE_NVR_SNAPSHOT) VdAction(tab, true);
    if (key == SCANCODE_NVR_EDIT) VdAction(tab, false);
}

LRESULT raid_vd_tab_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            load_list_icons();
            create_rows(tab, kVdTable);
            add_list_columns(tab, kRaidVdListId, kRaidSection, raid_vd_columns, kRaidVdColumns, 1);
            if (const HWND list = List(tab, kRaidVdListId); Exists(list))
                SetNotificationCallback(list, VdListNotify);
            break;
        case WMSG_KEY_DOWN:
            VdKey(tab, wParam);
            break;
        case WMSG_COMMAND:
            // The answer isn't needed, as closing is the only command this tab knows and each
            // command ends with 0.
            Close(tab, LOWORD(wParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// ---- The page.

bool VdsOffered(HWND) {
    return read_raid_ability().virtual_disks == SIM_RAID_VIRTUAL_DISKS;
}

constexpr sheet_tab kTabs[] = {
    {"tab_disk_raidset_hdd", raid_disk_tab_proc},
    {"tab_disk_raidset_array", raid_array_tab_proc},
    {"tab_disk_raidset_vd", raid_vd_tab_proc, VdsOffered},
    {"tab_disk_raidset_adapt", raid_adapter_tab_proc},
};
constexpr property_sheet kSheet{kRaidSection, "tab_disk_raidset",
                                WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS};

void CreatePage(HWND page) {
    build_property_sheet(page, kSheet, kTabs);
}

// A tab's list is read again each time the tab shows.
void RefreshTab(HWND tab) {
    if (Exists(List(tab, kRaidDiskListId)))
        RefreshDisks(tab);
    else if (Exists(List(tab, kRaidArrayListId)))
        RefreshArrays(tab);
    else if (Exists(List(tab, kRaidVdListId)))
        RefreshVds(tab);
}

// Reacts only to the sheet's own note that the active tab has changed, and asks the sheet which
// page that is now. It returns false in each case and leaves the result untouched, so the message
// isn't claimed.
bool OnPageMessage(HWND page, int message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WMSG_COMMAND && LOWORD(wParam) == kPageSheetId &&
        HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED) {
        const HWND sheet = GetDlgItem(page, kPageSheetId);
        RefreshTab(static_cast<HWND>(SendMessage(sheet, SHEET_GET_ACTIVE_PAGE, 0, 0)));
    }
    return false;
}

} // namespace

const page_descriptor disk_raidset_page{
    .section = kRaidSection,
    .window_key = "win_disk_raidset",
    .create = CreatePage,
    .on_message = OnPageMessage,
};
