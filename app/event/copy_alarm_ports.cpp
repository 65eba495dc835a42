/*
 * Runs a modal check list of alarm ports and turns its ticked rows into bit masks. Inputs and
 * outputs share one window procedure and its helpers, told apart by the copy_kind handed down from
 * the exported wrappers. Opening clears the global result and fills the list; OK rebuilds the
 * result from the ticks and Cancel clears it, in both cases before the dialog closes. The result
 * outlives the dialog, but the next dialog of the same kind overwrites it.
 */
#include "app/event/copy_alarm_ports.h"

#include <cstdio>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/event/alarm_ports.h"
#include "app/event/event_sources.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/listview.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

copyalarmin_result_record copyalarmin_result{};
copyalarmout_result_record copyalarmout_result{};

namespace {

constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER | WSTYLE_EXTRA_CAPTION;
constexpr DWORD kListStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL | LISTVIEW_STYLE_TREE;
constexpr int kLabelSize = 64;
constexpr int kNameBytes = 32;
// The most ports a list shows.
constexpr int kMaxRows = 1024;
// A camera's outputs a copy reaches (its port mask is a byte).
constexpr int kCameraOutputs = 8;
constexpr int kCameraInputs = 64;
constexpr int kLocalMaskBits = 64;

// What differs between the two dialogs.
struct copy_kind {
    bool inputs;
    const char* section;
    const char* window_key;
    const char* list_key;
    intptr_t list_id;
    list_column_desc columns[2];
};
const copy_kind kInputs{true,
                        "copyalarmin",
                        "win_copyalarmin",
                        "copy_alarmin_listv",
                        kCopyAlarmInListId,
                        {{"copy_alarmin_listv_ipaddr", LISTVIEW_COL_HEAD_CHECK, nullptr},
                         {"copy_alarmin_listv_name", 0, nullptr}}};
const copy_kind kOutputs{false,
                         "copyalarmout",
                         "win_copyalarmout",
                         "copy_alarmout_listv",
                         kCopyAlarmOutListId,
                         {{"copy_alarmout_listv_ipaddr", LISTVIEW_COL_HEAD_CHECK, nullptr},
                          {"copy_alarmout_listv_name", 0, nullptr}}};

constexpr control_row kButtons[] = {
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

struct copy_state {
    const copy_kind* kind;
};

// A missing list comes back as HWND_INVALID, the one value the callers test for.
HWND List(HWND dialog, const copy_kind& k) {
    const HWND h = GetDlgItem(dialog, k.list_id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void ClearResult(const copy_kind& k) {
    if (k.inputs)
        copyalarmin_result = copyalarmin_result_record{};
    else
        copyalarmout_result = copyalarmout_result_record{};
}

// A font height of 20 gives rows of 30 on an auxiliary output and 40 elsewhere.
int RowHeight() {
    const int display = MainDisplayIndex;
    const int font = get_display_font_height(display);
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

void SetCell(HWND list, LRESULT row, int column, const char* text) {
    ListViewSubItemRecord cell{};
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

// The name of a local port from its record; false when it cannot be read.
bool LocalName(const copy_kind& k, int code, char* name) {
    get_display_context(MainDisplayIndex);
    if (k.inputs) {
        uint8_t record[SIM_ALARM_IN_CONFIG_SIZE] = {};
        if (event_settings().read_alarm_in(code, record) != 0) return false;
        // The name follows the 16-byte head, as alarm_in_config lays it out.
        std::memcpy(name, record + 16, kNameBytes);
    } else {
        uint8_t record[SIM_ALARM_OUT_CONFIG_SIZE] = {};
        if (event_settings().read_alarm_out(code, record) != 0) return false;
        // The head of an output record is 12 bytes, as in alarm_out_config.
        std::memcpy(name, record + 12, kNameBytes);
    }
    return true;
}

void FillList(const copy_kind& k, HWND list) {
    if (list == HWND_INVALID) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // Static, so the 1024 entries stay off the stack. Both dialogs share the buffer, so nothing
    // may rely on it after the fill; the rows carry their own codes.
    static alarm_port ports[kMaxRows];
    const int count = list_alarm_ports(k.inputs, ports, kMaxRows);
    for (int i = 0; i < count; ++i) {
        // One byte longer than the record's name field, so a name that fills all 32 bytes still
        // ends in a zero.
        char name[kNameBytes + 1] = {};
        // The position test comes first, so no record is read for a camera's port; its row appears
        // with an empty name.
        if (ports[i].position < 0 && !LocalName(k, ports[i].code, name)) continue;
        ListViewItemRecord item{};
        item.value = ports[i].code;
        item.height = RowHeight();
        item.flags = LISTVIEW_ROW_CHECK_ZONE;
        const LRESULT row =
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        // An answer of -1 or 0 is taken as no row added, so there is nothing to put cells in.
        if (row == -1 || row == 0) continue;
        char label[kLabelSize];
        alarm_port_label(ports[i].code, k.inputs, label, sizeof label);
        SetCell(list, row, 0, label);
        SetCell(list, row, 1, name);
    }
}

// The checked rows into the result, by the port code each row carries.
void ReadChecked(const copy_kind& k, HWND list) {
    // Clearing first keeps ticks of an earlier run out of the masks, and makes the result empty
    // when there is no list.
    ClearResult(k);
    if (list == HWND_INVALID) return;
    uint32_t* local = k.inputs ? copyalarmin_result.local : copyalarmout_result.local;
    big_bit* cameras = k.inputs ? &copyalarmin_result.cameras : &copyalarmout_result.cameras;
    const int rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
        // Rows are asked for by index here, whereas FillList addresses cells by what
        // LISTVIEW_ADD_ITEM answered.
        if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(r), 0) != 1) continue;
        const int code =
            static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, static_cast<WPARAM>(r), 0));
        if (code < 0) continue;
        const int device = code / kAlarmPortsPerDevice;
        const int port = code % kAlarmPortsPerDevice;
        if (device == 0) {
            // Two 32-bit words hold local ports 0 to 63: port 37 sets bit 5 of local[1]. Higher
            // ports are dropped, which keeps the index within the array.
            if (port < kLocalMaskBits) local[port / 32] |= 1u << (port % 32);
            continue;
        }
        // Undoes alarm_port_code: code 770 is device 3, port 2, so position 2. It sets bit 2 of
        // ports[2] and bit 2 of cameras.
        const int k2 = device - 1;
        // Positions past the end of the ports array are left out.
        if (k2 >= kCopyAlarmPositions) continue;
        if (k.inputs && port < kCameraInputs) {
            // The shifted one must be 64 bits wide, since port can go up to 63.
            copyalarmin_result.ports[k2] |= uint64_t{1} << port;
        } else if (!k.inputs && port < kCameraOutputs) {
            copyalarmout_result.ports[k2] |= static_cast<uint8_t>(1u << port);
        } else {
            // A port beyond the mask must not reach the line that marks the camera; a set camera
            // bit thus means at least one bit in its port mask.
            continue;
        }
        big_bit_set(cameras, static_cast<uint32_t>(k2));
    }
}

int Create(HWND page, const copy_kind& k, WNDPROC proc) {
    // The state lives in this stack frame, which is enough because the modal run returns only once
    // the dialog has closed.
    copy_state state{&k};
    const modal_dialog dialog{k.section, k.window_key, proc, kDialogStyle};
    run_modal_dialog(dialog, page, state, MainDisplayIndex);
    return 0;
}

LRESULT Proc(const copy_kind& k, HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // Until the state is attached, messages go straight to the common handling and the cases below
    // do not run.
    if (!window_state<copy_state>(dialog))
        return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG: {
            // Cleared at opening too, so closing by a way other than OK or Cancel also leaves the
            // result empty.
            ClearResult(k);
            // Without a layout record no list is created; FillList then does nothing and OK yields
            // an empty result.
            if (const ControlResource* r = layout_record(k.section, k.list_key))
                CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, k.list_id, r->x,
                               r->y, r->w, r->h, dialog, 0);
            add_list_columns(dialog, k.list_id, k.section, k.columns, 2, 0);
            create_rows(dialog, row_table_of(k.section, kButtons));
            FillList(k, List(dialog, k));
            const HWND cancel = GetDlgItem(dialog, DIALOG_ID_CANCEL);
            SetFocusChild(IsWindow(cancel) ? cancel : HWND_INVALID);
            break;
        }
        case WMSG_KEY_DOWN: {
            const HWND list = List(dialog, k);
            // Keys reach the list helper only while the list has the focus; the common handling
            // below gets them in either case.
            if (list != HWND_INVALID && GetFocusChild(dialog) == list)
                check_list_key(dialog, list, static_cast<int>(wParam), "commons");
            break;
        }
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                ClearResult(k);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == DIALOG_ID_OK) {
                // The ticks must be read before the close, while the list still exists.
                ReadChecked(k, List(dialog, k));
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

extern "C" {

int copyalarmin_create(HWND page) {
    return Create(page, kInputs, copyalarmin_proc);
}

int copyalarmout_create(HWND page) {
    return Create(page, kOutputs, copyalarmout_proc);
}

LRESULT copyalarmin_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    return Proc(kInputs, dialog, message, wParam, lParam);
}

LRESULT copyalarmout_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    return Proc(kOutputs, dialog, message, wParam, lParam);
}

} // extern "C"
