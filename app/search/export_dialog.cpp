// The export dialog.
#include "app/search/export_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/disks.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/storage_hooks.h"
#include "app/core/live_view.h"
#include "app/search/new_folder.h"
#include "app/search/result_window_hooks.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

// Runs a modal dialog that lists export devices and the files on the chosen one, then starts the
// export, import, new folder, format or erase asked for. export_kind selects the title, foot
// buttons, filter and action, so it has to be set before export_create runs. On opening, Proc
// creates the controls and Refresh fills them; ShowDevice loads the chosen device into g_browsed,
// which the file list, the double click and the new-folder command then read. ShowDevice also
// updates export_device_erases, so export_update_buttons has to come after it.
int export_kind = kExportKindResults;
// Taken from the chosen device's erases field by ShowDevice. Outside the log kinds a nonzero value
// swaps the format button for the erase button, and the format command passes it on as
// optical_device_flag.
int export_device_erases = 0;

namespace {

constexpr char kSection[] = "export";
constexpr char kLogSection[] = "logsearch";
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kButtonStyle = kVisibleChild | WSTYLE_NO_FRAME_HILITE;
// Erase and format are created without WSTYLE_VISIBLE, so neither shows until
// export_update_buttons has picked one for the chosen device.
constexpr DWORD kHiddenButtonStyle = WSTYLE_CHILD | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kFreeStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr int kNewFolderGap = 6;
constexpr int kIconInfo = static_cast<int>(MSGBOX_ICON_INFO);
constexpr int kIconQuestion = static_cast<int>(MSGBOX_ICON_QUESTION);
constexpr int kIconError = static_cast<int>(MSGBOX_ICON_ERROR);
constexpr int kPlateListSize = 6144;
// The most channels an export takes, and the longest span in hours.
constexpr int kExportChannelsMax = 4;
// In this dialog the two limits serve as the numbers in the error captions of kErrorTexts.
constexpr int kExportHoursMax = 24;

// The most files the list shows of a device's directory.
constexpr int kExportFilesMax = 512;

// The chosen device (index -1: none) and the files its list shows.
struct Browsed {
    // Set after the device record has been read, so an index of 0 or more means that device holds
    // its data; files may still be empty.
    int index = -1;
    export_device device{};
    // Kept in the order in which ShowDevice adds the rows; OnFileChosen looks a file up here by
    // its row number.
    std::vector<export_file> files;
};
// ShowDevice replaces this as a whole, so references into files do not outlive a device change or
// a refresh.
Browsed g_browsed;

// The order must match the cell numbers ShowDevice fills: 0 name, 1 size, 2 type, 3 modified. The
// last two columns get empty cells and therefore no comparison.
const list_column_desc kFileColumns[] = {
    {"listv_filename", 0, compare_list_text}, {"listv_filesize", 5, compare_list_size},
    {"listv_filetype", 0, compare_list_text}, {"listv_modify", 0, compare_list_text},
    {"listv_delete", 0, compare_list_none},   {"listv_play", 0, compare_list_none},
};

struct KindRow {
    int kind;
    int filter;
    export_kind_info info;
};

// Kinds with a row of their own; any other behaves as the results' export.
constexpr KindRow kKinds[] = {
    {kExportKindResults, 6, {nullptr, nullptr, export_action::exporting, false, false}},
    {kExportKindLogResults, 3, {kLogSection, "export", export_action::exporting, true, false}},
    {kExportKindLogSearch, 3, {kLogSection, "export", export_action::exporting, true, false}},
    {kExportKindPictures, 1, {nullptr, nullptr, export_action::exporting, false, false}},
    {kExportKindClip, 6, {nullptr, nullptr, export_action::exporting, false, false}},
    {kExportKindUpload, 1, {kSection, "upload", export_action::none, false, true}},
    {kExportKindPeopleCounting,
     2,
     {kLogSection, "export", export_action::page_exporter, true, false}},
    {kExportKindHeatMap, 1, {kLogSection, "export", export_action::page_exporter, true, false}},
    {kExportKindPlateList,
     2,
     {"vcadetectionset", "vlpr_bw_imex", export_action::plate_list, false, false}},
};

// Null means the kind has no row. export_kind_of then falls back to the first row, while
// export_filter_of_kind works the filter out by its own rules.
const KindRow* RowOf(int kind) {
    for (const KindRow& r : kKinds)
        if (r.kind == kind) return &r;
    return nullptr;
}

// The picture and face results preset their filter from what they export.
int ContentFilter() {
    int content = 0;
    int report = 0;
    // Both values start at 0, so if the hook leaves them untouched the result is filter 1.
    result_windows().export_content(&content, &report);
    // Content picks the pair and report picks within it: content 1 gives 9 with a report and 6
    // without. Content outside 0 to 2 gives 2 with a report and 11 without.
    switch (content) {
        case 0:
            return report ? 10 : 1;
        case 1:
            return report ? 9 : 6;
        case 2:
            return report ? 11 : 7;
        default:
            return report ? 2 : 11;
    }
}

// A missing control can appear as null or as HWND_INVALID, so both are tested.
bool Exists(HWND w) {
    return w && w != HWND_INVALID;
}

// Skips controls that were not created, which lets export_update_buttons run on a dialog that has
// just OK and Cancel.
void Show(HWND dialog, intptr_t id, bool show) {
    if (const HWND w = GetDlgItem(dialog, id); Exists(w)) ShowWindow(w, show ? SW_SHOW : SW_HIDE);
}

// Calls do not nest: passing false puts the arrow back whatever the cursor was before.
void SetBusy(bool busy) {
    SetCursorEx(GetSystemCursor(busy ? IDC_WAIT : IDC_ARROW), FALSE);
}

constexpr control_row kTopRows[] = {
    {"device", COMBOBOX_CLASS_NAME, kExportDeviceId, kComboStyle, 0, true},
    {"filter", COMBOBOX_CLASS_NAME, kExportFilterId, kComboStyle},
    {"refresh", BUTTON_CLASS_NAME, kExportRefreshId, kButtonStyle},
    {.key = "listv_dev",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kExportListId,
     .style = kListStyle,
     .text = "List View"},
    {"free", STATIC_CLASS_NAME, kExportFreeId, kFreeStyle, 0, true},
};
constexpr row_table kTopTable = row_table_of(kSection, kTopRows);

// The foot rows of OK and Cancel, or of the device's buttons; those of
// kShifted move right by the new-folder button's width and a gap.
constexpr uint32_t kOkCancel = 1, kDeviceButtons = 2, kShifted = 4, kPlates = 8, kNoPlates = 16;
// Takes the usual foot button row and adds the group bits by which CreateFootRow decides whether
// to create and shift it.
constexpr control_row ExportFoot(const char* key, intptr_t id, DWORD style, uint32_t groups) {
    control_row row = foot_button(key, id, style);
    row.groups = groups;
    return row;
}
// kExportBackupId stands in two rows with different captions. Their groups, kPlates and kNoPlates,
// exclude each other, so a dialog gets one button with that id.
constexpr control_row kFootRows[] = {
    ExportFoot("ok", kExportOkId, kButtonStyle, kOkCancel),
    ExportFoot("cancel", kExportCancelId, kButtonStyle, kOkCancel),
    ExportFoot("new", kExportNewFolderId, kButtonStyle, kDeviceButtons | kShifted),
    ExportFoot("erase", kExportEraseId, kHiddenButtonStyle, kDeviceButtons | kShifted),
    ExportFoot("format", kExportFormatId, kHiddenButtonStyle, kDeviceButtons | kShifted),
    ExportFoot("import", kExportImportId, kButtonStyle, kPlates),
    ExportFoot("export", kExportBackupId, kButtonStyle, kPlates),
    ExportFoot("backup", kExportBackupId, kButtonStyle, kNoPlates),
    ExportFoot("close", kExportCloseId, kButtonStyle, kDeviceButtons),
};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);

int ListNotify(HWND list, intptr_t id, int code, uintptr_t data);

void CreateTopRows(HWND dialog) {
    create_rows(dialog, kTopTable);
    if (const HWND list = GetDlgItem(dialog, kExportListId); Exists(list)) {
        SetNotificationCallback(list, ListNotify);
        add_list_columns(dialog, kExportListId, kSection, kFileColumns,
                         static_cast<int>(std::size(kFileColumns)), 0);
    }
}

void CreateFootRow(HWND dialog, const export_kind_info& info) {
    if (info.ok_cancel) {
        create_rows(dialog, kFootTable, {.groups = kOkCancel});
        SetFocusChild(GetDlgItem(dialog, kExportCancelId));
        return;
    }
    const bool plates = export_kind == kExportKindPlateList;
    const ControlResource* newFolder = layout_record(kSection, "new");
    // With a new-folder button 90 wide the shift is 96. The plate list, or a layout without that
    // record, leaves the buttons where the layout puts them.
    const int shift = !plates && newFolder ? newFolder->w + kNewFolderGap : 0;
    for (const control_row& row : kFootRows) {
        // Without plates the mask is 2 | 16 = 18: erase (2 | 4 = 6) matches through bit 2, import
        // (8) does not. With plates it is 10, so import is created and backup (16) is skipped. OK
        // and Cancel (1) match neither.
        if (!(row.groups & (kDeviceButtons | (plates ? kPlates : kNoPlates)))) continue;
        const HWND button = create_row(dialog, kFootTable, row);
        if (shift && (row.groups & kShifted) && Exists(button)) {
            RECT rc{};
            GetWindowRect(button, &rc);
            // The size is worked out from the edges and passed back unchanged, so just the left
            // position moves.
            MoveWindow(button, rc.left + shift, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       FALSE);
        }
    }
    SetFocusChild(GetDlgItem(dialog, kExportCloseId));
}

void ImportPlateList(HWND dialog, const char* fileName);

// The chosen device's free space, erase flag and files.
void ShowDevice(HWND dialog) {
    const int chosen =
        static_cast<int>(SendDlgItemMessage(dialog, kExportDeviceId, COMBO_GET_CUR_SEL, 0, 0));
    // Cleared before the new device is read, so a failed read leaves index -1 and no files instead
    // of the previous device's.
    g_browsed = Browsed{};
    if (chosen >= 0 && chosen < export_devices().count() &&
        export_devices().device(chosen, &g_browsed.device) == 0)
        g_browsed.index = chosen;
    // Both fields are used as C strings later, so they are terminated here even if the source
    // filled them to the last byte.
    g_browsed.device.name[kExportNameSize - 1] = '\0';
    g_browsed.device.directory[kExportNameSize - 1] = '\0';
    char free[kExportNameSize] = "";
    if (g_browsed.index >= 0) {
        export_device_erases = g_browsed.device.erases;
        format_size(free, sizeof free, g_browsed.device.free_bytes, "B");
        // The vector is first made large enough for the source to write into, then cut to the
        // number it reports.
        g_browsed.files.resize(kExportFilesMax);
        const int n = export_devices().files(chosen, g_browsed.files.data(), kExportFilesMax);
        // The clamp covers an error or an excessive count: -1 leaves no files, 600 leaves 512.
        g_browsed.files.resize(static_cast<size_t>(std::clamp(n, 0, kExportFilesMax)));
    }
    // Without a device the text is empty, which removes the previous device's free space from the
    // dialog.
    SetDlgItemText(dialog, kExportFreeId, free);
    const HWND list = GetDlgItem(dialog, kExportListId);
    if (!Exists(list)) return;
    // Holds back redrawing while the rows are replaced. It comes after the check for a missing
    // list, so each freeze is matched by the thaw below.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // One flat buffer holds a whole row: column c starts at c * kListCellTextSize, the layout
    // handed to add_list_rows.
    char cells[std::size(kFileColumns) * kListCellTextSize] = {};
    for (size_t i = 0; i < g_browsed.files.size(); ++i) {
        export_file& f = g_browsed.files[i];
        f.name[kExportNameSize - 1] = '\0';
        // Needed for each row, because a folder writes no size and would otherwise show that of
        // the file before it.
        memset(cells, 0, sizeof cells);
        auto cell = [&cells](int column) { return cells + kListCellTextSize * column; };
        snprintf(cell(0), kListCellTextSize, "%s", f.name);
        if (!f.folder) format_size(cell(1), kListCellTextSize, f.size, "B");
        // The type is what follows the last dot: "a.tar.gz" gives "gz", while a name without a
        // dot, or a folder, gives an empty cell.
        const char* dot = f.folder ? nullptr : strrchr(f.name, '.');
        snprintf(cell(2), kListCellTextSize, "%s", dot ? dot + 1 : "");
        format_date_time(f.modified, cell(3), kListCellTextSize);
        add_list_rows(list, static_cast<int>(i), static_cast<int>(std::size(kFileColumns)), cells);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
}

void FillDevices(HWND dialog) {
    SendDlgItemMessage(dialog, kExportDeviceId, COMBO_RESET_ITEMS, 0, 0);
    const int count = export_devices().count();
    for (int i = 0; i < count; ++i) {
        export_device d{};
        if (export_devices().device(i, &d) != 0) continue;
        d.name[kExportNameSize - 1] = '\0';
        SendDlgItemMessage(dialog, kExportDeviceId, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(d.name));
    }
    if (count > 0) SendDlgItemMessage(dialog, kExportDeviceId, COMBO_SET_CUR_SEL, 0, 0);
    // Called directly, and also when there are no devices, so that the old files and free space
    // are cleared.
    ShowDevice(dialog);
}

// A double click on a file: the import of the plate list takes it, the
// upload dialog lets its picture go. Only a file right inside the browsed
// directory is taken.
void OnFileChosen(int, HWND dialog, char* path) {
    int row = -1;
    const HWND list = GetDlgItem(dialog, kExportListId);
    // The list writes the selected row through the pointer; without a selection nothing is done
    // and path stays as it was.
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row))) return;
    if (g_browsed.index < 0 || row < 0 || static_cast<size_t>(row) >= g_browsed.files.size())
        return;
    const export_file& f = g_browsed.files[static_cast<size_t>(row)];
    if (f.folder || check_folder_name(f.name) != folder_name_check::ok) return;
    // path must have room for kFileNameBufferSize bytes; a longer name is cut there. Kinds other
    // than upload and plate list get the path filled in and nothing more.
    snprintf(path, kFileNameBufferSize, "%s/%s", g_browsed.device.directory, f.name);
    if (export_kind == kExportKindUpload) result_windows().release_upload();
    if (export_kind == kExportKindPlateList) ImportPlateList(dialog, path);
}

int ListNotify(HWND list, intptr_t, int code, uintptr_t) {
    file_browser_notify(list, code, OnFileChosen);
    return 0;
}

void Refresh(HWND dialog) {
    // A refresh also drops the filter picked so far and goes back to the kind's own. It is set
    // before the filter box is filled.
    export_filter_index = export_filter_of_kind(export_kind);
    export_fill_filters(dialog);
    FillDevices(dialog);
    export_update_buttons(dialog);
    // The log kinds use the log search's export caption on the backup button; if the layout has
    // none, the button keeps its own.
    if (export_kind_of(export_kind).log_caption)
        if (const ControlResource* r = layout_record(kLogSection, "export"); r && r->caption)
            SetWindowCaption(GetDlgItem(dialog, kExportBackupId), r->caption);
}

void ShowBox(HWND owner, const char* section, const char* key) {
    show_msg_box(owner, section, key, kMsgBoxInfo);
}

void ExportPlateList(HWND dialog) {
    uint8_t list[kPlateListSize] = {};
    SetBusy(true);
    const int code = sim_export_plate_list(get_display_context(MainDisplayIndex), list);
    SetBusy(false);
    // A nonzero code means failure. The cursor is restored first, so the message does not appear
    // under the wait cursor.
    ShowBox(dialog, "vcadetectionset", code ? "vlpr_bw_export_err" : "vlpr_bw_export_ok");
}

// Just the exporting action goes on past the switch, to update the buttons and perhaps close. The
// page exporter and the plate list return with the dialog still open.
void Run(HWND dialog) {
    switch (export_kind_of(export_kind).action) {
        case export_action::exporting:
            result_windows().run_exporting(dialog);
            break;
        case export_action::page_exporter:
            result_windows().run_page_exporter(export_kind, dialog);
            return;
        case export_action::plate_list:
            ExportPlateList(dialog);
            return;
        case export_action::none:
            return;
    }
    SetBusy(true);
    export_update_buttons(dialog);
    SetBusy(false);
    // Has to stay last, since the dialog may be gone once the close message has been handled.
    if (result_windows().closes_after_export()) SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

// The plate-list import asks first; without a file there is nothing to import.
void ImportPlateList(HWND dialog, const char* fileName) {
    if (!fileName || !*fileName) return;
    // An answer other than 6 ends the import before the file is touched.
    if (ask_yes_no(dialog, "vcadetectionset", "vlpr_bw_imex_info") != 6) return;
    uint8_t list[kPlateListSize] = {};
    SetBusy(true);
    const int code = sim_import_plate_list(get_display_context(MainDisplayIndex), fileName, list);
    SetBusy(false);
    ShowBox(dialog, "vcadetectionset", code ? "vlpr_bw_import_err" : "vlpr_bw_import_ok");
}

// Counterpart of the call in WMSG_INIT_DIALOG that forbids idle closing. While the main display is
// in playback mode the ban is left in place.
void Forget(HWND) {
    if (get_preview_mode(MainDisplayIndex) != PREVIEW_MODE_PLAYBACK)
        set_idle_close_allowed(MainDisplayIndex, 1);
}

void OnCommand(HWND dialog, WPARAM wParam) {
    const intptr_t id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case kExportCancelId:
        case kExportCloseId:
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        case kExportOkId:
            if (export_kind == kExportKindUpload) result_windows().release_upload();
            break;
        case kExportRefreshId:
            Refresh(dialog);
            break;
        case kExportDeviceId:
            // The combo box sends other notifications under the same id; reloading the files is
            // needed just for a changed selection.
            if (code == COMBO_NOTE_CHANGED) {
                ShowDevice(dialog);
                export_update_buttons(dialog);
            }
            break;
        case kExportFilterId:
            select_export_device(dialog, wParam);
            break;
        case kExportNewFolderId:
            // Without a device there is no directory to create a folder in, so the user gets the
            // no-device message instead.
            if (g_browsed.index < 0) {
                char text[kExportErrorTextSize] = {};
                // export_error_text fills text while the arguments are evaluated, so the caption
                // is ready when the box function starts; its return value supplies the icon.
                show_msg_box_text(dialog, text, export_error_text(kExportNoDevice, text));
                break;
            }
            newfolder_open(dialog, g_browsed.device.directory);
            // Reads the device again so that a folder just created appears in the list.
            ShowDevice(dialog);
            export_update_buttons(dialog);
            break;
        case kExportEraseId:
        case kExportFormatId:
            // An optical disc is erased, any other device formatted.
            disk_op_type = kDiskOpFormatDevice;
            // The requester and the disc flag are globals for the format window, so they are set
            // before format_create opens it.
            disk_op_requester = dialog;
            optical_device_flag = export_device_erases;
            area_storage().format_create(dialog);
            SetBusy(true);
            export_update_buttons(dialog);
            SetBusy(false);
            break;
        case kExportImportId:
            if (export_kind == kExportKindPlateList) ImportPlateList(dialog, "");
            break;
        case kExportBackupId:
            Run(dialog);
            break;
        default:
            break;
    }
}

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);

constexpr modal_dialog kDialog{kSection, "win_export", Proc, kDialogStyle};
constexpr window_tail kTail{window_kind::modal_dialog, paint_main_dialog_background, Forget};

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            // Keeps the idle timeout from closing the dialog while it is open; Forget lifts this
            // again.
            set_idle_close_allowed(MainDisplayIndex, 0);
            CreateTopRows(dialog);
            CreateFootRow(dialog, export_kind_of(export_kind));
            // Comes after both create calls, because it fills the combo boxes and the list and
            // shows or hides the foot buttons.
            Refresh(dialog);
            break;
        case WMSG_COMMAND:
            OnCommand(dialog, wParam);
            // Commands end here, whereas WMSG_INIT_DIALOG and the remaining messages also pass
            // through window_tail_proc.
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

struct ErrorText {
    int code;
    const char* key;
    int icon;
    int argument; // the caption is a format taking it; 0 none
    // The section of the caption: the search's own "nothing found" text lives
    // with the search, the others with the export texts.
    const char* section = "typecfg";
};

// Rows that give no section take the default "typecfg"; a code without a row gets kOtherError.
constexpr ErrorText kErrorTexts[] = {
    {0, "export_err_ok", kIconInfo, 0},
    {kExportNoFile, "search_err_nofile", kIconInfo, 0, "search"},
    {kExportCancelled, "export_err_cancel", kIconInfo, 0},
    {kExportNoSpace, "export_err_nospace", kIconQuestion, 0},
    {kExportNoDevice, "export_err_nodev", kIconInfo, 0},
    {kExportBadTime, "export_err_time", kIconInfo, 0},
    {kExportTooManyChannels, "export_err_exceed", kIconInfo, kExportChannelsMax},
    {kExportNoChannel, "export_err_nochan", kIconInfo, 0},
    {kExportSpanTooLong, "export_err_timeover", kIconInfo, kExportHoursMax},
    {kExportNotSupportedDevice, "export_err_notsupport_dev", kIconInfo, 0},
    {kExportNoSpaceCancelled, "export_err_nospace_and_cancel", kIconInfo, 0},
};
// Its code is never compared, so the 0 here does not clash with the success row.
constexpr ErrorText kOtherError{0, "export_err_fail", kIconError, 0};

} // namespace

// The fallback relies on the results' export staying the first row of kKinds.
export_kind_info export_kind_of(int kind) {
    const KindRow* row = RowOf(kind);
    return row ? row->info : kKinds[0].info;
}

extern "C" {

int export_create(HWND owner) {
    const export_kind_info info = export_kind_of(export_kind);
    // A copy, because kDialog is constant and the title depends on the kind.
    modal_dialog dialog = kDialog;
    dialog.title_section = info.caption_section;
    dialog.title_key = info.caption_key;
    run_modal_dialog(dialog, owner, nullptr, MainDisplayIndex);
    return 0;
}

// The table goes first, then the two result kinds whose filter depends on their content. Of the
// rest, 14 and kinds above kExportKindPlateList get 12, others 6.
int export_filter_of_kind(int kind) {
    if (const KindRow* row = RowOf(kind)) return row->filter;
    if (kind == kExportKindPictureResults || kind == kExportKindFaceResults) return ContentFilter();
    if (kind == 14 || kind > kExportKindPlateList) return 12;
    return 6;
}

// For a device that erases, the log kinds hide new folder, erase, format and backup alike. The
// other kinds show erase in place of new folder and format, and leave the backup button alone.
void export_update_buttons(HWND dialog) {
    const bool erases = export_device_erases != 0;
    if (export_kind_of(export_kind).log_caption) {
        Show(dialog, kExportNewFolderId, !erases);
        Show(dialog, kExportEraseId, false);
        Show(dialog, kExportFormatId, !erases);
        Show(dialog, kExportBackupId, !erases);
        return;
    }
    Show(dialog, kExportNewFolderId, !erases);
    Show(dialog, kExportEraseId, erases);
    Show(dialog, kExportFormatId, !erases);
}

// text may be null when just the icon is wanted; otherwise it must hold kExportErrorTextSize
// bytes.
int export_error_text(int code, char* text) {
    const ErrorText* e = &kOtherError;
    for (const ErrorText& t : kErrorTexts)
        if (t.code == code) e = &t;
    if (!text) return e->icon;
    // Cleared first, so a caption missing from the layout yields an empty string and not leftover
    // text.
    memset(text, 0, kExportErrorTextSize);
    const ControlResource* r = layout_record(e->section, e->key);
    if (r && r->caption) {
        // The caption serves as a format just for rows with an argument, such as 4 for too many
        // channels or 24 for too long a span. Other captions go through "%s", so a percent sign in
        // them prints as it is.
        if (e->argument)
            FormatChecked(text, kExportErrorTextSize, r->caption, "d", e->argument);
        else
            snprintf(text, kExportErrorTextSize, "%s", r->caption);
    }
    return e->icon;
}

} // extern "C"
