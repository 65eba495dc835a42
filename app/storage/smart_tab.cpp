// The S.M.A.R.T. tab of the disk detection page: a disk's self-test state
// (polled every 5 s while the tab exists and a test may run), the start of a
// test of a chosen type, and the fields and attribute list of the disk.
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/linkage_button.h"
#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/page_helpers.h"
#include "app/common/window_tail.h"
#include "app/storage/detect_tabs.h"
#include "app/storage/disk_detect.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

// A row's label has the id of its control plus kLabelIdOffset, so new ids must not run into the
// labels' range.
constexpr intptr_t kEnableId = 19808;
constexpr intptr_t kDiskId = 19809;
constexpr intptr_t kStatusId = 19810;
constexpr intptr_t kTypeId = 19811;
constexpr intptr_t kSelftestId = 19812;
constexpr intptr_t kTemperatureId = 19813;
constexpr intptr_t kTimeId = 19814;
constexpr intptr_t kSelfEvaluationId = 19815;
constexpr intptr_t kEvaluationId = 19816;
constexpr intptr_t kInfoId = 19817;
constexpr intptr_t kListId = 19818;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kVisibleChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kVisibleChild | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kListStyle = kVisibleChild | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;
// Apply starts disabled and is enabled by a click on the check box in Command.
constexpr DWORD kApplyStyle = kFootButtonStyle | WSTYLE_DISABLED;

// The rows stand two abreast: their labels take half of each.
constexpr int kLabelShare = 5;
// A running self-test.
constexpr int kSelftestRunning = 15;
constexpr int kProgressDone = 100;
constexpr int kStatusTextMax = 127;
constexpr int kLabelTextSize = 128;
// Languages that write the degree sign.
constexpr int kDegreeLanguages[] = {1, 10, 20, 21};

// The rows above the check box, the box, and the rows below it, which move
// up where the box is left out.
constexpr uint32_t kFoot = 0x1;
constexpr uint32_t kBelow = 0x2;

// A row of the second creation pass, the one that can be shifted upwards.
constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style,
                          bool labelled = true) {
    control_row row{key, cls, id, style, 0, labelled};
    row.groups = kBelow;
    return row;
}

// A foot button, created in the first pass and so never shifted with the rows below the check box.
constexpr control_row Foot(const char* key, intptr_t id, DWORD style = kFootButtonStyle) {
    control_row row = foot_button(key, id, style);
    row.groups = kFoot;
    return row;
}

constexpr control_row kRows[] = {
    Foot("smart_apply", kPageApplyId, kApplyStyle),
    Foot("smart_close", kPageExitId),
    Row("hddno", COMBOBOX_CLASS_NAME, kDiskId, kComboStyle),
    Row("smart_selftest_status", STATIC_CLASS_NAME, kStatusId, kValueStyle),
    Row("smart_selftest_type", COMBOBOX_CLASS_NAME, kTypeId, kComboStyle),
    Row("smart_selftest", BUTTON_CLASS_NAME, kSelftestId, kPictureStyle),
    Row("temperature", STATIC_CLASS_NAME, kTemperatureId, kValueStyle),
    Row("time", STATIC_CLASS_NAME, kTimeId, kValueStyle),
    Row("selfeva", STATIC_CLASS_NAME, kSelfEvaluationId, kValueStyle),
    Row("alleva", STATIC_CLASS_NAME, kEvaluationId, kValueStyle),
    Row("info", STATIC_CLASS_NAME, kInfoId, kVisibleChild, false),
    Row("smartlist", LISTVIEW_CLASS_NAME, kListId, kListStyle, false),
};
constexpr row_table kTable = row_table_of(kSmartSection, kRows);
// Kept out of kRows because it is created only when the disks are not adapter disks; the table's
// passes would otherwise make it each time.
constexpr control_row kEnableRow{"enable", BUTTON_CLASS_NAME, kEnableId, kCheckStyle};

// The order is fixed by render_smart_attribute_list, which writes its cells by column number: id,
// name, status, flags, threshold, value, worst and raw value.
constexpr list_column_desc kColumns[] = {
    {"smart_listv_id", 0, nullptr},        {"smart_listv_attr", 0, nullptr},
    {"smart_listv_status", 0, nullptr},    {"smart_listv_flags", 0, nullptr},
    {"smart_listv_threshold", 0, nullptr}, {"smart_listv_value", 0, nullptr},
    {"smart_listv_worst", 0, nullptr},     {"smart_listv_rawvalue", 0, nullptr},
};

// The tab's pictures live as long as its button; one page at a time.
linkage_button_pictures g_pictures;
// The last self-test read failed.
int g_info_failed = 0;

// The record starts zeroed, so a call that fills in nothing compares a plain zero and not a stray
// value.
bool AdapterDisks() {
    raid_ability a{};
    detect_calls().ability(&a);
    return a.virtual_disks == SIM_RAID_ADAPTER_DISKS;
}

// How far the rows below the check box move up without it.
int Shift() {
    // The distance is the gap between the two layout records: a box at y 60 and a disk row at y
    // 100 give 40. If either record is absent the rows stay where the layout puts them.
    const ControlResource* disk = layout_record(kSmartSection, "hddno");
    const ControlResource* box = layout_record(kSmartSection, "enable");
    return disk && box ? disk->y - box->y : 0;
}

// The position in the combo box serves as the disk number, and -1 tells that the box does not
// exist. ShowSelftest goes on only above 0, while the check box and Apply accept 0 too.
int CurrentDisk(HWND tab) {
    const HWND combo = GetDlgItem(tab, kDiskId);
    return IsWindow(combo) ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}

bool DegreeLanguage() {
    for (int l : kDegreeLanguages)
        if (SystemInfo.language == l) return true;
    return false;
}

// "Temperature(°C)", or the language's own unit.
void TemperatureLabel(HWND tab) {
    const char* caption = find_caption(kSmartSection, "temperature");
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the C would become part of the escape.
    const char* unit = DegreeLanguage() ? "\xC2\xB0"
                                          "C"
                                        : find_caption("commons", "temp_unit");
    char text[kLabelTextSize];
    snprintf(text, sizeof text, "%s(%s)", caption ? caption : "", unit ? unit : "");
    // Replaces the text the label was created with, so it has to run after the rows have been
    // made.
    SetDlgItemText(tab, kTemperatureId + kLabelIdOffset, text);
}

// Builds the page in two passes, foot buttons first and then the rows that may move up. The
// pictures are loaded before either, because the self-test button is handed a pointer into
// g_pictures when it is created.
void CreateControls(HWND tab, bool box) {
    load_linkage_button_pictures(kSmartSection, &g_pictures);
    row_creation how;
    how.groups = kFoot;
    create_rows(tab, kTable, how);
    // Apply saves the check box, which a recorder of adapter disks lacks.
    if (box)
        create_row(tab, kTable, kEnableRow);
    else
        ShowWindow(GetDlgItem(tab, kPageApplyId), SW_HIDE);
    how.groups = kBelow;
    // Negative, since the rows move up: a Shift of 40 puts a row laid out at y 100 at 60, where
    // the check box would have been.
    how.shift = box ? 0 : -Shift();
    how.label_share = [](HWND, const control_row&) { return kLabelShare; };
    how.add_data = [](HWND, const control_row& row) -> uintptr_t {
        // Only the self-test button takes creation data; other rows get 0.
        return row.id == kSelftestId ? reinterpret_cast<uintptr_t>(&g_pictures.picture) : 0;
    };
    create_rows(tab, kTable, how);
    // Needs the button itself, so it follows the second pass.
    set_linkage_button_pictures(GetDlgItem(tab, kSelftestId), &g_pictures);
    add_list_columns(tab, kListId, kSmartSection, kColumns, static_cast<int>(std::size(kColumns)),
                     0);
    TemperatureLabel(tab);
}

// Fills the two combo boxes. It reads no self-test state; that is left to ShowSelftest, which runs
// on a timer tick or a press of the self-test button.
void Load(HWND tab, bool box) {
    if (box) SendDlgItemMessage(tab, kEnableId, BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
    const int first = fill_detect_disk_combo(tab, kDiskId);
    SendDlgItemMessage(tab, kTypeId, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(tab, kTypeId, selftest_type_table, kSelftestTypeRows, "typecfg");
    // Selected last, once the box has its entries.
    SendDlgItemMessage(tab, kDiskId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(first), 0);
}

// The two switches are separate because a running test at 100 percent frees the type while the
// button stays disabled.
void EnableTest(HWND tab, bool type, bool button) {
    enable_labelled_control(tab, kTypeId, type ? 1 : 0);
    enable_labelled_control(tab, kSelftestId, button ? 1 : 0);
}

// The self-test of the chosen disk as the drive tells it.
void ShowSelftest(HWND tab) {
    const int disk = CurrentDisk(tab);
    if (disk <= 0) return;
    smart_info info{};
    g_info_failed = detect_calls().smart(disk, &info) != 0;
    if (g_info_failed) {
        // A failed read ends the polling, and the fields and the list are emptied so that values
        // of an earlier read do not stand beside the new status.
        stop_detect_timer(tab, kSmartTimer);
        const char* text = find_caption(kSmartSection, "selftest_status_notrecognized");
        SetDlgItemText(tab, kStatusId, text ? text : "");
        EnableTest(tab, false, false);
        for (intptr_t id : {kTemperatureId, kTimeId, kSelfEvaluationId, kEvaluationId})
            SetDlgItemText(tab, id, "");
        SendDlgItemMessage(tab, kListId, LISTVIEW_DELETE_ALL, 0, 0);
        return;
    }
    char text[kStatusTextMax + 1];
    // The lookup comes first because the progress is appended to whatever caption it wrote.
    lookup_option_caption(kSmartSection, selftest_status_table, kSelftestStatusRows, info.status,
                          text, sizeof text);
    const bool running = info.status == kSelftestRunning;
    if (running) {
        const size_t used = strlen(text);
        // Writes over the terminator and passes only the room that is left. A caption of 7
        // characters leaves 121 of the 128 bytes, and a progress of 40 adds two spaces and 40%.
        snprintf(text + used, sizeof text - used, "  %d%%", info.progress);
    }
    SetDlgItemText(tab, kStatusId, text);
    bool type = !(running && info.progress < kProgressDone);
    // Polling ends when there is nothing more to wait for. With no test running, type and button
    // are both enabled and the timer stops; at 40 percent both are disabled and the timer goes on;
    // at exactly 100 the timer stops and the type is enabled, but the button waits until the
    // status is no longer running.
    if (!running || info.progress == kProgressDone) {
        stop_detect_timer(tab, kSmartTimer);
        type = true;
    }
    EnableTest(tab, type, !running);
}

void Command(HWND tab, intptr_t id, int code) {
    switch (id) {
        case kSelftestId:
            if (CurrentDisk(tab) > 0) {
                SendDlgItemMessage(tab, kTypeId, COMBO_GET_CUR_INDEX, 0, 0);
                ShowSelftest(tab);
            }
            break;
        case kEnableId:
            // Apply is enabled by a real click only, and only if the disk box has a selection.
            if (code == BUTTON_NOTE_CLICKED && CurrentDisk(tab) >= 0) enable_apply_button(tab);
            break;
        case kDiskId:
            if (code == COMBO_NOTE_CHANGED)
                SendDlgItemMessage(tab, kDiskId, COMBO_SET_CUR_INDEX,
                                   static_cast<WPARAM>(CurrentDisk(tab)), 0);
            break;
        case kPageApplyId:
            SendDlgItemMessage(tab, kEnableId, BUTTON_GET_CHECK, 0, 0);
            if (const int disk = CurrentDisk(tab); disk >= 0) {
                SendDlgItemMessage(tab, kDiskId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(disk), 0);
                EnableWindow(GetDlgItem(tab, kPageApplyId), 0);
            }
            break;
        case kPageExitId:
            // The timer is stopped before the close goes out, so no further tick starts a read for
            // a page that is going away. The close is sent to the enclosing frame, not to this
            // tab.
            stop_detect_timer(tab, kSmartTimer);
            SendMessage(detect_frame(tab), WMSG_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

constexpr window_tail kTail{window_kind::page, ipcmanage_erase_background, nullptr, false, true};

} // namespace

// Commands and timer ticks end here, while other messages, page initialisation included, go on to
// the shared tail.
LRESULT disk_smartinfo_smart_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE: {
            start_detect_timer(tab, kSmartTimer);
            // Decided once and handed to both steps, so Load does not address a check box that
            // CreateControls left out.
            const bool box = !AdapterDisks();
            CreateControls(tab, box);
            Load(tab, box);
            break;
        }
        case WMSG_COMMAND:
            // The low word carries the control's id, the high word its notification code.
            Command(tab, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WMSG_TIMER:
            // Ticks of other timers are swallowed without a read.
            if (wParam == kSmartTimer) ShowSelftest(tab);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, tab, message, wParam, lParam);
}
