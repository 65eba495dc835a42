// The disk management page. Its one tab lists the disks of disk_table; the
// recorder's answer decides which rows may be checked, set, removed, loaded
// or unloaded. Without disks every command says that nothing is chosen.
#include "app/storage/disk_base.h"

#include <cstdio>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/disks.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/rights.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/storage/disk_localhdset.h"
#include "app/storage/disk_rows.h"
#include "app/storage/format.h"
#include "app/storage/storage.h"
#include "app/storage/storage_device.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// Shows the recorder's disks in a list and carries out the commands given by click, button or key.
// Everything works on the shared disk_table: disk_base_load reads it and fills the list, and a
// row's index is then also the disk's index in the table. Settings and the row action go by the
// selected row, initialise and expand by the check marks. Commands that change disks reload the
// list afterwards. The tab registers itself as disk_change_listener, so that changes made
// elsewhere reach it as messages, and the page drops that registration when it is destroyed.
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;

constexpr const char* kUnitMb = "MB";
// Bytes of the initialise note's text.
constexpr int kNoteTextSize = 256;

constexpr control_row kRows[] = {
    // Apply is made and never shown: the page saves nothing.
    foot_button("info_close", kPageApplyId, kFootButtonStyle & ~WSTYLE_VISIBLE),
    foot_button("info_close", kPageExitId),
    {"disklist", LISTVIEW_CLASS_NAME, kDiskListId, kListStyle},
    {"total", STATIC_CLASS_NAME, kDiskTotalId, kValueStyle, 0, true},
    {"free", STATIC_CLASS_NAME, kDiskFreeId, kValueStyle, 0, true},
};
constexpr row_table kTable = row_table_of(kDiskBaseSection, kRows);

// The commands a list without check boxes does not offer.
constexpr control_row kCommandRows[] = {
    foot_button("init", kDiskInitId),
    foot_button("expand", kDiskExpandId),
};
// These buttons act on checked rows, so they are created only when the list has check boxes.
constexpr row_table kCommandTable = row_table_of(kDiskBaseSection, kCommandRows);

// Set when the tab is initialised and back to HWND_INVALID when the page is destroyed;
// disk_base_tab hands it out.
HWND g_tab = HWND_INVALID;

HWND List(HWND tab) {
    return GetDlgItem(tab, kDiskListId);
}

HWND Frame() {
    return diskmenu_state.frame;
}

// The selected row's index in the table, -1 without one.
int SelectedRow(HWND tab) {
    int index = -1;
    // The list writes the index through the pointer and answers 0 when no row is selected.
    if (!SendMessage(List(tab), LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&index)))
        return -1;
    return index;
}

// With a count of 4 the indices 0 to 3 give a disk and -1 or 4 give null, so callers can pass
// SelectedRow's result unchecked. The pointer leads into disk_table, whose contents the next read
// replaces; use it before disk_base_load, not after.
const disk_record* DiskAt(int index) {
    if (index < 0 || index >= disk_table.count) return nullptr;
    return &disk_table.disks[index];
}

void ShowTotals(HWND tab, const disk_totals& totals) {
    char text[kCapacityTextSize];
    format_size(text, sizeof text, totals.capacity_mb, kUnitMb);
    SetDlgItemText(tab, kDiskTotalId, text);
    format_size(text, sizeof text, totals.free_mb, kUnitMb);
    SetDlgItemText(tab, kDiskFreeId, text);
}

void NothingChosen(HWND tab) {
    show_msg_box(tab, "commons", "itemselect", MSGBOX_ICON_INFO);
}

// ---- The commands.

void disk_base_open_settings(HWND tab, int index) {
    const disk_record* disk = DiskAt(index);
    if (!disk) return;
    const HWND frame = Frame();
    if (disk_is_network(*disk)) {
        EnableWindow(frame, 0);
        EnableWindow(frame, 1);
        return;
    }
    // A disk whose settings may not be changed is passed over without a message.
    if (!disk_settings_allowed(*disk, disk_attributes_allowed())) return;
    // The frame is disabled around the dialog so that no second command can be started from it
    // meanwhile.
    EnableWindow(frame, 0);
    disk_localhdset_create(tab, index);
    EnableWindow(frame, 1);
}

void disk_base_remove_network_disk(int display, HWND tab, int index) {
    const disk_record* disk = DiskAt(index);
    if (!disk || !disk_is_network(*disk)) return;
    if (ask_yes_no(tab, kDiskBaseSection, "remove_hint") != MSGBOX_RESULT_YES) return;
    // The bracket begins only after the user has agreed, and lasts until the function returns, so
    // it covers both the removal and the reload.
    disk_busy_bracket busy(display);
    // Network disks are numbered from the capability record's byte 58 on.
    const int first = g_dev_ability ? (g_dev_ability->disk_word & 0xFF) : 0;
    // Ids count from 0 and disk numbers from 1. With a first network number of 17, id 16 gives 16
    // + 1 - 17 = 0, the first network disk; id 10 gives -6 and is refused below.
    const int netIndex = disk_id_of(*disk) + 1 - first;
    if (netIndex < 0) return;
    get_display_context(display);
    storage_calls().remove_network_disk(netIndex);
    disk_base_load(tab);
}

// Loads or unloads a removable disk after a question worded for the direction. Other disks and
// indices outside the table are ignored without a message.
void disk_base_load_unload(int index, HWND tab, int display, bool load) {
    const disk_record* disk = DiskAt(index);
    if (!disk || !disk_is_removable(*disk)) return;
    if (ask_yes_no(tab, kDiskBaseSection, load ? "load_hint" : "unload_hint") != MSGBOX_RESULT_YES)
        return;
    disk_busy_bracket busy(display);
    get_display_context(display);
    storage_calls().load_removable_disk(disk_id_of(*disk), load ? 1 : 0);
    disk_base_load(tab);
}

// The action cell's command for the selected row.
void Act(HWND tab, int index, int display) {
    const disk_record* disk = DiskAt(index);
    if (!disk) return;
    // Network disks are removed; removable ones are loaded when their status is kDiskUnloaded and
    // unloaded otherwise. A disk that is neither has no action.
    if (disk_is_network(*disk))
        disk_base_remove_network_disk(display, tab, index);
    else if (disk_is_removable(*disk))
        disk_base_load_unload(index, tab, display, disk->status == kDiskUnloaded);
}

// The action needs the advanced right, by key as by click.
bool MayAct(HWND tab) {
    if (check_user_right(kRightLocalAdvanced, -1)) return true;
    show_no_permission_box(tab);
    return false;
}

// The list reports a click on a cell as LISTVIEW_NOTE_CELL_BASE plus the column, so the settings
// and action columns each have their own code. The row is taken from the selection, and without
// one the note is dropped silently. A double click does the same as a click on the settings cell.
int disk_base_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    const HWND tab = GetParent(list);
    const int index = SelectedRow(tab);
    if (index < 0) return 0;
    switch (code) {
        case LISTVIEW_NOTE_DBLCLK:
        case LISTVIEW_NOTE_CELL_BASE + kDiskSettingsColumn:
            disk_base_open_settings(tab, index);
            break;
        case LISTVIEW_NOTE_CELL_BASE + kDiskActionColumn:
            if (MayAct(tab)) Act(tab, index, MainDisplayIndex);
            break;
        default:
            break;
    }
    return 0;
}

void disk_base_init(HWND tab) {
    const HWND list = List(tab);
    const int count = disk_table.count > 0 ? disk_table.count : 0;
    int index = -1;
    // The search stops at the first checked row, so further check marks make no difference here.
    for (int i = 0; i < count && index < 0; ++i)
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0) == 1) index = i;
    const disk_record* disk = DiskAt(index);
    if (!disk) {
        NothingChosen(tab);
        return;
    }
    // A read-only disk ends the command with its own message, before the capacity note is made.
    if (disk->read_only) {
        show_msg_box(tab, kDiskBaseSection, "readonlydisk", MSGBOX_ICON_INFO);
        return;
    }
    char capacity[kCapacityTextSize];
    format_capacity_tb(capacity);
    // Cleared first, so that a missing caption leaves an empty text instead of stray bytes.
    char note[kNoteTextSize] = {};
    // The caption serves as the format string, so the one string argument it may take is declared
    // as "s".
    if (const char* format = find_caption(kDiskBaseSection, "maxcapacitydisk"))
        FormatChecked(note, sizeof note, format, "s", capacity);
    show_msg_box_text(tab, note, MSGBOX_ICON_INFO);
}

// Collects the checked disks, hands them to the format dialog through shared variables, and
// reloads the list when the dialog returns.
void disk_base_expand(HWND tab) {
    const HWND list = List(tab);
    disk_op_list_record disks{};
    for (int i = 0; i < disk_table.count; ++i) {
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(i), 0) != 1) continue;
        // Numbers are ids plus 1, packed without gaps: checked rows with ids 0 and 5 give numbers
        // 1 and 6 and a count of 2. The count grows only on the next line, so number and state
        // land in the same slot.
        disks.number[disks.count] = disk_id_of(disk_table.disks[i]) + 1;
        disks.state[disks.count++] = 1;
    }
    if (disks.count == 0) {
        NothingChosen(tab);
        return;
    }
    partial_expand_flag = 0;
    // The list, the requester and the operation type must all be in place before format_create,
    // which receives only the tab.
    disk_op_list = disks;
    const HWND frame = Frame();
    EnableWindow(frame, 0);
    disk_op_requester = tab;
    disk_op_type = kDiskOpExpand;
    format_create(tab);
    EnableWindow(frame, 1);
    disk_base_load(tab);
    // Registers the tab again once the dialog is done, so that later disk changes are sent here.
    disk_change_listener = tab;
}

// ---- Keys of the tab.

bool ListFocused(HWND tab) {
    return GetFocusChild(tab) == List(tab);
}

void disk_base_toggle_check(HWND tab) {
    const int index = SelectedRow(tab);
    if (index < 0) {
        NothingChosen(tab);
        return;
    }
    const HWND list = List(tab);
    if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(index), 0) == 1) {
        SendMessage(list, LISTVIEW_UNCHECK_ITEM, static_cast<WPARAM>(index), 0);
        // With one row unchecked the header can no longer stand for all rows, so its mark is
        // cleared too. Checking a row leaves the header as it is.
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
    } else {
        SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(index), 0);
    }
}

// The action key: the selected row's action, for a user with the right.
void disk_base_on_action_key(HWND tab, int display) {
    const int index = SelectedRow(tab);
    if (index < 0) {
        NothingChosen(tab);
        return;
    }
    if (MayAct(tab)) Act(tab, index, display);
}

void disk_base_toggle_all(HWND tab) {
    SendMessage(List(tab), LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
}

void disk_base_on_key(HWND tab, int display, WPARAM key) {
    // The keys belong to the list; with the focus on another control they do nothing here.
    if (!ListFocused(tab)) return;
    switch (key) {
        case SCANCODE_NVR_EDIT: {
            const int index = SelectedRow(tab);
            // Without a selected row the edit key does nothing, while the action and check keys
            // show a message.
            if (index >= 0) disk_base_open_settings(tab, index);
            break;
        }
        case SCANCODE_NVR_SNAPSHOT:
            disk_base_on_action_key(tab, display);
            break;
        case SCANCODE_NVR_SWITCH:
            disk_base_toggle_check(tab);
            break;
        case SCANCODE_NVR_REVERSE:
            disk_base_toggle_all(tab);
            break;
        default:
            break;
    }
}

// A disk changed: every disk (lParam kDiskChangedAll), or the one of id wParam.
void disk_base_on_disk_changed(HWND tab, WPARAM disk, LPARAM lParam) {
    if (lParam == kDiskChangedAll) {
        disk_base_load(tab);
        return;
    }
    // The table is read again before the id is looked up, so the index fits the fresh data. A disk
    // no longer in it leaves the list as it was.
    read_disk_table(&disk_table);
    const int index = find_disk_index(static_cast<int>(disk), disk_table.count, disk_table.disks);
    if (index < 0) return;
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(List(tab), LISTVIEW_FIND_ITEM, static_cast<WPARAM>(index), 0));
    // Left unset on purpose: the totals are read only when the row refresh reports success.
    disk_totals totals;
    if (disk_base_refresh_row(List(tab), &disk_table, index, row, &totals)) ShowTotals(tab, totals);
}

// ---- The tab.

void disk_base_create_controls(HWND tab) {
    // The controls come first, because the columns and the notification callback need an existing
    // list.
    load_list_icons();
    create_rows(tab, kTable);
    if (disk_list_has_checks()) create_rows(tab, kCommandTable);
    list_column_desc columns[kDiskColumns];
    // The columns are copied so that the header check box can be taken off for this tab without
    // changing the shared table.
    std::copy(std::begin(disk_base_list_columns), std::end(disk_base_list_columns), columns);
    if (!disk_list_has_checks()) columns[0].flags &= ~LISTVIEW_COL_HEAD_CHECK;
    add_list_columns(tab, kDiskListId, kDiskBaseSection, columns, kDiskColumns, 0);
    if (const HWND list = List(tab); IsWindow(list))
        SetNotificationCallback(list, disk_base_list_notify);
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background};

// Initialising creates the controls, fills the list and only then registers the tab for disk
// changes, so that a change message finds a complete tab. It then goes on to window_tail_proc, as
// key presses do, while the commands and disk changes handled here end with 0.
LRESULT disk_base_info_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            g_tab = tab;
            disk_base_create_controls(tab);
            disk_base_load(tab);
            disk_change_listener = tab;
            break;
        case WMSG_KEY_DOWN:
            disk_base_on_key(tab, MainDisplayIndex, wParam);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kPageExitId:
                    SendMessage(Frame(), WMSG_CLOSE, 0, 0);
                    return 0;
                case kDiskExpandId:
                    disk_base_expand(tab);
                    return 0;
                case kDiskInitId:
                    disk_base_init(tab);
                    return 0;
                default:
                    break;
            }
            break;
        case kMsgPageMayLeave:
            return 1;
        case WMSG_SHEET_CMD:
            return 0;
        case kMsgDiskChanged:
            disk_base_on_disk_changed(tab, wParam, lParam);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

constexpr sheet_tab kTabs[] = {{"tab_disk_base_info", disk_base_info_page_proc}};
constexpr property_sheet kSheet{kDiskBaseSection, "tab_disk_base",
                                WSTYLE_VISIBLE | SHEET_STYLE_COMPACT_TABS};

void CreatePage(HWND page) {
    build_property_sheet(page, kSheet, kTabs);
}

// Closing the page forgets the tab that disk changes went to.
bool OnPageMessage(HWND, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) {
        // Compared before g_tab is cleared, and only this tab's registration is removed, since
        // another window may have registered in the meantime.
        if (disk_change_listener == g_tab) disk_change_listener = HWND_INVALID;
        g_tab = HWND_INVALID;
    }
    return false;
}

} // namespace

const page_descriptor disk_base_page{
    .section = kDiskBaseSection,
    .window_key = "win_disk_base",
    .create = CreatePage,
    .on_message = OnPageMessage,
};

// Replaces the whole table and refills the list, so indices and disk pointers taken earlier no
// longer hold. That is why the commands call it after their last use of the disk.
void disk_base_load(HWND tab) {
    read_disk_table(&disk_table);
    ShowTotals(tab, disk_base_fill_list(List(tab), &disk_table));
}

HWND disk_base_tab() {
    return g_tab;
}
