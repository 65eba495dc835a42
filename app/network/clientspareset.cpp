// The hot-spare working-mode page of the system menu: a recorder works
// normally, and may then name a spare recorder by its address and password,
// or serves as the spare itself. Switching to spare mode is confirmed and
// restarts the recorder; the spare setting is saved or removed with Apply.
// The status line says "disconnected" while a spare is set; it is looked at
// again every ten seconds.
#include "app/network/clientspareset.h"

#include <cstring>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/core/shutdown_hint.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_fields.h"
#include "app/network/netsvc_source.h"
#include "ov/control.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/static.h"
#include "ov/framedraw.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/sysres.h"
#include "ov/timer.h"

namespace {

constexpr char kSection[] = "clientspareset";
constexpr intptr_t kTitleId = 24576;
constexpr intptr_t kNormalId = 24577;
constexpr intptr_t kSpareId = 24578;
constexpr intptr_t kEnableId = 24579;
constexpr intptr_t kAddressId = 24580;
constexpr intptr_t kPasswordId = 24581;
constexpr intptr_t kStatusId = 24582;
constexpr intptr_t kTipId = 24583;
constexpr int kPasswordChars = 16;
constexpr int kAddressTextSize = 64;
constexpr int kPasswordTextSize = kPasswordChars + 1;
constexpr int kStatusInterval = 100; // ten seconds
constexpr int kYes = 6;
// SaveSpare returns this itself for an empty password, without asking the recorder; the last row
// of kResults ties it to the password box.
constexpr int kNoPassword = 0x20020D;
// How the address field reads when all its parts are blank; SaveSpare compares against it.
constexpr char kEmptyAddress[] = "...";

constexpr DWORD kRadioStyle = kNetShown | BUTTON_TYPE_RADIO | BUTTON_STYLE_NOTIFY;
constexpr DWORD kAddressStyle = kNetShown | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY;
constexpr DWORD kStatusStyle = kNetShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kTextStyle = kNetShown | STATIC_TYPE_LEFT;
constexpr DWORD kModeFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                    WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;

const control_row kRows[] = {
    settings_apply_button("spareset_apply"),
    settings_exit_button("spareset_close"),
    control_row{"work_mode", STATIC_CLASS_NAME, kTitleId, kTextStyle},
    control_row{"normal_mode", BUTTON_CLASS_NAME, kNormalId, kRadioStyle},
    control_row{"spare_mode", BUTTON_CLASS_NAME, kSpareId, kRadioStyle},
    net_row("spare_enable", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle),
    net_row("spare_ip", IPEDIT_CLASS_NAME, kAddressId, kAddressStyle),
    net_row("spare_password", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle),
    net_row("work_status", STATIC_CLASS_NAME, kStatusId, kStatusStyle),
    control_row{"spare_tip", STATIC_CLASS_NAME, kTipId, kTextStyle},
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// Result codes of a save and the box each one is reported at. Two different codes lead to the
// address box.
const save_result_row kResults[] = {
    {0x2000D0, kSection, "spare_ip", save_box::valid_wanted, kAddressId},
    {0x2000D1, kSection, "spare_ip", save_box::valid_wanted, kAddressId},
    {kNoPassword, kSection, "spare_password", save_box::valid_wanted, kPasswordId},
};

struct spare_state : settings_page {
    int work_mode = -1;         // -1 until known; SIM_WORK_MODE_SPARE: a spare
    bool spare_enabled = false; // a spare recorder is set, as last read or saved
};

// The downcast holds because kSparePart names spare_state as the type its make_state builds;
// changing one means changing the other.
spare_state& State(settings_page& page) {
    return static_cast<spare_state&>(page);
}

// The text follows spare_enabled alone, so it has to be called after each change of that field. A
// missing caption gives an empty status, the same as no spare set.
void ShowStatus(spare_state& s) {
    const char* text = s.spare_enabled ? find_caption(kSection, "disconnect") : nullptr;
    net_set_text(s.page, kStatusId, text ? text : "");
}

// The rows of the spare recorder, shown in normal mode.
void ShowSpareRows(HWND page, bool shown) {
    // Relies on the ids from kEnableId to kStatusId (24579 to 24582) being consecutive and all
    // belonging to the spare recorder. A control given an id in that range would be shown and
    // hidden with them.
    for (intptr_t id = kEnableId; id <= kStatusId; ++id)
        show_labelled_control(page, id, shown ? SW_SHOW : SW_HIDE);
    show_labelled_control(page, kTipId, shown ? SW_SHOW : SW_HIDE);
}

void EnableSpareFields(HWND page, bool on) {
    enable_labelled_control(page, kAddressId, on ? 1 : 0);
    enable_labelled_control(page, kPasswordId, on ? 1 : 0);
}

// Sets both radio buttons explicitly so that exactly one is checked, then hides the spare
// recorder's rows in spare mode, where they have no use.
void ChooseMode(HWND page, bool spare) {
    net_set_check(page, kNormalId, !spare);
    net_set_check(page, kSpareId, spare);
    ShowSpareRows(page, !spare);
}

void Create(settings_page& page) {
    spare_state& s = State(page);
    s.work_mode = -1;
    // 16 characters fill the record's password field completely; the text buffers hold 17 so that
    // a terminator still fits.
    net_limit(s.page, kPasswordId, kPasswordChars);
    // Runs until Leave stops it; the two must name the same timer id.
    SetTimer(s.page, kSpareStatusTimer, kStatusInterval);
}

// The record as the recorder gives it; one it refuses reads as none set.
int Load(settings_page&, int, void* record) {
    // The login is tested first, so without one the record is not asked for. Both failures clear
    // the whole record and still return 0: the page opens with the spare switched off instead of
    // failing to open.
    if (!netsvc_login() || netsvc().read_hot_spare(record) != 0)
        memset(record, 0, sizeof(hot_spare_record));
    return 0;
}

void Show(settings_page& page) {
    spare_state& s = State(page);
    // The record that Load filled or cleared.
    const auto& r = s.record_as<hot_spare_record>();
    ChooseMode(s.page, s.work_mode == SIM_WORK_MODE_SPARE);
    // Exactly 1 counts as on; any other value shows as no spare set.
    s.spare_enabled = r.enabled == 1;
    net_set_check(s.page, kEnableId, s.spare_enabled);
    // One byte longer than the record's field and zero-filled, so an address that fills the field
    // still ends in a terminator. The password below is copied the same way.
    char address[sizeof r.address + 1] = {};
    memcpy(address, r.address, sizeof r.address);
    // An address that is empty or starts with '0', such as all zeros, counts as not set. Address
    // and password are then both left unwritten, even if the record holds a password.
    if (address[0] != '\0' && address[0] != '0') {
        net_set_text(s.page, kAddressId, address);
        char password[sizeof r.password + 1] = {};
        memcpy(password, r.password, sizeof r.password);
        net_set_text(s.page, kPasswordId, password);
        // The plain copy of the password must not stay on the stack once the field has it.
        net_wipe(password, sizeof password);
    }
    EnableSpareFields(s.page, s.spare_enabled);
    ShowStatus(s);
}

// The switch to spare mode, once confirmed: the recorder restarts when it
// takes it.
int SwitchToSpare(spare_state& s) {
    // Any answer but yes ends here, before the recorder is asked for anything; work_mode and the
    // rows stay as they are.
    if (ask_yes_no(s.page, kSection, "normal_to_spare") != kYes) return kSaveReported;
    // -1 stands for a failed login and is returned like a code from the recorder.
    const int code = netsvc_login() ? netsvc().set_work_mode(SIM_WORK_MODE_SPARE) : -1;
    if (code == SIM_SPARE_SWITCH_REBOOTS) {
        net_busy_cursor busy;
        SetPowerKeyDownFlag(1);
        const HWND frame = s.frame();
        // The frame takes no input while the restart is announced.
        if (IsWindow(frame)) EnableWindow(frame, FALSE);
        shutdownhint_create(s.page, kShutdownReboot);
        // Lowered again should the reboot window be closed from outside.
        SetPowerKeyDownFlag(0);
        // Tested again because the frame may have gone while the reboot window was up.
        if (IsWindow(frame)) EnableWindow(frame, TRUE);
        return kSaveReported;
    }
    // Reached when no restart was announced. A non-zero code is a failure and leaves the state
    // alone; zero means the mode is already in force, so the page turns into a spare's page at
    // once.
    if (code != 0) return code;
    s.work_mode = SIM_WORK_MODE_SPARE;
    ShowSpareRows(s.page, false);
    return 0;
}

int SaveSpare(spare_state& s) {
    // The wrapper wipes the record, and the password in it, on leaving the function.
    wiped<hot_spare_record> spare;
    hot_spare_record& r = spare.value;
    char address[kAddressTextSize] = {};
    char password[kPasswordTextSize] = {};
    net_get_text(s.page, kAddressId, address, sizeof address);
    net_get_text(s.page, kPasswordId, password, sizeof password);
    // Stands unless a password was typed: with an empty field nothing is sent, and the address is
    // not looked at either.
    int code = kNoPassword;
    if (password[0] != '\0') {
        r.enabled = 1;
        // A blank address is not copied into the record, yet the record is still sent, so it is
        // the recorder that answers for a missing address.
        if (strcmp(address, kEmptyAddress) != 0)
            net_copy_text(r.address, sizeof r.address, address);
        // All 16 characters fit: the field is not terminated when full.
        memcpy(r.password, password, strnlen(password, sizeof r.password));
        code = netsvc_login() ? netsvc().write_hot_spare(&r) : -1;
    }
    // Runs whether or not the record was sent.
    net_wipe(password, sizeof password);
    // A refused save keeps the earlier value, so the status still tells what the recorder last
    // accepted.
    if (code == 0) s.spare_enabled = true;
    return code;
}

// Decides by the buttons as they stand, not by the record passed in. The switch to spare mode
// comes first and ignores the spare fields; then a checked box saves the spare; a cleared box
// removes it if one was set. With the box clear and no spare set, nothing is sent and 0 is
// returned.
int Save(settings_page& page, int, const void*, bool) {
    spare_state& s = State(page);
    // A spare takes nothing from here: only spare mode, which it has, is
    // saved; any other choice is told as not saved and Apply stays.
    if (s.work_mode == SIM_WORK_MODE_SPARE) {
        if (net_checked(s.page, kSpareId)) return 0;
        show_msg_box(s.page, "commons", "savefailed", kMsgBoxError);
        return kSaveReported;
    }
    int code = 0;
    if (net_checked(s.page, kSpareId)) {
        code = SwitchToSpare(s);
    } else if (net_checked(s.page, kEnableId)) {
        code = SaveSpare(s);
    } else if (s.spare_enabled) {
        code = netsvc_login() ? netsvc().remove_hot_spare() : -1;
        // Cleared after a successful removal, so that a second Apply does not remove it again and
        // a failed one can be repeated.
        if (code == 0) s.spare_enabled = false;
    }
    ShowStatus(s);
    return code;
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    spare_state& s = State(page);
    // Notifications arriving while the page fills its own controls are dropped; otherwise showing
    // the record would count as an edit.
    if (net_showing(s)) return;
    if (id == kNormalId && code == BUTTON_NOTE_CLICKED) {
        ChooseMode(s.page, false);
    } else if (id == kSpareId && code == BUTTON_NOTE_CLICKED) {
        ChooseMode(s.page, true);
    } else if (id == kEnableId) {
        // Follows the box's present state, whatever notification it sent.
        EnableSpareFields(s.page, net_checked(s.page, kEnableId));
    } else if (!(id == kAddressId && code == IPEDIT_NOTE_TYPED) &&
               !(id == kPasswordId && net_text_edit(code))) {
        // Other controls and notifications, such as a focus change in the password box, do not
        // mark the page as edited.
        return;
    }
    settings_page_edited(s);
}

bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    // False leaves the message to the caller; other timers of the page pass through here too.
    if (message != WMSG_TIMER || wParam != kSpareStatusTimer) return false;
    // Writes the text again from spare_enabled as last read or saved.
    ShowStatus(State(page));
    *result = 0;
    return true;
}

void Erase(settings_page& page, HDC dc) {
    clientspareset_draw_mode_frame(page.page, dc, kSection, "work_mode_rect");
}

void Leave(settings_page& s) {
    KillTimer(s.page, kSpareStatusTimer);
}

// record_size has to be the size of the type that Load clears and Show reads through record_as; a
// different record type must be changed in all three places.
const settings_part kSparePart{
    .record_size = sizeof(hot_spare_record),
    .sheet_key = "tab_spareset",
    .tab_key = "tab_spareset_base",
    .rows = kTable,
    .make_state = make_settings_state<spare_state>,
    .create = Create,
    .load = Load,
    .show = Show,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
    .on_message = OnMessage,
    .erase = Erase,
    .leave = Leave,
};

} // namespace

void clientspareset_draw_mode_frame(HWND tab, HDC dc, const char* section, const char* key) {
    // True means the layout had the rectangle and the frame is drawn; otherwise the client area is
    // framed below.
    if (settings_page_draw_view_frame(dc, section, key)) return;
    RECT client{};
    GetClientRect(tab, &client);
    DrawEditFrame(dc, kModeFrameCorners, 0, &client, 0, TRUE,
                  WinElementColors[WEC_BKC_CONTROL_NORMAL]);
}

const page_descriptor clientspareset_page{
    .section = kSection,
    .window_key = "win_spareset",
    .create = settings_page_create,
    .settings = &kSparePart,
};
