// The wizard's platform access page: the platform access tab of the network
// settings on a wizard page, with a copy of the platform record of its own.
// Only the SIP platform saves, and only after an edit; a record the recorder
// takes asks for a reboot, a refused one keeps what the user typed. Its Next
// leaves the display's mode and idle time-out as they are.
#include <cstring>

#include "app/common/dialog_background.h"
#include "app/common/message_box.h"
#include "app/common/platform_fields.h"
#include "app/common/record_write.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/shutdown_hint.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/keyboard.h"
#include "ov/message.h"

namespace {

constexpr const char* kSection = "startplatformset";
// The label share of the SIP fields, in tenths of their rows.
constexpr int kSipLabelShare = 4;
constexpr int kIdChars = SIM_PLATFORM_ID_LEN;
constexpr int kDomainChars = 31;
constexpr int kPortChars = 5;

const control_row kButtons[] = {
    foot_button("previous", kWizardPreviousId),
    foot_button("next", kWizardNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kButtonTable = row_table_of(kSection, kButtons);

int ReadPlatform(void* out) {
    return platform_calls().read(static_cast<platform_config*>(out));
}
int WritePlatform(const void* record) {
    return platform_calls().write(static_cast<const platform_config*>(record));
}

struct startplatformset_state {
    platform_view view;
    // The recorder's record as read and as the page edits it (the ID tables
    // in place); wiped storage, as it holds the platform's password.
    kept_record record{sizeof(platform_config), ReadPlatform, WritePlatform};
    bool edited = false;
    bool changed = false;
    intptr_t bad = 0;

    platform_config& config() { return record.as<platform_config>(); }
};

// What the page shows laid over its record becomes what its edits are told
// from.
void TakeShown(HWND page, startplatformset_state& s) {
    netset_platform_take_fields(page, s.view, s.config());
    s.record.rebase();
}

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startplatformset", startplatformset_proc};

startplatformset_state* State(HWND page) {
    return window_state<startplatformset_state>(page);
}

int SipShare(HWND, const control_row& row) {
    return is_platform_sip_row(row) ? kSipLabelShare : 0;
}

int OnListEvent(HWND list, intptr_t, int code, uintptr_t);

void startplatformset_create_controls(HWND page) {
    create_rows(page, kButtonTable, {.display = MainDisplayIndex});
    const row_creation how{
        .groups = kPlatformBaseRows | (platform_offered() ? kPlatformSipRows : 0u),
        .display = MainDisplayIndex,
        .label_share = SipShare,
    };
    create_rows(page, platform_row_table(kSection), how);
    netset_platform_label_ranges(page, kSection);
    netset_platform_make_lists(page, kSection, OnListEvent, OnListEvent);
}

void startplatformset_fill_alarmin_list(HWND page, const platform_config& record) {
    netset_platform_fill_id_list(page, kPlatformAlarmIds, record, -1, nullptr);
}

void startplatformset_fill_videoin_list(HWND page, const platform_config& record) {
    netset_platform_fill_id_list(page, kPlatformVideoIds, record, -1, nullptr);
}

void Limit(HWND page, intptr_t id, int chars) {
    SendDlgItemMessage(page, id, EDIT_LIMIT_TEXT, static_cast<WPARAM>(chars), 0);
}

void startplatformset_load(HWND page, startplatformset_state& s) {
    netset_fill_platform_types(page);
    if (platform_offered()) {
        Limit(page, kPlatformServerIdId, kIdChars);
        Limit(page, kPlatformDomainId, kDomainChars);
        Limit(page, kPlatformServerPortId, kPortChars);
        Limit(page, kPlatformDeviceIdId, kIdChars);
        s.record.read();
        netset_platform_fill_rates(page, kSection);
        netset_platform_load_fields(page, s.config(), s.view);
        startplatformset_fill_alarmin_list(page, s.config());
        startplatformset_fill_videoin_list(page, s.config());
        s.view.shown_list = kPlatformAlarmIds;
        netset_platform_show_id_list(page, s.view.shown_list);
    }
    s.view.type = netset_platform_select_type(page, s.config());
    netset_platform_show_type_fields(page, s.view, s.view.type);
    const bool enabled = netset_platform_box_enables(s.view.type, s.config());
    SendDlgItemMessage(page, kPlatformEnableId, BUTTON_SET_CHECK, enabled ? 1 : 0, 0);
    netset_platform_enable_type_fields(page, s.view, s.view.type, enabled);
    SetFocusChild(GetDlgItem(page, kWizardNextId));
    TakeShown(page, s);
}

// The fields checked, then what the user changed written over the
// recorder's record read afresh; nothing changed, nothing written. A record
// the recorder takes is read back; a refused one leaves the page's record,
// the ID tables the user edited among it, for the next try.
int startplatformset_collect(int display, HWND page, startplatformset_state& s) {
    wiped<platform_config> fresh, checked;
    platform_calls().read(&fresh.value);
    if (const int code = netset_platform_check_codes(page, s.view, s.config(), fresh.value,
                                                     &checked.value, &s.changed, &s.bad))
        return code;
    netset_platform_take_fields(page, s.view, s.config());
    if (!s.record.changed()) return 0;
    refresh_display_context(display);
    const int answer = s.record.write();
    if (answer == 0 || answer == kPlatformTaken) {
        s.record.read();
        TakeShown(page, s);
    }
    return answer;
}

void startplatformset_report(HWND page, int code, intptr_t control) {
    netset_platform_report_result(page, kSection, code, control);
}

// 0 when the page may be left forwards.
int startplatformset_save(int display, HWND page, startplatformset_state& s) {
    if (!IsWindow(GetDlgItem(page, kPlatformTypeId))) return -1;
    const int type =
        static_cast<int>(SendDlgItemMessage(page, kPlatformTypeId, COMBO_GET_CUR_INDEX, 0, 0));
    if (type != kPlatformSip) return -1;
    if (!s.edited) return 0;
    s.bad = 0;
    const int result = startplatformset_collect(display, page, s);
    if (result != 0 && result != kPlatformTaken) {
        startplatformset_report(page, result, s.bad);
        return result;
    }
    if (result == 0 && !s.changed) return 0;
    netset_platform_reboot_hint(page);
    shutdownhint_create(page, kShutdownReboot);
    return 0;
}

void startplatformset_next(int display, HWND page, startplatformset_state& s) {
    if (startplatformset_save(display, page, s) != 0) return;
    wizard_open_next(page, wizard_page::platform);
}

void Edit(HWND page, startplatformset_state& s) {
    if (netset_platform_edit_selected(page, s.view, &s.config(), HWND_INVALID)) s.edited = true;
}

int OnListEvent(HWND list, intptr_t, int code, uintptr_t) {
    if (code != LISTVIEW_NOTE_DBLCLK && code != LISTVIEW_NOTE_CELL_BASE + 2) return 0;
    const HWND page = GetParent(list);
    if (startplatformset_state* s = State(page)) Edit(page, *s);
    return 0;
}

void OnCommand(HWND page, intptr_t id, int code) {
    startplatformset_state* state = State(page);
    if (!state) return;
    startplatformset_state& s = *state;
    switch (id) {
        case kPlatformEnableId:
            netset_platform_on_type_or_box(page, s.view, s.config(), false);
            s.edited = true;
            break;
        case kPlatformTypeId:
            if (code != COMBO_NOTE_CHANGED) break;
            netset_platform_on_type_or_box(page, s.view, s.config(), true);
            s.edited = true;
            break;
        case kPlatformSpeedTypeId:
            if (code != COMBO_NOTE_CHANGED) break;
            netset_platform_on_speed_type(page, s.view);
            s.edited = true;
            break;
        case kPlatformRateId:
            if (code == COMBO_NOTE_CHANGED) s.edited = true;
            break;
        case kPlatformAddressId:
            if (code == IPEDIT_NOTE_TYPED) s.edited = true;
            break;
        case kPlatformSmoothId:
            s.edited = true;
            break;
        case kPlatformAlarmButtonId:
        case kPlatformVideoButtonId:
            s.view.shown_list =
                id == kPlatformAlarmButtonId ? kPlatformAlarmIds : kPlatformVideoIds;
            netset_platform_show_id_list(page, s.view.shown_list);
            break;
        case kWizardNextId:
            startplatformset_next(MainDisplayIndex, page, s);
            break;
        default:
            if (id >= kPlatformLocalPortId && id <= kPlatformCustomRateId &&
                (code == EDIT_NOTE_TYPED))
                s.edited = true;
            break;
    }
}

// The edit key on the list on view edits its selected row; without one it
// says so.
void OnEditKey(HWND page, int key) {
    startplatformset_state* state = State(page);
    if (!state || key != SCANCODE_NVR_EDIT) return;
    startplatformset_state& s = *state;
    const intptr_t list =
        s.view.shown_list == kPlatformAlarmIds ? kPlatformAlarmListId : kPlatformVideoListId;
    if (!wizard_focus_in(page, list)) return;
    if (netset_platform_edit_selected(page, s.view, &s.config(), HWND_INVALID))
        s.edited = true;
    else
        show_msg_box(page, "commons", "itemselect", kMsgBoxInfo);
}

void OnInit(HWND page) {
    g_page = page;
    if (startplatformset_state* s = State(page)) {
        startplatformset_create_controls(page);
        startplatformset_load(page, *s);
    }
}

constexpr wizard_page_kind kPage{kTail, OnInit, OnCommand, kWizardPreviousId, OnEditKey};

} // namespace

HWND startplatformset_window() {
    return g_page;
}

int startplatformset_create(HWND host) {
    startplatformset_state state;
    return run_wizard_page(kDialog, wizard_page::platform, host, state);
}

LRESULT startplatformset_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
