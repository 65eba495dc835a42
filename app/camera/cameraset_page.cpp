// The camera settings page, the camera menu's first page: one sheet with the
// analog cameras (their enable boxes and the small preview), the IP camera
// list and the import and export of that list.
#include "app/camera/cameraset_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/camera/camera_menu.h"
#include "app/camera/caption_format.h"
#include "app/camera/ipc_device.h"
#include "app/camera/ipc_dialogs.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipcmanage.h"
#include "app/camera/preview_small.h"
#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/device_files.h"
#include "app/common/file_browser.h"
#include "app/common/foot_buttons.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/search_hooks.h"
#include "app/core/settings_page.h"
#include "app/core/shutdown_hint.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = kCamerasetSection;

// Gives 0 while g_dev_ability is unset, so loops over the analog channels run no pass and
// HasAnalog leaves the analog tab out. IpChannels follows the same rule for the import and export
// tab.
int AnalogChannels() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}
int IpChannels() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}
// Handles here may be null, HWND_INVALID or left over from a window that is gone. The two cheap
// tests come first so that IsWindow is asked about a plausible handle.
bool Exists(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// Child dialogs run with the camera menu disabled behind them.
void EnableFrame(bool on) {
    // The page can run without the camera menu's frame, so a missing frame is skipped. Callers
    // pair false before a dialog with true after it, and a return between the two would leave the
    // menu disabled.
    if (Exists(cameramenu_frame)) EnableWindow(cameramenu_frame, on ? TRUE : FALSE);
}

// ---- The analog tab: its record is the set of enabled analog channels.
struct analog_record {
    // Bit i stands for channel i + 1, the numbering that load, collect and save share.
    big_bit enabled;
};

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
constexpr DWORD kBoxStyle = kShown | WSTYLE_MAXIMIZED | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// Channel boxes per row of the group: more on a main output.
constexpr int kBoxesMain = 8;
constexpr int kBoxesAux = 6;

constexpr control_row kAnalogRows[] = {
    settings_apply_button("analog_apply"),
    settings_exit_button("analog_close"),
    {.key = "analoglist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kAnalogListId,
     .style = kListStyle,
     .ex_style = kScaled,
     .text = "List View"},
    {"analogstatus", STATIC_CLASS_NAME, kAnalogStatusId, kShown, kScaled | WEXSTYLE_TRANSPARENT},
};

constexpr list_column_desc kAnalogColumns[] = {
    {"list_camno", 0, compare_list_number},
    {"list_camname", 0, compare_list_text},
    {"list_camstatus", 0, compare_list_text},
    {"list_camplay", 0, compare_list_none},
};
// The position of list_camplay in kAnalogColumns. It must move with that table, because the play
// icon is placed by it and kCellPlay is derived from it.
constexpr int kPlayColumn = 3;
// The list reports a click in a cell as the base code plus the column, so a click on the play icon
// arrives as the base plus 3.
constexpr int kCellPlay = LISTVIEW_NOTE_CELL_BASE + kPlayColumn;

// The analog channel of a row: its stored value is the channel - 1.
void OpenPreview(HWND page, int row) {
    // Rows count from 0 and channels from 1, so row 4 opens the preview of channel 5. A negative
    // row means that nothing was chosen.
    if (row < 0) return;
    EnableFrame(false);
    preview_small_create(page, row + 1);
    EnableFrame(true);
}

// A double click anywhere on a row and a single click in its play cell both open the preview.
// Other notifications are ignored, and so is a click while the list has no selected row.
int cameraset_analog_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_DBLCLK && code != kCellPlay) return 0;
    int row = -1;
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row))) return 0;
    OpenPreview(GetParent(list), row);
    return 0;
}

// Rebuilds the list from nothing, one row for each analog channel. Each row is added with its
// texts first and then found again by its stored value, because the play icon is set as a separate
// sub-item on the row's handle.
void cameraset_fill_analog_list(HWND page) {
    const HWND list = GetDlgItem(page, kAnalogListId);
    if (!Exists(list)) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    const char* enabled = find_caption(kSection, "analog_enable");
    // One flat block holds the texts of a row, a fixed slot of kListCellTextSize bytes for each
    // column. The name in column 1 therefore starts at offset kListCellTextSize, and the slots
    // must keep the order of kAnalogColumns.
    char cells[std::size(kAnalogColumns) * kListCellTextSize] = {};
    for (int i = 1; i <= AnalogChannels(); ++i) {
        std::memset(cells, 0, sizeof cells);
        auto cell = [&cells](int column) { return cells + kListCellTextSize * column; };
        snprintf(cell(0), kListCellTextSize, "A%d", i);
        // A nonzero answer means that no channel name could be formatted, and channel 3 is then
        // listed as "Camera 3".
        if (format_channel_name(i, cell(1), kListCellTextSize) != 0)
            snprintf(cell(1), kListCellTextSize, "Camera %d", i);
        snprintf(cell(2), kListCellTextSize, "%s", enabled ? enabled : "");
        add_list_rows(list, i - 1, static_cast<int>(std::size(kAnalogColumns)), cells);
        // The lookup uses the value i - 1 given to add_list_rows just above. Both must stay the
        // same, or the icon would land on another row or on none.
        const auto row = reinterpret_cast<HLVROW>(SendMessage(list, LISTVIEW_FIND_ITEM, i - 1, 0));
        ListViewSubItemRecord play{};
        play.flags = LISTVIEW_CELL_BITMAP;
        play.column = kPlayColumn;
        play.text = const_cast<char*>("");
        play.textColor = SysPixelIndex[SYSPIXEL_WHITE];
        play.image = &list_icons[0];
        if (row)
            SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&play));
    }
}

// Builds what the row table can't describe: the channel boxes, whose number depends on the
// recorder, and the columns of the list. The columns are added before the list is filled, since
// the cells need them.
void AnalogCreate(settings_page& page) {
    const HWND tab = page.page;
    // Loaded before the list is filled, because each row takes the address of list_icons[0] for
    // its play cell.
    load_list_icons();
    const int display = CurrentDisplayIndex;
    // Displays 2 and 3 get 8 boxes in a row and the others 6. With 16 channels that makes 2 rows
    // against 3.
    const int columns = display == 2 || display == 3 ? kBoxesMain : kBoxesAux;
    // A nonzero user slot on this display limits the boxes to the channels that the analog rights
    // filter lets through; slot 0 gets them all.
    const int restricted = display_state_of(display).user_slot != 0 ? 1 : 0;
    create_channel_check_list(tab, kSection, "analog_chkbox_rect", "analog_all_analog", nullptr,
                              "analog_camera", kBoxStyle, kScaled, -1, columns,
                              restricted ? kCheckFilterAnalogRights : kCheckFilterAll, 0);
    if (const HWND list = GetDlgItem(tab, kAnalogListId); Exists(list)) {
        SetNotificationCallback(list, cameraset_analog_list_notify);
        add_list_columns(tab, kAnalogListId, kSection, kAnalogColumns,
                         static_cast<int>(std::size(kAnalogColumns)), 0);
    }
    cameraset_fill_analog_list(tab);
}

// Builds the full set for the channels the recorder has: with 4 channels, bits 0 to 3. Load uses
// it as the starting state and save as the set to compare with.
big_bit AllAnalog() {
    big_bit all{};
    for (int i = 0; i < AnalogChannels(); ++i)
        big_bit_set(&all, static_cast<uint32_t>(i));
    return all;
}

// Every analog channel starts enabled.
int AnalogLoad(settings_page&, int, void* record) {
    static_cast<analog_record*>(record)->enabled = AllAnalog();
    return 0;
}

void AnalogShow(settings_page& page) {
    set_channel_check_set(page.page, page.record_as<analog_record>().enabled);
}

// Reads the boxes into an empty set first and then replaces the record's set whole, so nothing of
// the earlier choice remains in it.
void AnalogCollect(settings_page& page) {
    big_bit boxes{};
    get_channel_check_set(page.page, 0, &boxes);
    page.record_as<analog_record>().enabled = boxes;
}

// The menus' idle time-out and output switching wait while the boxes go out.
void HoldFlags(bool hold) {
    // Holding passes 0 to both switches and releasing passes 1. The release doesn't restore an
    // earlier value, so holds can't be nested.
    set_idle_close_allowed(MainDisplayIndex, hold ? 0 : 1);
    EnableSwitchDispDev(hold ? 0 : 1);
}

// The live view's panes as the recorder has them after the change; each
// read goes out with the main display's login freshly set.
void ReadPanes() {
    // The 4 main panes plus at most 4 for auxiliary outputs, so the count lies between 4 and 8.
    // Without the ability record it is 4.
    const int count = (g_dev_ability ? std::min<int>(g_dev_ability->aux_out_count, 4) : 0) + 4;
    uint8_t record[SIM_PREVIEW_PANE_INFO_SIZE] = {};
    for (int i = 0; i < count; ++i) {
        refresh_display_context(MainDisplayIndex);
        sim_get_preview_pane_info(record);
    }
}

// Sends the chosen set to the recorder channel by channel. It returns 0 when there was nothing to
// change or all went well, kAnalogNoList when the boxes are missing or the question was declined,
// and otherwise the first code a request gave. cameraset_report_analog_result turns that code into
// a message.
int cameraset_analog_save(settings_page& page, int, const void* data, bool) {
    if (!Exists(GetDlgItem(page.page, kCheckGroupWindowId))) return kAnalogNoList;
    const big_bit chosen = static_cast<const analog_record*>(data)->enabled;
    const big_bit all = AllAnalog();
    // A set with every channel enabled ends here, before the question, so neither a request nor
    // the restart hint follows.
    if (big_bit_cmp(&chosen, &all) == 0) return 0;
    if (!confirm_msg_box(page.page, kSection, "continue")) return kAnalogNoList;
    int code = 0;
    // The hold spans the requests and the pane reads. No path returns between here and the
    // release, which a new early exit would have to respect.
    HoldFlags(true);
    {
        // The cursor object lives for this block alone, so the busy cursor is gone before the
        // restart hint opens.
        busy_cursor busy;
        // Bits count from 0 and the request's channels from 1. The loop ends at the first nonzero
        // code; channels already sent keep their new state, and the panes are not read.
        for (int i = 0; i < AnalogChannels() && code == 0; ++i)
            code = ipc_requests().analog_enable(i + 1,
                                                big_bit_check(&chosen, static_cast<uint32_t>(i)));
        if (code == 0) ReadPanes();
    }
    HoldFlags(false);
    // A refused switch restarts nothing: the hint is only for a change made.
    if (code != 0) return code;
    EnableFrame(false);
    shutdownhint_create(page.page, kShutdownReboot);
    EnableFrame(true);
    return 0;
}

// Sorts the save's answers into three: kAnalogNoList stays silent, kAnalogTooManyOff has a caption
// of its own, and any other code is shown as a number in the general failure text.
void cameraset_report_analog_result(settings_page& page, int code) {
    if (code == kAnalogNoList) return;
    if (code == kAnalogTooManyOff) {
        char text[256] = {};
        const int zero = 0;
        // The caption may hold one "%d", which is filled with 0. A caption with other conversions
        // is shown as it stands.
        format_caption_numbers(text, sizeof text, find_caption(kSection, "analogaddhint"), &zero,
                               1);
        show_msg_box_text(page.page, text, kMsgBoxInfo);
        return;
    }
    show_code_msg_box(page.page, "commons", "savefailed_code", code);
}

// A channel box: unchecking clears the all-box; with groups of G channels
// the box's whole group takes its state. Every change is an edit.
void cameraset_on_analog_box(settings_page& page, intptr_t id) {
    const HWND tab = page.page;
    // Box ids run on from kCheckGroupFirstAnalogId, the box of channel 1, so the third id belongs
    // to channel 3.
    const int channel = static_cast<int>(id - kCheckGroupFirstAnalogId) + 1;
    const HWND box = channel_check_box(tab, channel, 0);
    // The box is an auto checkbox and has already toggled itself when the click arrives, so this
    // is the new state. A box that doesn't exist counts as unticked.
    const int state = Exists(box) ? static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0)) : 0;
    // The group's rule: a box unticked clears its all-box.
    on_channel_check(tab, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0, 0);
    const int group = analog_group_size();
    if (group > 0) {
        // Integer division finds the group's first channel. With groups of 4, channel 6 gives (6 -
        // 1) / 4 * 4 + 1 = 5 and a last channel of 8. The last is cut to the channel count, so
        // with 6 channels the group is 5 and 6.
        const int first = (channel - 1) / group * group + 1;
        const int last = std::min(AnalogChannels(), first + group - 1);
        for (int c = first; c <= last; ++c)
            if (const HWND other = channel_check_box(tab, c, 0); Exists(other))
                SendMessage(other, BUTTON_SET_CHECK, static_cast<WPARAM>(state), 0);
    }
    settings_page_edited(page);
}

// The playback key opens the preview of the selected row, but only while the list has the focus;
// elsewhere the key is left to others. Clicks on the boxes are acted on and still answered with
// false, so the caller's handling goes on.
bool AnalogMessage(settings_page& page, int message, WPARAM wParam, LPARAM lParam,
                   LRESULT* result) {
    if (message == WMSG_KEY_DOWN && wParam == SCANCODE_NVR_PLAYBACK) {
        const HWND list = GetDlgItem(page.page, kAnalogListId);
        if (!Exists(list) || GetFocusChild(page.page) != list) return false;
        int row = -1;
        // With the list focused but no row selected the key counts as handled: the user is asked
        // to select an item and the key goes no further.
        if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&row))) {
            show_msg_box(page.page, "commons", "itemselect", kMsgBoxInfo);
            *result = 0;
            return true;
        }
        OpenPreview(page.page, row);
        *result = 0;
        return true;
    }
    if (message != WMSG_CONTAINER_CMD || HIWORD(wParam) != BUTTON_NOTE_CLICKED) return false;
    const intptr_t id = LOWORD(wParam);
    if (id == kCheckGroupAllAnalogId) {
        on_channel_all_check(page.page, wParam, lParam, 0);
        settings_page_edited(page);
    } else if (id >= kCheckGroupFirstAnalogId &&
               id < kCheckGroupFirstAnalogId + kCheckGroupMaxAnalog) {
        cameraset_on_analog_box(page, id);
    }
    return false;
}

// All these handlers share one analog_record: load fills it, show and collect move it to and from
// the boxes, and save sends it. record_size must match that type, because load and save cast the
// raw record to it.
const settings_part kAnalogPart{
    .record_size = sizeof(analog_record),
    .tab_key = "tab_cameraset_analog",
    .rows = row_table_of(kSection, kAnalogRows),
    .create = AnalogCreate,
    .load = AnalogLoad,
    .show = AnalogShow,
    .collect = AnalogCollect,
    .save = cameraset_analog_save,
    .report = cameraset_report_analog_result,
    .on_message = AnalogMessage,
};

// ---- The import and export tab.
struct imex_state {
    device_files browsed;
};

constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kFreeStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;

constexpr control_row kImexRows[] = {
    {"ipc_device", COMBOBOX_CLASS_NAME, kFileBrowserDeviceId, kCombo, kScaled, true},
    {"ipc_refresh", BUTTON_CLASS_NAME, kImexRefreshId, kButton, kScaled},
    {"ipc_filter", COMBOBOX_CLASS_NAME, kFileBrowserFilterId, kCombo, kScaled},
    {.key = "ipc_devlist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kFileBrowserListId,
     .style = kListStyle,
     .ex_style = kScaled,
     .text = "List View"},
    {"ipc_free", STATIC_CLASS_NAME, kImexFreeId, kFreeStyle, kScaled, true},
    foot_button("ipc_new", kImexNewFolderId, kButton, kScaled),
    foot_button("ipc_import", kImexImportId, kButton, kScaled),
    foot_button("ipc_export", kImexExportId, kButton, kScaled),
    foot_button("ipc_imex_close", kPageExitId, kButton, kScaled),
};
constexpr row_table kImexTable = row_table_of(kSection, kImexRows);

constexpr list_column_desc kFileColumns[] = {
    {"ipc_listv_filename", 0, compare_file_names}, {"ipc_listv_filesize", 5, compare_list_size},
    {"ipc_listv_filetype", 0, compare_list_text},  {"ipc_listv_modify", 0, compare_list_text},
    {"ipc_listv_delete", 0, compare_list_none},    {"ipc_listv_play", 0, compare_list_none},
};

const option_entry import_result_options[] = {
    {"importerror", 1}, {"errormistype", 2},   {"errormislang", 3},
    {"processing", 4},  {"errornomemory", -3},
};
const option_entry export_result_options[] = {
    {"exporterror", 1},
    {"nospace", 2},
    {"processing", 4},
};

// The one open tab's browser.
HWND g_imex_tab = HWND_INVALID;
// The tab's data is kept here and not with the window. ImexOf hands it out to the tab that
// registered itself in g_imex_tab and to no other.
imex_state g_imex;

imex_state* ImexOf(HWND tab) {
    return tab == g_imex_tab ? &g_imex : nullptr;
}

// The three buttons that need a storage device appear and vanish together. Refresh, new folder,
// close and the boxes stay visible, so a device plugged in later can still be found.
void ShowImexButtons(HWND tab, bool device) {
    for (intptr_t id : {kImexNewFolderId, kImexExportId, kImexImportId})
        ShowWindow(GetDlgItem(tab, id), device ? SW_SHOW : SW_HIDE);
}

// Starts the tab over: the spreadsheet filter is chosen again and the devices are read anew. It
// runs on creation, on the refresh button and each time the tab becomes active, so a device added
// or removed meanwhile is noticed.
void cameraset_imex_refresh(HWND tab) {
    imex_state* s = ImexOf(tab);
    if (!s) return;
    export_filter_index = kImexFilter;
    export_fill_filters(tab);
    fill_device_combo(tab, s->browsed, kImexFreeId);
    ShowImexButtons(tab, has_storage_device());
}

// Reads the files of the device now chosen. show_device_files updates browsed, so the buttons are
// set after it; a negative index means no device and hides them.
void cameraset_imex_on_device(HWND tab) {
    imex_state* s = ImexOf(tab);
    if (!s) return;
    show_device_files(tab, s->browsed, kImexFreeId);
    ShowImexButtons(tab, s->browsed.index >= 0);
}

// A result the recorder answered: nothing is silent. Success says so, a
// code of the table shows its text, any other code the general failure
// with the code.
void ReportImex(HWND tab, const option_entry* table, int rows, int code, const char* done) {
    if (code == 0) {
        show_msg_box(tab, kSection, done, kMsgBoxInfo);
        return;
    }
    // A row counts only if its caption can be found. Export code 2 shows "nospace", while 3 has no
    // row and, like a row without a caption, falls through to the general failure with its number.
    for (int i = 0; i < rows; ++i)
        if (table[i].value == code && find_caption(kSection, table[i].key)) {
            show_msg_box(tab, kSection, table[i].key, kMsgBoxError);
            return;
        }
    show_code_msg_box(tab, "commons", "savefailed_code", code);
}

// Two ways lead here: the import button, which brings an empty buffer, and the file list through
// file_browser_notify. The buffer must hold kFileNameBufferSize bytes, since chosen_device_file is
// given that size to work with.
void cameraset_imex_import(int display, HWND tab, char* file) {
    imex_state* s = ImexOf(tab);
    if (!s || !chosen_device_file(tab, s->browsed, file, kFileNameBufferSize)) {
        show_msg_box(tab, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    int code = 0;
    {
        busy_cursor busy;
        // The display's context is refreshed right before the request, and for the display the
        // call came from, not always the main one.
        refresh_display_context(display);
        code = ipc_requests().import_list(file);
    }
    ReportImex(tab, import_result_options, static_cast<int>(std::size(import_result_options)), code,
               "importsuccess");
}

void cameraset_imex_export(HWND tab) {
    imex_state* s = ImexOf(tab);
    if (!s || s->browsed.index < 0) return;
    // The device's path and folder into the request's own bounded buffers:
    // a path that does not fit is refused, never cut.
    char path[kExportNameSize] = {};
    char folder[kExportNameSize] = {};
    // snprintf returns the length the whole text needs. A length equal to the buffer size already
    // means that the terminator pushed out the last character, hence the test with >= below.
    const int n = snprintf(path, sizeof path, "%s", s->browsed.device.name);
    const int m = snprintf(folder, sizeof folder, "%s", s->browsed.device.directory);
    if (n < 0 || m < 0 || n >= static_cast<int>(sizeof path) ||
        m >= static_cast<int>(sizeof folder)) {
        show_code_msg_box(tab, "commons", "savefailed_code", -1);
        return;
    }
    int code = 0;
    {
        busy_cursor busy;
        refresh_display_context(MainDisplayIndex);
        code = ipc_requests().export_list(path, folder);
    }
    ReportImex(tab, export_result_options, static_cast<int>(std::size(export_result_options)), code,
               "exportsuccess");
    // The export may have written to the device, so its files and free space are read again, after
    // a failure too.
    cameraset_imex_on_device(tab);
}

// A folder made on the chosen device, with the camera menu held behind the
// dialog; the files are read again after it.
void cameraset_imex_new_folder(HWND tab) {
    imex_state* s = ImexOf(tab);
    if (!s) return;
    // Without a chosen device the dialog is given a null directory.
    const char* directory = s->browsed.index >= 0 ? s->browsed.device.directory : nullptr;
    EnableFrame(false);
    open_new_folder_dialog(tab, directory);
    EnableFrame(true);
    cameraset_imex_on_device(tab);
}

int ImexListNotify(HWND list, intptr_t, int code, uintptr_t) {
    file_browser_notify(list, code, cameraset_imex_import);
    return 0;
}

// The list gets its callback and columns after create_rows, which makes the window they belong to.
// The refresh that fills it has to come later still.
void cameraset_imex_create_controls(HWND tab) {
    create_rows(tab, kImexTable);
    if (const HWND list = GetDlgItem(tab, kFileBrowserListId); Exists(list)) {
        SetNotificationCallback(list, ImexListNotify);
        add_list_columns(tab, kFileBrowserListId, kSection, kFileColumns,
                         static_cast<int>(std::size(kFileColumns)), 0);
    }
}

constexpr window_tail kImexTail{window_kind::page, ipcmanage_erase_background, nullptr, false,
                                true};

// Runs the tab from creation to destruction. Handled commands return 0 at once; creation,
// destruction and all other messages go on to window_tail_proc.
LRESULT cameraset_imex_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            // Set before anything else, because the refresh below reaches its data through ImexOf
            // and would do nothing for a tab not yet registered. The state is reset so that a
            // reopened tab keeps no device from last time.
            g_imex_tab = tab;
            g_imex = imex_state{};
            cameraset_imex_create_controls(tab);
            cameraset_imex_refresh(tab);
            break;
        case WMSG_DESTROY:
            // The comparison protects a newer tab: if one has registered already, the late end of
            // the old window must not unregister it.
            if (g_imex_tab == tab) g_imex_tab = HWND_INVALID;
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            switch (id) {
                case kPageExitId:
                    // Closing the frame can take this tab down during the call, so the handler
                    // returns without touching the tab again.
                    if (Exists(cameramenu_frame)) SendMessage(cameramenu_frame, WMSG_CLOSE, 0, 0);
                    return 0;
                case kImexRefreshId:
                    cameraset_imex_refresh(tab);
                    return 0;
                case kFileBrowserDeviceId:
                    if (HIWORD(wParam) == COMBO_NOTE_CHANGED) cameraset_imex_on_device(tab);
                    return 0;
                case kFileBrowserFilterId:
                    // Runs for every notification of the filter box, and before the files are
                    // read, so that a changed filter applies to the new list.
                    select_export_device(tab, wParam);
                    if (HIWORD(wParam) == COMBO_NOTE_CHANGED) cameraset_imex_on_device(tab);
                    return 0;
                case kImexImportId: {
                    char file[kFileNameBufferSize] = {};
                    cameraset_imex_import(MainDisplayIndex, tab, file);
                    return 0;
                }
                case kImexExportId:
                    cameraset_imex_export(tab);
                    return 0;
                case kImexNewFolderId:
                    cameraset_imex_new_folder(tab);
                    return 0;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kImexTail, tab, message, wParam, lParam);
}

// ---- The sheet.
bool HasAnalog(HWND) {
    return AnalogChannels() != 0;
}
// Needs IP channels and user slot 0 on the current display, so other users don't get the tab.
bool ImexOffered(HWND) {
    return IpChannels() != 0 && display_state_of(CurrentDisplayIndex).user_slot == 0;
}

constexpr sheet_tab kTabs[] = {
    {nullptr, nullptr, HasAnalog},
    // The IP camera list's own page, titled from its own section.
    {"tab_ipcmanage_ipc", ipcmanage_page_proc, nullptr, kIpcManageSection},
    {"tab_cameraset_ipc_imex", cameraset_imex_proc, ImexOffered},
};

// Runs parallel to kTabs by position: the first tab has a settings part, the other two bring their
// own window procedures. The assertion checks the lengths alone, so reordering one table means
// reordering the other.
const settings_part* const kTabParts[] = {&kAnalogPart, nullptr, nullptr};
static_assert(std::size(kTabParts) == std::size(kTabs));

const settings_part kSheet{
    .sheet_key = "tab_cameraset",
    .tabs = kTabs,
    .tab_count = static_cast<int>(std::size(kTabs)),
    .tab_parts = kTabParts,
};

// Refreshes the tab just opened. The analog tab needs nothing, as its contents don't change behind
// its back.
void cameraset_on_tab_change(HWND window) {
    const HWND sheet = GetDlgItem(window, kPageSheetId);
    const int index = static_cast<int>(SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0));
    const auto tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, index, 0));
    // The sheet counts only the tabs it offers. With analog channels the IP list is tab 1 and
    // import and export tab 2; without them they are 0 and 1.
    const int ipIndex = HasAnalog(window) ? 1 : 0;
    if (index == ipIndex) {
        busy_cursor busy;
        ipcmanage_refresh(tab);
    } else if (index == ipIndex + 1) {
        cameraset_imex_refresh(tab);
    }
}

bool cameraset_on_message(HWND window, int message, WPARAM wParam, LPARAM, LRESULT*) {
    switch (message) {
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kPageSheetId && HIWORD(wParam) == SHEET_NOTE_ACTIVE_CHANGED)
                cameraset_on_tab_change(window);
            break;
        case WMSG_CLOSE:
        case WMSG_DESTROY:
            // Close and destroy may both arrive for one window, and clearing twice does no harm.
            // The page handle is cleared only if it is still this window's, and the answer stays
            // false so that the normal closing goes on.
            ipc_event_window = HWND_INVALID;
            if (camera_page_window == window) camera_page_window = HWND_INVALID;
            break;
        default:
            break;
    }
    return false;
}

} // namespace

int analog_group_size() {
    // Only the low byte counts: a word of 0x0104 gives groups of 4. Without the ability record the
    // result is 0, and each box then switches alone.
    return g_dev_ability ? static_cast<int>(g_dev_ability->ptz_word & kAnalogGroupMask) : 0;
}

const page_descriptor cameraset_page{
    .section = kCamerasetSection,
    .window_key = "win_cameraset",
    .create = settings_page_create,
    .on_message = cameraset_on_message,
    .settings = &kSheet,
};
