/*
 * Lets an operator log in on the current display and shows how long a locked user has to wait.
 * login_proc sends OK, or Enter in the password field, to OnOk, which asks the lock first and the
 * password second. A match goes through log_in_checked_user, which sets the display's
 * login_succeeded flag before the dialog closes. Failures are counted by the login_lock functions,
 * whose timer runs on the preview window, so a countdown does not depend on this dialog being
 * open. g_selected_user links the two: login_lock_tick changes the controls only when its slot is
 * the selected one.
 */
#include "app/core/login_dialog.h"

#include <string.h>

#include <cstdio>

#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_helpers.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/gui.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr int kNameMax = 127;
constexpr int kTipMax = 127;
// The characters a password is typed with.
constexpr unsigned kFirstPrintable = 0x20, kLastPrintable = 0x7E;

constexpr DWORD kButton = kShown | BUTTON_TYPE_PUSH | BUTTON_STYLE_AUTOSIZE;

// In creation order.
constexpr control_row kControls[] = {
    {"username", COMBOBOX_CLASS_NAME, kLoginUserId,
     kShown | COMBO_MODE_DROPDOWN | COMBO_STYLE_NOTIFY, WEXSTYLE_CORNER_TOP_RIGHT, true},
    {"password", EDIT_CLASS_NAME, kLoginPasswordId, kShown | EDIT_STYLE_PASSWORD,
     WEXSTYLE_CORNER_BOTTOM_RIGHT, true},
    {.key = "lock_icon",
     .class_name = STATIC_CLASS_NAME,
     .id = kLoginLockIconId,
     .style = WSTYLE_CHILD | STATIC_TYPE_ICON,
     .ex_style = WEXSTYLE_TRANSPARENT,
     .text = ""},
    {"lock_tipinfo", STATIC_CLASS_NAME, kLoginLockTextId, WSTYLE_CHILD | STATIC_TYPE_LEFT,
     WEXSTYLE_TRANSPARENT},
    {"ok", BUTTON_CLASS_NAME, kPageOkId, kButton},
    {"cancel", BUTTON_CLASS_NAME, kLoginCancelId, kButton},
};

// OnInit and OnUserChanged set it and login_lock_tick compares it with the slot of its timer, so
// it has to follow the list. It becomes -1 when the list window is gone.
int g_selected_user = 0;
int g_last_user_slot[4] = {};
int (*g_restore_dialog)(HWND owner) = nullptr;

// The open dialog's own: its title picture.
struct login_state {
    Bitmap title{};
};

bool OnMainDisplay() {
    return CurrentDisplayIndex == MainDisplayIndex;
}

constexpr window_tail kTail{window_kind::modal_dialog, login_paint_background};

void SetDialogWindow(HWND window) {
    set_preview_popup_window(OnMainDisplay() ? kPopupLoginMain : kPopupLoginAux, window);
}

// The lock row's icon is the small form of the warning icon of message boxes.
uintptr_t IconOf(HWND, const control_row& row) {
    return row.id == kLoginLockIconId
               ? reinterpret_cast<uintptr_t>(SmallSystemIcon[SYSTEM_ICON_WARNING])
               : 0;
}

void CreateControls(HWND dialog) {
    create_rows(dialog, row_table_of(kLoginSection, kControls, login_layout_source()),
                {.add_data = IconOf});
}

// The users of the table with a name, by slot.
void FillUsers(HWND dialog) {
    // The user handle for the table comes from this context, so it is refreshed first; without a
    // context kNoUser is passed.
    refresh_display_context(CurrentDisplayIndex);
    const auto* context =
        static_cast<const display_context*>(get_display_context(CurrentDisplayIndex));
    wiped<user_record[SIM_USER_COUNT]> table;
    user_record* const users = table.value;
    sim_get_user_table(context ? context->user_handle : kNoUser, users);
    const HWND list = GetDlgItem(dialog, kLoginUserId);
    for (int slot = 0; slot < SIM_USER_COUNT; ++slot) {
        if (users[slot].name[0] == '\0') continue;
        char name[kNameMax + 1] = {};
        // The precision stops the read at the end of the field, in case a name fills it and has no
        // terminator.
        snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof users[slot].name),
                 users[slot].name);
        // The slot is passed along as the index, because OnInit selects and CurrentSlot reads by
        // slot. With only slots 0 and 2 named, the second name goes in with 2, not 1.
        SendMessage(list, COMBO_ADD_STRING, static_cast<WPARAM>(slot),
                    reinterpret_cast<LPARAM>(name));
    }
}

// The countdown text of a lock with seconds left; unchanged without the
// caption, which always comes from the main output's layout.
void SetCountdown(HWND dialog, int left) {
    const ControlResource* r = layout_record(kLoginSection, "lock_tipinfo");
    if (!r) return;
    char text[kTipMax + 1] = {};
    FormatChecked(text, sizeof text, r->caption, "d", left);
    SetWindowText(GetDlgItem(dialog, kLoginLockTextId), text);
}

void ShowLock(HWND dialog, bool locked) {
    const int how = locked ? SW_SHOWNORMAL : SW_HIDE;
    ShowWindow(GetDlgItem(dialog, kLoginLockIconId), how);
    ShowWindow(GetDlgItem(dialog, kLoginLockTextId), how);
}

// OnChar and OnEnter look at these enabled states, so disabling the field and the button here also
// keeps typed characters and the Enter key out while a lock lasts.
void EnableEntry(HWND dialog, bool enable) {
    enable_labelled_control(dialog, kLoginPasswordId, enable ? 1 : 0);
    SendMessage(GetDlgItem(dialog, kPageOkId), WMSG_ENABLE, enable ? 1 : 0, 0);
}

// Shows the countdown and bars the entry while slot is locked, else clears both.
void ApplyLockState(HWND dialog, int slot) {
    if (login_lock_is_locked(slot)) {
        // The row cannot be null here, since login_lock_is_locked answers 1 only for a slot that
        // has one. The tick counts elapsed up from 0, so what is shown is the rest of
        // kLoginLockSeconds.
        SetCountdown(dialog, kLoginLockSeconds - login_lock_of(slot)->elapsed);
        ShowLock(dialog, true);
        EnableEntry(dialog, false);
    } else {
        ShowLock(dialog, false);
        EnableEntry(dialog, true);
    }
}

int CurrentSlot(HWND dialog) {
    const HWND list = GetDlgItem(dialog, kLoginUserId);
    if (!IsWindow(list)) return -1;
    return static_cast<int>(SendMessage(list, COMBO_GET_CUR_INDEX, 0, 0));
}

void OnInit(HWND dialog) {
    display_state_of(CurrentDisplayIndex).login_succeeded = 0;
    SetDialogWindow(dialog);
    if (login_state* s = window_state<login_state>(dialog))
        load_dialog_title(&s->title, TipLayout::kDisplay);
    CreateControls(dialog);
    FillUsers(dialog);
    g_selected_user = login_last_user_slot(CurrentDisplayIndex);
    SendDlgItemMessage(dialog, kLoginUserId, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(g_selected_user), 0);
    SendDlgItemMessage(dialog, kLoginPasswordId, EDIT_LIMIT_TEXT, kLoginPasswordMax, 0);
    // The focus starts on Cancel: a click into the password field, not the
    // dialog's opening, brings up the soft keyboard.
    SetFocusChild(GetDlgItem(dialog, kLoginCancelId));
    // The lock rows outlast the dialog, so the preselected user may still be locked from an
    // earlier one.
    ApplyLockState(dialog, g_selected_user);
}

void OnUserChanged(HWND dialog) {
    g_selected_user = CurrentSlot(dialog);
    // Text typed for one user is not kept for the next.
    SetDlgItemText(dialog, kLoginPasswordId, "");
    if (g_selected_user >= 0) ApplyLockState(dialog, g_selected_user);
}

void LogIn(HWND dialog, int slot) {
    // The login comes before the close: the caller reads login_succeeded once the dialog has
    // ended.
    log_in_checked_user(slot);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

void OnOk(HWND dialog) {
    refresh_user_table_copy();
    const int slot = CurrentSlot(dialog);
    if (slot < 0) return;
    // A locked user is not even checked: the lock is what stops the guessing.
    if (login_lock_is_locked(slot)) {
        ApplyLockState(dialog, slot);
        return;
    }
    char typed[kLoginPasswordMax + 1] = {};
    GetDlgItemText(dialog, kLoginPasswordId, typed, sizeof typed);
    const bool right = sim_check_user_password(slot, typed) == 1;
    // Done before the result is looked at, so both outcomes leave the buffer cleared; unlike
    // memset, this call is not dropped by the optimiser for a buffer that is not read again.
    explicit_bzero(typed, sizeof typed);
    if (right) {
        LogIn(dialog, slot);
        return;
    }
    const bool locked = login_lock_note_failure(slot) == 1;
    show_msg_box(dialog, kLoginSection, "login_err_passwd", MSGBOX_ICON_ERROR);
    SetDlgItemText(dialog, kLoginPasswordId, "");
    if (locked) {
        // ApplyLockState reads the lock row again, so seconds counted while the message box was up
        // are already taken off. The focus goes to the user list because a locked user's password
        // field is disabled.
        ApplyLockState(dialog, slot);
        SetFocusChild(GetDlgItem(dialog, kLoginUserId));
    } else {
        SetFocusChild(GetDlgItem(dialog, kLoginPasswordId));
    }
}

// The focus starts on Cancel; an operator who types at once means the
// password, so a character typed outside the password field takes the focus
// there with it.
void OnChar(HWND dialog, WPARAM wParam) {
    const HWND field = GetDlgItem(dialog, kLoginPasswordId);
    const unsigned c = static_cast<unsigned>(wParam);
    // Control characters, such as Enter at 0x0D, do not move the focus, and nothing does while a
    // lock has the field disabled.
    if (c < kFirstPrintable || c > kLastPrintable || !IsWindow(field) || !IsWindowEnabled(field) ||
        GetFocusChild(dialog) == field)
        return;
    SetFocusChild(field);
    // The field takes its focus now, not after this character: a field that
    // gains the focus with text in it selects the text, and the next
    // character would replace this one.
    SendMessage(field, WMSG_SET_FOCUS, 0, 0);
}

// Enter in the password field confirms it, as OK does.
bool OnEnter(HWND dialog) {
    if (GetFocusChild(dialog) != GetDlgItem(dialog, kLoginPasswordId) ||
        !IsWindowEnabled(GetDlgItem(dialog, kPageOkId)))
        return false;
    OnOk(dialog);
    return true;
}

void OnDoubleClick(HWND dialog, LPARAM point) {
    RECT client{};
    GetClientRect(dialog, &client);
    const int x = LOWORD(point), y = HIWORD(point);
    // A square at the bottom left: in a client area 300 high it takes x 0 to 39 and y 260 to 299.
    const bool corner = x >= client.left && x < client.left + kLoginRestoreCorner &&
                        y >= client.bottom - kLoginRestoreCorner && y < client.bottom;
    if (!corner || display_state_of(CurrentDisplayIndex).login_succeeded || !g_restore_dialog)
        return;
    g_restore_dialog(dialog);
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

void OnClose(HWND dialog, LPARAM code) {
    // This code takes back even a login that has just been made, so the caller finds the flag at
    // 0.
    if (code == CLOSE_ALL_CODE) display_state_of(CurrentDisplayIndex).login_succeeded = 0;
    if (OnMainDisplay() || CurrentDisplayIndex == AuxDisplayIndex) SetDialogWindow(HWND_INVALID);
    EndDialog(dialog, 0);
}

} // namespace

layout_source login_layout_source() {
    return OnMainDisplay() ? layout_source::main : layout_source::aux;
}

// Does not check the password itself. Success sets the failure count back to 0 but does not end a
// running lock. A display index outside 0..3 still goes through the login, only without its slot
// being remembered.
void log_in_checked_user(int slot) {
    const int display = CurrentDisplayIndex;
    login_lock_note_success(slot);
    if (display >= 0 && display < 4) g_last_user_slot[display] = slot;
    set_display_login(display, slot, 1);
    display_state_of(display).login_succeeded = 1;
}

int login_selected_user() {
    return g_selected_user;
}

int login_last_user_slot(int display) {
    return display >= 0 && display < 4 ? g_last_user_slot[display] : 0;
}

void set_login_last_user_slot(int display, int slot) {
    if (display >= 0 && display < 4) g_last_user_slot[display] = slot;
}

void set_login_restore_dialog(int (*open)(HWND owner)) {
    g_restore_dialog = open;
}

void reset_login_dialog_state() {
    g_selected_user = 0;
    for (int& slot : g_last_user_slot)
        slot = 0;
    g_restore_dialog = nullptr;
}

extern "C" {

int login_open(HWND host) {
    // Down before the dialog runs: a dialog that cannot open logs nobody in.
    display_state_of(CurrentDisplayIndex).login_succeeded = 0;
    modal_dialog dialog{kLoginSection, "loginmenu_rect", login_proc};
    dialog.from = login_layout_source();
    // Lives in this frame for as long as the modal run lasts; the handlers reach it through
    // window_state.
    login_state state;
    run_modal_dialog(dialog, host, state);
    return 0;
}

LRESULT login_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_DIALOG:
            OnInit(dialog);
            // The focus stays on Cancel.
            return 0;
        case WMSG_COMMAND:
            // Compares the whole wParam, so the high word has to be 0 too, whereas OK and the list
            // are told by low word and notification.
            if (wParam == static_cast<WPARAM>(kLoginCancelId)) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kPageOkId && HIWORD(wParam) == BUTTON_NOTE_CLICKED)
                OnOk(dialog);
            else if (LOWORD(wParam) == kLoginUserId && HIWORD(wParam) == COMBO_NOTE_CHANGED)
                OnUserChanged(dialog);
            break;
        case WMSG_KEY_DOWN:
            if (wParam == SCANCODE_ENTER && OnEnter(dialog)) return 0;
            break;
        case WMSG_CHAR:
            OnChar(dialog, wParam);
            break;
        case WMSG_LBUTTON_DBLCLK:
            OnDoubleClick(dialog, lParam);
            break;
        case WMSG_TIMER:
            login_lock_tick(dialog, static_cast<int>(wParam));
            break;
        case WMSG_CLOSE:
            OnClose(dialog, lParam);
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

void login_lock_tick(HWND window, int id) {
    // The timer id carries the slot: kLoginLockoutTimerFirst + 2 is slot 2. An id outside the lock
    // slots finds no row and is ignored.
    const int slot = id - kLoginLockoutTimerFirst;
    login_lock_row* row = login_lock_of(slot);
    if (!row) return;
    const bool shown = slot == g_selected_user && IsWindow(window);
    // elapsed goes up only while the lock holds. The tick that brings it to kLoginLockSeconds
    // fails the test and falls through to the unlocking, as does a tick for a slot that is not
    // locked.
    if (login_lock_is_locked(slot) && ++row->elapsed < kLoginLockSeconds) {
        if (shown) {
            SetCountdown(window, kLoginLockSeconds - row->elapsed);
            ShowLock(window, true);
        }
        return;
    }
    row->elapsed = 0;
    row->locked = 0;
    // login_lock_note_failure set the timer on the preview window, so it is stopped there and not
    // on the dialog.
    KillTimer(GetPreviewWindow(CurrentDisplayIndex), id);
    if (shown) {
        ShowLock(window, false);
        EnableEntry(window, true);
    }
}

// A window without state is painted with a null title.
void login_paint_background(HWND window, HDC dc, const RECT* rc) {
    const login_state* s = window_state<login_state>(window);
    paint_titled_dialog_background(window, dc, rc, s ? &s->title : nullptr, TipLayout::kDisplay);
}

} // extern "C"
