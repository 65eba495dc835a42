// The eSATA clone tab and the eSATA usage dialog. The tab lists source disks
// (nothing fills the list on this recorder), picks the destination port and
// shows what the port is used for; the dialog switches a port between backup
// and recording.
#include <cstdio>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/disks.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/rights.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/storage/disk_advance.h"
#include "app/storage/quota.h"
#include "app/storage/storage.h"
#include "app/storage/storage_device.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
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

// Keeps the view of an eSATA port in step with the recorder: usage and capacity are read afresh
// for each display and nothing is cached. The page turns the combo box selection into a zero-based
// port, which goes through esatausage_create into the dialog's state and indexes the same usage
// record there. The dialog changes that one entry, writes the record back and leaves its outcome
// in esatausage_result: 0 when the wanted use is in place, otherwise -1. After the dialog the page
// redraws the port only on 0. While loaded, the page is also entered in disk_change_listener.
int esatausage_result = -1;

namespace {

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kButtonStyle = kVisibleChild;
constexpr DWORD kRadioStyle = kVisibleChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_RADIO;
constexpr const char* kUsageSection = "esatausage";
constexpr const char* kUsageCaptions = "advrecordset";
constexpr const char* kUnitMb = "MB";
constexpr int kTextSize = 64;

// ---- The clone tab.

constexpr control_row kCloneRows[] = {
    foot_button("clone", kCloneId),
    foot_button("clone_close", kPageExitId),
    {"clonesrc", STATIC_CLASS_NAME, kCloneSourceTitleId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    {"disksrclist", LISTVIEW_CLASS_NAME, kCloneSourceListId, kListStyle},
    {"clonedst", STATIC_CLASS_NAME, kCloneTargetTitleId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    {"esatadst", COMBOBOX_CLASS_NAME, kEsataPortId, kComboStyle, 0, true},
    {"refresh", BUTTON_CLASS_NAME, kEsataRefreshId, kButtonStyle},
    {"esatausage", STATIC_CLASS_NAME, kEsataUsageId, kValueStyle, 0, true},
    {"setting", BUTTON_CLASS_NAME, kEsataSettingId, kButtonStyle},
    {"esatatotal", STATIC_CLASS_NAME, kEsataCapacityId, kValueStyle, 0, true},
};
constexpr row_table kCloneTable = row_table_of(kDiskAdvanceSection, kCloneRows);

constexpr list_column_desc kSourceColumns[] = {
    {"listv_src_no", 0, nullptr},     {"listv_src_size", 0, nullptr},
    {"listv_src_status", 0, nullptr}, {"listv_src_attr", 0, nullptr},
    {"listv_src_type", 0, nullptr},   {"listv_src_free", 0, nullptr},
    {"listv_src_group", 0, nullptr},
};

// What a port is used for, by the recorder's picture storage.
constexpr option_entry kUsages[] = {{"sataforbackup", 0}, {"sataforrecord", 1}};
// Must keep as many entries as kUsages, with the same values: the lookup is given the size of
// kUsages whichever table it uses.
constexpr option_entry kUsagesNoPicture[] = {{"sataforbackup", 0}, {"sataforrecord_nopic", 1}};

// Without the ability record this answers false, so the caption table and the dialog's radio both
// take the form without pictures.
bool PictureStore() {
    return g_dev_ability && (g_dev_ability->features1 & kFeaturePictureStore);
}

HWND SourceList(HWND tab) {
    return GetDlgItem(tab, kCloneSourceListId);
}

// The combo box counts from 1 and the usage record from 0: "eSATA2" is added with index 2 and
// gives port 1. A negative result means no port, and callers have to test for it.
int ChosenPort(HWND tab) {
    return static_cast<int>(SendDlgItemMessage(tab, kEsataPortId, COMBO_GET_CUR_INDEX, 0, 0)) - 1;
}

bool ReadUsage(int display, esata_usage_record* out) {
    *out = esata_usage_record{};
    get_display_context(display);
    return storage_calls().esata_usage(out) == 0;
}

void disk_advance_show_esata_usage(HWND tab, int display) {
    esata_usage_record usage{};
    ReadUsage(display, &usage);
    const int port = ChosenPort(tab);
    // The combo box is filled from the recorder's own port count, so the port is checked against
    // the array bound before it indexes the record. An unknown port, such as -1 from an empty
    // combo box, shows usage 0 (sataforbackup) and capacity 0.
    const bool known = port >= 0 && port < SIM_ESATA_PORT_MAX;
    char text[kTextSize] = {};
    lookup_option_caption(kUsageCaptions, PictureStore() ? kUsages : kUsagesNoPicture,
                          static_cast<int>(std::size(kUsages)), known ? usage.usage[port] : 0, text,
                          sizeof text);
    SetDlgItemText(tab, kEsataUsageId, text);
    format_size(text, sizeof text, known ? usage.capacity_mb[port] : 0, kUnitMb);
    SetDlgItemText(tab, kEsataCapacityId, text);
}

// Ports 1 .. the recorder's count, "eSATA1" and on; -1 without a port.
int disk_advance_fill_esata(HWND tab) {
    const HWND combo = GetDlgItem(tab, kEsataPortId);
    // Emptied first, so that filling again does not add the ports a second time.
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    const int ports = g_dev_ability ? g_dev_ability->esata_ports : 0;
    const char* name = find_caption("disk_base", "disk_type_esata");
    for (int i = 1; i <= ports; ++i) {
        char text[kTextSize];
        // A missing caption becomes an empty string, as %s must not get a null pointer; the
        // entries are then plain "1", "2" and so on.
        snprintf(text, sizeof text, "%s%d", name ? name : "", i);
        SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(text));
    }
    if (ports < 1) return -1;
    SendMessage(combo, COMBO_SET_CUR_INDEX, 1, 0);
    return 1;
}

// The ports must be filled in before the usage is shown, because the usage is looked up by the
// port selected in the combo box.
void disk_advance_clone_load(HWND tab) {
    const HWND list = SourceList(tab);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    disk_change_listener = tab;
    disk_advance_fill_esata(tab);
    disk_advance_show_esata_usage(tab, MainDisplayIndex);
}

void disk_advance_clone_setting(HWND tab) {
    if (!check_user_right(kRightLocalParameters, -1)) {
        show_no_permission_box(tab);
        return;
    }
    // Kept in a local, so the window enabled afterwards is the same one that was disabled,
    // whatever diskmenu_state holds by then.
    const HWND frame = diskmenu_state.frame;
    EnableWindow(frame, 0);
    // Returns only once the dialog has closed, so the frame stays disabled for as long as the
    // dialog is up and the result can be tested right after.
    esatausage_create(tab, ChosenPort(tab));
    EnableWindow(frame, 1);
    if (esatausage_result == 0) disk_advance_show_esata_usage(tab, MainDisplayIndex);
}

// One checked source at most.
void OnSourceChecked(HWND list, int row) {
    // Setting the header first gives the toggle a known starting point, whatever the header showed
    // before. The row is checked last, so that the toggle cannot undo it.
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_CHECKED, 0);
    SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
    // Here the item is named by its row index in wParam; disk_advance_clone_toggle_check names it
    // by the item handle in lParam instead.
    SendMessage(list, LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(row), 0);
}

int disk_advance_clone_list_notify(HWND list, intptr_t, int code, uintptr_t row) {
    if (code == LISTVIEW_NOTE_CHECKED) OnSourceChecked(list, static_cast<int>(row));
    return 0;
}

void disk_advance_clone_toggle_check(HWND tab) {
    const HWND list = SourceList(tab);
    // The key reaches the tab whichever control is in use, so it counts only while the list has
    // the focus.
    if (GetFocusChild(tab) != list) return;
    int index = -1;
    const LRESULT row =
        SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&index));
    // index starts at -1, so a query that finds nothing and leaves it alone is caught here as well
    // as a null item.
    if (!row || index < 0) {
        show_msg_box(tab, "commons", "itemselect", MSGBOX_ICON_INFO);
        return;
    }
    if (SendMessage(list, LISTVIEW_GET_CHECK, 0, row) == 1) {
        // No toggle on this path: only the selected row loses its check, and with one checked
        // source at most none is left.
        SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_UNCHECKED, 0);
        SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, row);
        return;
    }
    SendMessage(list, LISTVIEW_SET_HEADER_CHECK, LISTVIEW_HEAD_CHECKED, 0);
    SendMessage(list, LISTVIEW_TOGGLE_HEADER_CHECK, 0, 0);
    SendMessage(list, LISTVIEW_CHECK_ITEM, 0, row);
}

// A disk changed: the list, which shows sources by row, is drawn again when
// it has the disk's row.
void disk_advance_clone_on_disk_changed(HWND tab, WPARAM disk) {
    disk_table_record table{};
    read_disk_table(&table);
    // The message carries a disk number, the list goes by position in the disk table: a disk found
    // at index 2 belongs to row 2. A disk that is not in the table is ignored.
    const int index = find_disk_index(static_cast<int>(disk), table.count, table.disks);
    if (index < 0) return;
    const HWND list = SourceList(tab);
    if (!SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(index), 0)) return;
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background};

// ---- The usage dialog.

struct usage_state {
    // Counted from 0 and within SIM_ESATA_PORT_MAX, which esatausage_create checks; the title
    // shows it plus 1.
    int port = 0;
};

// Only one of the two recording radios is created, so this must choose by the same test as the row
// groups in WMSG_INIT_DIALOG.
intptr_t RecordRadio() {
    return PictureStore() ? kEsataRecordId : kEsataRecordNoPictureId;
}

constexpr uint32_t kWithPicture = 0x1;
constexpr uint32_t kWithoutPicture = 0x2;
// 0x1 | 0x2 = 0x3 shares a bit with either group, so the backup radio is there with and without
// the picture store.
constexpr uint32_t kBoth = kWithPicture | kWithoutPicture;

constexpr control_row UsageRow(const char* key, intptr_t id, uint32_t groups) {
    control_row row{key, BUTTON_CLASS_NAME, id, kRadioStyle, 0, true};
    row.groups = groups;
    return row;
}

constexpr control_row kUsageRows[] = {
    {"esatano", STATIC_CLASS_NAME, kEsataTitleId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    UsageRow("forbackup", kEsataBackupId, kBoth),
    UsageRow("forrecord", kEsataRecordId, kWithPicture),
    UsageRow("forrecord_nopic", kEsataRecordNoPictureId, kWithoutPicture),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kUsageTable = row_table_of(kUsageSection, kUsageRows);

bool Checked(HWND dialog, intptr_t id) {
    return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
}

void Check(HWND dialog, intptr_t id, bool on) {
    SendDlgItemMessage(dialog, id, BUTTON_SET_CHECK, on ? BUTTON_STATE_CHECKED : 0, 0);
}

void esatausage_load(HWND dialog, const usage_state& s) {
    char title[kTextSize] = {};
    if (const char* caption = find_caption(kUsageSection, "esatano"))
        snprintf(title, sizeof title, "%s%d:", caption, s.port + 1);
    SetDlgItemText(dialog, kEsataTitleId, title);
    esata_usage_record usage{};
    ReadUsage(CurrentDisplayIndex, &usage);
    // Any value but 0 counts as recording. Setting both radios from this one flag starts the
    // dialog with exactly one checked, which OnRadio then maintains.
    const bool recording = usage.usage[s.port] != 0;
    Check(dialog, RecordRadio(), recording);
    Check(dialog, kEsataBackupId, !recording);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
}

// One of the two radios is always checked: a click on a checked one
// unchecks the other, and the clicked one stays checked.
void OnRadio(HWND dialog, intptr_t clicked, intptr_t other) {
    // If the clicked radio is unchecked at this point it was the chosen one before, so the other
    // is already off and only its own check has to be restored.
    if (Checked(dialog, clicked)) Check(dialog, other, false);
    Check(dialog, clicked, true);
}

void esatausage_ok(HWND dialog, const usage_state& s) {
    esata_usage_record usage{};
    // Read again rather than kept from the opening: the whole record is written back, so the other
    // ports' entries should be as recent as possible.
    ReadUsage(CurrentDisplayIndex, &usage);
    // One radio is always checked, so backup not being checked means recording.
    const uint8_t wanted = Checked(dialog, kEsataBackupId) ? 0 : 1;
    int result = 0;
    // An unchanged choice skips the write and leaves result at 0, so OK closes the dialog just as
    // after a successful save.
    if (wanted != usage.usage[s.port]) {
        usage.usage[s.port] = wanted;
        get_display_context(CurrentDisplayIndex);
        result = storage_calls().set_esata_usage(&usage);
    }
    if (result == 0) {
        // Set before the close, since the page reads it as soon as the modal run ends.
        esatausage_result = 0;
        SendMessage(dialog, WMSG_CLOSE, 0, 0);
        return;
    }
    // After a failed save the dialog stays open with esatausage_result still -1, so the user can
    // try again or cancel. kSaveReported gets no box here.
    if (result != kSaveReported) show_code_msg_box(dialog, "commons", "savefailed_code", result);
}

constexpr window_tail kUsageTail{window_kind::modal_dialog, paint_small_dialog_background};

LRESULT esatausage_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    usage_state* s = window_state<usage_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG: {
            // The global may still hold 0 from an earlier run; reset here, a dialog closed in any
            // way other than a successful OK counts as not saved.
            esatausage_result = -1;
            row_creation how;
            how.groups = PictureStore() ? kWithPicture : kWithoutPicture;
            create_rows(dialog, kUsageTable, how);
            if (s) esatausage_load(dialog, *s);
            break;
        }
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == kEsataBackupId && code == BUTTON_NOTE_CLICKED) {
                OnRadio(dialog, kEsataBackupId, RecordRadio());
            } else if (id == RecordRadio() && code == BUTTON_NOTE_CLICKED) {
                OnRadio(dialog, RecordRadio(), kEsataBackupId);
            } else if (id == DIALOG_ID_CANCEL) {
                esatausage_result = -1;
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if (id == DIALOG_ID_OK && s) {
                esatausage_ok(dialog, *s);
            } else {
                // Leaves the switch, so commands not handled above, including other notifications
                // from the radios, go on to window_tail_proc.
                break;
            }
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kUsageTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kUsageDialog{kUsageSection, "win_esatausage", esatausage_proc};

} // namespace

LRESULT disk_advance_clone_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            create_rows(tab, kCloneTable);
            add_list_columns(tab, kCloneSourceListId, kDiskAdvanceSection, kSourceColumns,
                             static_cast<int>(std::size(kSourceColumns)), 0);
            // The callback can only be set once create_rows has made the list, and the load comes
            // after both because it works on these controls.
            if (const HWND list = SourceList(tab); IsWindow(list))
                SetNotificationCallback(list, disk_advance_clone_list_notify);
            disk_advance_clone_load(tab);
            break;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_NVR_SWITCH) disk_advance_clone_toggle_check(tab);
            break;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case kCloneId:
                    // Nothing here lists a source to clone from.
                    show_msg_box(tab, kDiskAdvanceSection, "cloneerr_selsrc", MSGBOX_ICON_INFO);
                    return 0;
                case kPageExitId:
                    // Queued rather than sent directly, so this handler can return before the
                    // frame begins to close around the tab.
                    SendNotifyMessage(diskmenu_state.frame, WMSG_CLOSE, 0, 0);
                    return 0;
                case kEsataPortId:
                    // Only a new selection needs a fresh read; the combo box's other notifications
                    // end here without effect.
                    if (HIWORD(wParam) == COMBO_NOTE_CHANGED)
                        disk_advance_show_esata_usage(tab, MainDisplayIndex);
                    return 0;
                case kEsataRefreshId:
                    disk_advance_show_esata_usage(tab, MainDisplayIndex);
                    return 0;
                case kEsataSettingId:
                    disk_advance_clone_setting(tab);
                    return 0;
                default:
                    break;
            }
            break;
        case SHEET_PAGE_MAY_LEAVE:
            // Leaving needs no question: the page holds no unsaved edits, as the usage dialog
            // writes its change itself.
            return 1;
        case kMsgDiskChanged:
            if (lParam != kDiskChangedAll) disk_advance_clone_on_disk_changed(tab, wParam);
            return 0;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_DESTROY:
            // Cleared only while it still names this tab, so a listener registered since then is
            // not lost.
            if (disk_change_listener == tab) disk_change_listener = HWND_INVALID;
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

int esatausage_create(HWND parent, int port) {
    // Turns away the -1 that ChosenPort gives without a port, before the dialog could use it as an
    // array index.
    if (port < 0 || port >= SIM_ESATA_PORT_MAX) return -1;
    // The state may live on the stack because the modal run ends before this function returns.
    // Whether the usage was saved is told by esatausage_result, not by the return value.
    usage_state state{port};
    return run_modal_dialog(kUsageDialog, parent, state);
}
