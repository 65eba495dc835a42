// The user rights dialog: the local and remote rights (flags of the user's
// rights word, edited in place in the application's user table) and the
// per-channel rights (eight channel sets, edited in a working copy of the
// user's record until the channel tab saves them). Cancel puts back the
// rights word saved at the last Apply or OK of any tab.
#include <cstring>
#include <iterator>

#include "app/common/channel_checks.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/system/user_rights_dialog.h"
#include "app/system/users.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "userright";
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kBoxStyle = kShown | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kSheetStyle = WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr int kBoxColumns = 6;
// The channel sets that the OR rule joins: local backup gives local playback.
constexpr int kLocalPlaybackSet = 3;
constexpr int kLocalBackupSet = 7;

// The last field marks a right that needs IP channels. FlagsCreate leaves such a row out when the
// recorder has none, and the rows below it close the gap.
const right_flag_row kLocalFlags[] = {
    {"locallog", 20528, 0x10, false},       {"localparam", 20529, 0x08, false},
    {"localcamera", 20530, 0x80, true},     {"localadvance", 20531, 0x20, false},
    {"localshutdown", 20532, 0x200, false},
};
const right_flag_row kRemoteFlags[] = {
    {"remotelog", 20544, 0x10000, false},        {"remoteparam", 20545, 0x8000, false},
    {"remotecamera", 20546, 0x1000000, true},    {"remoters232", 20547, 0x400000, false},
    {"remoteout", 20548, 0x200000, false},       {"remoteaudio", 20549, 0x40000, false},
    {"remotealarm", 20550, 0x100000, false},     {"remoteadvance", 20551, 0x20000, false},
    {"remoteshutdown", 20552, 0x2000000, false},
};

// The numbers must run 0 to 7 in list order, because OnKind takes the combo box's index as the
// kind and uses it to index channel_rights directly.
const option_entry kKinds[kChannelRightKinds] = {
    {"remoteprevchannel", 0},    {"localrecordchannel", 1}, {"remoterecordchannel", 2},
    {"localplaychannel", 3},     {"remoteplaychannel", 4},  {"localptzctrlchannel", 5},
    {"remoteptzctrlchannel", 6}, {"localbackupchannel", 7},
};

// What differs between the local and the remote tab: the rows of flags and the layout keys of the
// three foot buttons. FlagsProc gets one of the two tables and otherwise runs the same code for
// both tabs.
struct rights_tab {
    const right_flag_row* flags;
    int count;
    const char* ok;
    const char* cancel;
    const char* apply;
};
const rights_tab kLocalTab{kLocalFlags, static_cast<int>(std::size(kLocalFlags)), "local_ok",
                           "local_cancel", "local_apply"};
const rights_tab kRemoteTab{kRemoteFlags, static_cast<int>(std::size(kRemoteFlags)), "remote_ok",
                            "remote_cancel", "remote_apply"};

// A device ability that is not there (null) counts as no IP channels.
bool HasIpChannels() {
    return g_dev_ability && g_dev_ability->ip_channels != 0;
}

// The three tabs share one state, which hangs on the dialog that owns the sheet and not on the tab
// windows. The result can be null, so both tab procedures test it before they handle a message.
userright_state* StateOf(HWND tab) {
    return window_state<userright_state>(sheet_tab_owner(tab));
}

// Gives a pointer into the live table, so a write through it changes the user's record at once.
// Slot 0, the administrator, is refused like a slot out of range, and callers must expect null.
user_record* SlotRecord(const userright_state& s) {
    return s.slot > 0 && s.slot < SIM_USER_COUNT ? &app_user_table()[s.slot] : nullptr;
}

// Apply starts disabled. A click on a right or channel box turns it on through EnableApply, and a
// successful save turns it off again.
void Buttons(HWND tab, const char* ok, const char* cancel, const char* apply) {
    const control_row rows[] = {
        foot_button(ok, DIALOG_ID_OK),
        foot_button(cancel, DIALOG_ID_CANCEL),
        foot_button(apply, kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED),
    };
    create_rows(tab, row_table{kSection, rows, static_cast<int>(std::size(rows))});
}

void EnableApply(HWND tab, bool on) {
    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, on ? 1 : 0, 0);
}

// Writes the slot's record of the application's table (without a password:
// the kept one stays). 0 or the recorder's code.
int WriteSlot(const userright_state& s) {
    const user_record* user = SlotRecord(s);
    if (!user) return -1;
    refresh_display_context(CurrentDisplayIndex);
    // The password is cleared in a copy, so the record in the table keeps its own bytes. The copy
    // sits in a wiped holder because it has held the password for a moment.
    wiped<user_record> written;
    written.value = *user;
    memset(written.value.password, 0, sizeof written.value.password);
    return sim_set_user_record(s.slot, &written.value);
}

// After a save: the word is the one Cancel goes back to, and Apply is off;
// a failed write is told.
bool Saved(HWND tab, userright_state& s, int code) {
    // On failure neither the saved word nor the Apply button is touched: the user can try again,
    // and Cancel still goes back to the last word that was written.
    if (code != 0) {
        show_code_msg_box(tab, "commons", "savefailed_code", code);
        return false;
    }
    // The word is shared by the local and remote flags, so a save on one tab moves the point that
    // Cancel returns to on the other tabs too.
    if (const user_record* user = SlotRecord(s)) s.saved_rights = user->rights;
    EnableApply(tab, false);
    return true;
}

// ---- The local and remote tabs.

void FlagsCreate(HWND tab, const rights_tab& t) {
    Buttons(tab, t.ok, t.cancel, t.apply);
    // Collects the heights of the rows left out, as a negative offset for those that follow. If
    // remotecamera is left out and its layout record is 40 high, shift goes from 0 to -40, and
    // remoters232 and the later rows move up by 40.
    int shift = 0;
    for (int i = 0; i < t.count; ++i) {
        const right_flag_row& f = t.flags[i];
        const ControlResource* r = layout_record(kSection, f.key);
        // A flag without a layout record gets no box and leaves shift alone, since there is no
        // height to take off.
        if (!r) continue;
        if (f.ip_only && !HasIpChannels()) {
            shift -= r->h;
            continue;
        }
        const control_row row{f.key, BUTTON_CLASS_NAME, f.id, kBoxStyle};
        create_row(tab, row_table{kSection, &row, 1}, row, 0, -1, shift);
    }
}

void FlagsLoad(HWND tab, const rights_tab& t, const userright_state& s) {
    // Without a record for the slot the boxes are shown unchecked.
    const user_record* user = SlotRecord(s);
    for (int i = 0; i < t.count; ++i) {
        const bool on = user && (user->rights & t.flags[i].flag);
        SendDlgItemMessage(tab, t.flags[i].id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
    }
    SetFocusChild(GetDlgItem(tab, DIALOG_ID_CANCEL));
}

// The boxes into the slot's rights word (a flag without a box keeps its
// state), then the table written.
int FlagsSave(HWND tab, const rights_tab& t, userright_state& s) {
    // Works on the live record, so the rights word has already changed when WriteSlot runs. If
    // that write fails, saved_rights is what lets Cancel undo the change.
    user_record* user = SlotRecord(s);
    if (!user) return -1;
    for (int i = 0; i < t.count; ++i) {
        const HWND box = GetDlgItem(tab, t.flags[i].id);
        // A row that FlagsCreate left out has no window, and its bit must not be read as
        // unchecked. Example with rights 0x98 on the local tab and no camera box: locallog off
        // clears 0x10, localparam stays on, localadvance on sets 0x20, localshutdown stays off,
        // and the result is 0xA8 with 0x80 kept.
        if (!IsWindow(box)) continue;
        if (SendMessage(box, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED)
            user->rights |= t.flags[i].flag;
        else
            user->rights &= ~t.flags[i].flag;
    }
    return WriteSlot(s);
}

bool IsFlag(const rights_tab& t, intptr_t id) {
    for (int i = 0; i < t.count; ++i)
        if (t.flags[i].id == id) return true;
    return false;
}

void OnCancel(HWND tab, userright_state& s) {
    // Only the rights word needs putting back. Channel changes that were not saved live in the
    // working copy alone and go away with the dialog's state.
    if (user_record* user = SlotRecord(s)) user->rights = s.saved_rights;
    SendMessage(sheet_tab_owner(tab), WMSG_CLOSE, 0, 0);
}

constexpr window_tail kTabTail{window_kind::page, paint_page_background, nullptr, false, true};

// Handles one message for either flag tab. Commands end here with 0, while the page's init message
// and the rest go on to the common tail.
LRESULT FlagsProc(const rights_tab& t, HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    userright_state* s = StateOf(tab);
    if (!s) return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            // The boxes must exist before FlagsLoad can set their checks.
            FlagsCreate(tab, t);
            FlagsLoad(tab, t, *s);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (IsFlag(t, id)) {
                // A click counts as an edit even if it brings the box back to its saved state.
                EnableApply(tab, true);
            } else if (id == kPageApplyId) {
                Saved(tab, *s, FlagsSave(tab, t, *s));
            } else if (id == DIALOG_ID_OK) {
                // The dialog closes after a successful write only. After a failure it stays open
                // with the user's choices still in the boxes.
                if (Saved(tab, *s, FlagsSave(tab, t, *s)))
                    SendMessage(sheet_tab_owner(tab), WMSG_CLOSE, 0, 0);
            } else if (id == DIALOG_ID_CANCEL) {
                OnCancel(tab, *s);
            }
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

// ---- The channel tab.

constexpr control_row kKindRow{"camright", COMBOBOX_CLASS_NAME, kRightKindId, kCombo, 0, true};

void userright_fill_kinds(HWND tab) {
    // Emptied first, so that filling the list again does not double its entries.
    SendDlgItemMessage(tab, kRightKindId, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(tab, kRightKindId, kKinds, kChannelRightKinds, kSection);
}

// The check list into the working set of the current kind; a channel that
// may be backed up locally may be played back locally too.
void StoreKind(HWND tab, userright_state& s) {
    // The kind comes from the combo box and can be negative when nothing is selected there. It
    // must not index the sets then.
    if (s.kind < 0 || s.kind >= kChannelRightKinds) return;
    big_bit* sets = s.working.value.channel_rights;
    get_channel_check_set(tab, 0, &sets[s.kind]);
    if (s.kind == kLocalPlaybackSet || s.kind == kLocalBackupSet) {
        // The playback set is both an operand and the result, so the operand is a copy. Example:
        // playback {1, 2} and backup {2, 5} give playback {1, 2, 5}. The rule also runs when
        // playback itself was edited, so unchecking channel 5 there does not last while backup
        // still holds it.
        const big_bit playback = sets[kLocalPlaybackSet];
        big_bit_or(&playback, &sets[kLocalBackupSet], &sets[kLocalPlaybackSet]);
    }
}

void ShowKind(HWND tab, const userright_state& s) {
    big_bit shown{};
    // A kind out of range shows an empty set, which matches StoreKind storing nothing for it.
    if (s.kind >= 0 && s.kind < kChannelRightKinds) shown = s.working.value.channel_rights[s.kind];
    set_channel_check_set(tab, shown);
}

void CameraCreate(HWND tab, userright_state& s) {
    Buttons(tab, "cam_ok", "cam_cancel", "cam_apply");
    create_rows(tab, row_table{kSection, &kKindRow, 1});
    create_channel_check_list(tab, kSection, "cam_chkbox_rect", "cam_all_analog", "cam_all_ipc",
                              "cam_camera", kBoxStyle, 0, -1, kBoxColumns, kCheckFilterAll, 0);
    userright_fill_kinds(tab);
    SendDlgItemMessage(tab, kRightKindId, COMBO_SET_CUR_INDEX, 0, 0);
    // The kind and the combo box's selection have to agree from the start, because StoreKind files
    // the check boxes under s.kind without asking the combo box again.
    s.kind = 0;
    ShowKind(tab, s);
}

void OnKind(HWND tab, userright_state& s) {
    // The boxes still show the old kind here, so they are stored before s.kind changes. In the
    // other order the old kind's channels would overwrite the set of the new one.
    StoreKind(tab, s);
    s.kind = static_cast<int>(SendDlgItemMessage(tab, kRightKindId, COMBO_GET_CUR_INDEX, 0, 0));
    ShowKind(tab, s);
}

int CameraSave(HWND tab, userright_state& s) {
    // The boxes reach the working copy only on a change of kind or here. Without this call the
    // edits of the kind now on screen would be left out of the save.
    StoreKind(tab, s);
    user_record* user = SlotRecord(s);
    if (!user) return -1;
    // Copies the eight channel sets and nothing else. The working copy's rights word dates from
    // the opening of the dialog, and copying it as well would undo flags saved since then on the
    // other tabs.
    memcpy(user->channel_rights, s.working.value.channel_rights, sizeof user->channel_rights);
    return WriteSlot(s);
}

bool IsChannelBox(intptr_t id) {
    // True for the two "all" boxes and for ids from the first analog box up to the last possible
    // IP box. The range is taken as one block, so an id placed between the two groups would count
    // as a channel box too.
    return id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId ||
           (id >= kCheckGroupFirstAnalogId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp);
}

LRESULT CameraProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    userright_state* s = StateOf(tab);
    if (!s) return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_PAGE:
            CameraCreate(tab, *s);
            break;
        case WMSG_CONTAINER_CMD:
            // Clicks on the channel boxes are taken from this message, while the foot buttons and
            // the combo box are handled under WMSG_COMMAND. Both check handlers get each such
            // click, the one for the "all" boxes first.
            if (HIWORD(wParam) == BUTTON_NOTE_CLICKED && IsChannelBox(LOWORD(wParam))) {
                on_channel_all_check(tab, wParam, lParam, 0);
                on_channel_check(tab, wParam, lParam, 0);
                EnableApply(tab, true);
            }
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            if (id == kRightKindId) {
                // Looking at another kind stores and shows sets but does not turn Apply on. That
                // takes a click on a channel box.
                if (HIWORD(wParam) == COMBO_NOTE_CHANGED) OnKind(tab, *s);
            } else if (id == kPageApplyId) {
                Saved(tab, *s, CameraSave(tab, *s));
            } else if (id == DIALOG_ID_OK) {
                if (Saved(tab, *s, CameraSave(tab, *s)))
                    SendMessage(sheet_tab_owner(tab), WMSG_CLOSE, 0, 0);
            } else if (id == DIALOG_ID_CANCEL) {
                OnCancel(tab, *s);
            }
            return 0;
        }
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

LRESULT LocalProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return FlagsProc(kLocalTab, tab, message, wParam, lParam);
}
LRESULT RemoteProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    return FlagsProc(kRemoteTab, tab, message, wParam, lParam);
}

const sheet_tab kTabs[] = {{"tab_userright_local", LocalProc},
                           {"tab_userright_remote", RemoteProc},
                           {"tab_userright_camera", CameraProc}};
// Position of the camera tab in kTabs. It must follow when the tabs are reordered, or
// userright_init would disable the wrong page.
constexpr int kCameraTab = 2;
constexpr property_sheet kSheet{kSection, "tab_userright", kSheetStyle, true};

void userright_init(HWND dialog, userright_state& s) {
    // The saved word and the working copy are filled before the sheet is built, because the camera
    // tab shows its first set from the working copy when it is created.
    if (const user_record* user = SlotRecord(s)) {
        s.saved_rights = user->rights;
        s.working.value = *user;
    }
    int index[std::size(kTabs)];
    const HWND sheet = build_property_sheet(dialog, kSheet, kTabs, index);
    // Without an available channel there is nothing to grant, so the camera page is disabled. The
    // index is tested first, because a negative one names no page.
    if (IsWindow(sheet) && index[kCameraTab] >= 0 && !has_available_channel(kChannelAny))
        SendMessage(sheet, SHEET_ENABLE_PAGE, static_cast<WPARAM>(index[kCameraTab]), 0);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};
constexpr modal_dialog kDialog{kSection, "win_userright", userright_proc};

} // namespace

extern "C" {

int userright_create(HWND parent) {
    userright_state state{};
    // The slot is taken over once, so the dialog does not depend on user_edit_index while it runs.
    // The state can live on the stack because the modal run ends before this function returns.
    state.slot = user_edit_index;
    run_modal_dialog(kDialog, parent, state);
    return 0;
}

LRESULT userright_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    userright_state* s = window_state<userright_state>(dialog);
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            userright_init(dialog, *s);
            return 0;
        case WMSG_KEY_DOWN:
            // A result of 0 means that the key switched the tab and is used up. Other keys go on
            // to the tail.
            if (switch_tab_by_key(dialog, static_cast<int>(wParam)) == 0) return 0;
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // extern "C"
