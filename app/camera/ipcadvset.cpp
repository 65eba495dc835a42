/*
 * Runs a modal sheet that changes a connected camera's address, management port and password, and
 * reports each refusal in a message box. ipcadvset_create puts the mode and camera number into an
 * advanced_state, and both page procedures reach that one state through the sheet that owns them.
 * On each tab, Apply and OK share one routine that reads the fields, checks them and sends the
 * request; it returns 0 or a code that the tab's report routine explains to the user. A successful
 * OK closes the sheet with 1, which becomes the result of ipcadvset_create.
 */
#include "app/camera/ipcadvset.h"

#include <cstdio>
#include <cstring>

#include "app/camera/ipc_device.h"
#include "app/camera/ipc_fields.h"
#include "app/camera/ipc_record.h"
#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/page_helpers.h"
#include "app/common/property_sheet.h"
#include "app/common/result_paging.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/password_change.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "ipcadvset";
// The channels whose cameras the sheet may change.
constexpr int kAdvancedChannelMax = 16;
constexpr int kIpChannelSlack = 64;
// Five digits are enough for 65535, the highest port number.
constexpr int kPortLimit = 5;
constexpr int kNumberTextSize = 129;
constexpr int kRebootBox = static_cast<int>(MSGBOX_ICON_SYS3 | MSGBOX_OK);

// Set on WMSG_INIT_DIALOG and reset by Forget, so a caller of ipcadvset_window sees a handle only
// between the two.
HWND g_window = HWND_INVALID;

// One instance serves the sheet and both pages. mode and camera are filled in before the dialog
// runs and stay fixed; only the password page writes to validated.
struct advanced_state {
    int mode = kIpcAdvBothTabs;
    int camera = 0;
    // Set by a successful password Apply; any edit of a password clears it.
    bool validated = false;
};

// A tab page has no state of its own: the state hangs on the sheet that owns the page. Both page
// procedures test the result for null before they use it.
advanced_state* StateOf(HWND tab) {
    return window_state<advanced_state>(sheet_tab_owner(tab));
}

constexpr DWORD kChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kNumberStyle = kChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kPasswordStyle = kChild | EDIT_STYLE_PASSWORD;
// Apply starts disabled on both tabs. Typing in an edit field enables it and a successful Apply
// disables it again, so it is live only while there are unsent changes.
constexpr DWORD kApplyStyle = kFootButtonStyle | WSTYLE_DISABLED;
constexpr DWORD kTipPictureStyle =
    kChild | STATIC_STYLE_REAL_SIZE | STATIC_STYLE_CENTER_IMAGE | STATIC_TYPE_BITMAP;
constexpr DWORD kTipStyle = kChild | STATIC_STYLE_MULTILINE;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style,
                               DWORD ex = 0) {
    return control_row{key, cls, id, style, ex, true};
}

constexpr control_row Plain(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex) {
    return control_row{key, cls, id, style, ex};
}

// The number row carries the top corner style and the port row the bottom one. A row added before
// the first or after the last of these must take over the corner style.
constexpr control_row kNetRows[] = {
    foot_button("net_ok", DIALOG_ID_OK),
    foot_button("net_cancel", DIALOG_ID_CANCEL),
    Labelled("net_ipcamno", STATIC_CLASS_NAME, kIpcAdvNumberId, kNumberStyle,
             WEXSTYLE_CORNER_TOP_RIGHT),
    Labelled("ipaddr", EDIT_CLASS_NAME, kIpcAdvAddressId, kChild | EDIT_STYLE_NUMBER_KEYBOARD),
    Labelled("mgport", EDIT_CLASS_NAME, kIpcAdvPortId, kChild | EDIT_STYLE_DIGITS,
             WEXSTYLE_CORNER_BOTTOM_RIGHT),
    foot_button("net_apply", kPageApplyId, kApplyStyle),
};
const row_table kNetTable = row_table_of(kSection, kNetRows);

constexpr control_row kPwdRows[] = {
    foot_button("pwd_ok", DIALOG_ID_OK),
    foot_button("pwd_cancel", DIALOG_ID_CANCEL),
    Labelled("pwd_ipcamno", STATIC_CLASS_NAME, kIpcPwdNumberId, kNumberStyle,
             WEXSTYLE_CORNER_TOP_RIGHT),
    Labelled("oldpasswd", EDIT_CLASS_NAME, kIpcPwdOldId, kPasswordStyle),
    Labelled("newpasswd", EDIT_CLASS_NAME, kIpcPwdNewId, kPasswordStyle),
    Labelled("newconfirm", EDIT_CLASS_NAME, kIpcPwdConfirmId, kPasswordStyle,
             WEXSTYLE_CORNER_BOTTOM_RIGHT),
    foot_button("pwd_apply", kPageApplyId, kApplyStyle),
    Plain("passwdtipbmp", STATIC_CLASS_NAME, kIpcPwdTipPictureId, kTipPictureStyle,
          WEXSTYLE_TRANSPARENT),
    Plain("passwdtip", STATIC_CLASS_NAME, kIpcPwdTipId, kTipStyle, WEXSTYLE_TRANSPARENT),
};
const row_table kPwdTable = row_table_of(kSection, kPwdRows);

// Each row maps a result code to a box, its caption and, where given, the control that gets the
// focus. Code -8 is absent because its message needs a lower limit that depends on the camera;
// ipcadvset_net_report handles it first.
const ipc_result_row kNetResults[] = {
    {-14, ipc_box::message, "cameraset", "lanmismatch_hint", kMsgBoxInfo},
    {-7, ipc_box::valid_wanted, kSection, "ipaddr", 0, kIpcAdvAddressId},
    {-5, ipc_box::message, "commons", "savefailed", kMsgBoxError},
    {-4, ipc_box::message, "cameraset", "ipcadd_conflict", kMsgBoxInfo, kIpcAdvAddressId},
    {-1, ipc_box::message, "cameraset", "used_hint", kMsgBoxInfo},
};

// The wrong old password (-10) and the mismatch are absent here: they also empty a field, so
// ipcadvset_pwd_report deals with them before it consults this table.
const ipc_result_row kPwdResults[] = {
    {-14, ipc_box::message, "cameraset", "lanmismatch_hint", kMsgBoxInfo},
    {-5, ipc_box::message, "commons", "savefailed", kMsgBoxError},
    {-1, ipc_box::message, "cameraset", "used_hint", kMsgBoxInfo},
    {kPasswordEmpty, ipc_box::message, kSection, "passwdnull", kMsgBoxError, kIpcPwdNewId},
    {kPasswordWeak, ipc_box::message, kSection, "passwdinvalid", kMsgBoxError, kIpcPwdNewId},
};

void SetNumber(HWND page, intptr_t id, const advanced_state& s) {
    char text[16];
    // Camera 3 gives "D3". Even the longest int needs 11 characters, so with the letter and the
    // terminator 13 of the 16 bytes are used.
    snprintf(text, sizeof text, "D%d", s.camera);
    SetDlgItemText(page, id, text);
}

void SetLimit(HWND page, intptr_t id, int limit) {
    SendDlgItemMessage(page, id, EDIT_LIMIT_TEXT, static_cast<WPARAM>(limit), 0);
}

void DisableApply(HWND page) {
    const HWND apply = GetDlgItem(page, kPageApplyId);
    if (IsWindow(apply)) SendMessage(apply, WMSG_ENABLE, 0, 0);
}

// The least management port of the camera: 2000 in its high port mode.
int LeastPort(const advanced_state& s) {
    // The mode is asked from the camera on each call instead of being kept in the state, so both
    // the check and the error message use the mode in force at that moment.
    ipc_manage_port_record record{};
    ipc_requests().manage_port(s.camera, &record);
    return record.port_mode == kPortModeHigh ? kPortMinHigh : kPortMin;
}

// ---- The network tab.

void NetLoad(HWND page, const advanced_state& s) {
    SetNumber(page, kIpcAdvNumberId, s);
    // The recorder hands over no management address: an empty record.
    SetLimit(page, kIpcAdvAddressId, kIpcAddressSize);
    SetDlgItemText(page, kIpcAdvAddressId, "");
    SetLimit(page, kIpcAdvPortId, kPortLimit);
    // The zero is only a placeholder. In high port mode it lies below the minimum of 2000, so the
    // user must enter a real port before a save can succeed.
    SetDlgItemText(page, kIpcAdvPortId, "0");
}

// Returns 0 on success, -7 for an empty address and -8 for a bad port; any other value is the
// answer of set_network. The two local checks come first, so a field error never reaches the
// camera.
int ipcadvset_net_save(HWND page, const advanced_state& s) {
    char address[kIpcAddressSize + 1] = {};
    GetDlgItemText(page, kIpcAdvAddressId, address, sizeof address);
    if (address[0] == '\0') return -7;
    char text[kNumberTextSize] = {};
    GetDlgItemText(page, kIpcAdvPortId, text, sizeof text);
    // A port out of range goes nowhere.
    const int port = parse_port(text, LeastPort(s));
    // In high port mode the least port is 2000, so "1999" ends here with -8 while "2000" goes on
    // to the camera.
    if (port < 0) return -8;
    // Created only after the checks, so the busy cursor covers just the request and is gone before
    // the caller opens a message box.
    busy_cursor busy;
    return ipc_requests().set_network(s.camera, address, port);
}

void ipcadvset_net_report(HWND page, const advanced_state& s, int code) {
    // The box names the permitted range, and its lower end is fetched again through LeastPort,
    // because the save routine hands back only the code.
    if (code == -8) {
        show_range_error_box(page, kSection, "mgport", static_cast<uint32_t>(LeastPort(s)),
                             kPortMax);
        SetFocusChild(GetDlgItem(page, kIpcAdvPortId));
        return;
    }
    report_ipc_result(page, kNetResults, code);
}

// Apply, and OK with close: 0 once the camera took the settings.
int ipcadvset_net_apply(HWND page, const advanced_state& s) {
    const int code = ipcadvset_net_save(page, s);
    if (code != 0) {
        ipcadvset_net_report(page, s, code);
        return code;
    }
    // Shown only after the camera accepted the settings. Apply is disabled afterwards, until the
    // next keystroke in the address or port field.
    show_msg_box(page, "alarmset", "ipcreboot", kRebootBox);
    DisableApply(page);
    return 0;
}

void ipcadvset_net_ok(HWND page, const advanced_state& s) {
    // This tab does not remember an earlier Apply: OK sends the fields again. On failure the sheet
    // stays open with the error already reported.
    if (ipcadvset_net_apply(page, s) == 0) SendMessage(sheet_tab_owner(page), WMSG_CLOSE, 0, 1);
}

void NetCreate(HWND page) {
    create_rows(page, kNetTable);
}

// ---- The password tab.

// The rule's picture, and the strength meter of the new password.
uintptr_t TipPicture(HWND, const control_row& row) {
    // The value becomes the creation data of the row: 1 asks the new password field for its
    // strength meter, 0 means nothing special, and the tip row gets the picture itself.
    if (row.id == kIpcPwdNewId) return 1;
    if (row.id != kIpcPwdTipPictureId) return 0;
    return reinterpret_cast<uintptr_t>(load_password_rule_picture());
}

void PwdCreate(HWND page, const advanced_state& s) {
    row_creation how;
    // Must be set before create_rows, which takes the callback along with the table.
    how.add_data = TipPicture;
    create_rows(page, kPwdTable, how);
    SetNumber(page, kIpcPwdNumberId, s);
    SetLimit(page, kIpcPwdOldId, kIpcPasswordSize);
    SetLimit(page, kIpcPwdNewId, kIpcPasswordSize);
    SetLimit(page, kIpcPwdConfirmId, kIpcPasswordSize);
    const char* rule = find_caption("commons", "passwd_rule");
    // A missing caption leaves the tip blank, so no null pointer is passed on as text.
    SetDlgItemText(page, kIpcPwdTipId, rule ? rule : "");
}

// 0 once the camera took the new password, else the code that refused it.
int ipcadvset_pwd_check(HWND page, const advanced_state& s) {
    // The checks run from cheap to costly: empty, too weak, mismatch, and last the camera itself.
    // Only the first failure is reported. The old password is not tested here; whether it is right
    // is for the camera to decide.
    password_text old, fresh, confirm;
    read_password_field(page, kIpcPwdOldId, old.text);
    read_password_field(page, kIpcPwdNewId, fresh.text);
    read_password_field(page, kIpcPwdConfirmId, confirm.text);
    if (fresh.text[0] == '\0') return kPasswordEmpty;
    int32_t level = 0;
    // A failed rating request counts as weak, just like level 0, so a password that could not be
    // rated is never sent.
    if (ipc_requests().password_level(fresh.text, &level) != 0 || level == 0) return kPasswordWeak;
    // At most kNewPasswordMax characters are compared; a difference beyond that point does not
    // count as a mismatch.
    if (strncmp(fresh.text, confirm.text, kNewPasswordMax) != 0) return kPasswordMismatch;
    busy_cursor busy;
    return ipc_requests().set_password(s.camera, old.text, fresh.text);
}

void ipcadvset_pwd_report(HWND page, int code) {
    // The camera refused the old password, so only that field is emptied and focused; the new
    // password and its confirmation stay as typed.
    if (code == -10) {
        show_msg_box(page, kSection, "passwdfail", kMsgBoxError);
        empty_and_focus(page, kIpcPwdOldId, true);
        return;
    }
    // Only the confirmation is cleared, so the user need not enter the old and new passwords
    // again.
    if (code == kPasswordMismatch) {
        show_msg_box(page, kSection, "passwdmismatch", kMsgBoxError);
        empty_and_focus(page, kIpcPwdConfirmId, true);
        return;
    }
    report_ipc_result(page, kPwdResults, code);
}

void ipcadvset_pwd_apply(HWND page, advanced_state& s) {
    const int code = ipcadvset_pwd_check(page, s);
    if (code != 0) {
        ipcadvset_pwd_report(page, code);
        return;
    }
    // Set only after the camera took the password. It lets a following OK close the sheet without
    // sending the same change twice.
    s.validated = true;
    DisableApply(page);
}

void ipcadvset_pwd_ok(HWND page, advanced_state& s) {
    // After a successful Apply the camera already has the new password, and the old one in the
    // field is out of date. Sending the change again could be refused, so OK skips the check and
    // just closes.
    if (!s.validated) {
        const int code = ipcadvset_pwd_check(page, s);
        if (code != 0) {
            ipcadvset_pwd_report(page, code);
            return;
        }
    }
    SendMessage(sheet_tab_owner(page), WMSG_CLOSE, 0, 1);
}

// ---- The windows.

void Forget(HWND sheet) {
    // The comparison keeps the handle of another sheet from being erased when this one goes away.
    if (g_window == sheet) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, searchresult_paint_background, Forget, true};
// Pages get no Forget hook, because g_window holds the sheet and never a page.
constexpr window_tail kTabTail{window_kind::page, ipcadvset_paint_background, nullptr, false, true};

LRESULT ipcadvset_net_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    advanced_state* s = StateOf(page);
    if (s) switch (message) {
            case WMSG_INIT_PAGE:
                NetCreate(page);
                NetLoad(page, *s);
                break;
            case WMSG_COMMAND: {
                const intptr_t id = LOWORD(wParam);
                // Only the typed notification is handled; other notifications from these fields
                // fall through to the common tail.
                if ((id == kIpcAdvAddressId || id == kIpcAdvPortId) &&
                    HIWORD(wParam) == EDIT_NOTE_TYPED) {
                    enable_apply_button(page);
                    return 0;
                }
                if (id == kPageApplyId) {
                    ipcadvset_net_apply(page, *s);
                    return 0;
                }
                if (id == DIALOG_ID_OK) {
                    ipcadvset_net_ok(page, *s);
                    return 0;
                }
                if (id == DIALOG_ID_CANCEL) {
                    close_host_window(page);
                    return 0;
                }
                break;
            }
            default:
                break;
        }
    return window_tail_proc(kTabTail, page, message, wParam, lParam);
}

LRESULT ipcadvset_pwd_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    advanced_state* s = StateOf(page);
    if (s) switch (message) {
            case WMSG_INIT_PAGE:
                // The flag lives in the state of the sheet, so it is reset whenever the page is
                // set up, before its fields exist.
                s->validated = false;
                PwdCreate(page, *s);
                break;
            case WMSG_COMMAND: {
                const intptr_t id = LOWORD(wParam);
                if ((id == kIpcPwdOldId || id == kIpcPwdNewId || id == kIpcPwdConfirmId) &&
                    HIWORD(wParam) == EDIT_NOTE_TYPED) {
                    // Whatever field changed, the password must be checked again.
                    s->validated = false;
                    // Only the new password has a strength meter, so edits of the other two fields
                    // leave the tip alone.
                    if (id == kIpcPwdNewId) clear_password_strength_tip(page, id, wParam);
                    enable_apply_button(page);
                    return 0;
                }
                if (id == kPageApplyId) {
                    ipcadvset_pwd_apply(page, *s);
                    return 0;
                }
                if (id == DIALOG_ID_OK) {
                    ipcadvset_pwd_ok(page, *s);
                    return 0;
                }
                if (id == DIALOG_ID_CANCEL) {
                    close_host_window(page);
                    return 0;
                }
                break;
            }
            default:
                break;
        }
    return window_tail_proc(kTabTail, page, message, wParam, lParam);
}

bool NetworkOffered(HWND sheet) {
    // Used as the condition of the network tab in kTabs. A sheet without state does not offer the
    // tab.
    const advanced_state* s = window_state<advanced_state>(sheet);
    return s && s->mode == kIpcAdvBothTabs;
}

// The order fixes the page indexes: 0 is the network page and 1 the password page, as
// ipcadvset_enable_tabs expects.
const sheet_tab kTabs[] = {
    {"tab_ipcadvset_net", ipcadvset_net_page_proc, NetworkOffered},
    {"tab_ipcadvset_pwd", ipcadvset_pwd_page_proc},
};
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
constexpr property_sheet kBothTabs{kSection, "tab_ipcadvset", kSheetStyle, true};
// With the network tab not offered a single page remains, so the tab strip is left out.
constexpr property_sheet kPasswordOnly{kSection, "tab_ipcadvset", kSheetStyle | SHEET_STYLE_NO_TABS,
                                       true};

void ipcadvset_build_tabs(HWND sheet, const advanced_state& s) {
    build_property_sheet(sheet, s.mode == kIpcAdvBothTabs ? kBothTabs : kPasswordOnly, kTabs);
}

// Only the cameras of channels 1 to 16 may be changed here.
void ipcadvset_enable_tabs(HWND sheet, const advanced_state& s) {
    if (s.mode != kIpcAdvBothTabs) return;
    // Cameras are numbered after the analog channels: with 4 analog channels, camera 3 is channel
    // 7. Without ability data both counts are 0 and the channel equals the camera number.
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    const int channel = analog + s.camera;
    // With 8 analog channels, camera 8 is channel 16 and passes, while camera 9 is channel 17 and
    // gets both pages disabled.
    if (channel >= 1 && channel <= kAdvancedChannelMax && channel <= ip + kIpChannelSlack) return;
    const HWND tabs = GetDlgItem(sheet, kPageSheetId);
    SendMessage(tabs, SHEET_ENABLE_PAGE, 0, 0);
    SendMessage(tabs, SHEET_ENABLE_PAGE, 1, 0);
}

LRESULT ipcadvset_proc(HWND sheet, int message, WPARAM wParam, LPARAM lParam) {
    advanced_state* s = window_state<advanced_state>(sheet);
    if (s) switch (message) {
            case WMSG_INIT_DIALOG:
                g_window = sheet;
                // The tabs must exist before ipcadvset_enable_tabs looks up the sheet control and
                // disables its pages.
                ipcadvset_build_tabs(sheet, *s);
                ipcadvset_enable_tabs(sheet, *s);
                break;
            case WMSG_KEY_DOWN:
                // A result of 0 means the key switched the tab and is used up; any other key goes
                // on to the common tail.
                if (switch_tab_by_key(sheet, static_cast<int>(wParam)) == 0) return 0;
                break;
            default:
                break;
        }
    return window_tail_proc(kTail, sheet, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_ipcadvset", ipcadvset_proc, kIpcDialogStyle};

} // namespace

extern "C" {

int ipcadvset_create(int mode, HWND parent, int camera_number) {
    advanced_state state;
    state.mode = mode;
    state.camera = camera_number;
    // Only a close with 1 counts as success; every other dialog result is turned into 0.
    return run_modal_dialog(kDialog, parent, state) == 1 ? 1 : 0;
}

HWND ipcadvset_window(void) {
    return g_window;
}

} // extern "C"
