// The log detail dialog: one log of the result in full, Previous and Next
// walking through the result.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/common/channel_checks.h"
#include "app/common/dates.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/common/window_tail.h"
#include "app/core/live_view.h"
#include "app/core/storage_hooks.h"
#include "app/search/log_result.h"
#include "app/search/log_source.h"
#include "app/search/log_types.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/scrolled.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// Shows one log of the search result in a modal dialog and steps through its neighbours. Init
// creates the controls, takes the result list's selection as the starting position and fills them;
// Previous and Next move the position and refill the same controls. The shared state is
// log_detail_index, counted from 1, which Read turns into the source's zero-based index. A disk
// log swaps the description area for the S.M.A.R.T. list and gives three rows other captions.
constexpr char kSection[] = "logdetail";
constexpr char kNotAvailable[] = "N/A";
constexpr int kTextSize = 256;

constexpr DWORD kLabelStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
constexpr DWORD kValueStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
constexpr DWORD kScrollStyle = WSTYLE_CHILD | WSTYLE_VSCROLL | WSTYLE_BORDER;
constexpr DWORD kSmartStyle = WSTYLE_CHILD | WSTYLE_BORDER | WSTYLE_VSCROLL;
// Both step buttons start disabled; Init enables those that have a log to step to.
constexpr DWORD kDisabledButton = kFootButtonStyle | WSTYLE_DISABLED;

// The six labelled rows: the key, then the value's id (the label's is
// kLogDetailLabelOffset above it).
struct Row {
    const char* key;
    intptr_t id;
};
constexpr Row kRows[] = {
    {"recordtime", kLogDetailTimeId}, {"detailtype", kLogDetailTypeId},
    {"localuser", kLogDetailUserId},  {"hostip", kLogDetailHostId},
    {"paratype", kLogDetailParamId},  {"camno", kLogDetailObjectId},
};

constexpr control_row kFootRows[] = {
    foot_button("preinfo", kLogDetailPreviousId, kDisabledButton),
    foot_button("nextinfo", kLogDetailNextId, kDisabledButton),
    foot_button("ok", DIALOG_ID_OK),
};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);

const list_column_desc kSmartColumns[] = {
    {"smart_listv_id", 0, nullptr},        {"smart_listv_attr", 0, nullptr},
    {"smart_listv_status", 0, nullptr},    {"smart_listv_flags", 0, nullptr},
    {"smart_listv_threshold", 0, nullptr}, {"smart_listv_value", 0, nullptr},
    {"smart_listv_worst", 0, nullptr},     {"smart_listv_rawvalue", 0, nullptr},
};

// Lives outside the dialog, so the position outlasts the window until Init sets it again.
int log_detail_index = 1;

// Folds a null handle into HWND_INVALID, so callers test one value. A control whose layout record
// is missing was never created, and the helpers below then do nothing for it.
HWND Control(HWND window, intptr_t id) {
    const HWND h = GetDlgItem(window, id);
    return h && h != HWND_INVALID ? h : HWND_INVALID;
}

void SetText(HWND window, intptr_t id, const char* text) {
    if (const HWND h = Control(window, id); h != HWND_INVALID)
        SendMessage(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

// A missing record or caption writes an empty text, so the caption of the log shown before does
// not linger.
void SetCaption(HWND window, intptr_t id, const char* key) {
    const ControlResource* r = layout_record(kSection, key);
    SetText(window, id, r && r->caption ? r->caption : "");
}

void Enable(HWND window, intptr_t id, bool enable) {
    if (const HWND h = Control(window, id); h != HWND_INVALID)
        SendMessage(h, WMSG_ENABLE, enable ? TRUE : FALSE, 0);
}

void Show(HWND window, intptr_t id, bool show) {
    if (const HWND h = Control(window, id); h != HWND_INVALID)
        ShowWindow(h, show ? SW_SHOW : SW_HIDE);
}

bool IsDiskInformation(const log_record& r) {
    return r.info_kind == kLogInfoDiskInformation || r.info_kind == kLogInfoSmartInformation;
}

bool AnyOf(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Information kinds of the newer logs: a family in the top byte.
constexpr int32_t InfoKind(uint32_t family, uint32_t kind) {
    // Family 0x30 with kind 0x0A gives 0x3000000A. The shift is done unsigned and only the result
    // becomes the signed type of info_kind.
    return static_cast<int32_t>(family << 24 | kind);
}

// The record starts zeroed, so a field the source leaves untouched reads as zero.
log_record Read() {
    log_record r{};
    log_source_read(log_detail_index - 1, &r);
    return r;
}

void logdetail_create_controls(HWND window) {
    const int share = load_ctrl_scale();
    for (const Row& row : kRows) {
        const ControlResource* r = layout_record(kSection, row.key);
        if (!r) continue;
        // The label's share is counted in tenths of the row: a width of 500 and a share of 3 give
        // a label of 150 and a value of 350 starting right after it.
        const int label = r->w * share / 10;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLabelStyle,
                       WEXSTYLE_TRANSPARENT, row.id + kLogDetailLabelOffset, r->x, r->y, label,
                       r->h, window, 0);
        CreateWindowEx(STATIC_CLASS_NAME, "", kValueStyle, WEXSTYLE_TRANSPARENT, row.id,
                       r->x + label, r->y, r->w - label, r->h, window, 0);
    }
    if (const ControlResource* r = layout_record(kSection, "description"))
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kValueStyle,
                       WEXSTYLE_TRANSPARENT, kLogDetailScrollId - 1, r->x, r->y, r->w, r->h, window,
                       0);
    const ControlResource* text = layout_record(kSection, "logtext");
    const ControlResource* area = layout_record(kSection, "detail");
    // Both records are needed: one sizes the scroll window, the other the static inside it.
    if (text && area) {
        const HWND scroll =
            CreateWindowEx(SCROLLWND_CLASS_NAME, "", kScrollStyle, 0, kLogDetailScrollId, area->x,
                           area->y, area->w, area->h, window, 0);
        if (scroll != HWND_INVALID) {
            SendMessage(scroll, SCROLLWND_SET_CONTAINER_PROC, 0,
                        reinterpret_cast<LPARAM>(channel_list_container_proc));
            // The static gets id 0, the id ShowDescription asks the scroll window for when it
            // fetches the control back.
            const ControlTemplate t{STATIC_CLASS_NAME, kValueStyle, 0,  0, text->w,
                                    text->h,           0,           "", 0, 0};
            SendMessage(scroll, SCROLLWND_ADD_CONTROLS, 1, reinterpret_cast<LPARAM>(&t));
        }
    }
    if (const ControlResource* r = layout_record(kSection, "smartlist")) {
        CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kSmartStyle, 0, kLogDetailSmartListId,
                       r->x, r->y, r->w, r->h, window, 0);
        add_list_columns(window, kLogDetailSmartListId, "disk_smartinfo", kSmartColumns,
                         static_cast<int>(std::size(kSmartColumns)), 0);
    }
    create_rows(window, kFootTable);
}

// The description area's height: the base times the first factor whose test
// the log passes.
int DescriptionFactor(const log_record& r) {
    constexpr uint32_t kConfigFamily = 0x30;
    constexpr uint32_t kStreamFamily = 0x31;
    constexpr uint32_t kAlarmFamily = 0x20;
    constexpr uint32_t kNetFamily = 0x32;
    // The order of the tests decides: a log with param_type 4 and minor 165 gets 6, not 2. A new
    // test has to be placed with the ones above it in mind.
    if (r.param_type == 4) return 6;
    if (r.minor == 165) return 2;
    if (AnyOf(r.info_kind, {25, InfoKind(kConfigFamily, 0x0A), InfoKind(kConfigFamily, 0x14)}))
        return 10;
    // Stands before the param_type tests, so minor 36 with param_type 8 gives 2, not 4.
    if (r.minor == 36) return 2;
    if (r.param_type == 2) return 2;
    if (r.param_type == 8) return 4;
    if (AnyOf(r.info_kind, {100, 101, 106})) return 2;
    if (AnyOf(r.info_kind, {InfoKind(kAlarmFamily, 0x05), InfoKind(kAlarmFamily, 0x0A), 135,
                            InfoKind(kStreamFamily, 0x10)}))
        return 6;
    if (r.info_kind == InfoKind(kNetFamily, 0x03)) return 2;
    return 1;
}

// The logged disk's S.M.A.R.T. tables: the simulated recorder logs none.
const smart_data_block kLoggedSmartData{};

// Hides the one area and shows the other, as ShowDescription does in reverse. Each must do both,
// since stepping can go from a disk log to an ordinary one and back.
void ShowSmart(HWND window) {
    Show(window, kLogDetailScrollId, false);
    Show(window, kLogDetailSmartListId, true);
    if (const HWND list = Control(window, kLogDetailSmartListId); list != HWND_INVALID)
        area_storage().render_smart_attribute_list(list, &kLoggedSmartData);
}

void ShowDescription(HWND window, const log_record& r) {
    Show(window, kLogDetailSmartListId, false);
    const HWND scroll = Control(window, kLogDetailScrollId);
    if (scroll == HWND_INVALID) return;
    ShowWindow(scroll, SW_SHOW);
    // The scroll window is reused from log to log, so a position scrolled to in the previous text
    // is reset first.
    SendMessage(scroll, SCROLLWND_SET_CONTENT_POS, 0, 0);
    const auto text = static_cast<HWND>(SendMessage(scroll, SCROLLWND_GET_CONTROL, 0, 0));
    if (!text || text == HWND_INVALID) return;
    const ControlResource* base = layout_record(kSection, "logtext");
    const int w = base ? base->w : 1;
    int h = base ? base->h : 1;
    // A base height of 20 and a factor of 6 give 120. Without a description only the short N/A
    // text is shown, and the base height stays.
    if (r.has_description) h *= DescriptionFactor(r);
    MoveWindow(text, 0, 0, w, h, FALSE);
    // The content takes the same size as the static, so the scroll range follows the height chosen
    // for this log.
    SendMessage(scroll, SCROLLWND_SET_CONTENT_SIZE, static_cast<WPARAM>(w), h);
    // Zeroed and one byte longer than kLogDescriptionSize, so a description that fills its field
    // without a terminator still ends.
    char description[kLogDescriptionSize + 1] = "";
    if (r.has_description) memcpy(description, r.description, sizeof r.description);
    SendMessage(text, WMSG_SET_TEXT, 0,
                reinterpret_cast<LPARAM>(r.has_description ? description : kNotAvailable));
}

// Rewrites captions as well as values on every call: the same rows serve disk and ordinary logs,
// and anything skipped would keep the previous log's text.
void logdetail_fill(HWND window) {
    const log_record r = Read();
    const bool disk = IsDiskInformation(r);
    char text[kTextSize] = "";
    format_date_time(r.time, text, sizeof text);
    SetText(window, kLogDetailTimeId, text);
    char major[kLogTextSize] = "", minor[kLogTextSize] = "";
    logsearch_major_text(major, r.major);
    logsearch_minor_text(minor, r.major, r.minor);
    snprintf(text, sizeof text, "%s--%s", major, minor);
    SetText(window, kLogDetailTypeId, text);
    // The disk's identity texts are nowhere to be read: they stay empty.
    SetCaption(window, kLogDetailUserId + kLogDetailLabelOffset,
               disk       ? "serial"
               : r.remote ? "remoteuser"
                          : "localuser");
    char user[kLogUserNameSize + 1] = "";
    if (!disk) logdetail_user_text(user, r);
    SetText(window, kLogDetailUserId, user);
    SetCaption(window, kLogDetailHostId + kLogDetailLabelOffset, disk ? "firmware" : "hostip");
    // Three cases: a disk log leaves the value empty, a remote log shows the text from
    // get_zero_ip_text, and a local one shows N/A.
    char host[kZeroIpTextSize] = "";
    if (!disk && r.remote) get_zero_ip_text(host);
    SetText(window, kLogDetailHostId, disk ? "" : r.remote ? host : kNotAvailable);
    SetCaption(window, kLogDetailParamId + kLogDetailLabelOffset, disk ? "model" : "paratype");
    char param[kLogTextSize] = "";
    // The function takes the whole record as raw bytes, not a single field, so it depends on the
    // layout of log_record.
    if (!disk) logsearch_param_text(param, reinterpret_cast<const uint8_t*>(&r));
    SetText(window, kLogDetailParamId, param);
    // Neither buffer is initialised here: logdetail_object_text has to terminate both before they
    // are shown.
    char label[kLogLabelSize], value[kLogValueSize];
    logdetail_object_text(label, value, r);
    SetText(window, kLogDetailObjectId + kLogDetailLabelOffset, label);
    SetText(window, kLogDetailObjectId, value);
    if (disk)
        ShowSmart(window);
    else
        ShowDescription(window, r);
}

void Init(HWND window) {
    logdetail_create_controls(window);
    // The list's selection counts from 0, the position from 1: the first row gives 1.
    log_detail_index = searchresult_get_selected(kResultKindLogs) + 1;
    const int count = log_source_count();
    // With one log at position 1 both buttons stay disabled; at position 3 of 5 both are enabled.
    if (log_detail_index != 1) Enable(window, kLogDetailPreviousId, true);
    if (log_detail_index != count) Enable(window, kLogDetailNextId, true);
    logdetail_fill(window);
    if (const HWND ok = Control(window, DIALOG_ID_OK); ok != HWND_INVALID) SetFocusChild(ok);
}

// Does nothing at the first log. After a step back there is a following log, so Next is enabled
// without a test; going from 2 to 1 also disables Previous.
void Previous(HWND window) {
    if (log_detail_index <= 1) return;
    --log_detail_index;
    logdetail_fill(window);
    Enable(window, kLogDetailNextId, true);
    if (log_detail_index == 1) Enable(window, kLogDetailPreviousId, false);
}

void Next(HWND window) {
    // The count is asked for again at each press, and both the guard and the button's state use
    // that one value. Going from 2 to 3 of 3 disables Next.
    const int count = log_source_count();
    if (log_detail_index >= count) return;
    ++log_detail_index;
    logdetail_fill(window);
    Enable(window, kLogDetailPreviousId, true);
    if (log_detail_index == count) Enable(window, kLogDetailNextId, false);
}

// Messages that Proc does not answer itself go to window_tail_proc with this record, which also
// supplies the background painter.
constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            Init(window);
            return 1;
        case WMSG_COMMAND:
            switch (LOWORD(wParam)) {
                case DIALOG_ID_OK:
                    // OK only sends the close message. Proc has no case for it, so it reaches
                    // window_tail_proc like a close from elsewhere.
                    SendMessage(window, WMSG_CLOSE, 0, 0);
                    return 0;
                case kLogDetailNextId:
                    Next(window);
                    return 0;
                case kLogDetailPreviousId:
                    Previous(window);
                    return 0;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

constexpr modal_dialog kDialog{.section = kSection, .key = "win_logdetail", .proc = Proc};

} // namespace

// Counted from 1, unlike the index log_source_read takes. It is 1 until a dialog has been opened
// and afterwards the last log shown.
int logdetail_position() {
    return log_detail_index;
}

// Nothing is passed in about which log to show: Init reads the list's selection, so that must be
// set before the call. The log last stepped to can be read from logdetail_position once the dialog
// has ended.
extern "C" int logdetail_create(HWND parent) {
    return run_modal_dialog(kDialog, parent, static_cast<void*>(nullptr));
}
