// The platform access tab of the network settings: registration with a
// video surveillance platform. Only the SIP platform (type 2) has fields:
// the server, the recorder's own identity and password, the SIP timings, the
// stream rate, smooth preview and the encoding IDs of the video and alarm
// inputs, edited row by row in the encoding-ID dialog. A record the recorder
// takes asks for a reboot; a refused one keeps what the user typed.
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/platform_fields.h"
#include "app/core/display_state.h"
#include "app/core/shutdown_hint.h"
#include "app/network/netset_tabs.h"
#include "base/display_model.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/listview.h"
#include "ov/keyboard.h"

namespace {

// The label share of the SIP fields, in tenths of their rows.
constexpr int kSipLabelShare = 5;

const control_row kRows[] = {
    settings_apply_button("pf_apply"),
    settings_exit_button("pf_close"),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

struct platform_tab : settings_page {
    platform_view view;
    // What the check of an Apply found.
    bool changed = false;
    intptr_t bad = 0;
    bool reboot = false;
};

platform_tab& State(settings_page& s) {
    return static_cast<platform_tab&>(s);
}

int SipShare(HWND, const control_row& row) {
    return is_platform_sip_row(row) ? kSipLabelShare : 0;
}

int netset_platform_alarmin_row_event(HWND list, intptr_t, int code, uintptr_t);
int netset_platform_videoin_row_event(HWND list, intptr_t, int code, uintptr_t);

void netset_platform_layout(settings_page& s) {
    const row_creation how{
        .groups = kPlatformBaseRows | (platform_offered() ? kPlatformSipRows : 0u),
        .display = MainDisplayIndex,
        .label_share = SipShare,
    };
    create_rows(s.page, platform_row_table(kNetsetSection), how);
    netset_platform_label_ranges(s.page, kNetsetSection);
    netset_platform_make_lists(s.page, kNetsetSection, netset_platform_alarmin_row_event,
                               netset_platform_videoin_row_event);
}

void Create(settings_page& s) {
    netset_platform_layout(s);
    netset_fill_platform_types(s.page);
    if (!platform_offered()) return;
    net_limit(s.page, kPlatformServerIdId, SIM_PLATFORM_ID_LEN);
    net_limit(s.page, kPlatformDomainId, 31);
    net_limit(s.page, kPlatformServerPortId, 5);
    net_limit(s.page, kPlatformDeviceIdId, SIM_PLATFORM_ID_LEN);
    net_limit(s.page, kPlatformPasswordId, 31);
    netset_platform_fill_rates(s.page, kNetsetSection);
}

int Load(settings_page&, int, void* record) {
    if (!platform_offered()) return 0;
    return platform_calls().read(static_cast<platform_config*>(record));
}

// netset_platform_load's steps after the read: the fields, the lists, the
// type and the box.
void Show(settings_page& s) {
    platform_tab& t = State(s);
    const auto& r = s.record_as<platform_config>();
    if (platform_offered()) {
        netset_platform_load_fields(s.page, r, t.view);
        netset_platform_fill_id_list(s.page, kPlatformAlarmIds, r, -1, nullptr);
        netset_platform_fill_id_list(s.page, kPlatformVideoIds, r, -1, nullptr);
        t.view.shown_list = kPlatformAlarmIds;
        netset_platform_show_id_list(s.page, t.view.shown_list);
    }
    t.view.type = netset_platform_select_type(s.page, r);
    netset_platform_show_type_fields(s.page, t.view, t.view.type);
    const bool enabled = netset_platform_box_enables(t.view.type, r);
    net_set_check(s.page, kPlatformEnableId, enabled);
    netset_platform_enable_type_fields(s.page, t.view, t.view.type, enabled);
}

// The fields as shown, over the tab's record (the ID tables are edited in
// it in place).
void Collect(settings_page& s) {
    if (platform_offered())
        netset_platform_take_fields(s.page, State(s).view, s.record_as<platform_config>());
}

// Only the SIP platform saves; its fields are checked first, and whether the
// box differs from what the recorder holds (a restart) noted.
int Check(settings_page& s, bool) {
    platform_tab& t = State(s);
    if (!IsWindow(GetDlgItem(s.page, kPlatformTypeId))) return kSaveReported;
    if (net_combo_value(s.page, kPlatformTypeId) != kPlatformSip) return kSaveReported;
    wiped<platform_config> fresh, checked;
    platform_calls().read(&fresh.value);
    return netset_platform_check_codes(s.page, t.view, s.record_as<platform_config>(), fresh.value,
                                       &checked.value, &t.changed, &t.bad);
}

// The user's changes over the recorder's record read afresh (the model's
// merge). A record the recorder took is read back; a refused one leaves the
// tab's record, the ID tables the user edited among it, for the next Apply.
int netset_platform_save(settings_page& s, int, const void* record, bool) {
    platform_tab& t = State(s);
    t.bad = 0;
    t.reboot = false;
    refresh_display_context(MainDisplayIndex);
    const int answer = platform_calls().write(static_cast<const platform_config*>(record));
    if (answer != 0 && answer != kPlatformTaken) return answer;
    platform_calls().read(&s.record_as<platform_config>());
    t.reboot = answer == kPlatformTaken || t.changed;
    return 0;
}

void Saved(settings_page& s) {
    if (!State(s).reboot) return;
    netset_platform_reboot_hint(s.page);
    const HWND frame = s.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    shutdownhint_create(s.page, kShutdownReboot);
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
}

void Report(settings_page& s, int code) {
    netset_platform_report_result(s.page, kNetsetSection, code, State(s).bad);
}

void Edit(settings_page& s) {
    platform_tab& t = State(s);
    if (netset_platform_edit_selected(s.page, t.view, &s.record_as<platform_config>(), s.frame()))
        settings_page_edited(s);
}

// Row events of the lists: a double click, or a click on the edit icon,
// edits the selected row of the list on view.
void OnRowEvent(HWND list, int code) {
    if (code != LISTVIEW_NOTE_DBLCLK && code != LISTVIEW_NOTE_CELL_BASE + 2) return;
    if (settings_page* s = settings_page_of(GetParent(list))) Edit(*s);
}

int netset_platform_alarmin_row_event(HWND list, intptr_t, int code, uintptr_t) {
    OnRowEvent(list, code);
    return 0;
}

int netset_platform_videoin_row_event(HWND list, intptr_t, int code, uintptr_t) {
    OnRowEvent(list, code);
    return 0;
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (net_showing(s)) return;
    platform_tab& t = State(s);
    switch (id) {
        case kPlatformEnableId:
            netset_platform_on_type_or_box(s.page, t.view, s.record_as<platform_config>(), false);
            settings_page_edited(s);
            break;
        case kPlatformTypeId:
            if (code != COMBO_NOTE_CHANGED) break;
            netset_platform_on_type_or_box(s.page, t.view, s.record_as<platform_config>(), true);
            settings_page_edited(s);
            break;
        case kPlatformSpeedTypeId:
            if (code != COMBO_NOTE_CHANGED) break;
            netset_platform_on_speed_type(s.page, t.view);
            settings_page_edited(s);
            break;
        case kPlatformRateId:
            if (code == COMBO_NOTE_CHANGED) settings_page_edited(s);
            break;
        case kPlatformAddressId:
            if (code == IPEDIT_NOTE_TYPED) settings_page_edited(s);
            break;
        case kPlatformSmoothId:
            settings_page_edited(s);
            break;
        case kPlatformAlarmButtonId:
        case kPlatformVideoButtonId:
            t.view.shown_list =
                id == kPlatformAlarmButtonId ? kPlatformAlarmIds : kPlatformVideoIds;
            netset_platform_show_id_list(s.page, t.view.shown_list);
            break;
        default:
            if (id >= kPlatformLocalPortId && id <= kPlatformCustomRateId && net_text_edit(code))
                settings_page_edited(s);
            break;
    }
}

// The edit key on the list on view edits its selected row; without one it
// says so. The key goes on to the tab either way.
bool OnMessage(settings_page& s, int message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message != WMSG_KEY_DOWN || wParam != SCANCODE_NVR_EDIT) return false;
    const intptr_t list =
        State(s).view.shown_list == kPlatformAlarmIds ? kPlatformAlarmListId : kPlatformVideoListId;
    const HWND shown = GetDlgItem(s.page, list);
    if (!IsWindow(shown) || GetFocusChild(s.page) != shown) return false;
    platform_tab& t = State(s);
    if (netset_platform_edit_selected(s.page, t.view, &s.record_as<platform_config>(), s.frame()))
        settings_page_edited(s);
    else
        show_msg_box(s.page, "commons", "itemselect", kMsgBoxInfo);
    return false;
}

} // namespace

const settings_part netset_platform_part{
    .record_size = sizeof(platform_config),
    .tab_key = "tab_netset_platform",
    .rows = kTable,
    .make_state = make_settings_state<platform_tab>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = netset_platform_save,
    .check = Check,
    .report = Report,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .saved = Saved,
};
