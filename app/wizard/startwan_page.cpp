// The wizard's WAN page: how the mobile WAN link gets its address (dial-up
// with an account, DHCP, or static addresses). It saves only after an edit;
// the simulated recorder refuses every save, so Next after an edit stays
// with the recorder's message.
#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/record_write.h"
#include "app/common/wiped.h"
#include "app/common/wireless_fields.h"
#include "app/core/display_state.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"

namespace {

constexpr const char* kSection = "startwan";
constexpr intptr_t kHeadingId = 28336;
constexpr intptr_t kTypeLabelId = 28337;
// The type is coded in the id: OnCommand subtracts kDialupId to get it, so the three radio ids
// must keep the order of the SIM_WAN values and stay below kAccountId.
constexpr intptr_t kDialupId = 28338;  // DHCP and static follow
constexpr intptr_t kAccountId = 28341; // the WAN fields follow
constexpr intptr_t kPreviousId = 28348;
constexpr intptr_t kNextId = 28349;
constexpr DWORD kRadio = kWizardShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_RADIO;
constexpr DWORD kLabel = kWizardShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
// No WSTYLE_VISIBLE: the account and address fields are created unseen, and startwan_load then
// calls wan_show_type with the recorder's type.
constexpr DWORD kHidden = WSTYLE_CHILD;
constexpr wan_controls kControls{kDialupId, kAccountId};
// The type's label and buttons are placed by the page.
constexpr uint32_t kPlaced = 2;

// Puts the row in the group that OnInit masks out of create_rows. The row stays in kTable all the
// same, because PlaceTypeRows looks up its key, class and style there.
constexpr control_row Placed(const char* key, intptr_t id, const char* cls, DWORD style) {
    control_row r{key, cls, id, style};
    r.groups = kPlaced;
    return r;
}

const control_row kRows[] = {
    {"pleasesel", STATIC_CLASS_NAME, kHeadingId, kWizardShown | STATIC_TYPE_LEFT,
     WEXSTYLE_TRANSPARENT},
    Placed("connecttype", kTypeLabelId, STATIC_CLASS_NAME, kLabel),
    Placed("con_ppp", kDialupId, BUTTON_CLASS_NAME, kRadio),
    Placed("con_dhcp", kDialupId + SIM_WAN_DHCP, BUTTON_CLASS_NAME, kRadio),
    Placed("con_static", kDialupId + SIM_WAN_STATIC, BUTTON_CLASS_NAME, kRadio),
    wizard_row("account", EDIT_CLASS_NAME, kAccountId, kHidden | EDIT_STYLE_NO_PINYIN),
    wizard_row("password", EDIT_CLASS_NAME, kAccountId + kWanPasswordOffset,
               kHidden | EDIT_STYLE_PASSWORD),
    wizard_row("ipv4", IPEDIT_CLASS_NAME, kAccountId + kWanAddressOffset,
               kHidden | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A),
    wizard_row("maskv4", IPEDIT_CLASS_NAME, kAccountId + kWanMaskOffset,
               kHidden | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY),
    wizard_row("gatewayv4", IPEDIT_CLASS_NAME, kAccountId + kWanGatewayOffset,
               kHidden | IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY | IPEDIT_STYLE_FIRST_HOST_A),
    wizard_row("predns", EDIT_CLASS_NAME, kAccountId + kWanPreferredDnsOffset,
               kHidden | EDIT_STYLE_NUMBER_KEYBOARD),
    wizard_row("altdns", EDIT_CLASS_NAME, kAccountId + kWanAlternateDnsOffset,
               kHidden | EDIT_STYLE_NUMBER_KEYBOARD),
    foot_button("prev", kPreviousId),
    foot_button("next", kNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// Adapts the typed read to the untyped callback of kept_record; the cast holds because the record
// is set up with sizeof(wan_config).
int ReadWan(void* out) {
    return wireless().read_wan(static_cast<wan_config*>(out));
}
int WriteWan(const void* record) {
    return wan_write(*static_cast<const wan_config*>(record));
}

struct startwan_state {
    // The type whose fields are on show; a save lays the fields by this value, not by asking the
    // radio buttons.
    int shown = SIM_WAN_DIALUP;
    // Set by typing or a change of type, and cleared only after a successful save, so a refused
    // save is tried again by the following Next.
    bool edited = false;
    // The recorder's record as read and as the page shows it (wiped storage:
    // it holds the dial-up password).
    kept_record record{
        sizeof(wan_config), ReadWan, WriteWan,
        record_layout{.fields = kWanRecordFields, .field_count = std::size(kWanRecordFields)}};
};

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startwan", startwan_proc};

// The type's label takes the label share of its row; each button stands
// right of it, in its own row.
void PlaceTypeRows(HWND page) {
    const int share = load_ctrl_scale();
    for (const intptr_t id :
         {kTypeLabelId, kDialupId, kDialupId + SIM_WAN_DHCP, kDialupId + SIM_WAN_STATIC}) {
        const control_row* row = find_row(kTable, id);
        const ControlResource* r = row ? layout_record(kSection, row->key) : nullptr;
        // A type without a layout record is left out, and the others still get their places.
        if (!r) continue;
        // The share counts in tenths: with a row 600 wide and a share of 4 the label part is 240,
        // so a button starts at x + 240 and is 360 wide, while the type's label takes the 240
        // itself.
        const int labelWidth = r->w * share / 10;
        const bool label = id == kTypeLabelId;
        CreateWindowEx(row->class_name, r->caption ? r->caption : "", row->style, 0, id,
                       label ? r->x : r->x + labelWidth, r->y,
                       label ? labelWidth : r->w - labelWidth, r->h, page, 0);
    }
}

// The order matters: the record is read first, its type and values go to the controls, and the
// controls are then laid back into the record before rebase. Without that last pass, a difference
// that comes only from how the fields show a value could pass for an edit.
void startwan_load(HWND page, startwan_state& s) {
    refresh_display_context(MainDisplayIndex);
    s.record.read();
    const auto& r = s.record.as<wan_config>();
    s.shown = r.connect_type;
    wan_show_type(page, kControls, s.shown);
    wan_load_fields(page, kControls, r);
    // The record as the page shows it is what its edits are told from.
    wan_lay_fields(page, kControls, s.shown, s.record.as<wan_config>(), true);
    s.record.rebase();
}

// What the user changed, over the recorder's record read afresh: 0, or the
// first refusal.
int startwan_save(HWND page, startwan_state& s) {
    // The fields are laid into a copy, so a refused field leaves s.record as it was. The copy is
    // wiped storage because it holds the password too.
    wiped<wan_config> work;
    // Starts from the record as read, not from the one rebased to the fields.
    work.value = s.record.as_read<wan_config>();
    // The first refused field ends the save here, before anything is sent to the recorder.
    if (const int code = wan_lay_fields(page, kControls, s.shown, work.value, true)) return code;
    s.record.as<wan_config>() = work.value;
    refresh_display_context(MainDisplayIndex);
    return s.record.write();
}

void startwan_report(HWND page, int code) {
    wan_report(page, kAccountId, code);
}

void startwan_next(HWND page, startwan_state& s) {
    if (s.edited) {
        if (const int code = startwan_save(page, s); code != 0) {
            startwan_report(page, code);
            return;
        }
        s.edited = false;
        // Loading again makes the recorder's present record the new base, so if the operator comes
        // back from a later page, further edits are told from what was saved.
        startwan_load(page, s);
    }
    // Reached directly when nothing was edited, so merely passing through the page writes nothing.
    wizard_next(page, wizard_page::wan);
}

void startwan_on_type(HWND page, startwan_state& s, int type) {
    // wan_on_type also updates s.shown through the pointer; only when it answers true does the
    // click count as an edit.
    if (wan_on_type(page, kControls, type, &s.shown)) s.edited = true;
}

void OnCommand(HWND page, intptr_t id, int code) {
    startwan_state* s = window_state<startwan_state>(page);
    if (!s) return;
    // The radio buttons are taken as one id range ahead of the switch; a notification from them
    // other than a click is dropped.
    if (id >= kDialupId && id <= kDialupId + SIM_WAN_STATIC) {
        if (code == BUTTON_NOTE_CLICKED)
            startwan_on_type(page, *s, static_cast<int>(id - kDialupId));
        return;
    }
    switch (id) {
        case kAccountId:
        case kAccountId + kWanPasswordOffset:
        case kAccountId + kWanPreferredDnsOffset:
        case kAccountId + kWanAlternateDnsOffset:
            if (code == EDIT_NOTE_TYPED) s->edited = true;
            break;
        // The address, mask and gateway are IP edit controls with a typed code of their own, while
        // both DNS fields are plain edits and belong to the group above.
        case kAccountId + kWanAddressOffset:
        case kAccountId + kWanMaskOffset:
        case kAccountId + kWanGatewayOffset:
            if (code == IPEDIT_NOTE_TYPED) s->edited = true;
            break;
        case kNextId:
            startwan_next(page, *s);
            break;
        default:
            break;
    }
}

void OnInit(HWND page) {
    g_page = page;
    // All groups but kPlaced, so the type rows are not created twice.
    create_rows(page, kTable, {.groups = ~kPlaced, .display = MainDisplayIndex});
    PlaceTypeRows(page);
    // The load comes after both creation steps because it fills and shows controls that must
    // already exist.
    if (startwan_state* s = window_state<startwan_state>(page)) startwan_load(page, *s);
    SetFocusChild(GetDlgItem(page, kNextId));
}

constexpr wizard_page_kind kPage{kTail, OnInit, OnCommand, kPreviousId};

} // namespace

HWND startwan_window() {
    return g_page;
}

int startwan_create(HWND host) {
    // Lives as long as the page runs, and takes the kept record with it when the page ends.
    startwan_state state;
    return run_wizard_page(kDialog, wizard_page::wan, host, state);
}

LRESULT startwan_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
